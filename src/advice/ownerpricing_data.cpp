#include "advice/ownerpricing_data.h"

#include <limits>

namespace OwnerPricing {

namespace {

FieldValues::Decimal decimalOr0(const QString &text)
{
    return FieldValues::readDecimal(text).value_or(FieldValues::Decimal{});
}

} // namespace

Money Charges::total() const
{
    return tour + km + overtime + nightHold + pickup + drop + parkFee + drvAllowance + maintenance + lube;
}

std::optional<Money> fuelCost(Money fuelPrice, const FieldValues::Decimal &mileage,
                              const FieldValues::Decimal &distance)
{
    if (mileage.units == 0)
        return std::nullopt;
    // paise × km × 10^mileageScale / (mileage units × 10^distanceScale): one division, nothing lost before
    // it.
    const __int128 n = __int128(fuelPrice.paise()) * distance.units * pow10(mileage.scale);
    const __int128 d = __int128(mileage.units) * pow10(distance.scale);
    const auto paise = roundedDivideWide(n, d, Money::Rounding::HalfUp);
    if (!paise)
        return std::nullopt;
    return Money::fromPaise(*paise);
}

Money times(Money rate, const FieldValues::Decimal &quantity)
{
    return Money::fromPaise(
        roundedDivideWide(__int128(rate.paise()) * quantity.units, pow10(quantity.scale), Money::Rounding::HalfUp)
            .value_or(0));
}

TourPrice priceTour(const std::optional<RateCharts::RateRow> &chart2, const TourLines::TourLine &line)
{
    TourPrice p;
    Charges &c = p.charges;
    c.overtime = line.otAmount;
    c.nightHold = line.nhAmount;
    c.pickup = line.pickAmount;
    c.drop = line.dropAmount;
    c.parkFee = line.parkfeeAmount;
    c.drvAllowance = line.drvAllowance;
    c.maintenance = line.maintenanceChrg;
    if (chart2) {
        const FieldValues::Decimal distance = decimalOr0(line.distToured);
        const FieldValues::Decimal mileage{chart2->mileageHundredths, 2};
        p.mileage = RateCharts::plainDecimal(chart2->mileageHundredths);
        p.kmAmount1 = times(chart2->kiloRate, distance);
        const std::optional<Money> km = fuelCost(line.currFulPrice, mileage, distance);
        p.priced = km.has_value();
        if (p.priced) {
            c.tour = chart2->tourRate;
            c.km = *km;
        }
    }
    p.total = c.total();
    return p;
}

} // namespace OwnerPricing
