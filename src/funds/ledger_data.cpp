#include "funds/ledger_data.h"

#include "core/fields.h"
#include "core/journal.h"
#include "core/refusal.h"

#include <QSqlError>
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
                           const QDate &from, const QDate &to)
{
    // Each side summed on its own (a side whose every row is NULL must not blank the other), in whole paise.
    // The party index carries the date and both amounts, so the six sums never read the table itself. The
    // listed rows are picked as the rows statement picks them, so their sum is the move of the listed rows.
    const QString before = QStringLiteral("CASE WHEN DOC_DATE < ? THEN %1 END");
    const QString listed = QStringLiteral("CASE WHEN DOC_DATE >= ? AND DOC_DATE <= ? THEN %1 END");
    QVariantList values{from, from, from, to, from, to};
    values << partyValues(docCodes, party);
    return {QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM M_TBL_TRANSACTION "
                           "WHERE DOC_CODE IN (%7) AND TO_CUSTID = ? AND DOC_STATUS = ?")
                .arg(Dialect::sumPaise(db, QStringLiteral("DB_AMT")),
                     Dialect::sumPaise(db, QStringLiteral("CR_AMT")),
                     Dialect::sumPaise(db, before.arg(QStringLiteral("DB_AMT"))),
                     Dialect::sumPaise(db, before.arg(QStringLiteral("CR_AMT"))),
                     Dialect::sumPaise(db, listed.arg(QStringLiteral("DB_AMT"))),
                     Dialect::sumPaise(db, listed.arg(QStringLiteral("CR_AMT"))),
                     placeholders(docCodes.size())),
            values};
}

SqlStatement rowsStatement(const QSqlDatabase &db, const QStringList &docCodes, qint64 party,
                           const QDate &from, const QDate &to)
{
    const QString columns = QStringLiteral("SELECT DOC_CODE, DOC_DATE, DOC_NO, DOC_DESC, DB_AMT, CR_AMT, "
                                           "CREATED_ON, CREATED_BY FROM M_TBL_TRANSACTION ");
    // The code last: rows of one date and number come in the same order at every load.
    const QString order = QStringLiteral(" ORDER BY DOC_DATE DESC, DOC_NO DESC, DOC_CODE");
    if (!Db::isSqlite(db)) {
        // PostgreSQL reads and sorts a busy party's ten years in a few tens of milliseconds; branches by code
        // would lead it to plan worse.
        QVariantList values = partyValues(docCodes, party);
        values << from << to;
        return {columns +
                    QStringLiteral("WHERE DOC_CODE IN (%1) AND TO_CUSTID = ? AND DOC_STATUS = ? "
                                   "AND DOC_DATE >= ? AND DOC_DATE <= ?")
                        .arg(placeholders(docCodes.size())) +
                    order,
                values};
    }
    // SQLite sorts every row of a busy party's ten years before handing over the first, reading the whole
    // period from disk. One branch a code, each read from the party index in date order, is merged newest
    // first with only the rows of one date sorted by number: the first screen comes before the older rows are
    // read.
    QStringList codes = docCodes;
    codes.removeDuplicates();
    QStringList branches;
    QVariantList values;
    for (const QString &code : codes) {
        branches << columns + QStringLiteral("WHERE DOC_CODE = ? AND TO_CUSTID = ? AND DOC_STATUS = ? "
                                             "AND DOC_DATE >= ? AND DOC_DATE <= ?");
        values << code << party << Journal::Live << from << to;
    }
    return {branches.join(QStringLiteral(" UNION ALL ")) + order, values};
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

// A ledger of a busy customer holds thousands of rows: dates are read and written digit by digit, not through
// a format string each time. SQLite hands back "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" or
// "yyyy-MM-ddTHH:mm:ss.zzz"; anything else takes the general road.
static int digitsAt(const QString &t, int at, int count)
{
    int n = 0;
    for (int i = at; i < at + count; ++i) {
        if (i >= t.size() || !t.at(i).isDigit())
            return -1;
        n = n * 10 + (t.at(i).unicode() - u'0');
    }
    return n;
}

// A day and a time of day, kept apart: a local QDateTime asks the time zone each time it is made.
struct Stamp
{
    QDate date;
    QTime time;
};

static Stamp stampOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return {value.toDate(), QTime(0, 0)};
    if (value.typeId() == QMetaType::QDateTime)
        return {value.toDateTime().date(), value.toDateTime().time()};
    const QString t = value.toString();
    if (t.size() >= 10 && t.at(4) == u'-' && t.at(7) == u'-') {
        const QDate d(digitsAt(t, 0, 4), digitsAt(t, 5, 2), digitsAt(t, 8, 2));
        if (t.size() == 10 && d.isValid())
            return {d, QTime(0, 0)};
        if (t.size() >= 19 && (t.at(10) == u' ' || t.at(10) == u'T') && t.at(13) == u':' &&
            t.at(16) == u':') {
            const QTime time(digitsAt(t, 11, 2), digitsAt(t, 14, 2), digitsAt(t, 17, 2));
            if (d.isValid() && time.isValid())
                return {d, time};
        }
    }
    const QDateTime other = FieldValues::readDateTime(value);
    return {other.date(), other.time()};
}

static void putDigits(QChar *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = QChar(u'0' + value % 10);
}

// "dd/MM/yyyy", with " HH:mm:ss" when the stamp carries a time of day.
static QString stampText(const Stamp &at)
{
    const QDate d = at.date;
    const QTime time = at.time.isValid() ? at.time : QTime(0, 0);
    if (!d.isValid())
        return {};
    if (d.year() < 1 || d.year() > 9999)
        return QDateTime(d, time).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const bool withTime = time != QTime(0, 0);
    QString out(withTime ? 19 : 10, Qt::Uninitialized);
    QChar *p = out.data();
    putDigits(p, d.day(), 2);
    p[2] = u'/';
    putDigits(p + 3, d.month(), 2);
    p[5] = u'/';
    putDigits(p + 6, d.year(), 4);
    if (withTime) {
        p[10] = u' ';
        putDigits(p + 11, time.hour(), 2);
        p[13] = u':';
        putDigits(p + 14, time.minute(), 2);
        p[16] = u':';
        putDigits(p + 17, time.second(), 2);
    }
    return out;
}

Head head(const QSqlDatabase &db, const QStringList &docCodes, qint64 party, const QDate &from,
          const QDate &to)
{
    if (!from.isValid())
        throw Refusal(QStringLiteral("PLEASE ENTER FROM DATE PROPERLY ( DD/MM/YYYY )...."),
                      QStringLiteral("txt_FrmDate"));
    if (!to.isValid())
        throw Refusal(QStringLiteral("PLEASE ENTER TO DATE PROPERLY ( DD/MM/YYYY )...."));
    Head out;
    const SqlStatement s = sumsStatement(db, docCodes, party, from, to);
    QSqlQuery q = Db::exec(db, s.sql, s.values);
    if (q.next()) {
        const auto paise = [&q](int field) { return Money::fromPaiseVariant(q.value(field)); };
        out.allTime = {paise(0), paise(1)};
        out.beforeFrom = paise(2) - paise(3);
        out.listed = {paise(4), paise(5)};
    }
    return out;
}

QString updateOnBy(const QVariant &createdOn, const QVariant &createdBy)
{
    return stampText(stampOf(createdOn)) + QStringLiteral(" - ") + createdBy.toString().trimmed();
}

Listing load(const QSqlDatabase &db, const QStringList &docCodes, qint64 party, const QDate &from,
             const QDate &to)
{
    const Head sums = head(db, docCodes, party, from, to);
    Listing out;
    out.allTime = sums.allTime;
    out.beforeFrom = sums.beforeFrom;
    const SqlStatement s = rowsStatement(db, docCodes, party, from, to);
    // Read once, front to back: the rows are not kept a second time inside the driver's cache.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(s.sql))
        throw DbError(q.lastError().text());
    for (const QVariant &v : s.values)
        q.addBindValue(Db::withoutNul(v));
    if (!q.exec())
        throw DbError(q.lastError().text());
    while (q.next()) {
        Row r;
        r.code = q.value(0).toString().trimmed();
        r.date = stampOf(q.value(1)).date;
        r.no = q.value(2).toLongLong();
        r.description = q.value(3).toString().trimmed();
        r.debit = Money::fromVariant(q.value(4));
        r.credit = Money::fromVariant(q.value(5));
        r.updateOnBy = updateOnBy(q.value(6), q.value(7));
        out.rows << r;
    }
    if (q.lastError().isValid())
        throw DbError(q.lastError().text());
    Calc_LedgerBalance(out.beforeFrom, out.rows);
    return out;
}

Balances balancesStatement(const QSqlDatabase &db, CustLedger::Side side, const QDate &asOn,
                           const QStringList &docCodes, const PartyTable &party)
{
    // The database keeps each party's balance over its ledger's codes with every journal write
    // (M_TBL_LEDGER_BALANCES): the list reads a row a party instead of summing the journal, on SQLite in the
    // order of an index that holds it as the list is ordered, so the first screen comes before the rest is
    // read. Only the live rows the day does not count yet (dated after it, or without a date: a handful,
    // found by code and date) are summed; their parties' balances are the kept ones less those rows, merged
    // into the order. A party is listed while a row of it counts, whatever its balance: its kept row stays
    // when every row is cancelled, with no row counted.
    QString kept, later;
    if (side == CustLedger::Side::Debit) {
        kept = QStringLiteral(" AND p.BALANCE_PAISE > 0");
        later = QStringLiteral(" AND p.BALANCE_PAISE - l.BALANCE_PAISE > 0");
    } else if (side == CustLedger::Side::Credit) {
        kept = QStringLiteral(" AND p.BALANCE_PAISE < 0");
        later = QStringLiteral(" AND p.BALANCE_PAISE - l.BALANCE_PAISE < 0");
    }
    // SQLite, planning without measured figures, would rather walk every row of the codes in the party index
    // (it holds all these columns) than look up the few rows without a date by code and date.
    const QString byDate = Db::isSqlite(db) ? QStringLiteral(" INDEXED BY IX_TRANS_CODE_DATE") : QString();
    const QString rows = QStringLiteral("SELECT TO_CUSTID, DB_AMT, CR_AMT FROM M_TBL_TRANSACTION%1 "
                                        "WHERE DOC_CODE IN (%2) AND DOC_STATUS = ? AND DOC_DATE %3")
                             .arg(byDate, placeholders(docCodes.size()));
    const QString after = rows.arg(QStringLiteral("> ?")), undated = rows.arg(QStringLiteral("IS NULL"));
    QVariantList values;
    for (const QString &c : docCodes)
        values << c;
    values << Journal::Live << asOn;
    for (const QString &c : docCodes)
        values << c;
    values << Journal::Live;
    // Most days no live row waits for a later day: the kept balances are then the list as they stand, read in
    // their index's order on both engines.
    const QString waiting =
        QStringLiteral("SELECT CASE WHEN EXISTS (%1) OR EXISTS (%2) THEN 1 ELSE 0 END").arg(after, undated);
    if (Db::scalar(db, waiting, values).toInt() == 0)
        return {{QStringLiteral("SELECT p.PARTY_ID AS TO_CUSTID, %1, p.BALANCE_PAISE AS BALANCE_PAISE "
                                "FROM M_TBL_LEDGER_BALANCES p INNER JOIN %2 b ON b.%3 = p.PARTY_ID "
                                "WHERE p.LEDGER = ? AND p.LIVE_ROWS > 0%4 "
                                "ORDER BY p.BALANCE_PAISE DESC, p.PARTY_ID")
                     .arg(party.columns, party.table, party.id, kept),
                 {party.ledger}}};
    values << party.ledger << party.ledger;
    const QString laterRows = QStringLiteral("WITH LATER_ROWS (PARTY_ID, BALANCE_PAISE, LIVE_ROWS) AS ("
                                             "SELECT TO_CUSTID, %1 - %2, COUNT(*) FROM (%3 UNION ALL %4) r "
                                             "WHERE TO_CUSTID IS NOT NULL GROUP BY TO_CUSTID) ")
                                  .arg(Dialect::sumPaise(db, QStringLiteral("DB_AMT")),
                                       Dialect::sumPaise(db, QStringLiteral("CR_AMT")), after, undated);
    // The parties without a later row, and those with, their balance less those rows.
    const QString unchanged = QStringLiteral("FROM M_TBL_LEDGER_BALANCES p WHERE p.LEDGER = ? "
                                             "AND p.LIVE_ROWS > 0%1 "
                                             "AND p.PARTY_ID NOT IN (SELECT PARTY_ID FROM LATER_ROWS)")
                                  .arg(kept);
    const QString changed = QStringLiteral("FROM LATER_ROWS l INNER JOIN M_TBL_LEDGER_BALANCES p "
                                           "ON p.LEDGER = ? AND p.PARTY_ID = l.PARTY_ID "
                                           "WHERE p.LIVE_ROWS > l.LIVE_ROWS%1")
                                .arg(later);
    const QString names = QStringLiteral(" INNER JOIN %1 b ON b.%2 = ").arg(party.table, party.id);
    if (Db::isSqlite(db))
        return {{laterRows +
                     QStringLiteral("SELECT p.PARTY_ID AS TO_CUSTID, %1, p.BALANCE_PAISE AS BALANCE_PAISE "
                                    "FROM (SELECT p.PARTY_ID, p.BALANCE_PAISE %2) p%3p.PARTY_ID "
                                    "UNION ALL "
                                    "SELECT p.PARTY_ID, %1, p.BALANCE_PAISE "
                                    "FROM (SELECT p.PARTY_ID, p.BALANCE_PAISE - l.BALANCE_PAISE AS "
                                    "BALANCE_PAISE %4) p%3p.PARTY_ID "
                                    "ORDER BY BALANCE_PAISE DESC, TO_CUSTID")
                         .arg(party.columns, unchanged, names, changed),
                 values}};
    // PostgreSQL: each side ordered on its own and the names joined after the merge, so that the list's
    // cursor merges the walk of the kept balances' index with the few changed ones, sorted, and has its first
    // screen at once (the merged form as SQLite takes it is sorted whole first). That cursor looks the names
    // up one by one; the rest is read by the statement itself, which joins them at once.
    return {{laterRows +
                 QStringLiteral("SELECT x.PARTY_ID AS TO_CUSTID, %1, x.BALANCE_PAISE AS BALANCE_PAISE FROM ("
                                "SELECT * FROM (SELECT p.PARTY_ID, p.BALANCE_PAISE %2 "
                                "ORDER BY p.BALANCE_PAISE DESC, p.PARTY_ID) k "
                                "UNION ALL "
                                "SELECT * FROM (SELECT p.PARTY_ID, p.BALANCE_PAISE - l.BALANCE_PAISE AS "
                                "BALANCE_PAISE %4 ORDER BY 2 DESC, 1) m) x%3x.PARTY_ID "
                                "ORDER BY x.BALANCE_PAISE DESC, x.PARTY_ID")
                     .arg(party.columns, unchanged, names, changed),
             values},
            RowCursor::Plan::FirstPageThenAll};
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

Ledger::Balances balancesStatement(const QSqlDatabase &db, Side side, const QDate &asOn)
{
    return Ledger::balancesStatement(db, side, asOn, Journal::Cust_DocCodes,
                                     {QStringLiteral("M_TBL_CUSTOMER"), QStringLiteral("CUST_ID"),
                                      QStringLiteral("b.CUSTOMER_NAME, b.CUST_TYPE"),
                                      QStringLiteral("CUST")});
}

} // namespace CustLedger

namespace OwnerLedger {

SqlStatement ownerNameStatement(qint64 ownerId)
{
    return {QStringLiteral("SELECT VO_NAME FROM M_TBL_VEHICLEOWNER WHERE VO_ID = ?"), {ownerId}};
}

std::optional<QString> ownerName(const QSqlDatabase &db, qint64 ownerId)
{
    const SqlStatement s = ownerNameStatement(ownerId);
    QSqlQuery q = Db::exec(db, s.sql, s.values);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

Ledger::Listing load(const QSqlDatabase &db, qint64 ownerId, const QDate &from, const QDate &to)
{
    return Ledger::load(db, Journal::VO_DocCodes, ownerId, from, to);
}

Ledger::Balances balancesStatement(const QSqlDatabase &db, CustLedger::Side side, const QDate &asOn)
{
    return Ledger::balancesStatement(db, side, asOn, Journal::VO_DocCodes,
                                     {QStringLiteral("M_TBL_VEHICLEOWNER"), QStringLiteral("VO_ID"),
                                      QStringLiteral("b.VO_NAME, b.VO_PHONE1"), QStringLiteral("VO")});
}

} // namespace OwnerLedger
