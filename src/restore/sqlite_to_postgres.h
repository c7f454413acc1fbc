#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

struct pg_conn;
struct pg_cancel;

namespace Kolvet {

/// A PostgreSQL database as libpq is given it: each value a keyword of its own, so that none can add another.
struct PgTarget
{
    QString host;
    int port = 0;
    QString user;
    QString password; // never logged or shown
    QString database;
    QString schema; // the one schema the connection works in (empty: the server's search path)
};

/// True when the file begins as an SQLite database does.
bool isSqliteFile(const QString &file);

/// What an SQLite backup holds: its schema number and its tables, as the backup spells them.
struct SqliteBackup
{
    int schema = 0;
    QStringList tables;
};

/// Empty when the file is a sound SQLite backup of the VORANTIK database holding the program's own schema
/// (one older or newer is refused, naming both) whose every text the server can store; fills out. The one
/// check of a backup before it is moved: SQLite's quick check (the copy reads every table whole and no
/// index), then every text read once, so a NUL or bytes that are not UTF-8 are named by table, key and column
/// before anything is copied. Reads only; ends soon once stop is set.
QString readSqliteBackup(const QString &file, SqliteBackup *out, const std::atomic<bool> &stop);

/// A table of the target database that holds rows now, as the backup spells its name.
struct TableRows
{
    QString table;
    qint64 rows = 0;
};

/// The tables of the program (and of the backup) that hold rows in the target database, most rows first.
/// Reads only.
QString targetRows(const PgTarget &target, const SqliteBackup &backup, QList<TableRows> *out);

/// Where a move running on a thread of its own stands, and how the window's thread stops it.
class MoveControl
{
public:
    enum class Stage
    {
        Copying,
        Committing,
        Moved
    };

    MoveControl() = default;
    ~MoveControl();
    MoveControl(const MoveControl &) = delete;
    MoveControl &operator=(const MoveControl &) = delete;

    /// Keeps the move before its COMMIT until release() or stop(), so that a question asked meanwhile about
    /// what stopping it leaves still holds when it is answered. Returns where the move stands.
    Stage hold();
    void release();
    /// Stops the move: what the server runs for it is cancelled, its COMMIT excepted. A move stopped before
    /// its COMMIT keeps nothing.
    void stop();
    bool stopped() const { return m_stopped; }

    /// The connection the move works on now (nullptr: none): stop() cancels what the server runs on it.
    void watch(pg_conn *connection);
    /// Whether the move may commit: waits while it is held; false once it was stopped.
    bool mayCommit();
    void committed();

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    Stage m_stage = Stage::Copying;
    bool m_held = false;
    std::atomic<bool> m_stopped{false};
    pg_cancel *m_cancel = nullptr;
};

/// Replaces the program's tables in the target with those of a backup readSqliteBackup() passed, in one
/// transaction: the tables are made anew from the program's schema files, every table's rows are copied as
/// stored, the sums and balances that the database keeps from the journal are made again from the copied
/// journal, and every sequence continues after the highest number its column holds. On any failure, or when
/// stopped before its COMMIT, nothing is kept. Reports each step to progress. Returns an empty text on
/// success, else why the database was not changed; tables gets every table written.
QString copySqliteBackup(const QString &file, const PgTarget &target,
                         const std::function<void(const QString &)> &progress, MoveControl &control,
                         QStringList *tables);

/// The schema the office of the target lives in, and whether it exists: the target's schema, else the first
/// existing one of the server's search path (public when none exists). Reads only.
QString officeSchema(const PgTarget &target, QString *schema, bool *exists);

/// The tables of the database that its login may vacuum, schema-qualified: those the login owns, all of them
/// when it owns the database or is the superuser; of the target's schema only when it names one, else of
/// every schema but the server's own.
QString vacuumableTables(const PgTarget &target, QStringList *out);

/// VACUUM (ANALYZE) of the given tables only (the server's own catalogues are not the office login's to
/// vacuum), cancelled when control is stopped. Empty on success, else why not.
QString vacuumTables(const PgTarget &target, const QStringList &tables, MoveControl &control);

} // namespace Kolvet
