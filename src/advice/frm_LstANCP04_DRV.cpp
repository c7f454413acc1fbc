#include "advice/frm_LstANCP04_DRV.h"

#include "advice/advice_data.h"
#include "funds/fundlistscope.h"

using Kind = AdviceScope::Kind;

frm_LstANCP04_DRV::frm_LstANCP04_DRV(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts())
{
}

ListDeclaration frm_LstANCP04_DRV::declaration(const std::shared_ptr<AdviceScope *> &kept)
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstANCP04_DRV";
    d.caption = "LIST OF ADVICE NOTE CREDIT POSTING ( ANCP04 ) - DRIVER WISE";
    // Planned for its first rows the cursor reads a year's rest in one worker, where the statement alone uses
    // the server's parallel workers: the rest comes from the statement itself.
    d.plan = RowCursor::Plan::FirstPageThenAll;
    d.columns = AdviceListsUi::leadColumns();
    // clang-format off
    d.columns << QList<GridColumn>{
        {.caption = "DRV CODE", .widthTwips = 1000, .format = F::Integer, .field = "DRV_ID"},
        {.caption = "DRV NAME", .widthTwips = 2000, .format = F::Text,    .field = "DRV_NAME"},
    };
    // clang-format on
    d.columns << AdviceListsUi::partyColumns();
    AdviceListsUi::adviceColumns(d, 17, 25);
    d.query = AdviceListsUi::query(&AdviceLists::driverAdviceList);

    AdviceScope::Declaration s;
    s.statusCaption = "STATUS";
    s.statusDocCode = Advice::DocCode;
    s.options = {{"Option1", "FOR &ALL DRIVERS"},
                 {"Option2", "FOR DRIVER CODE", Kind::Driver, "txt_DRVCode"}};
    s.pickerButton = "Cmd_SrcCust";
    s.pickerCode = DriverPickerCode;
    s.focusSelectsOption = false;
    s.clickFocusesBox = false;
    s.pickSelectsOption = true;
    d.filters = {AdviceScope::filter(s, kept)};

    d.totals = AdviceListsUi::statusTotals();
    // The status comes back under another name: these two grids set no colours.
    // clang-format off
    d.totals3 = ListTotals{.columns = {{.caption = "",               .widthTwips = 120},
                                       {.caption = "STATUS",         .widthTwips = 1000, .format = F::Text,    .field = "STATUS"},
                                       {.caption = "DRIVER CODE",    .widthTwips = 1200, .format = F::Integer, .field = "DRV_ID"},
                                       {.caption = "DRIVER NAME",    .widthTwips = 3000, .format = F::Text,    .field = "DRV_NAME"},
                                       {.caption = "GRAND TOTAL /-", .widthTwips = 1800, .format = F::Amount}},
                           .query = AdviceListsUi::query(&AdviceLists::driverTotals),
                           .placeholder = {"", "", "", "", "0.00"},
                           .cells = {FundLists::paiseAmount(4, "GRAND_TOTAL")}};
    d.totals4 = AdviceListsUi::lineTotals({{.caption = "",         .widthTwips = 120},
                                           {.caption = "DRV CODE", .widthTwips = 1000, .format = F::Integer, .field = "DRV_ID"},
                                           {.caption = "DRV NAME", .widthTwips = 2500, .format = F::Text,    .field = "DRV_NAME"}},
                                          AdviceListsUi::query(&AdviceLists::driverLineTotals));
    // clang-format on
    d.onPick = [](QWidget *window, const GridModel &rows, int row) {
        const qint64 no = rows.whole(row, 3);
        if (no > 0)
            AdviceListsUi::printVoucher(window, no);
    };
    return d;
}

void frm_LstANCP04_DRV::Show_DRVDetails()
{
    scope->lookUp();
}
