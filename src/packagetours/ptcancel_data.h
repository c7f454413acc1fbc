#pragma once

#include "core/money.h"
#include "core/refusal.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

/// Cancelling a package-tour booking (CBPT01) and a package-tour tax invoice (CBPT03): what their
/// cancellation windows show, what still stands against a booking, and the cancellations themselves, each one
/// conditional transaction.
namespace PackageTourCancel {

/// The duty sheet a booking names, as the cancellation shows it: the live sheet with whatever of its
/// vehicle, brand, driver and owner rows still exist.
struct ShownSheet
{
    QString mdsNo;
    QVariant docDate;
    QString vehicleType, regdNo, driverName, ownerName;
};

/// A booking with its customer and CBPT01 journal row.
struct ShownBooking
{
    qint64 docNo = 0;
    QVariant docDate;
    qint64 custId = 0;
    QString custName, custType, shortDesc;
    QVariant tourDate;
    qint64 persons = 0;
    Money tour, extra, wct, st, sc, disc, grand;
    Money paid;    // the live FRCR06 receipts against it
    Money balance; // grand - paid (Booking_Balance)
    QVariant dsNo; // null before a duty sheet was saved for it
    QString status;
    QVariant createdOn, updateOn, cnclOn;
    QString createdBy, updateBy, cnclBy, reason;
    std::optional<ShownSheet> sheet; // the live duty sheet, when there is one
};

/// The booking with that number, its customer and its CBPT01 row (whatever their statuses); nullopt when
/// any of the three is missing. Throws DbError.
std::optional<ShownBooking> findBooking(const QSqlDatabase &db, qint64 docNo);

/// What still stands against cancelling the booking, in the order the office checks it: its live charges,
/// the money received against it, its live duty sheet, its live tax invoice. Each compares the exact sum, so
/// 0.50 still standing refuses. nullopt when nothing stands. Throws DbError.
std::optional<Refusal> bookingRefusal(const QSqlDatabase &db, qint64 docNo);

/// Cancels the booking and its CBPT01 journal row with the server's time, the user and the reason, in one
/// transaction that checks again, on the rows it changes, that the booking is live and that nothing stands
/// against it; both rows change or neither (a booking another workstation cancelled meanwhile is refused).
/// Its CBPT02 row, receipts, charges, invoice and duty sheet are not touched. Throws Refusal or DbError.
void cancelBooking(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason);

/// A CBPT03 invoice with its customer and booking.
struct ShownInvoice
{
    qint64 docNo = 0;
    QVariant docDate;
    QString custName, tourDesc;
    QVariant tourStart, tourEnd;
    Money totalTax, grand;
    QString status;
    QVariant createdOn, cnclOn;
    QString createdBy, cnclBy;
};

/// The invoice with that number, whatever its status; nullopt when it, its customer or its booking is
/// missing. Throws DbError.
std::optional<ShownInvoice> findInvoice(const QSqlDatabase &db, qint64 docNo);

/// Cancels the invoice's journal row (server time, user; no reason). Its GST lines keep their link, the
/// booking is not touched. Refused when it is cancelled already or gone. Throws Refusal or DbError.
void cancelInvoice(const QSqlDatabase &db, qint64 docNo, const QString &by);

} // namespace PackageTourCancel
