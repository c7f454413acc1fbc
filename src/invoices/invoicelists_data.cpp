#include "invoices/invoicelists_data.h"

#include "advice/advice_data.h"
#include "core/journal.h"
#include "core/plannerhints.h"
#include "sheetbills/invoice_data.h"

#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

namespace InvoiceLists {

namespace {

QString sum(const QString &expr, const QString &as)
{
    return Dialect::sumPaise(Db::main(), expr) + QStringLiteral(" AS ") + as;
}

QString plain(const QString &column)
{
    return Dialect::plainNumber(Db::main(), QStringLiteral("l.") + column) + QStringLiteral(" AS ") + column;
}

// The invoice's journal row a and, where the list needs it, the duty sheet s the invoice itself names. The
// duty-sheet-date list cannot do without the sheet; the other finds it only for the owner and the columns
// that show it, and never drops an invoice for the want of it.
QString invoiceRows(const Filter &f, bool withSheet)
{
    // By sheet date the sheets of the period lead and each finds its invoice (the link is in the WHERE):
    // left to itself SQLite walked every invoice and searched the period's sheets for each.
    if (f.dateOf == DateOf::Sheet)
        return QStringLiteral(" FROM M_TBL_DUTYSHEET s CROSS JOIN M_TBL_TRANSACTION a");
    QString from = QStringLiteral(" FROM M_TBL_TRANSACTION a");
    if (withSheet || f.voId)
        from += QStringLiteral(
            " LEFT JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = a.IN_DOCCODE AND s.DOC_NO = a.IN_DOCNO");
    return from;
}

// The one selection every grid of a list applies, values bound in order. `totals`: for a totals grid, which
// is planned for all of its rows and may take bounds the list does without.
QString invoiceWhere(const Filter &f, QVariantList &v, bool totals = false)
{
    QString w = QStringLiteral(" WHERE a.DOC_CODE = ? AND a.DOC_STATUS = ?");
    v << Invoice::DocCode << f.status.trimmed();
    if (f.dateOf == DateOf::Sheet) {
        // The list checks the invoice's sheet code after looking it up by the sheet's number
        // (core/plannerhints.h): counted as a condition of its own, it let PostgreSQL expect 1,505 invoices
        // of ten years' 88,373 and sort them all before the first.
        w += (totals ? QStringLiteral(" AND s.DOC_CODE = a.IN_DOCCODE")
                     : QStringLiteral(" AND ") +
                           PlannerHint::checkedAfterKey(QStringLiteral("a.IN_DOCCODE = s.DOC_CODE"))) +
             QStringLiteral(
                 " AND s.DOC_NO = a.IN_DOCNO AND s.DOC_CODE = ? AND s.DOC_DATE >= ? AND s.DOC_DATE <= ?");
        v << Invoice::SheetCode << f.from << f.to;
        // Every invoice totalled names a sheet of the period, so its sheet number lies between the least and
        // the greatest number of those sheets: the bounds drop none. PostgreSQL counts the invoices naming a
        // sheet as one journal row in eleven names one, where every invoice does, and so planned a total to
        // read every invoice of the status for the period's few. The list itself walks the period's sheets
        // and looks each invoice up, as SQLite does for the totals too: SQLite would walk the bounds' whole
        // range of invoices for each sheet, and the list's first rows would wait for a sort. The "+ 0" makes
        // a bound a sum over the period's sheets, not a walk of every sheet in number order.
        if (totals && Db::isPostgres(Db::main())) {
            const QString bound = QStringLiteral("(SELECT %1(k.DOC_NO + 0) FROM M_TBL_DUTYSHEET k WHERE "
                                                 "k.DOC_CODE = ? AND k.DOC_DATE >= ? AND k.DOC_DATE <= ?)");
            w += QStringLiteral(" AND a.IN_DOCNO >= ") + bound.arg(QLatin1String("MIN")) +
                 QStringLiteral(" AND a.IN_DOCNO <= ") + bound.arg(QLatin1String("MAX"));
            v << Invoice::SheetCode << f.from << f.to << Invoice::SheetCode << f.from << f.to;
        }
    } else {
        w += QStringLiteral(" AND a.DOC_DATE >= ? AND a.DOC_DATE <= ?");
        v << f.from << f.to;
    }
    if (f.custId) {
        w += QStringLiteral(" AND a.TO_CUSTID = ?");
        v << *f.custId;
    }
    if (f.voId) {
        w += QStringLiteral(" AND s.VO_ID = ?");
        v << *f.voId;
    }
    if (f.docNo) {
        w += QStringLiteral(" AND a.DOC_NO = ?");
        v << *f.docNo;
    }
    return w;
}

// What describes the duty sheet of a row: its bill-to customer, vehicle with brand, owner and driver.
const QString Masters = QStringLiteral(" LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = s.BILL_CUST_ID "
                                       "LEFT JOIN M_TBL_VEHICLE_OWNER e ON e.VEH_ID = s.VEH_ID "
                                       "LEFT JOIN MST_VEHICLEBRANDTYPE d ON d.VEH_BRANDID = e.VEH_BRANDID "
                                       "LEFT JOIN M_TBL_VEHICLEOWNER f ON f.VO_ID = s.VO_ID "
                                       "LEFT JOIN M_TBL_VO_DRIVER g ON g.DRV_ID = s.DRV_ID");

const QString MasterColumns =
    QStringLiteral("c.CUSTOMER_NAME AS BILL_PARTYNAME, c.GSTIN_NO, c.CUST_PHONE1, d.VEH_BRAND, e.VEH_REGDNO, "
                   "f.VO_NAME, f.VO_PHONE1, g.DRV_NAME, g.DRV_MOBILENO");

// A totals grid per customer of the selection: a customer whose row is gone keeps its id and a blank name.
SqlStatement perCustomer(const Filter &f, const QString &extra)
{
    QVariantList v;
    QString sql = QStringLiteral("SELECT a.DOC_STATUS, a.TO_CUSTID, c.CUSTOMER_NAME, ") +
                  sum("a.GRAND_TOTAL", "GRAND_TOTAL") + invoiceRows(f, false) +
                  QStringLiteral(" LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = a.TO_CUSTID");
    sql += invoiceWhere(f, v, true) + extra;
    sql += QStringLiteral(" GROUP BY a.DOC_STATUS, a.TO_CUSTID, c.CUSTOMER_NAME "
                          "ORDER BY a.DOC_STATUS, COALESCE(c.CUSTOMER_NAME, ''), a.TO_CUSTID");
    return {sql, v};
}

// The invoices that have tour lines to show, as the detailed list reads them: the lines of the invoice's
// sheet.
const QString HasLines = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM M_TBL_DUTYSHEET h INNER JOIN M_TBL_DUTYSHEETDETAILS l ON l.DOC_CODE = "
    "h.DOC_CODE AND l.DOC_NO = h.DOC_NO WHERE h.DOC_CODE = a.IN_DOCCODE AND h.DOC_NO = a.IN_DOCNO)");

} // namespace

SqlStatement invoiceList(const Filter &f)
{
    const bool bySheet = f.dateOf == DateOf::Sheet;
    QVariantList v;
    QString sql =
        QStringLiteral("SELECT a.DOC_DATE, a.DOC_NO, a.INVOICE_NO, s.DOC_NO AS DS_NO, s.DOC_DATE AS DS_DT, "
                       "s.MDS_NO, ") +
        (bySheet ? QStringLiteral("a.CUSTOMER_NAME AS PAX_NAME, a.CUST_DESIG AS PAX_DESIG, "
                                  "a.CUST_PHONENO AS PAX_PHONE, ")
                 : QStringLiteral("s.CUSTOMER_NAME AS PAX_NAME, s.CUST_DESIG AS PAX_DESIG, "
                                  "s.CUST_PHONENO AS PAX_PHONE, ")) +
        MasterColumns +
        QStringLiteral(
            ", a.TOTAL_AMOUNT, a.CGST_AMOUNT, a.SGST_AMOUNT, a.IGST_AMOUNT, a.ST_AMOUNT, "
            "a.GRAND_TOTAL, a.REVERSE_CHRG, s.DAYS_TOURED, s.METER_START, s.METER_END, "
            "s.TOTL_METER_KM, s.BOOKING_MODE, a.DOC_STATUS, a.CREATED_ON, a.CREATED_BY, a.CNCL_ON, "
            "a.CNCL_BY, a.REASON_CNCL") +
        invoiceRows(f, true) + Masters;
    sql += invoiceWhere(f, v);
    sql += bySheet ? QStringLiteral(" ORDER BY s.DOC_DATE DESC, s.DOC_NO DESC")
                   : QStringLiteral(" ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC");
    return {sql, v};
}

SqlStatement chargeTotals(const Filter &f)
{
    QVariantList v;
    QString sql = QStringLiteral("SELECT a.DOC_STATUS, a.REVERSE_CHRG, ") +
                  QStringList{sum("a.TOTAL_AMOUNT", "TOTAL_AMOUNT"), sum("a.CGST_AMOUNT", "CGST_AMOUNT"),
                              sum("a.SGST_AMOUNT", "SGST_AMOUNT"),   sum("a.IGST_AMOUNT", "IGST_AMOUNT"),
                              sum("a.ST_AMOUNT", "ST_AMOUNT"),       sum("a.GRAND_TOTAL", "GRAND_TOTAL")}
                      .join(QStringLiteral(", ")) +
                  invoiceRows(f, false);
    sql += invoiceWhere(f, v, true);
    sql += QStringLiteral(" GROUP BY a.DOC_STATUS, a.REVERSE_CHRG "
                          "ORDER BY a.DOC_STATUS, COALESCE(a.REVERSE_CHRG, '')");
    return {sql, v};
}

SqlStatement customerTotals(const Filter &f)
{
    return perCustomer(f, {});
}

SqlStatement statusTotals(const Filter &f)
{
    QVariantList v;
    QString sql = QStringLiteral("SELECT a.DOC_STATUS, COUNT(*) AS TOTL_NOS, ") +
                  sum("a.GRAND_TOTAL", "GRAND_TOTAL") + invoiceRows(f, false);
    sql += invoiceWhere(f, v, true);
    sql += QStringLiteral(" GROUP BY a.DOC_STATUS ORDER BY a.DOC_STATUS");
    return {sql, v};
}

SqlStatement detailedLines(const Filter &f)
{
    QVariantList v;
    QString sql =
        QStringLiteral("SELECT a.DOC_DATE, a.DOC_NO, a.INVOICE_NO, s.DOC_NO AS DS_NO, s.DOC_DATE AS DS_DT, "
                       "s.MDS_NO, a.CUSTOMER_NAME, a.CUST_DESIG, a.CUST_PHONENO, ") +
        MasterColumns + QStringLiteral(", l.TOUR_DATE, l.TOUR_DESC, l.TOUR_AMOUNT, ") +
        QStringList{plain("WRK_HRS"), plain("HRS_WRKD"), plain("OT_HRS")}.join(", ") +
        QStringLiteral(", l.OT_RATE, l.OT_AMOUNT, l.FUL_TYPE, ") + plain("MIL_PER_LT") +
        QStringLiteral(", l.DIST_TOURED, l.DIST_FIXED, l.RATE_DIST_FIXED, l.DIST_UPTO, l.CONS_DIST, "
                       "l.KM_RATE, l.KM_CONS_DIST, ") +
        plain("EXCESS_DIST") +
        QStringLiteral(", l.RATE_EXCESS_DIST, l.KM_EXCESS_DIST, l.KM_AMOUNT_1, l.WPFD, l.TENDR_FULPRICE, "
                       "l.CURR_FULPRICE, l.FUL_PRIC_DIFF, l.KM_AMOUNT_2, l.TOTAL_KM_AMOUNT, l.PICK_AMOUNT, "
                       "l.DROP_AMOUNT, l.NH_AMOUNT, l.PARKFEE_AMOUNT, l.DRV_ALLOWANCE, ") +
        plain("LUBE_QTY") + QStringLiteral(", l.LUBE_KM_UPTO, l.LUBE_RATE, ") + plain("LUBE_TOT_QTY") +
        QStringLiteral(", l.LUBE_AMOUNT, l.DS_TOTAL, a.DOC_STATUS, a.CREATED_BY, a.CREATED_ON, a.CNCL_BY, "
                       "a.CNCL_ON, a.REASON_CNCL") +
        invoiceRows(f, true) +
        // The lines are the sheet's, joined through it (an invoice whose sheet is gone has none to show).
        // Joined by the invoice's own sheet code and number instead, PostgreSQL, counting the invoices that
        // name a sheet as one journal row in eleven names one, expected a line for one invoice in fifteen and
        // looked the sheet and its masters up once a line rather than once an invoice.
        QStringLiteral(" INNER JOIN M_TBL_DUTYSHEETDETAILS l ON l.DOC_CODE = s.DOC_CODE AND l.DOC_NO = "
                       "s.DOC_NO") +
        Masters;
    sql += invoiceWhere(f, v);
    sql += QStringLiteral(" ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC, l.TOUR_DATE, l.TOUR_ID");
    return {sql, v};
}

SqlStatement detailedCustomerTotals(const Filter &f)
{
    return perCustomer(f, HasLines);
}

// ---------------------------------------------------------------- invoice against advice note

Money Charges::total() const
{
    return tour + km + ot + pick + drop + nightHold + parking;
}

Charges Charges::operator-(const Charges &o) const
{
    return {tour - o.tour,           km - o.km,          ot - o.ot, pick - o.pick, drop - o.drop,
            nightHold - o.nightHold, parking - o.parking};
}

namespace {

Charges readCharges(const QSqlDatabase &db, const QString &from, const QVariantList &values)
{
    const QString sql =
        QStringLiteral("SELECT ") +
        QStringList{sum("h.TOUR_AMOUNT", "TOTL_TOURAMT"), sum("h.TOTAL_KM_AMOUNT", "TOTL_KMAMT"),
                    sum("h.OT_AMOUNT", "TOTL_OTAMT"),     sum("h.PICK_AMOUNT", "TOTL_PICKAMT"),
                    sum("h.DROP_AMOUNT", "TOTL_DROPAMT"), sum("h.NH_AMOUNT", "TOTL_NHAMT"),
                    sum("h.PARKFEE_AMOUNT", "TOTL_PFAMT")}
            .join(QStringLiteral(", ")) +
        from;
    QSqlQuery q = Db::exec(db, sql, values);
    Charges c;
    if (!q.next())
        return c;
    auto at = [&](int i) { return Money::fromPaiseVariant(q.value(i)); };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6)};
}

} // namespace

Charges invoicedCharges(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    return readCharges(
        db,
        QStringLiteral(
            " FROM M_TBL_TRANSACTION a "
            "INNER JOIN M_TBL_DUTYSHEET s ON s.IN_DOCCODE = a.DOC_CODE AND s.IN_DOCNO = a.DOC_NO "
            "INNER JOIN M_TBL_DUTYSHEETDETAILS h ON h.DOC_CODE = s.DOC_CODE AND h.DOC_NO = s.DOC_NO "
            "WHERE a.DOC_CODE = ? AND a.DOC_STATUS = ? AND s.DOC_STATUS = ? AND a.DOC_DATE >= ? "
            "AND a.DOC_DATE <= ?"),
        {Invoice::DocCode, Journal::Live, Journal::Live, from, to});
}

Charges creditedCharges(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    return readCharges(
        db,
        QStringLiteral(
            " FROM M_TBL_TRANSACTION a "
            "INNER JOIN M_TBL_DUTYSHEETDETAILS h ON h.DOC_CODE = a.DOC_CODE AND h.DOC_NO = a.DOC_NO "
            "WHERE a.DOC_CODE = ? AND a.DOC_STATUS = ? AND a.DOC_DATE >= ? AND a.DOC_DATE <= ?"),
        {Advice::DocCode, Journal::Live, from, to});
}

QString regionalAmount(Money m)
{
    const QLocale locale;
    const std::int64_t paise = m.paise();
    const std::uint64_t magnitude = paise < 0 ? 0 - std::uint64_t(paise) : std::uint64_t(paise);
    QString text = locale.toString(qulonglong(magnitude / 100)) + locale.decimalPoint() +
                   QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return paise < 0 ? locale.negativeSign() + text : text;
}

// ---------------------------------------------------------------- duty sheets with their advice notes

namespace {

// The sheets of the period and status with the live advice note that belongs to each by its status.
QString sheetRows(const QDate &from, const QDate &to, const QString &status, QVariantList &v)
{
    // The lowest live number answers when several do, so a sheet shows the same note on every engine. The
    // "+ 0" keeps the engine from reading every note of the code in number order for the lowest: it looks the
    // sheet's own notes up.
    auto advice = [](const char *alias, const char *code, const char *inCode, const char *inNo,
                     const char *statuses) {
        return QStringLiteral(
                   " LEFT JOIN M_TBL_TRANSACTION %1 ON s.DOC_STATUS IN (%5) AND %1.DOC_CODE = '%2' "
                   "AND %1.DOC_NO = (SELECT MIN(u.DOC_NO + 0) FROM M_TBL_TRANSACTION u WHERE "
                   "u.DOC_CODE = '%2' AND u.IN_DOCNO = s.%4 AND u.DOC_STATUS = 'APPRV' AND "
                   "u.IN_DOCCODE = '%3')")
            .arg(alias, code, inCode, inNo, statuses);
    };
    QString sql = QStringLiteral(" FROM M_TBL_DUTYSHEET s") +
                  advice("n4", "ANCP04", "VHS003", "IN_DOCNO", "'APPRV', 'DOFE'") +
                  advice("n5", "ANCP05", "VHS001", "DOC_NO", "'DNRI', 'DSPC'") +
                  advice("n6", "ANCP06", "VHS001", "DOC_NO", "'CBPT'") +
                  QStringLiteral(" WHERE s.DOC_CODE = ? AND s.DOC_DATE >= ? AND s.DOC_DATE <= ?");
    v << Invoice::SheetCode << from << to;
    // "%" is every status; any other choice, a blank one too, is that status taken literally.
    if (status.trimmed() != QLatin1String("%")) {
        sql += QStringLiteral(" AND s.DOC_STATUS = ?");
        v << status.trimmed();
    }
    return sql;
}

const QString AdviceNo = QStringLiteral("COALESCE(n4.DOC_NO, n5.DOC_NO, n6.DOC_NO)");

} // namespace

SqlStatement sheetsWithAdvice(const QDate &from, const QDate &to, const QString &status)
{
    QVariantList v;
    const QString rows = sheetRows(from, to, status, v);
    return {QStringLiteral("SELECT s.RETURN_DATE, s.DOC_STATUS, s.DOC_NO, s.DOC_DATE, s.MDS_NO, s.IN_DOCNO, "
                           "s.IN_DOCDATE, ") +
                AdviceNo +
                QStringLiteral(" AS ADV_NO, COALESCE(n4.DOC_DATE, n5.DOC_DATE, n6.DOC_DATE) AS "
                               "ADV_DATE") +
                rows + QStringLiteral(" ORDER BY s.DOC_DATE DESC, s.DOC_NO DESC"),
            v};
}

SqlStatement sheetAdviceCounts(const QDate &from, const QDate &to, const QString &status)
{
    QVariantList v;
    const QString rows = sheetRows(from, to, status, v);
    return {QStringLiteral("SELECT COUNT(*) AS SHEETS, SUM(CASE WHEN s.DOC_STATUS IN ('APPRV', 'DOFE') AND "
                           "COALESCE(s.IN_DOCNO, 0) > 0 THEN 1 ELSE 0 END) AS INVOICES, SUM(CASE WHEN ") +
                AdviceNo + QStringLiteral(" IS NULL THEN 0 ELSE 1 END) AS ADVICES") + rows +
                QStringLiteral(" HAVING COUNT(*) > 0"),
            v};
}

QStringList sheetStatuses(const QSqlDatabase &db)
{
    // Each status found from the last by one step of the status index (a loose scan), not by grouping every
    // sheet of the office.
    QSqlQuery q =
        Db::exec(db,
                 "WITH RECURSIVE s (DOC_STATUS) AS (SELECT CAST(MIN(DOC_STATUS) AS VARCHAR(5)) FROM "
                 "M_TBL_DUTYSHEET UNION ALL SELECT CAST((SELECT MIN(d.DOC_STATUS) FROM "
                 "M_TBL_DUTYSHEET d WHERE d.DOC_STATUS > s.DOC_STATUS) AS VARCHAR(5)) FROM s WHERE "
                 "s.DOC_STATUS IS NOT NULL) SELECT DOC_STATUS FROM s WHERE DOC_STATUS IS NOT NULL AND "
                 "DOC_STATUS <> ? ORDER BY DOC_STATUS",
                 {QStringLiteral("CNCL")});
    QStringList out;
    while (q.next()) {
        const QString s = q.value(0).toString().trimmed();
        if (!out.contains(s))
            out << s;
    }
    return out;
}

} // namespace InvoiceLists
