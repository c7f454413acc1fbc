#include "restore_engine.h"

#include "postgres_restore.h"
#include "sqlite_restore.h"

namespace Kolvet {

std::unique_ptr<RestoreEngine> makeEngine(const Settings &settings)
{
    if (settings.driver == "QSQLITE")
        return std::make_unique<SqliteRestore>(settings);
    if (settings.driver == "QPSQL")
        return std::make_unique<PostgresRestore>(settings);
    return nullptr;
}

} // namespace Kolvet
