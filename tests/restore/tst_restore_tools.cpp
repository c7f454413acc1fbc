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

    void settingsFileThatIsNoSettingsIsRefused()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("vorantik.ini");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("7f454c4602010100000000"));
        f.close();
        const QString problem = Kolvet::settingsFileProblem(ini);
        QVERIFY2(problem.contains(ini) && problem.contains("not a settings file"), qPrintable(problem));
        QCOMPARE(Kolvet::settingsFileProblem(dir.filePath("none.ini")), QString());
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
