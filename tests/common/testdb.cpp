#include "common/testdb.h"

#include "core/loginstate.h"
#include "core/schema.h"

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
    }
    QString err;
    if (!Db::open(m_settings, Db::MainConnection, &err)) {
        m_error = err;
        return;
    }
    m_connections << Db::MainConnection;
    if (initialise) {
        try {
            InitOptions o;
            o.location = "TEST OFFICE";
            o.prefix = "TST";
            o.finYear = "2026-27";
            o.adminPassword = "admin";
            initDatabase(db(), o);
        } catch (const std::exception &e) {
            m_error = QString::fromUtf8(e.what());
            return;
        }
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
