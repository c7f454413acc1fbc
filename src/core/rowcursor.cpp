// Where a list's rows are read from. RowCursor::open() and openInPages() choose the road for a statement:
// SQLite's own cursor, a PostgreSQL result read in libpq's buffers, a long PostgreSQL list a page at a time
// on a reader session (through ODBC too, on a reader connection where the program fetches from a cursor), or,
// for any other driver (ODBC), every cell through QSqlQuery, which is also the road for rows a caller has
// read already. Each road reads the same rows and hands each cell as QSqlQuery would;
// the roads differ only in how much copying and waiting stands between the engine and the grid.
#include "core/rowcursor.h"

#include "core/odbcreaders.h"
#include "core/pglistcursor.h"
#include "core/pgrows.h"
#include "core/rowcells.h"
#include "core/sqlitecursor.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <malloc.h>
#include <sqlite3.h>

namespace {

using RowCells::indexIn;
using RowCells::wholeOf;

// Every cell through QSqlQuery: the road for drivers the program does not read natively (ODBC).
class QueryCursor final : public RowCursor
{
public:
    explicit QueryCursor(QSqlQuery &&q, const QSqlDatabase &db = {})
        : m_owned(std::move(q)), m_q(&m_owned), m_record(m_q->record()), m_db(db)
    {
    }
    explicit QueryCursor(QSqlQuery *q) : m_q(q), m_record(m_q->record()) {}

    bool next() override { return m_q->next(); }
    QString error() const override
    {
        if (!m_q->lastError().isValid())
            return {};
        // A connection lost while the rows still came is told in the office's words, not the driver's.
        if (m_db.isValid() && Db::connectionLost(m_db))
            return DbText::ListLost;
        return m_q->lastError().text();
    }
    int indexOf(const QString &field) const override { return m_record.indexOf(field); }
    QStringList fields() const override
    {
        QStringList names;
        for (int i = 0; i < m_record.count(); ++i)
            names << m_record.fieldName(i);
        return names;
    }
    bool isNull(int field) const override { return m_q->isNull(field); }
    // Every cell as the query gives it: this road is not the fast one, and keeps the driver's own types.
    bool needsValue(int) const override { return true; }
    QStringView text(int field) override
    {
        m_scratch = m_q->value(field).toString();
        return m_scratch;
    }
    std::optional<qint64> whole(int field) const override { return wholeOf(m_q->value(field)); }
    QVariant value(int field) override { return m_q->value(field); }

private:
    QSqlQuery m_owned;
    QSqlQuery *m_q;
    QSqlRecord m_record;
    QSqlDatabase m_db; // the connection the rows come on, when the cursor ran the statement
    QString m_scratch;
};

// Rows read already, each cell as QSqlQuery gave it (read as QueryCursor reads a query).
class ValuesCursor final : public RowCursor
{
public:
    ValuesCursor(const QStringList &fields, const QList<QVariantList> &rows) : m_fields(fields), m_rows(rows)
    {
    }

    bool next() override { return ++m_row < m_rows.size(); }
    QString error() const override { return {}; }
    QStringList fields() const override { return m_fields; }
    int indexOf(const QString &field) const override { return indexIn(m_fields, field); }
    bool isNull(int field) const override { return cell(field).isNull(); }
    bool needsValue(int) const override { return true; }
    QStringView text(int field) override
    {
        m_scratch = cell(field).toString();
        return m_scratch;
    }
    std::optional<qint64> whole(int field) const override { return wholeOf(cell(field)); }
    QVariant value(int field) override { return cell(field); }

private:
    const QVariant &cell(int field) const
    {
        static const QVariant none;
        const QVariantList &row = m_rows.at(m_row);
        return field >= 0 && field < row.size() ? row.at(field) : none;
    }

    QStringList m_fields;
    QList<QVariantList> m_rows;
    qsizetype m_row = -1;
    QString m_scratch;
};

QSqlQuery run(const QSqlDatabase &db, const SqlStatement &statement, bool forwardOnly,
              const RowCursor::Running &running)
{
    QSqlQuery q(db);
    q.setForwardOnly(forwardOnly);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(statement.sql))
        throw Db::failure(q.lastError());
    for (const QVariant &v : statement.values)
        q.addBindValue(Db::withoutNul(v));
    if (running)
        running(&q);
    const bool ran = q.exec();
    if (running)
        running(nullptr);
    if (!ran)
        throw Db::failure(q.lastError());
    return q;
}

template <typename T> T *nativeHandle(const QVariant &h, const char *typeName)
{
    if (!h.isValid() || qstrcmp(h.typeName(), typeName) != 0 || !h.constData())
        return nullptr;
    return *static_cast<T *const *>(h.constData());
}

// The statement's rows on the connection itself, read natively where the engine allows.
std::unique_ptr<RowCursor> ownRows(const QSqlDatabase &db, const SqlStatement &statement,
                                   const RowCursor::Running &running = {})
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    if (Db::isSqlite(db))
        if (auto *handle = nativeHandle<sqlite3>(db.driver()->handle(), "sqlite3*"))
            return sqliteRows(handle, statement);
    if (db.driverName() == QLatin1String("QPSQL")) {
        QSqlQuery q = run(db, statement, false, running);
        // Qt 6 names the handle's type by the struct behind libpq's typedef (PGresult is struct pg_result).
        if (const auto *result = nativeHandle<PGresult>(q.result()->handle(), "pg_result*"))
            return pgResultRows(std::move(q), result);
        return RowCursor::over(std::move(q));
    }
    return std::make_unique<QueryCursor>(run(db, statement, true, running), db);
}

} // namespace

std::unique_ptr<RowCursor> RowCursor::open(const QSqlDatabase &db, const SqlStatement &statement,
                                           const Running &running)
{
    std::unique_ptr<RowCursor> rows;
    Db::doReconnecting(db, [&] { rows = ownRows(db, statement, running); });
    return rows;
}

static RowCursor::Road s_road = RowCursor::Road::Planned;

void RowCursor::setRoad(Road road)
{
    s_road = road;
}

std::unique_ptr<RowCursor> RowCursor::openInPages(const QSqlDatabase &db, const SqlStatement &statement,
                                                  int firstPage, Plan plan)
{
    const bool thenAll = plan == Plan::FirstPageThenAll || plan == Plan::FirstPagesThenAll;
    if (thenAll && s_road == Road::Cursor)
        plan = Plan::FirstRows;
    if (thenAll && s_road == Road::CursorForAllRows)
        plan = Plan::AllRows;
    std::unique_ptr<RowCursor> rows;
    Db::doReconnecting(db, [&] {
        // Rows the program's connection wrote in a transaction still open are not yet there for a reader.
        const bool reader = db.isOpen() && !Db::inTransaction(db) && s_road != Road::Connection;
        if (reader && db.driverName() == QLatin1String("QPSQL"))
            rows = pagedRows(db, statement, firstPage, plan);
        else if (reader && db.driverName() == QLatin1String("QODBC") && Db::isPostgres(db))
            rows = odbcPagedRows(db, statement, firstPage,
                                 plan == Plan::FirstPagesThenAll ? Plan::FirstPageThenAll : plan);
        if (!rows)
            rows = ownRows(db, statement);
    });
    return rows;
}

std::unique_ptr<RowCursor> RowCursor::ofValues(const QStringList &fields, const QList<QVariantList> &rows)
{
    return std::make_unique<ValuesCursor>(fields, rows);
}

std::unique_ptr<RowCursor> RowCursor::over(QSqlQuery &&query, const QSqlDatabase &db)
{
    return std::make_unique<QueryCursor>(std::move(query), db);
}

std::unique_ptr<RowCursor> RowCursor::reading(QSqlQuery &query)
{
    return std::make_unique<QueryCursor>(&query);
}

void RowCursor::releaseMemory(const QSqlDatabase &db)
{
    if (db.isOpen() && Db::isSqlite(db))
        if (auto *handle = nativeHandle<sqlite3>(db.driver()->handle(), "sqlite3*"))
            sqlite3_db_release_memory(handle);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
