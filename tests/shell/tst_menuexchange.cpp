#include "common/dialoganswer.h"
#include "common/filesizelimit.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/loginstate.h"
#include "shell/frm_ExpImpMenuDetails.h"
#include "shell/shell_data.h"
#include "shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

static const char *Probe = "exchange_probe";

/// Opens an exchange file on its own connection for the test to read or prepare.
struct ExchangeFile
{
    explicit ExchangeFile(const QString &path)
    {
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", Probe);
        d.setDatabaseName(path);
        d.open();
    }
    ~ExchangeFile()
    {
        QSqlDatabase::database(Probe, false).close();
        QSqlDatabase::removeDatabase(Probe);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(Probe, false); }
    int rows() const { return Db::scalar(db(), "SELECT COUNT(*) FROM M_Tbl_MenuDetails").toInt(); }
};

/// The exchange window with a file chosen and the operation picked.
struct ExchangeWindow
{
    frm_ExpImpMenuDetails w;
    QPushButton *proceed = w.findChild<QPushButton *>("Cmd_Proceed");

    void choose(const QString &path, bool import)
    {
        (import ? w.findChild<QRadioButton *>("Option2") : w.findChild<QRadioButton *>("Option1"))->click();
        FileDialogAnswer answer(path);
        w.findChild<QPushButton *>("Cmd_Browse")->click();
    }
    void run(const QString &path, bool import)
    {
        choose(path, import);
        proceed->click();
    }
    QString status() const { return w.findChild<QLabel *>("lbl_Msg")->text(); }
    QString file() const { return w.findChild<QLabel *>("lbl_FilePath")->text(); }
};

class TestMenuExchange : public QObject
{
    Q_OBJECT
private slots:
    void exportThenImport()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QString path = t.dir() + "/menu";
        const int catalogue = ShellFixture::catalogueRows(t.db());
        MessageSpy spy;
        ExchangeWindow ew;
        QVERIFY(!ew.proceed->isEnabled());
        QCOMPARE(ew.proceed->text(), QString("&Proceed Export Menu"));
        ew.choose(path, false);
        QCOMPARE(ew.file(), " " + path + ".dat");
        QVERIFY(ew.proceed->isEnabled());
        ew.proceed->click();
        QCOMPARE(spy.texts(),
                 QStringList({"Want to proceed preparing Data(Y/N)?", "EXPORT SUCCESSFULLY DONE..."}));
        QVERIFY(ew.status().startsWith("Compacting Database Result\n" + QString(43, '-') +
                                       "\nSize Before Compact: "));
        QVERIFY(ew.status().contains("\nSiza After Compact: "));
        QVERIFY(!ew.proceed->isEnabled());
        QVERIFY(ew.file().isEmpty());
        {
            ExchangeFile f(path + ".dat");
            QCOMPARE(f.rows(), catalogue);
            QCOMPARE(
                Db::scalar(f.db(),
                           "SELECT Menu_Caption FROM M_Tbl_MenuDetails WHERE Menu_Name = 'mnuExpImpMenu'")
                    .toString(),
                QString("EXPORT/IMPORT MENU DETAILS"));
        }

        // The database loses an entry and a caption; login 7 holds some rights, login 8 none.
        const qint64 finYear = ShellFixture::menuId(t.db(), "mnu_SetFinYear");
        Db::exec(t.db(), "DELETE FROM M_TBL_MENUDETAILS WHERE Menu_Name = 'mnu_SMSLog'");
        Db::exec(t.db(), "UPDATE M_TBL_MENUDETAILS SET MENU_CAPTION = 'OLD' WHERE MENU_ID = ?", {finYear});
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
        ShellFixture::addLogin(t.db(), 8, "OTHER", "OPERATOR");
        ShellFixture::setRight(t.db(), 7, "mnu_SetFinYear", "N");

        spy.clear();
        ew.choose(path + ".dat", true);
        QCOMPARE(ew.proceed->text(), QString("&Proceed Import Menu"));
        ew.proceed->click();
        QCOMPARE(spy.texts(),
                 QStringList({"Want to proceed preparing Data(Y/N)?", "IMPORT SUCCESSFULLY DONE..."}));
        QCOMPARE(ShellFixture::catalogueRows(t.db()), catalogue);
        QCOMPARE(Db::scalar(t.db(), "SELECT MENU_CAPTION FROM M_TBL_MENUDETAILS WHERE MENU_ID = ?", {finYear})
                     .toString(),
                 QString("SET FINANCIAL YEAR"));
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_MENUSHOW WHERE LOGIN_ID = 7").toInt(),
                 catalogue);
        QCOMPARE(ShellFixture::rightOf(t.db(), 7, "mnu_SetFinYear"), QString("N"));
        QCOMPARE(ShellFixture::rightOf(t.db(), 7, "mnu_SMSLog"), QString("Y"));
        QCOMPARE(Db::scalar(t.db(), "SELECT MENU_DISP FROM M_TBL_MENUSHOW WHERE LOGIN_ID = 7 AND MENU_ID = ?",
                            {ShellFixture::menuId(t.db(), "mnu_SMSLog")})
                     .toString(),
                 QString(".Enabled=TRUE"));
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_MENUSHOW WHERE LOGIN_ID = 8").toInt(), 0);

        // Importing again changes nothing.
        ew.run(path + ".dat", true);
        QCOMPARE(ShellFixture::catalogueRows(t.db()), catalogue);
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_MENUSHOW").toInt(), catalogue);
    }

    void exportReplacesTheFileRows()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QString path = t.dir() + "/menu.dat";
        MessageSpy spy;
        ExchangeWindow ew;
        ew.run(path, false);
        ew.run(path, false);
        QCOMPARE(ExchangeFile(path).rows(), ShellFixture::catalogueRows(t.db()));
        // An empty catalogue empties the file's table.
        Db::exec(t.db(), "DELETE FROM M_TBL_MENUDETAILS");
        spy.clear();
        ew.run(path, false);
        QCOMPARE(spy.records.last().text, QString("NO RECORDS AVAILABLE FOR EXPORTING ...."));
        QCOMPARE(spy.records.last().kind, Msg::Kind::Plain);
        QCOMPARE(spy.records.last().title, QString("VORANTIK"));
        QCOMPARE(spy.records.last().title, QString("VORANTIK"));
        QCOMPARE(ExchangeFile(path).rows(), 0);
        spy.clear();
        ew.run(path, true);
        QCOMPARE(spy.records.last().text, QString("NO RECORDS AVAILABLE FOR IMPORT ...."));
        QCOMPARE(spy.records.last().kind, Msg::Kind::Plain);
        QCOMPARE(spy.records.last().title, QString("VORANTIK"));
        QCOMPARE(spy.records.last().title, QString("VORANTIK"));
    }

    void badFiles_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("fileKept");
        QTest::newRow("export: no table") << false << "other table"
                                          << "EXPDATA : " << false;
        QTest::newRow("import: no table") << true << "other table"
                                          << "IMPDATA : " << false;
        QTest::newRow("import: unknown control") << true << "unknown control"
                                                 << "IMPDATA : " << false;
        QTest::newRow("import: id not a number") << true << "bad id"
                                                 << "IMPDATA : " << false;
        QTest::newRow("export: not a database") << false << "text"
                                                << "" << true;
        QTest::newRow("import: not a database") << true << "text"
                                                << "" << true;
        QTest::newRow("import: missing file") << true << "missing"
                                              << "" << true;
    }
    void badFiles()
    {
        QFETCH(bool, import);
        QFETCH(QString, kind);
        QFETCH(QString, prefix);
        QFETCH(bool, fileKept);
        TestDb t;
        REQUIRE_DB(t);
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
        ShellFixture::setRight(t.db(), 7, "mnu_SetFinYear", "N");
        const QString path = t.dir() + "/bad.dat";
        if (kind == "text") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is not a database, just some text that is long enough to be read as a header....");
        } else if (kind != "missing") {
            ExchangeFile f(path);
            if (kind == "other table") {
                Db::exec(f.db(), "CREATE TABLE OTHER (X INTEGER)");
            } else {
                Db::exec(
                    f.db(),
                    "CREATE TABLE M_Tbl_MenuDetails (Menu_Id INTEGER, Group_Id INTEGER, Group_Name TEXT, "
                    "Menu_Name TEXT, Menu_Caption TEXT)");
                Db::exec(f.db(),
                         "INSERT INTO M_Tbl_MenuDetails VALUES (9901, 1, 'MASTER', 'mnu_Master', 'NEW')");
                Db::exec(f.db(), "INSERT INTO M_Tbl_MenuDetails VALUES (?, 1, 'MASTER', ?, 'X')",
                         {kind == "bad id" ? QVariant("12a") : QVariant(9902),
                          kind == "bad id" ? "mnu_Master" : "mnu_DropTables"});
            }
        }
        const int catalogue = ShellFixture::catalogueRows(t.db());
        MessageSpy spy;
        ExchangeWindow ew;
        ew.run(path, import);
        QVERIFY(!spy.records.isEmpty());
        const QString message = spy.last();
        // Said in the office's words, never in SQLite's.
        for (const char *engine : {"unable to", "file is not a database", "no such table"})
            QVERIFY2(!message.contains(QLatin1String(engine), Qt::CaseInsensitive), qPrintable(message));
        QVERIFY2(prefix.isEmpty() ? !message.contains("DATA : ") && !message.contains("SUCCESSFULLY")
                                  : message.startsWith(prefix) && message.size() > prefix.size(),
                 qPrintable(message));
        QCOMPARE(!ew.file().isEmpty(), fileKept);
        QCOMPARE(ShellFixture::catalogueRows(t.db()), catalogue);
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_MENUSHOW").toInt(), 1);
    }

    // An export over a file that is not an exchange file, its name typed in the real dialog and "replace"
    // answered, is refused in the office's words, the file named; the file keeps its bytes and nothing is
    // left beside it. An empty file is no other program's: the export is written into it.
    void exportOverAFileNotOfTheExchange_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a text file") << "text";
        QTest::newRow("a file shorter than a database's header") << "short";
        QTest::newRow("another program's database") << "database";
        QTest::newRow("an empty file") << "empty";
    }
    void exportOverAFileNotOfTheExchange()
    {
        QFETCH(QString, kind);
        TestDb t;
        REQUIRE_DB(t);
        QTemporaryDir dir;
        const QString path = dir.filePath("menu.dat");
        if (kind == "database") {
            ExchangeFile f(path);
            Db::exec(f.db(), "CREATE TABLE OTHER (X INTEGER)");
            Db::exec(f.db(), "INSERT INTO OTHER VALUES (7)");
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kind == "text"    ? "MENU ID, GROUP ID, CAPTION\n1, 1, MASTER\n2, 1, CUSTOMER MASTER\n"
                    : kind == "short" ? "notes\n"
                                      : "");
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray earlier = file.readAll();
        file.close();

        MessageSpy spy;
        ExchangeWindow ew;
        DialogAnswer answer;
        answerSaveDialog(dir.path(), "menu.dat", &answer);
        ew.w.findChild<QPushButton *>("Cmd_Browse")->click();
        QVERIFY(answer.shown && !answer.stillOpen);
        QCOMPARE(answer.qtBoxes.size(), 1); // whether to replace the file
        QCOMPARE(ew.file(), " " + path);
        ew.proceed->click();

        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList{"menu.dat"});
        if (kind == "empty") {
            QCOMPARE(spy.texts(),
                     QStringList({"Want to proceed preparing Data(Y/N)?", "EXPORT SUCCESSFULLY DONE..."}));
            QCOMPARE(ExchangeFile(path).rows(), ShellFixture::catalogueRows(t.db()));
            return;
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
        const QString told = "The file " + path +
                             " was not written: it is not a menu details exchange file. Choose another name. "
                             "The earlier file of that name is kept as it was.";
        QCOMPARE(spy.texts(), kind == "database"
                                  ? QStringList({"Want to proceed preparing Data(Y/N)?", "EXPDATA : " + told})
                                  : QStringList{told});
    }

    // MENU_ID alone names an entry: a row from another group updates it and never doubles it.
    void importMatchesOnMenuId()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QString path = t.dir() + "/moved.dat";
        const qint64 id = ShellFixture::menuId(t.db(), "mnu_SMSLog");
        {
            ExchangeFile f(path);
            Db::exec(f.db(),
                     "CREATE TABLE m_tbl_menudetails (MENU_ID INTEGER, GROUP_ID INTEGER, GROUP_NAME TEXT, "
                     "MENU_NAME TEXT, MENU_CAPTION TEXT)");
            Db::exec(f.db(),
                     "INSERT INTO M_Tbl_MenuDetails VALUES (?, 99, 'ELSEWHERE', 'MNU_SMSLOG', 'SMS LOG')",
                     {id});
        }
        const int catalogue = ShellFixture::catalogueRows(t.db());
        MessageSpy spy;
        ExchangeWindow ew;
        ew.run(path, true);
        QCOMPARE(spy.last(), QString("IMPORT SUCCESSFULLY DONE..."));
        QCOMPARE(ShellFixture::catalogueRows(t.db()), catalogue);
        QSqlQuery q =
            Db::exec(t.db(), "SELECT GROUP_ID, Menu_Name FROM M_TBL_MENUDETAILS WHERE MENU_ID = ?", {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 99);
        QCOMPARE(q.value(1).toString(), QString("mnu_SMSLog"));
    }

    // A file that gives CANCEL INVOICE's id to another control, and CANCEL INVOICE an id of its own: neither
    // row is taken, so the clerk refused CANCEL INVOICE is refused it still and nothing else; the other rows
    // are taken, and the report names the two left out.
    void importKeepsRightsWithTheirControls()
    {
        TestDb t;
        REQUIRE_DB(t);
        const qint64 invoice = ShellFixture::menuId(t.db(), "mnu_CNCL_VHS003");
        const qint64 sheet = ShellFixture::menuId(t.db(), "mnu_CNCL_VHS001");
        const qint64 finYear = ShellFixture::menuId(t.db(), "mnu_SetFinYear");
        const qint64 freeId = 9950;
        QVERIFY(invoice && sheet && finYear &&
                !Db::scalar(t.db(), "SELECT 1 FROM M_TBL_MENUDETAILS WHERE MENU_ID = ?", {freeId}).isValid());
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
        ShellFixture::setRight(t.db(), 7, "mnu_CNCL_VHS003", "N");
        const QString path = t.dir() + "/other_office.dat";
        {
            ExchangeFile f(path);
            Db::exec(f.db(),
                     "CREATE TABLE M_Tbl_MenuDetails (Menu_Id INTEGER, Group_Id INTEGER, Group_Name TEXT, "
                     "Menu_Name TEXT, Menu_Caption TEXT)");
            const QString insert = "INSERT INTO M_Tbl_MenuDetails VALUES (?, 1, 'MASTER', ?, ?)";
            Db::exec(f.db(), insert, {invoice, "mnu_CNCL_VHS001", "CANCEL DUTY-SHEET"});
            Db::exec(f.db(), insert, {freeId, "mnu_CNCL_VHS003", "CANCEL INVOICE"});
            Db::exec(f.db(), insert, {finYear, "mnu_SetFinYear", "FINANCIAL YEAR"});
        }
        const int catalogue = ShellFixture::catalogueRows(t.db());
        MessageSpy spy;
        ExchangeWindow ew;
        ew.run(path, true);
        const QString report =
            QStringLiteral(
                "NOT IMPORTED, THE MENU RIGHTS HERE STAY WITH THEIR MENUS:\r\n"
                "MENU ID : %1, MENU NAME: mnu_CNCL_VHS001, CAPTION: CANCEL DUTY-SHEET - HERE MENU ID %1 "
                "IS mnu_CNCL_VHS003\r\n"
                "MENU ID : %2, MENU NAME: mnu_CNCL_VHS003, CAPTION: CANCEL INVOICE - HERE "
                "mnu_CNCL_VHS003 IS MENU ID %1")
                .arg(invoice)
                .arg(freeId);
        QCOMPARE(spy.last(), "IMPORT SUCCESSFULLY DONE...\r\n\r\n" + report);
        QCOMPARE(ew.status(), report);

        QCOMPARE(deniedMenuNames(t.db(), 7), QSet<QString>{"MNU_CNCL_VHS003"});
        QCOMPARE(ShellFixture::catalogueRows(t.db()), catalogue);
        QCOMPARE(ShellFixture::menuId(t.db(), "mnu_CNCL_VHS003"), invoice);
        QCOMPARE(ShellFixture::menuId(t.db(), "mnu_CNCL_VHS001"), sheet);
        QCOMPARE(Db::scalar(t.db(), "SELECT MENU_CAPTION FROM M_TBL_MENUDETAILS WHERE MENU_ID = ?", {finYear})
                     .toString(),
                 QString("FINANCIAL YEAR"));
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_MENUSHOW WHERE LOGIN_ID = 7").toInt(),
                 catalogue);
    }

    // The export under a real file-size limit (the disk refusing what lies past it with EFBIG, as a full one
    // does with ENOSPC), over an earlier exchange file: an export that fits replaces it; one refused while
    // SQLite writes it, or while the earlier file's rows are taken over, is told not written, the disk full,
    // with the earlier file as it was and nothing beside it.
    void exportUnderAFileSizeLimit_data()
    {
        QTest::addColumn<qint64>("room"); // bytes past the earlier file's size; -1: no limit to speak of
        QTest::addColumn<QString>("told");
        QTest::newRow("fits") << qint64(-1) << "EXPORT SUCCESSFULLY DONE...";
        QTest::newRow("the rows do not fit") << qint64(4096) << "EXPDATA : ";
        QTest::newRow("the earlier file does not fit") << qint64(-4096) << "";
    }
    void exportUnderAFileSizeLimit()
    {
        QFETCH(qint64, room);
        QFETCH(QString, told);
        TestDb t;
        REQUIRE_DB(t);
        QTemporaryDir dir;
        const QString path = dir.filePath("menu.dat");
        {
            ExchangeFile f(path);
            Db::exec(f.db(),
                     "CREATE TABLE M_Tbl_MenuDetails (Menu_Id INTEGER, Group_Id INTEGER, Group_Name TEXT, "
                     "Menu_Name TEXT, Menu_Caption TEXT)");
            Db::exec(f.db(), "CREATE TABLE NOTES (NOTE TEXT)");
            Db::exec(f.db(), "INSERT INTO NOTES VALUES ('kept with the menu')");
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray earlier = file.readAll();
        file.close();
        const qint64 limit = room == -1 ? qint64(1) << 30 : earlier.size() + room;

        MessageSpy spy;
        ExchangeWindow ew;
        ew.choose(path, false);
        bool limited = false;
        {
            FileSizeLimit fsize{rlim_t(limit)};
            limited = fsize.isSet();
            ew.proceed->click();
        }
        QVERIFY(limited);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList{"menu.dat"});
        const QString notWritten = "The file " + path +
                                   " was not written: the disk is full. Make room on it, or choose another "
                                   "disk, and try again. The earlier file of that name is kept as it was.";
        if (room == -1) {
            QCOMPARE(spy.texts(), (QStringList{"Want to proceed preparing Data(Y/N)?", told}));
            ExchangeFile f(path);
            QCOMPARE(f.rows(), ShellFixture::catalogueRows(t.db()));
            QCOMPARE(Db::scalar(f.db(), "SELECT NOTE FROM NOTES").toString(), QString("kept with the menu"));
            return;
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
        if (told.isEmpty()) {
            QCOMPARE(spy.texts(), QStringList{notWritten});
            QCOMPARE(spy.records.first().kind, Msg::Kind::Stop);
        } else {
            QCOMPARE(spy.texts(), (QStringList{"Want to proceed preparing Data(Y/N)?", told + notWritten}));
        }
    }

    void answeredNoTouchesNothing()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QString path = t.dir() + "/new.dat";
        MessageSpy spy;
        spy.answers = {false};
        ExchangeWindow ew;
        ew.run(path, false);
        QCOMPARE(spy.texts(), QStringList{"Want to proceed preparing Data(Y/N)?"});
        QVERIFY(!QFile::exists(path));
        QCOMPARE(ew.file(), " " + path);
        QVERIFY(ew.proceed->isEnabled());
        QVERIFY(ew.status().isEmpty());
    }

    void importIsForAdministrators()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QString path = t.dir() + "/menu.dat";
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
        Login().Login_UserID = 7;
        MessageSpy spy;
        ExchangeWindow ew;
        ew.run(path, false);
        QCOMPARE(spy.last(), QString("EXPORT SUCCESSFULLY DONE..."));
        Db::exec(t.db(), "DELETE FROM M_TBL_MENUDETAILS WHERE Menu_Name = 'mnu_SMSLog'");
        spy.clear();
        ew.run(path, true);
        QCOMPARE(spy.texts(), QStringList{"THIS IS FOR ADMIN LOGINS ONLY...."});
        QVERIFY(!ShellFixture::menuId(t.db(), "mnu_SMSLog"));
    }
};

VORANTIK_TEST(TestMenuExchange)
#include "tst_menuexchange.moc"
