// The statements Db::exec and Db::execNamed run, made again once on a session lost meanwhile. A write on
// PostgreSQL runs inside a Transaction that its caller opens: run on its own it would commit unasked, and a
// COMMIT whose answer was lost could only be run again, where a Transaction's is asked about
// (core/transaction.cpp). A debug build stops at a write that the program's own code runs outside one, so
// that every such caller is found by the test suite (whose own set-up rows are passed over); which statements
// write is read from their text, past comments and WITH clauses.
#include "core/db.h"

#include "core/db_p.h"

#include <QtGlobal>

namespace Db {

namespace {

// The words of a statement's text, outside comments, literals and quoted names.
class Words
{
public:
    explicit Words(QStringView sql) : m_sql(sql) {}

    // The next word, empty at the end of the text.
    QStringView next()
    {
        while (m_at < m_sql.size()) {
            const QChar c = m_sql.at(m_at);
            if (c.isLetter() || c == QLatin1Char('_')) {
                const qsizetype from = m_at;
                while (m_at < m_sql.size() &&
                       (m_sql.at(m_at).isLetterOrNumber() || m_sql.at(m_at) == '_' || m_sql.at(m_at) == '$'))
                    ++m_at;
                return m_sql.mid(from, m_at - from);
            }
            if (c == QLatin1Char('-') && peek(1) == QLatin1Char('-'))
                skipPast(QStringLiteral("\n"), 2);
            else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('*'))
                skipPast(QStringLiteral("*/"), 2);
            else if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                skipPast(QString(c), 1); // a doubled quote inside is two quoted runs side by side
            else
                ++m_at;
        }
        return {};
    }

private:
    QChar peek(qsizetype ahead) const
    {
        return m_at + ahead < m_sql.size() ? m_sql.at(m_at + ahead) : QChar();
    }
    void skipPast(const QString &end, qsizetype opening)
    {
        const qsizetype found = m_sql.indexOf(end, m_at + opening);
        m_at = found < 0 ? m_sql.size() : found + end.size();
    }

    QStringView m_sql;
    qsizetype m_at = 0;
};

bool is(QStringView word, const char *keyword)
{
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool isWriteWord(QStringView word)
{
    return is(word, "INSERT") || is(word, "UPDATE") || is(word, "DELETE") || is(word, "MERGE");
}

#ifndef NDEBUG
// A statement the program's own code runs (a file under src/, as this one is), not a test's rows set up as
// another workstation or an older program would have left them.
bool fromTheProgram(const std::source_location &caller)
{
    static const QByteArray sources = [] {
        const QByteArray self(__FILE__);
        return self.left(self.size() - qsizetype(sizeof("core/writecheck.cpp") - 1));
    }();
    return QByteArray(caller.file_name()).startsWith(sources);
}
#endif

} // namespace

bool writesRows(QStringView sql)
{
    Words words(sql);
    const QStringView first = words.next();
    if (isWriteWord(first))
        return true;
    if (!is(first, "WITH"))
        return false;
    // A row lock (FOR UPDATE, FOR NO KEY UPDATE) names UPDATE without writing.
    QStringView before = first;
    for (QStringView word = words.next(); !word.isEmpty(); word = words.next()) {
        if (isWriteWord(word) && !(is(word, "UPDATE") && (is(before, "FOR") || is(before, "KEY"))))
            return true;
        before = word;
    }
    return false;
}

QSqlQuery runStatement(const QSqlDatabase &db, [[maybe_unused]] const QString &sql,
                       [[maybe_unused]] const std::source_location &caller,
                       const std::function<QSqlQuery()> &run)
{
#ifndef NDEBUG
    if (isPostgres(db) && !inTransaction(db) && fromTheProgram(caller) && writesRows(sql))
        qFatal("%s:%u: a write outside any transaction on connection %s: %s", caller.file_name(),
               unsigned(caller.line()), qPrintable(db.connectionName()), qPrintable(sql));
#endif
    return runReconnecting(db, run);
}

} // namespace Db
