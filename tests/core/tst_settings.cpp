#include "common/testdb.h"
#include "common/testmain.h"
#include "core/db.h"
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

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
