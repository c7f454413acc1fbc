#pragma once

#include <QString>

// What the program and the restore program say when the database will not open: what failed and what to do,
// in the office's words, naming the settings file and its key. It needs Qt and the settings-file reader only,
// so the restore program compiles it without the rest of the program.
namespace ConnectionFailure {

/// The connection as the settings give it.
struct Target
{
    QString settingsFile;
    QString driver; // QSQLITE, QPSQL or QODBC
    QString name;   // SQLite file, PostgreSQL database or ODBC data source
    QString host;
    int port = 0;
    QString user;
    QString dataSource; // with QPSQL: the ODBC data source whose server and database these are (the restore)
};

enum class Cause
{
    Login,
    NoServer,
    NoDatabase,
    NoDataSource,
    SqliteFile,
    Other
};

/// What the driver's text says failed.
Cause cause(const QString &driver, const QString &driverText);

/// True when the ODBC driver manager says the data source the settings name is not there (SQLSTATE IM002).
bool dataSourceMissing(const Target &t, const QString &driverText);

/// What failed and what to do; the driver's own text follows as a detail.
QString explain(const Target &t, const QString &driverText);

/// True when the driver's text says the server is starting again, after a stop or after one of its processes
/// failed and it ended every session: it takes connections again in a moment.
bool serverRecovering(const QString &driverText);

/// Why a server that answered a moment ago cannot be asked now, in the office's words and without the
/// driver's text: for a message that goes on to say what became of the action.
QString serverGone(const QString &driver, const QString &driverText);

/// A server that has no database of that name (empty: the one the settings name).
QString databaseMissing(const Target &t, const QString &database = QString(),
                        const QString &driverText = QString());

/// Empty when the SQLite file of the settings can be opened for work; else what is wrong with the file or its
/// folder and what to do. A missing file is named with the command that creates the database.
QString sqliteFileProblem(const Target &t);

/// A PostgreSQL database whose character type turns a to z alone into capitals, where the searches would
/// not find "ÉLISE" for "élise": the createdb line that makes one that turns every letter, and how an office
/// already kept there moves into it.
QString lettersNotFolded(const Target &t, const QString &database, const QString &ctype,
                         const QString &encoding);

/// A PostgreSQL database that has none of the schemas the session's search path names: `searchPath` as the
/// session has it, `source` where the server took it from (pg_settings' source), `otherCase` a schema of the
/// database named so but for the letters' case (empty when none).
QString schemaMissing(const Target &t, const QString &searchPath, const QString &source,
                      const QString &otherCase);

/// An ODBC data source that odbc.ini does not define, with the files unixODBC read.
QString dataSourceNotDefined(const QString &settingsFile, const QString &dsn);

/// The command that creates the schema in an empty database the settings file names.
QString initDbCommand(const QString &settingsFile);

} // namespace ConnectionFailure
