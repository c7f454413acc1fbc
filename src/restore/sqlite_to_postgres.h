// The move of an SQLite backup into a PostgreSQL database: the check before the question (backup_check.h),
// what the target holds (target_office.h), the move itself and the vacuum after it (pg_vacuum.h).
#pragma once

#include "backup_check.h"
#include "move_control.h"
#include "pg_connection.h"
#include "pg_vacuum.h"
#include "sqlite_backup.h"
#include "target_office.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Kolvet {

/// Replaces the program's tables in the target with those of a backup readSqliteBackup() passed, in one
/// transaction: the tables are made anew from the program's schema files, every table's rows are copied as
/// stored, the sums and balances that the database keeps from the journal are made again from the copied
/// journal, and every sequence continues after the highest number its column holds. On any failure, or when
/// stopped before its COMMIT, nothing is kept. Reports each step to progress. Returns an empty text on
/// success, else why the database was not changed; tables gets every table written.
QString copySqliteBackup(const QString &file, const PgTarget &target,
                         const std::function<void(const QString &)> &progress, MoveControl &control,
                         QStringList *tables);

} // namespace Kolvet
