// A file written at a name the user chose. The name is walked once, through descriptors: each folder is held
// open (O_PATH) and the next entry looked up in it without following a link, each link met is read where it
// stands and judged as it is read (a link the kernel would not follow for an open, another login's in a
// shared folder, is refused), so that the folder checked is the folder written in and the link judged is the
// link followed. A link is followed to its end, so that the link stays and its target is written.
//
// The bytes go into a part made in that held folder by this program alone (O_EXCL|O_NOFOLLOW: a file or a
// link that already holds such a name is never written through, and the name is drawn again), through system
// writes that are each checked, the last of them made before the flush to disk and the close, so that a
// write the disk refuses (ENOSPC, or EFBIG past the process's file-size limit) is seen and not lost inside a
// close that no one asks. The close is checked too. Only then is the part renamed over the entry, inside the
// same held folder: whatever failed, the part is removed and the earlier file stays as it was.
//
// Over an earlier file the part is made owner-only, in the earlier file's group where the system lets it,
// and given the earlier file's permissions at the commit: an export a user made private stays private.
//
// The part's name is one no user gives: hidden, with the program's mark and a token of the part's own,
// .NAME.vorantik-part-TTTTTTTTTTTT, or .HHHHHHHH.vorantik-part-TTTTTTTTTTTT (H from the name) for a name too
// long to carry the rest and the "-journal" SQLite adds beside the part within the folder's longest name.
// The token is drawn from the part's inode once the part is made (partToken), and the part renamed to it
// without replacing anything; that is the proof that an entry is one of the program's parts: a user's copy of
// a part, or a file a user names so, is another inode and carries a token that is not its own. Where the
// disk cannot rename so, the part keeps its first name, of random digits, and is never taken for a left one.
//
// A write killed half-way leaves its part. A live writer holds an open-file lock on the part's first byte
// (never one of SQLite's lock bytes) until the part is renamed or removed; a proven part, a plain file of
// this user's, older than this process and locked by no one, is what a killed write left, and the next write
// of that name, or a start for the folder it proposes, removes it with the journal SQLite kept beside it.
// Parts of the earlier naming (NAME.part-XXXXXX) carry no proof and are left alone.
//
// Writers that open a file by its name themselves (SQLite, Qt's printer, pg_dump) are given the part's own
// descriptor as a name (/proc/self/fd/N), which leads to the part whatever is done to the names around it;
// when they fail, writes at the part's end ask the disk whether it takes more, for the reason to tell.
#include "core/userfile.h"

#include "core/databasefiles.h"
#include "core/sqlitelocks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// When this process started, near enough: a part made before it is no part of this process's writes.
const timespec g_started = [] {
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

// The lock a live writer holds on its part: a write lock on the first byte, taken on the part's open file
// description, so that no other descriptor of it (SQLite's, the printer's) drops it when closed.
flock firstByte(short type)
{
    flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return lock;
}

const char PartMark[] = ".vorantik-part-";
const char JournalSuffix[] = "-journal";
constexpr int TokenLength = 12;

// The part's name up to its token: .NAME.vorantik-part-, or, for a name too long to carry that, the token and
// SQLite's journal suffix in a folder whose names hold `nameMax` bytes, a short one of the name's hash.
QByteArray partStem(const QByteArray &name, long nameMax)
{
    if (1 + name.size() + qsizetype(sizeof PartMark - 1) + TokenLength +
            qsizetype(sizeof JournalSuffix - 1) <=
        nameMax)
        return '.' + name + PartMark;
    return '.' + QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(8) + PartMark;
}

// The token a part of inode `inode` is named with: no user's file carries the token of its own inode.
QByteArray partToken(ino_t inode)
{
    return QCryptographicHash::hash("VORANTIK part " + QByteArray::number(quint64(inode)),
                                    QCryptographicHash::Sha256)
        .toHex()
        .left(TokenLength);
}

// The kernel's rule for a link in a folder every login may write to and marked sticky
// (fs.protected_symlinks), kept whether or not the system enforces it: only a link of this process's user or
// of the folder's owner is followed there, since anyone may have left it, pointing anywhere.
bool followedByTheKernel(const struct stat &link, int folder)
{
    if (link.st_uid == ::geteuid())
        return true;
    struct stat dir = {};
    if (::fstat(folder, &dir) != 0)
        return false;
    return (dir.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH) || dir.st_uid == link.st_uid;
}

// Where a name leads: the folder its file is made in, held open, and the entry there; or the link that the
// kernel would not follow, or the system's error that ends the walk.
struct Walk
{
    int folder = -1;
    QByteArray folderText; // the folder as the walk named it, for the words
    QByteArray name;
    QString refused, refusedFolder;
    int error = 0;
    bool linkAtEnd = false; // the name itself was a link, followed

    Walk() = default;
    Walk(const Walk &) = delete;
    Walk &operator=(const Walk &) = delete;
    ~Walk()
    {
        if (folder >= 0)
            ::close(folder);
    }
    bool found() const { return folder >= 0 && !name.isEmpty() && refused.isEmpty() && error == 0; }
    int release()
    {
        const int fd = folder;
        folder = -1;
        return fd;
    }
};

// As the kernel walks a name for an open that makes its file, links followed (40 at most), but each step
// taken from the folder held open, so that nothing between two steps can lead the walk elsewhere.
void walk(const QString &path, Walk &w)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) {
        w.error = ENOENT;
        return;
    }
    const bool fromRoot = name.startsWith('/');
    w.folder = ::open(fromRoot ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (w.folder < 0) {
        w.error = errno;
        return;
    }
    w.folderText = fromRoot ? QByteArray() : QFile::encodeName(QDir::currentPath());
    std::vector<QByteArray> steps; // the next one last
    const auto push = [&steps](const QByteArray &p) {
        const QList<QByteArray> parts = p.split('/');
        for (auto it = parts.crbegin(); it != parts.crend(); ++it)
            steps.push_back(*it);
    };
    push(name);
    int links = 0;
    const auto enter = [&w](int fd, const QByteArray &text) {
        ::close(w.folder);
        w.folder = fd;
        w.folderText = text;
    };
    while (!steps.empty()) {
        const QByteArray step = steps.back();
        steps.pop_back();
        const bool last = steps.empty();
        if (step.isEmpty() || step == "." || step == "..") {
            if (last) {
                w.error = EISDIR;
                return;
            }
            if (step == "..") {
                const int up = ::openat(w.folder, "..", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (up < 0) {
                    w.error = errno;
                    return;
                }
                enter(up, w.folderText.left(qMax(0, int(w.folderText.lastIndexOf('/')))));
            }
            continue;
        }
        const int fd = ::openat(w.folder, step.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT && last)
                w.name = step; // a file not made yet
            else
                w.error = errno;
            return;
        }
        struct stat st = {};
        if (::fstat(fd, &st) != 0) {
            w.error = errno;
            ::close(fd);
            return;
        }
        if (S_ISLNK(st.st_mode)) {
            if (!followedByTheKernel(st, w.folder)) {
                w.refused = QFile::decodeName(w.folderText + '/' + step);
                w.refusedFolder = QFile::decodeName(w.folderText.isEmpty() ? QByteArray("/") : w.folderText);
                ::close(fd);
                return;
            }
            char target[PATH_MAX];
            const ssize_t n = ++links > 40 ? -1 : ::readlinkat(fd, "", target, sizeof target);
            ::close(fd);
            if (n <= 0 || n >= ssize_t(sizeof target)) {
                w.error = links > 40 ? ELOOP : (n < 0 ? errno : ENOENT);
                return;
            }
            const QByteArray to(target, n);
            w.linkAtEnd = w.linkAtEnd || last;
            if (to.startsWith('/')) {
                const int top = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (top < 0) {
                    w.error = errno;
                    return;
                }
                enter(top, QByteArray());
            }
            push(to);
            continue;
        }
        if (last) {
            ::close(fd);
            if (S_ISDIR(st.st_mode))
                w.error = EISDIR;
            else
                w.name = step;
            return;
        }
        if (!S_ISDIR(st.st_mode)) {
            ::close(fd);
            w.error = ENOTDIR;
            return;
        }
        enter(fd, w.folderText + '/' + step);
    }
    w.error = ENOENT;
}

// True when the entry `name`, whose token is `token`, is what a killed write left: a part of this program's
// (named by the token of its own inode, partToken), a plain file of this user's with no other name, last
// written before this process started, whose writer holds no lock on it. It is opened, for the lock, only
// once it is known to be older than this process: closing a descriptor of a file drops this process's POSIX
// locks on it, and a file SQLite holds here (an exchange file being written) must keep them.
bool leftBehind(int folder, const char *name, const QByteArray &token)
{
    struct stat st = {};
    if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || st.st_nlink != 1 || partToken(st.st_ino) != token)
        return false;
    if (st.st_mtim.tv_sec > g_started.tv_sec ||
        (st.st_mtim.tv_sec == g_started.tv_sec && st.st_mtim.tv_nsec >= g_started.tv_nsec))
        return false;
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    flock asked = firstByte(F_WRLCK);
    const bool unlocked = ::fcntl(fd, F_OFD_GETLK, &asked) == 0 && asked.l_type == F_UNLCK;
    ::close(fd);
    return unlocked;
}

// Removes the parts of `folder` whose names `parts` matches (its first group the token) that killed writes
// left, each with the journal SQLite kept beside it (a plain file of this user's under the part's name and
// "-journal"): a live writer's part is locked, so its journal is never taken.
void removeLeft(int folder, const QRegularExpression &parts)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    const int dirFd = ::dirfd(dir);
    QList<QByteArray> left;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const QRegularExpressionMatch match = parts.match(QString::fromLatin1(name));
        if (match.hasMatch() && leftBehind(dirFd, name.constData(), match.captured(1).toLatin1()))
            left << name;
    }
    for (const QByteArray &name : std::as_const(left)) {
        const QByteArray journal = name + JournalSuffix;
        struct stat st = {};
        if (::fstatat(dirFd, journal.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(dirFd, journal.constData(), 0);
        ::unlinkat(dirFd, name.constData(), 0);
    }
    ::closedir(dir);
}

// The pattern of a part's name after its stem, the token captured.
QString tokenPattern()
{
    return QStringLiteral("([0-9a-f]{%1})").arg(TokenLength);
}

} // namespace

// "The file X was not written" with `why` after it where there is one, and the earlier file named as kept.
static QString notWritten(const QString &path, const QString &why)
{
    const QFileInfo file(path);
    QString text = why.isEmpty()
                       ? QStringLiteral("The file %1 was not written.").arg(file.absoluteFilePath())
                       : QStringLiteral("The file %1 was not written: %2").arg(file.absoluteFilePath(), why);
    if (file.isFile())
        text += QStringLiteral(" The earlier file of that name is kept as it was.");
    return text;
}

// The office's words for why: the disk is full, the folder `folder` cannot be written or does not exist, or
// the system's own text.
static QString whyNotWritten(const QString &folder, int error)
{
    switch (error) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return QStringLiteral("the disk is full. Make room on it, or choose another disk, and try again.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("the folder %1 cannot be written. Choose another folder.").arg(folder);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the folder %1 does not exist. Choose another folder.").arg(folder);
    case EISDIR:
        return QStringLiteral("a folder has that name. Choose another name.");
    case ENAMETOOLONG:
        return QStringLiteral("the name is longer than the disk takes. Choose a shorter name.");
    case ELOOP:
        return QStringLiteral("its links lead round in a circle. Choose another name.");
    default:
        return QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.');
    }
}

// The folder named for a failed walk: as far as the walk came, else where the name's links lead.
static QString folderOf(const QString &path, const QByteArray &walked)
{
    if (!walked.isEmpty())
        return QFile::decodeName(walked);
    return QFileInfo(DatabaseFiles::writtenAt(path)).absolutePath();
}

QString notWrittenText(const QString &path, int error)
{
    return notWritten(path, whyNotWritten(folderOf(path, QByteArray()), error));
}

// The words for the link `link` of the chain at `path` that the kernel would not follow.
static QString refusedLinkWords(const QString &path, const QString &link, const QString &shared)
{
    const QString why =
        link == QFileInfo(path).absoluteFilePath()
            ? QStringLiteral(
                  "it is a link that another login left in the shared folder %1, and VORANTIK does "
                  "not write through it. Choose another name.")
                  .arg(shared)
            : QStringLiteral(
                  "it leads through %1, a link that another login left in the shared folder %2, and "
                  "VORANTIK does not write through it. Choose another name.")
                  .arg(link, shared);
    return notWritten(path, why);
}

UserFile::UserFile(const QString &path) : m_path(path) {}

UserFile::~UserFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_committed)
        removePart();
    if (m_held >= 0)
        ::close(m_held);
    if (m_folder >= 0)
        ::close(m_folder);
}

bool UserFile::create()
{
    Walk w;
    walk(m_path, w);
    if (!w.refused.isEmpty()) {
        m_error = refusedLinkWords(m_path, w.refused, w.refusedFolder);
        return false;
    }
    if (!w.found()) {
        failWith(w.error ? w.error : ENOENT);
        return false;
    }
    // Known by the entry the walk found, not by the name again: what is checked is what is written.
    if (SqliteLocks::isDatabaseEntry(w.folder, w.name)) {
        m_error =
            notWritten(m_path, QStringLiteral("it is the database VORANTIK is working in, or one of the "
                                              "files SQLite keeps beside it: saving there would "
                                              "destroy the office's records. Choose another name."));
        return false;
    }
    m_folder = w.release();
    m_folderText = w.folderText.isEmpty() ? QByteArray("/") : w.folderText;
    m_name = w.name;
    long nameMax = ::fpathconf(m_folder, _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    if (m_name.size() > nameMax) {
        failWith(ENAMETOOLONG);
        return false;
    }
    const QByteArray stem = partStem(m_name, nameMax);
    removeLeft(m_folder, QRegularExpression(QRegularExpression::anchoredPattern(
                             QRegularExpression::escape(QString::fromLatin1(stem)) + tokenPattern())));

    struct stat earlier = {};
    m_over = ::fstatat(m_folder, m_name.constData(), &earlier, AT_SYMLINK_NOFOLLOW) == 0 &&
             S_ISREG(earlier.st_mode);
    if (m_ownerOnly)
        m_mode = S_IRUSR | S_IWUSR;
    else if (m_over)
        m_mode = int(earlier.st_mode & 0777);

    static constexpr char digits[] = "0123456789abcdef";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray part = stem;
        for (int i = 0; i < TokenLength; ++i)
            part += digits[QRandomGenerator::global()->bounded(16)];
        const int fd =
            ::openat(m_folder, part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     m_mode < 0 ? 0666 : 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            failWith(errno);
            return false;
        }
        m_fd = fd;
        m_held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        struct stat made = {};
        if (m_held < 0 || ::fstat(fd, &made) != 0) {
            const int error = errno;
            ::unlinkat(m_folder, part.constData(), 0);
            failWith(error);
            return false;
        }
        m_partInode = made.st_ino;
        // Where the disk keeps no such locks, its parts are never taken for left ones either.
        flock lock = firstByte(F_WRLCK);
        [[maybe_unused]] const int locked = ::fcntl(fd, F_OFD_SETLK, &lock);
        // Named by its own inode, the proof of a part; where the disk cannot rename without replacing, or
        // the name is taken, the part keeps its first name.
        const QByteArray proven = stem + partToken(made.st_ino);
        if (::renameat2(m_folder, part.constData(), m_folder, proven.constData(), RENAME_NOREPLACE) == 0)
            part = proven;
        m_part = part;
        // The earlier file's group where this user may give it (a group of theirs); else the user's own.
        if (m_over && earlier.st_gid != ::getegid()) {
            [[maybe_unused]] const int grouped = ::fchown(fd, uid_t(-1), earlier.st_gid);
        }
        return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    failWith(EEXIST);
    return false;
}

QString UserFile::partPath() const
{
    return m_part.isEmpty() || m_held < 0 ? QString() : QStringLiteral("/proc/self/fd/%1").arg(m_held);
}

int UserFile::openEarlier() const
{
    if (!m_over || m_folder < 0) {
        errno = ENOENT;
        return -1;
    }
    const int fd =
        ::openat(m_folder, m_name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st = {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Small writes (Qt's PDF engine hands over a line at a time) gather in a buffer of 64 KiB; a larger one goes
// to the system as it comes. Either way a write the system refuses fails every write after it and the close.
qint64 UserFile::writeData(const char *data, qint64 size)
{
    if (m_fd < 0 || m_errno != 0)
        return -1;
    constexpr qsizetype Gather = 1 << 16;
    if (m_buffer.size() + size <= Gather) {
        m_buffer.append(data, size);
        return size;
    }
    if (!writeOut(m_buffer.constData(), m_buffer.size()))
        return -1;
    m_buffer.clear();
    if (size <= Gather) {
        m_buffer.append(data, size);
        return size;
    }
    return writeOut(data, size) ? size : -1;
}

bool UserFile::writeOut(const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A short write followed by a refusal: what went in is of no use, the part is dropped.
            m_errno = n < 0 ? errno : ENOSPC;
            setErrorString(QString::fromLocal8Bit(std::strerror(m_errno)));
            return false;
        }
        done += n;
    }
    return true;
}

void UserFile::close()
{
    closePart();
}

bool UserFile::closePart()
{
    if (m_fd >= 0) {
        if (m_errno == 0 && !m_buffer.isEmpty())
            writeOut(m_buffer.constData(), m_buffer.size());
        m_buffer.clear();
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0 && m_errno == 0)
            m_errno = errno;
    }
    if (isOpen())
        QIODevice::close();
    if (m_errno != 0) {
        failWith(m_errno);
        return false;
    }
    return m_error.isEmpty();
}

// True while the part's entry in the held folder is still the part this device made.
bool UserFile::partStands() const
{
    struct stat st = {};
    return !m_part.isEmpty() && m_folder >= 0 &&
           ::fstatat(m_folder, m_part.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           st.st_ino == m_partInode;
}

bool UserFile::commit()
{
    if (m_part.isEmpty() || !closePart())
        return false;
    // On the disk before it replaces the earlier file, whoever wrote it (this device, SQLite, a tool): a
    // crash then leaves the one or the other whole.
    if ((m_mode >= 0 && ::fchmod(m_held, mode_t(m_mode)) != 0) || ::fsync(m_held) != 0) {
        failWith(errno);
        return false;
    }
    if (!partStands()) {
        m_part.clear(); // another's now, and not removed
        failWith(ENOENT);
        return false;
    }
    if (::renameat(m_folder, m_part.constData(), m_folder, m_name.constData()) != 0) {
        failWith(errno);
        return false;
    }
    m_committed = true;
    ::close(m_held);
    m_held = -1;
    return true;
}

void UserFile::fail(const QString &cause, qint64 needed)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (isOpen())
        QIODevice::close();
    int refused = m_errno;
    if (refused == 0 && !m_part.isEmpty() && m_held >= 0) {
        // Would the disk take more of this file? A block at its end tells why its writer stopped, and the
        // file made as long as its writer needed, where it said, whether the process's file-size limit lets
        // it be: a writer may have emptied its file as it stopped, and one block then fits under a limit that
        // the whole file does not.
        const int fd = ::open(QFile::encodeName(partPath()).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd >= 0) {
            static const char block[1 << 16] = {};
            qint64 left = sizeof block;
            while (left > 0) {
                const ssize_t n = ::write(fd, block + (sizeof block - left), size_t(left));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    refused = n < 0 ? errno : ENOSPC;
                    break;
                }
                left -= n;
            }
            struct stat st = {};
            if (refused == 0 && needed > 0 && ::fstat(fd, &st) == 0 && st.st_size < needed &&
                ::ftruncate(fd, off_t(needed)) != 0)
                refused = errno;
            ::close(fd);
        }
        if (refused != ENOSPC && refused != EFBIG && refused != EDQUOT)
            refused = 0;
    }
    if (refused != 0) {
        failWith(refused);
        return;
    }
    removePart();
    m_error = notWritten(m_path, cause);
}

void UserFile::failWith(int error)
{
    removePart();
    m_error = notWritten(m_path, whyNotWritten(folderOf(m_path, m_folderText), error));
}

// Removes the part, known by its inode in the held folder, with the journal SQLite may have left beside it;
// an entry there that is no longer the part is someone else's and stays.
void UserFile::removePart()
{
    if (partStands()) {
        const QByteArray journal = m_part + JournalSuffix;
        struct stat st = {};
        if (::fstatat(m_folder, journal.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(m_folder, journal.constData(), 0);
        ::unlinkat(m_folder, m_part.constData(), 0);
    }
    m_part.clear();
    if (m_held >= 0)
        ::close(m_held);
    m_held = -1;
}

void UserFile::removeLeftParts(const QString &folder)
{
    static const QRegularExpression parts(QRegularExpression::anchoredPattern(
        QStringLiteral("\\..+") + QRegularExpression::escape(PartMark) + tokenPattern()));
    if (folder.isEmpty())
        return;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    removeLeft(fd, parts);
    ::close(fd);
}

QString linkedTo(const QString &path, QString *refused)
{
    Walk w;
    walk(path, w);
    if (!w.refused.isEmpty())
        *refused = refusedLinkWords(path, w.refused, w.refusedFolder);
    if (!w.found() || !w.linkAtEnd)
        return QString();
    return QFile::decodeName((w.folderText.isEmpty() ? QByteArray() : w.folderText) + '/' + w.name);
}
