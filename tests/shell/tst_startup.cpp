#include "common/killedwrite.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "core/passwords.h"
#include "core/plannerstatistics.h"
#include "core/settings.h"
#include "core/settingsfile.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/frm_Splash.h"
#include "shell/frm_logon.h"
#include "shell/listgrid.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

static const QString FailureText =
    " Data Source Name Does Not Exsist.Cannot Continue!!\r\nPlease, Check ODBC Data Source.";

class TestStartup : public QObject
{
    Q_OBJECT

    static QString buildDir()
    {
        const QString dir = qEnvironmentVariable("VORANTIK_BUILD_DIR");
        return dir.isEmpty() ? QStringLiteral(QT_TESTCASE_BUILDDIR "/..") : dir;
    }

    // The PostgreSQL server of the test run, named directly or by the ODBC data source of the tests.
    static bool testServer(QString *host, QString *port, QString *user)
    {
        if (TestDb::usingOdbc()) {
            const auto source = SettingsFile::readOdbcDataSource(qEnvironmentVariable("VORANTIK_TEST_ODBC"));
            *host = source.host.isEmpty() ? "127.0.0.1" : source.host;
            *port = QString::number(source.port ? source.port : 5432);
            *user = source.user.isEmpty() ? "postgres" : source.user;
            return !source.driver.isEmpty();
        }
        if (!TestDb::usingPostgres())
            return false;
        for (const QString &part : qEnvironmentVariable("VORANTIK_TEST_PG").split(' ', Qt::SkipEmptyParts)) {
            const QString key = part.section('=', 0, 0), value = part.section('=', 1);
            if (key == "host")
                *host = value;
            else if (key == "port")
                *port = value;
            else if (key == "user")
                *user = value;
        }
        return true;
    }

    static QString psqlOdbcDriver()
    {
        for (const char *dir :
             {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib/odbc"})
            if (const QString so = QString::fromLatin1(dir) + "/psqlodbcw.so"; QFileInfo::exists(so))
                return so;
        return {};
    }

    static QString dataSourceName()
    {
        return "STARTUP" + QString::number(qHash(QByteArray(QTest::currentDataTag())));
    }

    static void closeAll()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void cleanup()
    {
        PlannerStatistics::stop();
        closeAll();
        Clock::setFixed({});
        AppSettings::setFilePath({});
    }

    // For every engine: what failed and what to do, naming the settings file and its key; the driver's own
    // line follows. The old header stands above a data source the driver manager does not find, and above
    // nothing else. --check-db says the same on the terminal, without the header.
    void failedConnectionSaysWhatToDo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("said"); // INI stands for the settings file, DIR for its folder, USER
                                               // for the test server's login
        QTest::newRow("no server on the port")
            << "no server"
            << QStringList{"No database server answers: the PostgreSQL server at 127.0.0.1:1",
                           "host= and port= under [database] in INI", "Connection refused"};
        QTest::newRow("no server behind the data source")
            << "odbc no server"
            << QStringList{"No database server answers: the PostgreSQL server at 127.0.0.1:1",
                           "Servername= and Port= of the ODBC data source", "Connection refused"};
        QTest::newRow("undefined data source")
            << "odbc undefined"
            << QStringList{
                   "The ODBC data source NOWHERE, which name= under [database] in INI names, is not defined",
                   "DIR/odbc.ini", "Data source name not found"};
        // The driver manager reads the login's home from the password file, not HOME: the data source that
        // HOME's .odbc.ini defines is not found, and the refusal names the file it read instead. (The system
        // folder is the row above's: the driver manager keeps the first ODBCSYSINI a process gives it.)
        QTest::newRow("undefined data source, HOME elsewhere than the login's home")
            << "odbc undefined, HOME elsewhere"
            << QStringList{"is not defined in the odbc.ini files read: PWHOME/.odbc.ini",
                           "Data source name not found"};
        QTest::newRow("missing database")
            << "pg missing database"
            << QStringList{"has no database vorantik_typo", "name= under [database] in INI",
                           "(createdb -O USER vorantik_typo)", "vorantik --config INI --init-db",
                           "database \"vorantik_typo\" does not exist"};
        QTest::newRow("missing database behind the data source")
            << "odbc missing database"
            << QStringList{"has no database vorantik_typo", "Database= of the ODBC data source",
                           "(createdb -O USER vorantik_typo)"};
        QTest::newRow("login the server refuses")
            << "pg login"
            << QStringList{"refused the login nosuch", "user= and password= under [database] in INI",
                           "VORANTIK_DB_PASSWORD", "role \"nosuch\" does not exist"};
        QTest::newRow("SQLite file missing")
            << "sqlite missing"
            << QStringList{"The database file DIR/office.db (name= under [database] in INI) does not exist",
                           "vorantik --config INI --init-db"};
        QTest::newRow("SQLite name is a folder")
            << "sqlite folder" << QStringList{"DIR (name= under [database] in INI) is not a database file"};
        QTest::newRow("unknown driver")
            << "no driver" << QStringList{"The database driver QNOSUCH is not installed."};
    }
    void failedConnectionSaysWhatToDo()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, said);
        QTemporaryDir dir;
        QString server = "127.0.0.1", port = "1", user = "postgres";
        const bool undefined = kind.startsWith("odbc undefined");
        if (kind.startsWith("pg") || kind == "odbc missing database") {
            if (!testServer(&server, &port, &user))
                QSKIP("needs the PostgreSQL server of the tests");
        }
        const QString ini = dir.filePath("office.ini");
        QByteArray text;
        if (kind == "no server")
            text = "[database]\ndriver=QPSQL\nname=vorantik\nhost=127.0.0.1\nport=1\nuser=office\n";
        else if (kind.startsWith("pg"))
            text = QStringLiteral("[database]\ndriver=QPSQL\nname=%1\nhost=%2\nport=%3\nuser=%4\n")
                       .arg(kind == "pg login" ? "postgres" : "vorantik_typo", server, port,
                            kind == "pg login" ? "nosuch" : user)
                       .toUtf8();
        else if (kind.startsWith("odbc"))
            text = QStringLiteral("[database]\ndriver=QODBC\nname=%1\n")
                       .arg(undefined ? QStringLiteral("NOWHERE") : dataSourceName())
                       .toUtf8();
        else if (kind == "sqlite missing")
            text = "[database]\nname=" + dir.filePath("office.db").toUtf8() + '\n';
        else if (kind == "sqlite folder")
            text = "[database]\ndriver=QSQLITE\nname=" + dir.path().toUtf8() + '\n';
        else
            text = "[database]\ndriver=QNOSUCH\nname=x\n";
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        // A data source of its own per row: the driver manager may keep what it read of one.
        {
            QFile f(dir.filePath("odbcinst.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[PostgreSQL Unicode]\nDriver=" + psqlOdbcDriver().toUtf8() + '\n');
        }
        {
            QFile f(dir.filePath("odbc.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral(
                        "[%1]\nDriver=PostgreSQL Unicode\nServername=%2\nPort=%3\nDatabase=vorantik_typo\n"
                        "Username=%4\n")
                        .arg(dataSourceName(), server, port, user)
                        .toUtf8());
        }
        if (kind.startsWith("odbc") && !undefined && psqlOdbcDriver().isEmpty())
            QSKIP("the PostgreSQL ODBC driver is not installed");
        const ScopedEnv userIni("ODBCINI", dir.filePath("odbc.ini").toLocal8Bit());
        const ScopedEnv sysIni("ODBCSYSINI", dir.path().toLocal8Bit());
        const bool homeElsewhere = kind.endsWith("HOME elsewhere");
        const ScopedEnv home("HOME", homeElsewhere ? dir.path().toLocal8Bit() : qgetenv("HOME"));
        const passwd *login = getpwuid(getuid());
        QVERIFY(login);
        const QString loginHome = QString::fromLocal8Bit(login->pw_dir);
        if (homeElsewhere) {
            QVERIFY(QDir(loginHome) != QDir(dir.path()));
            qunsetenv("ODBCINI");
            QFile f(dir.filePath(".odbc.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[NOWHERE]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=1\nDatabase=x\n");
        }
        AppSettings::setFilePath(ini);
        MessageSpy spy;
        QCOMPARE(Startup::Main(), nullptr);
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().title, QString(" Connection Failure"));
        if (undefined)
            QVERIFY2(spy.last().startsWith(FailureText + "\r\n\r\n"), qPrintable(spy.last()));
        else
            QVERIFY2(!spy.last().contains("Data Source Name") && !spy.last().contains("Check ODBC"),
                     qPrintable(spy.last()));
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(Startup::checkDb(o, e), 1);
        for (QString phrase : std::as_const(said)) {
            phrase.replace("INI", ini)
                .replace("DIR", dir.path())
                .replace("USER", user)
                .replace("PWHOME", loginHome);
            QVERIFY2(spy.last().contains(phrase), qPrintable(spy.last() + "\n-- lacks: " + phrase));
            QVERIFY2(err.contains(phrase), qPrintable(err + "\n-- lacks: " + phrase));
        }
        QVERIFY2(!spy.last().contains(dir.filePath(".odbc.ini")), qPrintable(spy.last()));
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    // A database whose character type turns a to z alone into capitals (as a server set up without a locale
    // makes it) is refused by each way in, with the createdb line that makes one that turns every letter;
    // --init-db writes nothing into it.
    void databaseThatFoldsOnlyAToZIsRefused_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("start") << "start";
        QTest::newRow("check") << "--check-db";
        QTest::newRow("init") << "--init-db";
    }
    void databaseThatFoldsOnlyAToZIsRefused()
    {
        QFETCH(QString, way);
        QString server, port, user;
        if (!testServer(&server, &port, &user))
            QSKIP("needs the PostgreSQL server of the tests");
        const QString name = "vorantik_ctype_c";
        const auto admin = [&](const QString &sql) {
            QString error;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "ctype_admin");
                db.setHostName(server);
                db.setPort(port.toInt());
                db.setUserName(user);
                db.setDatabaseName(sql.startsWith("SELECT") ? name : "postgres");
                QSqlQuery q(db);
                if (!db.open())
                    error = db.lastError().text();
                else if (!q.exec(sql))
                    error = q.lastError().text();
                else if (q.next())
                    error = q.value(0).toString();
            }
            QSqlDatabase::removeDatabase("ctype_admin");
            return error;
        };
        const QString drop = QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name);
        QCOMPARE(admin(drop), QString());
        QCOMPARE(admin(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_CTYPE 'C' "
                                      "LC_COLLATE 'C'")
                           .arg(name)),
                 QString());
        QTemporaryDir dir;
        const QString ini = dir.filePath("office.ini");
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (TestDb::usingOdbc())
                f.write("[database]\ndriver=QODBC\nname=" + dataSourceName().toUtf8() + '\n');
            else
                f.write(QStringLiteral("[database]\ndriver=QPSQL\nname=%1\nhost=%2\nport=%3\nuser=%4\n")
                            .arg(name, server, port, user)
                            .toUtf8());
        }
        {
            QFile f(dir.filePath("odbcinst.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[PostgreSQL Unicode]\nDriver=" + psqlOdbcDriver().toUtf8() + '\n');
        }
        {
            QFile f(dir.filePath("odbc.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[%1]\nDriver=PostgreSQL Unicode\nServername=%2\nPort=%3\nDatabase=%4\n"
                                   "Username=%5\n")
                        .arg(dataSourceName(), server, port, name, user)
                        .toUtf8());
        }
        const ScopedEnv userIni("ODBCINI", dir.filePath("odbc.ini").toLocal8Bit());
        const ScopedEnv sysIni("ODBCSYSINI", dir.path().toLocal8Bit());
        AppSettings::setFilePath(ini);
        QString said;
        if (way == "start") {
            MessageSpy spy;
            QCOMPARE(Startup::Main(), nullptr);
            QCOMPARE(spy.records.size(), 1);
            QCOMPARE(spy.records.first().title, QString(" Connection Failure"));
            said = spy.last();
            QVERIFY2(!said.contains("Data Source Name"), qPrintable(said));
        } else if (way == "--check-db") {
            QString out;
            QTextStream o(&out), e(&said);
            QCOMPARE(Startup::checkDb(o, e), 1);
        } else {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("VORANTIK_ADMIN_PASSWORD", "pw");
            p.setProcessEnvironment(env);
            p.start(buildDir() + "/src/vorantik", {"--config", ini, "--init-db", "--location", "X",
                                                   "--prefix", "X", "--fin-year", "2026-27"});
            QVERIFY(p.waitForFinished(60000));
            said = QString::fromLocal8Bit(p.readAllStandardError());
            QCOMPARE(p.exitCode(), 1);
        }
        QSqlDatabase::database(Db::MainConnection, false).close();
        const QString tables = admin("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema "
                                     "NOT IN ('pg_catalog', 'information_schema')");
        QCOMPARE(admin(drop), QString());
        QVERIFY2(
            said.contains(QStringLiteral("The database %1 on the PostgreSQL server at %2:%3 turns only the "
                                         "letters a to z into capitals (character type C")
                              .arg(name, server, port)),
            qPrintable(said));
        QVERIFY2(
            said.contains(
                QStringLiteral("createdb -O %1 -E UTF8 --locale=C.UTF-8 -T template0 %2").arg(user, name)),
            qPrintable(said));
        // The copy into a database made so is typed anywhere: it names the server and the login.
        QVERIFY2(
            said.contains(QStringLiteral("pg_dump -h %1 -p %2 -U %3 --no-owner --no-privileges %4 | psql -h "
                                         "%1 -p %2 -U %3 NEWNAME")
                              .arg(server, port, user, name)),
            qPrintable(said));
        QCOMPARE(tables, QString("0"));
    }

    // A search path none of whose schemas is in the database is named as such, with what set it, never
    // taken for an empty database: the settings' schema, or the data source's options naming a schema in
    // capitals without quotes (which the server reads in small letters).
    void schemaThatDoesNotExistIsNamed_data()
    {
        QTest::addColumn<bool>("dataSourceOptions");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("the settings' schema")
            << false << QStringList{"schema= under [database]", "search path nowhere,"};
        QTest::newRow("the data source's options, capitals unquoted")
            << true << QStringList{"pqopt= in odbc.ini", "search path Office_", "as \"Office_"};
    }
    void schemaThatDoesNotExistIsNamed()
    {
        QFETCH(bool, dataSourceOptions);
        QFETCH(QStringList, named);
        if (dataSourceOptions && !TestDb::usingOdbc())
            QSKIP("a data source's options are ODBC's");
        TestDb t;
        REQUIRE_DB(t);
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database has no schemas");
        const QString ini = t.writeSettingsFile();
        QTemporaryDir dir;
        std::unique_ptr<ScopedEnv> userIni, sysIni;
        const QString office = "Office_" + t.settings().schema;
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        Db::exec(admin, QString("CREATE SCHEMA \"%1\"").arg(office));
        const auto dropped = qScopeGuard([&] { Db::exec(admin, QString("DROP SCHEMA \"%1\"").arg(office)); });
        {
            QSettings s(ini, QSettings::IniFormat);
            if (dataSourceOptions) {
                s.remove("database/schema");
                s.setValue("database/name", dataSourceName());
            } else {
                s.setValue("database/schema", "nowhere");
            }
        }
        if (dataSourceOptions) {
            const auto source = SettingsFile::readOdbcDataSource(qEnvironmentVariable("VORANTIK_TEST_ODBC"));
            QFile f(dir.filePath("odbc.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[%1]\nDriver=PostgreSQL Unicode\nServername=%2\nPort=%3\nDatabase=%4\n"
                                   "Username=%5\npqopt=options=-csearch_path=%6\n")
                        .arg(dataSourceName(), source.host, QString::number(source.port), source.database,
                             source.user, office)
                        .toUtf8());
            f.close();
            QFile driver(dir.filePath("odbcinst.ini"));
            QVERIFY(driver.open(QIODevice::WriteOnly));
            driver.write("[PostgreSQL Unicode]\nDriver=" + psqlOdbcDriver().toUtf8() + '\n');
            userIni = std::make_unique<ScopedEnv>("ODBCINI", f.fileName().toLocal8Bit());
            sysIni = std::make_unique<ScopedEnv>("ODBCSYSINI", dir.path().toLocal8Bit());
        }
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(Startup::checkDb(o, e), 1);
        QSqlDatabase::database(Db::MainConnection, false).close();
        QVERIFY2(err.contains("The schema named for the office does not exist") && !err.contains("is empty"),
                 qPrintable(err));
        for (const QString &text : named)
            QVERIFY2(err.contains(text), qPrintable(err));
    }

    // SQLite keeps its journal beside the file: a folder the program's user cannot write is named at the
    // start, before the first save fails.
    void unwritableDatabaseFolderIsNamed()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("office");
        QVERIFY(QDir().mkdir(folder));
        const QString db = folder + "/office.db";
        const QString ini = dir.filePath("office.ini");
        for (const auto &[path, text] :
             {std::pair{db, QByteArray()}, std::pair{ini, "[database]\nname=" + db.toUtf8() + '\n'}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        QStringList command{buildDir() + "/src/vorantik", "--config", ini, "--check-db"};
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        if (geteuid() == 0) {
            // The root user writes any folder whatever its mode: the check runs as a user who may not.
            if (QStandardPaths::findExecutable("runuser").isEmpty())
                QSKIP("runs as root, and runuser is not there to run the check as another user");
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadOther | QFile::ExeOther));
            QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
            const passwd *nobody = getpwnam("nobody");
            if (!nobody)
                QSKIP("runs as root, and there is no user nobody to run the check as");
            QCOMPARE(::chown(QFile::encodeName(db).constData(), nobody->pw_uid, nobody->pw_gid), 0);
            command = QStringList{"-u", "nobody", "--"} + command;
            command.prepend(QStandardPaths::findExecutable("runuser"));
        }
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(command.first(), command.mid(1));
        QVERIFY(p.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(p.readAll());
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(
            said.contains(QStringLiteral("The folder %1 of the database file %2 (name= under [database] in "
                                         "%3) cannot be written by this program's user")
                              .arg(folder, db, ini)),
            qPrintable(said));
    }

    void settingsThatCannotBeUsedAreRefusedWithTheirPath_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("said");
        QTest::newRow("random bytes") << QByteArray::fromHex("00ff13a2c4e5fe7f8001") << "not a settings file";
        QTest::newRow("ODBC with host and port")
            << QByteArray("[database]\ndriver=QODBC\nhost=db1\nport=5432\n") << "host=, port=";
        QTest::newRow("group misspelt")
            << QByteArray("[databse]\ndriver=QPSQL\n") << "[databse] in INI line 1: did you mean [database]?";
        QTest::newRow("key misspelt")
            << QByteArray("[database]\ndriver=QPSQL\nhots=db1\n") << "hots in INI line 3: did you mean host?";
        QTest::newRow("password others can read") << QByteArray("[database]\ndriver=QPSQL\npassword=Pw9\n")
                                                  << "Make it its owner's alone with: chmod 600 INI";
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
        QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        said.replace("INI", ini);
        AppSettings::setFilePath(ini);
        MessageSpy spy;
        QCOMPARE(Startup::Main(), nullptr);
        QVERIFY2(spy.last().contains(ini) && spy.last().contains(said), qPrintable(spy.last()));
        QCOMPARE(spy.records.last().title, QString(" Connection Failure"));
        QVERIFY2(!spy.last().contains("Data Source Name"), qPrintable(spy.last()));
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

    // A settings file that is not there is named as missing: neither it nor its folder is made, and no key
    // it does not hold is named.
    void checkDbWithoutSettingsFileMakesNone()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("office/vorantik.ini");
        AppSettings::setFilePath(ini);
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(Startup::checkDb(o, e), 1);
        QVERIFY2(err.contains("The settings file " + ini + " does not exist") && !err.contains("name="),
                 qPrintable(err));
        QVERIFY(out.isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath("office")));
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

    // --init-db with its answers piped in, one a line: each question reads its own line, the password's two
    // among them.
    void initDbReadsPipedAnswers_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("input");
        QTest::newRow("the password twice")
            << QStringList{"--location", "HEAD OFFICE", "--prefix", "HO", "--fin-year", "2026-27"}
            << "pass word\npass word\n";
        QTest::newRow("every answer") << QStringList{} << "HEAD OFFICE\nHO\n2026-27\npass word\npass word\n";
    }
    void initDbReadsPipedAnswers()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, input);
        QTemporaryDir dir;
        const QString ini = dir.filePath("office.ini"), file = dir.filePath("office.db");
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("database/driver", "QSQLITE");
            s.setValue("database/name", file);
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("VORANTIK_ADMIN_PASSWORD");
        p.setProcessEnvironment(env);
        p.start(buildDir() + "/src/vorantik", QStringList{"--config", ini, "--init-db"} + options);
        QVERIFY(p.waitForStarted());
        p.write(input.toUtf8());
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QString password, location;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "piped_init");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            password = Db::scalar(db, "SELECT USER_PASSWORD FROM MST_LOGINDETAILS WHERE USER_NAME = 'ADMIN'")
                           .toString();
            location = Db::scalar(db, "SELECT LOC_NAME FROM MST_LOCATIONDETAILS").toString();
            db.close();
        }
        QSqlDatabase::removeDatabase("piped_init");
        QVERIFY(Passwords::verifyHash(password, "pass word"));
        QCOMPARE(location, QString("HEAD OFFICE"));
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

    // The schema's tables that hold rows, measured by ANALYZE now, as years of autovacuum leave them.
    static void measureEveryTable(const QSqlDatabase &db)
    {
        QSqlQuery q = Db::exec(db, "SELECT format('%I.%I', schemaname, tablename) FROM pg_tables WHERE "
                                   "schemaname = current_schema()");
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        for (const QString &table : tables)
            Db::exec(db, "ANALYZE " + table);
    }
    static QStringList gathered()
    {
        const std::shared_future<QStringList> done = PlannerStatistics::lastGathering();
        if (!done.valid() || done.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
            return {"(no gathering ended)"};
        return done.get();
    }

    // A copy, a crash or a reset empties the server's activity counters, not the planner's statistics: such a
    // start measures nothing again.
    void statisticsKeptThroughAResetAreNotGatheredAgain()
    {
        if (!TestDb::usingPostgres())
            QSKIP("the server's statistics");
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(
            t.db(),
            "INSERT INTO MST_COUNTER (CODE, COUNTER) SELECT 'MOVED' || g, g FROM generate_series(1, 500) g");
        measureEveryTable(t.db());
        Db::exec(t.db(), "SELECT pg_stat_reset()");
        const QString counted = "SELECT COUNT(*), COALESCE(SUM(analyze_count + autoanalyze_count), 0) FROM "
                                "pg_stat_user_tables WHERE schemaname = current_schema() AND last_analyze IS "
                                "NULL AND last_autoanalyze IS NULL AND pg_relation_size(relid) > 0";
        QSqlQuery before = Db::exec(t.db(), counted);
        QVERIFY(before.next());
        QVERIFY2(before.value(0).toInt() > 1, "the counters call the tables never measured");
        t.writeSettingsFile();
        MessageSpy spy;
        QPointer<frm_Splash> splash = Startup::Main();
        QVERIFY(splash);
        QCOMPARE(gathered(), QStringList());
        QSqlQuery after = Db::exec(t.db(), counted);
        QVERIFY(after.next());
        QCOMPARE(after.value(0).toInt(), before.value(0).toInt());
        QCOMPARE(after.value(1).toInt(), 0);
        QVERIFY(spy.records.isEmpty());
    }

    // A restore stopped while it measured the tables leaves them to the next start: they are measured on a
    // session of its own while the start goes on. Here the table is locked, so the measuring waits for it
    // while the splash is up.
    void missingStatisticsAreGatheredWithoutHoldingUpTheStart()
    {
        if (!TestDb::usingPostgres())
            QSKIP("the SQLite restore measures the file before it puts it in place");
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(
            t.db(),
            "INSERT INTO MST_COUNTER (CODE, COUNTER) SELECT 'MOVED' || g, g FROM generate_series(1, 500) g");
        const QString measured = "SELECT CAST(reltuples AS INTEGER), (SELECT COUNT(*) FROM pg_stats WHERE "
                                 "schemaname = current_schema() AND tablename = 'mst_counter') FROM pg_class "
                                 "WHERE oid = to_regclass('mst_counter')";
        QSqlQuery before = Db::exec(t.db(), measured);
        QVERIFY(before.next());
        QCOMPARE(before.value(0).toInt(), -1);
        QCOMPARE(before.value(1).toInt(), 0);
        const int rows = Db::scalar(t.db(), "SELECT COUNT(*) FROM MST_COUNTER").toInt();
        QSqlDatabase other = t.second();
        // Let go by the server should this test's process wait for the measuring itself.
        Db::exec(other, "SET idle_in_transaction_session_timeout = '20s'");
        QVERIFY(other.transaction());
        Db::exec(other, "LOCK TABLE MST_COUNTER IN SHARE UPDATE EXCLUSIVE MODE");
        t.writeSettingsFile();
        MessageSpy spy;
        QElapsedTimer started;
        started.start();
        QPointer<frm_Splash> splash = Startup::Main();
        QVERIFY(splash);
        QVERIFY2(started.elapsed() < 10000, qPrintable(QString::number(started.elapsed())));
        const QString waiting = "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = 'VORANTIK "
                                "planner statistics' AND wait_event_type = 'Lock' AND query ILIKE 'ANALYZE "
                                "%mst_counter'";
        QTRY_COMPARE_WITH_TIMEOUT(Db::scalar(t.db(), waiting).toInt(), 1, 10000);
        QVERIFY(other.commit());
        const QStringList done = gathered();
        QVERIFY2(done.filter(QRegularExpression("\\.mst_counter$")).size() == 1, qPrintable(done.join(' ')));
        QSqlQuery after = Db::exec(t.db(), measured);
        QVERIFY(after.next());
        QCOMPARE(after.value(0).toInt(), rows);
        QVERIFY(after.value(1).toInt() > 0);
        QVERIFY(spy.records.isEmpty());
    }

    // The journal, the duty sheets and the invoices' lines are measured before the rest, whatever their
    // names, so the first screens after a copy are planned on them; the rest follows in name order.
    void firstScreensTablesAreMeasuredFirst()
    {
        if (!TestDb::usingPostgres())
            QSKIP("the server's statistics");
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(), "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES ('MOVED', 1)");
        Db::exec(t.db(),
                 "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME) VALUES (900, 'C', 'MOVED')");
        Db::exec(t.db(),
                 "INSERT INTO M_TBL_GST_DETAILS (DOC_CODE, DOC_NO, SLNO, DOC_STATUS) VALUES ('VHS001', 1, "
                 "1, 'APPRV')");
        Db::exec(t.db(),
                 "INSERT INTO M_TBL_DUTYSHEET_LINK (M_DOCNO, MS_DOCNO, DOC_STATUS) VALUES (1, 2, 'APPRV')");
        Db::exec(t.db(),
                 "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_STATUS) VALUES ('MOVED1', 1, 'CNCL')");
        PlannerStatistics::gatherBeside(t.settings());
        QStringList done = gathered();
        done.replaceInStrings(QRegularExpression("^.*\\."), QString());
        QVERIFY2(done.size() > 4, qPrintable(done.join(' ')));
        QCOMPARE(done.mid(0, 3),
                 (QStringList{"m_tbl_transaction", "m_tbl_dutysheet_link", "m_tbl_gst_details"}));
        const QStringList rest = done.mid(3);
        QVERIFY2(rest.contains("m_tbl_customer") && rest.contains("mst_counter"), qPrintable(done.join(' ')));
        QVERIFY2(rest.indexOf("m_tbl_customer") < rest.indexOf("mst_counter"), qPrintable(done.join(' ')));
    }

    // A start removes what writes killed half-way in an earlier run left in the folder it proposes for them:
    // the program's own parts and the journal SQLite kept beside one, and nothing of the user's beside them,
    // whatever its name.
    void startRemovesWhatKilledWritesLeft()
    {
        TestDb t;
        REQUIRE_DB(t);
        t.writeSettingsFile();
        QTemporaryDir home;
        const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", savedHome);
            if (savedConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", savedConfig);
        });
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        QVERIFY(QDir(home.path()).mkdir("Documents"));
        const QDir folder(exportFolder());
        QCOMPARE(folder.path(), home.filePath("Documents"));
        for (const char *name : {"SALES REGISTER 01-05-2026.xls", "receipt.pdf", "menu.dat", "office.bak"})
            QVERIFY(writeAndDie(folder.filePath(name), true) > 0);
        const QStringList parts = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        QCOMPARE(parts.size(), 4);
        const QString menuPart = parts.filter(QRegularExpression("^\\.menu\\.dat\\.")).value(0);
        QVERIFY(!menuPart.isEmpty());
        const QStringList kept = {"march accounts.xls.part-backup", "receipt.pdf.part-Xy34Zw",
                                  ".receipt.pdf.vorantik-part-0123456789ab", "receipt.pdf"};
        for (const QString &name : QStringList{menuPart + "-journal"} + kept) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("written before the start\n");
        }
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
            QVERIFY(datedEarlier(folder.filePath(name)));
        MessageSpy spy;
        QPointer<frm_Splash> splash = Startup::Main();
        QVERIFY(splash);
        QStringList sorted = kept;
        sorted.sort();
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), sorted);
        QVERIFY(spy.records.isEmpty());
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
        QTest::newRow("empty name") << "  "
                                    << "admin"
                                    << "Username is necessary ...." << int(Msg::Kind::Information);
        QTest::newRow("empty password") << "ADMIN"
                                        << " "
                                        << "Password is necessary ...." << int(Msg::Kind::Information);
        QTest::newRow("wrong password") << "ADMIN"
                                        << "nope"
                                        << "Invalid Password ......." << int(Msg::Kind::Stop);
        QTest::newRow("unknown name") << "NOBODY"
                                      << "admin"
                                      << "Invalid Password ......." << int(Msg::Kind::Stop);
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
        QSqlQuery q =
            Db::exec(t.db(), "SELECT LAST_LOGIN, Last_LoginTime FROM MST_LOGINDETAILS WHERE LOGIN_ID = 1");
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
