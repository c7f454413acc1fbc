// Splits the program's own schema statements into bare tables and the keys and indexes built after a load.
// The statements are read as the schema files write them: one CREATE TABLE with its columns and table
// constraints between its outer brackets, one index to a CREATE INDEX or DROP INDEX.
#include "bare_schema.h"

#include "program_schema.h"

#include <QHash>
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
    static const QRegularExpression createIndex(
        QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)\\s+ON\\s+"
                       "(?:ONLY\\s+)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dropIndex(
        QStringLiteral("^\\s*DROP\\s+INDEX\\s+(?:IF\\s+EXISTS\\s+)?(\\w+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    BareSchema out;
    // Where each index the list makes stands in it, by its name as the server folds it.
    QHash<QString, qsizetype> made;
    for (const QStringList &file : schema.files)
        for (const QString &st : file) {
            if (const auto m = createIndex.match(st); m.hasMatch()) {
                made.insert(m.captured(1).toLower(), out.afterLoad.size());
                out.afterLoad << AfterLoad{m.captured(2), st};
            } else if (const auto d = dropIndex.match(st); d.hasMatch()) {
                // An index a later file replaces is never built over the loaded rows: both go.
                if (const auto at = made.constFind(d.captured(1).toLower()); at != made.cend()) {
                    out.afterLoad[*at].statement.clear();
                    made.erase(at);
                } else {
                    out.afterLoad << AfterLoad{{}, st};
                }
            } else if (const auto t = createTable.match(st); t.hasMatch()) {
                out.tables << bareTable(st, t.captured(1), &out.afterLoad);
            } else {
                out.tables << st;
            }
        }
    out.afterLoad.removeIf([](const AfterLoad &a) { return a.statement.isEmpty(); });
    return out;
}

} // namespace Kolvet
