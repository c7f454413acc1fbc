#pragma once

#include "advice/ancp05_data.h"

#include <QSqlDatabase>

/// A DNRI duty sheet waiting for its advice note, on top of the invoiced sheet of AdviceFixture.
///
/// Sheet 901 (M-77, 08/07/2026, passenger MRS GITA, bill to customer 500 ODISHA MINING CORP), owner 70 with
/// vehicle 100 (INNOVA CRYSTA, DIESEL at 90.00 today) and driver 300. The owner's chart 2 for that brand and
/// fuel:
///   61 LOCAL TRIP: tour 1000.00, fuel 90.00, pays fuel difference, 12 km a litre, every km at 9.00, 8 hours,
///      overtime 100.00 an hour, no lube;
///   62 OUTSTATION: tour 3000.00, fuel 90.00, no fuel difference, 10 km a litre, first 100 km included, 9.50
///   a
///      km beyond, 8 hours, overtime 150.00, pickup 200.00, drop 150.00, night hold 300.00, lube 2 litres a
///      1000 km at 350.00.
/// Owner 71 (SURESH MOTORS) has vehicle 101 and driver 301, for a change of owner.
namespace Ancp05Fixture {

inline constexpr qint64 Sheet = 901;

void seed(const QSqlDatabase &db);
/// The editor's input for a new row of the sheet with the chart-2 row of that tour type filled in, typed
/// values empty.
Ancp05::TourInput newRow(const QSqlDatabase &db, qint64 tourTypeId);
/// The same for any sheet found, with that tour date.
Ancp05::TourInput rowFor(const QSqlDatabase &db, const Ancp05::SheetDetails &sheet, qint64 tourTypeId,
                         const QDate &tourDate);

/// The two tours the tests price by hand from the chart-2 rows, on a sheet found:
///   LOCAL TRIP on the sheet's day, 10 hours, 90 km, diesel at 95.25 today:
///     overtime 2 h × 100.00 = 200.00; km 90 × 9.00 = 810.00; fuel difference 5.25 ÷ 12 × 90 = 39.375 →
///     39.38; total 1000.00 + 849.38 + 200.00 = 2049.38
///   OUTSTATION the day after, 8 hours, 250 km, pickup and night hold ticked, parking 50.00:
///     no overtime; km beyond the 100 included 150 × 9.50 = 1425.00, no fuel difference; lube 250 ÷ 1000 × 2
///     = 0.5 l × 350.00 = 175.00; total 3000.00 + 1425.00 + 200.00 + 300.00 + 50.00 + 175.00 = 5150.00
Ancp05::TourInput localTour(const QSqlDatabase &db, const Ancp05::SheetDetails &sheet);
Ancp05::TourInput outstationTour(const QSqlDatabase &db, const Ancp05::SheetDetails &sheet);
/// The same on sheet 901.
Ancp05::TourInput localTour(const QSqlDatabase &db);
Ancp05::TourInput outstationTour(const QSqlDatabase &db);

} // namespace Ancp05Fixture
