// Restoring an archive's office into another schema, or into a schema not made yet: the program's own
// tables made there, then the archive's rows, all in one script psql runs in one transaction.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace Kolvet {

/// The script of a restore into another schema, around the rows pg_restore writes for the archive's office:
/// before them the schema is made and the program's tables made anew in it from its own schema files (those
/// up to the archive's schema number), with their triggers off; after them the sums the triggers keep are
/// made again from the journal and every sequence continues after its column's highest number. Of
/// pg_restore's text only the schema before the table in each COPY or INSERT is changed, so no other name of
/// the archive's schema -- in a sequence's setval, a default or a function body -- can reach the script; a
/// COPY or INSERT that does not name the archive's schema refuses the script (finish() says which).
/// The script holds every row of the office, so it is written to a file with no name (its owner's alone),
/// which no end of the program can leave behind: psql reads it through a descriptor of its own, and the file
/// is gone once both have let it go.
class ArchiveLoad
{
public:
    /// from: the archive's schema of the office; to: the schema it is restored into; version: the archive's
    /// schema number. Throws DbError when the program's schema files cannot be read.
    ArchiveLoad(const QString &from, const QString &to, int version);
    ~ArchiveLoad();
    ArchiveLoad(const ArchiveLoad &) = delete;
    ArchiveLoad &operator=(const ArchiveLoad &) = delete;

    /// The tables whose rows are taken from the archive, as pg_restore names them: the program's, but for
    /// the sums the script makes again.
    const QStringList &tables() const { return m_tables; }

    /// Opens the script's file in the folder and writes what comes before the rows; empty on success, else
    /// why not.
    QString open(const QString &folder);
    /// pg_restore's statements as they come.
    void write(const QByteArray &bytes);
    /// Writes what comes after the rows; empty when the whole script was written.
    QString finish();
    /// The script as a path psql's standard input is opened from: the program's descriptor, read anew from
    /// the file's start.
    QString readPath() const;

private:
    void put(const QByteArray &bytes);
    QByteArray line(const QByteArray &in);
    void follow(const QByteArray &in);

    int m_fd = -1;
    QFile m_file;
    QString m_error;
    QByteArray m_pending;
    QStringList m_tables;
    QByteArray m_before, m_after;
    QString m_fromName;
    QByteArray m_from, m_fromPlain, m_to; // the schemas as pg_dump writes them before a table's name
    bool m_copy = false;                  // in the rows of a COPY
    bool m_quote = false;                 // in a text
    bool m_ident = false;                 // in a quoted name
};

} // namespace Kolvet
