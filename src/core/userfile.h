#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <sys/types.h>

/// A file written at a name the user chose (an export, a PDF, an exchange file, a backup): the name walked
/// once, each folder held open, and the file written beside the entry it leads to, every write checked, and
/// renamed over that entry inside the folder held open only once written whole and on the disk, so that a
/// failure leaves the earlier file as it was and nothing beside it. The new file keeps the earlier one's
/// permissions and group; a name that is a symbolic link stays one, and its target is written, unless the
/// kernel would not follow the link for an open (refusedLinkText); the office's database is never written.
///
/// Not Qt's QSaveFile: SQLite and Qt's printer write only a file they open by name, and QSaveFile tells no
/// name of its temporary file to hand them (its fileName() is the final name); it walks the name by name,
/// again at the rename; and it keeps the earlier file's permissions, not its group.
class UserFile : public QIODevice
{
public:
    explicit UserFile(const QString &path);
    /// Removes the part unless it was committed.
    ~UserFile() override;

    /// The file is its owner's alone (0600), whatever the earlier one was; asked before create().
    void setOwnerOnly() { m_ownerOnly = true; }
    /// Makes the part and opens it for writing through this device; false with errorText() set, also for a
    /// name refusedLinkText refuses. The parts that killed writes of this name left are removed first.
    bool create();
    /// A name of the file being written for a writer that opens it by name (SQLite, Qt's printer): its
    /// descriptor's (/proc/self/fd/N), which leads to it whatever is done to the names around it.
    QString partPath() const;
    /// The descriptor of the file being written, for a tool started to fill it (/proc/self/fd/N in the
    /// tool, once the descriptor is left open across its start); -1 when there is none.
    int partDescriptor() const { return m_part.isEmpty() ? -1 : m_held; }
    /// A descriptor open for reading on the earlier file of the name, found by the same walk, which the
    /// caller closes; -1 when there is none.
    int openEarlier() const;
    /// True when create() found an earlier file at the entry the name leads to.
    bool hasEarlier() const { return m_over; }
    /// Ends this device's writing with a checked close; the part stays, for a writer that fills it by its
    /// name (SQLite, Qt's printer). False with errorText() set (the part is then removed).
    bool closePart();
    /// Closes the part and renames it over the name; false with errorText() set, and the part removed, when
    /// a write, the close or the rename failed.
    bool commit();
    /// Removes the part: its writer failed, for `cause` in the writer's own words. What the disk says of the
    /// part, when it refuses it more bytes or a file of the `needed` bytes the writer meant to write, is told
    /// instead.
    void fail(const QString &cause = QString(), qint64 needed = 0);
    /// Why the file was not written, in the office's words; empty while nothing failed.
    QString errorText() const { return m_error; }

    void close() override;
    bool isSequential() const override { return true; }

    /// Removes from `folder` the parts that this program's writes, killed before this process started, left
    /// behind, and nothing else; a start calls it for the folder the program proposes.
    static void removeLeftParts(const QString &folder);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool writeOut(const char *data, qint64 size);
    void failWith(int error);
    bool partStands() const;
    void removePart();

    QString m_path;          // as the user named it, for the words
    int m_folder = -1;       // the folder the name leads to, held open (O_PATH)
    QByteArray m_folderText; // that folder as the walk named it, for the words
    QByteArray m_name;       // the entry the name leads to there
    QByteArray m_part;       // the part's name in that folder
    ino_t m_partInode = 0;
    bool m_over = false; // an earlier file stands at the entry
    int m_fd = -1;
    int m_held = -1; // the part's mark of a live writer, held until it is renamed or removed
    int m_mode = -1; // the permissions the file is given at the commit; -1: as made
    bool m_ownerOnly = false;
    QByteArray m_buffer; // small writes, gathered
    int m_errno = 0;     // the first write or close that failed
    bool m_committed = false;
    QString m_error;
};

/// Where the name `path`, a symbolic link, leads, walked as UserFile walks it: empty when the name is no link
/// or the walk ends on the way; empty with `refused` set to the office's words for the file not written when
/// a link of the chain is one the kernel would not follow for an open (another login's, in a shared folder).
QString linkedTo(const QString &path, QString *refused);

/// The office's words for a file not written at `path` because of the system's error `error` (errno): the
/// disk is full, the folder cannot be written, or the system's own text.
QString notWrittenText(const QString &path, int error);
