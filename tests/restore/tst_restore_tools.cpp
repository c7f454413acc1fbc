#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "frm_RestoreDB.h"
#include "kolvet_settings.h"
#include "postgres_restore.h"
#include "restore/kolvetfixture.h"
#include "restore_engine.h"
#include "shell/backup.h"
#include "shell/backup_data.h"
#include "shell/windowregistry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

/// The tools' command lines and the server names accepted, and the main program's backup command.
class TestRestoreTools : public QObject
{
    Q_OBJECT
private slots:
    void passwordOnlyInToolEnvironment_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("pg_restore") << "pg_restore";
        QTest::newRow("pg_dump") << "pg_dump";
    }

    void passwordOnlyInToolEnvironment()
    {
        QFETCH(QString, tool);
        const QString password = "Pw-9'x y";
        QStringList args;
        QProcessEnvironment env;
        if (tool == "pg_restore") {
            Kolvet::Settings s;
            s.driver = "QPSQL";
            s.name = "vorantik";
            s.user = "office";
            s.password = password;
            const auto c = Kolvet::pgRestoreCommand(s, {"db.example", 5433}, "/tmp/office.bak");
            args = c.arguments;
            env = c.environment;
        } else {
            AppSettings::DatabaseSettings s;
            s.driver = "QPSQL";
            s.name = "vorantik";
            s.host = "db.example";
            s.user = "office";
            s.password = password;
            const auto c = Backup::pgDumpCommand(s, "/tmp/office.bak");
            args = c.arguments;
            env = c.environment;
        }
        for (const QString &a : std::as_const(args))
            QVERIFY2(!a.contains(password) && !a.contains("Pw-9"), qPrintable(a));
        QVERIFY(args.contains("--no-password"));
        QVERIFY(args.contains("--host=db.example"));
        QVERIFY(args.contains("--username=office"));
        QVERIFY(args.contains("--dbname=dbname='vorantik'"));
        QCOMPARE(env.value("PGPASSWORD"), password);
    }

    // The restore program refuses a settings file as the main program does, before it opens anything.
    void settingsFileIsRefusedAsTheProgramRefusesIt_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("refusal"); // INI stands for the file; empty: accepted
        QTest::newRow("not a settings file")
            << QByteArray::fromHex("7f454c4602010100000000") << 0600
            << "The settings file INI is not a settings file: line 1 holds control "
               "characters.";
        QTest::newRow("group misspelt") << QByteArray("[databse]\nname=office\n") << 0600
                                        << "[databse] in INI line 1: did you mean [database]?";
        QTest::newRow("key misspelt") << QByteArray("[database]\ndriver=QPSQL\n[restore]\nserver=db2\n")
                                      << 0600 << "server in INI line 4: did you mean servers?";
        QTest::newRow("unknown key")
            << QByteArray("[restore]\nservers=db2\ntimeout=5\n") << 0600
            << "timeout in INI line 3: [restore] has no such key (its keys are servers).";
        QTest::newRow("good file") << QByteArray("[database]\ndriver=QPSQL\nname=office\npassword=Pw9\n"
                                                 "[restore]\nservers=db2,db3:5433\n")
                                   << 0600 << "";
        QTest::newRow("password readable by the group")
            << QByteArray("[database]\ndriver=QPSQL\npassword=Pw9\n") << 0640
            << "The settings file INI holds a password ([database] line 3) and other users of this computer "
               "can "
               "read it. Make it its owner's alone with: chmod 600 INI";
    }
    void settingsFileIsRefusedAsTheProgramRefusesIt()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, mode);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString ini = dir.filePath("vorantik.ini");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QCOMPARE(::chmod(QFile::encodeName(ini).constData(), mode_t(mode)), 0);
        QCOMPARE(Kolvet::settingsFileProblem(ini), refusal.replace("INI", ini));
        QCOMPARE(Kolvet::settingsFileProblem(dir.filePath("none.ini")), QString());
    }

    // The restore says what the main program says (the server's refusals with a server are in
    // TestPostgresRestore::serverRefused).
    void connectionFailureSaysWhatToDo_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QStringList>("said"); // INI stands for the settings file
        QTest::newRow("no server on the port")
            << "QPSQL"
            << QStringList{"No database server answers: the PostgreSQL server at 127.0.0.1:1",
                           "host= and port= under [database] in INI", "Connection refused"};
        QTest::newRow("undefined data source")
            << "QODBC"
            << QStringList{
                   "The ODBC data source NOWHERE, which name= under [database] in INI names, is not defined",
                   "Define [NOWHERE]"};
    }
    void connectionFailureSaysWhatToDo()
    {
        QFETCH(QString, driver);
        QFETCH(QStringList, said);
        QTemporaryDir dir;
        const QString ini = dir.filePath("office.ini");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(driver == "QODBC"
                    ? "[database]\ndriver=QODBC\nname=NOWHERE\n"
                    : "[database]\ndriver=QPSQL\nname=vorantik\nhost=127.0.0.1\nport=1\nuser=office\n");
        f.close();
        const ScopedEnv userIni("ODBCINI", dir.filePath("odbc.ini").toLocal8Bit());
        const Kolvet::Settings s = Kolvet::readSettings(ini);
        QString problem = s.problem;
        if (problem.isEmpty()) {
            auto engine = Kolvet::makeEngine(s);
            QVERIFY(engine);
            problem = engine->connectServer("127.0.0.1:1");
        }
        for (QString phrase : std::as_const(said)) {
            phrase.replace("INI", ini);
            QVERIFY2(problem.contains(phrase), qPrintable(problem + "\n-- lacks: " + phrase));
        }
    }

    // The restore of an ODBC installation goes to the PostgreSQL database its data source names.
    void odbcSettingsRestoreThePostgresDatabaseBehind_data()
    {
        QTest::addColumn<QString>("dataSource");
        QTest::addColumn<QString>("problem");
        QTest::newRow("PostgreSQL data source")
            << "Driver=PostgreSQL Unicode\nServername=db1\nPort=5433\nDatabase=office\n"
            << "";
        QTest::newRow("another engine") << "Driver=/usr/lib/odbc/libmaodbc.so\nServer=db1\nDatabase=office\n"
                                        << "does not name a PostgreSQL database";
    }
    void odbcSettingsRestoreThePostgresDatabaseBehind()
    {
        QFETCH(QString, dataSource);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString dsn = "KOLVET" + QString::number(qHash(QByteArray(QTest::currentDataTag())));
        auto write = [&dir](const QString &name, const QString &text) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        };
        write("odbcinst.ini", "[PostgreSQL Unicode]\nDriver=/usr/lib/odbc/psqlodbcw.so\n");
        write("odbc.ini", '[' + dsn + "]\n" + dataSource);
        write("vorantik.ini", "[database]\ndriver=QODBC\nname=" + dsn + "\nuser=clerk\n");
        const ScopedEnv sysIni("ODBCSYSINI", dir.path().toLocal8Bit());
        const ScopedEnv userIni("ODBCINI", dir.filePath("odbc.ini").toLocal8Bit());
        const Kolvet::Settings s = Kolvet::readSettings(dir.filePath("vorantik.ini"));
        if (problem.isEmpty()) {
            QCOMPARE(s.problem, QString());
            QCOMPARE(s.driver, QString("QPSQL"));
            QCOMPARE(QStringList({s.host, QString::number(s.port), s.name, s.user}),
                     QStringList({"db1", "5433", "office", "clerk"}));
            auto engine = Kolvet::makeEngine(s);
            QVERIFY(engine);
            QCOMPARE(engine->databaseName(), QString("office"));
            QCOMPARE(engine->servers().first(), QString("db1:5433"));
            return;
        }
        QVERIFY2(s.problem.contains(problem) && s.problem.contains(dsn), qPrintable(s.problem));
        KolvetSpy spy;
        frm_RestoreDB w(s);
        QVERIFY(!runRestore(w, "db1", dir.filePath("office.bak")));
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.lastText(), s.problem);
    }

    void databaseNameStaysAName()
    {
        Kolvet::Settings s;
        s.name = "x' host='evil\\";
        const auto c = Kolvet::pgRestoreCommand(s, {"db.example", 0}, "/tmp/office.bak");
        QVERIFY(c.arguments.contains("--dbname=dbname='x\\' host=\\'evil\\\\'"));
        QCOMPARE(c.arguments.last(), QString("/tmp/office.bak"));
    }

    void serverNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host") << " db1.office.lan " << true << "db1.office.lan" << 0;
        QTest::newRow("host and port") << "db1:5433" << true << "db1" << 5433;
        QTest::newRow("IPv4") << "10.0.0.7:5432" << true << "10.0.0.7" << 5432;
        QTest::newRow("IPv6") << "[::1]:5433" << true << "::1" << 5433;
        QTest::newRow("socket folder") << "/var/run/postgresql" << true << "/var/run/postgresql" << 0;
        QTest::newRow("empty") << "" << false << "" << 0;
        QTest::newRow("option") << "-hevil" << false << "" << 0;
        QTest::newRow("blank inside") << "db1 dbname=x" << false << "" << 0;
        QTest::newRow("shell") << "db1;rm -rf ~" << false << "" << 0;
        QTest::newRow("port out of range") << "db1:70000" << false << "" << 0;
        QTest::newRow("port zero") << "db1:0" << false << "" << 0;
    }

    void serverNames()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);
        Kolvet::ServerAddress a;
        QCOMPARE(Kolvet::parseServer(text, &a), valid);
        if (valid) {
            QCOMPARE(a.host, host);
            QCOMPARE(a.port, port);
        }
    }

    void backupCommand_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("made");
        QTest::newRow("name without extension") << "office" << true;
        QTest::newRow("folder missing") << "no-such-folder/office.bak" << false;
    }

    // The main program's "BACKUP_DATABASE" writes a file that the restore program accepts, and says where.
    void backupCommand()
    {
        QFETCH(QString, name);
        QFETCH(bool, made);
        TestDb t;
        REQUIRE_DB(t);
        const QString ini = t.writeSettingsFile();
        registerBackupCommands();
        QVERIFY(WindowRegistry::hasCommand("BACKUP_DATABASE"));
        MessageSpy spy;
        FileDialogAnswer answer(t.dir() + '/' + name);
        WindowRegistry::runCommand("BACKUP_DATABASE", nullptr);
        QCOMPARE(answer.lastFilter, QString("Backup File(*.bak)|*.bak"));
        QCOMPARE(spy.records.size(), 1);
        const QString file = t.dir() + '/' + (made ? name + ".bak" : name);
        if (made) {
            QCOMPARE(spy.records.first().kind, Msg::Kind::Information);
            QVERIFY2(spy.last().contains(file), qPrintable(spy.last()));
            // The restore program, given the same settings file, takes the backup (over ODBC: the PostgreSQL
            // database the data source names).
            auto engine = Kolvet::makeEngine(Kolvet::readSettings(ini));
            QVERIFY(engine);
            QCOMPARE(engine->checkBackup(file), QString());
            QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                     QFile::Permissions());
        } else {
            QCOMPARE(spy.records.first().kind, Msg::Kind::Stop);
            QVERIFY(!QFileInfo::exists(file));
        }
    }
};

VORANTIK_TEST(TestRestoreTools)
#include "tst_restore_tools.moc"
