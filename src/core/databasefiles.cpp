// A database's files by their identity. SQLite keeps its -wal, -shm and -journal beside the file its
// connection opened, links resolved, under that file's name with the suffix; any other name reaches them only
// as the same inode (a hard link, or a symbolic link followed) or as the same entry of the same folder (a
// linked folder). Paths are taken as the kernel walks them: made absolute without folding "..", which a
// linked folder would make lead elsewhere.
#include "core/databasefiles.h"

#include <QDir>
#include <QFile>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace DatabaseFiles {

namespace {

const char *const Companions[] = {"", "-wal", "-shm", "-journal"};

struct Id
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Id &) const = default;
};

std::optional<Id> idOf(const QByteArray &path)
{
    struct stat st = {};
    if (::stat(path.constData(), &st) != 0)
        return std::nullopt;
    return Id{st.st_dev, st.st_ino};
}

QByteArray absolute(const QString &path)
{
    const QByteArray p = QFile::encodeName(path);
    return p.startsWith('/') ? p : QFile::encodeName(QDir::currentPath()) + '/' + p;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Where a chain of symbolic links ends, a link to nothing included (a write through it makes its target):
// read with readlink, so no file of the chain is opened. As the kernel does, 40 links are followed at most.
QByteArray endOfLinks(QByteArray path)
{
    for (int i = 0; i < 40; ++i) {
        struct stat st = {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.constData(), target, sizeof target);
        if (n <= 0)
            return path;
        const QByteArray to(target, n);
        path = to.startsWith('/') ? to : folderOf(path) + '/' + to;
    }
    return path;
}

// The entry a path makes or finds: its folder's identity and its name there.
struct Entry
{
    Id folder;
    QByteArray name;
};

std::optional<Entry> entryOf(const QByteArray &path)
{
    const QByteArray name = nameOf(path);
    if (name.isEmpty() || name == "." || name == "..")
        return std::nullopt;
    const std::optional<Id> folder = idOf(folderOf(path));
    if (!folder)
        return std::nullopt;
    return Entry{*folder, name};
}

} // namespace

bool reaches(const QString &path, const QString &database)
{
    if (path.trimmed().isEmpty() || database.isEmpty())
        return false;
    const QByteArray db = endOfLinks(absolute(database));
    const std::optional<Entry> dbEntry = entryOf(db);
    const QByteArray written = endOfLinks(absolute(path));
    const std::optional<Id> existing = idOf(written);
    const std::optional<Entry> entry = entryOf(written);
    for (const char *suffix : Companions) {
        if (existing && idOf(db + suffix) == existing)
            return true;
        if (entry && dbEntry && entry->folder == dbEntry->folder && entry->name == dbEntry->name + suffix)
            return true;
    }
    return false;
}

bool reachesEntry(int folder, const QByteArray &name, const QString &database)
{
    if (folder < 0 || name.isEmpty() || database.isEmpty())
        return false;
    const QByteArray db = endOfLinks(absolute(database));
    const std::optional<Entry> dbEntry = entryOf(db);
    struct stat entry = {}, dir = {};
    const bool existing = ::fstatat(folder, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
    const bool inFolder = ::fstat(folder, &dir) == 0;
    for (const char *suffix : Companions) {
        if (existing && idOf(db + suffix) == Id{entry.st_dev, entry.st_ino})
            return true;
        if (inFolder && dbEntry && dbEntry->folder == Id{dir.st_dev, dir.st_ino} &&
            name == dbEntry->name + suffix)
            return true;
    }
    return false;
}

QString writtenAt(const QString &path)
{
    return QFile::decodeName(endOfLinks(absolute(path)));
}

bool sameEntry(const QString &a, const QString &b)
{
    const std::optional<Entry> ea = entryOf(absolute(a));
    const std::optional<Entry> eb = entryOf(absolute(b));
    return ea && eb && ea->folder == eb->folder && ea->name == eb->name;
}

} // namespace DatabaseFiles
