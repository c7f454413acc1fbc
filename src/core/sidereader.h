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
/// bench/README.md); on PostgreSQL, through its own driver or through ODBC, the list's reader session is busy
/// with the list, and the summaries would wait behind the program's own lookups, through ODBC on the window's
/// thread (ten years of duty sheets held the window 0.7-0.85 s so). The rows are held whole, so it suits
/// short results (totals, counts).
namespace SideReader {

struct Rows
{
    /// False when the side connection could not run the statement (it could not be opened, or the statement
    /// failed there): the caller runs it the ordinary way, which says why.
    bool ok = false;
    QStringList fields;
    QList<QVariantList> rows;
};

struct Job;
struct Line;

/// A statement being read beside the program's connection. Dropped before its rows were taken (the list it
/// counts for pressed again or closed), it is not read: taken off the side connection's queue, or cancelled
/// on the server while it runs there, so nothing goes on working for an answer nobody will read.
class Reading
{
public:
    Reading() = default;
    Reading(Reading &&other) noexcept = default;
    Reading &operator=(Reading &&other) noexcept;
    ~Reading();

    /// False when the side connection cannot serve the statement: the caller runs it the ordinary way.
    bool valid() const { return m_rows.valid(); }
    /// True once the rows are in (get() then waits for nothing).
    bool ready() const;
    /// The rows, waiting for them; once only.
    Rows get();

private:
    friend Reading start(const QSqlDatabase &db, const SqlStatement &statement);
    void drop();

    std::future<Rows> m_rows;
    std::shared_ptr<Job> m_job;
    std::shared_ptr<Line> m_line;
};

/// Starts reading the statement; an invalid reading when the side connection cannot serve `db` (another
/// engine than SQLite or PostgreSQL, a database in memory, a transaction of `db` open: its rows are not yet
/// the others' to see).
Reading start(const QSqlDatabase &db, const SqlStatement &statement);

/// Reading beside is on unless a benchmark that weighs what it gains turns it off (bench/README.md,
/// BENCH_AGAINST); start() then gives an invalid reading.
void setEnabled(bool on);

} // namespace SideReader
