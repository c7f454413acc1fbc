#include "common/testdb.h"

#include "common/testschemas.h"
#include "core/loginstate.h"
#include "core/schema.h"

#include <QFile>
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

InitOptions TestDb::initOptions()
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
                initDatabase(QSqlDatabase::database(connection, false), TestDb::initOptions());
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
    bool initialised = false;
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
        m_error = TestSchemas::openAdmin(m_settings);
        if (!m_error.isEmpty())
            return;
        if (initialise)
            m_schema = TestSchemas::takeInitialised(m_settings);
        initialised = !m_schema.isEmpty();
        if (!initialised && (m_schema = TestSchemas::makeEmpty(&m_error)).isEmpty())
            return;
        m_keepable = initialised;
        m_settings.schema = m_schema;
    } else {
        m_settings.driver = "QSQLITE";
        m_settings.name = m_dir.filePath("test.db");
        if (initialise) {
            QString err;
            const QString file = initialisedSqliteFile(&err);
            if (file.isEmpty() || !QFile::copy(file, m_settings.name)) {
                m_error = err.isEmpty() ? QStringLiteral("the initialised database cannot be copied") : err;
                return;
            }
            initialised = true;
        }
    }
    QString err;
    if (!Db::open(m_settings, Db::MainConnection, &err)) {
        m_error = err;
        return;
    }
    m_connections << Db::MainConnection;
    if (initialise && !initialised) {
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
    for (const QString &name : std::as_const(m_connections)) {
        {
            QSqlDatabase d = QSqlDatabase::database(name, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    if (!m_schema.isEmpty())
        TestSchemas::giveBack(m_schema, m_keepable);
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
