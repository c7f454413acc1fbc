#include "kolvet_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <odbcinst.h>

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

// The same test the main program makes: QSettings reads anything as an empty file, so bytes that are not an
// INI text would pass for the defaults.
static QString iniTextProblem(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QStringLiteral("it is not text");
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        for (QChar c : line)
            if ((c.unicode() < 0x20 && c != '\t') || c.unicode() == 0x7F)
                return QStringLiteral("line %1 holds control characters").arg(i + 1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#') ||
            (t.startsWith('[') && t.endsWith(']') && t.size() > 2) || t.indexOf('=') > 0)
            continue;
        return QStringLiteral("line %1 is neither a [group] nor a key=value line").arg(i + 1);
    }
    return {};
}

QString settingsFileProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        return QStringLiteral("The settings file %1 cannot be read.").arg(path);
    const QString problem = iniTextProblem(f.readAll());
    if (!problem.isEmpty())
        return QStringLiteral("The settings file %1 is not a settings file: %2.").arg(path, problem);
    return {};
}

static QString odbcValue(const QString &section, const char *key, const char *file)
{
    char buffer[1024] = {};
    const QByteArray s = section.toUtf8();
    SQLGetPrivateProfileString(s.constData(), key, "", buffer, int(sizeof buffer), file);
    return QString::fromUtf8(buffer).trimmed();
}

static QString firstOdbcValue(const QString &section, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        if (const QString v = odbcValue(section, key, "odbc.ini"); !v.isEmpty())
            return v;
    return {};
}

// pg_restore speaks to PostgreSQL itself: an ODBC data source is restored through the server, port and
// database it names in odbc.ini.
static void resolveDataSource(Settings &d)
{
    d.dataSource = d.name.trimmed();
    const QString driver = odbcValue(d.dataSource, "Driver", "odbc.ini");
    if (driver.isEmpty()) {
        d.problem =
            QStringLiteral("The ODBC data source %1 of the settings is not defined: define it in odbc.ini "
                           "(the file that ODBCINI or ODBCSYSINI names, ~/.odbc.ini or /etc/odbc.ini).")
                .arg(d.dataSource);
        return;
    }
    const QString library = driver.contains('/') ? driver : odbcValue(driver, "Driver", "odbcinst.ini");
    if (!QFileInfo(library).fileName().contains("psqlodbc", Qt::CaseInsensitive) &&
        !driver.contains("postgres", Qt::CaseInsensitive)) {
        d.problem = QStringLiteral("The ODBC data source %1 does not name a PostgreSQL database (driver %2); "
                                   "restore that database with its own server's tools.")
                        .arg(d.dataSource, driver);
        return;
    }
    d.driver = QStringLiteral("QPSQL");
    d.name = firstOdbcValue(d.dataSource, {"Database"});
    d.host = firstOdbcValue(d.dataSource, {"Servername", "Server"});
    d.port = firstOdbcValue(d.dataSource, {"Port"}).toInt();
    if (d.user.isEmpty())
        d.user = firstOdbcValue(d.dataSource, {"Username", "UID", "User"});
    if (d.password.isEmpty())
        d.password = firstOdbcValue(d.dataSource, {"Password", "PWD"});
    if (d.name.isEmpty())
        d.problem = QStringLiteral("The ODBC data source %1 names no database: give it a Database= line in "
                                   "odbc.ini.")
                        .arg(d.dataSource);
}

Settings readSettings(const QString &path)
{
    const QSettings s(path, QSettings::IniFormat);
    Settings d;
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
