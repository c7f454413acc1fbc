#pragma once

#include "core/settings.h"

#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

/// Backups of the database in the form the restore program reads: an SQLite database file, or a
/// PostgreSQL custom-format archive.
namespace Backup {

/// A tool run: program, argument list (never a shell line) and environment; the password travels only in
/// the environment.
struct ToolCommand
{
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
};

ToolCommand pgDumpCommand(const AppSettings::DatabaseSettings &s, const QString &file);

/// Writes a backup of the database to file. An earlier file of that name is replaced only once the new
/// backup is complete. Returns an empty text on success, else the reason.
QString writeBackup(const QSqlDatabase &db, const AppSettings::DatabaseSettings &s, const QString &file);

} // namespace Backup
