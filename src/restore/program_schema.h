// The office's tables as the program makes them on PostgreSQL, from the schema files it carries (db/*.sql):
// made anew in a schema, loaded with the journal's triggers off, then the sums the triggers keep made again
// from the whole journal and every sequence set after the highest number its column holds.
#pragma once

#include "bare_schema.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Kolvet {

class PgConn;

/// The program's schema files, in order, with their statements for PostgreSQL.
struct ProgramSchema
{
    QList<QStringList> files;
    QStringList tables;    // every table the files make
    QStringList functions; // every function the files make
    /// The statements that fill a table from the journal, and the tables they fill (kept by the database).
    QStringList rebuild;
    QSet<QString> kept;
};

/// The schema files the program carries; throws DbError when there are none or one cannot be read.
ProgramSchema programSchema();

/// In the connection's schema and its open transaction: drops the program's tables and functions (and the
/// further tables named, by their upper-case names) and makes them anew from the schema files.
void makeProgramTables(PgConn &pg, const ProgramSchema &schema, const QStringList &further);

/// As makeProgramTables, but every table bare (bareSchema): returns what completes them to the same schema,
/// to run in the same transaction once their rows are loaded.
QList<AfterLoad> makeBareProgramTables(PgConn &pg, const ProgramSchema &schema, const QStringList &further);

/// Turns the table's own triggers off or on again: rows loaded whole need no trigger to keep a sum.
void userTriggers(PgConn &pg, const QString &table, bool on);

/// The sums and balances the database keeps, emptied and made again from the journal; returns their
/// tables, sorted.
QStringList rebuildKeptSums(PgConn &pg, const ProgramSchema &schema);

/// Every sequence of the office's tables continues after the highest number its column holds.
void continueSequences(PgConn &pg);

} // namespace Kolvet
