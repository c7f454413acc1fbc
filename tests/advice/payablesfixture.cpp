#include "payablesfixture.h"

#include "advicefixture.h"
#include "core/db.h"

#include <QDate>
#include <QDateTime>

namespace PayablesFixture {

namespace {

void sheet(const QSqlDatabase &db, qint64 no, const QDate &date, const char *mds, const char *passenger,
           qint64 driver, const char *status)
{
    Db::exec(db,
             "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CUSTOMER_NAME, BILL_CUST_ID, VO_ID, "
             "VEH_ID, "
             "DRV_ID, MDS_NO, NOOF_DAYS, DOC_STATUS) VALUES ('VHS001', ?, ?, ?, 500, 70, 100, ?, ?, 1, ?)",
             {date, no, passenger, driver, mds, status});
}

void advice(const QSqlDatabase &db, const char *code, qint64 no, const QDate &date, const char *inCode,
            qint64 inNo, const char *grand, const char *status)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
        "TO_CUSTID, VEH_ID, DRV_ID, TOTAL_AMOUNT, GRAND_TOTAL, CR_AMT, DB_AMT, CRDR, DOC_STATUS, CREATED_ON, "
        "CREATED_BY) VALUES (?, ?, ?, ?, ?, ?, 70, 100, 300, ?, ?, ?, 0, 'CR', ?, ?, 'CLERK ONE')",
        {code, code, no, date, inCode, inNo, grand, grand, grand, status, QDateTime(date, QTime(0, 0))});
}

void line(const QSqlDatabase &db, const char *code, qint64 docNo, qint64 tourId, const QDate &date,
          qint64 tourType, const char *desc, const char *tour, const char *nh, const char *ot)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO, TOUR_CODE, TOUR_ID, TOUR_DATE, TOURTYPE_ID, "
        "TOUR_DESC, CUST_ID, VEH_ID, VEH_BRANDID, TOUR_AMOUNT, NH_AMOUNT, OT_AMOUNT, DS_TOTAL) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 500, 100, 1, ?, ?, ?, ?)",
        {code, docNo, code, tourId, date, tourType, desc, tour, nh, ot, tour});
}

void money(const QSqlDatabase &db, const char *code, qint64 no, qint64 sheetNo, const char *amount)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
        "TO_CUSTID, GRAND_TOTAL, DB_AMT, CR_AMT, DOC_STATUS) VALUES (?, ?, ?, ?, 'VHS001', ?, 70, ?, 0, 0, "
        "'APPRV')",
        {code, code, no, QDate(2026, 7, 9), sheetNo, amount});
}

} // namespace

void seed(const QSqlDatabase &db)
{
    AdviceFixture::seed(db);
    Db::exec(db, "UPDATE M_TBL_VO_DRIVER SET DRV_MOBILENO = '9876500000' WHERE DRV_ID = 300");
    Db::exec(db, "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME) VALUES (301, 71, 'RAJU')");

    advice(db, "ANCP04", 7001, QDate(2026, 7, 7), "VHS003", AdviceFixture::Invoice, "4000.50", "APPRV");
    line(db, "ANCP04", 7001, 21, QDate(2026, 7, 4), 1, "CITY RUN", "1000.00", "300.00", "250.00");
    line(db, "ANCP04", 7001, 22, QDate(2026, 7, 5), 1, "AIRPORT", "1000.00", "0.00", "0.00");
    AdviceFixture::pay(db, 1, "1000.00");
    advice(db, "ANCP04", 7000, QDate(2026, 7, 6), "VHS003", AdviceFixture::Invoice, "999.00", "CNCL");
    Db::exec(db, "UPDATE M_TBL_TRANSACTION SET DRV_BALANCE = 11.00, OWNER_BALANCE = 22.00 WHERE DOC_CODE = "
                 "'ANCP04' AND DOC_NO = 7000");
    line(db, "ANCP04", 7000, 23, QDate(2026, 7, 4), 1, "OLD CITY RUN", "999.00", "300.00", "0.00");

    sheet(db, 901, QDate(2026, 7, 8), "M-77", "MRS GITA", 300, "DNRI");
    advice(db, "ANCP05", 8000, QDate(2026, 7, 8), "VHS001", 901, "400.00", "CNCL");
    advice(db, "ANCP05", 8001, QDate(2026, 7, 9), "VHS001", 901, "500.50", "APPRV");
    line(db, "ANCP05", 901, 31, QDate(2026, 7, 8), 2, "PURI", "300.00", "150.00", "0.00");
    money(db, "FTCR04", 2, 901, "150.50");
    money(db, "FRCR04", 3, 901, "21.50");

    sheet(db, 903, QDate(2026, 7, 11), "M-88", "MR SEN", 301, "DNRI");
    advice(db, "ANCP05", 8002, QDate(2026, 7, 11), "VHS001", 903, "1000.00", "APPRV");
    line(db, "ANCP05", 903, 51, QDate(2026, 7, 11), 1, "BEACH", "700.00", "500.00", "0.00");

    sheet(db, 902, QDate(2026, 7, 10), "P-9", "MR TOUR", 300, "CBPT");
    advice(db, "ANCP06", 9001, QDate(2026, 7, 10), "VHS001", 902, "2500.00", "APPRV");
    advice(db, "ANCP06", 9002, QDate(2026, 7, 10), "VHS001", 902, "10.00", "CNCL");
    line(db, "ANCP06", 902, 41, QDate(2026, 7, 10), 1, "TEMPLE RUN", "1200.00", "0.00", "100.00");
    line(db, "ANCP06", 902, 42, QDate(2026, 7, 10), 1, "TEMPLE RUN", "1200.00", "0.00", "100.00");
}

} // namespace PayablesFixture
