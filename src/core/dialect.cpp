// The few places where SQLite and PostgreSQL differ, as the SQL the data side puts in its statements (a
// search regardless of letter case, dates as text, row locks, exact sums, the order of statuses) and the
// questions asked of a database about itself (its tables, how its UPPER folds letters). A search finds the
// same rows on both engines because SQLite's UPPER is the program's own (Db::installSqliteFunctions).
#include "core/db.h"

#include <QSqlQuery>

namespace Dialect {

QString ilike(const QString &column)
{
    return QStringLiteral("UPPER(%1) LIKE UPPER(?) ESCAPE '\\'").arg(column);
}

QString like(const QString &column)
{
    return QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(column);
}

QString escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == '\\' || c == '%' || c == '_')
            out += '\\';
        out += c;
    }
    return out;
}

QString likeContains(const QString &text)
{
    return '%' + escapeLike(text) + '%';
}

QString likePrefix(const QString &text)
{
    return escapeLike(text) + '%';
}

QString likeAsTyped(const QString &text)
{
    return QString(text).replace('\\', QStringLiteral("\\\\"));
}

QString now(const QSqlDatabase &db)
{
    return Db::isSqlite(db) ? QStringLiteral("datetime('now','localtime')")
                            : QStringLiteral("LOCALTIMESTAMP(0)");
}

QString forUpdate(const QSqlDatabase &db)
{
    return Db::isPostgres(db) ? QStringLiteral(" FOR UPDATE") : QString();
}

QString dayMonthYear(const QSqlDatabase &db, const QString &expr)
{
    return Db::isPostgres(db) ? QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(expr)
                              : QStringLiteral("strftime('%d/%m/%Y', %1)").arg(expr);
}

QString monthDayYear(const QSqlDatabase &db, const QString &expr)
{
    if (Db::isPostgres(db))
        return QStringLiteral("to_char(%1, 'Mon') || ' ' || lpad(to_char(%1, 'FMDD'), 2, ' ') || ' ' || "
                              "to_char(%1, 'YYYY')")
            .arg(expr);
    return QStringLiteral(
               "substr('JanFebMarAprMayJunJulAugSepOctNovDec', 3 * CAST(strftime('%m', %1) AS INTEGER) - 2, "
               "3) || ' ' || substr(' ' || CAST(CAST(strftime('%d', %1) AS INTEGER) AS TEXT), -2) || ' ' || "
               "strftime('%Y', %1)")
        .arg(expr);
}

QString plainNumber(const QSqlDatabase &db, const QString &expr)
{
    if (Db::isPostgres(db))
        return QStringLiteral("RTRIM(RTRIM(CAST(%1 AS VARCHAR), '0'), '.')").arg(expr);
    return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
}

QString sumPaise(const QSqlDatabase &db, const QString &expr)
{
    if (Db::isSqlite(db))
        return QStringLiteral("COALESCE(SUM(CAST(ROUND((%1) * 100) AS INTEGER)), 0)").arg(expr);
    return QStringLiteral("CAST(COALESCE(SUM(%1), 0) * 100 AS BIGINT)").arg(expr);
}

QString statusOrder(const QSqlDatabase &db, const QString &column)
{
    return Db::isSqlite(db) ? column + QStringLiteral(" COLLATE RTRIM") : column;
}

QStringList tables(const QSqlDatabase &db)
{
    QStringList out;
    if (Db::isPostgres(db)) {
        QSqlQuery q = Db::exec(db, "SELECT table_name FROM information_schema.tables "
                                   "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'");
        while (q.next())
            out << q.value(0).toString().toUpper();
        return out;
    }
    for (const QString &t : db.tables(QSql::Tables))
        out << t.toUpper();
    return out;
}

LetterCase letterCase(const QSqlDatabase &db)
{
    LetterCase c;
    if (!Db::isPostgres(db))
        return c;
    // Asked of UPPER itself, not read from the catalogue: a database of another locale provider folds as its
    // provider does, whatever its character type says.
    QSqlQuery q =
        Db::exec(db,
                 "SELECT CASE WHEN UPPER(CAST(? AS VARCHAR)) = CAST(? AS VARCHAR) THEN 1 ELSE 0 END, "
                 "current_database(), datctype, pg_encoding_to_char(encoding) FROM pg_database "
                 "WHERE datname = current_database()",
                 {QStringLiteral("\u00e9"), QStringLiteral("\u00c9")});
    if (q.next()) {
        c.everyLetter = q.value(0).toInt() == 1;
        c.database = q.value(1).toString();
        c.ctype = q.value(2).toString();
        c.encoding = q.value(3).toString();
    }
    return c;
}

} // namespace Dialect
