#pragma once

#include <QSqlDatabase>

/// Advice notes of all three kinds with their tour lines, on top of AdviceFixture (owner 70 RAMESH TRAVELS,
/// vehicle 100 INNOVA CRYSTA OD02AB1234, driver 300 MOHAN DAS 9876500000, customer 500; sheet 900 invoiced as
/// 40). Every note credits owner 70; lines are LOCAL TRIP (LOC) unless said.
///
///   ANCP04 7001 APPRV 07/07/2026 on invoice 40, grand 4000.50; lines 21 04/07 CITY RUN tour 1000.00 NH
///   300.00
///          OT 250.00, 22 05/07 AIRPORT tour 1000.00; 1000.00 paid against sheet 900.
///   ANCP04 7000 CNCL  06/07/2026 on invoice 40, grand 999.00, stored balances 11.00 / 22.00; line 23 04/07
///          OLD CITY RUN tour 999.00 NH 300.00.
///   ANCP05 8001 APPRV 09/07/2026 on sheet 901 (M-77, MRS GITA, DNRI), grand 500.50; line 31 08/07 PURI
///          (OUTSTATION, OUT) tour 300.00 NH 150.00; 150.50 paid and 21.50 returned against sheet 901.
///   ANCP05 8000 CNCL  08/07/2026 on sheet 901, grand 400.00 (its lines are the sheet's).
///   ANCP05 8002 APPRV 11/07/2026 on sheet 903 (M-88, DNRI) whose driver 301 is owner 71's, grand 1000.00;
///          line 51 11/07 BEACH tour 700.00 NH 500.00.
///   ANCP06 9001 APPRV 10/07/2026 on sheet 902 (P-9, CBPT), grand 2500.00; lines 41 and 42 10/07 TEMPLE RUN
///          alike: tour 1200.00 OT 100.00.
///   ANCP06 9002 NC    10/07/2026 on sheet 902, grand 10.00.
namespace PayablesFixture {

void seed(const QSqlDatabase &db);

} // namespace PayablesFixture
