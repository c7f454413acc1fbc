#include "core/figures.h"

#include <QRegularExpression>
#include <array>
#include <utility>

namespace TypedFigures {

namespace {

// Fifteen digits before the point are what a typed figure holds: a box holds no more.
const QRegularExpression &decimalShape()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{0,15})(?:\\.(\\d{0,2}))?$"));
    return re;
}

const QRegularExpression &wholeShape()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{0,15})(?:\\.0*)?$"));
    return re;
}

std::optional<Money> fromParts(const QString &rupees, const QString &paise)
{
    if (rupees.isEmpty() && paise.isEmpty())
        return std::nullopt;
    const qint64 r = rupees.isEmpty() ? 0 : rupees.toLongLong();
    const qint64 p = paise.isEmpty() ? 0 : paise.leftJustified(2, QLatin1Char('0')).toLongLong();
    try {
        return Money::fromRupees(r) + Money::fromPaise(p);
    } catch (const AmountOutOfRange &) {
        return std::nullopt;
    }
}

} // namespace

std::optional<Money> read(Rule rule, QStringView text)
{
    const QString t = text.trimmed().toString();
    if (rule == Rule::WholeQuantity) {
        const auto m = wholeShape().match(t);
        if (!m.hasMatch() || m.captured(1).isEmpty())
            return std::nullopt;
        return fromParts(m.captured(1), QString());
    }
    const auto m = decimalShape().match(t);
    if (!m.hasMatch())
        return std::nullopt;
    return fromParts(m.captured(1), m.captured(2));
}

std::optional<Money> readOrZero(Rule rule, QStringView text)
{
    return text.trimmed().isEmpty() ? std::optional(Money()) : read(rule, text);
}

Rule ofDocument(QStringView docCode)
{
    // Whole rupees where the document's words and its counterpart take no paise; rupees and paise where an
    // owner's or a bank's balance carries paise that the document must be able to meet.
    static const std::array<std::pair<QStringView, Rule>, 16> table{{
        {u"FRDB03", Rule::WholeAmount}, // customer receipt
        {u"FRDM01", Rule::WholeAmount}, // miscellaneous receipt
        {u"APCM01", Rule::WholeAmount}, // miscellaneous payment
        {u"FRDB06", Rule::WholeAmount}, // package-tour receipt
        {u"PAPT01", Rule::WholeAmount}, // package-tour payment
        {u"CFPT01", Rule::WholeAmount}, // package-tour charge
        {u"FRDB04", Rule::Amount},      // owner receipt: the owner's balance carries the advice notes' paise
        {u"FRDB05", Rule::Amount},      // receipt against a duty sheet
        {u"FTCR04", Rule::Amount},      // owner payment
        {u"FAAN03", Rule::Amount},      // customer adjustment
        {u"FAAN04", Rule::Amount},      // owner adjustment
        {u"BCAP01", Rule::Amount},      // bank credit posting
        {u"BDAP01", Rule::Amount},      // bank debit posting
        {u"FTCB01", Rule::Amount},      // bank transfer
        {u"CBPT01", Rule::Amount},      // package-tour booking: its cost and GST amounts
        {u"CBPT03", Rule::Amount},      // package-tour invoice line
    }};
    for (const auto &[code, rule] : table)
        if (code == docCode)
            return rule;
    return Rule::Amount;
}

const QList<Box> &boxes()
{
    // A document's amount takes its kind's rule; every other figure box is named here with its own.
    static const QList<Box> table{
        {u"frm_ANCP04", u"txt_Disc_OnAmt", Rule::Amount},
        {u"frm_ANCP04", u"txt_Disc_Per", Rule::Quantity},
        {u"frm_ANCP04", u"txt_ExtChrg", Rule::Amount},
        {u"frm_ANCP04_Details", u"txt_AD_Amt", Rule::WholeAmount},
        {u"frm_ANCP04_Details", u"txt_AP_Amt", Rule::WholeAmount},
        {u"frm_ANCP04_Details", u"txt_DistKM", Rule::WholeQuantity},
        {u"frm_ANCP04_Details", u"txt_DrvAllowance", Rule::Amount},
        {u"frm_ANCP04_Details", u"txt_FuelPrice", Rule::Amount},
        {u"frm_ANCP04_Details", u"txt_MainChrg", Rule::WholeAmount},
        {u"frm_ANCP04_Details", u"txt_Mileage", Rule::Quantity},
        {u"frm_ANCP04_Details", u"txt_NH_Amt", Rule::WholeAmount},
        {u"frm_ANCP04_Details", u"txt_OT", Rule::Quantity},
        {u"frm_ANCP04_Details", u"txt_OTRate", Rule::WholeAmount},
        {u"frm_ANCP04_Details", u"txt_PF_Amt", Rule::WholeAmount},
        {u"frm_ANCP04_Details", u"txt_TourAmt", Rule::WholeAmount},
        {u"frm_ANCP05", u"txt_Disc_OnAmt", Rule::Amount},
        {u"frm_ANCP05", u"txt_Disc_Per", Rule::Quantity},
        {u"frm_ANCP05", u"txt_ExtChrg", Rule::Amount},
        {u"frm_ANCP05_Details", u"txt_D_Rate", Rule::WholeAmount},
        {u"frm_ANCP05_Details", u"txt_DistToured", Rule::WholeQuantity},
        {u"frm_ANCP05_Details", u"txt_FuelPrice_Curr", Rule::Amount},
        {u"frm_ANCP05_Details", u"txt_HrsWrkd", Rule::Quantity},
        {u"frm_ANCP05_Details", u"txt_NH_Rate", Rule::Amount},
        {u"frm_ANCP05_Details", u"txt_OTRate", Rule::WholeAmount},
        {u"frm_ANCP05_Details", u"txt_P_Rate", Rule::WholeAmount},
        {u"frm_ANCP05_Details", u"txt_ParkFee", Rule::WholeAmount},
        {u"frm_ANCP05_Details", u"txt_TourRate", Rule::WholeAmount},
        {u"frm_ANCP06", u"txt_Disc_OnAmt", Rule::Amount},
        {u"frm_ANCP06", u"txt_Disc_Per", Rule::Quantity},
        {u"frm_ANCP06", u"txt_ExtChrg", Rule::Amount},
        {u"frm_ANCP06_Details", u"txt_D_Rate", Rule::WholeAmount},
        {u"frm_ANCP06_Details", u"txt_DistToured", Rule::WholeQuantity},
        {u"frm_ANCP06_Details", u"txt_FuelPrice_Curr", Rule::Amount},
        {u"frm_ANCP06_Details", u"txt_HrsWrkd", Rule::Quantity},
        {u"frm_ANCP06_Details", u"txt_NH_Rate", Rule::Amount},
        {u"frm_ANCP06_Details", u"txt_OTRate", Rule::WholeAmount},
        {u"frm_ANCP06_Details", u"txt_P_Rate", Rule::WholeAmount},
        {u"frm_ANCP06_Details", u"txt_ParkFee", Rule::WholeAmount},
        {u"frm_ANCP06_Details", u"txt_TourRate", Rule::WholeAmount},
        {u"frm_APCM01", u"txt_Amount", ofDocument(u"APCM01")},
        {u"frm_BCAP01", u"txt_Amount", ofDocument(u"BCAP01")},
        {u"frm_BDAP01", u"txt_Amount", ofDocument(u"BDAP01")},
        {u"frm_BookPackageTour", u"txt_Adults", Rule::WholeQuantity},
        {u"frm_BookPackageTour", u"txt_Disc_OnAmt", ofDocument(u"CBPT01")},
        {u"frm_BookPackageTour", u"txt_Disc_Per", Rule::Quantity},
        {u"frm_BookPackageTour", u"txt_ExtChrg", ofDocument(u"CBPT01")},
        {u"frm_BookPackageTour", u"txt_GST_OnAmt", ofDocument(u"CBPT01")},
        {u"frm_BookPackageTour", u"txt_GST_Per", Rule::Quantity},
        {u"frm_BookPackageTour", u"txt_GuideCost", ofDocument(u"CBPT01")},
        {u"frm_BookPackageTour", u"txt_Minor", Rule::WholeQuantity},
        {u"frm_BookPackageTour", u"txt_SC_OnAmt", ofDocument(u"CBPT01")},
        {u"frm_BookPackageTour", u"txt_SC_Per", Rule::Quantity},
        {u"frm_BookPackageTour", u"txt_ST_OnAmt", ofDocument(u"CBPT01")},
        {u"frm_BookPackageTour", u"txt_ST_Per", Rule::Quantity},
        {u"frm_BookPackageTour", u"txt_TourCost", ofDocument(u"CBPT01")},
        {u"frm_BookPackageTour", u"txt_WCT_OnAmt", ofDocument(u"CBPT01")},
        {u"frm_BookPackageTour", u"txt_WCT_Per", Rule::Quantity},
        {u"frm_CBPT_Invoice", u"txt_Amount", ofDocument(u"CBPT03")},
        {u"frm_CFPT01", u"txt_Amount", ofDocument(u"CFPT01")},
        {u"frm_DutySheet", u"txt_Disc_OnAmt", Rule::Amount},
        {u"frm_DutySheet", u"txt_Disc_Per", Rule::Quantity},
        {u"frm_DutySheet", u"txt_ExtChrg", Rule::Amount},
        {u"frm_DutySheet", u"txt_NoOfDays", Rule::WholeQuantity},
        {u"frm_DutySheet", u"txt_ST_OnAmt", Rule::Amount},
        {u"frm_DutySheet", u"txt_ST_Per", Rule::Quantity},
        {u"frm_DutySheet_Details", u"txt_D_Rate", Rule::Amount},
        {u"frm_DutySheet_Details", u"txt_DistToured", Rule::WholeQuantity},
        {u"frm_DutySheet_Details", u"txt_DrvAllowance", Rule::Amount},
        {u"frm_DutySheet_Details", u"txt_FECRate", Rule::Amount},
        {u"frm_DutySheet_Details", u"txt_FuelPrice_Curr", Rule::Amount},
        {u"frm_DutySheet_Details", u"txt_HrsWrkd", Rule::Quantity},
        {u"frm_DutySheet_Details", u"txt_MChrg", Rule::Amount},
        {u"frm_DutySheet_Details", u"txt_NH_Rate", Rule::Amount},
        {u"frm_DutySheet_Details", u"txt_P_Rate", Rule::Amount},
        {u"frm_DutySheet_Details", u"txt_ParkFee", Rule::Amount},
        {u"frm_DutySheet_Details", u"txt_TourRate", Rule::Amount},
        {u"frm_DutySheet_MiscInfo", u"txt_DaysToured", Rule::WholeQuantity},
        {u"frm_DutySheet_MiscInfo", u"txt_MEnd", Rule::WholeQuantity},
        {u"frm_DutySheet_MiscInfo", u"txt_MStart", Rule::WholeQuantity},
        {u"frm_Dutysheet_FRDB04", u"txt_Amount", ofDocument(u"FRDB04")},
        {u"frm_Dutysheet_FTCR04", u"txt_Amount", ofDocument(u"FTCR04")},
        {u"frm_Dutysheet_GSTVHS003", u"txt_Disc", Rule::Quantity},
        {u"frm_Dutysheet_Modify", u"txt_NoOfDays", Rule::WholeQuantity},
        {u"frm_FAAN03", u"txt_Amount", ofDocument(u"FAAN03")},
        {u"frm_FAAN04", u"txt_Amount", ofDocument(u"FAAN04")},
        {u"frm_FRDB04", u"txt_Amount", ofDocument(u"FRDB04")},
        {u"frm_FRDB05", u"txt_Amount", ofDocument(u"FRDB05")},
        {u"frm_FRDB06", u"txt_Amount", ofDocument(u"FRDB06")},
        {u"frm_FRDM01", u"txt_Amount", ofDocument(u"FRDM01")},
        {u"frm_FRN003", u"txt_Amount", ofDocument(u"FRDB03")},
        {u"frm_FTCB01", u"txt_Amount", ofDocument(u"FTCB01")},
        {u"frm_FTCR04", u"txt_Amount", ofDocument(u"FTCR04")},
        {u"frm_FTCR04", u"txt_TDSPer", Rule::Quantity},
        {u"frm_GSTMaintenance", u"txt_CGST", Rule::Quantity},
        {u"frm_GSTMaintenance", u"txt_ICGST", Rule::Quantity},
        {u"frm_GSTMaintenance", u"txt_SGST", Rule::Quantity},
        {u"frm_LstNHOT_ANCP", u"txt_NH", Rule::WholeAmount},
        {u"frm_LstNHOT_ANCP", u"txt_OT", Rule::WholeAmount},
        {u"frm_PAPT01", u"txt_Amount", ofDocument(u"PAPT01")},
        {u"frm_Package_Master", u"txt_Rate", Rule::Amount},
        {u"frm_RateChart_1_Details", u"txt_DRate", Rule::Amount},
        {u"frm_RateChart_1_Details", u"txt_Distance", Rule::WholeQuantity},
        {u"frm_RateChart_1_Details", u"txt_DrvAllowance", Rule::Amount},
        {u"frm_RateChart_1_Details", u"txt_FuelRate", Rule::Amount},
        {u"frm_RateChart_1_Details", u"txt_KMRate", Rule::Amount},
        {u"frm_RateChart_1_Details", u"txt_KMRate2", Rule::Amount},
        {u"frm_RateChart_1_Details", u"txt_LubeKM", Rule::WholeQuantity},
        {u"frm_RateChart_1_Details", u"txt_LubeLT", Rule::WholeQuantity},
        {u"frm_RateChart_1_Details", u"txt_LubeRate", Rule::Amount},
        {u"frm_RateChart_1_Details", u"txt_MChrg", Rule::WholeAmount},
        {u"frm_RateChart_1_Details", u"txt_Mileage", Rule::Quantity},
        {u"frm_RateChart_1_Details", u"txt_NHoldRate", Rule::Amount},
        {u"frm_RateChart_1_Details", u"txt_OTRate", Rule::Amount},
        {u"frm_RateChart_1_Details", u"txt_PRate", Rule::Amount},
        {u"frm_RateChart_1_Details", u"txt_TourRate", Rule::Amount},
        {u"frm_RateChart_1_Details", u"txt_WrkHrs", Rule::WholeQuantity},
        {u"frm_RateChart_2_Details", u"txt_DRate", Rule::Amount},
        {u"frm_RateChart_2_Details", u"txt_Distance", Rule::WholeQuantity},
        {u"frm_RateChart_2_Details", u"txt_FuelRate", Rule::Amount},
        {u"frm_RateChart_2_Details", u"txt_KMRate", Rule::Amount},
        {u"frm_RateChart_2_Details", u"txt_Mileage", Rule::Quantity},
        {u"frm_RateChart_2_Details", u"txt_NHoldRate", Rule::Amount},
        {u"frm_RateChart_2_Details", u"txt_OTRate", Rule::Amount},
        {u"frm_RateChart_2_Details", u"txt_PRate", Rule::Amount},
        {u"frm_RateChart_2_Details", u"txt_TourRate", Rule::Amount},
        {u"frm_RateChart_2_Details", u"txt_WrkHrs", Rule::WholeQuantity},
        {u"frm_Regenerate_VHS003", u"txt_CGST_Per", Rule::Quantity},
        {u"frm_Regenerate_VHS003", u"txt_Disc", Rule::Quantity},
        {u"frm_Regenerate_VHS003", u"txt_IGST_Per", Rule::Quantity},
        {u"frm_Regenerate_VHS003", u"txt_SGST_Per", Rule::Quantity},
    };
    return table;
}

std::optional<Rule> ofBox(QStringView window, QStringView box)
{
    for (const Box &b : boxes())
        if (b.window == window && b.box == box)
            return b.rule;
    return std::nullopt;
}

} // namespace TypedFigures
