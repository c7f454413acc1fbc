#include "tst_tourlines_fixture.h"

#include "hirefixture.h"

namespace TourLineFixture {

qint64 seed(const QSqlDatabase &db)
{
    HireFixture::seed(db);
    Db::exec(
        db,
        "INSERT INTO M_TBL_CHART_1 (CHART_ID, CUST_ID, VEH_BRANDID, FUL_ID, TOURTYPE_ID, TOUR_RATE, "
        "FUL_RATE, "
        "W_PAY_FUEL_DIFF, MILEAGE_DIST, DIST_FIXED, RATE_DIST_FIXED, DIST_UPTO, KILO_RATE, RATE_EXCESS_DIST, "
        "WRK_HRS, OT_RATE, NIGHT_HOLD_RATE, PICKUP_RATE, DROP_RATE, DRV_ALLOWANCE, MAINTENANCE_CHRG, "
        "LUBE_LT, "
        "LUBE_DIST, LUBE_RATE) VALUES (41, 500, 1, 1, 1, 1500.00, 90.00, 'Y', 11, 'N', 'Y', 100, 5.00, "
        "14.00, "
        "8, 150.00, 500.00, 300.00, 350.00, 200.00, 50.00, 2, 1000, 300.00)");
    return HireFixture::storeSheet(db, HireFixture::validForm("DOFE"));
}

TourLines::TourLineEntry entry(const QSqlDatabase &db, qint64 docNo)
{
    TourLines::TourLineEntry e;
    e.docNo = docNo;
    e.tourDate = QDate(2026, 5, 4);
    e.tourTypeId = 1;
    e.tourType = "LOCAL";
    e.tourDesc = "CITY RUN";
    e.custId = 500;
    e.partyName = "ODISHA MINING CORP";
    e.vehId = 100;
    e.brandId = 1;
    e.fulId = 1;
    e.brand = "INNOVA CRYSTA";
    e.fulType = "DIESEL";
    e.rates = *TourLines::chartRates(db, 500, 1, 1, 1);
    e.inputs.distToured = 130;
    e.inputs.hoursWorked = 10 * TourLines::QuantityScale;
    e.inputs.currentFuelPrice = Money::fromPaise(9050);
    e.inputs.tourAmount = e.rates.tourRate;
    e.inputs.pickupAmount = e.rates.pickupRate;
    e.inputs.dropAmount = e.rates.dropRate;
    e.inputs.nightHoldAmount = e.rates.nightHoldRate;
    e.inputs.drvAllowance = e.rates.drvAllowance;
    e.inputs.maintenance = e.rates.maintenance;
    return e;
}

} // namespace TourLineFixture
