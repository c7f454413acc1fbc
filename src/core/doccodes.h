#pragma once

#include <QString>

/// The DOC_CODE values that name the documents one area stores and others read or point at (IN_DOCCODE,
/// the counters, the registers' save naming), written once so that no area includes another for them.
namespace DocCodes {

/// A duty sheet.
inline const QString DutySheet = QStringLiteral("VHS001");
/// A duty sheet's tour line (TOUR_CODE).
inline const QString SheetTour = QStringLiteral("VHS002");
/// A customer's GST invoice of a duty sheet.
inline const QString Invoice = QStringLiteral("VHS003");
/// A package-tour booking.
inline const QString PackageBooking = QStringLiteral("CBPT01");

} // namespace DocCodes
