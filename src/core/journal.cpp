#include "core/journal.h"

#include "core/refusal.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <optional>

namespace Journal {

JournalRow &JournalRow::set(const QString &column, const QVariant &value)
{
    const QString c = column.trimmed().toUpper();
    for (auto &pair : values)
        if (pair.first == c) {
            pair.second = value;
            return *this;
        }
    values.append({c, value});
    return *this;
}

QVariant JournalRow::value(const QString &column) const
{
    const QString c = column.trimmed().toUpper();
    for (const auto &pair : values)
        if (pair.first == c)
            return pair.second;
    return {};
}

// Column names become part of the statement text, so only plain identifiers pass.
static void checkColumn(const QString &column)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (!plain.match(column).hasMatch())
        throw DbError(QStringLiteral("The journal has no column named \"%1\".").arg(column));
}

// Amounts exactly as written; date-times in one text form that both engines read alike.
static QVariant bindable(const QVariant &v)
{
    if (!v.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (v.typeId() == qMetaTypeId<Money>())
        return v.value<Money>().toSql();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v;
}

QString numberTakenText(const QString &docCode, qint64 docNo)
{
    return QStringLiteral("DOCUMENT NO : %1 ( %2 ) IS ALREADY POSTED, A NEW NUMBER IS NEEDED ....")
        .arg(docNo)
        .arg(docCode);
}

QString alreadyCancelledText(const QString &docCode, qint64 docNo)
{
    return QStringLiteral("DOCUMENT NO : %1 ( %2 ) IS ALREADY CANCELLED ....").arg(docNo).arg(docCode);
}

QString notFoundText(const QString &docCode, qint64 docNo)
{
    return QStringLiteral("DOCUMENT NO : %1 ( %2 ) NOT FOUND ....").arg(docNo).arg(docCode);
}

// A number drawn from a counter that fell behind the journal must not add rows to another document.
static void refuseTakenNumbers(const QSqlDatabase &db, const QList<JournalRow> &rows)
{
    QSet<QPair<QString, qint64>> seen;
    for (const JournalRow &row : rows) {
        const QString code = row.value(QStringLiteral("DOC_CODE")).toString();
        const qint64 no = row.value(QStringLiteral("DOC_NO")).toLongLong();
        if (code.isEmpty() || seen.contains({code, no}))
            continue;
        seen.insert({code, no});
        if (Db::scalar(
                db,
                QStringLiteral("SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?"),
                {code, no})
                .toLongLong() > 0)
            throw NumberTaken(numberTakenText(code, no));
    }
}

void post(const QSqlDatabase &db, const QList<JournalRow> &rows)
{
    for (const JournalRow &row : rows) {
        if (row.values.isEmpty())
            throw DbError(QStringLiteral("A journal row without values cannot be posted."));
        for (const auto &pair : row.values)
            checkColumn(pair.first);
    }
    // Inside the caller's transaction the rows commit (or roll back) with everything else it writes.
    std::optional<Transaction> own;
    if (!Db::inTransaction(db))
        own.emplace(db);
    refuseTakenNumbers(db, rows);
    for (const JournalRow &row : rows) {
        QStringList columns, marks;
        QVariantList values;
        for (const auto &pair : row.values) {
            columns << pair.first;
            marks << QStringLiteral("?");
            values << bindable(pair.second);
        }
        Db::exec(db,
                 QStringLiteral("INSERT INTO M_TBL_TRANSACTION (%1) VALUES (%2)")
                     .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);
    }
    if (own)
        own->commit();
}

static QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

int cancel(const QSqlDatabase &db, const QStringList &docCodes, qint64 docNo, const QString &by,
           const QString &reason)
{
    if (docCodes.isEmpty())
        return 0;
    QVariantList values{Cancelled, by.trimmed()};
    QString sql = QStringLiteral("UPDATE M_TBL_TRANSACTION SET DOC_STATUS = ?, CNCL_ON = %1, CNCL_BY = ?")
                      .arg(Dialect::now(db));
    if (!reason.trimmed().isEmpty()) {
        sql += QStringLiteral(", REASON_CNCL = ?");
        values << reason.trimmed();
    }
    // Only rows still live are touched: a second cancel, from any workstation, finds nothing to do.
    sql += QStringLiteral(" WHERE DOC_CODE IN (%1) AND DOC_NO = ? AND DOC_STATUS <> ?")
               .arg(placeholders(int(docCodes.size())));
    for (const QString &c : docCodes)
        values << c;
    values << docNo << Cancelled;
    QSqlQuery q = Db::exec(db, sql, values);
    return q.numRowsAffected();
}

int cancelDocument(const QSqlDatabase &db, const QStringList &docCodes, qint64 docNo, const QString &by,
                   const QString &reason)
{
    const QString code = docCodes.value(0);
    Transaction t(db);
    QVariantList values;
    for (const QString &c : docCodes)
        values << c;
    values << docNo;
    QSqlQuery q =
        Db::exec(db,
                 QStringLiteral("SELECT DOC_STATUS FROM M_TBL_TRANSACTION WHERE DOC_CODE IN (%1) AND "
                                "DOC_NO = ?")
                         .arg(placeholders(int(docCodes.size()))) +
                     Dialect::forUpdate(db),
                 values);
    bool any = false, live = false;
    while (q.next()) {
        any = true;
        live = live || q.value(0).toString().trimmed() != Cancelled;
    }
    if (!any)
        throw Refusal(notFoundText(code, docNo));
    if (!live)
        throw Refusal(alreadyCancelledText(code, docNo));
    const int n = cancel(db, docCodes, docNo, by, reason);
    // Another workstation's cancel that slipped in between is no second cancellation.
    if (n == 0)
        throw Refusal(alreadyCancelledText(code, docNo));
    t.commit();
    return n;
}

SqlStatement balanceStatement(const QSqlDatabase &db, const QStringList &docCodes, const QString &partyColumn,
                              qint64 party)
{
    checkColumn(partyColumn);
    QVariantList values;
    for (const QString &c : docCodes)
        values << c;
    values << party << Live;
    // Each side summed on its own: a side whose every row is NULL must not blank the other. The indexes on
    // (DOC_CODE, party, DOC_STATUS) carry both amounts, so the sums never read the table itself.
    return {QStringLiteral(
                "SELECT %1, %2 FROM M_TBL_TRANSACTION WHERE DOC_CODE IN (%3) AND %4 = ? AND DOC_STATUS = ?")
                .arg(Dialect::sumPaise(db, QStringLiteral("DB_AMT")),
                     Dialect::sumPaise(db, QStringLiteral("CR_AMT")), placeholders(int(docCodes.size())),
                     partyColumn),
            values};
}

Money balance(const QSqlDatabase &db, const QStringList &docCodes, const QString &partyColumn, qint64 party)
{
    if (docCodes.isEmpty())
        return {};
    const SqlStatement s = balanceStatement(db, docCodes, partyColumn, party);
    QSqlQuery q = Db::exec(db, s.sql, s.values);
    if (!q.next())
        return {};
    return Money::fromPaiseVariant(q.value(0)) - Money::fromPaiseVariant(q.value(1));
}

} // namespace Journal

Money Cust_Balance(qint64 custId, const QSqlDatabase &db)
{
    return Journal::balance(db, Journal::Cust_DocCodes, QStringLiteral("TO_CUSTID"), custId);
}

Money VO_Balance(qint64 voId, const QSqlDatabase &db)
{
    return Journal::balance(db, Journal::VO_DocCodes, QStringLiteral("TO_CUSTID"), voId);
}

Money Bank_Balance(qint64 bankId, const QSqlDatabase &db)
{
    return Journal::balance(db, Journal::Bank_DocCodes, QStringLiteral("TO_BANKID"), bankId);
}
