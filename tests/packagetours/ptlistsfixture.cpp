#include "ptlistsfixture.h"

#include "core/db.h"

namespace PtListsFixture {

void customer(const QSqlDatabase &db, qint64 id, const QString &name, const QString &mobile,
              const QString &type)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_PHONE1, CREATED_ON, CREATED_BY) "
        "VALUES (?, ?, ?, ?, ?, 'CLERK')",
        {id, type, name, mobile, QDate(2026, 5, 1)});
}

void booking(const QSqlDatabase &db, const BookingRow &b)
{
    const bool cancelled = b.status == QLatin1String("CNCL");
    const QVariant cnclOn =
        cancelled ? QVariant(QDateTime(b.docDate.addDays(2), QTime(16, 45, 10))) : QVariant();
    const QVariant cnclBy = cancelled ? QVariant("CLERK TWO") : QVariant();
    const QVariant reason = cancelled ? QVariant("CUSTOMER DROPPED") : QVariant();
    Db::exec(
        db,
        "INSERT INTO M_TBL_PACKAGE_BOOKINGS (DOC_CODE, DOC_NO, DOC_DATE, CUST_ID, CUSTOM_PACK, "
        "TOUR_SHORTDESC, "
        "TOUR_STRT_DT, TOUR_END_DT, NOOF_ADULT, NOOF_MINOR, NOOF_CUST, MEAL_PLAN, DS_NO, DOC_STATUS, "
        "CREATED_ON, CREATED_BY, UPDATE_ON, UPDATE_BY, CNCL_ON, CNCL_BY, REASON_CNCL) VALUES ('CBPT01', ?, "
        "?, ?, 'Y', ?, ?, ?, ?, 0, ?, 'MAP', ?, ?, ?, 'CLERK ONE', ?, 'CLERK ONE', ?, ?, ?)",
        {b.no, b.docDate, b.custId, b.desc, b.tourDate, b.tourDate.addDays(3), b.persons, b.persons,
         b.dsNo.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : b.dsNo, b.status, b.docDate, b.docDate,
         cnclOn, cnclBy, reason});
    if (!b.journalRow)
        return;
    const Figures &f = b.figures;
    for (const char *code : {"CBPT01", "CBPT02"}) {
        const bool own = QLatin1String(code) == QLatin1String("CBPT01");
        Db::exec(
            db,
            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, TO_CUSTID, CUSTOMER_NAME, "
            "TOTAL_AMOUNT, EXT_AMOUNT, WCT_PER, WCT_AMOUNT, ST_PER, ST_AMOUNT, SC_PER, SC_AMOUNT, DISC_PER, "
            "DISC_AMOUNT, GST_AMOUNT, GRAND_TOTAL, DB_AMT, CR_AMT, DOC_STATUS, CREATED_ON, CREATED_BY, "
            "CNCL_ON, CNCL_BY, REASON_CNCL) VALUES (?, ?, ?, ?, ?, 'BOOKED NAME', ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, 0, ?, ?, 'CLERK ONE', ?, ?, ?)",
            {code,
             code,
             b.no,
             b.docDate,
             b.custId,
             f.tour,
             f.extra,
             f.wctPer,
             f.wct,
             f.stPer,
             f.st,
             f.scPer,
             f.sc,
             f.discPer,
             f.disc,
             f.gst,
             f.grand,
             own ? f.grand : QStringLiteral("0"),
             cancelled && own ? QStringLiteral("CNCL") : QStringLiteral("APPRV"),
             QDateTime(b.docDate, QTime(10, 0)),
             own ? cnclOn : QVariant(),
             own ? cnclBy : QVariant(),
             own ? reason : QVariant()});
    }
}

void receipt(const QSqlDatabase &db, qint64 no, qint64 bookingNo, const QString &amount,
             const QString &status)
{
    for (const char *code : {"FRDB06", "FRCR06"}) {
        const bool customerSide = QLatin1String(code) == QLatin1String("FRCR06");
        Db::exec(db,
                 "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
                 "TO_CUSTID, TO_BANKID, GRAND_TOTAL, DB_AMT, CR_AMT, DOC_STATUS) VALUES (?, 'FRDB06', ?, ?, "
                 "'CBPT01', ?, ?, ?, ?, ?, ?, ?)",
                 {code, no, QDate(2026, 6, 20), bookingNo,
                  customerSide ? QVariant(qint64(701)) : QVariant(QMetaType(QMetaType::LongLong)),
                  customerSide ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(qint64(1)), amount,
                  customerSide ? QStringLiteral("0") : amount, customerSide ? amount : QStringLiteral("0"),
                  status});
    }
}

void charge(const QSqlDatabase &db, qint64 no, qint64 bookingNo, const QString &amount, const QString &status)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
        "GRAND_TOTAL, DB_AMT, CR_AMT, DOC_STATUS) VALUES ('CFPT01', 'CFPT01', ?, ?, 'CBPT01', ?, ?, 0, 0, ?)",
        {no, QDate(2026, 6, 21), bookingNo, amount, status});
}

void vehicle(const QSqlDatabase &db)
{
    Db::exec(db, "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (3, 'TEMPO TRAVELLER')");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (30, 'JOSEPH K')");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO) VALUES "
                 "(300, 30, 3, 'KL07AB1234')");
    Db::exec(db, "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME) VALUES (3000, 30, 'BIJU')");
}

void sheet(const QSqlDatabase &db, qint64 no, const QString &status, const QString &mds)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, VO_ID, VEH_ID, DRV_ID, MDS_NO, DOC_STATUS) "
        "VALUES ('VHS001', ?, ?, 30, 300, 3000, ?, ?)",
        {QDate(2026, 6, 27), no, mds.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(mds),
         status});
}

void invoice(const QSqlDatabase &db, qint64 no, const QDate &date, qint64 bookingNo, qint64 custId,
             const QStringList &a, const QString &status)
{
    const bool cancelled = status == QLatin1String("CNCL");
    Db::exec(db,
             "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
             "TO_CUSTID, "
             "TOTAL_AMOUNT, CGST_AMOUNT, SGST_AMOUNT, IGST_AMOUNT, ST_AMOUNT, GRAND_TOTAL, DOC_STATUS, "
             "CREATED_ON, "
             "CREATED_BY, CNCL_ON, CNCL_BY) VALUES ('CBPT03', 'CBPT03', ?, ?, 'CBPT01', ?, ?, ?, ?, ?, ?, ?, "
             "?, ?, "
             "?, 'CLERK ONE', ?, ?)",
             {no, date, bookingNo, custId, a.at(0), a.at(1), a.at(2), a.at(3), a.at(4), a.at(5), status,
              QDateTime(date, QTime(11, 15, 30)),
              cancelled ? QVariant(QDateTime(date, QTime(17, 5, 0))) : QVariant(),
              cancelled ? QVariant("CLERK TWO") : QVariant()});
}

void worked(const QSqlDatabase &db)
{
    customer(db, 701, "RAVI MENON", "9847000101");
    customer(db, 702, "ANIL KUMAR", "9847000102");
    customer(db, 703, "SITA RAM", "9847000103", "CFDH");
    customer(db, 704, "XYZ", "9847000104");
    customer(db, 705, "ABC XYZ", "9847000105");
    customer(db, 706, "XYZ ABC", "9847000106");
    vehicle(db);
    sheet(db, 501, "CBPT", "M-501");

    Figures one;
    one.tour = "10000.00";
    one.extra = "500.00";
    one.scPer = "2.00";
    one.sc = "100.00";
    one.discPer = "6.00";
    one.disc = "600.00";
    one.gst = "500.00";
    one.grand = "10500.00";
    booking(db, {1, QDate(2026, 6, 2), QDate(2026, 6, 20), 701, "APPRV", "MUNNAR 3 NIGHTS", 4, {}, one});
    receipt(db, 101, 1, "10000.00");
    receipt(db, 102, 1, "500.00");
    receipt(db, 103, 1, "200.00", "CNCL");
    charge(db, 201, 1, "6000");
    charge(db, 202, 1, "1500", "CNCL");

    Figures two;
    two.tour = "3000.50";
    two.wctPer = "5.00";
    two.wct = "149.50";
    two.grand = "3150.00";
    booking(db, {2, QDate(2026, 6, 5), QDate(2026, 6, 25), 704, "APPRV", "THEKKADY DAY TRIP", 2, {}, two});
    receipt(db, 104, 2, "3150.00");
    charge(db, 203, 2, "3000");
    charge(db, 204, 2, "100", "CNCL");

    Figures three;
    three.tour = "5000.00";
    three.stPer = "5.00";
    three.st = "250.75";
    three.grand = "5251.00";
    booking(db, {3, QDate(2026, 6, 8), QDate(2026, 6, 28), 706, "PTWC", "ALLEPPEY HOUSEBOAT", 3, qint64(501),
                 three});
    receipt(db, 105, 3, "2000.25");

    Figures four;
    four.tour = "2000.00";
    four.grand = "2000.00";
    booking(db, {4, QDate(2026, 6, 10), QDate(2026, 7, 5), 703, "PTWA", "KOVALAM BEACH", 2, {}, four});

    Figures five;
    five.tour = "1500.00";
    five.grand = "1500.00";
    booking(db, {5, QDate(2026, 6, 12), QDate(2026, 6, 15), 702, "CNCL", "WAYANAD", 1, qint64(0), five});

    Figures six;
    six.tour = "800.00";
    six.gst = "40.00";
    six.grand = "840.00";
    booking(db, {6, QDate(2026, 6, 15), QDate(2026, 6, 29), 705, "APPRV", "VARKALA CLIFF", 1, {}, six});
    receipt(db, 106, 6, "900.00");

    booking(db, {7, QDate(2026, 6, 20), QDate(2026, 6, 22), 999, "PTWA", "LOST CUSTOMER", 1, {}, four});
    booking(db, {8, QDate(2026, 6, 21), QDate(2026, 6, 23), 701, "PTWA", "NO JOURNAL", 1, {}, four, false});
    booking(db, {9, QDate(2026, 7, 1), QDate(2026, 7, 2), 701, "PTWA", "JULY TOUR", 1, {}, four});

    invoice(db, 17, QDate(2026, 6, 5), 1, 701, {"10000.00", "250.00", "250.00", "0", "500.00", "10500.00"},
            "CNCL");
    invoice(db, 11, QDate(2026, 6, 10), 1, 701, {"10000.00", "250.00", "250.00", "0", "500.00", "10500.00"});
    invoice(db, 12, QDate(2026, 6, 12), 2, 704, {"3000.50", "75.01", "75.01", "0", "150.02", "3151.00"});
    invoice(db, 13, QDate(2026, 6, 14), 6, 705, {"800.00", "0", "0", "40.00", "40.00", "840.00"});
    invoice(db, 14, QDate(2026, 6, 16), 3, 706, {"0.50", "0.01", "0.01", "0", "0.02", "1.00"});
    invoice(db, 15, QDate(2026, 6, 18), 999, 701, {"100.00", "2.50", "2.50", "0", "5.00", "105.00"});
    invoice(db, 16, QDate(2026, 6, 19), 9, 999, {"200.00", "5.00", "5.00", "0", "10.00", "210.00"});
}

} // namespace PtListsFixture
