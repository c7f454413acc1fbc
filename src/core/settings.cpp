#include "core/settings.h"

#include "core/connectionfailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

namespace AppSettings {

static QString g_path;

QString filePath()
{
    if (!g_path.isEmpty())
        return g_path;
    const QString env = qEnvironmentVariable("VORANTIK_CONFIG");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vorantik/vorantik.ini";
}

void setFilePath(const QString &path)
{
    g_path = path;
}

bool makePrivateFolder(const QString &path, QString *error)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(absolute).isDir())
        return true;
    const QString parent = QFileInfo(absolute).absolutePath();
    if (parent != absolute && !makePrivateFolder(parent, error))
        return false;
    // Only the folders made here are made owner-only; an existing folder keeps what its owner chose.
    if (!QDir().mkdir(absolute, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) &&
        !QFileInfo(absolute).isDir()) {
        if (error)
            *error = QStringLiteral("The folder %1 cannot be made.").arg(absolute);
        return false;
    }
    return true;
}

bool createPrivateFile(const QString &path, QString *error)
{
    if (!makePrivateFolder(QFileInfo(path).absolutePath(), error))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        !QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("The file %1 cannot be made: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

std::unique_ptr<QSettings> open(QString *error)
{
    const QString path = filePath();
    if (!QFileInfo::exists(path)) {
        // The file holds the database password: only its owner may read it.
        createPrivateFile(path, nullptr);
    } else if (const QString problem = SettingsFile::fileProblem(path, false); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return nullptr;
    }
    auto s = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (s->status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("The settings file %1 cannot be read.").arg(path);
        return nullptr;
    }
    return s;
}

QString defaultSqliteFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vorantik/vorantik.db";
}

DatabaseSettings database(const QSettings &s)
{
    DatabaseSettings d;
    d.driver = s.value("database/driver", "QSQLITE").toString().trimmed().toUpper();
    const QString defName = d.driver == "QSQLITE" ? defaultSqliteFile()
                            : d.driver == "QODBC" ? QStringLiteral("VORANTIK")
                                                  : QStringLiteral("vorantik");
    d.name = s.value("database/name", defName).toString();
    if (d.name.trimmed().isEmpty())
        d.name = defName;
    d.host = s.value("database/host").toString();
    d.port = s.value("database/port", 0).toInt();
    d.user = s.value("database/user").toString();
    d.password = secret(s, "database/password", "VORANTIK_DB_PASSWORD");
    d.schema = s.value("database/schema").toString();
    return d;
}

void writeDatabase(QSettings &s, const DatabaseSettings &db)
{
    s.setValue("database/driver", db.driver);
    s.setValue("database/name", db.name);
    if (!db.host.isEmpty())
        s.setValue("database/host", db.host);
    if (db.port)
        s.setValue("database/port", db.port);
    if (!db.user.isEmpty())
        s.setValue("database/user", db.user);
    if (!db.schema.isEmpty())
        s.setValue("database/schema", db.schema);
}

QString databaseProblem(const QSettings &s)
{
    const QString driver = s.value("database/driver", "QSQLITE").toString().trimmed().toUpper();
    QStringList notApplying;
    if (driver == "QSQLITE")
        notApplying = {"host", "port", "user", "password", "schema"};
    else if (driver == "QODBC")
        notApplying = {"host", "port"};
    QStringList given;
    for (const QString &key : std::as_const(notApplying))
        if (!s.value("database/" + key).toString().trimmed().isEmpty())
            given << key + '=';
    if (given.isEmpty())
        return {};
    const QString where =
        driver == "QODBC"
            ? QStringLiteral("the ODBC data source %1 names the server and its port in odbc.ini")
                  .arg(s.value("database/name", "VORANTIK").toString())
            : QStringLiteral("the embedded database is a file");
    return QStringLiteral(
               "The settings file %1 gives %2 under [database], which the driver %3 does not use: %4. "
               "Remove %5 from the file.")
        .arg(s.fileName(), given.join(", "), driver, where, given.size() == 1 ? "it" : "them");
}

std::unique_ptr<QSettings> openDatabaseSettings(DatabaseSettings *out, QString *error)
{
    auto s = open(error);
    if (!s)
        return nullptr;
    // As libpq ignores a password file that others can read, a run refuses a settings file that shows its
    // password to them.
    QString problem = SettingsFile::fileProblem(filePath(), true);
    if (problem.isEmpty())
        problem = databaseProblem(*s);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return nullptr;
    }
    *out = database(*s);
    return s;
}

bool postgresOfDataSource(const DatabaseSettings &odbc, DatabaseSettings *out, QString *problem)
{
    const QString dsn = odbc.name.trimmed();
    const SettingsFile::OdbcDataSource source = SettingsFile::readOdbcDataSource(dsn);
    if (source.driver.isEmpty()) {
        *problem = ConnectionFailure::dataSourceNotDefined(filePath(), dsn);
        return false;
    }
    if (!source.postgres) {
        *problem = QStringLiteral("The ODBC data source %1 does not name a PostgreSQL database (driver %2). "
                                  "Back up that database with its own server's tools.")
                       .arg(dsn, source.driver);
        return false;
    }
    DatabaseSettings pg;
    pg.driver = QStringLiteral("QPSQL");
    pg.name = source.database;
    pg.host = source.host;
    pg.port = source.port;
    pg.user = odbc.user.isEmpty() ? source.user : odbc.user;
    pg.password = odbc.password.isEmpty() ? source.password : odbc.password;
    pg.schema = odbc.schema;
    if (pg.name.isEmpty()) {
        *problem = QStringLiteral("The ODBC data source %1 names no database: give it a Database= line in "
                                  "odbc.ini.")
                       .arg(dsn);
        return false;
    }
    *out = pg;
    return true;
}

QString passwordKey(const QSettings &s)
{
    return secret(s, "security/password_key", "VORANTIK_PASSWORD_KEY");
}

QString secret(const QSettings &s, const QString &key, const char *envVar)
{
    if (qEnvironmentVariableIsSet(envVar))
        return qEnvironmentVariable(envVar);
    return s.value(key).toString();
}

} // namespace AppSettings
