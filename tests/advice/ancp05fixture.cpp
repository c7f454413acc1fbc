#include "ancp05fixture.h"

#include "advicefixture.h"
#include "core/db.h"

#include <QDate>

namespace Ancp05Fixture {

void seed(const QSqlDatabase &db)
{
    AdviceFixture::seed(db);
    const QStringList statements = {
        "INSERT INTO M_TBL_CHART_2 (CHART_ID, VO_ID, VEH_BRANDID, FUL_ID, TOURTYPE_ID, TOUR_RATE, FUL_RATE, "
        "W_PAY_FUEL_DIFF, MILEAGE_DIST, DIST_FIXED, DIST_UPTO, KILO_RATE, WRK_HRS, OT_RATE, NIGHT_HOLD_RATE, "
        "PICKUP_RATE, DROP_RATE, LUBE_LT, LUBE_DIST, LUBE_RATE) "
        "VALUES (62, 70, 1, 1, 2, 3000.00, 90.00, 'N', 10, 'Y', 100, 9.50, 8, 150.00, 300.00, 200.00, "
        "150.00, "
        "2, 1000, 350.00)",
        "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID) "
        "VALUES (101, 71, 1, 'OD02CD5678', 1)",
        "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME) VALUES (301, 71, 'RAJU')",
    };
    for (const QString &s : statements)
        Db::exec(db, s);
    Db::exec(db,
             "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CUSTOMER_NAME, BILL_CUST_ID, VO_ID, "
             "VEH_ID, DRV_ID, MDS_NO, NOOF_DAYS, DOC_STATUS) "
             "VALUES ('VHS001', ?, ?, 'MRS GITA', 500, 70, 100, 300, 'M-77', 1, 'DNRI')",
             {QDate(2026, 7, 8), Sheet});
}

Ancp05::TourInput newRow(const QSqlDatabase &db, qint64 tourTypeId)
{
    return rowFor(db, Ancp05::findSheet(db, Sheet).value(), tourTypeId, QDate(2026, 7, 8));
}

Ancp05::TourInput rowFor(const QSqlDatabase &db, const Ancp05::SheetDetails &sheet, qint64 tourTypeId,
                         const QDate &tourDate)
{
    const auto fuel = TourLines::vehicleBrandFuel(db, sheet.vehId).value();
    const auto chart = Ancp05::chartRow(db, sheet.voId, fuel.brandId, fuel.fulId, tourTypeId).value();
    Ancp05::TourInput in;
    in.sheetNo = sheet.sheetNo;
    in.custId = sheet.custId;
    in.vehId = sheet.vehId;
    in.brandId = fuel.brandId;
    in.fulId = fuel.fulId;
    in.fulType = fuel.fulType;
    in.tourTypeId = tourTypeId;
    in.tourDate = tourDate;
    Ancp05::applyChart(in, chart);
    in.tourAmount = chart.tourRate.toString();
    in.otRate = chart.otRate.toString();
    in.pickAmount = chart.pickupRate.toString();
    in.dropAmount = chart.dropRate.toString();
    in.nhAmount = chart.nightHoldRate.toString();
    in.currFuelPrice = fuel.fuelRate.toString();
    in.hrsWrkd = "0";
    in.distToured = "0";
    in.parkFee = "0.00";
    return in;
}

Ancp05::TourInput localTour(const QSqlDatabase &db, const Ancp05::SheetDetails &sheet)
{
    Ancp05::TourInput in = rowFor(db, sheet, 1, sheet.sheetDate);
    in.description = "CITY RUN";
    in.hrsWrkd = "10";
    in.distToured = "90";
    in.currFuelPrice = "95.25";
    return in;
}

Ancp05::TourInput outstationTour(const QSqlDatabase &db, const Ancp05::SheetDetails &sheet)
{
    Ancp05::TourInput in = rowFor(db, sheet, 2, sheet.sheetDate);
    in.description = "PURI";
    in.tourDate = sheet.sheetDate.addDays(1);
    in.hrsWrkd = "8";
    in.distToured = "250";
    in.pickup = true;
    in.nightHold = true;
    in.parking = true;
    in.parkFee = "50.00";
    return in;
}

Ancp05::TourInput localTour(const QSqlDatabase &db)
{
    return localTour(db, Ancp05::findSheet(db, Sheet).value());
}

Ancp05::TourInput outstationTour(const QSqlDatabase &db)
{
    return outstationTour(db, Ancp05::findSheet(db, Sheet).value());
}

} // namespace Ancp05Fixture
