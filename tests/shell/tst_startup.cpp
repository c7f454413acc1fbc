#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "core/passwords.h"
#include "core/settings.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/frm_Splash.h"
#include "shell/frm_logon.h"
#include "shell/startup.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

static const QString FailureText =
    " Data Source Name Does Not Exsist.Cannot Continue!!\r\nPlease, Check ODBC Data Source.";

class TestStartup : public QObject
{
    Q_OBJECT

    static void closeAll()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void cleanup()
    {
        closeAll();
        Clock::setFixed({});
        AppSettings::setFilePath({});
    }

    void failedConnectionShowsMessageAndEnds_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("name");
        QTest::newRow("server that is not there") << "QPSQL" << "vorantik";
        QTest::newRow("missing database file") << "QSQLITE" << "/nonexistent/vorantik.db";
        QTest::newRow("unknown driver") << "QNOSUCH" << "x";
    }
    void failedConnectionShowsMessageAndEnds()
    {
        QFETCH(QString, driver);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString ini = dir.filePath("bad.ini");
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("database/driver", driver);
            s.setValue("database/name", name);
            if (driver == "QPSQL") {
                s.setValue("database/host", "127.0.0.1");
                s.setValue("database/port", 1);
            }
        }
        AppSettings::setFilePath(ini);
        MessageSpy spy;
        QCOMPARE(Startup::Main(), nullptr);
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().title, QString(" Connection Failure"));
        QVERIFY(spy.last().startsWith(FailureText));
        QVERIFY2(spy.last().size() > FailureText.size() + 4, "the database's own text follows");
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void settingsThatCannotBeUsedAreRefusedWithTheirPath_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("said");
        QTest::newRow("random bytes") << QByteArray::fromHex("00ff13a2c4e5fe7f8001") << "not a settings file";
        QTest::newRow("ODBC with host and port")
            << QByteArray("[database]\ndriver=QODBC\nhost=db1\nport=5432\n") << "host=, port=";
    }
    void settingsThatCannotBeUsedAreRefusedWithTheirPath()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString ini = dir.filePath("vorantik.ini");
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        AppSettings::setFilePath(ini);
        MessageSpy spy;
        QCOMPARE(Startup::Main(), nullptr);
        QVERIFY2(spy.last().contains(ini) && spy.last().contains(said), qPrintable(spy.last()));
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(Startup::checkDb(o, e), 1);
        QVERIFY2(err.contains(ini) && err.contains(said), qPrintable(err));
    }

    void damagedFileIsCalledDamagedNeverEmpty()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("vorantik.db");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 0; i < 4096; ++i)
                f.putChar(char((i * 31 + 7) % 253));
        }
        const QString ini = dir.filePath("vorantik.ini");
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("database/driver", "QSQLITE");
            s.setValue("database/name", file);
        }
        AppSettings::setFilePath(ini);
        MessageSpy spy;
        QCOMPARE(Startup::Main(), nullptr);
        QVERIFY2(spy.last().contains("damaged") && !spy.last().contains("--init-db"), qPrintable(spy.last()));
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(Startup::checkDb(o, e), 1);
        QVERIFY2(err.contains("damaged") && !err.contains("--init-db"), qPrintable(err));
    }

    void checkDbMakesNoDatabase()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("data/vorantik.db");
        const QString ini = dir.filePath("vorantik.ini");
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("database/driver", "QSQLITE");
            s.setValue("database/name", file);
        }
        AppSettings::setFilePath(ini);
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(Startup::checkDb(o, e), 1);
        QVERIFY2(err.contains("does not exist") && err.contains(file), qPrintable(err));
        QVERIFY(!QFileInfo::exists(dir.filePath("data")));
    }

    void checkDbSaysWhetherTheProgramCanWrite()
    {
        TestDb t;
        REQUIRE_DB(t);
        t.writeSettingsFile();
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(Startup::checkDb(o, e), 0);
        QVERIFY2(out.contains("can read and write"), qPrintable(out + err));
        if (!TestDb::usingPostgres())
            return; // the root user of the test machine writes any file, whatever its mode
        TestRole reader(t, "SELECT");
        QVERIFY2(reader.error().isEmpty(), qPrintable(reader.error()));
        {
            QSettings s(AppSettings::filePath(), QSettings::IniFormat);
            s.setValue("database/user", reader.settings().user);
        }
        out.clear();
        err.clear();
        QCOMPARE(Startup::checkDb(o, e), 1);
        QVERIFY2(err.contains("can be read, but this program cannot write") &&
                     err.contains("permission denied"),
                 qPrintable(err));
        QSqlDatabase::database(Db::MainConnection, false).close();
    }

    void emptyDatabaseIsRefusedWithTheCommandToRun()
    {
        TestDb t(false);
        REQUIRE_DB(t);
        t.writeSettingsFile();
        MessageSpy spy;
        QCOMPARE(Startup::Main(), nullptr);
        QVERIFY(spy.last().contains("--init-db"));
    }

    void splashThenLogin()
    {
        TestDb t;
        REQUIRE_DB(t);
        t.writeSettingsFile();
        MessageSpy spy;
        QPointer<frm_Splash> splash = Startup::Main();
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->Timer1()->interval(), 10000);
        QVERIFY(splash->Timer1()->isActive());
        splash->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!splash);
        auto *login = qobject_cast<frm_logon *>(QApplication::activeWindow());
        if (!login)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "frm_logon" && w->isVisible())
                    login = qobject_cast<frm_logon *>(w);
        QVERIFY(login);
        QCOMPARE(login->findChild<QLabel *>("Label3")->text(), QString("TEST OFFICE"));
        QVERIFY(spy.records.isEmpty());
    }
};

/// The login window against a real database.
class TestLogin : public QObject
{
    Q_OBJECT

    frm_logon *openLogin()
    {
        auto *w = new frm_logon;
        w->show();
        return w;
    }
    static void type(frm_logon *w, const QString &user, const QString &password)
    {
        w->findChild<QLineEdit *>("txt_UsrName")->setText(user);
        w->findChild<QLineEdit *>("txt_Password")->setText(password);
    }
    static MDI_VORANTIK *mainWindow()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<MDI_VORANTIK *>(w); m && m->isVisible())
                return m;
        return nullptr;
    }

    // The login window as start-up shows it once the splash has gone, active, with the focus in it.
    static frm_logon *loginFromStartUp(TestDb &t)
    {
        t.writeSettingsFile();
        QPointer<frm_Splash> splash = Startup::Main();
        if (!splash)
            return nullptr;
        splash->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frm_logon *login = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "frm_logon" && w->isVisible())
                login = qobject_cast<frm_logon *>(w);
        if (!login)
            return nullptr;
        login->activateWindow();
        if (!QTest::qWaitForWindowActive(login))
            return nullptr;
        QTest::qWait(1); // the name box selects its text once it has the focus
        return login;
    }
    // Keys as the user presses them: each goes where the focus is at that moment, and the window answers
    // before the next.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QTest::qWait(1);
    }
    static void type(const QString &text)
    {
        for (QChar c : text) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::qWait(1);
        }
    }
    static QString focused()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

private slots:
    void init() { qputenv("VORANTIK_PASSWORD_KEY", "K"); }

    // Tab and Shift+Tab move between the two boxes as Enter does: the name is checked before the focus
    // leaves for the password box, and what is typed for the password never lands in the name box.
    void tabMovesBetweenTheBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("keys"); // a negative key is pressed with Shift
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("passwordBox");
        const int tab = Qt::Key_Tab, backtab = -Qt::Key_Tab;
        QTest::newRow("Tab after a known name") << "admin" << QList<int>{tab} << ""
                                                << "txt_Password"
                                                << "ADMIN"
                                                << "admin";
        QTest::newRow("Tab after an unknown name stays with the name")
            << "nobody" << QList<int>{tab} << "Invalid Username ......."
            << "txt_UsrName"
            << "NOBODY"
            << "";
        QTest::newRow("Tab in an empty name box") << "" << QList<int>{tab} << "Username is necessary ...."
                                                  << "txt_UsrName"
                                                  << ""
                                                  << "";
        QTest::newRow("Shift+Tab back from the password box") << "admin" << QList<int>{tab, backtab} << ""
                                                              << "txt_UsrName"
                                                              << "ADMIN"
                                                              << "";
        QTest::newRow("Shift+Tab through the buttons into the password box checks the name")
            << "admin" << QList<int>{backtab, backtab, backtab} << ""
            << "txt_Password"
            << "ADMIN"
            << "admin";
        QTest::newRow("Shift+Tab through the buttons with an unknown name")
            << "nobody" << QList<int>{backtab, backtab, backtab} << "Invalid Username ......."
            << "txt_UsrName"
            << "NOBODY"
            << "";
    }
    void tabMovesBetweenTheBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, keys);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestDb t;
        REQUIRE_DB(t);
        Login() = {};
        MessageSpy spy;
        frm_logon *login = loginFromStartUp(t);
        QVERIFY(login);
        QCOMPARE(focused(), QString("txt_UsrName"));
        type(name);
        for (int key : keys)
            press(Qt::Key(qAbs(key)), key < 0 ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(spy.last(), message);
        QCOMPARE(focused(), focus);
        if (focus == "txt_Password")
            type("admin");
        QTEST(login->findChild<QLineEdit *>("txt_UsrName")->text(), "nameBox");
        QTEST(login->findChild<QLineEdit *>("txt_Password")->text(), "passwordBox");
        if (focus == "txt_Password") {
            press(Qt::Key_Return);
            QVERIFY(mainWindow());
            QCOMPARE(Login().Login_FullName, QString("ADMINISTRATOR"));
        }
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("VORANTIK_PASSWORD_KEY");
        Clock::setFixed({});
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::newRow("empty name") << "  " << "admin" << "Username is necessary ...." << int(Msg::Kind::Information);
        QTest::newRow("empty password") << "ADMIN" << " " << "Password is necessary ...." << int(Msg::Kind::Information);
        QTest::newRow("wrong password") << "ADMIN" << "nope" << "Invalid Password ......." << int(Msg::Kind::Stop);
        QTest::newRow("unknown name") << "NOBODY" << "admin" << "Invalid Password ......." << int(Msg::Kind::Stop);
    }
    void refusals()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(int, kind);
        TestDb t;
        REQUIRE_DB(t);
        Login() = {};
        MessageSpy spy;
        auto *w = openLogin();
        type(w, user, password);
        w->Validate_Passwd();
        QCOMPARE(spy.last(), message);
        QCOMPARE(int(spy.records.last().kind), kind);
        QCOMPARE(Login().Login_UserID, 0);
        QVERIFY(!mainWindow());
        QVERIFY(Db::scalar(t.db(), "SELECT LAST_LOGIN FROM MST_LOGINDETAILS").isNull());
    }

    void userNameCheck()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        auto *w = openLogin();
        type(w, "nobody", "");
        w->Validate_UsrName();
        QCOMPARE(spy.last(), QString("Invalid Username ......."));
        QVERIFY(!w->userNameAccepted());
        type(w, " admin ", "");
        w->Validate_UsrName();
        QVERIFY(w->userNameAccepted());
        QCOMPARE(w->findChild<QLabel *>("Label4")->text(), QString("ADMINISTRATOR"));
    }

    void hashedPasswordLogsInAndStamps()
    {
        TestDb t;
        REQUIRE_DB(t);
        Login() = {};
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 30, 5)));
        MessageSpy spy;
        auto *w = openLogin();
        type(w, "admin", "  admin  ");
        w->Validate_Passwd();
        QVERIFY(spy.records.isEmpty());
        QCOMPARE(Login().Login_UserID, 1);
        QCOMPARE(Login().Login_FullName, QString("ADMINISTRATOR"));
        MDI_VORANTIK *m = mainWindow();
        QVERIFY(m);
        QCOMPARE(m->windowTitle(), QString("WELCOME ADMINISTRATOR TO TEST OFFICE"));
        QSqlQuery q = Db::exec(t.db(), "SELECT LAST_LOGIN, Last_LoginTime FROM MST_LOGINDETAILS WHERE LOGIN_ID = 1");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), QDate(2026, 12, 16));
        QCOMPARE(q.value(1).toString(), QString("09:30:05"));
    }

    void legacyScrambledPasswordIsRestoredAsHash()
    {
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(), "UPDATE MST_LOGINDETAILS SET USER_PASSWORD = ? WHERE LOGIN_ID = 1",
                 {Scramble_Text("old", "K")});
        MessageSpy spy;
        auto *w = openLogin();
        type(w, "ADMIN", "old");
        w->Validate_Passwd();
        QVERIFY(spy.records.isEmpty());
        QVERIFY(mainWindow());
        const QString stored = Db::scalar(t.db(), "SELECT USER_PASSWORD FROM MST_LOGINDETAILS").toString();
        QVERIFY(Passwords::isHash(stored));
        QVERIFY(Passwords::verifyHash(stored, "old"));
    }
};

VORANTIK_TEST(TestStartup)
VORANTIK_TEST(TestLogin)
#include "tst_startup.moc"
