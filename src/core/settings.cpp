#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

std::unique_ptr<QSettings> open(QString *error)
{
    const QString path = filePath();
    QFileInfo info(path);
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.close();
            // The file holds the database password: only its owner may read it.
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    } else if (!info.isReadable()) {
        if (error)
            *error = QStringLiteral("The settings file %1 cannot be read.").arg(path);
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
