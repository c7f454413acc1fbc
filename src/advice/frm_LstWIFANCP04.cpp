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
    d.columns = {
        {"", 120},
        {"SLNO", 700, Qt::AlignLeft, F::Integer},
        {"INVOICE DT", 1200, Qt::AlignLeft, F::Date, "DOC_DATE"},
        {"INVOICE NO", 1200, Qt::AlignLeft, F::Integer, "DOC_NO"},
        {"DOCUMNT NO", 1200, Qt::AlignLeft, F::Integer, "DS_NO"},
        {"DOCUMNT DT", 1200, Qt::AlignLeft, F::Date, "DS_DT"},
        {"MDS SLNO", 1200, Qt::AlignLeft, F::Text, "MDS_NO"},
        {"PARTY NAME", 3000, Qt::AlignLeft, F::Text, "BILL_PARTYNAME"},
        {"MOBILE NO", 1300, Qt::AlignLeft, F::Text, "CUST_PHONE1"},
        {"CUSTOMER NAME", 2500, Qt::AlignLeft, F::Text, "CUSTOMER_NAME"},
        {"DESIGNATION", 1800, Qt::AlignLeft, F::Text, "CUST_DESIG"},
        {"MOBILE NO", 1300, Qt::AlignLeft, F::Text, "CUST_PHONENO"},
        {"VEHICLE BRAND", 1800, Qt::AlignLeft, F::Text, "VEH_BRAND"},
        {"VEH REGD NO", 1500, Qt::AlignLeft, F::Text, "VEH_REGDNO"},
        {"OWNER NAME", 2500, Qt::AlignLeft, F::Text, "VO_NAME"},
        {"MOBILE NO", 1300, Qt::AlignLeft, F::Text, "VO_PHONE1"},
        {"DRIVER NAME", 2000, Qt::AlignLeft, F::Text, "DRV_NAME"},
        {"MOBILE NO", 1300, Qt::AlignLeft, F::Text, "DRV_MOBILENO"},
        {"TOTAL AMOUNT /-", 1500, Qt::AlignLeft, F::Amount, "TOTAL_AMOUNT"},
        {"EXT CHRG /-", 1200, Qt::AlignLeft, F::Amount, "EXT_AMOUNT"},
        {"WCT /-", 1000, Qt::AlignLeft, F::Amount, "WCT_AMOUNT"},
        {"SERV TAX /-", 1200, Qt::AlignLeft, F::Amount, "ST_AMOUNT"},
        {"SERV CHRG /-", 1200, Qt::AlignLeft, F::Amount, "SC_AMOUNT"},
        {"DISCOUNT /-", 1200, Qt::AlignLeft, F::Amount, "DISC_AMOUNT"},
        {"GRAND TOTAL /-", 1500, Qt::AlignLeft, F::Amount, "GRAND_TOTAL"},
        {"STATUS", 900, Qt::AlignLeft, F::Text, "DOC_STATUS"},
        {"CREATE ON", 3000},
        {"CNCLD ON", 3000},
    };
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
