// The office's tables as the program makes them on PostgreSQL, from the schema files it carries (db/*.sql):
// made anew in a schema, loaded with the journal's triggers off, then the sums the triggers keep made again
// from the whole journal and every sequence set after the highest number its column holds.
#pragma once

#include "bare_schema.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <limits>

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

/// The schema files the program carries, those numbered up to upTo; throws DbError when there are none or
/// one cannot be read.
ProgramSchema programSchema(int upTo = std::numeric_limits<int>::max());

/// The statements that drop the program's tables and functions (and the further tables named, by their
/// upper-case names). Without cascade, an object of the schema that stands on one of them refuses the drop.
QStringList dropStatements(const ProgramSchema &schema, const QStringList &further, bool cascade);
/// The statements that make the program's tables anew: the schema record's table, then every file's.
QStringList makeStatements(const ProgramSchema &schema);
/// In the connection's schema and its open transaction: drops the program's tables and functions (and the
/// further tables named, by their upper-case names) and makes them anew from the schema files.
void makeProgramTables(PgConn &pg, const ProgramSchema &schema, const QStringList &further);

/// As makeStatements, but every table bare (bareSchema); afterLoad gets what completes them to the same
/// schema, to run in the same transaction once their rows are loaded.
QStringList makeBareStatements(const ProgramSchema &schema, QList<AfterLoad> *afterLoad);
/// As makeProgramTables, but every table bare: returns what completes them to the same schema.
QList<AfterLoad> makeBareProgramTables(PgConn &pg, const ProgramSchema &schema, const QStringList &further);

/// Turns the table's own triggers off or on again: rows loaded whole need no trigger to keep a sum.
QString userTriggersStatement(const QString &table, bool on);
void userTriggers(PgConn &pg, const QString &table, bool on);

/// The tables of the sums and balances the database keeps from the journal, sorted.
QStringList keptTables(const ProgramSchema &schema);
/// The statements that empty the kept sums and balances and make them again from the journal.
QStringList rebuildStatements(const ProgramSchema &schema);
/// The sums and balances the database keeps, emptied and made again from the journal; returns their
/// tables, sorted.
QStringList rebuildKeptSums(PgConn &pg, const ProgramSchema &schema);

/// A query whose rows are the statements that continue every sequence of the office's tables (of the
/// current schema) after the highest number its column holds.
QString sequenceStatementsQuery();
/// Every sequence of the office's tables continues after the highest number its column holds.
void continueSequences(PgConn &pg);

} // namespace Kolvet
