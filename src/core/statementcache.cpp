// The statements Db::exec and Db::execNamed run: one with values is prepared once per connection and kept for
// the next call with the same text, up to MaxCachedStatements, the least recently used idle one making room.
// The caller is handed a query over a result of its own (CachedResult) that reads the kept statement's rows
// and hands the statement back, reset, when the caller's last copy goes; a statement still being read is not
// handed out again, so a loop that runs its own statement once more gets one of its own. It relies on the
// driver's connection handle to tell one session of a connection from the next (a statement of an earlier
// session is never touched again), and on the reconnection (core/reconnect.cpp) calling forgetStatements
// before it makes a session again. Measured against a statement prepared afresh each call (bench/README.md):
// a posting on PostgreSQL takes twice as long without it, and a year's payables regeneration, a write a note,
// 2.3x as long on PostgreSQL and through ODBC and 1.35x on SQLite.
#include "core/db.h"

#include "core/db_p.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <memory>

namespace Db {

namespace {

const QString CacheName = QStringLiteral("vorantik_prepared_statements");

// The prepared statements of one connection: a child of its driver, so removing the connection removes them;
// a changed connection handle (closed, reopened) makes them stale, and they are dropped.
class StatementCache : public QObject
{
public:
    explicit StatementCache(QSqlDriver *driver) : QObject(driver) { setObjectName(CacheName); }
    QHash<QString, StatementPtr> entries;
    // Statements of a session that ended: kept until the driver goes, which frees them without asking a
    // server that no longer knows them.
    QList<StatementPtr> forgotten;
    quintptr handle = 0;
    // Counts the sessions of the connection: a statement of an earlier one is never touched again, as its
    // connection's handles are gone (an ODBC driver frees its statements with the connection).
    quint64 session = 0;
    quint64 clock = 0;
    int prepared = 0;
    int run = 0;
};

} // namespace

quintptr handleOf(const QSqlDriver *driver)
{
    const QVariant h = driver->handle();
    if (!h.isValid() || !h.constData())
        return 0;
    // Every driver hands its native connection pointer (sqlite3 *, PGconn *, SQLHANDLE) in the variant.
    return reinterpret_cast<quintptr>(*static_cast<void *const *>(h.constData()));
}

namespace {

StatementCache *cacheFor(const QSqlDatabase &db, bool create)
{
    QSqlDriver *driver = db.driver();
    if (!driver)
        return nullptr;
    auto *cache =
        static_cast<StatementCache *>(driver->findChild<QObject *>(CacheName, Qt::FindDirectChildrenOnly));
    if (!cache) {
        if (!create)
            return nullptr;
        cache = new StatementCache(driver);
    }
    const quintptr h = handleOf(driver);
    if (cache->handle != h) {
        cache->forgotten += cache->entries.values();
        cache->entries.clear();
        cache->handle = h;
        ++cache->session;
    }
    return cache;
}

// The session of the connection the driver has now (0 before its first prepared statement).
quint64 sessionOf(const QSqlDriver *driver)
{
    const auto *cache = driver ? static_cast<const StatementCache *>(
                                     driver->findChild<QObject *>(CacheName, Qt::FindDirectChildrenOnly))
                               : nullptr;
    return cache ? cache->session : 0;
}

void evictOne(StatementCache *cache)
{
    auto oldest = cache->entries.end();
    for (auto it = cache->entries.begin(); it != cache->entries.end(); ++it)
        if (!(*it)->busy && (oldest == cache->entries.end() || (*it)->lastUsed < (*oldest)->lastUsed))
            oldest = it;
    if (oldest != cache->entries.end())
        cache->entries.erase(oldest);
}

// SQLite finalizes every statement when its connection closes; one kept from before a close and reopen of the
// same connection has no statement handle left.
bool isStale(const QSqlDatabase &db, const CachedStatement &s)
{
    if (s.busy || !Db::isSqlite(db) || !s.query.result())
        return false;
    const QVariant h = s.query.result()->handle();
    return !h.isValid() || !h.constData() || !*static_cast<void *const *>(h.constData());
}

// PostgreSQL forgets prepared statements with its session: a reopened connection says so with this code.
bool isForgottenStatement(const QSqlError &e)
{
    return e.nativeErrorCode() == QLatin1String("26000");
}

} // namespace

// An idle prepared statement for this text, or a newly prepared one (kept when there is room and the text has
// no busy statement already).
StatementPtr acquire(const QSqlDatabase &db, const QString &key, const QString &sql)
{
    StatementCache *cache = cacheFor(db, true);
    const quint64 now = ++cache->clock;
    auto found = cache->entries.constFind(key);
    if (found != cache->entries.cend() && isStale(db, **found)) {
        cache->entries.erase(found);
        found = cache->entries.constFind(key);
    }
    if (found != cache->entries.cend() && !(*found)->busy) {
        (*found)->lastUsed = now;
        (*found)->query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        return *found;
    }
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql))
        throw failure(q.lastError());
    ++cache->prepared;
    auto fresh = std::make_shared<CachedStatement>(std::move(q));
    fresh->lastUsed = now;
    fresh->session = cache->session;
    if (found == cache->entries.cend()) {
        if (cache->entries.size() >= MaxCachedStatements)
            evictOne(cache);
        if (cache->entries.size() < MaxCachedStatements)
            cache->entries.insert(key, fresh);
    }
    return fresh;
}

namespace {

// What a caller of exec() holds: it reads the cached statement's rows, and hands the statement back (reset,
// so SQLite keeps no read snapshot open) when the caller's last copy of the query goes.
class CachedResult final : public QSqlResult
{
public:
    CachedResult(const QSqlDriver *driver, StatementPtr s) : QSqlResult(driver), m_s(std::move(s))
    {
        m_s->busy = true;
        QSqlResult::setNumericalPrecisionPolicy(QSql::HighPrecision);
        synced(true);
    }
    ~CachedResult() override { release(); }

protected:
    QVariant data(int i) override { return q().value(i); }
    bool isNull(int i) override { return q().isNull(i); }
    bool fetch(int i) override { return moved(i == q().at() + 1 ? q().next() : q().seek(i)); }
    bool fetchNext() override { return moved(q().next()); }
    bool fetchPrevious() override { return moved(q().previous()); }
    bool fetchFirst() override { return moved(q().first()); }
    bool fetchLast() override { return moved(q().last()); }
    int size() override { return q().size(); }
    int numRowsAffected() override { return q().numRowsAffected(); }
    QSqlRecord record() const override { return m_s->query.record(); }
    QVariant lastInsertId() const override { return m_s->query.lastInsertId(); }
    void detachFromResultSet() override { q().finish(); }
    void setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy policy) override
    {
        QSqlResult::setNumericalPrecisionPolicy(policy);
        q().setNumericalPrecisionPolicy(policy);
    }

    // A caller that runs other SQL on the query it was handed gets a statement of its own for it.
    bool reset(const QString &sql) override
    {
        detach();
        return synced(q().exec(sql));
    }
    bool savePrepare(const QString &sql) override
    {
        detach();
        return synced(q().prepare(sql));
    }
    bool prepare(const QString &sql) override { return savePrepare(sql); }
    void bindValue(int pos, const QVariant &v, QSql::ParamType t) override
    {
        QSqlResult::bindValue(pos, v, t);
        q().bindValue(pos, v, t);
    }
    void bindValue(const QString &name, const QVariant &v, QSql::ParamType t) override
    {
        q().bindValue(name, v, t);
    }
    bool exec() override
    {
        // addBindValue() keeps its values here without a virtual call.
        if (bindingSyntax() == PositionalBinding) {
            const QVariantList values = boundValues();
            for (int i = 0; i < values.size(); ++i)
                q().bindValue(i, values.at(i));
        }
        return synced(q().exec());
    }

private:
    QSqlQuery &q() { return m_s->query; }
    bool moved(bool ok)
    {
        setAt(q().at());
        return ok;
    }
    bool synced(bool ok)
    {
        setQuery(q().lastQuery());
        setSelect(q().isSelect());
        setActive(q().isActive());
        setAt(q().at());
        setLastError(q().lastError());
        return ok;
    }
    void release()
    {
        if (!m_s)
            return;
        // A query still held when its connection was made again (a COMMIT whose answer was lost, asked about
        // on a new session) has no cursor left to close.
        if (m_s->session == sessionOf(driver()))
            m_s->query.finish();
        m_s->busy = false;
        m_s.reset();
    }
    void detach()
    {
        release();
        m_s = std::make_shared<CachedStatement>(QSqlQuery(driver()->createResult()));
        m_s->busy = true;
        m_s->session = sessionOf(driver());
        q().setNumericalPrecisionPolicy(numericalPrecisionPolicy());
    }

    StatementPtr m_s;
};

template <typename Bind>
QSqlQuery runPrepared(const QSqlDatabase &db, const QString &key, const QString &sql,
                      const QVariantList &values, Bind bind)
{
    StatementPtr s = acquire(db, key, sql);
    ++cacheFor(db, true)->run;
    bind(s->query);
    bool ok = s->query.exec();
    if (!ok && isForgottenStatement(s->query.lastError())) {
        if (StatementCache *cache = cacheFor(db, false)) {
            cache->entries.remove(key);
            cache->forgotten.append(s);
        }
        s = acquire(db, key, sql);
        bind(s->query);
        ok = s->query.exec();
    }
    if (!ok) {
        const QSqlError error = s->query.lastError();
        s->query.finish();
        fail(error, sql, values);
    }
    return QSqlQuery(new CachedResult(db.driver(), std::move(s)));
}

} // namespace

// Before a lost connection is made again: its prepared statements belong to the old session, and a new one
// may come back with the same handle. PostgreSQL's are kept aside (freeing them would ask a server that no
// longer knows them); an ODBC statement is freed while its connection handle still exists.
void forgetStatements(const QSqlDatabase &db)
{
    StatementCache *cache = cacheFor(db, false);
    if (!cache)
        return;
    if (db.driverName() == QLatin1String("QPSQL"))
        cache->forgotten += cache->entries.values();
    cache->entries.clear();
    ++cache->session;
}

static QSqlQuery execOnce(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    if (values.isEmpty()) {
        // PostgreSQL cannot prepare DDL; a statement without values runs as it is.
        ++cacheFor(db, true)->run;
        QSqlQuery q(db);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.exec(sql))
            fail(q.lastError(), sql);
        return q;
    }
    return runPrepared(db, sql, sql, values, [&values](QSqlQuery &q) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, Db::withoutNul(values.at(i)));
    });
}

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
               std::source_location caller)
{
    return runStatement(db, sql, caller, [&] { return execOnce(db, sql, values); });
}

static QSqlQuery execNamedOnce(const QSqlDatabase &db, const QString &sql, const QVariantMap &values)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    // Keyed by the names bound too: a reused statement must not keep a value from a call that bound more.
    QString key = sql;
    for (auto it = values.begin(); it != values.end(); ++it)
        key += QLatin1Char('\x1f') + it.key();
    return runPrepared(db, key, sql, {}, [&values](QSqlQuery &q) {
        for (auto it = values.begin(); it != values.end(); ++it)
            q.bindValue(it.key().startsWith(':') ? it.key() : ':' + it.key(), Db::withoutNul(it.value()));
    });
}

int statementsPrepared(const QSqlDatabase &db)
{
    const StatementCache *cache = cacheFor(db, false);
    return cache ? cache->prepared : 0;
}

int statementsRun(const QSqlDatabase &db)
{
    const StatementCache *cache = cacheFor(db, false);
    return cache ? cache->run : 0;
}

QSqlQuery execNamed(const QSqlDatabase &db, const QString &sql, const QVariantMap &values,
                    std::source_location caller)
{
    return runStatement(db, sql, caller, [&] { return execNamedOnce(db, sql, values); });
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                std::source_location caller)
{
    QSqlQuery q = exec(db, sql, values, caller);
    if (q.next())
        return q.value(0);
    return {};
}

} // namespace Db
