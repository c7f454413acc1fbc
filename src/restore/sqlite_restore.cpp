// Restoring the embedded database: the backup checked by SQLite's own integrity check, the main program's
// lock taken so none can start meanwhile, a checked copy made beside the database and renamed over it in
// one step, the old file's journals brought to rest first so none can replay onto the restored file. Only
// the file the program opens, by its own name, is replaced: a link or a file SQLite keeps beside it is
// refused.
#include "sqlite_restore.h"

#include "sqlitefile.h"

#include "core/databasefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace Kolvet {

namespace {

const QString InUseText = QStringLiteral(
    "VORANTIK is still open on this database.\nClose VORANTIK on this computer and try again ...");
// The main program's lock, taken on another computer that reaches the folder over the network.
const QString InUseElsewhereText = QStringLiteral(
    "VORANTIK is still open on this database on the computer %1.\nClose VORANTIK on that computer and try "
    "again ...");

/// What has the database file open besides the main program, as far as this computer can tell.
struct Holder
{
    bool found = false;
    qint64 pid = 0;
    QString program; // empty where this computer does not show it
};

// A lock another process holds on part of a file, asked with F_GETLK, which takes none. The file is opened
// only for the question, while this process holds no lock on it that its close would drop.
std::optional<qint64> lockedBy(const QString &file, off_t start, off_t length)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct flock asked = {};
    asked.l_type = F_WRLCK;
    asked.l_whence = SEEK_SET;
    asked.l_start = start;
    asked.l_len = length;
    const bool answered = ::fcntl(fd, F_GETLK, &asked) == 0;
    ::close(fd);
    if (!answered || asked.l_type == F_UNLCK)
        return std::nullopt;
    return qint64(asked.l_pid);
}

// Every connection in the write-ahead-log mode the program keeps the file in holds a read lock on one byte
// of the log's index (SQLite's "DMS" byte, 128) for as long as it has the file open; in rollback-journal
// mode a connection locks bytes of the file from 1 GiB on while it reads or writes. Another process's lock
// names it where this computer runs it; a lock taken over the network names no process here.
Holder fileHolder(const QString &path)
{
    constexpr off_t IndexOpenByte = 128, FileLocks = 0x40000000, FileLockBytes = 512;
    std::optional<qint64> pid = lockedBy(path + "-shm", IndexOpenByte, 1);
    if (!pid)
        pid = lockedBy(path, FileLocks, FileLockBytes);
    if (!pid)
        return {};
    Holder h{true, *pid, QString()};
    if (h.pid > 0) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(h.pid));
        if (comm.open(QIODevice::ReadOnly))
            h.program = QString::fromLocal8Bit(comm.readAll()).trimmed();
    }
    return h;
}

QString heldText(const QString &path, const Holder &h)
{
    const QString file = QDir::toNativeSeparators(path);
    if (!h.program.isEmpty())
        return QStringLiteral("The database file %1 is still open in the program %2 (process %3) on this "
                              "computer.\nClose that program and try again ...")
            .arg(file, h.program)
            .arg(h.pid);
    return QStringLiteral("The database file %1 is still open in another program, on this computer or on "
                          "another computer that reaches the file over the network (an sqlite3 shell, a "
                          "backup or a copy running on the file, or VORANTIK on another computer).\nClose it "
                          "there and try again ...")
        .arg(file);
}

/// Empty when the database passes SQLite's own integrity check, else what the check found.
QString integrityProblem(SqliteFile &db)
{
    QStringList found;
    if (!db.rows("PRAGMA integrity_check(5)", &found))
        return db.error();
    if (found == QStringList{"ok"})
        return {};
    return found.join('\n');
}

/// Removes a half-made copy and its journal files unless the copy was put in place.
class RemoveUnlessKept
{
public:
    explicit RemoveUnlessKept(QString path) : m_path(std::move(path)) {}
    ~RemoveUnlessKept()
    {
        if (m_keep)
            return;
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(m_path + suffix);
    }
    void keep() { m_keep = true; }

private:
    QString m_path;
    bool m_keep = false;
};

QString lockProblem(QLockFile &lock)
{
    // The main program holds this lock for its whole run; a lock is stale only when its holder is gone.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return {};
    if (lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, application;
        if (lock.getLockInfo(&pid, &host, &application) && !host.isEmpty() &&
            host != QSysInfo::machineHostName())
            return InUseElsewhereText.arg(host);
        return InUseText;
    }
    return QStringLiteral("The lock file %1 cannot be made: the folder of the database cannot be written.")
        .arg(QDir::toNativeSeparators(lock.fileName()));
}

} // namespace

QStringList SqliteRestore::servers() const
{
    return {m_settings.name};
}

QString SqliteRestore::databaseName() const
{
    return QStringLiteral("VORANTIK");
}

QString SqliteRestore::connectServer(const QString &server)
{
    m_target.clear();
    const QString path = server.trimmed();
    if (path.isEmpty())
        return QStringLiteral("Please enter the database file to restore.");
    const QFileInfo fi(path);
    if (fi.exists() && !fi.isFile())
        return QStringLiteral("%1 is not a database file.").arg(path);
    if (!fi.absoluteDir().exists())
        return QStringLiteral("The folder of the database file %1 does not exist.").arg(path);
    // The database is restored under the name the program opens, beside the lock it holds and the files
    // SQLite keeps: by another name (a link, a hard link) the restore would not see the program at work, and
    // over its log or index it would destroy the records still there.
    if (!DatabaseFiles::sameEntry(path, m_settings.name) && DatabaseFiles::reaches(path, m_settings.name))
        return QStringLiteral("%1 is the database VORANTIK works in under another name, or one of the files "
                              "SQLite keeps beside it: restoring there would destroy the office's records. "
                              "Restore the database as %2.")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(m_settings.name));
    m_target = fi.absoluteFilePath();
    return {};
}

void SqliteRestore::disconnectServer()
{
    m_target.clear();
}

QString SqliteRestore::checkBackup(const QString &file)
{
    const QFileInfo fi(file);
    if (!fi.isFile())
        return QStringLiteral("The backup file %1 does not exist.").arg(file);
    if (DatabaseFiles::reaches(file, m_target))
        return QStringLiteral("The backup file %1 is the database itself.").arg(file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("The backup file %1 cannot be read: %2").arg(file, f.errorString());
    if (f.read(16) != QByteArray("SQLite format 3\0", 16))
        return QStringLiteral("The file %1 is not a backup of the VORANTIK database.").arg(file);
    f.close();
    SqliteFile db(file, SQLITE_OPEN_READONLY);
    if (!db.ok())
        return QStringLiteral("The backup file %1 cannot be opened: %2").arg(file, db.error());
    const QString problem = integrityProblem(db);
    if (!problem.isEmpty())
        return QStringLiteral("The backup file %1 is damaged:\n%2").arg(file, problem);
    QStringList found;
    if (!db.rows("SELECT name FROM sqlite_master WHERE type = 'table' AND UPPER(name) = ?", &found,
                 QStringLiteral("VORANTIK_SCHEMA")))
        return QStringLiteral("The backup file %1 cannot be read: %2").arg(file, db.error());
    if (found.isEmpty())
        return QStringLiteral("The file %1 is not a backup of the VORANTIK database.").arg(file);
    QStringList version;
    if (!db.rows("SELECT MAX(VERSION) FROM VORANTIK_SCHEMA", &version) || version.isEmpty())
        return QStringLiteral("The backup file %1 cannot be read: %2").arg(file, db.error());
    return schemaProblem(file, version.first().toInt());
}

QString SqliteRestore::checkNotInUse()
{
    QLockFile lock(m_target + ".lock");
    if (QString p = lockProblem(lock); !p.isEmpty())
        return p;
    if (const Holder h = fileHolder(m_target); h.found)
        return heldText(m_target, h);
    return {};
}

QString SqliteRestore::confirmText(const QString &file) const
{
    return QStringLiteral(
               "RESTORE DATABASE %1\nSERVER : %2\nFROM : %3\n\n"
               "The database is replaced by the backup; whatever was entered after the backup was made "
               "is lost.\nDo you want to restore the database?")
        .arg(databaseName(), m_target, file);
}

void SqliteRestore::start(const QString &file)
{
    const QString problem = replaceDatabase(file);
    if (problem.isEmpty()) {
        emit output(QStringLiteral("The database %1 was restored from %2.").arg(m_target, file));
        emit finished(true, SuccessText);
    } else {
        emit output(problem);
        emit finished(
            false,
            QStringLiteral("RESTORE DATABASE FAILED\n\n%1\n\nThe database was not changed.").arg(problem));
    }
}

QString SqliteRestore::replaceDatabase(const QString &file)
{
    if (m_target.isEmpty())
        return QStringLiteral("No database file was chosen.");
    // Held until the new file is in place, so a main program starting meanwhile finds the database taken.
    QLockFile lock(m_target + ".lock");
    if (QString p = lockProblem(lock); !p.isEmpty())
        return p;
    if (QString p = checkBackup(file); !p.isEmpty())
        return p;

    // The copy is made beside the database, so putting it in place is one rename on the same file system.
    QString copyPath;
    {
        QTemporaryFile tmp(m_target + ".restore-XXXXXX");
        tmp.setAutoRemove(false);
        if (!tmp.open())
            return QStringLiteral("A new file cannot be made beside %1: %2").arg(m_target, tmp.errorString());
        copyPath = tmp.fileName();
    }
    RemoveUnlessKept cleanup(copyPath);

    emit output(QStringLiteral("Copying the backup %1 ...").arg(file));
    {
        SqliteFile src(file, SQLITE_OPEN_READONLY);
        if (!src.ok())
            return QStringLiteral("The backup file %1 cannot be opened: %2").arg(file, src.error());
        SqliteFile dest(copyPath, SQLITE_OPEN_READWRITE);
        if (!dest.ok())
            return QStringLiteral("The copy %1 cannot be opened: %2").arg(copyPath, dest.error());
        sqlite3_backup *b = sqlite3_backup_init(dest.handle(), "main", src.handle(), "main");
        if (!b)
            return QStringLiteral("The backup cannot be copied: %1").arg(dest.error());
        int rc;
        int tries = 0;
        while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (++tries > 50)
                break;
            QThread::msleep(100);
        }
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE || dest.errorCode() != SQLITE_OK)
            return QStringLiteral("The backup cannot be copied: %1").arg(dest.error());
        // The new database must not depend on a journal file of its own once it is in place: it is put there
        // in rollback-journal mode, whole in its one file whatever became of the copy's connection, and
        // readable by any SQLite. The program sets its write-ahead log at its first open once the file is
        // free, or says at its start why it could not.
        QStringList mode;
        if (!dest.rows("PRAGMA journal_mode = DELETE", &mode))
            return QStringLiteral("The copy cannot be prepared: %1").arg(dest.error());
        const QString problem = integrityProblem(dest);
        if (!problem.isEmpty())
            return QStringLiteral("The copy of the backup is damaged:\n%1").arg(problem);
        // The planner's figures of the restored data, so the first statements on it take the right indexes.
        emit output(QStringLiteral("Gathering the statistics of the restored database ..."));
        QStringList none;
        if (!dest.rows("ANALYZE", &none))
            return QStringLiteral("The copy cannot be prepared: %1").arg(dest.error());
    }

    // Bring the old database to rest first: a hot journal is rolled back and the write-ahead log folded in,
    // so no journal file left beside it holds anything that a later open would replay onto the restored file.
    const QStringList journals{m_target + "-journal", m_target + "-wal", m_target + "-shm"};
    bool atRest = false, held = false;
    if (QFileInfo::exists(m_target)) {
        SqliteFile old(m_target, SQLITE_OPEN_READWRITE);
        if (old.ok()) {
            sqlite3_busy_timeout(old.handle(), 0);
            QStringList result;
            const bool done = old.rows("SELECT COUNT(*) FROM sqlite_master", &result) &&
                              old.rows("PRAGMA wal_checkpoint(TRUNCATE)", &result);
            held = (!done && (old.errorCode() == SQLITE_BUSY || old.errorCode() == SQLITE_LOCKED)) ||
                   (done && result.value(1) == "1");
            atRest = done && !held;
            // A damaged old database cannot be brought to rest; its journals are judged by their size below.
        }
    }
    // The last connection to close removes the log; one still there belongs to a program that has the
    // database open without the lock. Who holds it is asked once this process's connection is closed.
    if (held || (atRest && QFileInfo::exists(journals.at(1))))
        return heldText(m_target, fileHolder(m_target));
    for (const QString &journal : journals.mid(0, 2)) {
        if (QFileInfo(journal).size() > 0)
            return QStringLiteral(
                       "The journal %1 still holds changes of the database; it is in use or damaged.")
                .arg(journal);
    }
    for (const QString &stale : journals) {
        if (QFileInfo::exists(stale) && !QFile::remove(stale))
            return QStringLiteral("The file %1 cannot be removed.").arg(stale);
    }

    if (QFileInfo::exists(m_target))
        QFile::setPermissions(copyPath, QFile::permissions(m_target));
    emit output(QStringLiteral("Replacing the database %1 ...").arg(m_target));
    if (std::rename(QFile::encodeName(copyPath).constData(), QFile::encodeName(m_target).constData()) != 0)
        return QStringLiteral("The database %1 cannot be replaced: %2")
            .arg(m_target, QString::fromLocal8Bit(std::strerror(errno)));
    cleanup.keep();
    return {};
}

} // namespace Kolvet
