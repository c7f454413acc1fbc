// Making a lost connection again. A statement that finds its server gone (a restart, a session ended by the
// server) runs once more on a new session when no transaction was open on it; a transaction cut off that way
// fails whole, statements and all, and none of it is run again. An SQLite connection whose file locks were
// dropped (a dialog reading the file, say) is closed and opened again before its next statement. It relies on
// the driver's handle to tell a connection lost from one closed on purpose (through ODBC the driver is asked
// whether the connection is dead), on the set-up of an opened connection (core/db.cpp) to make a new session
// as the old one was, and on the statement cache forgetting the old session's statements before it is made
// (core/statementcache.cpp).
#include "core/db.h"

#include "core/connectionfailure.h"
#include "core/db_p.h"
#include "core/sqlitelocks.h"

#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <optional>
#include <sql.h>
#include <sqlext.h>

namespace Db {

// Connections whose server was lost and could not be reached again: the driver has closed them, yet the next
// statement tries again.
static QSet<QString> g_unreachable;
// ODBC connections whose driver said a statement failed for the connection lost, though asked it may not say
// the connection is dead (psqlODBC drops its session and then fails each statement so): made again before
// the next statement.
static QSet<QString> g_saidLost;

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
        {
            QMutexLocker lock(&g_stateMutex);
            if (g_saidLost.contains(db.connectionName()))
                return true;
        }
        SQLHDBC hdbc = *static_cast<const SQLHDBC *>(db.driver()->handle().constData());
        SQLUINTEGER dead = SQL_CD_FALSE;
        return SQL_SUCCEEDED(SQLGetConnectAttr(hdbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
               dead == SQL_CD_TRUE;
    }
    // PostgreSQL's driver reports a connection whose server went away as not open.
    return !db.isOpen();
}

// What psqlODBC, and libpq under it, say of a statement that failed for its connection gone.
static bool saysConnectionLost(const QString &failure)
{
    static const char *const said[] = {"connection lost",
                                       "connection has been lost",
                                       "connection is down",
                                       "no connection to the server",
                                       "server closed the connection unexpectedly",
                                       "could not send data to server",
                                       "could not receive data from server",
                                       "terminating connection due to"};
    return std::any_of(std::begin(said), std::end(said), [&failure](const char *words) {
        return failure.contains(QLatin1String(words), Qt::CaseInsensitive);
    });
}

bool lostConnection(const QSqlDatabase &db, const QString &failure)
{
    if (connectionLost(db))
        return true;
    if (db.driverName() != "QODBC" || !db.isOpen() || !failure.contains(QLatin1String("QODBC")) ||
        !saysConnectionLost(failure))
        return false;
    QMutexLocker lock(&g_stateMutex);
    g_saidLost.insert(db.connectionName());
    return true;
}

// Makes a lost connection again; false with the driver's text when the server cannot be reached.
bool reopenOnce(const QSqlDatabase &db, QString *error)
{
    QString schema;
    {
        QMutexLocker lock(&g_stateMutex);
        schema = g_schemas.value(db.connectionName());
        g_saidLost.remove(db.connectionName());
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

// When the file's locks were dropped, the guard (core/sqlitelocks.h) closes the connection and opens it
// here again. Inside a transaction it stays closed: the transaction fails as one cut off, and the
// next statement after it opens the connection.
void watchLocks(const QSqlDatabase &db)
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
        throw DbError(DbText::Restart.arg(ConnectionFailure::serverGone(db.driverName(), error)));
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
    } catch (const DbError &e) {
        if (!lostConnection(db, e.text()))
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

} // namespace Db
