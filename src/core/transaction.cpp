#include "core/db.h"

#include "core/constraints.h"
#include "core/sqlitelocks.h"
#include <QCoreApplication>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

namespace Db {

static QHash<QString, int> g_transactionDepth;
// The schema each opened connection works in, so that a connection made again works in it too.
static QHash<QString, QString> g_schemas;
static QMutex g_stateMutex;
// Connections whose server was lost and could not be reached again: the driver has closed them, yet the next
// statement tries again.
static QSet<QString> g_unreachable;
static std::function<void(bool)> g_busyHook;

void setBusyWaitHook(std::function<void(bool waiting)> hook)
{
    g_busyHook = std::move(hook);
}

// SQLite's own timeout waits without a word; this one lets the window show that it waits.
static int sqliteBusyHandler(void *, int count)
{
    constexpr int StepMs = 20;
    if (count == 0 && g_busyHook && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread()) {
        g_busyHook(true);
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            if (g_busyHook)
                g_busyHook(false);
        });
    }
    if (count * StepMs >= SqliteBusyTimeoutMs)
        return 0;
    QThread::msleep(StepMs);
    return 1;
}

static sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(handle.constData());
    return nullptr;
}

static void installBusyHandler(const QSqlDatabase &db)
{
    if (sqlite3 *h = sqliteHandle(db))
        sqlite3_busy_handler(h, sqliteBusyHandler, nullptr);
}

// SQLite's own UPPER changes a to z only, PostgreSQL's every letter: "élise" would find "ÉLISE" on one engine
// and not on the other. This one maps each character to its capital as PostgreSQL's does, one character for
// one, so a LIKE pattern's "_" still stands for one letter. A text of ASCII alone, nearly every one, is
// changed in place without decoding it.
static void unicodeUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    const int bytes = sqlite3_value_bytes(argv[0]);
    const bool ascii = std::all_of(text, text + bytes, [](char c) { return static_cast<uchar>(c) < 0x80; });
    if (ascii) {
        auto *out = static_cast<char *>(sqlite3_malloc(bytes + 1));
        if (!out) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        for (int i = 0; i < bytes; ++i)
            out[i] = (text[i] >= 'a' && text[i] <= 'z') ? char(text[i] - 'a' + 'A') : text[i];
        out[bytes] = '\0';
        sqlite3_result_text(ctx, out, bytes, sqlite3_free);
        return;
    }
    QList<uint> points = QString::fromUtf8(text, bytes).toUcs4();
    for (uint &p : points)
        p = QChar::toUpper(char32_t(p));
    const QByteArray out =
        QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size()).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void installSqliteFunctions(const QSqlDatabase &db)
{
    // Deterministic: an index on UPPER(column) stays usable, and UPPER(?) is worked out once a statement.
    if (sqlite3 *h = sqliteHandle(db))
        sqlite3_create_function_v2(h, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, unicodeUpper, nullptr, nullptr, nullptr);
}

// Braces only where the value needs them: the PostgreSQL driver takes a braced password apart, but keeps the
// braces of a braced user name.
static QString quoteOdbcValue(const QString &value)
{
    static const QString special = QStringLiteral(";{}=");
    const bool plain = value.trimmed() == value &&
                       std::none_of(value.begin(), value.end(), [](QChar c) { return special.contains(c); });
    return plain ? value : '{' + QString(value).replace('}', "}}") + '}';
}

QString odbcConnectString(const AppSettings::DatabaseSettings &s)
{
    // A data-source name holds none of ODBC's special characters; drivers look it up as written, braces and
    // all.
    QString out = s.name.contains('=') ? s.name : "DSN=" + s.name.trimmed();
    if (!s.user.isEmpty())
        out += ";UID=" + quoteOdbcValue(s.user);
    if (!s.password.isEmpty())
        out += ";PWD=" + quoteOdbcValue(s.password);
    return out;
}

// Qt's ODBC driver puts "DSN=" before a name that says neither DRIVER= nor SERVER=, and adds the user name
// and password unquoted: it is given the whole quoted string instead, in the form it passes on unchanged.
static QString odbcDatabaseName(const AppSettings::DatabaseSettings &s)
{
    const QString full = odbcConnectString(s);
    if (full.contains("DRIVER=", Qt::CaseInsensitive) || full.contains("SERVER=", Qt::CaseInsensitive) ||
        !full.startsWith("DSN="))
        return full;
    return full.mid(4);
}

// Creates the embedded database file owner-only: it holds every record of the office.
static bool prepareSqliteFile(const QString &path, QString *error)
{
    if (QFileInfo::exists(path))
        return true;
    return AppSettings::createPrivateFile(path, error);
}

// The office's statements read a few thousand rows at most; the server's compiling of their expressions,
// which its cost estimate for a long list or a ten-year total sets off, costs such a statement 50-150 ms and
// saves it less. A server without it refuses the setting, which changes nothing.
static void noExpressionCompiling(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET jit = off"));
}

static void watchLocks(const QSqlDatabase &db);

static bool setUpOpened(const QSqlDatabase &db, const QString &schema, QString *error)
{
    if (isSqlite(db)) {
        installBusyHandler(db);
        installSqliteFunctions(db);
        QSqlQuery q(db);
        q.exec("PRAGMA foreign_keys = ON");
        q.exec("PRAGMA journal_mode = WAL");
        // 16 MiB of pages rather than SQLite's 2 MiB: every window shares this connection, and a window's
        // press reads the pages of its statuses, its figures and its list; with the smaller cache a press
        // read again from the file what the last one had just read.
        q.exec("PRAGMA cache_size = -16384");
        watchLocks(db);
    }
    {
        QMutexLocker lock(&g_stateMutex);
        g_schemas.insert(db.connectionName(), schema);
    }
    if (isPostgres(db))
        noExpressionCompiling(db);
    if (!schema.isEmpty() && isPostgres(db)) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET search_path TO \"%1\"").arg(QString(schema).remove('"')))) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

bool open(const AppSettings::DatabaseSettings &s, const QString &connectionName, QString *error)
{
    if (!QSqlDatabase::isDriverAvailable(s.driver)) {
        if (error)
            *error = QStringLiteral("The database driver %1 is not installed.").arg(s.driver);
        return false;
    }
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(s.driver, connectionName);
    db.setDatabaseName(s.name);
    if (s.driver == "QSQLITE") {
        if (!prepareSqliteFile(s.name, error))
            return false;
    } else if (s.driver == "QODBC") {
        db.setDatabaseName(odbcDatabaseName(s));
    } else {
        if (!s.host.isEmpty())
            db.setHostName(s.host);
        if (s.port)
            db.setPort(s.port);
        db.setUserName(s.user);
        db.setPassword(s.password);
    }
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return setUpOpened(db, s.schema, error);
}

// A pointer-valued driver handle (PGconn*, SQLHDBC) that is still set: the connection was not closed on
// purpose.
static bool hasLiveHandle(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    return h.isValid() && h.constData() && *static_cast<void *const *>(h.constData()) != nullptr;
}

static bool markedUnreachable(const QSqlDatabase &db)
{
    QMutexLocker lock(&g_stateMutex);
    return g_unreachable.contains(db.connectionName());
}

static void markUnreachable(const QSqlDatabase &db, bool unreachable)
{
    QMutexLocker lock(&g_stateMutex);
    if (unreachable)
        g_unreachable.insert(db.connectionName());
    else
        g_unreachable.remove(db.connectionName());
}

bool connectionLost(const QSqlDatabase &db)
{
    if (!db.isValid())
        return false;
    // An SQLite file's connection is lost only when closed for its locks and not opened again yet.
    if (isSqlite(db))
        return !db.isOpen() && markedUnreachable(db);
    if (!db.isOpen() && markedUnreachable(db))
        return true;
    if (!hasLiveHandle(db))
        return false;
    if (db.driverName() == "QODBC") {
        if (!db.isOpen())
            return false;
        SQLHDBC hdbc = *static_cast<const SQLHDBC *>(db.driver()->handle().constData());
        SQLUINTEGER dead = SQL_CD_FALSE;
        return SQL_SUCCEEDED(SQLGetConnectAttr(hdbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
               dead == SQL_CD_TRUE;
    }
    // PostgreSQL's driver reports a connection whose server went away as not open.
    return !db.isOpen();
}

static void forgetStatements(const QSqlDatabase &db);

// Makes a lost connection again; false with the driver's text when the server cannot be reached.
static bool reopenOnce(const QSqlDatabase &db, QString *error)
{
    QString schema;
    {
        QMutexLocker lock(&g_stateMutex);
        schema = g_schemas.value(db.connectionName());
    }
    forgetStatements(db);
    QSqlDatabase again = db;
    again.close();
    // Until it opens, the connection stays lost: the next statement tries again (the server may still be
    // starting), rather than finding a connection closed as if on purpose.
    markUnreachable(db, true);
    if (!again.open()) {
        *error = again.lastError().text().trimmed();
        return false;
    }
    if (!setUpOpened(again, schema, error)) {
        again.close();
        return false;
    }
    markUnreachable(db, false);
    return true;
}

// When a file dialog has dropped the file's locks, the guard (core/sqlitelocks.h) closes the connection and
// opens it here again. Inside a transaction it stays closed: the transaction fails as one cut off, and the
// next statement after it opens the connection.
static void watchLocks(const QSqlDatabase &db)
{
    SqliteLocks::watch(db, {{}, [name = db.connectionName()] {
                                const QSqlDatabase c = QSqlDatabase::database(name, false);
                                QString error;
                                if (inTransaction(c))
                                    markUnreachable(c, true);
                                else if (!reopenOnce(c, &error))
                                    qWarning().noquote() << "The database cannot be opened again:" << error;
                            }});
}

static void reopen(const QSqlDatabase &db)
{
    QString error;
    if (!reopenOnce(db, &error))
        throw DbError(DbText::Restart.arg(error));
}

void doReconnecting(const QSqlDatabase &db, const std::function<void()> &run)
{
    if (connectionLost(db)) {
        if (inTransaction(db))
            throw DbError(DbText::LostInTransaction);
        reopen(db);
    }
    try {
        run();
        return;
    } catch (const DbError &) {
        if (!connectionLost(db))
            throw;
        if (inTransaction(db))
            throw DbError(DbText::LostInTransaction);
        reopen(db);
    }
    run();
}

QSqlQuery runReconnecting(const QSqlDatabase &db, const std::function<QSqlQuery()> &run)
{
    std::optional<QSqlQuery> result;
    doReconnecting(db, [&] { result.emplace(run()); });
    return std::move(*result);
}

FileTrouble fileTrouble(const QSqlError &error)
{
    // PostgreSQL's codes are five characters (SQLSTATE); SQLite's are numbers below 10000, extended codes
    // included.
    const QString native = error.nativeErrorCode();
    if (native.size() == 5)
        return native == QLatin1String("53100") ? FileTrouble::DiskFull : FileTrouble::None;
    bool number = false;
    const int code = native.toInt(&number) & 0xff;
    if (!number)
        return FileTrouble::None;
    switch (code) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FileTrouble::Damaged;
    case SQLITE_FULL:
        return FileTrouble::DiskFull;
    // A read-only file, folder or file system, or the -wal/-shm files that cannot be made beside the file.
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return FileTrouble::NotWritable;
    default:
        return FileTrouble::None;
    }
}

DbError failure(const QSqlError &error)
{
    // SQLITE_BUSY and SQLITE_LOCKED: another connection held the lock past the busy timeout.
    const QString code = error.nativeErrorCode();
    if (error.driverText().contains("database is locked") || error.databaseText() == "database is locked" ||
        ((code == "5" || code == "6") && error.databaseText().contains("locked")))
        return DbError(DbText::Busy);
    switch (fileTrouble(error)) {
    case FileTrouble::DiskFull:
        return DbError(DbText::DiskFull);
    case FileTrouble::Damaged:
        return DbError(DbText::Damaged.arg(error.databaseText()));
    case FileTrouble::NotWritable:
        return DbError(DbText::NotWritable.arg(error.databaseText()));
    case FileTrouble::None:
        break;
    }
    return DbError(error.text());
}

void close(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen() && isSqlite(db)) {
            forgetStatements(db);
            QSqlQuery q(db);
            // A bounded sample: closing stays quick on a ten-year file.
            q.exec("PRAGMA analysis_limit = 1000");
            q.exec("PRAGMA optimize");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QSqlDatabase main()
{
    return QSqlDatabase::database(MainConnection, false);
}

QSqlDatabase clone(const QSqlDatabase &db, const QString &connectionName)
{
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase existing = QSqlDatabase::database(connectionName, false);
        if (existing.isOpen())
            return existing;
        QSqlDatabase::removeDatabase(connectionName);
    }
    QSqlDatabase c = QSqlDatabase::cloneDatabase(db, connectionName);
    if (c.open()) {
        QSqlQuery q(c);
        if (isSqlite(c)) {
            installBusyHandler(c);
            installSqliteFunctions(c);
            q.exec("PRAGMA foreign_keys = ON");
            watchLocks(c);
        }
        {
            QMutexLocker lock(&g_stateMutex);
            g_schemas.insert(connectionName, g_schemas.value(db.connectionName()));
        }
        if (isPostgres(c)) {
            // Keep the schema the original works in.
            QSqlQuery sp(db);
            if (sp.exec("SHOW search_path") && sp.next())
                q.exec("SET search_path TO " + sp.value(0).toString());
            noExpressionCompiling(c);
        }
    }
    return c;
}

bool isPostgres(const QSqlDatabase &db)
{
    return db.driver() && db.driver()->dbmsType() == QSqlDriver::PostgreSQL;
}

bool isSqlite(const QSqlDatabase &db)
{
    return db.driver() && db.driver()->dbmsType() == QSqlDriver::SQLite;
}

namespace {

// A prepared statement kept for the next call with the same text. Busy while a caller still reads the query
// it produced, so a statement re-entered meanwhile (a loop over its rows that runs it again) gets one of its
// own.
struct CachedStatement
{
    explicit CachedStatement(QSqlQuery &&q) : query(std::move(q)) {}
    QSqlQuery query;
    bool busy = false;
    quint64 lastUsed = 0;
    quint64 session = 0; // the connection's session it was prepared in (StatementCache::session)
};
using StatementPtr = std::shared_ptr<CachedStatement>;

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

quintptr handleOf(const QSqlDriver *driver)
{
    const QVariant h = driver->handle();
    if (!h.isValid() || !h.constData())
        return 0;
    // Every driver hands its native connection pointer (sqlite3 *, PGconn *, SQLHANDLE) in the variant.
    return reinterpret_cast<quintptr>(*static_cast<void *const *>(h.constData()));
}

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

void fail(const QSqlError &error, const QString &sql, const QVariantList &values)
{
    if (const auto broken = Constraints::identify(error, sql, values))
        throw ConstraintError(broken->message, broken->constraint, broken->focus);
    throw failure(error);
}

// Before a lost connection is made again: its prepared statements belong to the old session, and a new one
// may come back with the same handle. PostgreSQL's are kept aside (freeing them would ask a server that no
// longer knows them); an ODBC statement is freed while its connection handle still exists.
static void forgetStatements(const QSqlDatabase &db)
{
    StatementCache *cache = cacheFor(db, false);
    if (!cache)
        return;
    if (db.driverName() == QLatin1String("QPSQL"))
        cache->forgotten += cache->entries.values();
    cache->entries.clear();
    ++cache->session;
}

// PostgreSQL's driver takes a NUL in a bound text for the end of the text and sends a broken statement, where
// SQLite keeps it and compares past it: the NUL is taken out on every engine, as TextBounds does with what a
// window writes. A text without one is bound as it is, not copied.
QVariant withoutNul(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString &text = *static_cast<const QString *>(value.constData());
    return text.contains(QChar(u'\0')) ? QVariant(QString(text).remove(QChar(u'\0'))) : value;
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

} // namespace

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    return runStatement(db, sql, [&] { return execOnce(db, sql, values); });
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

QSqlQuery execNamed(const QSqlDatabase &db, const QString &sql, const QVariantMap &values)
{
    return runStatement(db, sql, [&] { return execNamedOnce(db, sql, values); });
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(db, sql, values);
    if (q.next())
        return q.value(0);
    return {};
}

bool inTransaction(const QSqlDatabase &db)
{
    QMutexLocker lock(&g_stateMutex);
    return g_transactionDepth.value(db.connectionName()) > 0;
}

void enterTransaction(const QSqlDatabase &db)
{
    QMutexLocker lock(&g_stateMutex);
    ++g_transactionDepth[db.connectionName()];
}

void leaveTransaction(const QSqlDatabase &db)
{
    QMutexLocker lock(&g_stateMutex);
    if (--g_transactionDepth[db.connectionName()] <= 0)
        g_transactionDepth.remove(db.connectionName());
}

// Starts the transaction, on a connection made again first when the server was lost since the last statement.
static void begin(const QSqlDatabase &db)
{
    runReconnecting(db, [&db] {
        QSqlQuery q(db);
        if (isSqlite(db)) {
            // Take the write lock at once, so two workstations never interleave their reads and writes.
            if (!q.exec("BEGIN IMMEDIATE"))
                throw failure(q.lastError());
        } else if (QSqlDatabase open = db; !open.transaction()) {
            throw failure(open.lastError());
        }
        return q;
    });
}

// What the open transaction of each connection wrote, for the question asked when its COMMIT loses its
// answer.
namespace {
struct PendingSave
{
    QList<SavedDocument> documents;
};
} // namespace
static QHash<QString, PendingSave> g_pending;
static thread_local SaveWatch *t_watch = nullptr;

SaveWatch::SaveWatch() : m_outer(t_watch)
{
    t_watch = this;
}

SaveWatch::~SaveWatch()
{
    t_watch = m_outer;
}

void noteSaved(const QSqlDatabase &db, const SavedDocument &document)
{
    {
        QMutexLocker lock(&g_stateMutex);
        PendingSave &pending = g_pending[db.connectionName()];
        if (!pending.documents.contains(document))
            pending.documents.append(document);
    }
    for (SaveWatch *w = t_watch; w; w = w->m_outer)
        if (!w->m_documents.contains(document))
            w->m_documents.append(document);
}

static PendingSave takePending(const QSqlDatabase &db)
{
    QMutexLocker lock(&g_stateMutex);
    return g_pending.take(db.connectionName());
}

namespace {

// Who the open transaction is on the server, learnt before its COMMIT: its id, its session, when the server
// started, and the token it wrote.
struct ServerTransaction
{
    QString id;
    qint64 session = 0;
    QString serverStart;
    QString token;
    bool xid8 = true; // the id and its status through the functions of PostgreSQL 13 and later
};

enum class Verdict
{
    Kept,
    NotKept,
    Unreachable
};

// How long a lost session that the server still runs is waited for, once ended, before the outcome is called
// unknown.
constexpr int LostSessionWaitMs = 10000;

QHash<quintptr, int> g_serverVersions;

int serverVersion(const QSqlDatabase &db)
{
    const quintptr handle = handleOf(db.driver());
    {
        QMutexLocker lock(&g_stateMutex);
        if (const auto it = g_serverVersions.constFind(handle); it != g_serverVersions.cend())
            return *it;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT CAST(current_setting('server_version_num') AS INTEGER)")) || !q.next())
        return 0;
    const int version = q.value(0).toInt();
    QMutexLocker lock(&g_stateMutex);
    g_serverVersions.insert(handle, version);
    return version;
}

[[noreturn]] void failInTransaction(const QSqlDatabase &db, const QSqlError &error)
{
    if (connectionLost(db))
        throw DbError(DbText::LostInTransaction);
    throw failure(error);
}

// 128 random bits as hex: a token no other save writes.
QString newSaveToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

// None when the transaction wrote nothing: a COMMIT with nothing to keep loses nothing.
//
// The same round trip writes the transaction's token (db/046), only when the transaction has written already:
// a token written by one that had not would give it an id, and a COMMIT to lose. It takes away a few tokens
// older than a day too, passing over those another save is taking away, so that no save waits on another
// for them; a token is asked about only seconds after its COMMIT. The statement is prepared once a session
// and kept with exec()'s, though not counted among the statements run: planned once, it costs a save no more
// than the plain read of the id did.
std::optional<ServerTransaction> serverTransaction(const QSqlDatabase &db)
{
    const int version = serverVersion(db);
    if (version == 0 && connectionLost(db))
        throw DbError(DbText::LostInTransaction);
    const bool xid8 = version >= 130000;
    const QString token = newSaveToken();
    const QString sql =
        QStringLiteral(
            "WITH x AS (SELECT %1 AS id), "
            "made AS (INSERT INTO M_TBL_SAVE_TOKEN (TOKEN) SELECT CAST(? AS VARCHAR) FROM x "
            "WHERE x.id IS NOT NULL), "
            "gone AS (DELETE FROM M_TBL_SAVE_TOKEN WHERE TOKEN IN (SELECT t.TOKEN FROM M_TBL_SAVE_TOKEN t, x "
            "WHERE x.id IS NOT NULL AND t.MADE < CURRENT_TIMESTAMP - INTERVAL '1 day' ORDER BY t.MADE "
            "LIMIT 4 FOR UPDATE OF t SKIP LOCKED)) "
            "SELECT CAST(x.id AS TEXT), pg_backend_pid(), CAST(pg_postmaster_start_time() AS TEXT) FROM x")
            .arg(xid8 ? QStringLiteral("pg_current_xact_id_if_assigned()")
                      : QStringLiteral("txid_current_if_assigned()"));
    StatementPtr statement;
    try {
        statement = acquire(db, sql, sql);
    } catch (const DbError &) {
        if (connectionLost(db))
            throw DbError(DbText::LostInTransaction);
        throw;
    }
    QSqlQuery &q = statement->query;
    q.bindValue(0, token);
    if (!q.exec() || !q.next())
        failInTransaction(db, q.lastError());
    std::optional<ServerTransaction> out;
    if (!q.isNull(0) && !q.value(0).toString().isEmpty())
        out = ServerTransaction{q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toString(), token,
                                xid8};
    q.finish();
    return out;
}

// A query of the question, not in any transaction: its error is looked at, not thrown.
bool ask(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    if (!q.prepare(sql))
        return false;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    return q.exec();
}

// The server restarted since the transaction began: a transaction whose last writes the stop lost may see
// its id handed out again, and a number drawn inside it drawn again by another workstation's save, so only
// its token decides.
bool serverRestarted(const QSqlDatabase &db, const ServerTransaction &t)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT CAST(pg_postmaster_start_time() AS TEXT)")) || !q.next())
        throw failure(q.lastError());
    return q.value(0).toString() != t.serverStart;
}

Verdict tokenSays(const QSqlDatabase &db, const ServerTransaction &t)
{
    QSqlQuery q(db);
    if (!ask(q, QStringLiteral("SELECT 1 FROM M_TBL_SAVE_TOKEN WHERE TOKEN = ?"), {t.token}))
        throw failure(q.lastError());
    return q.next() ? Verdict::Kept : Verdict::NotKept;
}

// The lost session is still open on the server (it has not noticed its client went, or its COMMIT is still
// running): it is ended, and what it leaves is final.
void endLostSession(const QSqlDatabase &db, const ServerTransaction &t)
{
    const quint64 xid = t.id.toULongLong() & 0xffffffffu;
    QSqlQuery q(db);
    ask(q,
        QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = ? AND "
                       "CAST(backend_xid AS TEXT) = ?"),
        {t.session, QString::number(xid)});
}

// The answer to COMMIT was lost: the connection is made again and the server asked what became of the
// transaction, until it can say.
Verdict askAfterLostCommit(const QSqlDatabase &db, const ServerTransaction &t, QString *why)
{
    QElapsedTimer waited;
    waited.start();
    bool again = true;
    for (;;) {
        if ((again || connectionLost(db)) && !reopenOnce(db, why))
            return Verdict::Unreachable;
        again = false;
        try {
            if (serverRestarted(db, t))
                return tokenSays(db, t);
            QSqlQuery q(db);
            const bool asked =
                ask(q,
                    t.xid8 ? QStringLiteral("SELECT CAST(pg_xact_status(CAST(? AS xid8)) AS TEXT)")
                           : QStringLiteral("SELECT txid_status(CAST(? AS BIGINT))"),
                    {t.id});
            if (!asked) {
                // An id past the server's newest: the stop lost every write of the transaction.
                if (q.lastError().nativeErrorCode() == QLatin1String("22023") ||
                    q.lastError().databaseText().contains(QLatin1String("in the future")))
                    return Verdict::NotKept;
                throw failure(q.lastError());
            }
            const QString status = q.next() ? q.value(0).toString() : QString();
            if (status == QLatin1String("committed"))
                return Verdict::Kept;
            if (status == QLatin1String("aborted"))
                return Verdict::NotKept;
            if (status != QLatin1String("in progress")) {
                *why = QStringLiteral("The server no longer knows transaction %1.").arg(t.id);
                return Verdict::Unreachable;
            }
            endLostSession(db, t);
        } catch (const DbError &e) {
            if (!connectionLost(db)) {
                *why = e.text();
                return Verdict::Unreachable;
            }
        }
        if (waited.elapsed() > LostSessionWaitMs) {
            *why = QStringLiteral("The server still runs the session that was saving.");
            return Verdict::Unreachable;
        }
        QThread::msleep(50);
    }
}

} // namespace

} // namespace Db

CommitUnknown::CommitUnknown(const QString &serverText, const QList<SavedDocument> &documents)
    : DbError(DbText::MaybeSaved.arg(
          serverText,
          documents.isEmpty()
              ? QStringLiteral("What this action wrote")
              : QStringLiteral("%1 No %2").arg(documents.constFirst().code).arg(documents.constFirst().no),
          QStringLiteral("its list"))),
      m_serverText(serverText), m_documents(documents)
{
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.isOpen() && !Db::connectionLost(m_db))
        throw DbError(QStringLiteral("The database connection is not open."));
    Db::begin(m_db);
    m_open = true;
    if (!Db::inTransaction(m_db))
        Db::takePending(m_db);
    Db::enterTransaction(m_db);
}

Transaction::~Transaction()
{
    if (m_open) {
        if (Db::isSqlite(m_db)) {
            QSqlQuery q(m_db);
            q.exec("ROLLBACK");
        } else {
            m_db.rollback();
        }
        Db::leaveTransaction(m_db);
        if (!Db::inTransaction(m_db))
            Db::takePending(m_db);
    }
}

CommitOutcome Transaction::commit()
{
    if (!m_open)
        return CommitOutcome::Answered;
    if (Db::isSqlite(m_db)) {
        QSqlQuery q(m_db);
        if (!q.exec("COMMIT"))
            throw Db::failure(q.lastError());
        m_open = false;
        Db::leaveTransaction(m_db);
        Db::takePending(m_db);
        return CommitOutcome::Answered;
    }
    const std::optional<Db::ServerTransaction> server =
        Db::isPostgres(m_db) ? Db::serverTransaction(m_db) : std::nullopt;
    if (!m_db.commit()) {
        const QSqlError err = m_db.lastError();
        if (!Db::connectionLost(m_db))
            throw Db::failure(err);
        // The server may have made the transaction durable before the connection went: it is asked, never
        // guessed.
        m_open = false;
        Db::leaveTransaction(m_db);
        const Db::PendingSave pending = Db::takePending(m_db);
        if (!server)
            throw DbError(DbText::LostInTransaction);
        QString why;
        switch (Db::askAfterLostCommit(m_db, *server, &why)) {
        case Db::Verdict::Kept:
            for (Db::SaveWatch *w = Db::t_watch; w; w = w->m_outer)
                w->m_confirmedAfterLoss = true;
            return CommitOutcome::ConfirmedAfterLoss;
        case Db::Verdict::NotKept:
            throw DbError(DbText::NotSavedAfterLoss);
        case Db::Verdict::Unreachable:
            throw CommitUnknown(why, pending.documents);
        }
    }
    m_open = false;
    Db::leaveTransaction(m_db);
    if (!Db::inTransaction(m_db))
        Db::takePending(m_db);
    return CommitOutcome::Answered;
}

namespace Dialect {

QString ilike(const QString &column)
{
    return QStringLiteral("UPPER(%1) LIKE UPPER(?) ESCAPE '\\'").arg(column);
}

QString like(const QString &column)
{
    return QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(column);
}

QString escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == '\\' || c == '%' || c == '_')
            out += '\\';
        out += c;
    }
    return out;
}

QString likeContains(const QString &text)
{
    return '%' + escapeLike(text) + '%';
}

QString likePrefix(const QString &text)
{
    return escapeLike(text) + '%';
}

QString likeAsTyped(const QString &text)
{
    return QString(text).replace('\\', QStringLiteral("\\\\"));
}

QString now(const QSqlDatabase &db)
{
    return Db::isSqlite(db) ? QStringLiteral("datetime('now','localtime')")
                            : QStringLiteral("LOCALTIMESTAMP(0)");
}

QString forUpdate(const QSqlDatabase &db)
{
    return Db::isPostgres(db) ? QStringLiteral(" FOR UPDATE") : QString();
}

QString dayMonthYear(const QSqlDatabase &db, const QString &expr)
{
    return Db::isPostgres(db) ? QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(expr)
                              : QStringLiteral("strftime('%d/%m/%Y', %1)").arg(expr);
}

QString monthDayYear(const QSqlDatabase &db, const QString &expr)
{
    if (Db::isPostgres(db))
        return QStringLiteral("to_char(%1, 'Mon') || ' ' || lpad(to_char(%1, 'FMDD'), 2, ' ') || ' ' || "
                              "to_char(%1, 'YYYY')")
            .arg(expr);
    return QStringLiteral(
               "substr('JanFebMarAprMayJunJulAugSepOctNovDec', 3 * CAST(strftime('%m', %1) AS INTEGER) - 2, "
               "3) || ' ' || substr(' ' || CAST(CAST(strftime('%d', %1) AS INTEGER) AS TEXT), -2) || ' ' || "
               "strftime('%Y', %1)")
        .arg(expr);
}

QString plainNumber(const QSqlDatabase &db, const QString &expr)
{
    if (Db::isPostgres(db))
        return QStringLiteral("RTRIM(RTRIM(CAST(%1 AS VARCHAR), '0'), '.')").arg(expr);
    return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
}

QString sumPaise(const QSqlDatabase &db, const QString &expr)
{
    if (Db::isSqlite(db))
        return QStringLiteral("COALESCE(SUM(CAST(ROUND((%1) * 100) AS INTEGER)), 0)").arg(expr);
    return QStringLiteral("CAST(COALESCE(SUM(%1), 0) * 100 AS BIGINT)").arg(expr);
}

QString statusOrder(const QSqlDatabase &db, const QString &column)
{
    return Db::isSqlite(db) ? column + QStringLiteral(" COLLATE RTRIM") : column;
}

QString unindexed(const QString &column)
{
    return QStringLiteral("COALESCE(") + column + QStringLiteral(", NULL)");
}

QStringList tables(const QSqlDatabase &db)
{
    QStringList out;
    if (Db::isPostgres(db)) {
        QSqlQuery q = Db::exec(db, "SELECT table_name FROM information_schema.tables "
                                   "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'");
        while (q.next())
            out << q.value(0).toString().toUpper();
        return out;
    }
    for (const QString &t : db.tables(QSql::Tables))
        out << t.toUpper();
    return out;
}

LetterCase letterCase(const QSqlDatabase &db)
{
    LetterCase c;
    if (!Db::isPostgres(db))
        return c;
    // Asked of UPPER itself, not read from the catalogue: a database of another locale provider folds as its
    // provider does, whatever its character type says.
    QSqlQuery q =
        Db::exec(db,
                 "SELECT CASE WHEN UPPER(CAST(? AS VARCHAR)) = CAST(? AS VARCHAR) THEN 1 ELSE 0 END, "
                 "current_database(), datctype, pg_encoding_to_char(encoding) FROM pg_database "
                 "WHERE datname = current_database()",
                 {QStringLiteral("\u00e9"), QStringLiteral("\u00c9")});
    if (q.next()) {
        c.everyLetter = q.value(0).toInt() == 1;
        c.database = q.value(1).toString();
        c.ctype = q.value(2).toString();
        c.encoding = q.value(3).toString();
    }
    return c;
}

} // namespace Dialect
