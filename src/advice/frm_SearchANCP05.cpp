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
    d.columns = {{"", 120},
                 {"SLNO", 700, Qt::AlignLeft, F::Integer},
                 {"ADVICE NO", 1100, Qt::AlignLeft, F::Integer, "DOC_NO"},
                 {"ADVICE DATE", 1200, Qt::AlignLeft, F::Date, "DOC_DATE"},
                 {"DS-NO", 1000, Qt::AlignLeft, F::Integer, "IN_DOCNO"},
                 {"DS-DATE", 1200, Qt::AlignLeft, F::Date, "IN_DOCDATE"},
                 {"MDS SLNO", 1200, Qt::AlignLeft, F::Text, "MDS_NO"},
                 {"VEHICLE OWNER", 2500, Qt::AlignLeft, F::Text, "VO_NAME"},
                 {"AMOUNT INR /-", 1500, Qt::AlignLeft, F::Amount, "GRAND_TOTAL"},
                 {"CUSTOMER NAME", 2500, Qt::AlignLeft, F::Text, "CUSTOMER_NAME"},
                 {"VEHICLE TYPE", 1800, Qt::AlignLeft, F::Text, "VEH_BRAND"},
                 {"VEHICLE REGD NO", 1500, Qt::AlignLeft, F::Text, "VEH_REGDNO"},
                 {"DRIVER NAME", 2000, Qt::AlignLeft, F::Text, "DRV_NAME"},
                 {"STATUS", 900, Qt::AlignLeft, F::Text, "DOC_STATUS"},
                 {"CREATED ON - BY", 3000},
                 {"CNCLD ON - BY", 3000}};
    d.cells = {ListCell::serial(1), AdviceListsUi::stamp(14, "CREATED_ON", "CREATED_BY", " - "),
               AdviceListsUi::stamp(15, "CNCL_ON", "CNCL_BY", " - ")};
    d.placeholder = QStringList(16, QString());
    d.placeholder[8] = "0.00";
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
