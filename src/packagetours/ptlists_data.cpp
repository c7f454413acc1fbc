#include "packagetours/ptlists_data.h"

#include "core/fields.h"
#include "core/journal.h"
#include "core/plannerhints.h"

#include <QSqlQuery>
#include <QVariant>

namespace PackageTourLists {

namespace {

QString sum(const QString &expr, const QString &as)
{
    return Dialect::sumPaise(Db::main(), expr) + QStringLiteral(" AS ") + as;
}

// The booking p with its own CBPT01 journal row t and its customer c, as every grid of the booking list joins
// them: a booking without either is in none of them. The journal row is found by its number and its customer
// only checked: COALESCE keeps the planner off the party index, which would walk every row of the customer.
const QString BookingRows =
    QStringLiteral(" FROM M_TBL_PACKAGE_BOOKINGS p "
                   "INNER JOIN M_TBL_TRANSACTION t ON t.DOC_CODE = p.DOC_CODE AND t.DOC_NO = p.DOC_NO AND ") +
    PlannerHint::unindexed("t.TO_CUSTID") +
    QStringLiteral(" = p.CUST_ID "
                   "INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = p.CUST_ID");

// The one selection of the booking list's three grids, values bound in order.
QString bookingWhere(const BookingFilter &f, QVariantList &v)
{
    const QString date =
        f.basis == DateBasis::Tour ? QStringLiteral("p.TOUR_STRT_DT") : QStringLiteral("p.DOC_DATE");
    QString w = QStringLiteral(" WHERE p.DOC_CODE = ? AND %1 >= ? AND %1 <= ? AND ").arg(date) +
                Dialect::like(QStringLiteral("p.DOC_STATUS"));
    v << BookingCode << f.from << f.to << Dialect::likeAsTyped(f.status.trimmed());
    const QString value = f.value.trimmed();
    switch (f.mode) {
    case BookingSearch::All:
        break;
    case BookingSearch::DocNo:
        w += QStringLiteral(" AND p.DOC_NO = ?");
        v << FieldValues::readId(value).value_or(-1);
        break;
    case BookingSearch::CustomerCode:
        w += QStringLiteral(" AND p.CUST_ID = ?");
        v << FieldValues::readId(value).value_or(-1);
        break;
    case BookingSearch::CustomerName:
        w += QStringLiteral(" AND ") + Dialect::ilike(QStringLiteral("c.CUSTOMER_NAME"));
        v << Dialect::likeAsTyped(value);
        break;
    case BookingSearch::Mobile:
        w += QStringLiteral(" AND ") + Dialect::ilike(QStringLiteral("c.CUST_PHONE1"));
        v << Dialect::likeAsTyped(value);
        break;
    case BookingSearch::TourDesc:
        w += QStringLiteral(" AND ") + Dialect::ilike(QStringLiteral("p.TOUR_SHORTDESC"));
        v << Dialect::likeAsTyped(value);
        break;
    }
    return w;
}

// The exact sums, in paise, of the table's columns, each under the column's own name.
QString sums(const char *table, std::initializer_list<const char *> columns)
{
    QStringList out;
    for (const char *column : columns)
        out << sum(QLatin1String(table) + QLatin1Char('.') + QLatin1String(column), QLatin1String(column));
    return out.join(QStringLiteral(", "));
}

QStringList trimmedColumn(QSqlQuery &q)
{
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

// The live charges of booking p in paise, 0 where it has none (a booking of full profit rather than no
// booking at all): looked up booking by booking, so a period's list sums only its own bookings' charges.
QString chargeOfBooking(QVariantList &v)
{
    v << ChargeCode << BookingCode << Journal::Live;
    return QStringLiteral("COALESCE((SELECT ") +
           Dialect::sumPaise(Db::main(), QStringLiteral("c.GRAND_TOTAL")) +
           QStringLiteral(
               " FROM M_TBL_TRANSACTION c WHERE c.DOC_CODE = ? AND c.IN_DOCCODE = ? AND c.IN_DOCNO = "
               "p.DOC_NO AND c.DOC_STATUS = ?), 0)");
}

// The settled bookings of the profit list with their live CBPT01 row t.
QString profitRows(const QDate &from, const QDate &to, QVariantList &v)
{
    v << BookingCode << from << to << Journal::Live << Journal::Live;
    return QStringLiteral(" FROM M_TBL_PACKAGE_BOOKINGS p "
                          "INNER JOIN M_TBL_TRANSACTION t ON t.DOC_CODE = p.DOC_CODE AND t.DOC_NO = p.DOC_NO "
                          "AND ") +
           PlannerHint::unindexed("t.TO_CUSTID") +
           QStringLiteral(" = p.CUST_ID WHERE p.DOC_CODE = ? AND p.TOUR_STRT_DT >= ? "
                          "AND p.TOUR_STRT_DT <= ? AND p.DOC_STATUS = ? AND t.DOC_STATUS = ?");
}

const QString InvoiceRows = QStringLiteral(
    " FROM M_TBL_TRANSACTION a INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = a.TO_CUSTID "
    "INNER JOIN M_TBL_PACKAGE_BOOKINGS p ON p.DOC_CODE = a.IN_DOCCODE AND p.DOC_NO = a.IN_DOCNO");

QString invoiceWhere(const InvoiceFilter &f, QVariantList &v)
{
    QString w =
        QStringLiteral(" WHERE a.DOC_CODE = ? AND a.DOC_DATE >= ? AND a.DOC_DATE <= ? AND a.DOC_STATUS = ?");
    v << InvoiceCode << f.from << f.to << f.status.trimmed();
    const QString value = f.value.trimmed();
    if (f.by == InvoiceFilter::By::NameEnding) {
        // The name's end as typed: a "%" or "_" in the box is a letter of the name here.
        w += QStringLiteral(" AND ") + Dialect::ilike(QStringLiteral("c.CUSTOMER_NAME"));
        v << QStringLiteral("%") + Dialect::escapeLike(value);
    } else if (f.by == InvoiceFilter::By::Mobile) {
        w += QStringLiteral(" AND c.CUST_PHONE1 = ?");
        v << value;
    }
    return w;
}

} // namespace

std::optional<Refusal> checkBookingFilter(const BookingFilter &f)
{
    if (f.mode == BookingSearch::DocNo && !FieldValues::readId(f.value))
        return Refusal(QStringLiteral("PLEASE ENTER DOCUMENT NO PROPERLY ....."),
                       QStringLiteral("txt_DocNO"));
    if (f.mode == BookingSearch::CustomerCode && !FieldValues::readId(f.value))
        return Refusal(QStringLiteral("PLEASE ENTER CUSTOMER CODE PROPERLY ....."),
                       QStringLiteral("txt_CustCode"));
    return std::nullopt;
}

SqlStatement bookingList(const BookingFilter &f)
{
    QVariantList v{ReceiptCode, Journal::Live, SheetCode};
    QString sql = QStringLiteral(
        "SELECT p.TOUR_STRT_DT, p.DOC_DATE, p.DOC_NO, p.DS_NO, "
        "CASE WHEN p.DS_NO IS NULL THEN NULL WHEN s.DOC_NO IS NULL THEN '0' ELSE COALESCE(s.MDS_NO, '') END "
        "AS MDS_NO, p.TOUR_SHORTDESC, p.CUST_ID, c.CUSTOMER_NAME, c.CUST_PHONE1, p.NOOF_CUST, p.DOC_STATUS, "
        "t.TOTAL_AMOUNT, t.EXT_AMOUNT, t.WCT_PER, t.WCT_AMOUNT, t.ST_PER, t.ST_AMOUNT, t.SC_PER, "
        "t.SC_AMOUNT, "
        "t.DISC_PER, t.DISC_AMOUNT, t.GRAND_TOTAL, "
        "(SELECT ");
    sql += Dialect::sumPaise(Db::main(), QStringLiteral("r.CR_AMT")) +
           QStringLiteral(" FROM M_TBL_TRANSACTION r WHERE r.DOC_CODE = ? AND r.IN_DOCCODE = p.DOC_CODE AND "
                          "r.IN_DOCNO = p.DOC_NO AND r.DOC_STATUS = ?) AS PAID_PAISE, "
                          "p.CREATED_ON, p.CREATED_BY, p.UPDATE_ON, p.UPDATE_BY, p.CNCL_ON, p.CNCL_BY, "
                          "p.REASON_CNCL") +
           BookingRows +
           QStringLiteral(" LEFT JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = ? AND s.DOC_NO = p.DS_NO");
    sql += bookingWhere(f, v) + QStringLiteral(" ORDER BY p.DOC_DATE DESC, p.DOC_NO DESC");
    return {sql, v};
}

SqlStatement bookingStatusTotals(const BookingFilter &f)
{
    QVariantList v;
    QString sql = QStringLiteral("SELECT p.DOC_STATUS, COUNT(*) AS TOTL_NOS, ") +
                  sum(QStringLiteral("t.GRAND_TOTAL"), QStringLiteral("TOTL_AMT")) + BookingRows;
    sql += bookingWhere(f, v) + QStringLiteral(" GROUP BY p.DOC_STATUS ORDER BY p.DOC_STATUS");
    return {sql, v};
}

SqlStatement bookingAmountTotals(const BookingFilter &f)
{
    QVariantList v;
    QString sql =
        QStringLiteral("SELECT ") +
        sums("t", {"TOTAL_AMOUNT", "DISC_AMOUNT", "WCT_AMOUNT", "ST_AMOUNT", "SC_AMOUNT", "GRAND_TOTAL"}) +
        BookingRows;
    sql += bookingWhere(f, v);
    return {sql, v};
}

QStringList bookingStatuses(const QSqlDatabase &db)
{
    QSqlQuery q =
        Db::exec(db, QStringLiteral("SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS GROUP BY DOC_STATUS "
                                    "ORDER BY DOC_STATUS"));
    return trimmedColumn(q);
}

SqlStatement profitList(const QDate &from, const QDate &to)
{
    QVariantList v;
    QString sql =
        QStringLiteral("SELECT p.DOC_NO, p.TOUR_STRT_DT, p.CUST_ID, t.CUSTOMER_NAME, t.TOTAL_AMOUNT, ") +
        chargeOfBooking(v) +
        QStringLiteral(" AS CHRG_PAISE, t.GST_AMOUNT, t.WCT_AMOUNT, t.ST_AMOUNT, t.SC_AMOUNT, "
                       "t.DISC_AMOUNT, t.GRAND_TOTAL");
    sql += profitRows(from, to, v) + QStringLiteral(" ORDER BY p.DOC_NO DESC");
    return {sql, v};
}

SqlStatement profitTotals(const QDate &from, const QDate &to)
{
    QVariantList v;
    // Counted in a derived table: an aggregate over no booking still makes a row, which the grid must not
    // show.
    QString sql =
        QStringLiteral("SELECT TOTL_NOS, TOUR_PAISE, CHRG_PAISE FROM (SELECT COUNT(*) AS TOTL_NOS, ") +
        sum(QStringLiteral("b.TOTAL_AMOUNT"), QStringLiteral("TOUR_PAISE")) +
        QStringLiteral(", COALESCE(SUM(b.CHRG_PAISE), 0) AS CHRG_PAISE FROM (SELECT t.TOTAL_AMOUNT, ") +
        chargeOfBooking(v) + QStringLiteral(" AS CHRG_PAISE");
    sql += profitRows(from, to, v) + QStringLiteral(") b) x WHERE TOTL_NOS > 0");
    return {sql, v};
}

SqlStatement invoiceList(const InvoiceFilter &f)
{
    QVariantList v;
    QString sql = QStringLiteral(
        "SELECT a.DOC_DATE, a.DOC_NO, c.CUSTOMER_NAME, c.CUST_PHONE1, a.TOTAL_AMOUNT, a.CGST_AMOUNT, "
        "a.SGST_AMOUNT, a.IGST_AMOUNT, a.ST_AMOUNT, a.GRAND_TOTAL, a.TO_CUSTID, a.IN_DOCNO, "
        "p.DOC_DATE AS BOOK_DATE, p.TOUR_SHORTDESC, p.NOOF_CUST, p.MEAL_PLAN, a.DOC_STATUS, a.CREATED_BY, "
        "a.CREATED_ON, a.CNCL_BY, a.CNCL_ON");
    sql += InvoiceRows + invoiceWhere(f, v) + QStringLiteral(" ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC");
    return {sql, v};
}

SqlStatement invoiceTotals(const InvoiceFilter &f)
{
    QVariantList v;
    QString sql =
        QStringLiteral("SELECT a.DOC_STATUS, ") +
        sums("a", {"TOTAL_AMOUNT", "CGST_AMOUNT", "SGST_AMOUNT", "IGST_AMOUNT", "ST_AMOUNT", "GRAND_TOTAL"}) +
        InvoiceRows;
    sql += invoiceWhere(f, v) + QStringLiteral(" GROUP BY a.DOC_STATUS ORDER BY a.DOC_STATUS");
    return {sql, v};
}

QStringList invoiceStatuses(const QSqlDatabase &db)
{
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT DOC_STATUS FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? "
                                          "GROUP BY DOC_STATUS ORDER BY DOC_STATUS"),
                           {InvoiceCode});
    return trimmedColumn(q);
}

} // namespace PackageTourLists
