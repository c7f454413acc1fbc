#include "funds/ledger_data.h"

#include "core/journal.h"
#include "dutysheets/dutysheet_data.h"

#include <QSqlQuery>

namespace Ledger {

static QString placeholders(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

static QVariantList partyValues(const QStringList &docCodes, qint64 party)
{
    QVariantList values;
    for (const QString &c : docCodes)
        values << c;
    values << party << Journal::Live;
    return values;
}

SqlStatement sumsStatement(const QSqlDatabase &db, const QStringList &docCodes, qint64 party,
                           const QDate &from)
{
    // Each side summed on its own (a side whose every row is NULL must not blank the other), in whole paise.
    // The party index carries the date and both amounts, so the four sums never read the table itself.
    const QString before = QStringLiteral("CASE WHEN DOC_DATE < ? THEN %1 END");
    QVariantList values{from, from};
    values << partyValues(docCodes, party);
    return {QStringLiteral("SELECT %1, %2, %3, %4 FROM M_TBL_TRANSACTION "
                           "WHERE DOC_CODE IN (%5) AND TO_CUSTID = ? AND DOC_STATUS = ?")
                .arg(Dialect::sumPaise(db, QStringLiteral("DB_AMT")),
                     Dialect::sumPaise(db, QStringLiteral("CR_AMT")),
                     Dialect::sumPaise(db, before.arg(QStringLiteral("DB_AMT"))),
                     Dialect::sumPaise(db, before.arg(QStringLiteral("CR_AMT"))),
                     placeholders(docCodes.size())),
            values};
}

SqlStatement rowsStatement(const QStringList &docCodes, qint64 party, const QDate &from, const QDate &to)
{
    QVariantList values = partyValues(docCodes, party);
    values << from << to;
    // The code last: rows of one date and number come in the same order at every load.
    return {QStringLiteral("SELECT DOC_CODE, DOC_DATE, DOC_NO, DOC_DESC, CRDR, DB_AMT, CR_AMT, CREATED_ON, "
                           "CREATED_BY FROM M_TBL_TRANSACTION "
                           "WHERE DOC_CODE IN (%1) AND TO_CUSTID = ? AND DOC_STATUS = ? "
                           "AND DOC_DATE >= ? AND DOC_DATE <= ? "
                           "ORDER BY DOC_DATE DESC, DOC_NO DESC, DOC_CODE")
                .arg(placeholders(docCodes.size())),
            values};
}

Money Calc_LedgerBalance(Money opening, QList<Row> &rowsNewestFirst)
{
    Money balance = opening;
    for (auto row = rowsNewestFirst.rbegin(); row != rowsNewestFirst.rend(); ++row) {
        row->opening = balance;
        balance += row->debit - row->credit;
        row->closing = balance;
    }
    return balance;
}

static QDate dateOf(const QVariant &value)
{
    return DutySheet::readDateTime(value).date();
}

Listing load(const QSqlDatabase &db, const QStringList &docCodes, qint64 party, const QDate &from,
             const QDate &to)
{
    Listing out;
    {
        const SqlStatement s = sumsStatement(db, docCodes, party, from);
        QSqlQuery q = Db::exec(db, s.sql, s.values);
        if (q.next()) {
            out.allTime = {Money::fromPaiseVariant(q.value(0)), Money::fromPaiseVariant(q.value(1))};
            out.beforeFrom = Money::fromPaiseVariant(q.value(2)) - Money::fromPaiseVariant(q.value(3));
        }
    }
    const SqlStatement s = rowsStatement(docCodes, party, from, to);
    QSqlQuery q = Db::exec(db, s.sql, s.values);
    while (q.next()) {
        Row r;
        r.code = q.value(0).toString().trimmed();
        r.date = dateOf(q.value(1));
        r.no = q.value(2).toLongLong();
        r.description = q.value(3).toString().trimmed();
        r.debit = Money::fromVariant(q.value(5));
        r.credit = Money::fromVariant(q.value(6));
        r.updateOnBy =
            DutySheet::dateCaption(q.value(7)) + QStringLiteral(" - ") + q.value(8).toString().trimmed();
        out.rows << r;
    }
    Calc_LedgerBalance(out.beforeFrom, out.rows);
    return out;
}

} // namespace Ledger

namespace CustLedger {

SqlStatement customerNameStatement(qint64 custId)
{
    return {QStringLiteral("SELECT CUSTOMER_NAME FROM M_TBL_CUSTOMER WHERE CUST_ID = ?"), {custId}};
}

std::optional<QString> customerName(const QSqlDatabase &db, qint64 custId)
{
    const SqlStatement s = customerNameStatement(custId);
    QSqlQuery q = Db::exec(db, s.sql, s.values);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

Ledger::Listing load(const QSqlDatabase &db, qint64 custId, const QDate &from, const QDate &to)
{
    return Ledger::load(db, Journal::Cust_DocCodes, custId, from, to);
}

std::optional<Side> sideOf(const QString &choice)
{
    const QString c = choice.trimmed();
    if (c == QLatin1String("%"))
        return Side::All;
    if (c == QLatin1String("DB"))
        return Side::Debit;
    if (c == QLatin1String("CR"))
        return Side::Credit;
    return std::nullopt;
}

SqlStatement balancesStatement(const QSqlDatabase &db, Side side)
{
    const QString balance = QStringLiteral("(%1 - %2)")
                                .arg(Dialect::sumPaise(db, QStringLiteral("a.DB_AMT")),
                                     Dialect::sumPaise(db, QStringLiteral("a.CR_AMT")));
    QString having;
    if (side == Side::Debit)
        having = QStringLiteral(" HAVING %1 > 0").arg(balance);
    else if (side == Side::Credit)
        having = QStringLiteral(" HAVING %1 < 0").arg(balance);
    QVariantList values;
    for (const QString &c : Journal::Cust_DocCodes)
        values << c;
    values << Journal::Live;
    return {QStringLiteral("SELECT a.TO_CUSTID, b.CUSTOMER_NAME, b.CUST_TYPE, %1 AS BALANCE_PAISE "
                           "FROM M_TBL_TRANSACTION a INNER JOIN M_TBL_CUSTOMER b ON a.TO_CUSTID = b.CUST_ID "
                           "WHERE a.DOC_CODE IN (%2) AND a.DOC_STATUS = ? "
                           "GROUP BY a.TO_CUSTID, b.CUSTOMER_NAME, b.CUST_TYPE%3 "
                           "ORDER BY BALANCE_PAISE DESC, a.TO_CUSTID")
                .arg(balance, Ledger::placeholders(Journal::Cust_DocCodes.size()), having),
            values};
}

} // namespace CustLedger
