// A write outside any transaction on PostgreSQL: an INSERT, UPDATE or DELETE run on its own is put in a
// transaction of its own, so that a COMMIT whose answer is lost is asked about as every transaction's is
// (core/transaction.cpp) rather than run again. Its rows and counts are read before that COMMIT (KeptResult):
// a session made again to ask leaves nothing of the old statement to read. SQLite, and any statement inside a
// transaction, runs as it is.
#include "core/db.h"

#include "core/db_p.h"

#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>
#include <optional>

namespace Db {

namespace {

// The rows and counts of a write's query, read before its transaction's COMMIT: once a COMMIT whose answer
// was lost has made the connection again, an ODBC statement of the old session has nothing left to read.
class KeptResult final : public QSqlResult
{
public:
    KeptResult(const QSqlDriver *driver, QSqlQuery &q) : QSqlResult(driver)
    {
        m_record = q.record();
        m_rowsAffected = q.numRowsAffected();
        while (q.isSelect() && q.next()) {
            QVariantList row;
            for (int i = 0; i < m_record.count(); ++i)
                row << q.value(i);
            m_rows << row;
        }
        setQuery(q.lastQuery());
        setSelect(q.isSelect());
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }

protected:
    QVariant data(int i) override { return m_rows.at(at()).value(i); }
    bool isNull(int i) override { return data(i).isNull(); }
    bool reset(const QString &) override { return false; }
    bool fetch(int i) override
    {
        if (i < 0 || i >= m_rows.size())
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(m_rows.size()) - 1); }
    int size() override { return isSelect() ? int(m_rows.size()) : -1; }
    int numRowsAffected() override { return m_rowsAffected; }
    QSqlRecord record() const override { return m_record; }

private:
    QSqlRecord m_record;
    QList<QVariantList> m_rows;
    int m_rowsAffected = -1;
};

// An INSERT, UPDATE or DELETE outside any transaction on PostgreSQL. Run as it is, it commits on its own, and
// an answer lost would leave it done or not without a word; run again once the connection is back, a new
// row would meet itself ("ALREADY EXISTS"). In a transaction of its own, its COMMIT is asked about as any
// other's. Reads are still run again: they change nothing.
bool isLoneWrite(const QSqlDatabase &db, const QString &sql)
{
    if (!isPostgres(db) || inTransaction(db))
        return false;
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    const QStringView word = QStringView(sql).mid(i, 6);
    return word.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0;
}

} // namespace

QSqlQuery runStatement(const QSqlDatabase &db, const QString &sql, const std::function<QSqlQuery()> &run)
{
    if (!isLoneWrite(db, sql))
        return runReconnecting(db, run);
    Transaction tx(db);
    std::optional<QSqlQuery> kept;
    {
        QSqlQuery q = runReconnecting(db, run);
        kept.emplace(new KeptResult(db.driver(), q));
    }
    tx.commit();
    return std::move(*kept);
}

} // namespace Db
