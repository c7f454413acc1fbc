#pragma once

#include <QString>
#include <QStringList>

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

/// The journal's codes whose rows are no document of their own but part of one of another code under the
/// same number: the second row of a two-row document (a customer receipt's customer row under FRDB03, an
/// owner payment's owner row under FTCR04, an owner receipt's owner row under FRDB04, a transfer's
/// receiving bank under FTCB01, a package-tour receipt's customer row under FRDB06), the booking's zero row
/// and the duty sheets attached to the booking (under CBPT01).
inline const QStringList PartOfAnotherDocument = {"FRCR03", "FTDB04", "FRCR04", "FTDB01",
                                                  "FRCR06", "CBPT02", "VBPT01"};

} // namespace DocCodes
