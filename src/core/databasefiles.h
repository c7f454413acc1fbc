#pragma once

#include <QByteArray>
#include <QString>

// Whether a name the user chose reaches an SQLite database or one of the files SQLite keeps beside it. It
// needs Qt's core and the system's stat() only, so the restore program compiles it without the rest of the
// program.
namespace DatabaseFiles {

/// True when a file written at `path` would land in `database` or in its -wal, -shm or -journal, told by
/// device and inode so that a symbolic link, a hard link or a linked folder is known too: a name that exists
/// by the file it leads to (links followed), a new one by the folder it would be made in and its name there.
/// Nothing is opened: closing any descriptor of the database in this process drops SQLite's locks on it.
bool reaches(const QString &path, const QString &database);

/// True when a file written as the entry `name` of the folder open as `folder` (a descriptor, O_PATH will
/// do) would land in `database` or in its -wal, -shm or -journal: the entry as it stands (a link not
/// followed), by device and inode, and a new one by the folder's identity and the name. Nothing is opened.
bool reachesEntry(int folder, const QByteArray &name, const QString &database);

/// The file a write at `path` lands in: made absolute as the kernel walks it, a chain of symbolic links
/// followed to its end (a link to nothing included, whose target the write makes). Nothing is opened.
QString writtenAt(const QString &path);

/// True when both paths name one entry of one folder (the folder by device and inode, then the name), so
/// that what SQLite keeps beside the one is what it keeps beside the other.
bool sameEntry(const QString &a, const QString &b);

} // namespace DatabaseFiles
