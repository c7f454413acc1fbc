#pragma once

#include "core/db.h"

#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

/// The rows of one statement, read a row at a time. Long lists read their cells through this rather than
/// QSqlQuery::value(): on SQLite and PostgreSQL the cells come straight from the engine's own buffers,
/// without a QVariant and a string copy per cell. On the ten-year office the duty-sheet picker's 94,173 rows
/// fill in 1.32x (SQLite) and 1.29x (PostgreSQL) the time their statement takes read through the engine's own
/// library alone, the other lists of 6,000 rows or more in 1.1x to 2.5x (bench/README.md).
class RowCursor
{
public:
    virtual ~RowCursor() = default;

    /// Moves to the next row; false at the end or on a failure (error() then says which).
    virtual bool next() = 0;
    /// The database's text of a failure while reading, empty when none.
    virtual QString error() const = 0;
    /// The index of a field of the result by name, -1 when the result has none.
    virtual int indexOf(const QString &field) const = 0;
    /// The names of the result's fields, in order.
    virtual QStringList fields() const = 0;

    virtual bool isNull(int field) const = 0;
    /// The field's text as the database writes it (the empty view for NULL); valid until the next call.
    virtual QStringView text(int field) = 0;
    /// A whole-number field, or nullopt when the field holds something else (then read value()).
    virtual std::optional<qint64> whole(int field) const = 0;
    /// True when the field's text differs from what QSqlQuery::value() shows (a PostgreSQL date or flag):
    /// such fields are read through value().
    virtual bool needsValue(int field) const
    {
        Q_UNUSED(field);
        return false;
    }
    /// The field as QSqlQuery::value() gives it.
    virtual QVariant value(int field) = 0;
    /// True while the next row is still being made by the server once `until` has passed (waiting for it no
    /// longer than that), so that a reader between events can come back for it; next() waits as long as it
    /// takes.
    virtual bool waiting(const QDeadlineTimer &until)
    {
        Q_UNUSED(until);
        return false;
    }

    /// Told of a statement on a server while the server works on it: with its query just before it runs, and
    /// with nullptr once the server has answered (its rows or its failure), so that another thread may cancel
    /// it meanwhile (core/sidereader).
    using Running = std::function<void(const QSqlQuery *)>;
    /// A cursor over the rows of a statement on a connection: native on SQLite and PostgreSQL, over QSqlQuery
    /// on any other driver. A connection whose server was lost is made again first, as for any statement.
    /// Throws DbError when the statement cannot run.
    static std::unique_ptr<RowCursor> open(const QSqlDatabase &db, const SqlStatement &statement,
                                           const Running &running = {});
    /// How a list read in pages is planned on PostgreSQL.
    enum class Plan
    {
        /// For its first rows, as a cursor is: the first screen comes before the server has made the rest.
        FirstRows,
        /// For all of its rows, as the statement alone would be: for a list whose every row is made before
        /// its first (a grouping, a sort of sums).
        AllRows,
        /// The first page as FirstRows, the rest planned for all rows: for a list whose plan for its first
        /// rows makes the rest slower than the statement would: ten years of sheets waiting for an advice
        /// note take 1.3-1.6 s through the cursor and 0.45 s so, the duty-sheet picker 1.05 s and 0.47 s
        /// (bench/README.md).
        FirstPageThenAll,
        /// As FirstPageThenAll once the cursor's first two pages are full, the cursor alone for a list that
        /// ends within them: for a list whose statement planned for all rows takes longer than the cursor
        /// over a month's rows and far less over a year's (the owner-wise advice notes: a month 1.30x the
        /// cursor's time from the statement, a year 0.68x, ten years 0.59x; bench/README.md).
        FirstPagesThenAll
    };
    /// The same for a list that may run long and is read between events: on PostgreSQL its first `firstPage`
    /// rows arrive before the rest (a cursor in a read-only transaction on a session kept for reading lists,
    /// so the program's connection stays free for lookups meanwhile), the rest in growing fetches. Through
    /// ODBC on PostgreSQL likewise on a connection kept for reading lists, where the program declares a
    /// cursor and fetches `firstPage` rows first and growing fetches after, each cell as QSqlQuery gives it;
    /// the plans other than AllRows are the cursor's plan for its first rows there (core/odbcreaders.h).
    /// Elsewhere, and inside a transaction of the program's connection, as open().
    static std::unique_ptr<RowCursor> openInPages(const QSqlDatabase &db, const SqlStatement &statement,
                                                  int firstPage, Plan plan = Plan::FirstRows);
    /// The road openInPages() takes on PostgreSQL, set only by a benchmark that weighs what each road gains
    /// (bench/README.md, BENCH_AGAINST): Planned is the program's own; Cursor and CursorForAllRows read a
    /// list planned FirstPageThenAll through the cursor alone, planned FirstRows or AllRows; Connection runs
    /// every list as open() does, on the program's connection.
    enum class Road
    {
        Planned,
        Cursor,
        CursorForAllRows,
        Connection
    };
    static void setRoad(Road road);
    /// Gives back what reading long lists took once they are dropped: the pages SQLite keeps of the
    /// connection's file, and the room the allocator keeps freed.
    static void releaseMemory(const QSqlDatabase &db);
    /// A cursor over a query that has run already; with the connection it ran on, a connection lost while
    /// its rows still came is told in the office's words (DbText::ListLost).
    static std::unique_ptr<RowCursor> over(QSqlQuery &&query, const QSqlDatabase &db = {});
    /// A cursor reading a query the caller keeps.
    static std::unique_ptr<RowCursor> reading(QSqlQuery &query);
    /// A cursor over rows already read: `fields` names the values of each row (any case), each value as
    /// QSqlQuery::value() gave it.
    static std::unique_ptr<RowCursor> ofValues(const QStringList &fields, const QList<QVariantList> &rows);
};
