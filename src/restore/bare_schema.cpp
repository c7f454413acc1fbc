// Splits the program's own schema statements into bare tables and the keys and indexes built after a load.
// The statements are read as the schema files write them: one CREATE TABLE with its columns and table
// constraints between its outer brackets, one index to a CREATE INDEX or DROP INDEX.
#include "bare_schema.h"

#include "program_schema.h"

#include <QRegularExpression>

namespace Kolvet {

namespace {

// The parts of a CREATE TABLE's list of columns and constraints, split at the commas outside brackets and
// quotes.
QStringList listParts(const QString &list)
{
    QStringList parts;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (const QChar c : list) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c == '(')
            ++depth;
        else if (!quoted && c == ')')
            --depth;
        if (!quoted && depth == 0 && c == ',') {
            parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

// A CREATE TABLE without its primary and unique keys; the statements that add them go to keys. A column's own
// UNIQUE or REFERENCES, which the files do not write, would stay with its column.
QString bareTable(const QString &statement, const QString &table, QList<AfterLoad> *keys)
{
    static const QRegularExpression tableKey(
        QStringLiteral("^(?:CONSTRAINT\\s+\\w+\\s+)?(?:PRIMARY\\s+KEY|UNIQUE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression columnKey(QStringLiteral("\\s+PRIMARY\\s+KEY\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    const qsizetype open = statement.indexOf('(');
    const qsizetype close = statement.lastIndexOf(')');
    if (open < 0 || close < open)
        return statement;
    QStringList kept;
    for (const QString &part : listParts(statement.mid(open + 1, close - open - 1))) {
        if (tableKey.match(part).hasMatch()) {
            keys->append(AfterLoad{table, QStringLiteral("ALTER TABLE %1 ADD %2").arg(table, part)});
            continue;
        }
        if (const auto m = columnKey.match(part); m.hasMatch()) {
            QString column = part;
            column.remove(m.capturedStart(), m.capturedLength());
            keys->append(AfterLoad{table, QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2)")
                                              .arg(table, part.section(QRegularExpression("\\s+"), 0, 0))});
            kept << column;
            continue;
        }
        kept << part;
    }
    return statement.left(open + 1) + "\n    " + kept.join(",\n    ") + '\n' + statement.mid(close);
}

} // namespace

BareSchema bareSchema(const ProgramSchema &schema)
{
    static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)\\s*\\("),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(
        QStringLiteral(
            "^\\s*(?:CREATE\\s+(?:UNIQUE\\s+)?INDEX\\b.*?\\bON\\s+(?:ONLY\\s+)?(\\w+)|DROP\\s+INDEX\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    BareSchema out;
    for (const QStringList &file : schema.files)
        for (const QString &st : file) {
            if (const auto m = index.match(st); m.hasMatch())
                out.afterLoad << AfterLoad{m.captured(1), st};
            else if (const auto t = createTable.match(st); t.hasMatch())
                out.tables << bareTable(st, t.captured(1), &out.afterLoad);
            else
                out.tables << st;
        }
    return out;
}

} // namespace Kolvet
