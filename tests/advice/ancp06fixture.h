#pragma once

#include "advice/ancp06_data.h"

#include <QSqlDatabase>

/// Package-tour duty sheets for the ANCP06 advice note, on top of the DNRI fixture (same owner, vehicle,
/// driver, tour types and chart 2).
///
/// Customer 600 MR ANIL PANDA is a package-tour customer ("CBPT"); 601 is one typed "cbpt" in small letters.
/// Sheet 902 (M-88, 12/07/2026, passenger MR ANIL PANDA, status CBPT) is billed to 600 and was made for
/// booking CBPT01 41 of 05/07/2026 "PURI KONARK 3N"; sheet 903 (status CBPT) is billed to the corporate
/// customer 500; sheet 904 to 601. Owner 70 with vehicle 100 and driver 300 runs them all.
namespace Ancp06Fixture {

inline constexpr qint64 Sheet = 902;
inline constexpr qint64 CorporateSheet = 903;
inline constexpr qint64 SmallLettersSheet = 904;
inline constexpr qint64 Booking = 41;

void seed(const QSqlDatabase &db);
/// The editor's input for a new row of sheet 902 with the chart-2 row of that tour type filled in.
Ancp05::TourInput newRow(const QSqlDatabase &db, qint64 tourTypeId);
/// The DNRI fixture's two hand-priced tours on sheet 902: LOCAL TRIP on 12/07 (2049.38) and OUTSTATION on
/// 13/07 (5150.00).
Ancp05::TourInput localTour(const QSqlDatabase &db);
Ancp05::TourInput outstationTour(const QSqlDatabase &db);

} // namespace Ancp06Fixture
