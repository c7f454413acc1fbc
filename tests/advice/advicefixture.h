#pragma once

#include <QSqlDatabase>

/// An invoiced duty sheet ready for an advice note.
///
/// Owner 70 (RAMESH TRAVELS) with vehicle 100 (INNOVA CRYSTA, DIESEL) and driver 300 (MOHAN DAS); customer
/// 500. Owner's chart-2 row 61 for LOCAL (tour type 1): 1000.00 a tour, 12 km a litre, 9.00 a km, fuel 90.00.
/// Customer's chart-1 rates: LOCAL 1500.00, OUTSTATION 3000.00.
/// Duty sheet 900 (M-55), invoiced as VHS003 number 40 on 06/07/2026 (grand total 5000.00, APPRV), with two
/// LOCAL tour lines:
///   11 on 04/07/2026 "CITY RUN": billed 1500.00, 120 km at 100.00 a litre, overtime 250.00, pickup 200.00,
///      night hold 300.00, parking 50.00, driver allowance 100.00, maintenance 75.00
///      owner: tour 1000.00 + km 1000.00 + 250 + 300 + 200 + 50 + 100 + 75 = 2975.00
///   12 on 05/07/2026 "AIRPORT": billed 1800.00, 45 km at 96.50 a litre, no other charge
///      owner: tour 1000.00 + km 361.88 (361.875) = 1361.88
namespace AdviceFixture {

inline constexpr qint64 Invoice = 40;
inline constexpr qint64 Sheet = 900;
inline constexpr qint64 Owner = 70;

void seed(const QSqlDatabase &db);
/// Adds an OUTSTATION line (id 13, 06/07/2026) for which the owner has no chart-2 row.
void addUnpricedLine(const QSqlDatabase &db);
/// A payment (FTCR04 and its FTDB04 twin) or a receipt (FRCR04 and FRDB04) against the sheet.
void pay(const QSqlDatabase &db, qint64 docNo, const char *amount, const char *status = "APPRV");
void receive(const QSqlDatabase &db, qint64 docNo, const char *amount, const char *status = "APPRV");

} // namespace AdviceFixture
