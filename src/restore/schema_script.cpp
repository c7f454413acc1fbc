// The statements pg_restore writes for an archive's office, rewritten for another schema as they stream
// in: a small lexer follows texts, quoted names, dollar-quoted bodies and the rows of COPY, so that only a
// name the schema qualifies changes. The script holds every row of the office, so its file has no name on
// disk and goes when its last holder lets it go.
#include "schema_script.h"

#include <QRegularExpression>
#include <fcntl.h>
#include <unistd.h>

namespace Kolvet {

namespace {

QByteArray quotedName(const QString &name)
{
    return '"' + name.toUtf8().replace('"', "\"\"") + '"';
}

QByteArray quotedLiteral(const QString &text)
{
    return '\'' + text.toUtf8().replace('\'', "''") + '\'';
}

bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || (c & 0x80);
}

} // namespace

SchemaScript::SchemaScript(const QString &from, const QString &to, bool alone)
    : m_from(quotedName(from)), m_to(quotedName(to)), m_fromLiteral(quotedLiteral(from)),
      m_toLiteral(quotedLiteral(to)), m_same(from == to), m_alone(alone)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_$]*$"));
    if (plain.match(from).hasMatch())
        m_fromPlain = from.toUtf8();
}

SchemaScript::~SchemaScript()
{
    m_file.close();
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SchemaScript::open(const QString &folder)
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
    const QByteArray head("SET client_encoding = 'UTF8';\nSET client_min_messages = warning;\n");
    put(head + "CREATE SCHEMA IF NOT EXISTS " + m_to + ";\n");
    return {};
}

void SchemaScript::write(const QByteArray &bytes)
{
    m_pending += bytes;
    qsizetype start = 0;
    for (qsizetype end; (end = m_pending.indexOf('\n', start)) >= 0; start = end + 1)
        put(line(m_pending.mid(start, end - start)) + '\n');
    m_pending.remove(0, start);
}

QString SchemaScript::finish()
{
    if (!m_pending.isEmpty())
        put(line(m_pending));
    m_pending.clear();
    if (!m_file.flush() && m_error.isEmpty())
        m_error = m_file.errorString();
    m_file.close();
    if (m_error.isEmpty() && (m_copy || !m_dollar.isEmpty() || m_quote || m_ident))
        m_error = QStringLiteral("pg_restore's statements end inside a statement.");
    return m_error;
}

QString SchemaScript::readPath() const
{
    return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(m_fd);
}

void SchemaScript::put(const QByteArray &bytes)
{
    if (m_error.isEmpty() && m_file.write(bytes) != bytes.size())
        m_error = m_file.errorString();
}

QByteArray SchemaScript::line(const QByteArray &in)
{
    if (m_copy) {
        if (in == "\\.")
            m_copy = false;
        return in;
    }
    const bool statementStart = !inside();
    const QByteArray out =
        statementStart && in.startsWith(SearchPathLine) ? searchPath(in) : names(in, !m_same);
    if (statementStart && in.startsWith("COPY ") && in.endsWith(" FROM stdin;"))
        m_copy = true;
    return out;
}

QByteArray SchemaScript::searchPath(const QByteArray &in) const
{
    QByteArray out = SearchPathLine;
    qsizetype i = out.size();
    while (i < in.size()) {
        if (in.at(i) != '\'') {
            out += in.at(i++);
            continue;
        }
        qsizetype end = i + 1;
        while (end < in.size() && !(in.at(end) == '\'' && in.mid(end, 2) != "''"))
            end += in.at(end) == '\'' ? 2 : 1;
        const QByteArray text = in.mid(i, end + 1 - i);
        if (text == m_fromLiteral && m_alone)
            return SearchPathLine + m_toLiteral;
        out += text == m_fromLiteral ? m_toLiteral : text;
        i = end + 1;
    }
    return out;
}

QByteArray SchemaScript::names(const QByteArray &in, bool rewrite)
{
    QByteArray out;
    out.reserve(in.size() + 16);
    qsizetype i = 0;
    while (i < in.size()) {
        const char c = in.at(i);
        if (!m_dollar.isEmpty()) {
            if (in.mid(i, m_dollar.size()) == m_dollar) {
                out += m_dollar;
                i += m_dollar.size();
                m_dollar.clear();
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        if (m_quote || m_ident) {
            if ((m_quote && c == '\'') || (m_ident && c == '"'))
                m_quote = m_ident = false;
            out += c;
            ++i;
            continue;
        }
        const bool boundary = i == 0 || !(isNameByte(in.at(i - 1)) || in.at(i - 1) == '.');
        if (boundary && rewrite) {
            const qsizetype n =
                in.mid(i, m_from.size() + 1) == m_from + '.' ? m_from.size() + 1
                : !m_fromPlain.isEmpty() && in.mid(i, m_fromPlain.size() + 1) == m_fromPlain + '.'
                    ? m_fromPlain.size() + 1
                    : 0;
            if (n) {
                out += m_to + '.';
                i += n;
                continue;
            }
        }
        if (c == '-' && in.mid(i, 2) == "--") {
            out += in.mid(i);
            break;
        }
        if (c == '$' && boundary) {
            qsizetype end = i + 1;
            while (end < in.size() && (isNameByte(in.at(end)) && in.at(end) != '$'))
                ++end;
            if (end < in.size() && in.at(end) == '$' &&
                !(end > i + 1 && in.at(i + 1) >= '0' && in.at(i + 1) <= '9')) {
                m_dollar = in.mid(i, end + 1 - i);
                out += m_dollar;
                i = end + 1;
                continue;
            }
        }
        m_quote = c == '\'';
        m_ident = c == '"';
        out += c;
        ++i;
    }
    return out;
}

} // namespace Kolvet
