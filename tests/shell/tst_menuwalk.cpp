#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/menutable.h"
#include "shell/windowregistry.h"
#include "shell_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <memory>

// Every window the menu opens, opened the way the menu opens it in a main window of the commonest office
// screen, must arrive whole: inside the main window, laid out at least at its minimum, and with every control
// a user reads or types into on screen or within a scroll area's reach.
class TestMenuWalk : public QObject
{
    Q_OBJECT

    static constexpr QSize Screen{1366, 768};

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<MessageSpy> m_spy;
    std::unique_ptr<FileDialogAnswer> m_files;
    QPointer<MDI_VORANTIK> m_main;
    QElapsedTimer m_clock;

    static bool isLabelled(const QWidget *c)
    {
        if (c->objectName().startsWith(QLatin1String("qt_")))
            return false;
        if (auto *label = qobject_cast<const QLabel *>(c))
            return !label->text().trimmed().isEmpty();
        if (auto *button = qobject_cast<const QAbstractButton *>(c))
            return !button->text().trimmed().isEmpty() || !c->objectName().isEmpty();
        if (c->objectName().isEmpty())
            return false;
        // The line edit inside a combo or date box is the box's own part.
        if (qobject_cast<const QLineEdit *>(c))
            return !qobject_cast<QComboBox *>(c->parentWidget()) &&
                   !qobject_cast<QAbstractSpinBox *>(c->parentWidget());
        return qobject_cast<const QComboBox *>(c) || qobject_cast<const QAbstractSpinBox *>(c) ||
               qobject_cast<const QTextEdit *>(c) || qobject_cast<const QPlainTextEdit *>(c) ||
               qobject_cast<const QAbstractItemView *>(c);
    }

    static QString describe(const QWidget *c)
    {
        QString name = c->objectName();
        if (auto *label = qobject_cast<const QLabel *>(c))
            name += " \"" + label->text().left(30) + '"';
        else if (auto *button = qobject_cast<const QAbstractButton *>(c))
            name += " \"" + button->text().left(30) + '"';
        return QLatin1String(c->metaObject()->className()) + ' ' + name;
    }

    // A control is reachable when each widget it sits in shows it whole, up to the frame; inside a scroll
    // area it is enough that the scroll area itself is reachable.
    static QStringList unreachableControls(QWidget *frame, const QRect &visible)
    {
        QStringList faults;
        for (QWidget *c : frame->findChildren<QWidget *>()) {
            if (!isLabelled(c) || !c->isVisibleTo(frame))
                continue;
            const QWidget *subject = c;
            bool scrolled = false;
            for (QWidget *p = c->parentWidget(); p; p = p->parentWidget()) {
                if (auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
                    area && area->viewport() == p) {
                    subject = area;
                    scrolled = true;
                    continue;
                }
                if (qobject_cast<QAbstractScrollArea *>(p) && scrolled)
                    continue;
                const QRect r(subject->mapTo(p, QPoint(0, 0)), subject->size());
                const QRect room = p == frame ? visible : p->rect();
                if (!room.adjusted(-1, -1, 1, 1).contains(r)) {
                    faults << describe(c) + QString(" at %1,%2 %3x%4 outside %5 (%6x%7)")
                                                .arg(r.x())
                                                .arg(r.y())
                                                .arg(r.width())
                                                .arg(r.height())
                                                .arg(p->objectName().isEmpty()
                                                         ? QLatin1String(p->metaObject()->className())
                                                         : p->objectName())
                                                .arg(room.width())
                                                .arg(room.height());
                    break;
                }
                if (p == frame)
                    break;
            }
        }
        return faults;
    }

    // The window the menu opened: the active sub-window's or the modal window that holds the menu.
    QWidget *openedWindow(const QString &name) const
    {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->objectName() == name)
            return modal;
        for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList())
            for (QWidget *w = sub->widget(); w; w = nullptr) {
                if (w->objectName() == name)
                    return w;
                if (QWidget *inner = w->findChild<QWidget *>(name))
                    return inner;
            }
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == name && top->isVisible())
                return top;
        return nullptr;
    }

    // With VORANTIK_MENUWALK_SHOTS naming a folder, each window is kept as a picture of the main window as a
    // user sees it, a modal window drawn where it stands over it.
    void saveShot(const QString &name, QWidget *w) const
    {
        const QString folder = qEnvironmentVariable("VORANTIK_MENUWALK_SHOTS");
        if (folder.isEmpty() || m_main->size() != Screen)
            return;
        QPixmap shot = m_main->grab();
        if (w->isWindow()) {
            QPainter painter(&shot);
            painter.drawPixmap(w->frameGeometry().topLeft() - m_main->geometry().topLeft(), w->grab());
        }
        QDir().mkpath(folder);
        shot.save(QDir(folder).filePath(name + ".png"));
    }

    void closeEverything()
    {
        for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList())
            sub->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != m_main && w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        m_clock.start();
        m_db = std::make_unique<TestDb>();
        REQUIRE_DB(*m_db);
        // Whatever a window says or asks as it opens (an empty register, say) is answered, and no file is
        // chosen.
        m_spy = std::make_unique<MessageSpy>();
        m_files = std::make_unique<FileDialogAnswer>(QString());
        m_main = new MDI_VORANTIK();
        m_main->resize(Screen);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        QCOMPARE(m_main->size(), Screen);
    }

    void cleanupTestCase()
    {
        ShellFixture::closeMain(m_main);
        m_files.reset();
        m_spy.reset();
        m_db.reset();
        qInfo("menu walk on %s: %lld ms", qPrintable(TestDb::engineName()), m_clock.elapsed());
    }

    void cleanup()
    {
        if (m_main) {
            closeEverything();
            m_main->resize(Screen);
        }
    }

    void opensWhole_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        // An entry whose window is not part of the program stays disabled (the menu test sees to it).
        for (const MenuTable::Item &item : ShellFixture::menuWindows())
            QTest::newRow(item.window)
                << QString::fromLatin1(item.control) << QString::fromLatin1(item.window);
    }
    void opensWhole()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        openWhole(control, window);
    }

    // On a screen smaller than a window's least size the window scrolls inside its frame.
    void scrollsOnASmallScreen_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::newRow("maximised") << "mnu_DutySheetPreparation"
                                   << "frm_DutySheet";
        QTest::newRow("fixed size") << "mnu_CustomerRegistration"
                                    << "frm_Customer";
        QTest::newRow("laid out") << "mnu_LstDutysheet_VO"
                                  << "frm_LstDutySheet_VO";
    }
    void scrollsOnASmallScreen()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        m_main->resize(1024, 600);
        QCoreApplication::processEvents();
        QWidget *w = openWhole(control, window);
        QVERIFY(w);
        QVERIFY(qobject_cast<QAbstractScrollArea *>(w->parentWidget()->parentWidget()));
        // The window closing itself (Esc) takes the frame and the scroll area with it.
        QPointer<QMdiSubWindow> frame = m_main->mdiArea()->activeSubWindow();
        w->close();
        QTRY_VERIFY(!frame);
    }

private:
    // Opens the window through its menu entry and checks that it arrived whole; returns it, or nullptr after
    // a failed check.
    QWidget *openWhole(const QString &control, const QString &window)
    {
        QAction *action = m_main->controlAction(control);
        if (!action || !m_main->isControlAvailable(control)) {
            QTest::qFail(qPrintable("no usable entry " + control), __FILE__, __LINE__);
            return nullptr;
        }
        action->trigger();
        QWidget *w = openedWindow(window);
        if (!w) {
            QTest::qFail("the window did not open", __FILE__, __LINE__);
            return nullptr;
        }
        QCoreApplication::processEvents();
        checkWhole(action, window, w);
        return QTest::currentTestFailed() ? nullptr : w;
    }

    void checkWhole(QAction *action, const QString &window, QWidget *w)
    {
        QMdiArea *mdi = m_main->mdiArea();
        const QRect area(m_main->mapToGlobal(QPoint(0, 0)), m_main->size());
        if (WindowRegistry::mode(window) == WindowRegistry::Mode::Modal) {
            QVERIFY(w->isWindow());
            QVERIFY2(area.contains(w->frameGeometry()),
                     qPrintable(QString("frame %1,%2 %3x%4 outside the main window")
                                    .arg(w->frameGeometry().x())
                                    .arg(w->frameGeometry().y())
                                    .arg(w->frameGeometry().width())
                                    .arg(w->frameGeometry().height())));
        } else {
            QMdiSubWindow *sub = mdi->activeSubWindow();
            QVERIFY(sub);
            QVERIFY(sub->isAncestorOf(w));
            const QRect inside = mdi->viewport()->rect();
            QVERIFY2(inside.contains(sub->geometry()),
                     qPrintable(QString("frame %1,%2 %3x%4 outside the area %5x%6")
                                    .arg(sub->x())
                                    .arg(sub->y())
                                    .arg(sub->width())
                                    .arg(sub->height())
                                    .arg(inside.width())
                                    .arg(inside.height())));
            // Chosen again, the same window comes to the front.
            const int windows = mdi->subWindowList().size();
            action->trigger();
            QCOMPARE(mdi->subWindowList().size(), windows);
            QCOMPARE(mdi->activeSubWindow(), sub);
        }
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        QVERIFY2(w->width() >= least.width() && w->height() >= least.height(),
                 qPrintable(QString("%1x%2, less than its least %3x%4")
                                .arg(w->width())
                                .arg(w->height())
                                .arg(least.width())
                                .arg(least.height())));
        // What the frame shows of the window, in the window's own coordinates.
        // A window inside a scroll area shows every part of itself as the user scrolls.
        QRect visible = w->rect();
        if (!w->isWindow() && !qobject_cast<QAbstractScrollArea *>(w->parentWidget()->parentWidget())) {
            QWidget *view = mdi->viewport();
            visible &= QRect(w->mapFrom(view, QPoint(0, 0)), view->size());
        }
        saveShot(window, w);
        const QStringList faults = unreachableControls(w, visible);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n   ")));
    }
};

VORANTIK_TEST(TestMenuWalk)
#include "tst_menuwalk.moc"
