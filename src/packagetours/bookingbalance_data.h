#pragma once

#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

/// What the package-tour documents need of a booking (CBPT01): its code, the two statuses of a booking still
/// open, and what it still owes. The booking window and its data build on these in bookings/bookings_data.h.
namespace PackageBooking {

inline const QString DocCode = QStringLiteral("CBPT01");
inline const QString Booked = QStringLiteral("PTWA");     // no duty sheet yet
inline const QString SheetSaved = QStringLiteral("PTWC"); // a duty sheet is saved for it

/// What the booking still owes: the grand total of its CBPT01 row (whatever its status) less its live FRCR06
/// receipts. nullopt when the booking has no CBPT01 row.
std::optional<Money> Booking_Balance(const QSqlDatabase &db, qint64 docNo);

/// Settles the booking ("APPRV") when what it still owes, made a whole number of rupees (halves to even), is
/// 0 or less, overpaid included. A booking already settled or cancelled is left as it is; the status is
/// tested by the UPDATE itself, so two workstations settling at once write once. Runs inside the caller's
/// transaction when there is one. True when this call settled the booking.
bool settleIfPaid(const QSqlDatabase &db, qint64 docNo);

} // namespace PackageBooking
