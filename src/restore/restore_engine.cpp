// The refusal of a backup whose schema is newer than the program's (its office would not start), and the
// engine for the settings' driver: the embedded file, or a PostgreSQL server (an ODBC data source is
// restored through the server it names).
#include "restore_engine.h"

#include "postgres_restore.h"
#include "sqlite_restore.h"

namespace Kolvet {

QString schemaProblem(const QString &file, int backupSchema)
{
    if (backupSchema <= programSchemaVersion())
        return {};
    return QStringLiteral(
               "The backup file %1 holds schema %2 of the database, newer than this program's schema %3. "
               "Install the newer VORANTIK first, then restore this backup.")
        .arg(file)
        .arg(backupSchema)
        .arg(programSchemaVersion());
}

std::unique_ptr<RestoreEngine> makeEngine(const Settings &settings)
{
    if (!settings.problem.isEmpty())
        return nullptr;
    if (settings.driver == "QSQLITE")
        return std::make_unique<SqliteRestore>(settings);
    if (settings.driver == "QPSQL")
        return std::make_unique<PostgresRestore>(settings);
    return nullptr;
}

} // namespace Kolvet
