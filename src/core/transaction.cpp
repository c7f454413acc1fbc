// Transactions, and what became of one whose COMMIT lost its answer. Each connection counts its open
// transactions and notes the documents they wrote (for the message that names them); on SQLite a transaction
// takes the file's write lock at once. On PostgreSQL a transaction that wrote learns its id, its session and
// when it began, and writes a token of its own, in one round trip before its COMMIT. When the COMMIT's answer
// is lost, the connection is made again (core/reconnect.cpp), the lost session ended if the server still
// runs it, and once it has gone the token alone (M_TBL_SAVE_TOKEN) says whether the server kept the
// transaction.
// Neither the transaction's id nor a number drawn inside it can say so: a restart, or the recovery after a
// crash of any server process (which leaves the server's start unchanged), may hand both out again to another
// workstation's save.
#include "core/db.h"

#include "core/connectionfailure.h"
#include "core/db_p.h"
#include "core/sqlitelocks.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <atomic>
#include <optional>
#include <sqlite3.h>

namespace Db {

static QHash<QString, int> g_transactionDepth;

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

// Starts the transaction, on a connection made again first when the server was lost since the last statement,
// or when the SQLite file's locks were dropped since (no write lands in a log another process has deleted).
static void begin(const QSqlDatabase &db)
{
    if (isSqlite(db))
        SqliteLocks::check();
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

// Who the open transaction is on the server, learnt before its COMMIT: its session, when it began, and the
// token it wrote. Its id only tells whether it wrote: no outcome is read from it.
struct ServerTransaction
{
    qint64 session = 0;
    QString began;
    QString token;
};

enum class Verdict
{
    Kept,
    NotKept,
    Unreachable
};

// How long a lost session that the server still runs is waited for, once ended, or a server recovering from
// a crash for its first connection, before the outcome is called unknown.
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
            "SELECT CAST(x.id AS TEXT), pg_backend_pid(), CAST(now() AS TEXT) FROM x")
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
        out = ServerTransaction{q.value(1).toLongLong(), q.value(2).toString(), token};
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

Verdict tokenSays(const QSqlDatabase &db, const ServerTransaction &t)
{
    QSqlQuery q(db);
    if (!ask(q, QStringLiteral("SELECT 1 FROM M_TBL_SAVE_TOKEN WHERE TOKEN = ?"), {t.token}))
        throw failure(q.lastError());
    return q.next() ? Verdict::Kept : Verdict::NotKept;
}

// The session that lost its answer: its process, begun before the transaction. A session made after a crash
// or a restart began later, whatever process it was given.
constexpr char LostSessionWhere[] = "pid = ? AND backend_start <= CAST(? AS TIMESTAMP WITH TIME ZONE)";

// True while the lost session is still on the server (it has not noticed its client went, or its COMMIT is
// still running): until it has gone, its token may yet be written.
bool lostSessionRuns(const QSqlDatabase &db, const ServerTransaction &t)
{
    QSqlQuery q(db);
    if (!ask(q, QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE ") + QLatin1String(LostSessionWhere),
             {t.session, t.began}))
        throw failure(q.lastError());
    return q.next();
}

void endLostSession(const QSqlDatabase &db, const ServerTransaction &t)
{
    QSqlQuery q(db);
    ask(q,
        QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE ") +
            QLatin1String(LostSessionWhere),
        {t.session, t.began});
}

// The answer to COMMIT was lost: the connection is made again and, once the lost session has gone, the
// token decides. A server recovering from a crash is waited for a while; one that cannot be
// reached leaves the outcome unknown, said in the office's words.
Verdict askAfterLostCommit(const QSqlDatabase &db, const ServerTransaction &t, QString *why)
{
    QElapsedTimer waited;
    waited.start();
    bool again = true;
    for (;;) {
        if (again || connectionLost(db)) {
            QString driverText;
            if (!reopenOnce(db, &driverText)) {
                if (!ConnectionFailure::serverRecovering(driverText) ||
                    waited.elapsed() > LostSessionWaitMs) {
                    *why = ConnectionFailure::serverGone(db.driverName(), driverText);
                    return Verdict::Unreachable;
                }
                QThread::msleep(100);
                continue;
            }
        }
        again = false;
        try {
            if (!lostSessionRuns(db, t))
                return tokenSays(db, t);
            endLostSession(db, t);
        } catch (const DbError &e) {
            if (!connectionLost(db)) {
                *why = ConnectionFailure::serverGone(db.driverName(), e.text());
                return Verdict::Unreachable;
            }
        }
        if (waited.elapsed() > LostSessionWaitMs) {
            *why = QStringLiteral("The database server still runs the session that was saving.");
            return Verdict::Unreachable;
        }
        QThread::msleep(50);
    }
}

} // namespace

// SQLite ends the transaction itself on some failures of its COMMIT, an I/O error among them. With the
// transaction still open, or ended by a failed write of its pages or log frames (before the point where a
// COMMIT holds), nothing was saved, told so; ended by any other I/O error, the COMMIT may have passed that
// point (the journal it deletes last already gone, say) and the save be in the file: it is told so, never
// told not saved.
void sqliteCommitFailed(const QSqlDatabase &db, const QSqlError &error, bool &open)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    sqlite3 *handle = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0
                          ? *static_cast<sqlite3 *const *>(h.constData())
                          : nullptr;
    const int code = handle ? sqlite3_extended_errcode(handle) : error.nativeErrorCode().toInt();
    const bool ioError = (code & 0xff) == SQLITE_IOERR;
    const DbError notSaved =
        ioError ? DbError(DbText::NotWrittenWhileSaving.arg(error.databaseText())) : failure(error);
    if (!handle || sqlite3_get_autocommit(handle) == 0)
        throw notSaved;
    open = false;
    leaveTransaction(db);
    const PendingSave pending = takePending(db);
    if (!ioError || code == SQLITE_IOERR_WRITE)
        throw notSaved;
    throw DbError(DbText::maybeWritten(error.databaseText(),
                                       pending.documents.isEmpty() ? QStringLiteral("What this action wrote")
                                                                   : SavedDocument::names(pending.documents),
                                       pending.documents.size()));
}

} // namespace Db

QString SavedDocument::names(const QList<SavedDocument> &documents)
{
    QString out;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        if (i > 0)
            out += i + 1 == documents.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        out += QStringLiteral("%1 No %2").arg(documents.at(i).code).arg(documents.at(i).no);
    }
    return out;
}

CommitUnknown::CommitUnknown(const QString &serverText, const QList<SavedDocument> &documents)
    : DbError(DbText::maybeSaved(serverText,
                                 documents.isEmpty() ? QStringLiteral("What this action wrote")
                                                     : SavedDocument::names(documents),
                                 documents.size(), QStringLiteral("its list"))),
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

// Nothing is begun and nothing is counted: the outer transaction alone ends, and with it the connection's
// count and its noted documents.
Transaction::Transaction(QSqlDatabase db, Joining) : m_db(std::move(db)) {}

Transaction Transaction::joinOrBegin(QSqlDatabase db)
{
    if (Db::inTransaction(db))
        return Transaction(std::move(db), Joining{});
    return Transaction(std::move(db));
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
        // Locks dropped since BEGIN (by any code of the process that opened and closed the file) let another
        // process take the file for unused and write to it, roll the journal back under this transaction,
        // or fold the log in and delete it: a COMMIT now would write over that process's rows, or be told
        // saved and be read by no process. Rolled back instead, the connections made again, and the save
        // told not saved; so too where the look cannot tell.
        if (const SqliteLocks::Holding locks = SqliteLocks::writeLocks(m_db);
            locks != SqliteLocks::Holding::Held) {
            q.exec("ROLLBACK");
            m_open = false;
            Db::leaveTransaction(m_db);
            Db::takePending(m_db);
            if (locks == SqliteLocks::Holding::Lost) {
                SqliteLocks::renew(m_db);
                throw DbError(DbText::LocksLostWhileSaving);
            }
            static std::atomic_bool told = false;
            if (!told.exchange(true))
                qWarning("The locks on the SQLite file cannot be looked at (/proc cannot be read) while "
                         "another process has the file open; saves are refused until they can.");
            throw DbError(DbText::LocksCannotBeTold);
        }
        if (!q.exec("COMMIT"))
            Db::sqliteCommitFailed(m_db, q.lastError(), m_open);
        m_open = false;
        Db::leaveTransaction(m_db);
        Db::takePending(m_db);
        return CommitOutcome::Answered;
    }
    const std::optional<Db::ServerTransaction> server =
        Db::isPostgres(m_db) ? Db::serverTransaction(m_db) : std::nullopt;
    if (!m_db.commit()) {
        const QSqlError err = m_db.lastError();
        if (!Db::lostConnection(m_db, err.text()))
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
