#include "ptfixture.h"

#include "bookings/bookings_data.h"
#include "core/db.h"
#include "core/journal.h"

namespace PtFixture {

void seed(const QSqlDatabase &db)
{
    Db::exec(db, "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT) VALUES "
                 "(1, 32, 'KERALA', 'Y'), (2, 33, 'TAMIL NADU', 'N')");
    Db::exec(
        db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, PARTY_ID, SYS_CODE, CUST_PHONE1, "
            "CUST_ADDRESS, GSTIN_NO) VALUES "
            "(601, 'CBPT', 'RAVI MENON', 4, 2, '9876543210', 'ANNA NAGAR, CHENNAI', '33ABCDE1234F1Z5'), "
            "(603, 'CBPT', 'ANU THOMAS', 4, 1, '9447000000', 'MG ROAD, KOCHI', '')");
    Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK')");
    Db::exec(db, "INSERT INTO MST_PAYMODE (MODE_ID, PAY_MODE, INST_CL) VALUES (2, 'CHEQUE', 'N')");
    Db::exec(db, "INSERT INTO M_TBL_DOCUMENTACCOUNT_COMB (DOC_CODE, ACC_CODE, ACCOUNT_DESC) VALUES "
                 "('PAPT01', 'H1', 'HOTEL'), ('PAPT01', 'H2', 'TRANSPORT'), ('PAPT01', 'H3', 'GUIDE')");
    Db::exec(db,
             "UPDATE M_TBL_GST SET CGST = 2.5, SGST = 2.5, IGST = 5, HSN_CODE = '998555' WHERE SLNO = 101");
    Db::exec(db, "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (1, 'INNOVA')");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME, VO_PHONE1) VALUES (11, 'JOSE KURIAN', "
                 "'9400000011')");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO) VALUES "
                 "(21, 11, 1, 'KL07AB1234')");
    Db::exec(db, "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME, DRV_MOBILENO) VALUES "
                 "(31, 11, 'BINU', '9400000031')");
    const QList<std::tuple<qint64, qint64, QString, QString>> sheets = {
        {Sheet1, Ravi, "MDS-1", "DOFE"},
        {Sheet2, Ravi, "MDS-2", "CBPT"},
        {AnusSheet, Anu, "MDS-3", "DOFE"},
        {CancelledSheet, Ravi, "MDS-4", "CNCL"}};
    for (const auto &[no, cust, mds, status] : sheets)
        Db::exec(
            db,
            "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, BILL_CUST_ID, VO_ID, VEH_ID, DRV_ID, "
            "MDS_NO, DOC_STATUS, CREATED_ON, CREATED_BY) VALUES ('VHS001', ?, ?, ?, 11, 21, 31, ?, ?, ?, "
            "'CLERK')",
            {Today.addDays(int(no - 510)), no, cust, mds, status, Today.addDays(-20)});
}

qint64 booking(qint64 custId, Money tourCost)
{
    PackageBooking::Booking b;
    b.docDate = Today;
    b.customer.id = custId;
    b.customer.name = custId == Ravi ? "RAVI MENON" : "ANU THOMAS";
    b.customer.mobile1 = custId == Ravi ? "9876543210" : "9447000000";
    b.customer.sysCode = custId == Ravi ? 2 : 1;
    b.customer.address = custId == Ravi ? "ANNA NAGAR, CHENNAI" : "MG ROAD, KOCHI";
    b.customer.gstin = custId == Ravi ? "33ABCDE1234F1Z5" : "";
    b.shortDesc = "MUNNAR";
    b.startDate = QDate(2026, 8, 1);
    b.endDate = QDate(2026, 8, 4);
    b.adults = 2;
    b.minors = 1;
    b.mealPlan = "MAP";
    b.money.tour = tourCost;
    return PackageBooking::save(Db::main(), b, "CLERK", Today);
}

void receipt(qint64 docNo, qint64 bookingNo, qint64 custId, Money amount, const QDate &date,
             const QString &status)
{
    auto row = [&](const QString &code, bool credit) {
        Journal::JournalRow r;
        r.set("DOC_CODE", code)
            .set("DOC_NO", docNo)
            .set("DOC_DATE", date)
            .set("IN_DOCCODE", "CBPT01")
            .set("IN_DOCNO", bookingNo)
            .set("TO_ACC", "FRDB06")
            .set("TO_BANKID", 1)
            .set("TO_CUSTID", custId)
            .set("PAY_MODEID", 2)
            .set("BANK_ID", 0)
            .set("INSTR_NO", "CHQ" + QString::number(docNo))
            .set("GRAND_TOTAL", amount)
            .set("CR_AMT", credit ? amount : Money())
            .set("DB_AMT", credit ? Money() : amount)
            .set("CRDR", credit ? "CR" : "DB")
            .set("DOC_STATUS", status)
            .set("CREATED_ON", date)
            .set("CREATED_BY", "CASHIER");
        return r;
    };
    Journal::post(Db::main(), {row("FRCR06", true), row("FRDB06", false)});
}

void payment(qint64 docNo, qint64 custId, const QString &head, Money amount, const QDate &date,
             const QString &remarks, const QString &status)
{
    Journal::JournalRow r;
    r.set("DOC_CODE", "PAPT01")
        .set("DOC_NO", docNo)
        .set("DOC_DATE", date)
        .set("TO_CUSTID", custId)
        .set("TO_ACC", head)
        .set("TO_BANKID", 1)
        .set("PAY_MODEID", 1)
        .set("BANK_ID", 0)
        .set("TOTAL_AMOUNT", amount)
        .set("GRAND_TOTAL", amount)
        .set("CR_AMT", amount)
        .set("DB_AMT", Money())
        .set("REMARKS", remarks)
        .set("DOC_STATUS", status)
        .set("CREATED_ON", date)
        .set("CREATED_BY", "CASHIER");
    Journal::post(Db::main(), {r});
}

void charge(qint64 docNo, qint64 custId, qint64 bookingNo, const QString &head, Money amount,
            const QDate &date, const QString &status)
{
    Journal::JournalRow r;
    r.set("DOC_CODE", "CFPT01")
        .set("DOC_NO", docNo)
        .set("DOC_DATE", date)
        .set("TO_CUSTID", custId)
        .set("IN_DOCCODE", "CBPT01")
        .set("IN_DOCNO", bookingNo)
        .set("TO_ACC", head)
        .set("DESC_1", "ROOMS")
        .set("TOTAL_AMOUNT", amount)
        .set("GRAND_TOTAL", amount)
        .set("DOC_STATUS", status)
        .set("CREATED_ON", date)
        .set("CREATED_BY", "CLERK")
        .set("UPDATE_ON", date)
        .set("UPDATE_BY", "CLERK");
    Journal::post(Db::main(), {r});
}

void ownerPayment(qint64 docNo, qint64 sheetNo, Money amount, const QDate &date, const QString &status)
{
    Journal::JournalRow r;
    r.set("DOC_CODE", "FTCR04")
        .set("DOC_NO", docNo)
        .set("DOC_DATE", date)
        .set("IN_DOCCODE", "VHS001")
        .set("IN_DOCNO", sheetNo)
        .set("TO_BANKID", 1)
        .set("GRAND_TOTAL", amount)
        .set("CR_AMT", amount)
        .set("DB_AMT", Money())
        .set("DOC_STATUS", status)
        .set("CREATED_ON", date)
        .set("CREATED_BY", "CASHIER");
    Journal::post(Db::main(), {r});
}

qint64 count(const QString &sql, const QVariantList &values)
{
    return Db::scalar(Db::main(), sql, values).toLongLong();
}

QString text(const QString &sql, const QVariantList &values)
{
    return Db::scalar(Db::main(), sql, values).toString().trimmed();
}

Money amount(const QString &sql, const QVariantList &values)
{
    return Money::fromVariant(Db::scalar(Db::main(), sql, values));
}

} // namespace PtFixture
