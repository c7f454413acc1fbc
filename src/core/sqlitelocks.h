#pragma once

#include <QString>
#include <functional>

class QSqlDatabase;
struct sqlite3;

/// Keeps the program's SQLite connections on their file. An SQLite connection's POSIX locks on its file and
/// on the write-ahead log's index belong to the process, and closing any descriptor of either file drops all
/// of them, whatever code closes it (a file dialog reading the files it lists, say). Another process then
/// takes the database for unused, folds the log in and deletes it, and the program's next writes go to a
/// deleted file nobody else sees. Before every write transaction and its COMMIT, after every dialog and
/// before the connections close at exit, the guard looks whether the process still holds its locks on each
/// file a connection has open in WAL mode; where it does not, every connection on that file is closed and
/// opened again before its next statement. Before a COMMIT it looks at the locks of the transaction in the
/// mode the file is in, WAL or rollback journal.
namespace SqliteLocks {

enum class Holding
{
    Held,
    Lost,
    /// The look cannot tell: another process's lock stands first and neither /proc/self/fdinfo nor
    /// /proc/locks can be read.
    Unknown
};

/// How the guard closes a connection and opens it again.
struct Renewal
{
    /// For a connection of another thread: has that thread close it (closeQuietly) and returns once it has.
    /// Empty for a connection of the thread that checks (the GUI thread), which the guard closes itself.
    std::function<void()> close;
    /// Opens a connection the guard closed itself again, once every connection on the file is closed. Empty
    /// for one that opens again on its own thread before its next statement.
    std::function<void()> reopen;
};

/// Makes an opened connection known to the guard, on its own thread once it is set up; again after it was
/// opened again. A connection is forgotten when it is removed. Nothing for another engine or a database in
/// memory.
void watch(const QSqlDatabase &db, Renewal renewal);
/// Forgets a connection before it is closed for good on a thread that ends.
void unwatch(const QSqlDatabase &db);

/// On the GUI thread (nothing on another): makes again the connections of each file whose locks this
/// process no longer holds. Returns the number of such files. A few system calls a file, whatever other
/// processes lock; /proc/locks is read only on a kernel that does not list a descriptor's locks, and there
/// only while another process holds a lock on the file before this one.
int check();

/// Whether this process still holds the locks of the write transaction open on the connection (begun
/// IMMEDIATE), asked before every COMMIT on SQLite: in rollback-journal mode the database's reserved byte, in
/// WAL mode the log's write lock on the -shm and the read lock on the database. Lost, the COMMIT must not
/// run (another process may have rolled its journal back under it and written, or folded the log in and
/// deleted it); Unknown, it must not run either. Held for a connection not watched.
Holding writeLocks(const QSqlDatabase &db);

/// On the GUI thread: closes every connection on the connection's file and opens again those the guard
/// closes itself, whatever the look says (after a COMMIT refused for its locks).
void renew(const QSqlDatabase &db);

/// Closes an SQLite connection whose locks were lost, leaving its files as they are for the next
/// connection: a checkpoint would fold the frames of a log another process may have deleted into a file it
/// has moved on, and delete the log now under that name. A list still read on the connection takes the rest
/// of its rows first.
void closeQuietly(QSqlDatabase &db);

/// True when a file written at the path would land in the file an open connection works in, or in its -wal,
/// -shm or -journal, by any name (DatabaseFiles::reaches); nothing is opened.
bool isDatabaseFile(const QString &path);
/// The same for the entry `name` of the folder open as `folder` (DatabaseFiles::reachesEntry).
bool isDatabaseEntry(int folder, const QByteArray &name);

/// The POSIX locks this process holds on a file as /proc/locks lists them; -1 where it cannot be read.
int locksHeld(const QString &path);
/// True when the first lock that stands in the way of a write lock on the file, asked on a descriptor this
/// process holds on it, is another process's: the look must then tell this process's locks from those.
bool anotherProcessLocksFirst(const QString &path);

/// A statement stepped on a connection's handle outside its driver (a list's cursor), told to let go of it
/// before the connection is closed quietly: it reads its remaining rows and finalizes the statement.
class NativeStatement
{
public:
    NativeStatement(sqlite3 *handle, std::function<void()> letGo);
    ~NativeStatement();
    NativeStatement(const NativeStatement &) = delete;
    NativeStatement &operator=(const NativeStatement &) = delete;

private:
    friend void closeQuietly(QSqlDatabase &db);
    sqlite3 *m_handle;
    std::function<void()> m_letGo;
};

} // namespace SqliteLocks
