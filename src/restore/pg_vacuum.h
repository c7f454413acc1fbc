// VACUUM (ANALYZE) of a restored office's tables, so its first statements run at their usual speed.
#pragma once

#include "pg_connection.h"

namespace Kolvet {

class MoveControl;

/// The tables of the database that its login may vacuum, schema-qualified: those the login owns, all of them
/// when it owns the database or is the superuser; of the target's schema only when it names one, else of
/// every schema but the server's own.
QString vacuumableTables(const PgTarget &target, QStringList *out);

/// VACUUM (ANALYZE) of the given tables only (the server's own catalogues are not the office login's to
/// vacuum), cancelled when control is stopped. Empty on success, else why not.
QString vacuumTables(const PgTarget &target, const QStringList &tables, MoveControl &control);

} // namespace Kolvet
