#include "core/schemafile.h"

#include "core/dberror.h"

#include <QRegularExpression>
#include <optional>

namespace SchemaFile {

// "--@postgres" or "--@sqlite" alone on a line gives the next statement to that engine only: the one way a
// schema file says something the two engines spell differently (an index's INCLUDE columns).
static std::optional<QSqlDriver::DbmsType> engineTag(const QString &line)
{
    static const QRegularExpression tag(QStringLiteral("^--@(\\w+)$"));
    const auto m = tag.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    const QString name = m.captured(1).toLower();
    if (name == QLatin1String("postgres"))
        return QSqlDriver::PostgreSQL;
    if (name == QLatin1String("sqlite"))
        return QSqlDriver::SQLite;
    throw DbError(QStringLiteral("A schema file names an unknown engine: %1").arg(line));
}

// A trigger's or function's body holds statements of its own: a line ending in ";" inside one does not end
// the statement that creates it (PostgreSQL quotes the body in $$, SQLite closes it with END;).
static bool insideBody(const QString &statement)
{
    if (statement.count(QStringLiteral("$$")) % 2 != 0)
        return true;
    static const QRegularExpression trigger(QStringLiteral("^\\s*CREATE\\s+TRIGGER\\b.*\\bBEGIN\\b"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression end(QStringLiteral("\\bEND\\s*;\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    return trigger.match(statement).hasMatch() && !end.match(statement).hasMatch();
}

QStringList statements(const QString &sqlText, QSqlDriver::DbmsType engine)
{
    QStringList out;
    QString current;
    std::optional<QSqlDriver::DbmsType> only;
    auto finish = [&] {
        current = current.trimmed();
        if (current.endsWith(';'))
            current.chop(1);
        if (!current.isEmpty() && (!only || *only == engine))
            out << current;
        current.clear();
        only.reset();
    };
    for (const QString &line : sqlText.split('\n')) {
        const QString t = line.trimmed();
        if (current.isEmpty()) {
            if (const auto tagged = engineTag(t)) {
                only = tagged;
                continue;
            }
        }
        if (t.startsWith("--") || t.isEmpty())
            continue;
        current += line + '\n';
        if (t.endsWith(';') && !insideBody(current))
            finish();
    }
    if (!current.trimmed().isEmpty())
        finish();
    return out;
}

} // namespace SchemaFile
