// The script that restores an archive's office into another schema. The tables come from the program's own
// schema files, as the move of an SQLite backup makes them, so nothing the archive's schema statements say
// about their old schema (a sequence's default, a function's body or search path) is carried over; only the
// rows come from the archive, as pg_restore writes them. A statement of rows starts with the table it fills,
// schema-qualified: that name alone is changed. Texts and quoted names are followed from line to line, so
// a line inside a text that merely looks like a statement stays as written.
#include "archive_load.h"

#include "program_schema.h"

#include <QRegularExpression>
#include <fcntl.h>
#include <unistd.h>

namespace Kolvet {

namespace {

QByteArray quotedName(const QString &name)
{
    return '"' + name.toUtf8().replace('"', "\"\"") + '"';
}

// The table a statement of rows names, as written: up to the first blank or bracket outside a quoted name.
QByteArray tableName(const QByteArray &rest)
{
    bool quoted = false;
    qsizetype end = 0;
    for (; end < rest.size(); ++end) {
        const char c = rest.at(end);
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == ' ' || c == '('))
            break;
    }
    return rest.left(end);
}

QByteArray statementsText(const QStringList &statements)
{
    QByteArray out;
    for (const QString &st : statements)
        out += st.toUtf8() + ";\n";
    return out;
}

} // namespace

ArchiveLoad::ArchiveLoad(const QString &from, const QString &to, int version)
    : m_fromName(from), m_from(quotedName(from)), m_to(quotedName(to))
{
    // pg_dump writes a plain lower-case name as it stands, any other quoted.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_$]*$"));
    if (plain.match(from).hasMatch())
        m_fromPlain = from.toUtf8();
    // Every table the program ever made is dropped, so that one of a later number than the archive's does not
    // stand in the way of the main program's upgrade; those of the archive's number are made. An object of
    // the schema that stands on a table refuses the drop, and with it the restore.
    const ProgramSchema every = programSchema();
    const ProgramSchema made = programSchema(version);
    QStringList loaded{QStringLiteral("VORANTIK_SCHEMA")};
    for (const QString &t : made.tables)
        if (!made.kept.contains(t))
            loaded << t;
    QStringList before{QStringLiteral("SET client_encoding = 'UTF8'"),
                       QStringLiteral("SET client_min_messages = warning"),
                       "CREATE SCHEMA IF NOT EXISTS " + QString::fromUtf8(m_to),
                       // That schema alone, as the main program makes its functions there.
                       "SET search_path TO " + QString::fromUtf8(m_to)};
    // The tables bare, their keys and indexes built once over the rows loaded.
    QList<AfterLoad> afterLoad;
    before << dropStatements(every, {}, false) << makeBareStatements(made, &afterLoad);
    // The rows the schema files seed are the archive's to give.
    before << "TRUNCATE " + loaded.join(", ");
    QStringList after{"SET search_path TO " + QString::fromUtf8(m_to)};
    for (const QString &t : std::as_const(loaded)) {
        m_tables << t.toLower();
        // The sums the journal's triggers keep are made once below, from the whole journal.
        before << userTriggersStatement(t, false);
        after << userTriggersStatement(t, true);
    }
    for (const AfterLoad &a : std::as_const(afterLoad))
        after << a.statement;
    after << rebuildStatements(made);
    after << "DO $kolvet$ DECLARE st text; BEGIN FOR st IN " + sequenceStatementsQuery() +
                 " LOOP EXECUTE st; END LOOP; END $kolvet$";
    m_before = statementsText(before);
    m_after = statementsText(after);
}

ArchiveLoad::~ArchiveLoad()
{
    m_file.close();
    if (m_fd >= 0)
        ::close(m_fd);
}

QString ArchiveLoad::open(const QString &folder)
{
    const QByteArray dir = QFile::encodeName(folder);
    m_fd = ::open(dir.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        // A file system without unnamed files: a name of its own, removed before a row is written.
        QByteArray name = dir + "/vorantik-restore-XXXXXX";
        m_fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (m_fd >= 0)
            ::unlink(name.constData());
    }
    if (m_fd < 0)
        return qt_error_string(errno);
    if (!m_file.open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return m_file.errorString();
    put(m_before);
    return {};
}

void ArchiveLoad::write(const QByteArray &bytes)
{
    m_pending += bytes;
    qsizetype start = 0;
    for (qsizetype end; (end = m_pending.indexOf('\n', start)) >= 0; start = end + 1)
        put(line(m_pending.mid(start, end - start)) + '\n');
    m_pending.remove(0, start);
}

QString ArchiveLoad::finish()
{
    if (!m_pending.isEmpty())
        put(line(m_pending) + '\n');
    m_pending.clear();
    if (m_error.isEmpty() && (m_copy || m_quote || m_ident))
        m_error = QStringLiteral("pg_restore's statements end inside a statement.");
    put(m_after);
    if (!m_file.flush() && m_error.isEmpty())
        m_error = m_file.errorString();
    m_file.close();
    return m_error;
}

QString ArchiveLoad::readPath() const
{
    return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(m_fd);
}

void ArchiveLoad::put(const QByteArray &bytes)
{
    if (m_error.isEmpty() && m_file.write(bytes) != bytes.size())
        m_error = m_file.errorString();
}

QByteArray ArchiveLoad::line(const QByteArray &in)
{
    if (m_copy) {
        if (in == "\\.")
            m_copy = false;
        return in;
    }
    QByteArray out = in;
    if (!m_quote && !m_ident) {
        for (const char *head : {"COPY ", "INSERT INTO "}) {
            if (!in.startsWith(head))
                continue;
            const QByteArray rest = in.mid(qstrlen(head));
            const qsizetype n = rest.startsWith(m_from + '.') ? m_from.size()
                                : !m_fromPlain.isEmpty() && rest.startsWith(m_fromPlain + '.')
                                    ? m_fromPlain.size()
                                    : 0;
            if (n) {
                out = QByteArray(head) + m_to + rest.mid(n);
            } else if (m_error.isEmpty()) {
                // pg_restore's script empties the search path: a head that names another schema, or none,
                // would fill a table of another office of the database, or fail half-way.
                m_error = QStringLiteral("pg_restore's statement %1 does not fill a table of the schema %2, "
                                         "whose office the backup holds.")
                              .arg(QString::fromUtf8(QByteArray(head) + tableName(rest)), m_fromName);
            }
        }
        if (in.startsWith("COPY ") && in.endsWith(" FROM stdin;")) {
            m_copy = true;
            return out;
        }
    }
    follow(in);
    return out;
}

// Where the line leaves the statement: inside a text or a quoted name, or not.
void ArchiveLoad::follow(const QByteArray &in)
{
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (m_quote) {
            m_quote = c != '\'';
        } else if (m_ident) {
            m_ident = c != '"';
        } else if (c == '-' && in.mid(i, 2) == "--") {
            return;
        } else {
            m_quote = c == '\'';
            m_ident = c == '"';
        }
    }
}

} // namespace Kolvet
