#pragma once

#include "ratecharts/ratecharts_data.h"

#include <QSqlDatabase>

/// Masters and parties the rate chart tests work on: brands INNOVA AC (1), DZIRE AC (2), TEMPO (3); fuels
/// DIESEL (1), PETROL (2); tour types LOCAL/LOC (1), AIRPORT/AIR (2); customers 101 and 102, vehicle owners
/// 201 and 202.
namespace ChartFixture {

inline constexpr qint64 Customer = 101;
inline constexpr qint64 Owner = 201;

void seed(const QSqlDatabase &db);
/// The party of the chart (customer 101 for chart 1, owner 201 for chart 2).
qint64 partyOf(int chart);
/// A row of the chart's party for that brand, fuel and tour type with a few rates set.
RateCharts::RateRow makeRow(int chart, qint64 brand, qint64 fuel, qint64 tourType,
                            const char *tourRate = "1500");
/// Rows in the chart's table.
int rowCount(int chart, const QSqlDatabase &db);

} // namespace ChartFixture
