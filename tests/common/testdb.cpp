#include "common/testdb.h"

#include "core/loginstate.h"
#include "core/schema.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

static QMap<QString, QString> pgParams()
{
    QMap<QString, QString> m;
    for (const QString &part : qEnvironmentVariable("VORANTIK_TEST_PG").split(' ', Qt::SkipEmptyParts))
        m.insert(part.section('=', 0, 0), part.section('=', 1));
    return m;
}

static InitOptions initOptions()
{
    InitOptions o;
    o.location = "TEST OFFICE";
    o.prefix = "TST";
    o.finYear = "2026-27";
    o.adminPassword = "admin";
    return o;
}

// Every SQLite test database starts as a copy of one initialised once a process, as --init-db would make
// it: initialising costs a test a password hash and the whole schema, a copy a few milliseconds. The windows'
// main registers its init steps before the first test, so one copy serves every test of a process.
static QString initialisedSqliteFile(QString *error)
{
    static QTemporaryDir dir;
    static QString made;
    if (!made.isEmpty())
        return made;
    const QString path = dir.filePath("initialised.db");
    AppSettings::DatabaseSettings settings;
    settings.driver = "QSQLITE";
    settings.name = path;
    const QString connection = QStringLiteral("testdb_initialised");
    {
        QString err;
        if (!Db::open(settings, connection, &err)) {
            *error = err;
        } else {
            try {
                initDatabase(QSqlDatabase::database(connection, false), initOptions());
            } catch (const std::exception &e) {
                *error = QString::fromUtf8(e.what());
            }
        }
        QSqlDatabase::database(connection, false).close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (error->isEmpty())
        made = path;
    return made;
}

// The server the tests' PostgreSQL database is on, as pg_dump is told it: VORANTIK_TEST_PG's, or the entry of
// the ODBC data source in ODBCINI; empty where it cannot be told. The password, if any, goes as PGPASSWORD.
static QStringList dumpServer(QProcessEnvironment *env)
{
    QString host, port, user, password, name;
    if (TestDb::usingOdbc()) {
        const QString ini = qEnvironmentVariable("ODBCINI");
        if (ini.isEmpty() || !QFile::exists(ini))
            return {};
        QSettings s(ini, QSettings::IniFormat);
        s.beginGroup(qEnvironmentVariable("VORANTIK_TEST_ODBC").trimmed());
        host = s.value("Servername", "127.0.0.1").toString();
        port = s.value("Port", "5432").toString();
        user = s.value("Username", "postgres").toString();
        password = s.value("Password").toString();
        name = s.value("Database").toString();
    } else {
        const auto p = pgParams();
        host = p.value("host", "127.0.0.1");
        port = p.value("port", "5432");
        user = p.value("user", "postgres");
        password = p.value("password");
        name = p.value("dbname", "postgres");
    }
    if (name.isEmpty())
        return {};
    if (!password.isEmpty())
        env->insert("PGPASSWORD", password);
    return {"-h", host, "-p", port, "-U", user, name};
}

// What makes an initialised schema on PostgreSQL, in pg_dump's words, every name qualified by the schema
// SchemaMark stands for: a schema initialised once a process as --init-db would make it, dumped and dropped.
// Each test's schema is then made by one statement, without the password hash and the schema's hundreds of
// round trips. Empty where pg_dump cannot reach the server: each test then initialises its own.
static const QString SchemaMark = QStringLiteral("t_initialised");
static QString initialisedSchemaScript(const AppSettings::DatabaseSettings &settings)
{
    static bool tried = false;
    static QString script;
    if (tried)
        return script;
    tried = true;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QStringList server = dumpServer(&env);
    if (server.isEmpty())
        return {};
    const QString schema = QStringLiteral("t_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    QSqlQuery admin(QSqlDatabase::database("testdb_admin", false));
    if (!admin.exec("CREATE SCHEMA " + schema))
        return {};
    AppSettings::DatabaseSettings initialised = settings;
    initialised.schema = schema;
    const QString connection = QStringLiteral("testdb_initialised");
    bool made = false;
    {
        QString err;
        if (Db::open(initialised, connection, &err)) {
            try {
                initDatabase(QSqlDatabase::database(connection, false), initOptions());
                made = true;
            } catch (const std::exception &) {
            }
        }
        QSqlDatabase::database(connection, false).close();
    }
    QSqlDatabase::removeDatabase(connection);
    QString dump;
    if (made) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start("pg_dump", QStringList{"--no-owner", "--no-privileges", "--inserts", "--rows-per-insert=1000",
                                       "--schema=" + schema} +
                               server);
        if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            dump = QString::fromUtf8(p.readAllStandardOutput());
    }
    admin.exec("DROP SCHEMA " + schema + " CASCADE");
    // The dump's own settings stand before its CREATE SCHEMA; the test's schema is made before its script
    // runs.
    const QString create = "\nCREATE SCHEMA " + schema + ";\n";
    const qsizetype start = dump.indexOf(create);
    if (start < 0) {
        qWarning("The initialised schema could not be dumped: every test initialises its own");
        return {};
    }
    // Names are qualified throughout, as the dump wrote them; the function bodies are checked when they run.
    // The dump's psql commands (\restrict and \unrestrict, which guard psql reading it) are not SQL.
    QStringList statements;
    for (const QString &line : dump.mid(start + create.size()).split('\n'))
        if (!line.startsWith("\\restrict ") && !line.startsWith("\\unrestrict "))
            statements << line;
    script = "BEGIN; SET LOCAL search_path = ''; SET LOCAL check_function_bodies = false;\n" +
             statements.join('\n').replace(schema, SchemaMark) + "\nCOMMIT;";
    return script;
}

// Makes the initialised schema in the test's own empty schema; false (the schema left empty again) where the
// script did not run to its end.
static bool copyInitialisedSchema(const AppSettings::DatabaseSettings &settings, const QString &schema)
{
    const QString script = initialisedSchemaScript(settings);
    if (script.isEmpty())
        return false;
    QSqlQuery admin(QSqlDatabase::database("testdb_admin", false));
    if (admin.exec(QString(script).replace(SchemaMark, schema)))
        return true;
    qWarning("The initialised schema could not be copied (%s): the test initialises its own",
             qPrintable(admin.lastError().text()));
    admin.exec("ROLLBACK");
    admin.exec("DROP SCHEMA " + schema + " CASCADE");
    admin.exec("CREATE SCHEMA " + schema);
    return false;
}

bool TestDb::usingOdbc()
{
    return !qEnvironmentVariable("VORANTIK_TEST_ODBC").trimmed().isEmpty();
}

bool TestDb::usingPostgres()
{
    // An ODBC data source of the tests names a PostgreSQL database.
    return usingOdbc() || !qEnvironmentVariable("VORANTIK_TEST_PG").trimmed().isEmpty();
}

QString TestDb::engineName()
{
    if (usingOdbc())
        return QStringLiteral("PostgreSQL over ODBC");
    return usingPostgres() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

TestDb::TestDb(bool initialise)
{
    Login() = LoginState{};
    if (usingPostgres()) {
        if (usingOdbc()) {
            m_settings.driver = "QODBC";
            m_settings.name = qEnvironmentVariable("VORANTIK_TEST_ODBC").trimmed();
        } else {
            const auto p = pgParams();
            m_settings.driver = "QPSQL";
            m_settings.host = p.value("host", "127.0.0.1");
            m_settings.port = p.value("port", "5432").toInt();
            m_settings.user = p.value("user", "postgres");
            m_settings.password = p.value("password");
            m_settings.name = p.value("dbname", "postgres");
        }
        m_schema = QStringLiteral("t_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
        QString err;
        if (!Db::open(m_settings, "testdb_admin", &err)) {
            m_error = err;
            return;
        }
        m_connections << "testdb_admin";
        QSqlQuery q(QSqlDatabase::database("testdb_admin"));
        q.exec("SET client_min_messages = warning");
        if (!q.exec("CREATE SCHEMA " + m_schema)) {
            m_error = q.lastError().text();
            return;
        }
        m_settings.schema = m_schema;
    } else {
        m_settings.driver = "QSQLITE";
        m_settings.name = m_dir.filePath("test.db");
        if (initialise) {
            QString err;
            const QString initialised = initialisedSqliteFile(&err);
            if (initialised.isEmpty() || !QFile::copy(initialised, m_settings.name)) {
                m_error = err.isEmpty() ? QStringLiteral("the initialised database cannot be copied") : err;
                return;
            }
        }
    }
    QString err;
    if (!Db::open(m_settings, Db::MainConnection, &err)) {
        m_error = err;
        return;
    }
    m_connections << Db::MainConnection;
    if (initialise && usingPostgres() && !copyInitialisedSchema(m_settings, m_schema)) {
        try {
            initDatabase(db(), initOptions());
        } catch (const std::exception &e) {
            m_error = QString::fromUtf8(e.what());
            return;
        }
    }
    if (initialise) {
        Login().Login_UserID = 1;
        Login().Login_FullName = "ADMINISTRATOR";
        Login().Loc_Name = "TEST OFFICE";
        Login().Loc_Prefix = "TST";
        Login().Loc_FinYear = "2026-27";
    }
    m_ok = true;
}

TestDb::~TestDb()
{
    for (const QString &name : m_connections) {
        if (name == "testdb_admin")
            continue;
        {
            QSqlDatabase d = QSqlDatabase::database(name, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    if (!m_schema.isEmpty()) {
        {
            QSqlQuery q(QSqlDatabase::database("testdb_admin"));
            q.exec("DROP SCHEMA " + m_schema + " CASCADE");
        }
        QSqlDatabase::database("testdb_admin").close();
        QSqlDatabase::removeDatabase("testdb_admin");
    }
}

QSqlDatabase TestDb::db() const
{
    return QSqlDatabase::database(Db::MainConnection, false);
}

QSqlDatabase TestDb::second(const QString &name)
{
    QString err;
    if (!m_connections.contains(name)) {
        Db::open(m_settings, name, &err);
        m_connections << name;
    }
    return QSqlDatabase::database(name, false);
}

QString TestDb::writeSettingsFile()
{
    const QString path = m_dir.filePath("vorantik.ini");
    {
        QSettings s(path, QSettings::IniFormat);
        AppSettings::writeDatabase(s, m_settings);
        if (!m_settings.password.isEmpty())
            s.setValue("database/password", m_settings.password);
        s.sync();
    }
    AppSettings::setFilePath(path);
    return path;
}

TestRole::TestRole(TestDb &t, const QString &tableRights)
    : m_admin(QSqlDatabase::database("testdb_admin", false))
{
    const QString schema = t.settings().schema;
    m_name = "r" + schema;
    QSqlQuery q(m_admin);
    for (const QString &sql :
         {"CREATE ROLE " + m_name + " LOGIN", "GRANT USAGE ON SCHEMA " + schema + " TO " + m_name,
          "GRANT " + tableRights + " ON ALL TABLES IN SCHEMA " + schema + " TO " + m_name})
        if (!q.exec(sql))
            m_error = q.lastError().text();
    m_settings = t.settings();
    m_settings.user = m_name;
}

TestRole::~TestRole()
{
    for (const QString &c : std::as_const(m_connections)) {
        QSqlDatabase::database(c, false).close();
        QSqlDatabase::removeDatabase(c);
    }
    QSqlQuery q(m_admin);
    q.exec("DROP OWNED BY " + m_name);
    q.exec("DROP ROLE " + m_name);
}

QSqlDatabase TestRole::open(const QString &connection)
{
    QString err;
    if (!Db::open(m_settings, connection, &err))
        m_error = err;
    m_connections << connection;
    return QSqlDatabase::database(connection, false);
}

void TestRole::exec(const QString &sql)
{
    QSqlQuery q(m_admin);
    if (!q.exec(sql.arg(m_name)))
        m_error = q.lastError().text();
}
