#include "kolvet_settings.h"

#include <QSettings>
#include <QStandardPaths>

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

Settings readSettings(const QString &path)
{
    const QSettings s(path, QSettings::IniFormat);
    Settings d;
    d.driver = s.value("database/driver", "QSQLITE").toString().trimmed().toUpper();
    const QString defName = d.driver == "QSQLITE" ? defaultSqliteFile() : QStringLiteral("vorantik");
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
    return d;
}

} // namespace Kolvet
