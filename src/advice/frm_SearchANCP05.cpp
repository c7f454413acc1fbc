#include "advice/frm_SearchANCP05.h"

#include "advice/ancp05lists_data.h"
#include "core/loginstate.h"
#include "funds/fundlistscope.h"
#include "shell/registerwindow.h"

#include <QPushButton>

using Kind = AdviceScope::Kind;

frm_SearchANCP05::frm_SearchANCP05(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts())
{
    // A search: nothing to export.
    Cmd_ExpXls->hide();
}

ListDeclaration frm_SearchANCP05::declaration(const std::shared_ptr<AdviceScope *> &kept)
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_SearchANCP05";
    d.caption = "SEARCH ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )";
    // clang-format off
    d.columns = {{.caption = "",                .widthTwips = 120},
                 {.caption = "SLNO",            .widthTwips = 700,  .format = F::Integer},
                 {.caption = "ADVICE NO",       .widthTwips = 1100, .format = F::Integer, .field = "DOC_NO"},
                 {.caption = "ADVICE DATE",     .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
                 {.caption = "DS-NO",           .widthTwips = 1000, .format = F::Integer, .field = "IN_DOCNO"},
                 {.caption = "DS-DATE",         .widthTwips = 1200, .format = F::Date,    .field = "IN_DOCDATE"},
                 {.caption = "MDS SLNO",        .widthTwips = 1200, .format = F::Text,    .field = "MDS_NO"},
                 {.caption = "VEHICLE OWNER",   .widthTwips = 2500, .format = F::Text,    .field = "VO_NAME"},
                 {.caption = "AMOUNT INR /-",   .widthTwips = 1500, .format = F::Amount,  .field = "GRAND_TOTAL"},
                 {.caption = "CUSTOMER NAME",   .widthTwips = 2500, .format = F::Text,    .field = "CUSTOMER_NAME"},
                 {.caption = "VEHICLE TYPE",    .widthTwips = 1800, .format = F::Text,    .field = "VEH_BRAND"},
                 {.caption = "VEHICLE REGD NO", .widthTwips = 1500, .format = F::Text,    .field = "VEH_REGDNO"},
                 {.caption = "DRIVER NAME",     .widthTwips = 2000, .format = F::Text,    .field = "DRV_NAME"},
                 {.caption = "STATUS",          .widthTwips = 900,  .format = F::Text,    .field = "DOC_STATUS"},
                 {.caption = "CREATED ON - BY", .widthTwips = 3000},
                 {.caption = "CNCLD ON - BY",   .widthTwips = 3000}};
    // clang-format on
    d.cells = {ListCell::serial(1), AdviceListsUi::stamp(14, "CREATED_ON", "CREATED_BY", " - "),
               AdviceListsUi::stamp(15, "CNCL_ON", "CNCL_BY", " - ")};
    d.placeholder = FundLists::zeroAmounts(d.columns, {"GRAND_TOTAL"});
    d.query = AdviceListsUi::query(&Ancp05Lists::search);
    AdviceScope::Declaration s;
    s.statusCaption = "STATUS";
    s.options = {{"Option1", "SHOW FOR &ALL VOS"},
                 {"Option2", "SHOW FOR &VO CODE", Kind::Owner, "txt_VOCode"}};
    s.pickerButton = "Cmd_SrcVO";
    s.pickerCode = OwnerPickerCode;
    d.filters = {AdviceScope::filter(s, kept)};
    d.looks = FundLists::statusLooks(false);
    // The duty sheet the advice note credits, not the advice note's own number.
    d.onPick = AdviceListsUi::handOverPick("frm_SearchANCP05", &LoginState::SrcANCP05_Caller, 2, 4);
    return d;
}

void frm_SearchANCP05::Show_VOName()
{
    scope->lookUp();
}
