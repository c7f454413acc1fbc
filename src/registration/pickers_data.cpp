#include "registration/pickers_data.h"

#include "core/db.h"

namespace PickerSearch {

const PickerCaller *findCaller(const QList<PickerCaller> &table, qint16 code)
{
    for (const PickerCaller &c : table)
        if (c.code == code)
            return &c;
    return nullptr;
}

QString handOverText(const PickerCaller &caller, qint64 id)
{
    return caller.leadingBlank ? " " + QString::number(id) : QString::number(id);
}

std::optional<QString> handOverText(const QList<PickerCaller> &table, qint16 code, qint64 id)
{
    const PickerCaller *caller = findCaller(table, code);
    return caller ? std::optional<QString>(handOverText(*caller, id)) : std::nullopt;
}

const QList<PickerCaller> &ownerCallers()
{
    static const QList<PickerCaller> table = {
        {1, "frm_VehicleOwner", "lbl_VO_ID", true, "Show_Record"},
        {2, "frm_LstVehicles", "txt_VOID", true, "Show_VOName"},
        {3, "frm_LstDrivers", "txt_VOID", true, "Show_VOName"},
        {4, "frm_FTCR04", "txt_VOCode", true, "Show_VOName"},
        {5, "frm_LstFTCR04", "txt_VOCode", true, "Show_VOName"},
        {6, "frm_FAAN04", "txt_VOCode", true, "Show_VOName"},
        {7, "frm_LstFAAN04", "txt_VOCode", true, "Show_VOName"},
        {8, "frm_LDOV04", "txt_VOCode", true, "Show_VOName"},
        {9, "frm_RateChart_2_Customer", "txt_CustID", true, "Show_CustomerRecord"},
        {10, "frm_LstANCP04", "txt_VOCode", true, "Show_VODetails"},
        {11, "frm_LstVHS003", "txt_VOCode", true, "Show_VOName"},
        {12, "frm_SearchInvoiceVHS003", "txt_VOCode", true, "Show_VOName"},
        {13, "frm_LstWIFANCP04", "txt_VOCode", true, "Show_VOName"},
        {14, "frm_FRDB04", "txt_VOCode", true, "Show_VOName"},
        {15, "frm_LstFRDB04", "txt_VOCode", true, "Show_CustomerName"},
        {16, "frm_LstDutySheet_VO", "txt_VOCode", false, "Show_VOName"},
        {17, "frm_LstDSWFANCP05", "txt_VOCode", false, "Show_VOName"},
        {18, "frm_LstANCP05", "txt_VOCode", false, "Show_VODetails"},
        {19, "frm_SearchANCP05", "txt_VOCode", false, "Show_VOName"},
        {20, "frm_SearchANCP06", "txt_VOCode", false, "Show_VOName"},
        {21, "frm_LstDSWFANCP06", "txt_VOCode", false, "Show_VOName"},
        {22, "frm_LstVHS003_Details", "txt_VOCode", true, "Show_VOName"},
        {23, "frm_LstVHS003_DSDate", "txt_VOCode", true, "Show_VOName"},
        {24, "frm_LstVO_HiringBetweenDates", "txt_VOCode", true, "Show_VOName"},
        {25, "frm_VO_Payable_ANCPWise", "txt_VOCode", true, "Show_VODetails"},
        {26, "frm_SearchANCP04", "txt_VOCode", false, "Show_VOName"},
        {27, "frm_LstANCP06", "txt_VOCode", false, "Show_VODetails"},
    };
    return table;
}

const QList<PickerCaller> &customerCallers()
{
    static const QList<PickerCaller> table = {
        {1, "frm_Customer", "lbl_CustomerID", true, "Show_Record"},
        {2, "frm_RateChart_1_Customer", "txt_CustID", true, "Show_CustomerRecord"},
        {3, "frm_BookPackageTour", "txt_CustCode", true, "Show_Customer"},
        {4, "frm_DutySheet", "txt_BillCustID", true, "Show_BillCust_Details"},
        {5, "frm_LstVHS003", "txt_CustCode", true, "Show_CustDetails"},
        {6, "frm_SearchInvoiceVHS003", "txt_CustCode", true, "Show_CustomerName"},
        {7, "frm_FRN003", "txt_CustCode", true, "Show_CustomerName"},
        {8, "frm_LstFRDB03", "txt_CustCode", true, "Show_CustomerName"},
        {9, "frm_FAAN03", "txt_CustCode", true, "Show_CustomerName"},
        {10, "frm_LstFAAN03", "txt_CustCode", true, "Show_CustomerName"},
        {11, "frm_LDOC03", "txt_CustCode", true, "Show_CustomerName"},
        {12, "frm_LstDutySheet_Cust", "txt_CustCode", false, "Show_CustName"},
        {13, "frm_Dutysheet_Modify", "txt_BillPartyID", false, "Show_BillPartyDetail"},
        {14, "frm_LstFRDB06", "txt_CustCode", false, "Show_CustName"},
        {15, "frm_LstCFPT01", "txt_CustCode", false, "Show_CustName"},
        {16, "frm_LstVHS003_Details", "txt_CustCode", true, "Show_CustDetails"},
        {17, "frm_LstVHS003_DSDate", "txt_CustCode", true, "Show_CustDetails"},
        {18, "frm_BookingRegister_Add", "txt_CustCode", true, "Show_CustomerName"},
        {19, "frm_SearchBookingDetails", "txt_CustCode", true, "Show_CompanyName"},
        {20, "frm_BookingRegister", "txt_CustCode", true, "Show_CompanyName"},
    };
    return table;
}

std::optional<RegLists::Query> customers(CustomerBy by, const QString &text)
{
    RegLists::Query q{QStringLiteral(
        "SELECT c.CUST_ID, c.CUSTOMER_NAME, pt.PARTY_CATEGORY, c.CUST_PHONE1, c.CUST_PHONE2, c.CONT_PERSON, "
        "c.CONT_PERSON_PHONE1, c.CONT_PERSON_PHONE2, c.CUST_EMAIL "
        "FROM M_TBL_CUSTOMER c LEFT JOIN MST_PARTYTYPE pt ON pt.PARTYTYPE_ID = c.PARTY_ID WHERE ")};
    const QString t = text.trimmed();
    switch (by) {
    case CustomerBy::Code: {
        const std::optional<qint64> id = RegLists::wholeNumber(t);
        if (!id)
            return std::nullopt;
        q.sql += "c.CUST_ID = ?";
        q.values << *id;
        break;
    }
    case CustomerBy::Name:
        q.sql += Dialect::ilike("c.CUSTOMER_NAME");
        q.values << Dialect::likeContains(t);
        break;
    case CustomerBy::Phone1:
        q.sql += "c.CUST_PHONE1 = ?";
        q.values << t;
        break;
    }
    q.sql += " ORDER BY c.CUSTOMER_NAME, c.CUST_ID";
    return q;
}

const QList<PickerCaller> &vehicleCallers()
{
    static const QList<PickerCaller> table = {
        {1, "frm_DutySheet", "txt_VehID", false, "Show_VehicleDetails"},
        {2, "frm_Dutysheet_Modify", "txt_VehID", false, "Show_VehicleDetails"},
    };
    return table;
}

RegLists::Query vehicles(const QString &regdNoText)
{
    return {QStringLiteral(
                "SELECT v.VEH_ID, v.VEH_REGDNO, b.VEH_BRAND, v.VO_ID, o.VO_NAME, c.COLOR_NAME, f.FUL_TYPE, "
                "v.ACTIVE FROM M_TBL_VEHICLE_OWNER v "
                "LEFT JOIN MST_VEHICLECOLOR c ON c.COLOR_ID = v.COLOR_ID "
                "LEFT JOIN MST_FUEL f ON f.FUL_ID = v.FUL_ID "
                "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = v.VO_ID "
                "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID WHERE ") +
                Dialect::ilike("v.VEH_REGDNO") + " ORDER BY v.VEH_REGDNO, v.VEH_ID DESC",
            {Dialect::likeContains(regdNoText.trimmed())}};
}

const QList<PickerCaller> &driverListCallers()
{
    static const QList<PickerCaller> table = {
        {1, "frm_DutySheet", "txt_DrvID", false, "Show_DriverDetails"},
        {2, "frm_Dutysheet_Modify", "txt_DrvID", false, "Show_DriverDetails"},
    };
    return table;
}

const QList<PickerCaller> &driverCallers()
{
    static const QList<PickerCaller> table = {
        {1, "frm_LstANCP04_DRV", "txt_DRVCode", false, "Show_DRVDetails"},
    };
    return table;
}

std::optional<RegLists::Query> drivers(DriverBy by, const QString &text)
{
    RegLists::Query q{QStringLiteral(
        "SELECT d.DRV_ID, d.DRV_NAME, d.DRV_MOBILENO, d.VO_ID, o.VO_NAME, d.DRV_LICENSE_NO, d.CREATED_ON, "
        "d.CREATED_BY, d.UPDATE_ON, d.UPDATE_BY "
        "FROM M_TBL_VO_DRIVER d LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = d.VO_ID WHERE ")};
    const QString t = text.trimmed();
    switch (by) {
    case DriverBy::Code: {
        const std::optional<qint64> id = RegLists::wholeNumber(t);
        if (!id)
            return std::nullopt;
        q.sql += "d.DRV_ID = ?";
        q.values << *id;
        break;
    }
    case DriverBy::Name:
        q.sql += Dialect::ilike("d.DRV_NAME");
        q.values << Dialect::likeContains(t);
        break;
    case DriverBy::Mobile:
        q.sql += "d.DRV_MOBILENO = ?";
        q.values << t;
        break;
    }
    q.sql += " ORDER BY d.DRV_NAME, d.DRV_ID";
    return q;
}

const QList<PickerCaller> &driverSearchCallers()
{
    static const QList<PickerCaller> table;
    return table;
}

RegLists::Query driversWithLastRun(DriverSearchBy by, const QString &text)
{
    // The drivers found first, then only their duty sheets are ranked: the last live run of each driver under
    // its present owner, on a vehicle not marked as blocked.
    RegLists::Query q{QStringLiteral(
        "WITH FOUND AS (SELECT d.DRV_ID, d.DRV_NAME, d.DRV_MOBILENO, d.VO_ID, o.VO_NAME, o.VO_PHONE1 "
        "FROM M_TBL_VO_DRIVER d LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = d.VO_ID WHERE ")};
    const QString t = text.trimmed();
    if (by == DriverSearchBy::Name) {
        q.sql += Dialect::ilike("d.DRV_NAME");
        q.values << Dialect::likeContains(t);
    } else {
        q.sql += "d.DRV_MOBILENO = ?";
        q.values << t;
    }
    q.sql += QStringLiteral(
        "), RUNS AS (SELECT s.VO_ID, s.DRV_ID, v.VEH_REGDNO, b.VEH_BRAND, s.DOC_DATE, "
        "ROW_NUMBER() OVER (PARTITION BY s.VO_ID, s.DRV_ID ORDER BY s.DOC_DATE DESC, s.DOC_NO DESC) AS RN "
        "FROM M_TBL_DUTYSHEET s "
        "JOIN FOUND f ON f.VO_ID = s.VO_ID AND f.DRV_ID = s.DRV_ID "
        "JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = s.VEH_ID "
        "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
        "WHERE s.DOC_STATUS <> 'CNCL' AND s.VEH_ID <> 0 AND UPPER(COALESCE(v.VEH_REGDNO, '')) NOT LIKE "
        "'BLOCK%') "
        "SELECT f.DRV_ID, f.DRV_NAME, f.DRV_MOBILENO, r.VEH_REGDNO, r.VEH_BRAND, r.DOC_DATE AS LAST_RUN, "
        "f.VO_ID, "
        "f.VO_NAME, f.VO_PHONE1 FROM FOUND f "
        "LEFT JOIN RUNS r ON r.VO_ID = f.VO_ID AND r.DRV_ID = f.DRV_ID AND r.RN = 1 "
        "ORDER BY f.DRV_NAME, f.DRV_ID");
    return q;
}

RegLists::Query brands()
{
    return {"SELECT VEH_BRANDID, VEH_BRAND FROM MST_VEHICLEBRANDTYPE ORDER BY VEH_BRAND, VEH_BRANDID", {}};
}

RegLists::Query ownersOfBrand(qint64 brandId)
{
    return {"SELECT o.VO_ID, o.VO_NAME, o.VO_PHONE1 FROM M_TBL_VEHICLEOWNER o "
            "WHERE UPPER(COALESCE(o.VO_NAME, '')) NOT LIKE '%BLOCKED%' AND EXISTS (SELECT 1 FROM "
            "M_TBL_VEHICLE_OWNER v WHERE v.VO_ID = o.VO_ID AND v.VEH_BRANDID = ?) "
            "ORDER BY o.VO_NAME, o.VO_ID",
            {brandId}};
}

RegLists::Query brandPairs(qint64 ownerId, qint64 brandId)
{
    // Every sheet counts, cancelled ones too: the pair did run together.
    return {"SELECT s.VEH_ID, s.DRV_ID, b.VEH_BRAND, d.DRV_NAME, d.DRV_MOBILENO, v.VEH_REGDNO, "
            "MAX(s.DOC_DATE) AS LST_USED FROM M_TBL_DUTYSHEET s "
            "JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = s.VEH_ID AND v.VO_ID = s.VO_ID AND v.VEH_BRANDID = ? "
            "JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID AND d.VO_ID = s.VO_ID "
            "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
            "WHERE s.VO_ID = ? "
            "GROUP BY s.VEH_ID, s.DRV_ID, b.VEH_BRAND, d.DRV_NAME, d.DRV_MOBILENO, v.VEH_REGDNO "
            "ORDER BY d.DRV_NAME, v.VEH_REGDNO, s.VEH_ID",
            {brandId, ownerId}};
}

} // namespace PickerSearch
