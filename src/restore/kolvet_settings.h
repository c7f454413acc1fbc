// The settings the restore program reads: the same file and keys as the main program, read by the main
// program's own settings-file reader, so both programs always mean the same database.
#pragma once

#include <QString>
#include <QStringList>

namespace ConnectionFailure {
struct Target;
}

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
    QString schema;      // PostgreSQL schema the office works in (empty: the server's default)
    QStringList servers; // further PostgreSQL hosts offered for the restore
    QString dataSource;  // the ODBC data source the settings name (driver then QPSQL, read from odbc.ini)
    QString problem;     // why these settings cannot be restored (the window says it and restores nothing)
    QString file;        // the settings file they were read from
};

/// The connection to the server host:port (0: the settings' port) as the failure texts name it.
ConnectionFailure::Target failureTarget(const Settings &s, const QString &host, int port);

/// The last schema file the program carries (the number of the newest db/*.sql).
int programSchemaVersion();

/// Empty when the settings file can be used (or does not exist), else why not, naming the file: as the main
/// program refuses it (not an INI text, a group or key it does not know, a password others can read).
QString settingsFileProblem(const QString &path);

/// Path of the settings file: the given --config path, else VORANTIK_CONFIG, else the user's config folder.
QString settingsPath(const QString &configOption);
QString defaultSqliteFile();
Settings readSettings(const QString &path);

} // namespace Kolvet
