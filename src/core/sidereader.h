#pragma once

#include "core/db.h"

#include <QStringList>
#include <QVariant>
#include <future>
#include <memory>

/// The rows of a statement read on a connection of the program's own, on a thread of its own: a window
/// starts its summaries there before it reads its list, and the database works on both at once. On SQLite the
/// list and its summaries would otherwise be read one after the other on one connection (this way the
/// customers list of 50,000 rows is in 66 ms sooner, ten years of owner-wise advice notes 0.8 s sooner:
/// bench/README.md); on PostgreSQL the list's reader session is busy with the list, and the summaries would
/// wait behind the program's own lookups. The rows are held whole, so it suits short results (totals,
/// counts).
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
/// engine than SQLite or PostgreSQL, a database in memory, a transaction of `db` open: its rows are not yet
/// the others' to see).
std::future<Rows> start(const QSqlDatabase &db, const SqlStatement &statement);

/// Reading beside is on unless a benchmark that weighs what it gains turns it off (bench/README.md,
/// BENCH_AGAINST); start() then gives an invalid future.
void setEnabled(bool on);

} // namespace SideReader
