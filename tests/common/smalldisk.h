#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

/// A small disk of its own for a test: a tmpfs of `bytes` mounted on a temporary folder for the scope (the
/// test needs the right to mount; isMounted() says whether it had it). It can be filled to all but a few
/// bytes, and made read-only, as a full disk or a read-only one is met by a user.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        m_mounted = m_dir.isValid() && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                                               MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    /// Fills the disk with a file of its own until it refuses a byte more, then gives `room` bytes back.
    bool fill(qint64 room)
    {
        const int fd = ::open(QFile::encodeName(filePath(".filler")).constData(), O_WRONLY | O_CREAT, 0600);
        if (fd < 0)
            return false;
        static const char block[4096] = {};
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block, sizeof block);
            if (n <= 0)
                break;
            size += n;
        }
        const bool full = errno == ENOSPC && ::ftruncate(fd, size > room ? size - room : 0) == 0;
        ::close(fd);
        return full;
    }

    /// Mounts the disk again read-only: what it holds stays, nothing more is written.
    bool makeReadOnly()
    {
        return ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
