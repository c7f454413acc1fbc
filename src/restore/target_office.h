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

/// One kind of document the office of the target holds, as its lists name it ("DUTY SHEET (VHS001)").
struct DocumentCount
{
    QString kind;
    qint64 count = 0;
};

/// The tables whose rows are the office's documents (duty sheets, the journal's documents, the booking
/// register), as the program's schema spells them.
const QStringList &documentTables();

/// The documents the office of the target holds, by kind, most first: its duty sheets, the journal's
/// documents by code (each number once; the rows that are part of a document of another code, as
/// DocCodes::PartOfAnotherDocument names them, not counted) and the entries of its booking register. Reads
/// only.
QString officeDocuments(const PgTarget &target, QList<DocumentCount> *out);

/// The schema the office of the target lives in, and whether it exists: the target's schema, else the first
/// existing one of the server's search path (public when none exists). Reads only.
QString officeSchema(const PgTarget &target, QString *schema, bool *exists);

} // namespace Kolvet
