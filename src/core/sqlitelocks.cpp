// The guard of the SQLite connections' locks. Every SQLite connection the program opens (its own, the
// clones of the bound grids, the side reader's on its thread) is known here with the file it works in. A
// connection in WAL mode holds a read lock on the database file and one on its -shm for as long as it is
// open, so a file whose connections are in WAL mode and of whose two files this process holds no lock has
// lost them. Its connections are then all closed before any is opened again: the SQLite library keeps one
// record of a file's locks for all the connections of the process, and takes the locks anew only once the
// last connection on the file has let go of it.
//
// Whether the locks are still held is asked before every write transaction and again before its COMMIT, so
// the asking is cheap: on a descriptor SQLite already holds on each file (found in /proc/self/fd, never
// opened here: opening and closing one would itself drop the locks), F_OFD_GETLK for a write lock over the
// whole file names a lock that stands in its way. An open file description's lock conflicts with the
// process's own POSIX locks, so the answer is this process's lock while it holds one and no other process
// holds one before it; no lock at all means the locks are gone.
//
// When another process took its locks on the file first (a second copy of the program, a reader left open),
// its lock is the one named, and the guard reads /proc/self/fdinfo of each of its descriptors on the file:
// its "lock:" lines are the POSIX locks this process set through that descriptor. The kernel prints them by
// walking that file's locks alone, so the look costs the same whatever other processes lock elsewhere;
// /proc/locks, which lists every lock of the machine, costs a save milliseconds on a machine with thousands
// of them. Every descriptor is read, since SQLite sets a connection's locks on the database through that
// connection's own descriptor and shares one record of them among the connections of the process. A lock
// cannot outlive the descriptors it was set through: closing any descriptor of the file drops every POSIX
// lock of the process on it. (Watching the files with inotify instead would spare even that read until
// someone opens or closes one, but every connection of another workstation opening the file would tell it,
// and a missed or late event would let a drop through; the fdinfo read answers from the locks themselves.)
// A kernel whose fdinfo lists no locks (an old one) is found out once, on a lock of a file in memory of
// the guard's own, and /proc/locks read there instead, which lists each POSIX lock with its owner's process
// id and the file's device and inode.
//
// Before a COMMIT the look asks what the transaction holds in the mode the file is in now: begun IMMEDIATE,
// it holds a lock byte no other process holds meanwhile (the database's reserved byte in rollback-journal
// mode, the log's write lock in WAL mode), so F_OFD_GETLK on that byte alone answers exactly, other processes
// or none; in WAL mode the database's read lock is asked as above. A rollback journal the transaction has
// open must still be at its name: another process that finds it with nobody's reserved byte takes it for a
// crashed writer's, rolls it back and deletes it. Where /proc/self/fd cannot be read the descriptors are
// found by asking every number the process may hold; where another process's lock stands first and neither
// fdinfo nor /proc/locks can be read, the look cannot tell, and the COMMIT is refused.
#include "core/sqlitelocks.h"

#include "core/databasefiles.h"
#include "core/db.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace SqliteLocks {

namespace {

struct Watched
{
    QString connection;
    QString file; // canonical path
    bool wal = false;
    Renewal renewal;
};

QMutex g_mutex;
// By the connection's driver, which goes when the connection is removed.
QHash<const QSqlDriver *, Watched> g_watched;
QMultiHash<sqlite3 *, NativeStatement *> g_statements;
// The descriptors last found open on each file (a database's or its -shm's path): numbers only, checked
// against the file before each use.
QHash<QString, QList<int>> g_descriptors;

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 && h.constData())
        return *static_cast<sqlite3 *const *>(h.constData());
    return nullptr;
}

struct Lock
{
    qint64 pid = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

// The POSIX locks held now ("1: POSIX  ADVISORY  READ 4242 fe:00:10952828 1073741826 1073742335"); a lock
// waited for ("1: -> POSIX ...") is not held.
std::optional<QList<Lock>> readLocks()
{
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<Lock> out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) != "POSIX")
            continue;
        const QList<QByteArray> id = fields.at(5).split(':');
        if (id.size() != 3)
            continue;
        bool ok[4] = {};
        Lock l;
        l.pid = fields.at(4).toLongLong(&ok[0]);
        l.device = makedev(id.at(0).toUInt(&ok[1], 16), id.at(1).toUInt(&ok[2], 16));
        l.inode = id.at(2).toULongLong(&ok[3]);
        if (ok[0] && ok[1] && ok[2] && ok[3])
            out << l;
    }
    return out;
}

int locksOn(const QList<Lock> &locks, const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    const qint64 own = QCoreApplication::applicationPid();
    int exact = 0;
    int sameInode = 0;
    bool deviceSeen = false;
    for (const Lock &l : locks) {
        if (l.pid != own)
            continue;
        deviceSeen = deviceSeen || l.device == st.st_dev;
        if (l.inode == st.st_ino) {
            ++sameInode;
            exact += l.device == st.st_dev;
        }
    }
    // A file system whose files name another device than their locks do (btrfs' subvolumes): by inode alone.
    return deviceSeen ? exact : sameInode;
}

bool sameFile(int fd, const struct stat &st)
{
    struct stat open = {};
    return ::fstat(fd, &open) == 0 && open.st_dev == st.st_dev && open.st_ino == st.st_ino;
}

// This process's descriptors on the file, looked for among the open ones; none when there is none. The ones
// found last are taken while they still name the file, unless `anew`.
QList<int> descriptorsOf(const QString &path, const struct stat &st, bool anew)
{
    if (!anew) {
        QMutexLocker lock(&g_mutex);
        QList<int> known = g_descriptors.value(path);
        known.removeIf([&st](int fd) { return !sameFile(fd, st); });
        if (!known.isEmpty())
            return known;
    }
    QList<int> found;
    if (DIR *fds = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(fds);
        while (const dirent *e = ::readdir(fds)) {
            bool number = false;
            const int fd = QByteArray(e->d_name).toInt(&number);
            if (number && fd != own && sameFile(fd, st))
                found << fd;
        }
        ::closedir(fds);
    } else {
        // No /proc to list them: every number the process may hold is asked, once; the ones found are kept.
        struct rlimit limit = {};
        const rlim_t top =
            ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? std::min<rlim_t>(limit.rlim_cur, 1 << 16) : 1024;
        for (int fd = 0; fd < int(top); ++fd)
            if (::fcntl(fd, F_GETFD) != -1 && sameFile(fd, st))
                found << fd;
    }
    QMutexLocker lock(&g_mutex);
    if (!found.isEmpty())
        g_descriptors.insert(path, found);
    else
        g_descriptors.remove(path);
    return found;
}

// The POSIX locks this process set through a descriptor, as its fdinfo lists them
// ("lock:\t1: POSIX  ADVISORY  READ 4242 fe:00:10952828 128 128"), or those of `kind` (OFDLCK); -1 where it
// cannot be read.
int locksThrough(int fd, const char *kind = "POSIX")
{
    char name[48];
    std::snprintf(name, sizeof name, "/proc/self/fdinfo/%d", fd);
    const int info = ::open(name, O_RDONLY | O_CLOEXEC);
    if (info < 0)
        return -1;
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(info, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            ::close(info);
            return -1;
        }
        text.append(buffer, n);
    }
    ::close(info);
    int locks = 0;
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith("lock:"))
            continue;
        const QList<QByteArray> fields = line.mid(5).simplified().split(' ');
        locks += fields.size() > 1 && fields.at(1) == kind;
    }
    return locks;
}

// Whether this kernel's fdinfo lists the locks set through a descriptor, asked once: an OFD lock is taken on
// a file in memory and looked for there. Where it is not listed, /proc/locks is read instead.
bool fdinfoListsLocks()
{
    static const bool lists = [] {
        const int fd = ::memfd_create("vorantik-lock-look", MFD_CLOEXEC);
        if (fd < 0)
            return false;
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_len = 1;
        const int listed = ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? locksThrough(fd, "OFDLCK") : 0;
        ::close(fd);
        if (listed < 0)
            qWarning("/proc/self/fdinfo cannot be read; the guard of the SQLite locks reads /proc/locks "
                     "instead.");
        else if (listed != 1)
            qWarning("This system does not list a descriptor's locks; the guard of the SQLite locks reads "
                     "/proc/locks instead.");
        return listed == 1;
    }();
    return lists;
}

// Whether this process holds a POSIX lock on the file, read from the fdinfo of its descriptors on it (those
// `known`, found last); none found there, the descriptors are looked for anew before the locks are called
// gone.
Holding heldThroughDescriptors(const QString &path, const struct stat &st, const QList<int> &known)
{
    for (const bool anew : {false, true}) {
        for (const int fd : anew ? descriptorsOf(path, st, true) : known) {
            const int locks = locksThrough(fd);
            // The answer counts only if the descriptor still names the file once it is given.
            if (locks < 0 || !sameFile(fd, st))
                return Holding::Unknown;
            if (locks > 0) {
                // Looked at first next time: the connection that set the locks keeps its descriptor.
                QMutexLocker lock(&g_mutex);
                QList<int> &known = g_descriptors[path];
                if (const qsizetype at = known.indexOf(fd); at > 0)
                    known.move(at, 0);
                return Holding::Held;
            }
        }
    }
    return Holding::Lost;
}

// Who holds the first lock that stands in the way of a write lock on `length` bytes at `start` (0: to the
// end), asked on a descriptor this process holds on the file: this process, another, or none (0). Nothing
// where it cannot be asked.
std::optional<pid_t> firstLockOwner(int fd, const struct stat &st, off_t start = 0, off_t length = 0)
{
    struct flock asked = {};
    asked.l_type = F_WRLCK;
    asked.l_whence = SEEK_SET;
    asked.l_start = start;
    asked.l_len = length;
    // The answer counts only if the descriptor still names the file once it is given.
    if (::fcntl(fd, F_OFD_GETLK, &asked) != 0 || !sameFile(fd, st))
        return std::nullopt;
    return asked.l_type == F_UNLCK ? 0 : asked.l_pid;
}

Holding holdingOf(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Holding::Unknown;
    const QList<int> fds = descriptorsOf(path, st, false);
    if (fds.isEmpty())
        return Holding::Unknown;
    const std::optional<pid_t> owner = firstLockOwner(fds.first(), st);
    if (!owner)
        return Holding::Unknown;
    if (*owner == 0)
        return Holding::Lost;
    if (*owner == ::getpid())
        return Holding::Held;
    // Another process's lock stands before this process's, if it has one.
    return fdinfoListsLocks() ? heldThroughDescriptors(path, st, fds) : Holding::Unknown;
}

// Whether this process still holds its locks on the database and on its -shm, asked without /proc/locks.
Holding quickHolding(const QString &file)
{
    const Holding database = holdingOf(file);
    if (database == Holding::Lost)
        return database;
    const Holding index = holdingOf(file + QStringLiteral("-shm"));
    if (index == Holding::Lost || (database == Holding::Held && index == Holding::Held))
        return index;
    return Holding::Unknown;
}

// /proc/locks, read at most once a look however many files are looked at.
struct MachineLocks
{
    bool read = false;
    std::optional<QList<Lock>> locks;
};

// Whether this process still holds its locks on the database and on its -shm; Unknown where neither the
// quick look nor /proc/locks can say.
Holding holding(const QString &file, MachineLocks &machine)
{
    const Holding quick = quickHolding(file);
    if (quick != Holding::Unknown)
        return quick;
    if (!machine.read) {
        machine.locks = readLocks();
        machine.read = true;
    }
    if (!machine.locks)
        return Holding::Unknown;
    return locksOn(*machine.locks, file) > 0 && locksOn(*machine.locks, file + QStringLiteral("-shm")) > 0
               ? Holding::Held
               : Holding::Lost;
}

// The lock bytes of SQLite's files that one process at a time holds, each for its writes: the database's
// reserved byte (the byte after the pending byte at 1 GiB) in rollback-journal mode, and the -shm's first
// lock byte, the log's write lock, in WAL mode. A transaction begun IMMEDIATE holds the one of its file's
// mode until it ends.
constexpr off_t ReservedByte = 0x40000001;
constexpr off_t WalWriteByte = 120;

// Whether this process holds the byte, asked on a descriptor of its own on the file: exact whatever other
// processes lock, since none holds the byte while this one does. Lost where the process has no descriptor on
// the file at its name.
Holding holdsByte(const QString &path, off_t byte)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Holding::Lost;
    const QList<int> fds = descriptorsOf(path, st, false);
    if (fds.isEmpty())
        return Holding::Lost;
    const std::optional<pid_t> owner = firstLockOwner(fds.first(), st, byte, 1);
    if (!owner)
        return Holding::Unknown;
    return *owner == ::getpid() ? Holding::Held : Holding::Lost;
}

// True when the transaction has its rollback journal open and no file is at the journal's name: another
// program took it away, and the COMMIT, which deletes it last, would fail after writing the file.
bool journalTakenAway(const QSqlDatabase &db, const QString &file)
{
    sqlite3 *h = handleOf(db);
    sqlite3_file *journal = nullptr;
    struct stat st = {};
    return h && sqlite3_file_control(h, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK &&
           journal && journal->pMethods &&
           ::stat(QFile::encodeName(file + QStringLiteral("-journal")).constData(), &st) != 0;
}

bool inWalMode(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() &&
           q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

// Closes every connection on the file, then opens again those the guard closed itself: SQLite takes a file's
// locks anew only once the last connection of the process on it has let go of it.
void renewFile(const QString &file)
{
    QList<std::pair<QString, Renewal>> held;
    {
        QMutexLocker lock(&g_mutex);
        for (const Watched &w : std::as_const(g_watched))
            if (w.file == file)
                held.append({w.connection, w.renewal});
    }
    QStringList closedHere;
    for (const auto &[connection, renewal] : held) {
        if (renewal.close) {
            renewal.close();
            continue;
        }
        QSqlDatabase c = QSqlDatabase::database(connection, false);
        if (c.isOpen()) {
            closeQuietly(c);
            closedHere << connection;
        }
    }
    for (const auto &[connection, renewal] : held)
        if (renewal.reopen && closedHere.contains(connection))
            renewal.reopen();
}

} // namespace

void watch(const QSqlDatabase &db, Renewal renewal)
{
    QSqlDriver *driver = db.driver();
    if (!driver || !Db::isSqlite(db) || !db.isOpen())
        return;
    // A database in memory has no file; canonicalFilePath() is empty for a name that is none.
    const QString file = QFileInfo(db.databaseName()).canonicalFilePath();
    if (file.isEmpty())
        return;
    Watched w{db.connectionName(), file, inWalMode(db), std::move(renewal)};
    QMutexLocker lock(&g_mutex);
    if (!g_watched.contains(driver))
        QObject::connect(driver, &QObject::destroyed, [driver] {
            QMutexLocker lock(&g_mutex);
            g_watched.remove(driver);
        });
    g_watched.insert(driver, std::move(w));
}

void unwatch(const QSqlDatabase &db)
{
    QMutexLocker lock(&g_mutex);
    g_watched.remove(db.driver());
}

int check()
{
    // The connections of the GUI thread are closed here, those of another thread by that thread.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
        return 0;
    // A file in rollback-journal mode holds no lock between transactions: only its COMMIT is looked at.
    QStringList walFiles;
    {
        QMutexLocker lock(&g_mutex);
        for (const Watched &w : std::as_const(g_watched))
            if (w.wal && !walFiles.contains(w.file))
                walFiles << w.file;
    }
    MachineLocks machine;
    int renewed = 0;
    for (const QString &file : std::as_const(walFiles)) {
        // A file gone from its place leaves nothing to open again (SQLite would make an empty one).
        if (!QFileInfo::exists(file) || holding(file, machine) != Holding::Lost)
            continue;
        qWarning().noquote() << "The locks on" << file << "were lost; its connections are opened again.";
        renewFile(file);
        ++renewed;
    }
    return renewed;
}

void renew(const QSqlDatabase &db)
{
    QString file;
    {
        QMutexLocker lock(&g_mutex);
        file = g_watched.value(db.driver()).file;
    }
    if (!file.isEmpty() && QFileInfo::exists(file) && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        renewFile(file);
}

Holding writeLocks(const QSqlDatabase &db)
{
    QString file;
    {
        QMutexLocker lock(&g_mutex);
        const auto it = g_watched.constFind(db.driver());
        if (it == g_watched.cend())
            return Holding::Held;
        file = it->file;
    }
    if (!QFileInfo::exists(file))
        return Holding::Held;
    // Asked of the file's mode now, whatever it was when the connection was opened: another process may set
    // a file in rollback-journal mode to WAL between two transactions.
    if (const Holding reserved = holdsByte(file, ReservedByte); reserved != Holding::Lost)
        return reserved == Holding::Held && journalTakenAway(db, file) ? Holding::Lost : reserved;
    if (const Holding writer = holdsByte(file + QStringLiteral("-shm"), WalWriteByte);
        writer != Holding::Held)
        return writer;
    // The log's writer needs its read lock on the database too: another process that finds the database
    // unused folds the log in and deletes it, write lock or none.
    if (const Holding database = holdingOf(file); database != Holding::Unknown)
        return database;
    const std::optional<QList<Lock>> locks = readLocks();
    if (!locks)
        return Holding::Unknown;
    return locksOn(*locks, file) > 0 ? Holding::Held : Holding::Lost;
}

void closeQuietly(QSqlDatabase &db)
{
    if (!db.isOpen())
        return;
    if (sqlite3 *h = handleOf(db)) {
        // SQLite refuses to close a connection with a statement of its own still open, and keeps it.
        QList<NativeStatement *> open;
        {
            QMutexLocker lock(&g_mutex);
            open = g_statements.values(h);
            g_statements.remove(h);
            for (NativeStatement *s : std::as_const(open))
                s->m_handle = nullptr;
        }
        for (NativeStatement *s : std::as_const(open))
            s->m_letGo();
        sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    db.close();
    if (db.lastError().isValid())
        qWarning().noquote() << "Closing" << db.databaseName() << "failed:" << db.lastError().text();
}

bool isDatabaseFile(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    for (const Watched &w : std::as_const(g_watched))
        if (DatabaseFiles::reaches(path, w.file))
            return true;
    return false;
}

bool isDatabaseEntry(int folder, const QByteArray &name)
{
    QMutexLocker lock(&g_mutex);
    for (const Watched &w : std::as_const(g_watched))
        if (DatabaseFiles::reachesEntry(folder, name, w.file))
            return true;
    return false;
}

int locksHeld(const QString &path)
{
    const std::optional<QList<Lock>> locks = readLocks();
    return locks ? locksOn(*locks, path) : -1;
}

bool anotherProcessLocksFirst(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    const QList<int> fds = descriptorsOf(path, st, true);
    if (fds.isEmpty())
        return false;
    struct flock asked = {};
    asked.l_type = F_WRLCK;
    asked.l_whence = SEEK_SET;
    return ::fcntl(fds.first(), F_OFD_GETLK, &asked) == 0 && asked.l_type != F_UNLCK &&
           asked.l_pid != ::getpid();
}

NativeStatement::NativeStatement(sqlite3 *handle, std::function<void()> letGo)
    : m_handle(handle), m_letGo(std::move(letGo))
{
    QMutexLocker lock(&g_mutex);
    g_statements.insert(m_handle, this);
}

NativeStatement::~NativeStatement()
{
    QMutexLocker lock(&g_mutex);
    if (m_handle)
        g_statements.remove(m_handle, this);
}

} // namespace SqliteLocks
