#pragma once

// What the mechanisms of the connection share and no caller sees: the state of every connection, behind one
// lock, and the steps one mechanism takes for another (the set-up of an opened connection, a session made
// again, a statement the cache keeps, the check that a write runs in a transaction). Only the files of
// core/db.h's mechanisms, and the tests of those mechanisms, include it.
#include "core/db.h"

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <memory>

class QSqlDriver;

namespace Db {

// One lock for the state the mechanisms keep of every connection, here and in their own files.
extern QMutex g_stateMutex;
// The schema each opened connection works in, so that a connection made again works in it too.
extern QHash<QString, QString> g_schemas;
// The office of each PostgreSQL connection as its first session was set up: its session settings
// (Db::sessionSettings) and the name it carries in the server's list of sessions, when the program gave it
// one. A connection made beside it, or the same made again after the server ended its session, takes these.
struct Office
{
    QList<std::pair<QString, QString>> settings;
    QString application;
};
extern QHash<QString, Office> g_offices;

// core/keptsettings.cpp
// The name the program's own sessions carry in the server's list of sessions.
extern const QString ProgramSessionName;
// The office a connection of that name learnt is forgotten: a connection opened anew learns it anew.
void forgetOffice(const QString &connectionName);
// Gives a PostgreSQL session the office kept for its connection's name, or keeps the one its first session
// has; false with OfficeNotTaken when neither can be.
bool settleOffice(const QSqlDatabase &db, QString *error);

// core/db.cpp: what every opened connection is given (SQLite's functions, pragmas and lock watch;
// PostgreSQL's settings and schema, and then its office: the session settings kept for its name, else those
// it now has, kept); false with what failed when the schema cannot be set or the office cannot be told.
bool setUpOpened(const QSqlDatabase &db, const QString &schema, QString *error);

// core/reconnect.cpp
bool reopenOnce(const QSqlDatabase &db, QString *error);
// True when the connection is lost (connectionLost), or a statement on it failed in the words its ODBC
// driver says a lost connection in (`failure`: the failure's text); such a connection is made again before
// its next statement.
bool lostConnection(const QSqlDatabase &db, const QString &failure);
void watchLocks(const QSqlDatabase &db);

// core/statementcache.cpp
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
// The native connection pointer the driver holds now (0 when none): a new one is a new session.
quintptr handleOf(const QSqlDriver *driver);
StatementPtr acquire(const QSqlDatabase &db, const QString &key, const QString &sql);
// core/transaction.cpp
// A failed COMMIT on SQLite told as what became of it: throws, leaving `open` true while the transaction is
// still open for its rollback.
[[noreturn]] void sqliteCommitFailed(const QSqlDatabase &db, const QSqlError &error, bool &open);
void forgetStatements(const QSqlDatabase &db);

// core/writecheck.cpp
// Whether a statement's text writes rows: INSERT, UPDATE, DELETE or MERGE as its first word, or inside its
// WITH clause, comments and literals passed over.
bool writesRows(QStringView sql);
// Runs the statement, once more on a session made again (runReconnecting). A debug build stops at a write on
// PostgreSQL outside any Transaction that the program's own code (a caller under src/) runs.
QSqlQuery runStatement(const QSqlDatabase &db, const QString &sql, const std::source_location &caller,
                       const std::function<QSqlQuery()> &run);

} // namespace Db
