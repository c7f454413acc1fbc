// Restoring an archive's office into another schema with pg_restore's own statements: the statements are
// written with the schema's name changed, to a file no name on disk leads to, for psql to run in one
// transaction.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Kolvet {

/// Writes pg_restore's statements for the office of one schema as statements for another: the schema's name
/// before a dot in every statement (pg_dump qualifies every name it writes), and in the search path each
/// function keeps, so that its statements write the restored office and no other (the target schema alone,
/// as the main program makes its functions, when alone is set). The rows of COPY, texts, quoted names and
/// function bodies stay as written. Begins by making the schema when it does not exist. The script holds
/// every row of the office, so it is written to a file with no name (its owner's alone), which no end of the
/// program can leave behind: psql reads it through a descriptor of its own, and the file is gone once both
/// have let it go.
class SchemaScript
{
    static constexpr const char *SearchPathLine = "    SET search_path TO ";

public:
    SchemaScript(const QString &from, const QString &to, bool alone);
    ~SchemaScript();
    SchemaScript(const SchemaScript &) = delete;
    SchemaScript &operator=(const SchemaScript &) = delete;

    /// Opens the script's file in the folder; empty on success, else why not.
    QString open(const QString &folder);
    void write(const QByteArray &bytes);
    /// Empty when the whole script was written.
    QString finish();
    /// The script as a path psql's standard input is opened from: the program's descriptor, read anew from
    /// the file's start.
    QString readPath() const;

private:
    void put(const QByteArray &bytes);
    bool inside() const { return !m_dollar.isEmpty() || m_quote || m_ident; }
    QByteArray line(const QByteArray &in);
    // A function's search path, as pg_dump writes it: each schema a text of its own.
    QByteArray searchPath(const QByteArray &in) const;
    // The line with the schema's name changed where it qualifies a name; texts, quoted names and bodies are
    // followed through the line (and into the next) so that what they hold stays as written.
    QByteArray names(const QByteArray &in, bool rewrite);

    int m_fd = -1;
    QFile m_file;
    QString m_error;
    QByteArray m_pending;
    const QByteArray m_from, m_to, m_fromLiteral, m_toLiteral;
    QByteArray m_fromPlain; // the schema's name as pg_dump writes it unquoted, when it does
    const bool m_same, m_alone;
    bool m_copy = false;  // in the rows of a COPY
    QByteArray m_dollar;  // in a body quoted with this tag
    bool m_quote = false; // in a text
    bool m_ident = false; // in a quoted name
};

} // namespace Kolvet
