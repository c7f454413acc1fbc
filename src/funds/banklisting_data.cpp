#include "funds/banklisting_data.h"

#include "core/journal.h"

#include <QSqlQuery>
#include <QStringList>

namespace BankListing {

namespace {

const QString DateFormat = QStringLiteral("dd/MM/yyyy");

// The codes and the live status bound, in the order of Bank_DocCodes.
QString liveBankRows(QVariantList &values)
{
    QStringList marks;
    for (const QString &code : Journal::Bank_DocCodes) {
        marks << QStringLiteral("?");
        values << code;
    }
    values << Journal::Live;
    return QStringLiteral("a.DOC_CODE IN (%1) AND a.DOC_STATUS = ?").arg(marks.join(QStringLiteral(", ")));
}

// The live bank rows dated in the period; the values are bound in the order of the text.
QString liveBankRowsIn(const QDate &from, const QDate &to, QVariantList &values)
{
    QString where = liveBankRows(values);
    values << from << to;
    return where + QStringLiteral(" AND a.DOC_DATE >= ? AND a.DOC_DATE <= ?");
}

QString sums(const QSqlDatabase &db)
{
    return QStringLiteral("%1 AS DB_PAISE, %2 AS CR_PAISE")
        .arg(Dialect::sumPaise(db, QStringLiteral("a.DB_AMT")),
             Dialect::sumPaise(db, QStringLiteral("a.CR_AMT")));
}

QString balance(const QSqlDatabase &db)
{
    return QStringLiteral("%1 - %2 AS BAL_PAISE")
        .arg(Dialect::sumPaise(db, QStringLiteral("a.DB_AMT")),
             Dialect::sumPaise(db, QStringLiteral("a.CR_AMT")));
}

const QString AccountHead = QStringLiteral(
    " LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB b ON b.DOC_CODE = a.DOC_CODE AND b.ACC_CODE = a.TO_ACC");
const QString Bank = QStringLiteral(" LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID");

// The printed listings bind only their parameters: the codes and the status are the program's own literals.
QString liveBankRowsLiteral()
{
    QStringList quoted;
    for (const QString &code : Journal::Bank_DocCodes)
        quoted << QLatin1Char('\'') + code + QLatin1Char('\'');
    return QStringLiteral("a.DOC_CODE IN (%1) AND a.DOC_STATUS = '%2'").arg(quoted.join(", "), Journal::Live);
}

// An exact sum as an amount the layouts format: SQLite's paise over 100.0 is the double nearest the decimal,
// PostgreSQL's NUMERIC sum is exact as it stands.
QString amountSum(const QSqlDatabase &db, const QString &column)
{
    if (Db::isSqlite(db))
        return QStringLiteral("(%1) / 100.0").arg(Dialect::sumPaise(db, column));
    return QStringLiteral("COALESCE(SUM(%1), 0)").arg(column);
}

ReportCommand listing(const QString &envName, const QString &levelName, bool oneBank)
{
    const QSqlDatabase db = Db::main();
    const QString sql =
        QStringLiteral(
            "SELECT a.DOC_CODE, COALESCE(b.ACCOUNT_DESC, '') AS ACCOUNT_DESC, %1 AS DB_AMOUNT, "
            "%2 AS CR_AMOUNT%3 FROM M_TBL_TRANSACTION a%4%5 WHERE %6 AND a.DOC_DATE >= :Param1 AND "
            "a.DOC_DATE <= :Param2%7 GROUP BY a.DOC_CODE, b.ACCOUNT_DESC ORDER BY "
            "COALESCE(b.ACCOUNT_DESC, ''), a.DOC_CODE")
            .arg(amountSum(db, QStringLiteral("a.DB_AMT")), amountSum(db, QStringLiteral("a.CR_AMT")),
                 oneBank ? QStringLiteral(", MAX(k.BANK_NAME) AS BANK_NAME") : QString(), AccountHead,
                 oneBank ? QStringLiteral(" LEFT JOIN MST_BANK k ON k.BANK_ID = a.TO_BANKID") : QString(),
                 liveBankRowsLiteral(), oneBank ? QStringLiteral(" AND a.TO_BANKID = :Param3") : QString());
    return ReportCommand{envName, {{levelName, sql, {}}}};
}

} // namespace

QList<CustFunds::Choice> everyBank(const QSqlDatabase &db)
{
    QList<CustFunds::Choice> out;
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT BANK_ID, BANK_NAME FROM MST_BANK ORDER BY BANK_ID"));
    while (q.next())
        out << CustFunds::Choice{q.value(0).toLongLong(), q.value(1).toString().trimmed()};
    return out;
}

namespace {

// The period's debit and credit sums of the live bank rows, per the groups the columns name.
SqlStatement periodTotals(const QSqlDatabase &db, const QDate &from, const QDate &to, const QString &columns,
                          const QString &join, const QString &groups, const QString &order)
{
    QVariantList values;
    const QString where = liveBankRowsIn(from, to, values);
    return {QStringLiteral("SELECT %1, %2 FROM M_TBL_TRANSACTION a%3 WHERE %4 GROUP BY %5 ORDER BY %6")
                .arg(columns, sums(db), join, where, groups, order),
            values};
}

} // namespace

SqlStatement accountTotals(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    return periodTotals(db, from, to,
                        QStringLiteral("a.DOC_CODE, COALESCE(b.ACCOUNT_DESC, '') AS ACCOUNT_DESC"),
                        AccountHead, QStringLiteral("a.DOC_CODE, b.ACCOUNT_DESC"),
                        QStringLiteral("a.DOC_CODE, COALESCE(b.ACCOUNT_DESC, '')"));
}

SqlStatement bankTotals(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    return periodTotals(db, from, to, QStringLiteral("COALESCE(b.BANK_NAME, '') AS BANK_NAME, a.DOC_STATUS"),
                        Bank, QStringLiteral("a.DOC_STATUS, b.BANK_NAME"),
                        QStringLiteral("a.DOC_STATUS, COALESCE(b.BANK_NAME, '')"));
}

SqlStatement bankBalances(const QSqlDatabase &db)
{
    QVariantList values;
    QString sql = QStringLiteral("SELECT COALESCE(b.BANK_NAME, '') AS BANK_NAME, %1 FROM M_TBL_TRANSACTION a")
                      .arg(balance(db)) +
                  Bank + QStringLiteral(" WHERE ") + liveBankRows(values) +
                  QStringLiteral(" GROUP BY b.BANK_NAME ORDER BY COALESCE(b.BANK_NAME, '')");
    return {sql, values};
}

SqlStatement allBanksBalance(const QSqlDatabase &db)
{
    QVariantList values;
    // No row at all when nothing counts, so the grid keeps its blank placeholder rather than a sum of
    // nothing.
    QString sql = QStringLiteral("SELECT BAL_PAISE FROM (SELECT %1, COUNT(*) AS ROWS_COUNTED FROM "
                                 "M_TBL_TRANSACTION a WHERE ")
                      .arg(balance(db)) +
                  liveBankRows(values) + QStringLiteral(") t WHERE ROWS_COUNTED > 0");
    return {sql, values};
}

SqlStatement detailedRows(const QDate &from, const QDate &to)
{
    QVariantList values;
    QString sql = QStringLiteral("SELECT a.DOC_CODE, a.DOC_DATE, a.DOC_NO, b.ACCOUNT_DESC, a.DOC_DESC, "
                                 "a.GRAND_TOTAL, a.DB_AMT, a.CR_AMT, a.CREATED_BY, a.CREATED_ON FROM "
                                 "M_TBL_TRANSACTION a") +
                  AccountHead + QStringLiteral(" WHERE ") + liveBankRowsIn(from, to, values) +
                  QStringLiteral(" ORDER BY a.DOC_CODE, a.TO_ACC, a.DOC_DATE DESC, a.DOC_NO DESC");
    return {sql, values};
}

SqlStatement dayByDay(const QSqlDatabase &db, const QDate &from, const QDate &to, const QString &bankName,
                      bool unmatchedOnly)
{
    QVariantList values;
    const QString db_ = Dialect::sumPaise(db, QStringLiteral("a.DB_AMT"));
    const QString cr_ = Dialect::sumPaise(db, QStringLiteral("a.CR_AMT"));
    QString sql = QStringLiteral("SELECT b.BANK_NAME, a.DOC_STATUS, a.DOC_DATE, %1 FROM M_TBL_TRANSACTION a "
                                 "JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID WHERE ")
                      .arg(sums(db)) +
                  liveBankRowsIn(from, to, values) +
                  // The bank's ids first, so that its rows are read from the bank index alone rather than
                  // every bank's rows of the period looked up one by one.
                  QStringLiteral(" AND a.TO_BANKID IN "
                                 "(SELECT BANK_ID FROM MST_BANK WHERE TRIM(BANK_NAME) = ?)");
    values << bankName.trimmed();
    sql += QStringLiteral(" GROUP BY a.DOC_STATUS, a.DOC_DATE, b.BANK_NAME");
    // The sums compared exactly, in paise: a day that is out by one paisa is unmatched.
    if (unmatchedOnly)
        sql += QStringLiteral(" HAVING %1 <> %2").arg(db_, cr_);
    sql += QStringLiteral(" ORDER BY a.DOC_STATUS, a.DOC_DATE DESC, b.BANK_NAME");
    return {sql, values};
}

ReportCommand ENV_CRDB()
{
    return listing(QStringLiteral("ENV_CRDB"), QStringLiteral("Com_CRDB_Grouping"), false);
}

ReportCommand ENV_CRDB_BANK()
{
    return listing(QStringLiteral("ENV_CRDB_BANK"), QStringLiteral("COM_CRDB_BANK_Grouping"), true);
}

QString listingTitle(const QDate &from, const QDate &to)
{
    return QStringLiteral("CREDIT - DEBIT LISTING FROM : ") + from.toString(DateFormat) +
           QStringLiteral(" TO ") + to.toString(DateFormat);
}

QString bankListingTitle(const QString &bankName, const QDate &from, const QDate &to)
{
    return QStringLiteral("CRDB OF ") + bankName.trimmed() + QStringLiteral(" : ") +
           from.toString(DateFormat) + QStringLiteral(" TO ") + to.toString(DateFormat);
}

} // namespace BankListing
