#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include "shell/windowregistry.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace MenuTable {
struct Item;
}

/// The main window: holds every other window, greets the user and applies the login's menu rights.
class MDI_VORANTIK : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDI_VORANTIK(QWidget *parent = nullptr);
    ~MDI_VORANTIK() override;
    QMdiArea *mdiArea() const { return m_mdi; }

    /// The main window of the run, for windows that open other windows.
    static MDI_VORANTIK *instance();

    /// Opens a registered window through its one instance: a child window already open comes to the front
    /// unchanged, a modal window opens centred over the main window. A window that has a menu entry opens
    /// only while that entry is open to the login. Returns the window, or nullptr when it was not opened.
    QWidget *openWindow(const QString &windowName);

    /// The QAction of an entry or the menuAction of a menu, by control name.
    QAction *controlAction(const QString &control) const;
    /// True when the control and every menu above it are enabled.
    bool isControlAvailable(const QString &control) const;
    /// Shows a window as a child window at its designed size inside the area, or scrolling inside its frame
    /// when the area is smaller than the window; for windows that open child windows of their own making.
    QWidget *showChild(QWidget *w, bool maximized);
    /// The sub-window frame that holds a child window, or nullptr for a window of its own.
    static QMdiSubWindow *frameOf(const QWidget *w);
    /// True when the login's rights could not be read (every entry is then disabled).
    bool rightsUnreadable() const { return m_rightsUnreadable; }
    /// True once a window or a save found the login removed (every entry is then disabled).
    bool loginRemoved() const { return m_loginRemoved; }
    /// Said to a login removed while it works: it can only close what it has open.
    static inline const QString LoginRemovedText =
        QStringLiteral("YOUR LOGIN HAS BEEN REMOVED, YOU CAN ONLY CLOSE THE WINDOWS....");

    /// Starts the restore program found in the folder, without arguments and without waiting.
    static bool startRestoreProgram(const QString &folder);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildMenu();
    void MDIForm_Load();
    void refreshControls();
    void chooseEntry(const MenuTable::Item &item);
    /// The gate: the login's current right for the window, read as it stands now; the menu follows it.
    WindowRegistry::Verdict judge(const QString &windowName);
    /// The room a child window has inside the main window.
    QSize childArea() const;

    QMdiArea *m_mdi;
    QHash<QString, QAction *> m_controls; // by control name, upper-cased
    QHash<QString, QString> m_parents;    // control (upper-cased) -> parent control (upper-cased)
    QSet<QString> m_denied;               // controls the rights mark "N", upper-cased
    QSet<QString> m_usable;               // controls the login may use now, hidden ones too, upper-cased
    bool m_rightsUnreadable = false;
    bool m_loginRemoved = false;
    QHash<QString, QPointer<QWidget>> m_windows;
};
