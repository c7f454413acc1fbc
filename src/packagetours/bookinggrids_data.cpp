#include "packagetours/bookinggrids_data.h"

#include "core/journal.h"

namespace BookingGrids {

namespace {

const QString Receipt = QStringLiteral("FRDB06");
const QString Attachment = QStringLiteral("VBPT01");
const QString Payment = QStringLiteral("PAPT01");
const QString Charge = QStringLiteral("CFPT01");
const QString OwnerPayment = QStringLiteral("FTCR04");
const QString Booking = QStringLiteral("CBPT01");
const QString Sheet = QStringLiteral("VHS001");

} // namespace

SqlStatement receipts(qint64 bookingNo)
{
    return {QStringLiteral(
                "SELECT a.DOC_DATE, a.DOC_NO, a.DB_AMT, m.PAY_MODE, b.BANK_NAME AS DB_TO_BANK, a.INSTR_NO, "
                "a.INSTR_DATE, i.BANK_NAME AS INSTR_BANK, a.CREATED_ON, a.CREATED_BY "
                "FROM M_TBL_TRANSACTION a "
                "LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
                "LEFT JOIN MST_PAYMODE m ON m.MODE_ID = a.PAY_MODEID "
                "LEFT JOIN MST_BANK i ON i.BANK_ID = a.BANK_ID "
                "WHERE a.DOC_CODE = ? AND a.DOC_STATUS = ? AND a.IN_DOCCODE = ? AND a.IN_DOCNO = ? "
                "ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC"),
            {Receipt, Journal::Live, Booking, bookingNo}};
}

SqlStatement dutySheets(qint64 bookingNo)
{
    return {QStringLiteral(
                "SELECT d.DOC_DATE AS DS_DATE, d.DOC_NO AS DS_NO, d.MDS_NO, t.VEH_BRAND, v.VEH_REGDNO, "
                "r.DRV_NAME, r.DRV_MOBILENO, o.VO_NAME, o.VO_PHONE1, d.DOC_STATUS AS DS_STATUS, "
                "d.CREATED_BY AS DSCREATED_BY, d.CREATED_ON AS DSCREATED_ON, d.UPDATE_BY AS DSUPDATE_BY, "
                "d.UPDATE_ON AS DSUPDATE_ON, a.CREATED_BY, a.CREATED_ON, a.UPDATE_BY, a.UPDATE_ON "
                "FROM M_TBL_TRANSACTION a "
                "INNER JOIN M_TBL_DUTYSHEET d ON d.DOC_CODE = a.IN_DOCCODE AND d.DOC_NO = a.IN_DOCNO "
                "LEFT JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = d.VEH_ID "
                "LEFT JOIN MST_VEHICLEBRANDTYPE t ON t.VEH_BRANDID = v.VEH_BRANDID "
                "LEFT JOIN M_TBL_VO_DRIVER r ON r.DRV_ID = d.DRV_ID "
                "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = d.VO_ID "
                "WHERE a.DOC_CODE = ? AND a.DOC_NO = ? AND d.DOC_STATUS <> ? "
                "ORDER BY d.DOC_DATE DESC, d.DOC_NO DESC"),
            {Attachment, bookingNo, Journal::Cancelled}};
}

SqlStatement payments(qint64 custId)
{
    return {QStringLiteral("SELECT a.DOC_DATE, a.DOC_NO, h.ACCOUNT_DESC, a.REMARKS, a.TOTAL_AMOUNT, "
                           "b.BANK_NAME AS DEP_BANK, m.PAY_MODE, i.BANK_NAME AS INSTR_BANKNAME, a.INSTR_NO, "
                           "a.INSTR_DATE, a.CREATED_BY, a.CREATED_ON "
                           "FROM M_TBL_TRANSACTION a "
                           "LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
                           "LEFT JOIN MST_PAYMODE m ON m.MODE_ID = a.PAY_MODEID "
                           "LEFT JOIN MST_BANK i ON i.BANK_ID = a.BANK_ID "
                           "LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB h ON h.DOC_CODE = a.DOC_CODE "
                           "AND h.ACC_CODE = a.TO_ACC "
                           "WHERE a.DOC_CODE = ? AND a.TO_CUSTID = ? AND a.DOC_STATUS = ? "
                           "ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC"),
            {Payment, custId, Journal::Live}};
}

SqlStatement charges(qint64 custId)
{
    // Charges take their heads from the package-tour payments' list.
    return {
        QStringLiteral("SELECT a.DOC_DATE, a.DOC_NO, h.ACCOUNT_DESC, a.DESC_1, a.DESC_2, a.GRAND_TOTAL, "
                       "a.REMARKS, a.CREATED_BY, a.CREATED_ON, a.UPDATE_BY, a.UPDATE_ON "
                       "FROM M_TBL_TRANSACTION a "
                       "LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB h ON h.DOC_CODE = ? AND h.ACC_CODE = a.TO_ACC "
                       "WHERE a.DOC_CODE = ? AND a.TO_CUSTID = ? AND a.DOC_STATUS = ? "
                       "ORDER BY a.DOC_DATE DESC, COALESCE(h.ACCOUNT_DESC, ''), a.DOC_NO DESC"),
        {Payment, Charge, custId, Journal::Live}};
}

SqlStatement chargeSummary(const QSqlDatabase &db, qint64 custId)
{
    return {"SELECT h.ACCOUNT_DESC, " + Dialect::sumPaise(db, "a.GRAND_TOTAL") +
                " AS AMOUNT_PAISE FROM M_TBL_TRANSACTION a "
                "INNER JOIN M_TBL_DOCUMENTACCOUNT_COMB h ON h.DOC_CODE = ? AND h.ACC_CODE = a.TO_ACC "
                "WHERE a.DOC_CODE = ? AND a.TO_CUSTID = ? AND a.DOC_STATUS = ? "
                "GROUP BY h.ACCOUNT_DESC ORDER BY h.ACCOUNT_DESC",
            {Payment, Charge, custId, Journal::Live}};
}

Money chargeTotal(const QSqlDatabase &db, qint64 custId)
{
    return Money::fromPaiseVariant(
        Db::scalar(db,
                   "SELECT " + Dialect::sumPaise(db, "GRAND_TOTAL") +
                       " FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND TO_CUSTID = ? AND DOC_STATUS = ?",
                   {Charge, custId, Journal::Live}));
}

SqlStatement ownerPayments(qint64 bookingNo)
{
    return {
        QStringLiteral("SELECT f.DOC_DATE, f.DOC_NO, f.GRAND_TOTAL, d.DOC_DATE AS DS_DATE, "
                       "d.DOC_NO AS DS_NO, d.MDS_NO, f.CREATED_BY, f.CREATED_ON "
                       "FROM M_TBL_TRANSACTION f "
                       "INNER JOIN M_TBL_TRANSACTION a ON a.IN_DOCCODE = f.IN_DOCCODE "
                       "AND a.IN_DOCNO = f.IN_DOCNO "
                       "INNER JOIN M_TBL_DUTYSHEET d ON d.DOC_CODE = f.IN_DOCCODE AND d.DOC_NO = f.IN_DOCNO "
                       "WHERE f.DOC_CODE = ? AND f.DOC_STATUS = ? AND f.IN_DOCCODE = ? "
                       "AND a.DOC_CODE = ? AND a.DOC_NO = ? "
                       "ORDER BY f.DOC_DATE DESC, f.DOC_NO DESC"),
        {OwnerPayment, Journal::Live, Sheet, Attachment, bookingNo}};
}

QString emptyPaymentLine()
{
    return QStringLiteral("TOTAL PAYMENTS : 0.00");
}

QString paymentLine(Money ownerPayments, Money packagePayments)
{
    return QStringLiteral("FTCR : %1, PAPT : %2, TOTAL ( FTCR + PAPT ) : %3")
        .arg(ownerPayments.toString(), packagePayments.toString(),
             (ownerPayments + packagePayments).toString());
}

QString balanceLine(Money balance)
{
    return QStringLiteral("BALANCE AMOUNT : ") + balance.toString();
}

} // namespace BookingGrids

namespace BookingSearch {

namespace {

std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

} // namespace

std::optional<SqlStatement> statement(const Criteria &c)
{
    SqlStatement st{QStringLiteral(
        "SELECT t.DOC_DATE, t.DOC_NO, p.TOUR_STRT_DT, t.TO_CUSTID, c.CUSTOMER_NAME, c.CUST_PHONE1, "
        "p.TOUR_SHORTDESC, p.NOOF_CUST, t.TOTAL_AMOUNT, t.GRAND_TOTAL, t.DOC_STATUS, t.CREATED_ON, "
        "t.CREATED_BY, t.UPDATE_ON, t.UPDATE_BY, t.CNCL_ON, t.CNCL_BY "
        "FROM M_TBL_TRANSACTION t "
        "INNER JOIN M_TBL_PACKAGE_BOOKINGS p ON p.DOC_CODE = t.DOC_CODE AND p.DOC_NO = t.DOC_NO "
        "INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = t.TO_CUSTID AND c.CUST_ID = p.CUST_ID "
        "WHERE t.DOC_CODE = 'CBPT01' AND ")};
    if (c.option == Option::StartDate) {
        st.sql += QStringLiteral("p.TOUR_STRT_DT = ?");
        st.values << c.startDate;
    } else {
        st.sql += QStringLiteral("t.DOC_DATE BETWEEN ? AND ?");
        st.values << c.from << c.to;
    }
    const QString text = c.text.trimmed();
    auto number = [&](const QString &column) {
        const auto n = wholeNumber(text);
        if (!n)
            return false;
        st.sql += " AND " + column + " = ?";
        st.values << *n;
        return true;
    };
    // Patterns are LIKE patterns as typed: no wildcard is added.
    auto pattern = [&](const QString &column) {
        st.sql += " AND " + Dialect::ilike(column);
        st.values << Dialect::likeAsTyped(text);
    };
    switch (c.option) {
    case Option::DocNo:
        if (!number(QStringLiteral("t.DOC_NO")))
            return std::nullopt;
        break;
    case Option::CustomerCode:
        if (!number(QStringLiteral("t.TO_CUSTID")))
            return std::nullopt;
        break;
    case Option::CustomerName:
        pattern(QStringLiteral("c.CUSTOMER_NAME"));
        break;
    case Option::Mobile:
        pattern(QStringLiteral("c.CUST_PHONE1"));
        break;
    case Option::TourDesc:
        pattern(QStringLiteral("p.TOUR_SHORTDESC"));
        break;
    case Option::All:
    case Option::StartDate:
        break;
    }
    st.sql += QStringLiteral(" ORDER BY t.DOC_DATE DESC, t.DOC_NO DESC");
    return st;
}

std::optional<QString> handOverText(qint16 callerCode, const QString &bookingNo, const QString &custId)
{
    switch (callerCode) {
    case 1:
        return bookingNo.trimmed();
    case 2:
        return custId.trimmed();
    default:
        return std::nullopt;
    }
}

} // namespace BookingSearch
