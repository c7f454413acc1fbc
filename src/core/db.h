#pragma once

#include "core/dberror.h"
#include "core/settings.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <source_location>
#include <utility>

class QSqlError;
class Transaction;

/// The texts the user reads when the database cannot answer for a reason outside the program.
namespace DbText {
inline const QString Busy = QStringLiteral("Another workstation is writing to the database just now. "
                                           "Nothing was saved by this action; please try again in a moment.");
inline const QString LostInTransaction =
    QStringLiteral("The connection to the database was lost while saving. Nothing of this action was saved; "
                   "the connection is made again on the next action. Please try again.");
// A COMMIT whose answer never came: the server is asked once the connection is back.
inline const QString SavedAfterLoss =
    QStringLiteral("The connection to the database was lost as the save ended. Asked once the connection was "
                   "back, the database server says it was saved: saved as %1.");
inline const QString NotSavedAfterLoss = QStringLiteral(
    "The connection to the database was lost as the save ended. Asked once the connection was "
    "back, the database server says it was not saved: nothing of this action was saved. Please "
    "try again.");
// An SQLite file whose locks this process lost inside the transaction: another workstation may have written
// to the file meanwhile, and a COMMIT would land where no other process reads it.
inline const QString LocksLostWhileSaving = QStringLiteral(
    "The database file was let go of while saving, and another workstation may have written to "
    "it meanwhile. Nothing of this action was saved; the connection to the file has been made "
    "again. Please save it again.");
// A COMMIT whose locks on the SQLite file this process cannot look at (no /proc to read) while another
// process has the file open: saved, it might land where no other process reads it.
inline const QString LocksCannotBeTold = QStringLiteral(
    "VORANTIK cannot tell on this computer whether it still holds the database file for its save while "
    "another program has the file open (it cannot read /proc/self/fdinfo or /proc/locks), so it did not "
    "save: nothing of this action was saved. Close the other programs and workstations that have the "
    "database open, or run VORANTIK where it can read /proc, and save it again.");
// The write-ahead log could not be set on the file: another process held a read on it in its rollback-journal
// mode (a restored office is left so) past the busy wait. %1 is the file, %2 the seconds waited.
inline const QString WalHeldBack = QStringLiteral(
    "Another program holds the database file %1 open for reading, and did not let go of it within %2 "
    "seconds: VORANTIK needs the file to itself for a moment to set it to the write-ahead log it works "
    "in, which keeps every save safe beside the other workstations, and did not start on it. Close that "
    "program (an sqlite3 shell, a backup or a copy running on the file) and start VORANTIK again.");
// A COMMIT on the SQLite file that failed in the middle of writing (%1: SQLite's words): with its
// transaction still open, nothing of it is in the file.
inline const QString NotWrittenWhileSaving = QStringLiteral(
    "The database file could not be written as the save ended:\n%1\nNothing of this action was saved. "
    "Please save it again; if this goes on, run vorantik --check-db.");
// The same once SQLite had ended the transaction itself: the file may hold it whole. %1 SQLite's words, %2
// what the save wrote, %3 "it" or "them".
inline const QString MaybeWritten = QStringLiteral(
    "The database file could not be written as the save ended:\n%1\n%2 may have been saved. Look for %3 in "
    "its list before entering %3 again.");
inline const QString MaybeSaved = QStringLiteral(
    "The connection to the database was lost as the save ended, and the database server cannot "
    "be reached yet to say whether it was saved:\n%1\n%2 may have been saved. Once the server "
    "is back, look for %4 in %3 before entering %4 again.");
// MaybeSaved for what the save wrote: `count` documents named by `names`, "it" for one and "them" for more.
inline QString maybeWritten(const QString &why, const QString &names, qsizetype count)
{
    return MaybeWritten.arg(why, names, count > 1 ? QStringLiteral("them") : QStringLiteral("it"));
}
inline QString maybeSaved(const QString &why, const QString &names, qsizetype count, const QString &where)
{
    const QString pronoun = count > 1 ? QStringLiteral("them") : QStringLiteral("it");
    return MaybeSaved.arg(why, names, where, pronoun);
}
// A list whose session ended while its rows still came (the server restarted, the session ended by it).
inline const QString ListLost =
    QStringLiteral("The database server stopped answering while the list was read, so the list is not shown; "
                   "the connection is made again on the next action. Please show the list again.");
// A session that could not be given the schema and settings of the program's connection: it is not used,
// rather than read or write another office's rows.
inline const QString OfficeNotTaken = QStringLiteral(
    "The database server did not take the office's schema and settings for the new connection, so it would "
    "not work in the office's rows.");
// A window's own connection that could not be made (%1: why, in the office's words).
inline const QString WindowNotConnected = QStringLiteral(
    "The window's own connection to the database could not be made:\n%1\nNothing is shown or saved in this "
    "window. Close it and open it again; if this goes on, close VORANTIK and start it again once the "
    "database server is back.");
inline const QString Restart =
    QStringLiteral("The connection to the database was lost and the database server cannot be reached just "
                   "now:\n%1\nNothing of this action was done; the connection is tried again on the next "
                   "action. If this goes on, close VORANTIK and start it again once the server is back.");
inline const QString DiskFull =
    QStringLiteral("The disk that holds the database is full. Nothing of this action was saved; free some "
                   "space on that disk and try again.");
inline const QString Damaged = QStringLiteral(
    "The database file is damaged:\n%1\nRun vorantik --check-db to see what is wrong, and restore it from a "
    "backup with the restore program VORANTIK_Kolvet only if the check finds the file damaged.");
inline const QString NotWritable = QStringLiteral(
    "The folder of the database file or its file system is not writable by this user (the database keeps its "
    "-wal and -shm files beside the file):\n%1\nThe file itself is not damaged: let this user write to the "
    "folder, or move the database to a folder that can be written.");
} // namespace DbText

/// A statement and the values it binds, in order: what the data side hands a list or a report to run.
struct SqlStatement
{
    QString sql;
    QVariantList values;
};

/// A document a save wrote, as the office names it: its code ("FRDB03") and number.
struct SavedDocument
{
    QString code;
    qint64 no = 0;
    friend bool operator==(const SavedDocument &, const SavedDocument &) = default;

    /// "FRDB06 No 1"; several, each in turn: "FRDB06 No 1 and FRCR06 No 1", "A No 1, B No 2 and C No 3".
    static QString names(const QList<SavedDocument> &documents);
};

/// How a COMMIT that did not fail ended: answered, or its answer lost and the server, asked once the
/// connection was back, said the transaction was kept.
enum class CommitOutcome
{
    Answered,
    ConfirmedAfterLoss
};

/// A COMMIT whose answer was lost while the server cannot be reached to ask what became of it: the work may
/// have been saved. text() is the plain form, naming every document in the order written; a window names
/// them and the list to check.
class CommitUnknown : public DbError
{
public:
    CommitUnknown(const QString &serverText, const QList<SavedDocument> &documents);
    /// Why the server cannot be asked, in the office's words (ConnectionFailure::serverGone).
    QString serverText() const { return m_serverText; }
    /// The documents the transaction wrote (Db::noteSaved), in the order written.
    QList<SavedDocument> documents() const { return m_documents; }

private:
    QString m_serverText;
    QList<SavedDocument> m_documents;
};

namespace Db {

/// The name of the run's shared connection.
inline constexpr const char *MainConnection = "Main_Conn";

/// Opens a connection with the given settings under the given name. Returns false with the database's
/// error text when it cannot be opened.
bool open(const AppSettings::DatabaseSettings &s, const QString &connectionName, QString *error);

/// `Main_Conn`: the connection every window reads and writes through.
QSqlDatabase main();

/// A second connection to the same database, for the bound grids and reports that keep their own. On
/// PostgreSQL it works in the office the original's first session learnt (sessionSettings), also when the
/// server has ended the original's session since. One that cannot be made, or not in that office, is handed
/// back closed, and `error` says why in the office's words.
QSqlDatabase clone(const QSqlDatabase &db, const QString &connectionName, QString *error = nullptr);

/// Gives an opened SQLite connection the functions the program's statements count on: UPPER turns every
/// letter to its capital, as PostgreSQL's does, not a to z alone. open() and clone() call it; a connection
/// opened another way (a reader on a thread of its own) calls it once opened. Nothing for another engine.
void installSqliteFunctions(const QSqlDatabase &db);

bool isPostgres(const QSqlDatabase &db);
bool isSqlite(const QSqlDatabase &db);

/// A bound value as every binder hands it on: a text without its NULs (PostgreSQL's driver would end the text
/// there and send a broken statement, where SQLite keeps it); any other value, or a text without one, as it
/// is.
QVariant withoutNul(const QVariant &value);

/// Runs one statement with bound values; throws DbError with the database's text on failure. A statement
/// with values is prepared once per connection and kept for the next call with the same text; the query
/// handed back is the caller's to read until it is dropped. A write runs inside a Transaction its caller
/// opens, so that an answer lost is asked about as a COMMIT's is (Transaction::commit), never run again: the
/// caller reads its RETURNING rows and numRowsAffected() before commit(). A debug build stops at a write on
/// PostgreSQL outside one that the program's own code runs (caller, a file under src/).
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {},
               std::source_location caller = std::source_location::current());
/// Throws for a failed statement: a ConstraintError with the office's message when it broke one of the
/// schema's rules (Constraints), else a DbError with the database's text.
[[noreturn]] void fail(const QSqlError &error, const QString &sql = QString(),
                       const QVariantList &values = {});
/// Same, with named placeholders.
QSqlQuery execNamed(const QSqlDatabase &db, const QString &sql, const QVariantMap &values,
                    std::source_location caller = std::source_location::current());

/// How many statements this connection has prepared for exec() and execNamed() since it opened.
int statementsPrepared(const QSqlDatabase &db);
/// How many statements exec() and execNamed() have run on this connection since it opened.
int statementsRun(const QSqlDatabase &db);
/// The most prepared statements a connection keeps; the least recently used idle one makes room.
inline constexpr int MaxCachedStatements = 64;

/// Runs a statement, and once more on a new connection when the server was lost meanwhile (a restart, an
/// ended session) and no transaction was open on it. A transaction cut off that way fails with
/// DbText::LostInTransaction; a connection that cannot be made again fails with DbText::Restart.
QSqlQuery runReconnecting(const QSqlDatabase &db, const std::function<QSqlQuery()> &run);
/// The same for work that hands back no query (opening a cursor). Safe on a thread of its own: it makes no
/// QSqlQuery of the default connection, whose lookup would wait for a connection being removed meanwhile.
void doReconnecting(const QSqlDatabase &db, const std::function<void()> &run);

/// True when the server side of an opened connection is gone (never for SQLite).
bool connectionLost(const QSqlDatabase &db);
/// The connection of that name, made beside `source` by its own set-up rather than by open() or clone(),
/// works in source's schema and settings when it is made again after its server was lost (runReconnecting),
/// named `application` in the server's list of sessions when not empty.
void keepSchemaOf(const QString &connectionName, const QSqlDatabase &source,
                  const QString &application = QString());

/// The settings of a PostgreSQL session that decide what its statements find and how the server writes a
/// value: its search path (whatever set it: the program's settings, the data source's own keys, the login's
/// settings on the server), its date and time styles and zone, and its compiling of expressions; each as its
/// name and value. For a connection that open() or clone() made, those its first session was set up in,
/// kept: its sessions made again after the server ended one are given them too, and they are there to take
/// while its session is gone. For another connection, read from its session; empty when they cannot be read.
/// Every connection the program makes beside its own takes them (takeSessionSettings), so its rows are the
/// ones the program's connection would read; one that finds them empty does not open.
QList<std::pair<QString, QString>> sessionSettings(const QSqlDatabase &db);
/// Gives an opened connection those settings and, when not empty, its name in the server's list of sessions,
/// in one round trip; false when the server refused them or took one otherwise than given.
bool takeSessionSettings(const QSqlDatabase &db, const QList<std::pair<QString, QString>> &settings,
                         const QString &application = QString());

/// The text of a failed statement for the user: the database's own, or a plain one where the database gives a
/// reason outside the program (a busy SQLite file, a full disk, a damaged file, a folder that cannot be
/// written).
DbError failure(const QSqlError &error);

/// What kind of trouble an SQLite error is; None for PostgreSQL or any other error.
enum class FileTrouble
{
    None,
    Damaged,
    NotWritable,
    DiskFull
};
FileTrouble fileTrouble(const QSqlError &error);

/// Closes a connection the program is done with; an SQLite file first brings its planner statistics up to
/// date (PRAGMA optimize), so the next run plans with figures that fit the office's size.
void close(const QString &connectionName);

/// How long a statement waits for another workstation's write lock on an SQLite file.
inline constexpr int SqliteBusyTimeoutMs = 5000;
/// Called with true when a statement starts waiting for another workstation's lock, and with false once
/// control is back in the event loop (the window shows a busy cursor meanwhile).
void setBusyWaitHook(std::function<void(bool waiting)> hook);

/// An ODBC connection string for the data source of the settings; a user name or password holding ; { } = or
/// outer blanks is quoted as {...} with } doubled.
QString odbcConnectString(const AppSettings::DatabaseSettings &s);

/// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {},
                std::source_location caller = std::source_location::current());

/// True while a Transaction is open on this connection.
bool inTransaction(const QSqlDatabase &db);

/// Notes a document the open transaction on this connection writes, so that a COMMIT whose answer is lost
/// names it (CommitUnknown::documents). The action's SaveWatch hears of the document too.
void noteSaved(const QSqlDatabase &db, const SavedDocument &document);

/// Watches what one user action saves while it lives (watches nest, each hears everything): the documents
/// its transactions wrote, and whether a COMMIT among them lost its answer and the server, asked once the
/// connection was back, said it was kept.
class SaveWatch
{
public:
    SaveWatch();
    ~SaveWatch();
    SaveWatch(const SaveWatch &) = delete;
    SaveWatch &operator=(const SaveWatch &) = delete;

    bool confirmedAfterLoss() const { return m_confirmedAfterLoss; }
    QList<SavedDocument> documents() const { return m_documents; }

private:
    friend void noteSaved(const QSqlDatabase &, const SavedDocument &);
    friend class ::Transaction;
    SaveWatch *m_outer = nullptr;
    QList<SavedDocument> m_documents;
    bool m_confirmedAfterLoss = false;
};

} // namespace Db

/// One unit of work: rolls back on leaving scope unless commit() was reached.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    /// Joins the transaction open on this connection, or begins one of its own when none is: a routine
    /// that writes inside its caller's document, or alone. Only the transaction that began commits or rolls
    /// back: a joined one's commit() does nothing (Answered, the outcome being its outer's), and its end
    /// rolls nothing back, so that a failure inside it rolls back the outer one when it gets there.
    static Transaction joinOrBegin(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    /// Commits. On PostgreSQL a COMMIT whose answer is lost is not taken for a failure: the connection is
    /// made again and the server asked, once the lost session has gone (ended if need be), whether the token
    /// the transaction wrote just before its COMMIT is there. Kept: returns ConfirmedAfterLoss. Not
    /// kept: throws DbError (DbText::NotSavedAfterLoss). The server not reachable yet: throws CommitUnknown,
    /// saying why in the office's words. On SQLite, the process's locks on the file lost since BEGIN (or its
    /// rollback journal taken away): rolls back, makes the file's connections again and throws DbError
    /// (DbText::LocksLostWhileSaving); the look unable to tell: rolls back and throws DbError
    /// (DbText::LocksCannotBeTold). A COMMIT that failed writing throws DbText::NotWrittenWhileSaving, one
    /// that may have passed its commit point DbText::MaybeWritten. Any other failure throws DbError as a
    /// statement's does.
    CommitOutcome commit();

private:
    struct Joining
    {
    };
    Transaction(QSqlDatabase db, Joining);
    QSqlDatabase m_db;
    bool m_open = false;
};

/// The few places where SQLite and PostgreSQL differ.
namespace Dialect {

/// "UPPER(col) LIKE UPPER(?) ESCAPE '\'": a case-insensitive search, letters outside a to z included, alike
/// on both engines; bind likeContains(), likePrefix() or likeAsTyped().
QString ilike(const QString &column);
/// "col LIKE ? ESCAPE '\'": a search where letter case counts; bind likeAsTyped() or the escaped forms.
QString like(const QString &column);
/// The typed text taken literally inside a LIKE pattern: % and _ and \ escaped.
QString escapeLike(const QString &text);
QString likeContains(const QString &text);
QString likePrefix(const QString &text);
/// A pattern the user types with his own % and _ wildcards: those stay wildcards, and a \ is a letter like
/// any other (without its escape PostgreSQL takes it as one, and refuses a pattern that ends with it).
QString likeAsTyped(const QString &text);

/// Server's current date and time as an SQL expression.
QString now(const QSqlDatabase &db);

/// " FOR UPDATE" where the engine locks the rows a SELECT reads inside a transaction (PostgreSQL); nothing on
/// SQLite, whose write transaction already holds the whole file.
QString forUpdate(const QSqlDatabase &db);
/// A date column as "dd/mm/yyyy" text.
QString dayMonthYear(const QSqlDatabase &db, const QString &expr);
/// "Jul 14 2026", "Jul  5 2026": the month's three letters, the day right-aligned in two places, the year.
QString monthDayYear(const QSqlDatabase &db, const QString &expr);
/// A stored number as its plain text without trailing zeros ("2000", "133.33", "2.5"), alike on both engines.
QString plainNumber(const QSqlDatabase &db, const QString &expr);

/// The exact sum of an amount column (or expression) over a query's rows, as whole paise, 0 over no rows;
/// read it with Money::fromPaiseVariant. SQLite keeps a NUMERIC amount as a binary double and its SUM adds
/// doubles, so each amount is turned into whole paise before it is added; PostgreSQL sums its exact NUMERIC.
QString sumPaise(const QSqlDatabase &db, const QString &expr);

/// A status column in the order the journal's status index keeps (" COLLATE RTRIM" on SQLite, whose index is
/// ordered so that no other statement takes it for a narrow one), for stepping through the statuses of a
/// code.
QString statusOrder(const QSqlDatabase &db, const QString &column);

/// Table names of the database, upper-cased.
QStringList tables(const QSqlDatabase &db);

/// Whether UPPER, and so ilike(), turns every letter into its capital on this database: always on SQLite
/// (installSqliteFunctions); on PostgreSQL as the database's character type does, which for C is a to z
/// alone. What the server calls the database and its character type and encoding come with it.
struct LetterCase
{
    bool everyLetter = true;
    QString database;
    QString ctype;
    QString encoding;
};
/// Asks the server. Throws DbError.
LetterCase letterCase(const QSqlDatabase &db);

} // namespace Dialect
