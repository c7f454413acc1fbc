#include "advice/sheetadvicelists_data.h"

#include "core/db.h"
#include "core/plannerhints.h"

#include <QVariant>

namespace SheetAdviceLists {

using AdviceLists::Filter;

namespace {

Filter ofKind(const Kind &k, const Filter &f)
{
    Filter g = f;
    g.docCode = k.docCode;
    return g;
}

const QString SheetCode = QStringLiteral("VHS001");
const QString Live = QStringLiteral("APPRV");

// The sheet's bill-to customer and driver: describing, never narrowing.
const QString PartyJoins = QStringLiteral(" LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = s.BILL_CUST_ID "
                                          "LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID");

} // namespace

QString sheetJoins()
{
    return QStringLiteral(
        " LEFT JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = a.IN_DOCCODE AND s.DOC_NO = a.IN_DOCNO "
        "LEFT JOIN M_TBL_VEHICLE_OWNER e ON e.VEH_ID = s.VEH_ID "
        "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = e.VEH_BRANDID "
        "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = s.VO_ID");
}

SqlStatement adviceList(const Kind &k, const Filter &f)
{
    QVariantList v;
    const QString w = AdviceLists::adviceWhere(ofKind(k, f), v);
    return {QStringLiteral(
                "SELECT a.DOC_DATE, a.DOC_NO, s.DOC_NO AS DS_NO, s.DOC_DATE AS DS_DATE, s.MDS_NO, "
                "s.VO_ID, o.VO_NAME, o.VO_PANNO, c.CUSTOMER_NAME AS PARTY_NAME, "
                "a.CUSTOMER_NAME AS TRAVELLER, b.VEH_BRAND, e.VEH_REGDNO, d.DRV_NAME, a.REASON_CNCL, ") +
                AdviceLists::adviceAmounts() + QStringLiteral(" FROM M_TBL_TRANSACTION a") + sheetJoins() +
                PartyJoins + w + AdviceLists::newestFirst(),
            v};
}

SqlStatement adviceTotals(const Kind &k, const Filter &f)
{
    return AdviceLists::adviceTotals(ofKind(k, f));
}

SqlStatement ownerTotals(const Kind &k, const Filter &f)
{
    return AdviceLists::ownerTotals(ofKind(k, f));
}

SqlStatement lineTotals(const Kind &k, const Filter &f)
{
    QVariantList v;
    const QString w = AdviceLists::adviceWhere(ofKind(k, f), v);
    v << k.docCode << k.docCode;
    // The rows a note stands on are its sheet's, by the number the note names: neither the sheet's bill-to
    // customer of today nor a missing sheet row takes them from it.
    return {QStringLiteral("SELECT n.DOC_STATUS, ") + AdviceLists::lineSums() +
                QStringLiteral(" FROM (SELECT DISTINCT a.DOC_STATUS, a.IN_DOCCODE, a.IN_DOCNO FROM "
                               "M_TBL_TRANSACTION a") +
                w +
                QStringLiteral(
                    ") n INNER JOIN M_TBL_DUTYSHEETDETAILS h ON h.DOC_CODE = ? AND h.TOUR_CODE = ? AND "
                    "h.DOC_NO = n.IN_DOCNO "
                    "INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = h.TOURTYPE_ID "
                    "GROUP BY n.DOC_STATUS ORDER BY n.DOC_STATUS"),
            v};
}

SqlStatement liveAdviceNotes(const Kind &k, const Filter &f)
{
    Filter live = ofKind(k, f);
    live.status = Live;
    QVariantList v;
    const QString w = AdviceLists::adviceWhere(live, v);
    // The sheet's number as the advice row names it: a note whose sheet row is gone still hands it over.
    return {QStringLiteral("SELECT a.DOC_DATE, a.DOC_NO, a.IN_DOCNO AS DS_NO, a.IN_DOCDATE AS DS_DATE, "
                           "s.VO_ID, o.VO_NAME, c.CUSTOMER_NAME AS PARTY_NAME, a.CUSTOMER_NAME, b.VEH_BRAND, "
                           "e.VEH_REGDNO, d.DRV_NAME, ") +
                AdviceLists::adviceAmounts() + QStringLiteral(" FROM M_TBL_TRANSACTION a") + sheetJoins() +
                PartyJoins + w + AdviceLists::newestFirst(),
            v};
}

SqlStatement waitingSheets(const Kind &k, const Filter &f)
{
    const QStringList statuses = k.sheets == Kind::Sheets::PackageTour
                                     ? QStringList{QStringLiteral("CBPT")}
                                     : QStringList{QStringLiteral("DNRI"), QStringLiteral("DSPC")};
    QStringList marks;
    QVariantList v{SheetCode};
    for (const QString &status : statuses) {
        marks << QStringLiteral("?");
        v << status;
    }
    v << f.from << f.to << k.docCode << Live;
    // "Credited" is any live advice note of the sheet, whatever its date or owner; NOT EXISTS, so an advice
    // row that names no sheet hides nothing. A sheet is offered only when the advice window can load it:
    // every partner row there, and the vehicle and the driver the sheet owner's. The vehicle and the driver
    // are looked up by their key, the owner checked after it: taken as a second key of each join, the planner
    // expects one sheet of ten years to pass and, planned for the first rows, reads every owner once a sheet
    // (PlannerHint::checkedAfterKey).
    const QString vehicleOwner = PlannerHint::checkedAfterKey(QStringLiteral("v.VO_ID = s.VO_ID"));
    const QString driverOwner = PlannerHint::checkedAfterKey(QStringLiteral("d.VO_ID = s.VO_ID"));
    QString sql = QStringLiteral(
                      "SELECT s.DOC_DATE, s.DOC_NO, s.MDS_NO, s.CUSTOMER_NAME, s.CUST_DESIG, s.CUST_PHONENO, "
                      "s.IN_DOCNO, s.IN_DOCDATE, s.SHEET_RETURN, s.RETURN_DATE, s.PAID, s.FR_DOCCODE, "
                      "s.FR_DOCNO, s.FR_DOCDT, s.FR_AMOUNT, s.DOC_STATUS, s.CREATED_ON, s.CREATED_BY, "
                      "s.UPDATE_ON, s.UPDATE_BY, s.CNCL_ON, s.CNCL_BY, c.CUSTOMER_NAME AS BILL_PARTYNAME, "
                      "c.CUST_PHONE1, b.VEH_BRAND, v.VEH_REGDNO, d.DRV_NAME, d.DRV_MOBILENO, o.VO_NAME "
                      "FROM M_TBL_DUTYSHEET s "
                      "INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = s.BILL_CUST_ID "
                      "INNER JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = s.VEH_ID AND ") +
                  vehicleOwner +
                  QStringLiteral(" INNER JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
                                 "INNER JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID AND ") +
                  driverOwner +
                  QStringLiteral(" INNER JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = s.VO_ID "
                                 "INNER JOIN MST_FUEL f ON f.FUL_ID = v.FUL_ID "
                                 "WHERE s.DOC_CODE = ? AND s.DOC_STATUS IN (") +
                  marks.join(QStringLiteral(", ")) +
                  QStringLiteral(") AND s.DOC_DATE >= ? AND s.DOC_DATE <= ? "
                                 "AND NOT EXISTS (SELECT 1 FROM M_TBL_TRANSACTION n WHERE n.DOC_CODE = ? AND "
                                 "n.IN_DOCNO = s.DOC_NO AND n.DOC_STATUS = ?)");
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

} // namespace SheetAdviceLists
