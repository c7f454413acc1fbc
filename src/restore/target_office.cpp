// Reading the target before the question: which schema the office lives in (the settings' one, else the
// server's search path) and whether it exists, and the tables of the program that hold rows there now, so the
// question can say what the restore replaces. Reads only.
#include "target_office.h"

#include "core/dberror.h"
#include "core/doccodes.h"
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

const QStringList &documentTables()
{
    static const QStringList tables{"M_TBL_DUTYSHEET", "M_TBL_TRANSACTION", "M_TBL_BOOKING_REGISTER"};
    return tables;
}

QString officeDocuments(const PgTarget &target, QList<DocumentCount> *out)
{
    out->clear();
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    try {
        // The office's tables as the server spells them (an office made by the program: in lower case).
        QHash<QString, QString> table;
        QStringList present;
        pg.exec("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE c.relkind IN ('r', 'p') AND n.nspname = current_schema()",
                &present);
        for (const QString &t : std::as_const(present))
            table.insert(t.toUpper(), pg.quoted(t));
        // Each code as the office names it in MST_DOCUMENTCODES, the code beside it.
        QHash<QString, QString> named;
        if (table.contains("MST_DOCUMENTCODES")) {
            QStringList rows;
            pg.exec("SELECT TRIM(DOC_CODE) || chr(9) || COALESCE(TRIM(DOC_DESCRIPTION), '') FROM " +
                        table.value("MST_DOCUMENTCODES"),
                    &rows);
            for (const QString &row : std::as_const(rows))
                if (const QString name = row.section('\t', 1); !name.isEmpty())
                    named.insert(row.section('\t', 0, 0), name);
        }
        const auto kindOf = [&named](const QString &code) {
            return named.contains(code) ? QStringLiteral("%1 (%2)").arg(named.value(code), code) : code;
        };
        for (const char *coded : {"M_TBL_DUTYSHEET", "M_TBL_TRANSACTION"}) {
            if (!table.contains(coded))
                continue;
            // A journal row that is part of a document of another code (a receipt's customer row, a
            // payment's owner row) is that document, counted once under its own code.
            QStringList rows;
            pg.exec(
                "SELECT TRIM(DOC_CODE) || chr(9) || COUNT(DISTINCT DOC_NO) FROM " + table.value(coded) +
                    " WHERE TRIM(DOC_CODE) <> ALL (string_to_array($1::text, ',')) GROUP BY TRIM(DOC_CODE)",
                &rows, {DocCodes::PartOfAnotherDocument.join(',')});
            for (const QString &row : std::as_const(rows))
                *out << DocumentCount{kindOf(row.section('\t', 0, 0)), row.section('\t', 1).toLongLong()};
        }
        if (table.contains("M_TBL_BOOKING_REGISTER")) {
            QStringList count;
            pg.exec("SELECT COUNT(*) FROM " + table.value("M_TBL_BOOKING_REGISTER"), &count);
            if (const qint64 n = count.value(0).toLongLong())
                *out << DocumentCount{QStringLiteral("BOOKING REGISTER"), n};
        }
    } catch (const DbError &e) {
        return e.text();
    }
    std::sort(out->begin(), out->end(), [](const DocumentCount &a, const DocumentCount &b) {
        return a.count != b.count ? a.count > b.count : a.kind < b.kind;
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
