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
    d.columns = {{"", 120},
                 {"SLNO", 800, Qt::AlignLeft, F::Integer},
                 {"TOUR DT", 1200, Qt::AlignLeft, F::Date, "TOUR_STRT_DT"},
                 {"DOCUMNT NO", 1500, Qt::AlignLeft, F::Integer, "DOC_NO"},
                 {"CLIENT CODE", 1500, Qt::AlignLeft, F::Integer, "CUST_ID"},
                 {"CLIENT NAME", 3000, Qt::AlignLeft, F::Text, "CUSTOMER_NAME"},
                 {"TOUR AMOUNT", 1500, Qt::AlignLeft, F::Amount, "TOTAL_AMOUNT"},
                 {"TOTAL CHRGS", 1500, Qt::AlignLeft, F::Amount},
                 {"DIFFERENCE", 1500, Qt::AlignLeft, F::Amount},
                 {"GST", 1200, Qt::AlignLeft, F::Amount, "GST_AMOUNT"},
                 {"VAT", 1200, Qt::AlignLeft, F::Amount, "WCT_AMOUNT"},
                 {"SRV TAX", 1200, Qt::AlignLeft, F::Amount, "ST_AMOUNT"},
                 {"SRV CHRG", 1200, Qt::AlignLeft, F::Amount, "SC_AMOUNT"},
                 {"DISCOUNT", 1200, Qt::AlignLeft, F::Amount, "DISC_AMOUNT"},
                 {"GRAND TOTAL", 1800, Qt::AlignLeft, F::Amount, "GRAND_TOTAL"}};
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
    totals.columns = {{"", 120},
                      {"TOTL NOS", 1200, Qt::AlignLeft, F::Integer, "TOTL_NOS"},
                      {"TOTL TOUR AMT", 2000, Qt::AlignLeft, F::Amount},
                      {"TOTL TOUR CHRG", 2000, Qt::AlignLeft, F::Amount},
                      {"TOTL DIFFERENCE", 2000, Qt::AlignLeft, F::Amount}};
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
