#pragma once

#include "core/db.h"
#include "core/schema.h"
#include "core/settings.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

/// A fresh database for one test: a temporary SQLite file, or a schema of its own on the PostgreSQL server that
/// VORANTIK_TEST_PG names ("host=... port=... user=... dbname=..."), or on the PostgreSQL database behind the
/// ODBC data source VORANTIK_TEST_ODBC names (which wins when both are set): a new one, or one an earlier test
/// left and the harness put back as new (common/testschemas.h). It becomes `Main_Conn`, initialised as
/// --init-db would (location "TEST OFFICE", prefix "TST", year "2026-27", login ADMIN / "admin"), with the
/// init steps registered so far: the windows' main registers the menu catalogue's, the data side's none.
class TestDb
{
public:
    explicit TestDb(bool initialise = true);
    ~TestDb();

    QSqlDatabase db() const;
    /// A second connection to the same database (another workstation).
    QSqlDatabase second(const QString &name = QStringLiteral("second"));
    AppSettings::DatabaseSettings settings() const { return m_settings; }
    /// Writes a settings file for this database and points the program at it.
    QString writeSettingsFile();
    QString dir() const { return m_dir.path(); }
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

    /// True on PostgreSQL, directly or through the ODBC data source VORANTIK_TEST_ODBC names.
    static bool usingPostgres();
    static bool usingOdbc();
    static QString engineName();
    /// The office every initialised test database starts with.
    static InitOptions initOptions();

private:
    QTemporaryDir m_dir;
    AppSettings::DatabaseSettings m_settings;
    QStringList m_connections;
    bool m_ok = false;
    QString m_error;
    QString m_schema;
    bool m_keepable = false; // a copy of the initialised schema, which may serve the next test
};

/// Fails the test at once when the database could not be made (a configured server that will not open fails).
#define REQUIRE_DB(t)                                                                                          \
    do {                                                                                                       \
        if (!(t).ok())                                                                                         \
            QFAIL(qPrintable("test database: " + (t).error()));                                                \
    } while (0)

/// A login role of its own on the test server (PostgreSQL or ODBC), reaching the test's schema with the given
/// table rights ("SELECT", "ALL"); dropped with its connections at the end.
class TestRole
{
public:
    TestRole(TestDb &t, const QString &tableRights);
    ~TestRole();
    /// A connection as this role, under the given name.
    QSqlDatabase open(const QString &connection);
    /// The settings of the test database with this role as the user.
    AppSettings::DatabaseSettings settings() const { return m_settings; }
    /// Runs an administrator's statement, %1 standing for the role's name.
    void exec(const QString &sql);
    QString error() const { return m_error; }

private:
    QSqlDatabase m_admin;
    QString m_name;
    QString m_error;
    AppSettings::DatabaseSettings m_settings;
    QStringList m_connections;
};

/// Sets an environment variable for a scope and puts back what it was (the ODBC files of a test run among
/// them).
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};
