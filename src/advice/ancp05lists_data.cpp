#include "advice/ancp05lists_data.h"

#include "advice/ancp05_data.h"
#include "dutysheets/dutysheet_data.h"

#include <QSqlQuery>
#include <QVariant>

namespace Ancp05Lists {

using AdviceLists::Filter;

namespace {

Filter ofAncp05(const Filter &f)
{
    Filter g = f;
    g.docCode = Ancp05::DocCode;
    return g;
}

// The advice note's duty sheet with its vehicle and the vehicle's brand: describing, never narrowing.
const QString SheetJoins =
    QStringLiteral(" LEFT JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = a.IN_DOCCODE AND s.DOC_NO = a.IN_DOCNO "
                   "LEFT JOIN M_TBL_VEHICLE_OWNER e ON e.VEH_ID = s.VEH_ID "
                   "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = e.VEH_BRANDID "
                   "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = s.VO_ID ");
// The driver the advice note itself names.
const QString AdviceDriver = QStringLiteral("LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = a.DRV_ID");

} // namespace

SqlStatement adviceList(const Filter &f)
{
    QVariantList v;
    const QString w = AdviceLists::adviceWhere(ofAncp05(f), v);
    return {QStringLiteral(
                "SELECT a.DOC_DATE, a.DOC_NO, s.DOC_NO AS DS_NO, s.DOC_DATE AS DS_DATE, s.MDS_NO, "
                "s.VO_ID, o.VO_NAME, o.VO_PANNO, c.CUSTOMER_NAME AS PARTY_NAME, "
                "a.CUSTOMER_NAME AS TRAVELLER, b.VEH_BRAND, e.VEH_REGDNO, d.DRV_NAME, a.REASON_CNCL, ") +
                AdviceLists::adviceAmounts() + QStringLiteral(" FROM M_TBL_TRANSACTION a") + SheetJoins +
                QStringLiteral("LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = s.BILL_CUST_ID "
                               "LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID") +
                w + AdviceLists::newestFirst(),
            v};
}

SqlStatement adviceTotals(const Filter &f)
{
    return AdviceLists::adviceTotals(ofAncp05(f));
}

SqlStatement ownerTotals(const Filter &f)
{
    return AdviceLists::ownerTotals(ofAncp05(f));
}

SqlStatement lineTotals(const Filter &f)
{
    QVariantList v;
    const QString w = AdviceLists::adviceWhere(ofAncp05(f), v);
    v << Ancp05::DocCode << Ancp05::DocCode;
    return {
        QStringLiteral("SELECT n.DOC_STATUS, ") + AdviceLists::lineSums() +
            QStringLiteral(" FROM (SELECT DISTINCT a.DOC_STATUS, a.IN_DOCCODE, a.IN_DOCNO FROM "
                           "M_TBL_TRANSACTION a") +
            w +
            QStringLiteral(") n INNER JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = n.IN_DOCCODE AND s.DOC_NO = "
                           "n.IN_DOCNO "
                           "INNER JOIN M_TBL_DUTYSHEETDETAILS h ON h.DOC_CODE = ? AND h.TOUR_CODE = ? AND "
                           "h.DOC_NO = s.DOC_NO AND h.CUST_ID = s.BILL_CUST_ID "
                           "INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = h.TOURTYPE_ID "
                           "GROUP BY n.DOC_STATUS ORDER BY n.DOC_STATUS"),
        v};
}

SqlStatement search(const Filter &f)
{
    QVariantList v;
    const QString w = AdviceLists::adviceWhere(ofAncp05(f), v);
    return {QStringLiteral("SELECT a.DOC_NO, a.DOC_DATE, a.IN_DOCNO, a.IN_DOCDATE, s.MDS_NO, o.VO_NAME, "
                           "s.CUSTOMER_NAME, b.VEH_BRAND, e.VEH_REGDNO, d.DRV_NAME, ") +
                AdviceLists::adviceAmounts() + QStringLiteral(" FROM M_TBL_TRANSACTION a") + SheetJoins +
                AdviceDriver + w + AdviceLists::newestFirst(),
            v};
}

SqlStatement waitingSheets(const Filter &f)
{
    // "Credited" is any live advice note of the sheet, whatever its date or owner; NOT EXISTS, so an advice
    // row that names no sheet hides nothing.
    QString sql = QStringLiteral(
        "SELECT s.DOC_DATE, s.DOC_NO, s.MDS_NO, s.CUSTOMER_NAME, s.CUST_DESIG, s.CUST_PHONENO, s.IN_DOCNO, "
        "s.IN_DOCDATE, s.SHEET_RETURN, s.RETURN_DATE, s.PAID, s.FR_DOCCODE, s.FR_DOCNO, s.FR_DOCDT, "
        "s.FR_AMOUNT, "
        "s.DOC_STATUS, s.CREATED_ON, s.CREATED_BY, s.UPDATE_ON, s.UPDATE_BY, s.CNCL_ON, s.CNCL_BY, "
        "c.CUSTOMER_NAME AS BILL_PARTYNAME, c.CUST_PHONE1, b.VEH_BRAND, v.VEH_REGDNO, d.DRV_NAME, "
        "d.DRV_MOBILENO, o.VO_NAME "
        "FROM M_TBL_DUTYSHEET s "
        "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = s.BILL_CUST_ID "
        "LEFT JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = s.VEH_ID "
        "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
        "LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID "
        "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = s.VO_ID "
        "WHERE s.DOC_CODE = ? AND s.DOC_STATUS IN (?, ?) AND s.DOC_DATE >= ? AND s.DOC_DATE <= ? "
        "AND NOT EXISTS (SELECT 1 FROM M_TBL_TRANSACTION n WHERE n.DOC_CODE = ? AND n.IN_DOCNO = s.DOC_NO "
        "AND n.DOC_STATUS = ?)");
    QVariantList v{
        Ancp05::SheetCode, QStringLiteral("DNRI"), QStringLiteral("DSPC"), f.from, f.to, Ancp05::DocCode,
        Ancp05::Live};
    if (f.mdsNo) {
        sql += QStringLiteral(" AND s.MDS_NO = ?");
        v << *f.mdsNo;
    }
    if (f.voId) {
        sql += QStringLiteral(" AND s.VO_ID = ?");
        v << *f.voId;
    }
    return {sql + QStringLiteral(" ORDER BY s.DOC_DATE DESC, s.DOC_NO DESC"), v};
}

std::optional<AdviceLists::CancelView> findForCancel(const QSqlDatabase &db, qint64 adviceNo)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT a.DOC_DATE, a.IN_DOCNO, a.IN_DOCDATE, s.MDS_NO, s.CUSTOMER_NAME, o.VO_NAME, "
                 "d.DRV_NAME, b.VEH_BRAND, e.VEH_REGDNO, a.GRAND_TOTAL, a.REMARKS, a.DOC_STATUS, "
                 "a.CREATED_ON, a.CREATED_BY, a.CNCL_ON, a.CNCL_BY, a.REASON_CNCL "
                 "FROM M_TBL_TRANSACTION a" +
                     SheetJoins + AdviceDriver + " WHERE a.DOC_CODE = ? AND a.DOC_NO = ?",
                 {Ancp05::DocCode, adviceNo});
    if (!q.next())
        return std::nullopt;
    auto text = [&](const char *c) { return q.value(QString::fromLatin1(c)).toString().trimmed(); };
    const QVariant inDocNo = q.value("IN_DOCNO");
    AdviceLists::CancelView s;
    s.grandTotal = Money::fromVariant(q.value("GRAND_TOTAL"));
    s.labels = {{"lbl_DocDate", DutySheet::dateCaption(q.value("DOC_DATE"))},
                {"lbl_InDocNO", inDocNo.isNull() ? QString() : QString::number(inDocNo.toLongLong())},
                {"lbl_InDocDate", DutySheet::dateCaption(q.value("IN_DOCDATE"))},
                {"lbl_MDSNO", text("MDS_NO")},
                {"lbl_CustName", text("CUSTOMER_NAME")},
                {"lbl_VOName", text("VO_NAME")},
                {"lbl_DrvName", text("DRV_NAME")},
                {"lbl_VehType", text("VEH_BRAND")},
                {"lbl_VehRegdNO", text("VEH_REGDNO")},
                {"lbl_Amount", s.grandTotal.toString()},
                {"lbl_Remarks", text("REMARKS")},
                {"lbl_Status", text("DOC_STATUS")},
                {"lbl_CreatedOnBy", AdviceLists::stampText(q.value("CREATED_ON"), q.value("CREATED_BY"))},
                {"lbl_UpdateOnBy", AdviceLists::stampText(q.value("CNCL_ON"), q.value("CNCL_BY"))}};
    s.status = text("DOC_STATUS");
    s.reason = text("REASON_CNCL");
    return s;
}

} // namespace Ancp05Lists
