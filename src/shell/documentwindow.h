#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QGridLayout;
class QGroupBox;
class QLabel;
class QToolBar;

/// The entry window of a money document (a receipt, a payment, an adjustment, a bank posting): a fixed
/// dialog centred over the main window with `Toolbar1` (Close, New, Save and, where the document prints,
/// Print) pressed by Esc, F2, F3, F4 (F3 and F4 only while their button is enabled), Enter moving to the next
/// field, the fields in `Frame1`, the number in `lbl_DocNO` (" 0" until saved), the inputs locked in the
/// read-only colour once the document is saved, the confirmation listing the fields, and the success message.
class DocumentWindow : public QDialog
{
    Q_OBJECT
public:
    /// The document's own parts: its fields, the first-shown new document, the save and the print.
    /// With inertSearch the toolbar has a "Search Record { F4 }" button that never acts, and Print moves to
    /// button 5 (F5).
    DocumentWindow(const QString &windowName, const QString &caption, bool prints, QWidget *parent,
                   bool inertSearch = false);

    /// Toolbar button 1..5 (nullptr past the last).
    QAction *button(int index) const;

    /// The confirmation: the lines, one a line, then " ARE YOU SURE WANT TO PROCEED (Y/N) ? ", joined by CR
    /// LF.
    static QString confirmationText(const QStringList &lines);
    /// The lines joined by CR LF.
    static QString messageText(const QStringList &lines);

    /// A read-only value box: single border, back colour &HFFFFC0.
    static QLabel *valueLabel(const QString &objectName, QWidget *parent, int widthTwips = 1500);

    /// The number lbl_DocNO shows (0 for a document not saved yet).
    qint64 docNo() const;

protected:
    /// Returns the window to a new document (Load_Init).
    virtual void newDocument() = 0;
    /// Gathers, checks, confirms and saves (Save_Record).
    virtual void saveDocument() = 0;
    virtual void printDocument() {}
    void showEvent(QShowEvent *e) override;

    /// The last line of the save's confirmation, in place of " ARE YOU SURE WANT TO PROCEED (Y/N) ? ".
    void setClosingQuestion(const QString &question) { m_closingQuestion = question; }

    /// Adds a row to Frame1: the caption (its "&" letter moves to the field), the field, and what stands
    /// beside it.
    void addField(const QString &caption, QWidget *field, QWidget *beside = nullptr,
                  QWidget *beside2 = nullptr);
    /// A box's own key handling (a lookup on Enter, a picker on F1) that must run before the window's shared
    /// keys, which are wired when the window is first shown.
    void keepFirst(QWidget *box, QObject *filter) { m_firstFilters.append({box, filter}); }
    /// The controls that lock once the document is saved (Lock_Control).
    void setLockable(const QList<QWidget *> &inputs) { m_lockable = inputs; }
    /// Locks or unlocks the inputs; locking disables Save, unlocking leaves it to newDocument.
    void lockInputs(bool locked);
    bool inputsLocked() const { return m_locked; }

    /// One save: confirms, draws the number of `counterCode` while lbl_DocNO shows 0 (shown and kept when the
    /// write then fails, so the next attempt reuses it), posts, shows the success lines and locks. A refusal
    /// or a database failure is shown and leaves the window open; a number another document holds is
    /// given back (" 0"), so the next attempt draws a new one. A COMMIT whose answer was lost is told as
    /// RegisterWindow::save tells it: saved (the success lines follow, and the window locks), not saved, or
    /// may have been saved, naming the document's list. True when the document was posted.
    bool post(const QStringList &confirmation, const QString &counterCode,
              const std::function<void(qint64 docNo)> &write,
              const std::function<QStringList(qint64)> &success);

    QToolBar *Toolbar1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *lbl_DocNO = nullptr;

private:
    void pressed(int index);
    void act(int index);

    QGridLayout *m_fields = nullptr;
    QList<QAction *> m_buttons;
    QList<QWidget *> m_lockable;
    QList<QPair<QWidget *, QObject *>> m_firstFilters;
    QString m_closingQuestion;
    int m_printIndex = 0;
    bool m_locked = false;
    bool m_keysInstalled = false;
};
