#include "common/testdb.h"

#include "core/loginstate.h"
#include "core/schema.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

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

// pg_dump or pg_restore run to their end; its output, or none where it failed.
static std::optional<QByteArray> dumpTool(const QString &program, const QStringList &args,
                                          const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

// The items of a dump in the order the program made them: its schema's objects by their object id (the server
// numbers them as it makes them, and the planner meets a table's indexes in that order when two cost alike),
// then what refers to two of them, then the rows and the sequences' values, as initialising writes them after
// the schema. The lines are pg_restore's list: "id; catalog object TYPE ...".
static QByteArray madeOrder(const QByteArray &list)
{
    QList<QPair<qint64, QByteArray>> objects;
    QList<QByteArray> links, rows, counters;
    for (const QByteArray &line : list.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (line.startsWith(';') || f.size() < 4)
            continue;
        const QByteArray type = f.at(3) + ' ' + f.value(4);
        if (type == "SCHEMA -")
            continue; // the test's own schema stands made
        if (type == "TABLE DATA")
            rows << line;
        else if (type == "SEQUENCE SET")
            counters << line;
        else if (f.at(2) == "0")
            links << line;
        else
            objects.append({f.at(2).toLongLong(), line});
    }
    std::stable_sort(objects.begin(), objects.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QByteArray> out;
    for (const auto &o : std::as_const(objects))
        out << o.second;
    return (out + links + rows + counters).join('\n') + '\n';
}

// What makes an initialised schema on PostgreSQL, every name qualified by the schema SchemaMark stands for: a
// schema initialised once a process as --init-db would make it, dumped, put back in the order it was made in,
// and dropped. Each test's schema is then made by one statement, without the password hash and the schema's
// hundreds of round trips. Empty where pg_dump cannot reach the server: each test then initialises its own.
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
    QTemporaryDir dir;
    const QString dumpFile = dir.filePath("initialised.dump"), listFile = dir.filePath("initialised.list");
    QByteArray sql;
    const QStringList dump{"-Fc", "--inserts", "--rows-per-insert=1000", "--schema=" + schema,
                           "-f",  dumpFile};
    if (made && dir.isValid() && dumpTool("pg_dump", dump + server, env)) {
        const auto list = dumpTool("pg_restore", {"-l", dumpFile}, env);
        QFile f(listFile);
        if (list && f.open(QIODevice::WriteOnly) && f.write(madeOrder(*list)) > 0) {
            f.close();
            sql = dumpTool("pg_restore",
                           {"--no-owner", "--no-privileges", "-L", listFile, "-f", "-", dumpFile}, env)
                      .value_or(QByteArray());
        }
    }
    admin.exec("DROP SCHEMA " + schema + " CASCADE");
    if (sql.isEmpty()) {
        qWarning("The initialised schema could not be dumped: every test initialises its own");
        return {};
    }
    // Names are qualified throughout, as the dump wrote them; the dump's settings are the transaction's own
    // here, with the function bodies checked when they run and the rows written as they stood (the triggers
    // that kept them had run). Its psql commands (\restrict and \unrestrict) are not SQL.
    QStringList statements{"BEGIN;", "SET LOCAL search_path = '';",
                           "SET LOCAL check_function_bodies = false;",
                           "SET LOCAL session_replication_role = replica;"};
    for (const QString &line : QString::fromUtf8(sql).split('\n'))
        if (!line.startsWith("\\restrict ") && !line.startsWith("\\unrestrict ") &&
            !(line.startsWith("SET ") && line.endsWith(';')) &&
            !line.startsWith("SELECT pg_catalog.set_config("))
            statements << line;
    statements << "COMMIT;";
    script = statements.join('\n').replace(schema, SchemaMark);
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
