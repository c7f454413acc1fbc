// A file written at a name the user chose. The bytes go into a new file beside the name, NAME.part-XXXXXX,
// made by this program alone (O_EXCL: a file or a link that already holds such a name is never written
// through, and the name is drawn again), and reach it through system writes that are each checked, the last
// of them made before the close, so that a write the disk refuses (ENOSPC, or EFBIG past the process's
// file-size limit) is seen and not lost inside a close that no one asks. The close is checked too. Only then
// is the part renamed over the name: whatever failed, the part is removed and the earlier file under the name
// stays as it was. No flush to disk: a user's file is made again in a moment, and a forced flush costs as
// much as the writing or more.
//
// Writers that open a file by its name themselves (SQLite, Qt's printer) are given the part's name; when they
// fail, a write of a block at the part's end asks the disk whether it takes more, for the reason to tell.
#include "core/userfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

QString notWrittenText(const QString &path, int error)
{
    const QFileInfo file(path);
    QString why;
    switch (error) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        why = QStringLiteral("the disk is full. Make room on it, or choose another disk, and try again.");
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        why = QStringLiteral("the folder %1 cannot be written. Choose another folder.")
                  .arg(file.absolutePath());
        break;
    case ENOENT:
    case ENOTDIR:
        why = QStringLiteral("the folder %1 does not exist. Choose another folder.").arg(file.absolutePath());
        break;
    case EISDIR:
        why = QStringLiteral("a folder has that name. Choose another name.");
        break;
    default:
        why = QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.');
        break;
    }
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
}

bool UserFile::create()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString part = m_path + QStringLiteral(".part-");
        for (int i = 0; i < 6; ++i)
            part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        const int fd =
            ::open(QFile::encodeName(part).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_part = part;
            return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        }
        if (errno != EEXIST) {
            failWith(errno);
            return false;
        }
    }
    failWith(EEXIST);
    return false;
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

bool UserFile::commit()
{
    if (m_part.isEmpty() || !closePart())
        return false;
    if (::rename(QFile::encodeName(m_part).constData(), QFile::encodeName(m_path).constData()) != 0) {
        failWith(errno);
        return false;
    }
    m_committed = true;
    return true;
}

void UserFile::fail(const QString &cause)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (isOpen())
        QIODevice::close();
    int refused = m_errno;
    if (refused == 0 && !m_part.isEmpty()) {
        // Would the disk take more of this file? A block at its end tells why its writer stopped.
        const int fd = ::open(QFile::encodeName(m_part).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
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
    m_error = notWrittenText(m_path, error);
}

void UserFile::removePart()
{
    if (!m_part.isEmpty())
        ::unlink(QFile::encodeName(m_part).constData());
    m_part.clear();
}
