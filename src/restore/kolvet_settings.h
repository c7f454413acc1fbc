#pragma once

#include <QString>
#include <QStringList>

namespace Kolvet {

/// The database keys of the installation's settings file, read the same way the main program reads them.
struct Settings
{
    QString driver; // QSQLITE (default) or QPSQL
    QString name;   // SQLite file or PostgreSQL database
    QString host;
    int port = 0;
    QString user;
    QString password;    // never logged or shown
    QStringList servers; // further PostgreSQL hosts offered for the restore
};

/// Path of the settings file: the given --config path, else VORANTIK_CONFIG, else the user's config folder.
QString settingsPath(const QString &configOption);
QString defaultSqliteFile();
Settings readSettings(const QString &path);

} // namespace Kolvet
