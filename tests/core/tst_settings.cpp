#include "common/testdb.h"
#include "common/testmain.h"
#include "core/connectionfailure.h"
#include "core/db.h"
#include "core/settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

static void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

static QFile::Permissions othersAndGroup()
{
    return QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup | QFile::WriteGroup |
           QFile::ExeGroup;
}

/// The settings file as both programs read it, the keys each driver uses, and the ODBC data source behind
/// QODBC.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { AppSettings::setFilePath({}); }

    void fileThatIsNoSettingsIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("random bytes") << QByteArray::fromHex("8f00a3ff1c2e90d1ee0004fa7b") << false;
        QTest::newRow("NUL inside a line") << QByteArray("[database]\ndriver=QPSQL\0x\n", 26) << false;
        QTest::newRow("a text that is not INI") << QByteArray("Dear office,\nplease call.\n") << false;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("groups, keys, comments, CRLF")
            << QByteArray("; office\r\n[database]\r\ndriver=QPSQL\r\n\r\n# note\r\nname = vorantik\r\n")
            << true;
    }
    void fileThatIsNoSettingsIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString path = dir.filePath("vorantik.ini");
        writeFile(path, bytes);
        AppSettings::setFilePath(path);
        QString error;
        auto s = AppSettings::open(&error);
        QCOMPARE(bool(s), accepted);
        if (!accepted)
            QVERIFY2(error.contains(path) && error.contains("not a settings file"), qPrintable(error));
    }

    // A group or key the program does not read would be passed over, and the defaults used in its place.
    void mistakenNamesAndShownPasswordsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("mode");        // the file's permission bits, as chmod takes them (octal)
        QTest::addColumn<QString>("refusal"); // FILE stands for the path; empty: accepted
        QTest::newRow("group misspelt") << QByteArray("[databse]\ndriver=QPSQL\nname=office\n") << 0600
                                        << "[databse] in FILE line 1: did you mean [database]?";
        QTest::newRow("group in capitals") << QByteArray("; office\n[Database]\ndriver=QPSQL\n") << 0600
                                           << "[Database] in FILE line 2: did you mean [database]?";
        QTest::newRow("key misspelt") << QByteArray("[database]\ndriver=QPSQL\nname=office\npasword=Pw9\n")
                                      << 0600 << "pasword in FILE line 4: did you mean password?";
        QTest::newRow("letters swapped") << QByteArray("[database]\ndrvier=QPSQL\nhots=db1\n") << 0600
                                         << "drvier in FILE line 2: did you mean driver?";
        QTest::newRow("unknown key")
            << QByteArray("[bankdetails]\nbank_name=STATE BANK\ncolour=blue\n") << 0600
            << "colour in FILE line 3: [bankdetails] has no such key (its keys are bank_name, account_name, "
               "account_no, branch, ifsc).";
        QTest::newRow("key of another group") << QByteArray("[database]\nservers=db2\n") << 0600
                                              << "servers in FILE line 2: [database] has no such key; did "
                                                 "you mean it under [restore]?";
        QTest::newRow("key before any group") << QByteArray("driver=QPSQL\n[database]\nname=office\n") << 0600
                                              << "driver in FILE line 1 stands before any group: did you "
                                                 "mean it under [database]?";
        QTest::newRow("group nothing reads")
            << QByteArray("[printer]\nqueue=A4\n") << 0600
            << "[printer] in FILE line 1: the program reads no such group (its groups are [database], "
               "[security], [letterhead], [bankdetails], [sms], [webchat], [restore]).";
        QTest::newRow("good file with passwords, owner only")
            << QByteArray(
                   "[database]\r\ndriver = QPSQL\r\nname=office\r\nhost=db1\r\nport=5432\r\nuser=clerk\r\n"
                   "password=Pw9\r\nschema=office\r\n[security]\r\npassword_key=K\r\n[letterhead]\r\n"
                   "firm_name=KAYAL CABS\r\naddress=\"12, Beach Road\"\r\ncity=Kochi\r\n[sms]\r\n"
                   "password=sms-pw\r\ntimeout_seconds=5\r\n[webchat]\r\nlogin=office\r\n"
                   "[restore]\r\nservers=db2,db3:5433\r\n")
            << 0600 << "";
        QTest::newRow("database password readable by the group")
            << QByteArray("[database]\ndriver=QPSQL\nname=office\npassword=Pw9\n") << 0640
            << "The settings file FILE holds a password ([database] line 4) and other users of this computer "
               "can "
               "read it. Make it its owner's alone with: chmod 600 FILE";
        QTest::newRow("gateway password readable by others")
            << QByteArray("[database]\ndriver=QSQLITE\n[sms]\npassword=sms-pw\n") << 0604
            << "The settings file FILE holds a password ([sms] line 4) and other users of this computer can "
               "read it. Make it its owner's alone with: chmod 600 FILE";
        // The settings files the test run writes for its own servers give no password.
        QTest::newRow("readable file without a password")
            << QByteArray(
                   "[database]\ndriver=QPSQL\nname=vorantik_odbc\nhost=127.0.0.1\nport=5432\nuser=postgres\n")
            << 0644 << "";
        QTest::newRow("readable file with an empty password")
            << QByteArray(
                   "[database]\ndriver=QPSQL\npassword=\n[webchat]\npassword= ; given by the environment\n")
            << 0644 << "";
    }
    void mistakenNamesAndShownPasswordsAreRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, mode);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString path = dir.filePath("office.ini");
        writeFile(path, text);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        AppSettings::setFilePath(path);
        AppSettings::DatabaseSettings dbs;
        QString error;
        const bool opened = bool(AppSettings::openDatabaseSettings(&dbs, &error));
        QCOMPARE(error, QString(refusal).replace("FILE", path));
        QCOMPARE(opened, refusal.isEmpty());
    }

    // The words under the " Connection Failure" header, by what the driver reported.
    void connectionFailureSaysWhatToDo_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("driverText");
        QTest::addColumn<QStringList>("said");
        const QString pgAt = "connection to server at \"db1\", port 5433 failed: ";
        QTest::newRow("wrong password")
            << "QPSQL"
            << pgAt + "FATAL:  password authentication failed for user \"office\"\nQPSQL: Unable to "
                      "connect"
            << QStringList{"The PostgreSQL server at db1:5433 refused the login office",
                           "user= and password= under [database] in FILE", "VORANTIK_DB_PASSWORD",
                           "password authentication failed for user \"office\""};
        QTest::newRow("no password given")
            << "QPSQL" << pgAt + "fe_sendauth: no password supplied"
            << QStringList{"refused the login office", "user= and password=", "VORANTIK_DB_PASSWORD"};
        QTest::newRow("no server on the port")
            << "QPSQL"
            << pgAt + "Connection refused\n\tIs the server running on that host and accepting TCP/IP "
                      "connections?"
            << QStringList{"No database server answers: the PostgreSQL server at db1:5433 cannot be reached",
                           "host= and port= under [database] in FILE", "Connection refused"};
        QTest::newRow("missing database")
            << "QPSQL" << pgAt + "FATAL:  database \"vorantik_typo\" does not exist"
            << QStringList{
                   "The PostgreSQL server at db1:5433 has no database vorantik_typo",
                   "name= under [database] in FILE", "(createdb -O office vorantik_typo)",
                   "vorantik --config FILE --init-db --location NAME --prefix PREFIX --fin-year YEAR"};
        QTest::newRow("undefined data source")
            << "QODBC"
            << "[unixODBC][Driver Manager]Data source name not found and no default driver specified QODBC: "
               "Unable to connect"
            << QStringList{"The ODBC data source NOWHERE, which name= under [database] in FILE names, is not "
                           "defined in the odbc.ini files read: ODBCDIR/user.ini (not there), ",
                           "Define [NOWHERE] in one of them", "Data source name not found"};
        QTest::newRow("wrong password behind the data source")
            << "QODBC"
            << "[unixODBC]" + pgAt + "FATAL:  password authentication failed for user \"clerk\""
            << QStringList{
                   "The PostgreSQL server at db1:5433 refused the login clerk",
                   "user= and password= under [database] in FILE (else Username= and Password= of the "
                   "ODBC data source OFFICE in odbc.ini)"};
        QTest::newRow("database missing behind the data source")
            << "QODBC"
            << "[unixODBC]" + pgAt + "FATAL:  database \"office\" does not exist"
            << QStringList{"has no database office", "Database= of the ODBC data source OFFICE in odbc.ini",
                           "(createdb -O office office)"};
        QTest::newRow("SQLite folder that cannot be made")
            << "QSQLITE"
            << "The folder ODBCDIR/none/x cannot be made."
            << QStringList{
                   "The database file ODBCDIR/none/x/office.db (name= under [database] in FILE) cannot "
                   "be made"};
    }
    void connectionFailureSaysWhatToDo()
    {
        QFETCH(QString, driver);
        QFETCH(QString, driverText);
        QFETCH(QStringList, said);
        QTemporaryDir dir;
        const ScopedEnv userIni("ODBCINI", dir.filePath("user.ini").toLocal8Bit());
        ConnectionFailure::Target t;
        t.settingsFile = "/srv/office/office.ini";
        t.driver = driver;
        t.name = driver == "QODBC"     ? (driverText.contains("not found") ? "NOWHERE" : "OFFICE")
                 : driver == "QSQLITE" ? dir.filePath("none/x/office.db")
                                       : "office";
        t.host = "db1";
        t.port = 5433;
        t.user = "office";
        const QString text = ConnectionFailure::explain(t, driverText);
        for (QString s : said) {
            s.replace("FILE", t.settingsFile).replace("ODBCDIR", dir.path());
            QVERIFY2(text.contains(s), qPrintable(text + "\n-- lacks: " + s));
        }
    }

    // A server that answered a moment ago and cannot be asked now is named in the office's words, the
    // driver's lines left out; one starting again after a crash is told apart, as it is worth waiting for.
    void serverGoneInTheOfficesWords_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("driverText");
        QTest::addColumn<bool>("recovering");
        QTest::addColumn<QString>("said");
        const QString starting = "The database server is starting again after it stopped or one of its "
                                 "processes failed, and takes no connection yet.";
        const QString noAnswer =
            "The database server does not answer: it is stopped, or this computer cannot reach it.";
        QTest::newRow("session ended by a crash as it opened")
            << "QPSQL"
            << "server closed the connection unexpectedly\n\tThis probably means the server terminated "
               "abnormally\n\tbefore or while processing the request.\nQPSQL: Unable to connect"
            << true << starting;
        QTest::newRow("recovering after a crash, through ODBC")
            << "QODBC"
            << "[unixODBC]connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  the database "
               "system is in recovery mode QODBC: Unable to connect"
            << true << starting;
        QTest::newRow("no server on the port")
            << "QPSQL"
            << "connection to server at \"127.0.0.1\", port 5432 failed: Connection refused\n\tIs the "
               "server running on that host and accepting TCP/IP connections?\nQPSQL: Unable to connect"
            << false << noAnswer;
        QTest::newRow("anything else")
            << "QPSQL"
            << "ERROR:  out of shared memory" << false << "The database server did not answer the question.";
    }
    void serverGoneInTheOfficesWords()
    {
        QFETCH(QString, driver);
        QFETCH(QString, driverText);
        QFETCH(bool, recovering);
        QFETCH(QString, said);
        QCOMPARE(ConnectionFailure::serverRecovering(driverText), recovering);
        QCOMPARE(ConnectionFailure::serverGone(driver, driverText), said);
    }

    // The list the settings are checked against is the readers' own: a key read but not listed would refuse
    // every file that sets it, and a key listed but never read would be accepted and passed over.
    void knownKeysAreTheKeysTheProgramsRead()
    {
        QSet<QString> read;
        static const QRegularExpression groupKey(QStringLiteral(
            "\"(database|security|letterhead|bankdetails|sms|webchat|restore)/([a-z0-9_]+)\""));
        static const QRegularExpression helperKey(
            QStringLiteral("(?:settingText\\([^,()]+,|path\\() *\"([a-z0-9_]+)\""));
        QDirIterator it(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../src"), {"*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (const QRegularExpressionMatch &m : groupKey.globalMatch(text))
                read << m.captured(1) + '/' + m.captured(2);
            // The letterhead and the bank details are read through a helper that adds the group.
            const QString group = path.endsWith("reports/report_data.cpp")                ? "letterhead"
                                  : path.endsWith("packagetours/packageinvoice_data.cpp") ? "bankdetails"
                                                                                          : QString();
            if (!group.isEmpty())
                for (const QRegularExpressionMatch &m : helperKey.globalMatch(text))
                    read << group + '/' + m.captured(1);
        }
        QSet<QString> listed;
        for (const SettingsFile::Group &g : SettingsFile::knownGroups())
            for (const QString &k : g.keys)
                listed << g.name + '/' + k;
        QStringList unlisted = QStringList(read.begin(), read.end()), unread;
        unlisted.removeIf([&listed](const QString &k) { return listed.contains(k); });
        for (const QString &k : std::as_const(listed))
            if (!read.contains(k))
                unread << k;
        QCOMPARE(unlisted, QStringList());
        QCOMPARE(unread, QStringList());
    }

    void newFilesAndFoldersAreTheOwnersAlone()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("config/vorantik/vorantik.ini");
        AppSettings::setFilePath(ini);
        QVERIFY(AppSettings::open());
        AppSettings::DatabaseSettings s;
        s.driver = "QSQLITE";
        s.name = dir.filePath("data/vorantik/vorantik.db");
        QString error;
        QVERIFY2(Db::open(s, "settings_private", &error), qPrintable(error));
        Db::exec(QSqlDatabase::database("settings_private", false), "CREATE TABLE T (X INTEGER)");
        for (const QString &path : {ini, QFileInfo(ini).absolutePath(), s.name, dir.filePath("data/vorantik"),
                                    dir.filePath("data"), s.name + "-wal"})
            QVERIFY2((QFileInfo(path).permissions() & othersAndGroup()) == QFile::Permissions(),
                     qPrintable(path));
        QSqlDatabase::database("settings_private", false).close();
        QSqlDatabase::removeDatabase("settings_private");
        // A folder that existed keeps what its owner chose.
        QVERIFY(QDir().mkdir(dir.filePath("shared"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        QVERIFY(AppSettings::createPrivateFile(dir.filePath("shared/new/office.db"), nullptr));
        QVERIFY(QFileInfo(dir.filePath("shared")).permissions() & QFile::ExeOther);
        QCOMPARE(QFileInfo(dir.filePath("shared/new")).permissions() & othersAndGroup(),
                 QFile::Permissions());
    }

    void keysTheDriverDoesNotUseAreRefused_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("refused");
        QTest::newRow("ODBC with host and port")
            << "QODBC" << QStringList{"host", "port", "user"} << "host=, port=";
        QTest::newRow("ODBC with user and schema") << "QODBC" << QStringList{"user", "schema"} << "";
        QTest::newRow("SQLite with a host") << "QSQLITE" << QStringList{"host"} << "host=";
        QTest::newRow("PostgreSQL with everything")
            << "QPSQL" << QStringList{"host", "port", "user", "schema"} << "";
    }
    void keysTheDriverDoesNotUseAreRefused()
    {
        QFETCH(QString, driver);
        QFETCH(QStringList, keys);
        QFETCH(QString, refused);
        QTemporaryDir dir;
        QSettings s(dir.filePath("v.ini"), QSettings::IniFormat);
        s.setValue("database/driver", driver);
        for (const QString &k : keys)
            s.setValue("database/" + k, k == "port" ? "5432" : "x");
        const QString problem = AppSettings::databaseProblem(s);
        if (refused.isEmpty()) {
            QCOMPARE(problem, QString());
        } else {
            QVERIFY2(problem.contains(refused) && problem.contains(s.fileName()) &&
                         problem.contains("Remove"),
                     qPrintable(problem));
        }
    }

    void odbcValuesAreQuoted_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        QTest::newRow("semicolon") << "a;b"
                                   << "DSN=VORANTIK;UID=office;PWD={a;b}";
        QTest::newRow("closing brace doubled") << "x}y;z"
                                               << "DSN=VORANTIK;UID=office;PWD={x}}y;z}";
        QTest::newRow("equals and SERVER=") << "SERVER=h"
                                            << "DSN=VORANTIK;UID=office;PWD={SERVER=h}";
        QTest::newRow("plain password as it is") << "Pw9-x"
                                                 << "DSN=VORANTIK;UID=office;PWD=Pw9-x";
    }
    void odbcValuesAreQuoted()
    {
        QFETCH(QString, password);
        QFETCH(QString, expected);
        AppSettings::DatabaseSettings s;
        s.driver = "QODBC";
        s.name = "VORANTIK";
        s.user = "office";
        s.password = password;
        QCOMPARE(Db::odbcConnectString(s), expected);
    }

    void postgresBehindDataSource_data()
    {
        QTest::addColumn<QString>("odbcIni");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expected"); // host|port|database|user, or a word of the refusal
        const QString pg = "Driver=PostgreSQL Unicode\nServername=db1.office\nPort=5433\nDatabase=office\n";
        QTest::newRow("names the server, port and database") << pg << "clerk"
                                                             << "db1.office|5433|office|clerk";
        QTest::newRow("user from the data source") << pg + "Username=dsnuser\n"
                                                   << ""
                                                   << "db1.office|5433|office|dsnuser";
        QTest::newRow("driver given as a path") << "Driver=/usr/lib/odbc/psqlodbcw.so\nDatabase=x\n"
                                                << ""
                                                << "|0|x|";
        QTest::newRow("another engine") << "Driver=MariaDB\nServer=h\nDatabase=x\n"
                                        << ""
                                        << "PostgreSQL";
        QTest::newRow("no database") << "Driver=PostgreSQL Unicode\nServername=h\n"
                                     << ""
                                     << "Database=";
    }
    void postgresBehindDataSource()
    {
        QFETCH(QString, odbcIni);
        QFETCH(QString, user);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        writeFile(dir.filePath("odbcinst.ini"), "[PostgreSQL Unicode]\nDriver=/usr/lib/odbc/psqlodbcw.so\n"
                                                "[MariaDB]\nDriver=/usr/lib/odbc/libmaodbc.so\n");
        // A name of its own per row: the driver manager may keep what it read of a data source.
        const QString dsn = "OFFICE" + QString::number(qHash(QByteArray(QTest::currentDataTag())));
        writeFile(dir.filePath("odbc.ini"), ('[' + dsn + "]\n" + odbcIni).toUtf8());
        const ScopedEnv sysIni("ODBCSYSINI", dir.path().toLocal8Bit());
        const ScopedEnv userIni("ODBCINI", dir.filePath("odbc.ini").toLocal8Bit());
        AppSettings::DatabaseSettings odbc, pg;
        odbc.driver = "QODBC";
        odbc.name = dsn;
        odbc.user = user;
        QString problem;
        const bool ok = AppSettings::postgresOfDataSource(odbc, &pg, &problem);
        if (!expected.contains('|')) {
            QVERIFY(!ok);
            QVERIFY2(problem.contains(expected) && problem.contains("OFFICE"), qPrintable(problem));
            return;
        }
        QVERIFY2(ok, qPrintable(problem));
        QCOMPARE(pg.driver, QString("QPSQL"));
        QCOMPARE(QStringList({pg.host, QString::number(pg.port), pg.name, pg.user}).join('|'), expected);
    }

    void undefinedDataSourceSaysWhereToDefineIt()
    {
        QTemporaryDir dir;
        const ScopedEnv sysIni("ODBCSYSINI", dir.path().toLocal8Bit());
        const ScopedEnv userIni("ODBCINI", dir.filePath("odbc.ini").toLocal8Bit());
        AppSettings::DatabaseSettings odbc, pg;
        odbc.name = "NOWHERE";
        QString problem;
        QVERIFY(!AppSettings::postgresOfDataSource(odbc, &pg, &problem));
        QVERIFY2(problem.contains("NOWHERE") && problem.contains("odbc.ini"), qPrintable(problem));
    }
};

VORANTIK_TEST(TestSettings)
#include "tst_settings.moc"
