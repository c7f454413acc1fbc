// Reading the installation's settings file for the restore: found as the main program finds it, refused as
// the main program refuses it, and an ODBC data source resolved to the PostgreSQL server and database it
// names, since the PostgreSQL tools speak to the server themselves.
#include "kolvet_settings.h"

#include "core/connectionfailure.h"
#include "core/settingsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

namespace Kolvet {

QString settingsPath(const QString &configOption)
{
    if (!configOption.isEmpty())
        return configOption;
    const QString env = qEnvironmentVariable("VORANTIK_CONFIG");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vorantik/vorantik.ini";
}

QString defaultSqliteFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vorantik/vorantik.db";
}

int programSchemaVersion()
{
    return VORANTIK_SCHEMA_VERSION;
}

QString settingsFileProblem(const QString &path)
{
    return SettingsFile::fileProblem(path, true);
}

// pg_restore speaks to PostgreSQL itself: an ODBC data source is restored through the server, port and
// database it names in odbc.ini.
static void resolveDataSource(Settings &d)
{
    d.dataSource = d.name.trimmed();
    const SettingsFile::OdbcDataSource source = SettingsFile::readOdbcDataSource(d.dataSource);
    if (source.driver.isEmpty()) {
        d.problem = ConnectionFailure::dataSourceNotDefined(d.file, d.dataSource);
        return;
    }
    if (!source.postgres) {
        d.problem = QStringLiteral("The ODBC data source %1 does not name a PostgreSQL database (driver %2); "
                                   "restore that database with its own server's tools.")
                        .arg(d.dataSource, source.driver);
        return;
    }
    d.driver = QStringLiteral("QPSQL");
    d.name = source.database;
    d.host = source.host;
    d.port = source.port;
    if (d.user.isEmpty())
        d.user = source.user;
    if (d.password.isEmpty())
        d.password = source.password;
    if (d.name.isEmpty())
        d.problem = QStringLiteral("The ODBC data source %1 names no database: give it a Database= line in "
                                   "odbc.ini.")
                        .arg(d.dataSource);
}

ConnectionFailure::Target failureTarget(const Settings &s, const QString &host, int port)
{
    ConnectionFailure::Target t;
    t.settingsFile = s.file;
    t.driver = s.driver;
    t.name = s.name;
    t.host = host;
    t.port = port ? port : s.port;
    t.user = s.user;
    t.dataSource = s.dataSource;
    return t;
}

Settings readSettings(const QString &path)
{
    const QSettings s(path, QSettings::IniFormat);
    Settings d;
    d.file = path;
    d.driver = s.value("database/driver", "QSQLITE").toString().trimmed().toUpper();
    const QString defName = d.driver == "QSQLITE" ? defaultSqliteFile()
                            : d.driver == "QODBC" ? QStringLiteral("VORANTIK")
                                                  : QStringLiteral("vorantik");
    d.name = s.value("database/name", defName).toString();
    if (d.name.trimmed().isEmpty())
        d.name = defName;
    d.host = s.value("database/host").toString().trimmed();
    d.port = s.value("database/port", 0).toInt();
    d.user = s.value("database/user").toString();
    d.password = qEnvironmentVariableIsSet("VORANTIK_DB_PASSWORD")
                     ? qEnvironmentVariable("VORANTIK_DB_PASSWORD")
                     : s.value("database/password").toString();
    // A name, as the main program sets it as the search path: its double quotes dropped, nothing else.
    d.schema = s.value("database/schema").toString().remove('"');
    for (const QString &h : s.value("restore/servers").toStringList()) {
        const QString t = h.trimmed();
        if (!t.isEmpty() && !d.servers.contains(t))
            d.servers << t;
    }
    if (d.driver == "QODBC")
        resolveDataSource(d);
    return d;
}

} // namespace Kolvet
