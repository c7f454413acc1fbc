#pragma once

#include "sheetbills/tourlines_data.h"

#include <QSqlDatabase>

/// A DOFE duty sheet of customer 500 (rate chart 1) with vehicle 100 (INNOVA CRYSTA, DIESEL at 90.50), and
/// the customer's chart-1 row 41 for LOCAL tours: 1500.00 a tour, 8 hours, overtime 150.00, km 5.00 up to a
/// 100 km slab and 14.00 beyond, fuel escalation at 90.00 and 11 km a litre, pickup 300.00, drop 350.00,
/// night hold 500.00, driver allowance 200.00, maintenance 50.00.
namespace TourLineFixture {

/// Seeds the hire registers and the chart row; returns the number of the stored DOFE sheet.
qint64 seed(const QSqlDatabase &db);

/// A LOCAL line of that sheet, priced from row 41: 130 km and 10 hours, nothing ticked.
/// Its figures: km 924.55 (A 500.00, C 420.00, fuel 4.55), overtime 300.00, line total 2974.55.
TourLines::TourLineEntry entry(const QSqlDatabase &db, qint64 docNo);

} // namespace TourLineFixture
