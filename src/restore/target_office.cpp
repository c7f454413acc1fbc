// Reading the target before the question: which schema the office lives in (the settings' one, else the
// server's search path) and whether it exists, and the tables of the program that hold rows there now, so the
// question can say what the restore replaces. Reads only.
#include "target_office.h"

#include "core/dberror.h"
#include "program_schema.h"

#include <QHash>
#include <algorithm>

namespace Kolvet {

QString targetRows(const PgTarget &target, const SqliteBackup &backup, QList<TableRows> *out)
{
    out->clear();
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    try {
        QHash<QString, QString> spelling; // upper-case name → the backup's spelling
        for (const QString &t : programSchema().tables)
            spelling.insert(t, t);
        for (const QString &t : backup.tables)
            spelling.insert(t.toUpper(), t);
        // The schema record is replaced too, but holds nothing the office entered; nor do the tokens the
        // program's saves leave on PostgreSQL (db/046), which an SQLite backup never holds and the move
        // makes empty.
        spelling.remove("VORANTIK_SCHEMA");
        spelling.remove("M_TBL_SAVE_TOKEN");
        // The schema by the name it has: current_schema() is a name, not an identifier to be read again
        // ("Branch" would become branch, "my branch" no name at all).
        QStringList present;
        pg.exec("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE c.relkind IN ('r', 'p') AND n.nspname = current_schema()",
                &present);
        for (const QString &t : std::as_const(present)) {
            if (!spelling.contains(t.toUpper()))
                continue;
            QStringList count;
            pg.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(pg.quoted(t)), &count);
            if (const qint64 n = count.value(0).toLongLong())
                *out << TableRows{spelling.value(t.toUpper()), n};
        }
    } catch (const DbError &e) {
        return e.text();
    }
    std::sort(out->begin(), out->end(), [](const TableRows &a, const TableRows &b) {
        return a.rows != b.rows ? a.rows > b.rows : a.table < b.table;
    });
    return {};
}

QString officeSchema(const PgTarget &target, QString *schema, bool *exists)
{
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    try {
        QStringList found;
        pg.exec("SELECT COALESCE(current_schema(), '')", &found);
        *schema = target.schema.isEmpty() ? found.value(0) : target.schema;
        *exists = !schema->isEmpty() && found.value(0) == *schema;
        if (schema->isEmpty())
            *schema = QStringLiteral("public");
    } catch (const DbError &e) {
        return e.text();
    }
    return {};
}

} // namespace Kolvet
