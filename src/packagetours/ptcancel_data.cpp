#include "packagetours/ptcancel_data.h"

#include "core/fields.h"
#include "core/journal.h"
#include "packagetours/ptlists_data.h"

#include <QSqlQuery>
#include <QStringList>

namespace PackageTourCancel {

namespace {

using FieldValues::amount;
using FieldValues::text;

QVariant valueOrNull(const QSqlQuery &q, const char *column)
{
    const QVariant v = q.value(QString::fromLatin1(column));
    return v.isNull() ? QVariant() : v;
}

std::optional<ShownSheet> liveSheet(const QSqlDatabase &db, const QVariant &dsNo)
{
    if (dsNo.isNull() || dsNo.toLongLong() <= 0)
        return std::nullopt;
    // The sheet alone decides; its masters only describe it, and a missing one leaves its field empty.
    QSqlQuery q = Db::exec(db,
                           "SELECT s.MDS_NO, s.DOC_DATE, b.VEH_BRAND, v.VEH_REGDNO, d.DRV_NAME, o.VO_NAME "
                           "FROM M_TBL_DUTYSHEET s "
                           "LEFT JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = s.VEH_ID "
                           "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
                           "LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID "
                           "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = s.VO_ID "
                           "WHERE s.DOC_CODE = ? AND s.DOC_NO = ? AND s.DOC_STATUS <> ?",
                           {PackageTourLists::SheetCode, dsNo.toLongLong(), Journal::Cancelled});
    if (!q.next())
        return std::nullopt;
    return ShownSheet{text(q, "MDS_NO"),     valueOrNull(q, "DOC_DATE"), text(q, "VEH_BRAND"),
                      text(q, "VEH_REGDNO"), text(q, "DRV_NAME"),        text(q, "VO_NAME")};
}

QString chargesText(Money charges)
{
    return QStringList{QStringLiteral("CANNOT PROCEED WITH CBPT CANCELLATION AS "),
                       QStringLiteral(" TOTAL AMOUNT : ") + charges.toString(),
                       QStringLiteral(" OF CHARGE FOR PACKAGE TOUR IS PENDING AGAINST CBPT "),
                       QStringLiteral(" CANCEL CFPT01 FIRST BEFORE PROCEEDING...")}
        .join(QStringLiteral("\r\n"));
}

} // namespace

std::optional<ShownBooking> findBooking(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q = Db::exec(
        db,
        "SELECT p.DOC_NO, p.DOC_DATE, p.CUST_ID, c.CUSTOMER_NAME, c.CUST_TYPE, p.TOUR_SHORTDESC, "
        "p.TOUR_STRT_DT, "
        "p.NOOF_CUST, t.TOTAL_AMOUNT, t.EXT_AMOUNT, t.WCT_AMOUNT, t.ST_AMOUNT, t.SC_AMOUNT, t.DISC_AMOUNT, "
        "t.GRAND_TOTAL, (SELECT " +
            Dialect::sumPaise(db, "r.CR_AMT") +
            " FROM M_TBL_TRANSACTION r WHERE r.DOC_CODE = ? AND r.IN_DOCCODE = p.DOC_CODE AND r.IN_DOCNO = "
            "p.DOC_NO AND r.DOC_STATUS = ?) AS PAID_PAISE, p.DS_NO, p.DOC_STATUS, p.CREATED_ON, "
            "p.CREATED_BY, "
            "p.UPDATE_ON, p.UPDATE_BY, p.CNCL_ON, p.CNCL_BY, p.REASON_CNCL "
            "FROM M_TBL_PACKAGE_BOOKINGS p "
            "INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = p.CUST_ID "
            "INNER JOIN M_TBL_TRANSACTION t ON t.DOC_CODE = p.DOC_CODE AND t.DOC_NO = p.DOC_NO "
            "WHERE p.DOC_CODE = ? AND p.DOC_NO = ?",
        {PackageTourLists::ReceiptCode, Journal::Live, PackageTourLists::BookingCode, docNo});
    if (!q.next())
        return std::nullopt;
    ShownBooking b;
    b.docNo = q.value("DOC_NO").toLongLong();
    b.docDate = valueOrNull(q, "DOC_DATE");
    b.custId = q.value("CUST_ID").toLongLong();
    b.custName = text(q, "CUSTOMER_NAME");
    b.custType = text(q, "CUST_TYPE");
    b.shortDesc = text(q, "TOUR_SHORTDESC");
    b.tourDate = valueOrNull(q, "TOUR_STRT_DT");
    b.persons = q.value("NOOF_CUST").toLongLong();
    b.tour = amount(q, "TOTAL_AMOUNT");
    b.extra = amount(q, "EXT_AMOUNT");
    b.wct = amount(q, "WCT_AMOUNT");
    b.st = amount(q, "ST_AMOUNT");
    b.sc = amount(q, "SC_AMOUNT");
    b.disc = amount(q, "DISC_AMOUNT");
    b.grand = amount(q, "GRAND_TOTAL");
    b.paid = Money::fromPaiseVariant(q.value("PAID_PAISE"));
    b.balance = b.grand - b.paid;
    b.dsNo = valueOrNull(q, "DS_NO");
    b.status = text(q, "DOC_STATUS");
    b.createdOn = valueOrNull(q, "CREATED_ON");
    b.createdBy = text(q, "CREATED_BY");
    b.updateOn = valueOrNull(q, "UPDATE_ON");
    b.updateBy = text(q, "UPDATE_BY");
    b.cnclOn = valueOrNull(q, "CNCL_ON");
    b.cnclBy = text(q, "CNCL_BY");
    b.reason = text(q, "REASON_CNCL");
    b.sheet = liveSheet(db, b.dsNo);
    return b;
}

std::optional<Refusal> bookingRefusal(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q = Db::exec(
        db,
        "SELECT (SELECT " + Dialect::sumPaise(db, "GRAND_TOTAL") +
            " FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCCODE = ? AND IN_DOCNO = ? AND DOC_STATUS = "
            "?), "
            "(SELECT " +
            Dialect::sumPaise(db, "CR_AMT") +
            " FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCCODE = ? AND IN_DOCNO = ? AND DOC_STATUS = "
            "?), "
            "(SELECT COUNT(*) FROM M_TBL_PACKAGE_BOOKINGS p INNER JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = ? "
            "AND s.DOC_NO = p.DS_NO WHERE p.DOC_CODE = ? AND p.DOC_NO = ? AND p.DS_NO > 0 AND s.DOC_STATUS "
            "<> ?), "
            "(SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCCODE = ? AND IN_DOCNO = ? "
            "AND DOC_STATUS = ?)",
        {PackageTourLists::ChargeCode, PackageTourLists::BookingCode, docNo, Journal::Live,
         PackageTourLists::ReceiptCode, PackageTourLists::BookingCode, docNo, Journal::Live,
         PackageTourLists::SheetCode, PackageTourLists::BookingCode, docNo, Journal::Cancelled,
         PackageTourLists::InvoiceCode, PackageTourLists::BookingCode, docNo, Journal::Live});
    if (!q.next())
        return std::nullopt;
    if (const Money charges = Money::fromPaiseVariant(q.value(0)); charges > Money())
        return Refusal(chargesText(charges));
    if (Money::fromPaiseVariant(q.value(1)) > Money())
        return Refusal(QStringLiteral("AMOUNT PAYMENT IS STILL PENDING...., FIRST CANCEL FUND RECV BEFORE "
                                      "PROCEEDING WITH CANCELLATION ...."));
    if (q.value(2).toLongLong() > 0)
        return Refusal(QStringLiteral("DUTYSHEET IS STILL PENDING, CANCEL DUTYSHEET BEFORE PROCEEDING...."));
    if (q.value(3).toLongLong() > 0)
        return Refusal(
            QStringLiteral("TAX INVOICE ( CBPT03 ) IS STILL LIVE FOR THIS CBPT, CANCEL CBPT03 BEFORE "
                           "PROCEEDING...."));
    return std::nullopt;
}

void cancelBooking(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason)
{
    Transaction t(db);
    // The booking row is held from here to the commit, so what is checked below stays true for this change.
    QSqlQuery q = Db::exec(db,
                           "SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_CODE = ? AND DOC_NO = ?" +
                               Dialect::forUpdate(db),
                           {PackageTourLists::BookingCode, docNo});
    if (!q.next())
        throw Refusal(Journal::notFoundText(PackageTourLists::BookingCode, docNo));
    if (q.value(0).toString().trimmed() == Journal::Cancelled)
        throw Refusal(Journal::alreadyCancelledText(PackageTourLists::BookingCode, docNo));
    if (const auto refusal = bookingRefusal(db, docNo))
        throw *refusal;
    if (Journal::cancel(db, {PackageTourLists::BookingCode}, docNo, by, reason) != 1)
        throw Refusal(Journal::alreadyCancelledText(PackageTourLists::BookingCode, docNo));
    const QSqlQuery u =
        Db::exec(db,
                 "UPDATE M_TBL_PACKAGE_BOOKINGS SET DOC_STATUS = ?, CNCL_ON = " + Dialect::now(db) +
                     ", CNCL_BY = ?, REASON_CNCL = ? WHERE DOC_CODE = ? AND DOC_NO = ? AND "
                     "DOC_STATUS <> ?",
                 {Journal::Cancelled, by.trimmed(),
                  TextBounds::bounded(db, "M_TBL_PACKAGE_BOOKINGS", "REASON_CNCL", reason.trimmed(),
                                      Journal::ReasonField),
                  PackageTourLists::BookingCode, docNo, Journal::Cancelled});
    // Another workstation's cancel that slipped in between is no second cancellation.
    if (u.numRowsAffected() != 1)
        throw Refusal(Journal::alreadyCancelledText(PackageTourLists::BookingCode, docNo));
    t.commit();
}

std::optional<ShownInvoice> findInvoice(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT a.DOC_NO, a.DOC_DATE, c.CUSTOMER_NAME, p.TOUR_SHORTDESC, p.TOUR_STRT_DT, "
                 "p.TOUR_END_DT, a.ST_AMOUNT, a.GRAND_TOTAL, a.DOC_STATUS, a.CREATED_BY, a.CREATED_ON, "
                 "a.CNCL_BY, a.CNCL_ON FROM M_TBL_TRANSACTION a "
                 "INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = a.TO_CUSTID "
                 "INNER JOIN M_TBL_PACKAGE_BOOKINGS p ON p.DOC_CODE = a.IN_DOCCODE AND p.DOC_NO = "
                 "a.IN_DOCNO WHERE a.DOC_CODE = ? AND a.DOC_NO = ?",
                 {PackageTourLists::InvoiceCode, docNo});
    if (!q.next())
        return std::nullopt;
    ShownInvoice i;
    i.docNo = q.value("DOC_NO").toLongLong();
    i.docDate = valueOrNull(q, "DOC_DATE");
    i.custName = text(q, "CUSTOMER_NAME");
    i.tourDesc = text(q, "TOUR_SHORTDESC");
    i.tourStart = valueOrNull(q, "TOUR_STRT_DT");
    i.tourEnd = valueOrNull(q, "TOUR_END_DT");
    i.totalTax = amount(q, "ST_AMOUNT");
    i.grand = amount(q, "GRAND_TOTAL");
    i.status = text(q, "DOC_STATUS");
    i.createdBy = text(q, "CREATED_BY");
    i.createdOn = valueOrNull(q, "CREATED_ON");
    i.cnclBy = text(q, "CNCL_BY");
    i.cnclOn = valueOrNull(q, "CNCL_ON");
    return i;
}

void cancelInvoice(const QSqlDatabase &db, qint64 docNo, const QString &by)
{
    Journal::cancelDocument(db, {PackageTourLists::InvoiceCode}, docNo, by, QString());
}

} // namespace PackageTourCancel
