#include "hirefixture.h"

#include "core/clock.h"
#include "core/db.h"

namespace HireFixture {

void seed(const QSqlDatabase &db)
{
    const QStringList sql = {
        "INSERT INTO MST_VEHICLECOLOR (COLOR_ID, COLOR_NAME) VALUES (1, 'WHITE')",
        "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE, FUL_RATE) VALUES (1, 'DIESEL', 90.50)",
        "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (1, 'INNOVA CRYSTA')",
        "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (2, 'DZIRE <AC>')",
        "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (10, 'RAMESH SAHU')",
        "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (20, 'ANIL DAS')",
        "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID, COLOR_ID, ACTIVE) "
        "VALUES (100, 10, 1, 'OD02/AB+1234', 1, 1, 'Y')",
        "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID, COLOR_ID, ACTIVE) "
        "VALUES (101, 10, 2, 'OD02C7777', 1, 1, 'N')",
        "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID, COLOR_ID, ACTIVE) "
        "VALUES (102, 10, 2, 'OD02C8888', 1, 99, 'Y')",
        "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID, COLOR_ID, ACTIVE) "
        "VALUES (200, 20, 2, 'OD05Z1111', 1, 1, 'Y')",
        "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME, DRV_MOBILENO) VALUES (1000, 10, 'SURESH', "
        "'9437000001')",
        "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME, DRV_MOBILENO) VALUES (1001, 20, 'MOHAN', "
        "'9437000002')",
        "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME, DRV_MOBILENO) VALUES (1002, 10, 'W.F.C', '')",
        "INSERT INTO M_TBL_SMS_TEMPLATE (SMS_TMPID, SMS_MSGTMP) VALUES (7, '  WELCOME ABOARD  ')",
        "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_PHONE1, CUST_ADDRESS, "
        "RATECHART_FORMAT, "
        "SMS_TMPID) VALUES (500, 'CFDH', 'ODISHA MINING CORP', '9437100100', 'BHUBANESWAR', 'CHART-1', 7)",
        "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_PHONE1, CUST_ADDRESS, "
        "RATECHART_FORMAT, "
        "SMS_TMPID) VALUES (501, 'CBPT', 'PACKAGE GUEST', '9437100101', 'PURI', 'CHART-2', 0)",
        "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_PHONE1, CUST_ADDRESS, "
        "RATECHART_FORMAT, "
        "SMS_TMPID) VALUES (502, 'CFDH', 'NO TEMPLATE LTD', '', 'CUTTACK', 'CHART-1', 9)",
        "INSERT INTO MST_TOURTYPE (TOURTYPE_ID, TOUR_TYPE, SHORT_CODE) VALUES (1, 'LOCAL', 'LCL')",
        "INSERT INTO MST_TOURTYPE (TOURTYPE_ID, TOUR_TYPE, SHORT_CODE) VALUES (2, 'OUTSTATION', 'OST')",
    };
    for (const QString &s : sql)
        Db::exec(db, s);
}

DutySheet::SheetForm validForm(const QString &status)
{
    DutySheet::SheetForm f;
    f.docDate = QDate(2026, 5, 4);
    f.customerName = "P K MISHRA";
    f.desig = "GENERAL MANAGER";
    f.mobile = "9861012345";
    f.place = "AIRPORT";
    f.mds = "M1234";
    f.remarks = "PICK UP AT GATE 2";
    f.status = status;
    f.tourDays = "2";
    f.endDate = QDate(2026, 5, 5);
    f.reportTime = QDateTime(QDate(2026, 5, 4), QTime(9, 30));
    f.vehIdText = "100";
    f.drvIdText = "1000";
    f.billCustIdText = "500";
    f.voIdText = "10";
    f.regdNo = "OD02/AB+1234";
    f.brand = "INNOVA CRYSTA";
    f.ownerName = "RAMESH SAHU";
    f.drvName = "SURESH";
    f.billCustName = "ODISHA MINING CORP";
    f.custType = "CFDH";
    return f;
}

qint64 storeSheet(const QSqlDatabase &db, const DutySheet::SheetForm &form)
{
    DutySheet::SheetForm f = form;
    f.docNo = DutySheet::drawSheetNumber(db);
    DutySheet::writeSheet(db, DutySheet::recordFromForm(f, true, true), "ADMINISTRATOR", QDate(2026, 5, 1));
    return f.docNo;
}

void addTourLine(const QSqlDatabase &db, qint64 docNo, qint64 tourId, const QDate &date, qint64 tourType,
                 const QString &tourAmount, const QString &dsTotal, qint64 custId)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO, TOUR_CODE, TOUR_ID, TOUR_DATE, TOURTYPE_ID, "
        "TOUR_DESC, CUST_ID, FUL_TYPE, TOUR_AMOUNT, WRK_HRS, HRS_WRKD, OT_HRS, OT_RATE, OT_AMOUNT, "
        "MIL_PER_LT, "
        "DIST_TOURED, DIST_FIXED, RATE_DIST_FIXED, KM_RATE, TOTAL_KM_AMOUNT, NH_AMOUNT, PICK_AMOUNT, "
        "DROP_AMOUNT, PARKFEE_AMOUNT, DRV_ALLOWANCE, MAINTENANCE_CHRG, LUBE_AMOUNT, WPFD, DS_TOTAL, "
        "CREATED_ON, "
        "CREATED_BY, UPDATE_ON, UPDATE_BY) VALUES ('VHS001', ?, 'VHS002', ?, ?, ?, 'CITY RUN', ?, 'DIESEL', "
        "?, "
        "8, 9.5, 1.5, 100.00, 150.00, 12.5, 80, 'N', 'N', 11.00, 880.00, 0, 250.00, 0, 40.00, 300.00, 0, 0, "
        "'N', ?, ?, 'ADMINISTRATOR', ?, 'ADMINISTRATOR')",
        {docNo, tourId, date, tourType, custId, tourAmount, dsTotal, date, date});
}

void addBooking(const QSqlDatabase &db, qint64 no, const QDate &start, const QString &status, qint64 dsNo)
{
    Db::exec(db,
             "INSERT INTO M_TBL_PACKAGE_BOOKINGS (DOC_CODE, DOC_NO, DOC_DATE, CUST_ID, TOUR_SHORTDESC, "
             "TOUR_STRT_DT, "
             "TOUR_END_DT, DS_NO, DOC_STATUS) VALUES ('CBPT01', ?, ?, 501, 'PURI KONARK', ?, ?, ?, ?)",
             {no, start.addDays(-10), start, start.addDays(2), dsNo, status});
}

} // namespace HireFixture
