#include "invoicefixture.h"

#include "core/clock.h"
#include "core/db.h"

namespace InvoiceFixture {

void seed(const QSqlDatabase &db)
{
    Db::exec(db, "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT) VALUES "
                 "(1, 32, 'KERALA', 'Y'), (2, 29, 'KARNATAKA', 'N')");
    Db::exec(db, "UPDATE M_TBL_GST SET CGST = 2.5, SGST = 2.5, IGST = 5, HSN_CODE = '996601', UOM = 'NOS' "
                 "WHERE SLNO BETWEEN 1 AND 9");
    Db::exec(db, "UPDATE M_TBL_GST SET HSN_CODE = '996602', UOM = 'KMS' WHERE SLNO = 2");
    Db::exec(db, "INSERT INTO MST_TOURTYPE (TOURTYPE_ID, TOUR_TYPE, SHORT_CODE) VALUES (1, 'LOCAL', 'L8'), "
                 "(2, 'OUTSTATION', 'OS'), (3, 'CITY', NULL)");
    Db::exec(db, "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (1, 'INNOVA CRYSTA')");
    Db::exec(db, "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE, FUL_RATE) VALUES (1, 'DIESEL', 95.00)");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (10, 'RAVI MENON')");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID) "
                 "VALUES (100, 10, 1, 'KL07AB1234', 1)");
    Db::exec(db, "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME) VALUES (1000, 10, 'SURESH')");
    Db::exec(db, "INSERT INTO M_TBL_INV_BANK (INV_BANKCODE, INV_BANKACCNAME, INV_BANKACCNO, INV_BANKNAME, "
                 "INV_BANKBRANCH, INV_BANKIFSC) VALUES (1, 'DELVOR ORBILEX TRAVELS', '0123456789', "
                 "'FEDERAL BANK', 'KOCHI', 'FDRL0000123')");
}

void addCustomer(const QSqlDatabase &db, qint64 custId, const QVariant &sysCode, const QString &reverseCharge,
                 const QString &roundGst, const QString &roundTotal, const QVariant &bankCode)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, GSTIN_NO, SYS_CODE, CUST_ADDRESS, "
        "REVERSE_CHRG, ROUND_GST, ROUND_GRNDTOTAL, RATECHART_FORMAT, INV_BANKCODE) "
        "VALUES (?, 'REG', ?, '32AAACA1234A1Z5', ?, 'MG ROAD, KOCHI', ?, ?, ?, 'CHART-1', ?)",
        {custId, QStringLiteral("CUSTOMER %1").arg(custId), sysCode, reverseCharge, roundGst, roundTotal,
         bankCode});
}

void addSheet(const QSqlDatabase &db, qint64 docNo, qint64 custId, const QString &status)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CUSTOMER_NAME, CUST_DESIG, CUST_PHONENO, "
        "BILL_CUST_ID, VO_ID, VEH_ID, DRV_ID, MDS_NO, NOOF_DAYS, DOC_STATUS, REMARKS) "
        "VALUES ('VHS001', ?, ?, 'ANIL KUMAR', 'MANAGER', '9847012345', ?, 10, 100, 1000, ?, 1, ?, 'AC CAR')",
        {QDate(2026, 5, 5), docNo, custId, QStringLiteral("M%1").arg(docNo), status});
}

void addTourLine(const QSqlDatabase &db, qint64 docNo, qint64 tourId, qint64 tourType,
                 const QVariantMap &values, const QDate &date)
{
    QStringList columns{"DOC_CODE", "DOC_NO", "TOUR_CODE", "TOUR_ID", "TOURTYPE_ID", "TOUR_DATE", "CUST_ID"};
    QVariantList params{"VHS001", docNo, "VHS002", tourId, tourType, date, 500};
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << it.key();
        params << it.value();
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << "?";
    Db::exec(db,
             QStringLiteral("INSERT INTO M_TBL_DUTYSHEETDETAILS (%1) VALUES (%2)")
                 .arg(columns.join(", "), marks.join(", ")),
             params);
}

Invoice::TaxSituation tax(const QSqlDatabase &db, qint64 custId)
{
    return Invoice::readTaxSituation(db, custId);
}

Invoice::PostingInput posting(const QSqlDatabase &db, qint64 docNo, qint64 custId)
{
    const Invoice::TaxSituation t = tax(db, custId);
    Invoice::PostingInput in;
    in.sheet.docNo = docNo;
    in.sheet.docDate = QDate(2026, 5, 5);
    in.sheet.paxName = "ANIL KUMAR";
    in.sheet.desig = "MANAGER";
    in.sheet.mobile = "9847012345";
    in.sheet.billCustId = custId;
    in.sheet.billCustName = QStringLiteral("CUSTOMER %1").arg(custId);
    in.sheet.vehId = 100;
    in.sheet.drvId = 1000;
    in.sheet.brand = "INNOVA CRYSTA";
    in.sheet.regdNo = "KL07AB1234";
    in.sheet.mds = QStringLiteral("M%1").arg(docNo);
    in.sheet.remarks = "AC CAR";
    in.invoiceDate = QDate(2026, 5, 9);
    in.figures =
        Gst::invoiceFigures(Invoice::sheetSums(db, docNo), t.roundGst, t.reverseCharge, t.roundTotal);
    in.reverseCharge = t.reverseCharge;
    return in;
}

qint64 invoice(const QSqlDatabase &db, qint64 docNo, qint64 custId, const QString &discount)
{
    Invoice::generateLines(db, docNo, tax(db, custId), discount, "CLERK",
                           QDateTime(QDate(2026, 5, 9), QTime(10, 0)));
    const Invoice::PostingInput in = posting(db, docNo, custId);
    const qint64 no = Invoice::drawDocumentNumber(db);
    Invoice::postInvoice(db, in, no, "CLERK", QDateTime(QDate(2026, 5, 9), QTime(10, 0)));
    return no;
}

QVariant cell(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    return Db::scalar(db, sql, values);
}

} // namespace InvoiceFixture
