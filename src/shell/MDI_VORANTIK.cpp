#include "shell/MDI_VORANTIK.h"

#include "core/db.h"
#include "core/loginstate.h"
#include "shell/menutable.h"
#include "shell/messages.h"
#include "shell/shell_data.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>

static QPointer<MDI_VORANTIK> g_mainWindow;

// A window never opens larger than the area it is shown in: a fixed size gives way to the area.
static void fitWithin(QWidget *w, const QSize &area)
{
    if (area.isEmpty())
        return;
    const QSize bounded = w->size().boundedTo(area);
    if (bounded == w->size())
        return;
    w->setMinimumSize(w->minimumSize().boundedTo(bounded));
    w->setMaximumSize(w->maximumSize().boundedTo(area).expandedTo(w->minimumSize()));
    w->resize(bounded);
}

namespace {

/// The size a child window was drawn at: the size it gave itself, else what its layout asks for. A window
/// sized by its layout has not been laid out before it is shown, so its size() is still Qt's default then.
QSize designedSize(const QWidget *w)
{
    QSize wanted = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
    if (!wanted.isValid())
        wanted = w->childrenRect().united(QRect(QPoint(0, 0), w->size())).size();
    return wanted.expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}

/// The least size at which every control of the window still shows whole.
QSize leastSize(const QWidget *w)
{
    return w->minimumSizeHint().expandedTo(w->minimumSize());
}

bool fitsIn(const QSize &size, const QSize &room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

/// What a sub-window's frame adds around the window it holds: the borders and the title bar.
QSize frameExtent(const QMdiSubWindow *sub)
{
    QStyleOptionTitleBar title;
    title.initFrom(sub);
    const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int titleHeight = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, sub);
    return {2 * border, titleHeight + border};
}

/// Moves a sub-window that the area placed partly off it back inside, its top left corner first.
void keepInside(QMdiSubWindow *sub, const QSize &area)
{
    QRect g = sub->geometry();
    g.moveLeft(qMax(0, qMin(g.left(), area.width() - g.width())));
    g.moveTop(qMax(0, qMin(g.top(), area.height() - g.height())));
    sub->move(g.topLeft());
}

/// The scroll area that holds a child window larger than the main window's area. It closes with the window
/// inside, so a window that refuses to close (unsaved work, say) keeps its frame.
class ChildScrollArea : public QScrollArea
{
public:
    explicit ChildScrollArea(QWidget *inner)
    {
        setObjectName(inner->objectName() + QLatin1String("_Scroll"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWindowTitle(inner->windowTitle());
        setWindowIcon(inner->windowIcon());
        setWidget(inner);
    }

protected:
    void closeEvent(QCloseEvent *e) override
    {
        if (widget() && widget()->isVisible() && !widget()->close())
            e->ignore();
        else
            e->accept();
    }
};

/// Closes a child window's frame once the window inside it has closed itself.
class InnerCloseWatcher : public QObject
{
public:
    InnerCloseWatcher(QWidget *inner, QMdiSubWindow *frame) : QObject(frame), m_inner(inner), m_frame(frame)
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Close)
            QTimer::singleShot(0, this, [this] {
                if (m_frame && m_inner && !m_inner->isVisible() && m_frame->isVisible() &&
                    !m_frame->isMinimized())
                    m_frame->close();
            });
        return false;
    }

private:
    QPointer<QWidget> m_inner;
    QPointer<QMdiSubWindow> m_frame;
};

} // namespace

MDI_VORANTIK::MDI_VORANTIK(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("MDI_VORANTIK");
    setAttribute(Qt::WA_DeleteOnClose);
    registerAllWindows();
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("mdiArea");
    setCentralWidget(m_mdi);
    // The office works in the whole screen; the window opens maximised and returns to this size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    else
        resize(1024, 720);
    g_mainWindow = this;
    WindowRegistry::setGate([](const QString &windowName) -> WindowRegistry::Verdict {
        if (!g_mainWindow)
            return true;
        return g_mainWindow->judge(windowName);
    });
    buildMenu();
    MDIForm_Load();
}

MDI_VORANTIK::~MDI_VORANTIK() = default;

MDI_VORANTIK *MDI_VORANTIK::instance()
{
    return g_mainWindow;
}

void MDI_VORANTIK::buildMenu()
{
    QHash<QString, QMenu *> menus;
    for (const MenuTable::Item &item : MenuTable::items()) {
        const QString name = QString::fromLatin1(item.control);
        const QString parentName = QString::fromLatin1(item.parent);
        const QString caption = QString::fromLatin1(item.caption);
        QAction *action = nullptr;
        if (item.kind == MenuTable::Kind::Menu) {
            QMenu *menu = parentName.isEmpty() ? menuBar()->addMenu(caption)
                                               : menus.value(parentName)->addMenu(caption);
            menu->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
            if (parentName.isEmpty())
                connect(menu, &QMenu::aboutToShow, this, &MDI_VORANTIK::refreshControls);
        } else {
            action = menus.value(parentName)->addAction(caption);
            action->setObjectName(name);
            action->setVisible(!item.hidden);
            connect(action, &QAction::triggered, this, [this, &item] { chooseEntry(item); });
        }
        m_controls.insert(name.toUpper(), action);
        if (!parentName.isEmpty())
            m_parents.insert(name.toUpper(), parentName.toUpper());
    }
}

void MDI_VORANTIK::MDIForm_Load()
{
    m_mdi->setBackground(colorFromBgr(0xEAD4C2));
    setWindowTitle("WELCOME " + Login().Login_FullName.trimmed() + " TO " + Login().Loc_Name.trimmed());
    try {
        m_denied = deniedMenuNames(Db::main(), Login().Login_UserID);
    } catch (const DbError &e) {
        // Rights that cannot be read must not leave every entry open.
        m_rightsUnreadable = true;
        Msg::stop("THE MENU ACCESS RIGHTS CANNOT BE READ, THE MENU IS DISABLED....\r\n" + e.text());
    }
    refreshControls();
}

WindowRegistry::Verdict MDI_VORANTIK::judge(const QString &windowName)
{
    // Another workstation may have removed the login or refused it the window since the menu was read: every
    // window opened and every save reads the rights again, in one query.
    std::optional<QSet<QString>> denied;
    try {
        denied = currentDeniedMenuNames(Db::main(), Login().Login_UserID);
    } catch (const DbError &e) {
        return WindowRegistry::Verdict::refused(e.text());
    }
    // The menu follows what was read; unchanged, it is left as it is (a save pays for the query alone).
    const bool changed = m_loginRemoved != !denied || m_rightsUnreadable || (denied && *denied != m_denied);
    m_loginRemoved = !denied;
    if (denied) {
        m_denied = *denied;
        m_rightsUnreadable = false;
    }
    if (changed)
        refreshControls();
    if (m_loginRemoved)
        return WindowRegistry::Verdict::refused(LoginRemovedText);
    const QString control = WindowRegistry::governingControl(windowName);
    return WindowRegistry::Verdict(control.isEmpty() || isControlAvailable(control));
}

void MDI_VORANTIK::refreshControls()
{
    for (const MenuTable::Item &item : MenuTable::items()) {
        const QString key = QString::fromLatin1(item.control).toUpper();
        bool usable = !m_rightsUnreadable && !m_loginRemoved && !m_denied.contains(key);
        // An entry whose window or command is not part of the program yet stays in the menu, disabled.
        if (item.kind == MenuTable::Kind::Window)
            usable = usable && WindowRegistry::has(QString::fromLatin1(item.window));
        else if (item.kind == MenuTable::Kind::Backup)
            usable = usable && WindowRegistry::hasCommand("BACKUP_DATABASE");
        QAction *action = m_controls.value(key);
        action->setEnabled(usable);
        // A hidden action never reports itself enabled: the set keeps what its right says.
        if (usable)
            m_usable.insert(key);
        else
            m_usable.remove(key);
        if (item.kind == MenuTable::Kind::Menu)
            action->menu()->setEnabled(usable);
    }
}

QAction *MDI_VORANTIK::controlAction(const QString &control) const
{
    return m_controls.value(control.trimmed().toUpper());
}

bool MDI_VORANTIK::isControlAvailable(const QString &control) const
{
    QString key = control.trimmed().toUpper();
    while (!key.isEmpty()) {
        if (!m_controls.contains(key) || !m_usable.contains(key))
            return false;
        key = m_parents.value(key);
    }
    return true;
}

void MDI_VORANTIK::chooseEntry(const MenuTable::Item &item)
{
    switch (item.kind) {
    case MenuTable::Kind::Window:
        // From the menu a picker only browses.
        if (item.caller)
            Login().*item.caller = 0;
        openWindow(QString::fromLatin1(item.window));
        break;
    case MenuTable::Kind::Restore:
        startRestoreProgram(QCoreApplication::applicationDirPath());
        break;
    case MenuTable::Kind::SmsLog:
        Msg::info("SMS NOT TAKEN...");
        break;
    case MenuTable::Kind::Backup:
        WindowRegistry::runCommand("BACKUP_DATABASE", this);
        break;
    case MenuTable::Kind::Menu:
        break;
    }
}

bool MDI_VORANTIK::startRestoreProgram(const QString &folder)
{
    const QString program = QDir(folder).filePath("VORANTIK_Kolvet");
    if (!QFileInfo(program).isExecutable())
        return false;
    return QProcess::startDetached(program, {});
}

QWidget *MDI_VORANTIK::openWindow(const QString &windowName)
{
    if (!WindowRegistry::has(windowName))
        return nullptr;
    const WindowRegistry::Mode mode = WindowRegistry::mode(windowName);
    if (QWidget *open = m_windows.value(windowName)) {
        // A window still open comes to the front only while the login may open it; a new one is asked for by
        // WindowRegistry::create.
        if (open->isVisible() && !WindowRegistry::mayOpen(windowName))
            return nullptr;
        if (mode != WindowRegistry::Mode::Modal) {
            QMdiSubWindow *sub = frameOf(open);
            if (sub && sub->isVisible() && open->isVisible()) {
                if (sub->isMinimized())
                    sub->showNormal();
                m_mdi->setActiveSubWindow(sub);
                sub->raise();
                return open;
            }
        } else if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return open;
        }
        // Closed without being destroyed: a fresh instance replaces it.
        if (QMdiSubWindow *sub = frameOf(open))
            sub->deleteLater();
        else
            open->deleteLater();
        m_windows.remove(windowName);
    }
    QWidget *w = WindowRegistry::create(windowName, this);
    if (!w)
        return nullptr;
    m_windows.insert(windowName, w);
    if (mode == WindowRegistry::Mode::Modal) {
        if (!w->isWindow())
            w->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::ApplicationModal);
        fitWithin(w, size());
        w->show();
        Center_Form(w, this);
        w->activateWindow();
        return w;
    }
    return showChild(w, mode == WindowRegistry::Mode::ChildMaximized);
}

QSize MDI_VORANTIK::childArea() const
{
    // Before the main window is laid out its area is the screen's, less the menu bar and the frame.
    if (m_mdi->isVisible())
        return m_mdi->viewport()->size();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() - QSize(16, 80) : QSize();
}

QMdiSubWindow *MDI_VORANTIK::frameOf(const QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
            return sub;
    return nullptr;
}

QWidget *MDI_VORANTIK::showChild(QWidget *w, bool maximized)
{
    const QSize area = childArea();
    auto *sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(w->windowTitle());
    const QSize frame = frameExtent(sub);
    const QSize normalRoom = area - frame;
    const QSize wanted = designedSize(w);
    const QSize least = leastSize(w);
    // Before the main window shows, its area is a guess from the screen: the window then keeps its own frame.
    const bool scrolls =
        m_mdi->isVisible() && !area.isEmpty() && !fitsIn(least, maximized ? area : normalRoom);
    if (!scrolls) {
        sub->setWidget(w);
        sub->resize((area.isEmpty() ? wanted : wanted.boundedTo(normalRoom).expandedTo(least)) + frame);
    } else {
        // Too large for the area even at its least: the window scrolls inside its frame, every control
        // within reach.
        auto *scroll = new ChildScrollArea(w);
        connect(w, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
        sub->setWidget(scroll);
        const QSize bars(scroll->verticalScrollBar()->sizeHint().width(),
                         scroll->horizontalScrollBar()->sizeHint().height());
        sub->resize((wanted + bars).boundedTo(normalRoom) + frame);
    }
    m_mdi->addSubWindow(sub);
    // A window that closes itself (Esc) takes its frame with it.
    connect(w, &QObject::destroyed, sub, &QWidget::close);
    w->installEventFilter(new InnerCloseWatcher(w, sub));
    if (maximized) {
        // Maximised every time it becomes the active window.
        QPointer<QMdiSubWindow> frameWindow(sub);
        connect(sub, &QMdiSubWindow::aboutToActivate, sub, [frameWindow] {
            if (frameWindow && !frameWindow->isMaximized())
                QTimer::singleShot(0, frameWindow, [frameWindow] { frameWindow->showMaximized(); });
        });
        sub->showMaximized();
    } else {
        sub->show();
        keepInside(sub, area);
    }
    m_mdi->setActiveSubWindow(sub);
    return w;
}

void MDI_VORANTIK::closeEvent(QCloseEvent *e)
{
    m_mdi->closeAllSubWindows();
    // Modal and top-level windows of the program close with the main window.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    e->accept();
}
