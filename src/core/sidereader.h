#pragma once

#include "core/db.h"

#include <QStringList>
#include <QVariant>
#include <future>
#include <memory>

/// The rows of a statement read on a connection of the program's own, on a thread of its own: a window
/// starts its summaries there before it reads its list on the program's connection, and the database works
/// on both at once. SQLite files and PostgreSQL through their own drivers only; the rows are held whole, so
/// it suits short results (totals, counts).
namespace SideReader {

struct Rows
{
    /// False when the side connection could not run the statement (it could not be opened, or the statement
    /// failed there): the caller runs it the ordinary way, which says why.
    bool ok = false;
    QStringList fields;
    QList<QVariantList> rows;
};

/// Starts reading the statement; an invalid future when the side connection cannot serve `db` (another
/// engine, a database in memory, a transaction of `db` open: its rows are not yet the others' to see).
std::future<Rows> start(const QSqlDatabase &db, const SqlStatement &statement);

} // namespace SideReader
