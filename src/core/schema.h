#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

/// The numbered schema files of db/ and the record of which were applied.
namespace Schema {

/// The schema files the program carries, in order ("001_shell.sql", ...).
QStringList files();
/// Number of the last file the program knows.
int latestVersion();
/// Number of the last file applied to the database; 0 for an empty database, -1 when it holds tables
/// but no schema record (not ours).
int currentVersion(const QSqlDatabase &db);

/// Applies every file to an empty database. Throws DbError when the database already holds tables.
void create(const QSqlDatabase &db);
/// Applies the files newer than the database's version; returns how many were applied.
int upgrade(const QSqlDatabase &db);

/// A text for the user when the database cannot be used by this program, or empty when it can. An SQLite file
/// passes SQLite's full integrity check first with fullCheck (--check-db); without it (every start) only when
/// its catalogue cannot be read, so a start costs the same on a ten-year file as on a new one.
QString checkUsable(const QSqlDatabase &db, bool fullCheck = false);

/// On PostgreSQL, a session none of whose search path's schemas is in the database: where it works, nothing
/// is found and nothing can be made, and the database would pass for an empty one.
struct MissingSchema
{
    QString searchPath; // as the session has it
    QString source;     // where the server took it from, as pg_settings says ("session", "client", "user"...)
    QString otherCase;  // a schema of the database named as one of the path but for its letters' case
};
/// nullopt when a schema of the session's search path is there, and on other engines. Throws DbError.
std::optional<MissingSchema> missingSchema(const QSqlDatabase &db);

/// Empty when SQLite's integrity check passes (always on other engines), else that the file is damaged and
/// why, or, when the check cannot read the file for a reason outside it (a folder or file system that cannot
/// be written), that reason: never "damaged" unless SQLite finds the file so.
QString damageProblem(const QSqlDatabase &db, bool fullCheck);

/// Brings SQLite's planner statistics up to date (ANALYZE) after the schema or the whole data changed (an
/// upgrade); nothing on PostgreSQL, whose server keeps its own.
void refreshStatistics(const QSqlDatabase &db);

/// Empty when this program may write to the database, else why not. Writes nothing: the probe is rolled back.
QString writeProblem(const QSqlDatabase &db);

/// A step that --init-db runs inside its transaction after the core rows (the menu catalogue, seed rows that
/// need code). Registered by the program before it initialises a database.
void addInitStep(std::function<void(const QSqlDatabase &)> step);

/// Splits a schema file into statements (";" at the end of a line), dropping "--" comment lines. A statement
/// after a line "--@postgres" or "--@sqlite" is kept only for that engine.
QStringList statements(const QString &sqlText, QSqlDriver::DbmsType engine = QSqlDriver::UnknownDbms);

} // namespace Schema

/// The rows a new database needs before anyone can log in.
struct InitOptions
{
    QString location;
    QString prefix;
    QString finYear;
    QString adminUser = QStringLiteral("ADMIN");
    QString adminFullName = QStringLiteral("ADMINISTRATOR");
    QString adminPassword;
};

/// Applies the schema to an empty database and writes the location row and the first login (designation
/// "ADMIN", password stored as a hash). Throws DbError with a clear text on failure.
void initDatabase(const QSqlDatabase &db, const InitOptions &options);

/// A financial year as the system accepts it: it is also a counter code, so "2026-27" or "2026-2027" only.
bool isValidFinYear(const QString &text);
