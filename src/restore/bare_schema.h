// The program's schema split for a load of whole tables: the tables made bare (without the keys that need an
// index), and what completes them once their rows are in, the keys and the indexes. Loading rows into a bare
// table and building each index once over them costs a fraction of keeping every index up to date row by row.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Kolvet {

struct ProgramSchema;

/// One statement that completes a bare table: a key added or an index made (or dropped), with the table it
/// builds on, so that a key the rows break is told by its table.
struct AfterLoad
{
    QString table; // as the schema files spell it; empty for an index dropped
    QString statement;
};

/// The schema files' statements for PostgreSQL split in two: run in order, `tables` then `afterLoad` leave
/// the very schema the files make (the same columns, keys, checks, indexes, functions and triggers, by the
/// same names). A table's primary key and unique keys move to afterLoad; its checks stay, since they are
/// checked row by row as the rows come and name the row they refuse. Every index moves to afterLoad in the
/// files' order, but one a later file drops is left out, with its drop: it would be built for nothing.
struct BareSchema
{
    QStringList tables;
    QList<AfterLoad> afterLoad;
};

BareSchema bareSchema(const ProgramSchema &schema);

} // namespace Kolvet
