#include "packagetours/frm_LstCBPT01_Profit.h"

#include "funds/fundlistscope.h"
#include "packagetours/ptlistlooks.h"
#include "packagetours/ptlists_data.h"

#include <QLabel>

namespace {

using F = GridColumn::Format;

// The tour amount less the charges, exact.
Money difference(const QVariantList &v)
{
    return Money::fromVariant(v.value(0)) - Money::fromPaiseVariant(v.value(1));
}

Money totalDifference(const QVariantList &v)
{
    return Money::fromPaiseVariant(v.value(0)) - Money::fromPaiseVariant(v.value(1));
}

} // namespace

ListDeclaration frm_LstCBPT01_Profit::declaration()
{
    ListDeclaration d;
    d.windowName = "frm_LstCBPT01_Profit";
    d.caption = "List CBPT Profit & Loss";
    // clang-format off
    d.columns = {{.caption = "",            .widthTwips = 120},
                 {.caption = "SLNO",        .widthTwips = 800,  .format = F::Integer},
                 {.caption = "TOUR DT",     .widthTwips = 1200, .format = F::Date,    .field = "TOUR_STRT_DT"},
                 {.caption = "DOCUMNT NO",  .widthTwips = 1500, .format = F::Integer, .field = "DOC_NO"},
                 {.caption = "CLIENT CODE", .widthTwips = 1500, .format = F::Integer, .field = "CUST_ID"},
                 {.caption = "CLIENT NAME", .widthTwips = 3000, .format = F::Text,    .field = "CUSTOMER_NAME"},
                 {.caption = "TOUR AMOUNT", .widthTwips = 1500, .format = F::Amount,  .field = "TOTAL_AMOUNT"},
                 {.caption = "TOTAL CHRGS", .widthTwips = 1500, .format = F::Amount},
                 {.caption = "DIFFERENCE",  .widthTwips = 1500, .format = F::Amount},
                 {.caption = "GST",         .widthTwips = 1200, .format = F::Amount,  .field = "GST_AMOUNT"},
                 {.caption = "VAT",         .widthTwips = 1200, .format = F::Amount,  .field = "WCT_AMOUNT"},
                 {.caption = "SRV TAX",     .widthTwips = 1200, .format = F::Amount,  .field = "ST_AMOUNT"},
                 {.caption = "SRV CHRG",    .widthTwips = 1200, .format = F::Amount,  .field = "SC_AMOUNT"},
                 {.caption = "DISCOUNT",    .widthTwips = 1200, .format = F::Amount,  .field = "DISC_AMOUNT"},
                 {.caption = "GRAND TOTAL", .widthTwips = 1800, .format = F::Amount,  .field = "GRAND_TOTAL"}};
    // clang-format on
    // Each booking's difference is shown made whole; the total below keeps its paise.
    d.cells = {ListCell::serial(1), FundLists::paiseAmount(7, "CHRG_PAISE"),
               ListCell::made(8, {"TOTAL_AMOUNT", "CHRG_PAISE"}, [](const QVariantList &v) {
                   return QVariant::fromValue(difference(v).roundedToRupee(Money::Rounding::HalfEven));
               })};
    d.placeholder = QStringList(d.columns.size(), QStringLiteral("0.00"));
    for (int c = 0; c <= 5; ++c)
        d.placeholder[c].clear();
    d.query = [](const ListInputs &in) -> std::optional<SqlStatement> {
        return PackageTourLists::profitList(in.from, in.to);
    };
    d.looks = PackageTourListsUi::profitLooks({"TOTAL_AMOUNT", "CHRG_PAISE"}, &difference);

    ListTotals totals;
    // clang-format off
    totals.columns = {
        {.caption = "",                .widthTwips = 120},
        {.caption = "TOTL NOS",        .widthTwips = 1200, .format = F::Integer, .field = "TOTL_NOS"},
        {.caption = "TOTL TOUR AMT",   .widthTwips = 2000, .format = F::Amount},
        {.caption = "TOTL TOUR CHRG",  .widthTwips = 2000, .format = F::Amount},
        {.caption = "TOTL DIFFERENCE", .widthTwips = 2000, .format = F::Amount}};
    // clang-format on
    totals.cells = {FundLists::paiseAmount(2, "TOUR_PAISE"), FundLists::paiseAmount(3, "CHRG_PAISE"),
                    ListCell::made(4, {"TOUR_PAISE", "CHRG_PAISE"}, [](const QVariantList &v) {
                        return QVariant::fromValue(totalDifference(v));
                    })};
    totals.placeholder = {"", "0", "0.00", "0.00", "0.00"};
    totals.query = [](const ListInputs &in) -> std::optional<SqlStatement> {
        return PackageTourLists::profitTotals(in.from, in.to);
    };
    d.totals = totals;
    d.summaryLooks = PackageTourListsUi::profitLooks({"TOUR_PAISE", "CHRG_PAISE"}, &totalDifference);
    return d;
}

frm_LstCBPT01_Profit::frm_LstCBPT01_Profit(QWidget *parent) : ListWindow(declaration(), parent)
{
    Label1->setText("&FROM TOUR DT");
    Label2->setText("&TO TOUR DT");
}
