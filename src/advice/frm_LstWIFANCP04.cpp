#include "advice/frm_LstWIFANCP04.h"

#include "core/loginstate.h"
#include "funds/fundlistscope.h"
#include "shell/registerwindow.h"

#include <QPushButton>

using Kind = AdviceScope::Kind;

frm_LstWIFANCP04::frm_LstWIFANCP04(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts())
{
    // A search: nothing to export.
    Cmd_ExpXls->hide();
}

ListDeclaration frm_LstWIFANCP04::declaration(const std::shared_ptr<AdviceScope *> &kept)
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstWIFANCP04";
    d.caption = "INVOICES WAITING FOR ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )";
    // Planned for its first rows the cursor reads a year's rest in one worker, where the statement alone uses
    // the server's parallel workers: the rest comes from the statement itself.
    d.plan = RowCursor::Plan::FirstPageThenAll;
    // clang-format off
    d.columns = {
        {.caption = "",                .widthTwips = 120},
        {.caption = "SLNO",            .widthTwips = 700,  .format = F::Integer},
        {.caption = "INVOICE DT",      .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "INVOICE NO",      .widthTwips = 1200, .format = F::Integer, .field = "DOC_NO"},
        {.caption = "DOCUMNT NO",      .widthTwips = 1200, .format = F::Integer, .field = "DS_NO"},
        {.caption = "DOCUMNT DT",      .widthTwips = 1200, .format = F::Date,    .field = "DS_DT"},
        {.caption = "MDS SLNO",        .widthTwips = 1200, .format = F::Text,    .field = "MDS_NO"},
        {.caption = "PARTY NAME",      .widthTwips = 3000, .format = F::Text,    .field = "BILL_PARTYNAME"},
        {.caption = "MOBILE NO",       .widthTwips = 1300, .format = F::Text,    .field = "CUST_PHONE1"},
        {.caption = "CUSTOMER NAME",   .widthTwips = 2500, .format = F::Text,    .field = "CUSTOMER_NAME"},
        {.caption = "DESIGNATION",     .widthTwips = 1800, .format = F::Text,    .field = "CUST_DESIG"},
        {.caption = "MOBILE NO",       .widthTwips = 1300, .format = F::Text,    .field = "CUST_PHONENO"},
        {.caption = "VEHICLE BRAND",   .widthTwips = 1800, .format = F::Text,    .field = "VEH_BRAND"},
        {.caption = "VEH REGD NO",     .widthTwips = 1500, .format = F::Text,    .field = "VEH_REGDNO"},
        {.caption = "OWNER NAME",      .widthTwips = 2500, .format = F::Text,    .field = "VO_NAME"},
        {.caption = "MOBILE NO",       .widthTwips = 1300, .format = F::Text,    .field = "VO_PHONE1"},
        {.caption = "DRIVER NAME",     .widthTwips = 2000, .format = F::Text,    .field = "DRV_NAME"},
        {.caption = "MOBILE NO",       .widthTwips = 1300, .format = F::Text,    .field = "DRV_MOBILENO"},
        {.caption = "TOTAL AMOUNT /-", .widthTwips = 1500, .format = F::Amount,  .field = "TOTAL_AMOUNT"},
        {.caption = "EXT CHRG /-",     .widthTwips = 1200, .format = F::Amount,  .field = "EXT_AMOUNT"},
        {.caption = "WCT /-",          .widthTwips = 1000, .format = F::Amount,  .field = "WCT_AMOUNT"},
        {.caption = "SERV TAX /-",     .widthTwips = 1200, .format = F::Amount,  .field = "ST_AMOUNT"},
        {.caption = "SERV CHRG /-",    .widthTwips = 1200, .format = F::Amount,  .field = "SC_AMOUNT"},
        {.caption = "DISCOUNT /-",     .widthTwips = 1200, .format = F::Amount,  .field = "DISC_AMOUNT"},
        {.caption = "GRAND TOTAL /-",  .widthTwips = 1500, .format = F::Amount,  .field = "GRAND_TOTAL"},
        {.caption = "STATUS",          .widthTwips = 900,  .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = "CREATE ON",       .widthTwips = 3000},
        {.caption = "CNCLD ON",        .widthTwips = 3000},
    };
    // clang-format on
    d.cells = {ListCell::serial(1), AdviceListsUi::stamp(26, "CREATED_ON", "CREATED_BY", "-"),
               AdviceListsUi::stamp(27, "CNCL_ON", "CNCL_BY", "-")};
    d.placeholder = QStringList(28, QString());
    for (int c = 18; c <= 24; ++c)
        d.placeholder[c] = "0.00";
    d.query = AdviceListsUi::query(&AdviceLists::waitingInvoices);
    AdviceScope::Declaration s;
    s.options = {{"Option1", "FOR ALL VEHICLE O&WNERS"},
                 {"Option2", "FOR VEHICLE OWNER &CODE", Kind::Owner, "txt_VOCode"},
                 {"Option3", "FOR MDS S&LNO", Kind::Mds, "txt_MDSNO"},
                 {"Option4", "FOR DUT&YSHEET NO", Kind::Sheet, "txt_DSNO"}};
    s.pickerButton = "Cmd_SrcVO";
    s.pickerCode = OwnerPickerCode;
    s.enterShows = true;
    s.enterShowsAfterLookup = true;
    d.filters = {AdviceScope::filter(s, kept)};
    d.looks = FundLists::statusLooks(false);
    d.onPick = AdviceListsUi::handOverPick("frm_LstWIFANCP04", &LoginState::SrcWIFANCP04_Caller, 3, 3);
    return d;
}

void frm_LstWIFANCP04::Show_VOName()
{
    scope->lookUp();
}
