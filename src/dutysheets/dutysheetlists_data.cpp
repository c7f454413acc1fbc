#include "dutysheets/dutysheetlists_data.h"

#include "core/plannerhints.h"
#include "dutysheets/dutysheet_data.h"

namespace DutySheetLists {

namespace {

bool everything(const QString &choice)
{
    // Only "%" means every value: a blank status is a status of its own.
    return choice.trimmed() == QLatin1String("%");
}

// The joins a count needs for the filter: the vehicle only when the registration number narrows the list.
QString filterJoins(const Filter &f)
{
    return f.mode == Mode::RegdEndsWith
               ? QStringLiteral(" INNER JOIN M_TBL_VEHICLE_OWNER d ON d.VEH_ID = a.VEH_ID")
               : QString();
}

// The conditions every grid of a list shares, values bound in order; `a` is the sheet, `d` its vehicle.
// `returnDate` is how the return-date list names the return date (the detailed list keeps it from the index).
QString conditions(const Filter &f, QVariantList &values,
                   const QString &returnDate = QStringLiteral("a.RETURN_DATE"))
{
    const QString date = f.list == List::Returned ? returnDate : QStringLiteral("a.DOC_DATE");
    QString sql = QStringLiteral(" WHERE a.DOC_CODE = ? AND %1 >= ? AND %1 <= ?").arg(date);
    values << DutySheet::DocCode << f.from << f.to;
    if (!everything(f.status)) {
        sql += " AND a.DOC_STATUS = ?";
        values << f.status.trimmed();
    }
    if (f.list != List::Returned && !everything(f.sheetReturn)) {
        sql += " AND a.SHEET_RETURN = ?";
        values << f.sheetReturn.trimmed();
    }
    switch (f.mode) {
    case Mode::All:
        break;
    case Mode::MdsEndsWith:
        sql += " AND " + Dialect::ilike("a.MDS_NO");
        values << QString('%' + Dialect::escapeLike(f.text.trimmed()));
        break;
    case Mode::RegdEndsWith:
        sql += " AND " + Dialect::ilike("d.VEH_REGDNO");
        values << QString('%' + Dialect::escapeLike(f.text.trimmed()));
        break;
    case Mode::Owner:
        sql += " AND a.VO_ID = ?";
        values << f.id;
        break;
    case Mode::Customer:
        sql += " AND a.BILL_CUST_ID = ?";
        values << f.id;
        break;
    case Mode::MdsEquals:
        sql += " AND a.MDS_NO = ?";
        values << f.text.trimmed();
        break;
    }
    return sql;
}

SqlStatement count(const Filter &f, const QString &groups, const QString &order, const QString &join)
{
    QVariantList values;
    QString sql =
        "SELECT " + groups + ", COUNT(*) AS TOTL_NOS FROM M_TBL_DUTYSHEET a" + filterJoins(f) + join;
    sql += conditions(f, values);
    sql += " GROUP BY " + groups + " ORDER BY " + order;
    return {sql, values};
}

} // namespace

SqlStatement detail(const Filter &f)
{
    QVariantList values;
    // The live advice note is the highest-numbered one, so a row shows the same note on every engine.
    // "DOC_NO + 0" keeps the engine from reading every advice note in number order for the highest: it looks
    // the invoice up.
    QString sql =
        "SELECT a.DOC_DATE, a.END_DATE, a.REPORT_TIME, a.REPORT_PLACE, a.DOC_NO, a.MDS_NO, c.VEH_BRAND, "
        "d.VEH_REGDNO, a.CUSTOMER_NAME, a.CUST_DESIG, a.CUST_PHONENO, b.CUSTOMER_NAME AS BILL_PARTYNAME, "
        "b.CUST_PHONE1, f.VO_NAME, e.DRV_NAME, e.DRV_MOBILENO, a.IN_DOCNO, a.IN_DOCDATE, t.DOC_NO AS ADV_NO, "
        "t.DOC_DATE AS ADV_DATE, a.SHEET_RETURN, a.RETURN_DATE, a.PAID, a.FR_DOCCODE, a.FR_DOCNO, "
        "a.FR_DOCDT, "
        "a.FR_AMOUNT, a.DOC_STATUS, a.CREATED_ON, a.CREATED_BY, a.UPDATE_ON, a.UPDATE_BY, a.CNCL_ON, "
        "a.CNCL_BY, "
        "a.REASON_CNCL FROM M_TBL_DUTYSHEET a "
        "LEFT JOIN M_TBL_CUSTOMER b ON b.CUST_ID = a.BILL_CUST_ID "
        "LEFT JOIN M_TBL_VEHICLE_OWNER d ON d.VEH_ID = a.VEH_ID "
        "LEFT JOIN MST_VEHICLEBRANDTYPE c ON c.VEH_BRANDID = d.VEH_BRANDID "
        "LEFT JOIN M_TBL_VO_DRIVER e ON e.DRV_ID = a.DRV_ID "
        "LEFT JOIN M_TBL_VEHICLEOWNER f ON f.VO_ID = a.VO_ID "
        "LEFT JOIN M_TBL_TRANSACTION t ON t.DOC_CODE = 'ANCP04' AND t.DOC_STATUS = 'APPRV' AND t.DOC_NO = "
        "(SELECT MAX(u.DOC_NO + 0) FROM M_TBL_TRANSACTION u WHERE u.DOC_CODE = 'ANCP04' "
        "AND u.IN_DOCNO = a.IN_DOCNO AND u.DOC_STATUS = 'APPRV' AND u.IN_DOCCODE = 'VHS003')";
    // The return-date list bounds the return date as an expression, so no engine reads the sheets by the
    // return-date index and sorts the whole range before its first row: with the sheet-date bounds below it
    // walks the sheets newest first whatever it guesses of the return dates (PlannerHint::unindexed).
    sql += conditions(f, values, PlannerHint::unindexed("a.RETURN_DATE"));
    if (f.list == List::Returned) {
        // Every sheet returned in the range has its sheet date between the least and the greatest sheet date
        // of those sheets, so these bounds drop none of them. They let the engine walk the sheets newest
        // first by the date index and hand the first rows over at once, rather than join and sort the whole
        // range before the first row. The bounds are taken from the range's own sheets (the date as an
        // expression): taken by the date index, the oldest sheet returned in the range would be looked for
        // among ten years of older sheets.
        const QString range = "(SELECT %1(" + PlannerHint::unindexed("k.DOC_DATE") +
                              ") FROM M_TBL_DUTYSHEET k WHERE k.DOC_CODE = ? AND k.RETURN_DATE >= ? "
                              "AND k.RETURN_DATE <= ?)";
        sql += " AND a.DOC_DATE >= " + range.arg("MIN") + " AND a.DOC_DATE <= " + range.arg("MAX");
        values << DutySheet::DocCode << f.from << f.to << DutySheet::DocCode << f.from << f.to;
    }
    sql += " ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC";
    return {sql, values};
}

SqlStatement byStatus(const Filter &f)
{
    return count(f, "a.DOC_STATUS", "a.DOC_STATUS", {});
}

SqlStatement byCustomer(const Filter &f)
{
    return count(f, "a.DOC_STATUS, b.CUST_ID, b.CUSTOMER_NAME", "a.DOC_STATUS, b.CUSTOMER_NAME, b.CUST_ID",
                 " LEFT JOIN M_TBL_CUSTOMER b ON b.CUST_ID = a.BILL_CUST_ID");
}

SqlStatement byOwner(const Filter &f)
{
    return count(f, "a.DOC_STATUS, f.VO_ID, f.VO_NAME, f.VO_PHONE1",
                 "a.DOC_STATUS, f.VO_NAME, f.VO_PHONE1, f.VO_ID",
                 " LEFT JOIN M_TBL_VEHICLEOWNER f ON f.VO_ID = a.VO_ID");
}

SqlStatement byReturn(const Filter &f)
{
    return count(f, "a.DOC_STATUS, a.SHEET_RETURN", "a.DOC_STATUS, a.SHEET_RETURN", {});
}

} // namespace DutySheetLists
