#pragma once

#include "core/bynameonly.h"
#include "core/fields.h"
#include "core/money.h"
#include "ratecharts/ratecharts_data.h"
#include "sheetbills/tourlines_data.h"

#include <optional>

/// What a vehicle owner is paid for one tour, from the owner's rate-chart-2 row and the duty sheet's tour
/// line. Shared by every advice note (ANCP04, ANCP05, ANCP06); pure arithmetic, no database and no window.
namespace OwnerPricing {

/// The owner's charges of one tour; the row total is their sum, so the total always agrees with its printed
/// parts. Built by member name: nine amounts given by position could be swapped unseen.
struct Charges
{
    [[no_unique_address]] ByNameOnly byNameOnly;
    Money tour;         // the owner's tour amount (chart 2)
    Money km;           // the fuel cost of the distance
    Money overtime;     // as the tour line charged it
    Money nightHold;    // the tour line's
    Money pickup;       // the tour line's
    Money drop;         // the tour line's
    Money parkFee;      // the tour line's
    Money drvAllowance; // the tour line's
    Money maintenance;  // the tour line's
    Money lube;         // the lubricant allowance (advice notes of DNRI duty sheets)

    /// The one rule for an advice row's total: every charge above, each already at paise.
    Money total() const;
};

/// price ÷ mileage × distance, exact, then to paise with halves away from zero. None when the mileage is 0 or
/// the result cannot be held.
std::optional<Money> fuelCost(Money fuelPrice, const FieldValues::Decimal &mileage,
                              const FieldValues::Decimal &distance);
/// amount × quantity (a rate per km or per hour times km or hours), to paise with halves away from zero.
Money times(Money rate, const FieldValues::Decimal &quantity);

/// The owner's figures of one tour line.
struct TourPrice
{
    /// False when the owner has no chart-2 row for the line's brand, fuel and tour type, or that row's
    /// mileage is 0: the chart's amounts are then 0 and the tour cannot be credited until it is priced.
    bool priced = false;
    Charges charges;
    Money kmAmount1; // distance × the chart's km rate: shown, not paid
    Money total;     // charges.total()
    QString mileage; // the chart's km a litre, as stored ("12", "12.5"); empty without a chart row
};

/// Prices the tour line for its vehicle's owner from the owner's chart-2 row (none: no row for the line's
/// brand, fuel and tour type). The tour amount is the chart's rate whatever the customer was billed; the km
/// amount is the fuel cost of the whole distance at the line's current fuel price; overtime, night holding,
/// pickup, drop, parking fee, driver allowance and maintenance are the line's own amounts.
TourPrice priceTour(const std::optional<RateCharts::RateRow> &chart2, const TourLines::TourLine &line);

} // namespace OwnerPricing
