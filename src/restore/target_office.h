// What the target database holds before a restore: the office's schema and the rows the restore replaces.
#pragma once

#include "pg_connection.h"
#include "sqlite_backup.h"

#include <QList>

namespace Kolvet {

/// A table of the target database that holds rows now, as the backup spells its name.
struct TableRows
{
    QString table;
    qint64 rows = 0;
};

/// The tables of the program (and of the backup) that hold rows in the target database, most rows first.
/// Reads only.
QString targetRows(const PgTarget &target, const SqliteBackup &backup, QList<TableRows> *out);

/// The schema the office of the target lives in, and whether it exists: the target's schema, else the first
/// existing one of the server's search path (public when none exists). Reads only.
QString officeSchema(const PgTarget &target, QString *schema, bool *exists);

} // namespace Kolvet
