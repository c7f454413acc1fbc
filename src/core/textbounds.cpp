#include "core/textbounds.h"

#include "core/db.h"
#include "core/refusal.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSqlQuery>

namespace TextBounds {

namespace {

using Widths = QHash<QString, int>; // upper-case column name -> width

QMutex g_mutex;
// Keyed by connection and upper-case table name: the schema is the program's own and does not change while
// it runs.
QHash<QString, Widths> g_widths;

int declaredWidth(const QString &type)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:VARCHAR|CHARACTER VARYING|CHAR|CHARACTER|"
                                                      "NVARCHAR|NCHAR)\\s*\\(\\s*(\\d+)\\s*\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

Widths readWidths(const QSqlDatabase &db, const QString &table)
{
    Widths out;
    if (Db::isSqlite(db)) {
        QSqlQuery q = Db::exec(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
        while (q.next())
            if (const int w = declaredWidth(q.value(1).toString()))
                out.insert(q.value(0).toString().toUpper(), w);
        return out;
    }
    QSqlQuery q =
        Db::exec(db,
                 QStringLiteral("SELECT column_name, character_maximum_length FROM "
                                "information_schema.columns WHERE table_schema = current_schema() "
                                "AND UPPER(table_name) = ? AND character_maximum_length IS NOT NULL"),
                 {table.toUpper()});
    while (q.next())
        if (const int w = q.value(1).toInt(); w > 0)
            out.insert(q.value(0).toString().toUpper(), w);
    return out;
}

} // namespace

QString withoutControls(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const bool control = c.category() == QChar::Other_Control && c != QLatin1Char('\n') &&
                             c != QLatin1Char('\r') && c != QLatin1Char('\t');
        if (!control)
            out.append(c);
    }
    return out;
}

int width(const QSqlDatabase &db, const QString &table, const QString &column)
{
    const QString key = db.connectionName() + QLatin1Char('\x1f') + table.toUpper();
    {
        QMutexLocker lock(&g_mutex);
        const auto it = g_widths.constFind(key);
        if (it != g_widths.constEnd())
            return it->value(column.toUpper());
    }
    const Widths widths = readWidths(db, table);
    QMutexLocker lock(&g_mutex);
    // A table not made yet is asked again next time.
    if (!widths.isEmpty())
        g_widths.insert(key, widths);
    return widths.value(column.toUpper());
}

QString bounded(const QSqlDatabase &db, const QString &table, const QString &column, const QString &text,
                const Field &field)
{
    const QString clean = withoutControls(text);
    const int w = width(db, table, column);
    // Both engines count characters, not UTF-16 units.
    if (w > 0 && clean.size() > w && clean.toUcs4().size() > w) {
        const QString label =
            field.label.isEmpty() ? QString(column).replace(QLatin1Char('_'), QLatin1Char(' ')) : field.label;
        throw Refusal(tooLongText(label, w), field.focus);
    }
    return clean;
}

QString labelText(const QString &label)
{
    QString out;
    out.reserve(label.size());
    for (qsizetype i = 0; i < label.size(); ++i) {
        // "&&" shows one ampersand; a single one marks the next letter as the mnemonic.
        if (label.at(i) == QLatin1Char('&')) {
            if (i + 1 < label.size() && label.at(i + 1) == QLatin1Char('&'))
                out.append(label.at(++i));
            continue;
        }
        out.append(label.at(i));
    }
    out = out.trimmed();
    while (out.endsWith(QLatin1Char(':')))
        out = out.chopped(1).trimmed();
    return out;
}

QString tooLongText(const QString &label, int width)
{
    return QStringLiteral("%1 CAN HOLD AT MOST %2 CHARACTERS ....").arg(labelText(label)).arg(width);
}

} // namespace TextBounds
