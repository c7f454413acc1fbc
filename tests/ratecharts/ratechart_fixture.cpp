#include "ratechart_fixture.h"

#include "core/db.h"

namespace ChartFixture {

void seed(const QSqlDatabase &db)
{
    for (const auto &[id, name] : {std::pair{1, "INNOVA AC"}, {2, "DZIRE AC"}, {3, "TEMPO"}})
        Db::exec(db, "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (?, ?)", {id, name});
    for (const auto &[id, name] : {std::pair{1, "DIESEL"}, {2, "PETROL"}})
        Db::exec(db, "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE, FUL_RATE) VALUES (?, ?, ?)",
                 {id, name, "95.50"});
    Db::exec(db, "INSERT INTO MST_TOURTYPE (TOURTYPE_ID, TOUR_TYPE, SHORT_CODE) VALUES (1, 'LOCAL', 'LOC')");
    Db::exec(db,
             "INSERT INTO MST_TOURTYPE (TOURTYPE_ID, TOUR_TYPE, SHORT_CODE) VALUES (2, 'AIRPORT', 'AIR')");
    Db::exec(db,
             "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_PHONE1, CUST_EMAIL, "
             "CUST_ADDRESS) "
             "VALUES (?, 'CFDH', 'ACME TRAVELS', '9876543210', NULL, '12 MG ROAD, PUNE')",
             {Customer});
    Db::exec(db,
             "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME, VO_PHONE1, VO_EMAIL, ADDRESS) "
             "VALUES (?, 'RAVI MOTORS', '9123456780', 'ravi@example.in', 'KOTHRUD')",
             {Owner});
    // Parties of their own, whose rows no list of the parties above may show.
    Db::exec(
        db,
        "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME) VALUES (?, 'CFDH', 'OTHER CUSTOMER')",
        {Customer + 1});
    Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (?, 'OTHER OWNER')", {Owner + 1});
}

qint64 partyOf(int chart)
{
    return chart == 2 ? Owner : Customer;
}

RateCharts::RateRow makeRow(int chart, qint64 brand, qint64 fuel, qint64 tourType, const char *tourRate)
{
    RateCharts::RateRow r;
    r.partyId = partyOf(chart);
    r.brandId = brand;
    r.fuelId = fuel;
    r.tourTypeId = tourType;
    r.tourRate = Money::fromText(tourRate);
    r.fuelRate = Money::fromText("92.40");
    r.kiloRate = Money::fromText("12.50");
    r.wrkHrs = 8;
    r.otRate = Money::fromText("150");
    return r;
}

int rowCount(int chart, const QSqlDatabase &db)
{
    return Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM M_TBL_CHART_%1").arg(chart)).toInt();
}

} // namespace ChartFixture
