#include "packagetours/sheetattach_data.h"

#include "core/db.h"
#include "core/dberror.h"
#include "core/fields.h"
#include "core/journal.h"
#include "packagetours/bookingbalance_data.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace SheetAttachment {

namespace {

using FieldValues::text;

QString date(const QDate &d)
{
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

} // namespace

std::optional<Sheet> sheet(const QSqlDatabase &db, qint64 sheetNo)
{
    QSqlQuery q = Db::exec(
        db,
        "SELECT d.DOC_NO, d.DOC_DATE, d.MDS_NO, d.DOC_STATUS, d.CREATED_BY, d.CREATED_ON, d.UPDATE_BY, "
        "d.UPDATE_ON, d.BILL_CUST_ID, t.VEH_BRAND, v.VEH_REGDNO, r.DRV_NAME, r.DRV_MOBILENO, o.VO_NAME, "
        "o.VO_PHONE1 "
        "FROM M_TBL_DUTYSHEET d "
        "INNER JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = d.VEH_ID AND v.VO_ID = d.VO_ID "
        "INNER JOIN MST_VEHICLEBRANDTYPE t ON t.VEH_BRANDID = v.VEH_BRANDID "
        "INNER JOIN M_TBL_VO_DRIVER r ON r.DRV_ID = d.DRV_ID "
        "INNER JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = d.VO_ID "
        "WHERE d.DOC_CODE = ? AND d.DOC_NO = ? AND d.DOC_STATUS <> ?",
        {SheetCode, sheetNo, Journal::Cancelled});
    if (!q.next())
        return std::nullopt;
    Sheet s;
    s.docNo = q.value("DOC_NO").toLongLong();
    s.docDate = q.value("DOC_DATE").toDate();
    s.mdsNo = text(q, "MDS_NO");
    s.status = text(q, "DOC_STATUS");
    s.createdBy = text(q, "CREATED_BY");
    s.createdOn = q.value("CREATED_ON");
    s.updateBy = text(q, "UPDATE_BY");
    s.updateOn = q.value("UPDATE_ON");
    s.billCustId = q.value("BILL_CUST_ID").toLongLong();
    s.brand = text(q, "VEH_BRAND");
    s.regdNo = text(q, "VEH_REGDNO");
    s.driver = text(q, "DRV_NAME");
    s.driverMobile = text(q, "DRV_MOBILENO");
    s.owner = text(q, "VO_NAME");
    s.ownerPhone = text(q, "VO_PHONE1");
    return s;
}

QStringList detailLines(const Sheet &s)
{
    return {" DOCUMENT NO : " + QString::number(s.docNo),
            " DOCUMNT DT : " + date(s.docDate) + " MDS NO : " + s.mdsNo + " VEHICLE TYPE : " + s.brand,
            " VEHICLE REGD NO : " + s.regdNo, " DRIVER NAME : " + s.driver, " VEHICLE OWNER : " + s.owner};
}

bool attach(const QSqlDatabase &db, qint64 bookingNo, qint64 sheetNo, const QString &by, const QDate &today)
{
    Transaction t(db);
    const auto found = sheet(db, sheetNo);
    if (!found || found->regdNo.isEmpty())
        throw Refusal(NotFoundText, "txt_DocNO");

    QSqlQuery b = Db::exec(db,
                           "SELECT CUST_ID, DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_CODE = ? "
                           "AND DOC_NO = ?" +
                               Dialect::forUpdate(db),
                           {PackageBooking::DocCode, bookingNo});
    if (!b.next())
        throw Refusal(QStringLiteral("PACKAGE TOUR BOOKING NO : %1 NOT FOUND .....").arg(bookingNo),
                      "txt_DocNO");
    const QString status = b.value("DOC_STATUS").toString().trimmed();
    if (status != PackageBooking::Booked && status != PackageBooking::SheetSaved)
        throw Refusal(QStringLiteral("CANNOT ADD DUTYSHEET AS PACKAGE TOUR BOOKING NO : %1 IS %2 .....")
                          .arg(bookingNo)
                          .arg(status),
                      "txt_DocNO");
    if (found->billCustId != b.value("CUST_ID").toLongLong())
        throw Refusal(QStringLiteral("DUTYSHEET NO : %1 IS NOT BILLED TO THE CUSTOMER OF THIS BOOKING .....")
                          .arg(sheetNo),
                      "txt_DocNO");
    const QVariant other = Db::scalar(
        db,
        "SELECT DOC_NO FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCCODE = ? AND IN_DOCNO = ? "
        "AND DOC_NO <> ? ORDER BY DOC_NO",
        {DocCode, SheetCode, sheetNo, bookingNo});
    if (other.isValid())
        throw Refusal(QStringLiteral("DUTYSHEET NO : %1 IS ALREADY ADDED FOR PACKAGE TOUR NO : %2 .....")
                          .arg(sheetNo)
                          .arg(other.toLongLong()),
                      "txt_DocNO");

    // A sheet attached to this booking before takes back its row, live again whatever its status was.
    Journal::JournalRow again;
    again.set("IN_DOCDATE", found->docDate).set("UPDATE_BY", by.trimmed()).set("UPDATE_ON", today);
    const bool added = Journal::amend(db, Journal::RowKey(DocCode, bookingNo).naming(SheetCode, sheetNo),
                                      again, Journal::Amending::MadeLive) == 0;
    if (added) {
        Journal::JournalRow r;
        r.set("DOC_CODE", DocCode)
            .set("SUB_CODE", DocCode)
            .set("DOC_NO", bookingNo)
            .set("IN_DOCCODE", SheetCode)
            .set("IN_DOCNO", sheetNo)
            .set("IN_DOCDATE", found->docDate)
            .set("DOC_STATUS", Journal::Live)
            .set("CREATED_BY", by.trimmed())
            .set("CREATED_ON", today)
            .set("UPDATE_BY", by.trimmed())
            .set("UPDATE_ON", today);
        Journal::post(db, {r});
    }
    t.commit();
    return added;
}

} // namespace SheetAttachment
