// The statistics and hint bits of a restored office, made at once: the office's tables only, those its login
// may vacuum (the server vacuums its own catalogues, and an ordinary login would be told so a dozen times),
// on a connection the move's stop can cancel.
#include "pg_vacuum.h"

#include "core/dberror.h"
#include "move_control.h"

namespace Kolvet {

QString vacuumableTables(const PgTarget &target, QStringList *out)
{
    out->clear();
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    try {
        pg.exec("SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c "
                "JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE c.relkind IN ('r', 'm') AND n.nspname <> 'information_schema' "
                "AND n.nspname NOT LIKE 'pg\\_%' AND ($1::text = '' OR n.nspname = $1::text) "
                "AND (pg_has_role(c.relowner, 'USAGE') OR pg_has_role((SELECT datdba FROM pg_database "
                "WHERE datname = current_database()), 'USAGE')) ORDER BY 1",
                out, {target.schema});
    } catch (const DbError &e) {
        return e.text();
    }
    return {};
}

QString vacuumTables(const PgTarget &target, const QStringList &tables, MoveControl &control)
{
    if (tables.isEmpty())
        return {};
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    control.watch(pg.handle());
    try {
        if (control.stopped())
            throw DbError(QStringLiteral("The restore was stopped."));
        pg.exec(QStringLiteral("VACUUM (ANALYZE) %1").arg(tables.join(", ")));
    } catch (const DbError &e) {
        control.watch(nullptr);
        return e.text();
    }
    control.watch(nullptr);
    if (!pg.warnings.isEmpty())
        return pg.warnings.join(' ');
    return {};
}

} // namespace Kolvet
