#include "advicefixture.h"

#include "core/db.h"

#include <QDate>

namespace AdviceFixture {

namespace {

void line(const QSqlDatabase &db, qint64 tourId, const QDate &date, qint64 tourType, const char *desc,
          const char *billed, qint64 km, const char *fuel, const char *otHrs, const char *otRate,
          const char *ot, const char *pickup, const char *nh, const char *park, const char *allowance,
          const char *maint)
{
    Db::exec(db,
             "INSERT INTO M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO, TOUR_CODE, TOUR_ID, CHART_ID, TOUR_DATE, "
             "TOURTYPE_ID, TOUR_DESC, CUST_ID, VEH_ID, VEH_BRANDID, FUL_ID, FUL_TYPE, TOUR_AMOUNT, HRS_WRKD, "
             "WRK_HRS, "
             "OT_HRS, OT_RATE, OT_AMOUNT, DIST_TOURED, CURR_FULPRICE, PICK_AMOUNT, DROP_AMOUNT, NH_AMOUNT, "
             "PARKFEE_AMOUNT, DRV_ALLOWANCE, MAINTENANCE_CHRG, DS_TOTAL) VALUES ('VHS001', ?, 'VHS002', ?, "
             "41, ?, ?, ?, "
             "500, 100, 1, 1, 'DIESEL', ?, 10, 8, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0)",
             {Sheet, tourId, date, tourType, desc, billed, otHrs, otRate, ot, km, fuel, pickup, nh, park,
              allowance, maint});
}

void twin(const QSqlDatabase &db, const char *code, const char *twinCode, qint64 docNo, const char *amount,
          const char *status)
{
    for (const char *c : {code, twinCode})
        Db::exec(db,
                 "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
                 "TO_CUSTID, "
                 "GRAND_TOTAL, DB_AMT, CR_AMT, DOC_STATUS) VALUES (?, ?, ?, ?, 'VHS001', ?, ?, ?, 0, 0, ?)",
                 {c, c, docNo, QDate(2026, 7, 8), Sheet, Owner, amount, status});
}

} // namespace

void seed(const QSqlDatabase &db)
{
    const QStringList statements = {
        "INSERT INTO MST_TOURTYPE (TOURTYPE_ID, TOUR_TYPE, SHORT_CODE) VALUES (1, 'LOCAL TRIP', 'LOC')",
        "INSERT INTO MST_TOURTYPE (TOURTYPE_ID, TOUR_TYPE, SHORT_CODE) VALUES (2, 'OUTSTATION', 'OUT')",
        "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (1, 'INNOVA CRYSTA')",
        "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE, FUL_RATE) VALUES (1, 'DIESEL', 90.00)",
        "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME) VALUES (500, 'CORP', 'ODISHA MINING "
        "CORP')",
        "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (70, 'RAMESH TRAVELS')",
        "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (71, 'SURESH MOTORS')",
        "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID) "
        "VALUES (100, 70, 1, 'OD02AB1234', 1)",
        "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME) VALUES (300, 70, 'MOHAN DAS')",
        "INSERT INTO M_TBL_CHART_2 (CHART_ID, VO_ID, VEH_BRANDID, FUL_ID, TOURTYPE_ID, TOUR_RATE, FUL_RATE, "
        "W_PAY_FUEL_DIFF, MILEAGE_DIST, DIST_FIXED, DIST_UPTO, KILO_RATE, WRK_HRS, OT_RATE) "
        "VALUES (61, 70, 1, 1, 1, 1000.00, 90.00, 'Y', 12, 'N', 0, 9.00, 8, 100.00)",
        "INSERT INTO M_TBL_CHART_1 (CHART_ID, CUST_ID, VEH_BRANDID, FUL_ID, TOURTYPE_ID, TOUR_RATE) "
        "VALUES (41, 500, 1, 1, 1, 1500.00)",
        "INSERT INTO M_TBL_CHART_1 (CHART_ID, CUST_ID, VEH_BRANDID, FUL_ID, TOURTYPE_ID, TOUR_RATE) "
        "VALUES (42, 500, 1, 1, 2, 3000.00)",
    };
    for (const QString &s : statements)
        Db::exec(db, s);
    Db::exec(db,
             "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CUSTOMER_NAME, BILL_CUST_ID, VO_ID, "
             "VEH_ID, "
             "DRV_ID, MDS_NO, NOOF_DAYS, DOC_STATUS, IN_DOCCODE, IN_DOCNO, IN_DOCDATE, INVOICE_NO) "
             "VALUES ('VHS001', ?, ?, 'MR ANIL', 500, 70, 100, 300, 'M-55', 3, 'APPRV', 'VHS003', ?, ?, "
             "'TST/2026-27/1')",
             {QDate(2026, 7, 4), Sheet, Invoice, QDate(2026, 7, 6)});
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, TO_ACC, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
        "IN_DOCDATE, TO_CUSTID, CUSTOMER_NAME, VEH_ID, DRV_ID, GRAND_TOTAL, DB_AMT, CR_AMT, CRDR, "
        "DOC_STATUS, "
        "INVOICE_NO) VALUES ('VHS003', 'VHS003', 'VHS003', ?, ?, 'VHS001', ?, ?, 500, 'MR ANIL', 100, 300, "
        "5000.00, 5000.00, 0, 'DB', 'APPRV', 'TST/2026-27/1')",
        {Invoice, QDate(2026, 7, 6), Sheet, QDate(2026, 7, 4)});
    line(db, 11, QDate(2026, 7, 4), 1, "CITY RUN", "1500.00", 120, "100.00", "2", "125.00", "250.00",
         "200.00", "300.00", "50.00", "100.00", "75.00");
    line(db, 12, QDate(2026, 7, 5), 1, "AIRPORT", "1800.00", 45, "96.50", "0", "0", "0", "0", "0", "0", "0",
         "0");
}

void addUnpricedLine(const QSqlDatabase &db)
{
    line(db, 13, QDate(2026, 7, 6), 2, "PURI", "3000.00", 130, "100.00", "0", "0", "0", "0", "0", "0", "0",
         "0");
}

void pay(const QSqlDatabase &db, qint64 docNo, const char *amount, const char *status)
{
    twin(db, "FTCR04", "FTDB04", docNo, amount, status);
}

void receive(const QSqlDatabase &db, qint64 docNo, const char *amount, const char *status)
{
    twin(db, "FRCR04", "FRDB04", docNo, amount, status);
}

} // namespace AdviceFixture
