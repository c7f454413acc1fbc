#include "advice/frm_SearchANCP04.h"

#include "core/loginstate.h"
#include "funds/fundlistscope.h"
#include "shell/registerwindow.h"

#include <QPushButton>

using Kind = AdviceScope::Kind;

frm_SearchANCP04::frm_SearchANCP04(QWidget *parent) : ListWindow(declaration(), parent)
{
    scope = AdviceScope::of(this);
    // A search: nothing to export.
    Cmd_ExpXls->hide();
}

ListDeclaration frm_SearchANCP04::declaration()
{
    ListDeclaration d;
    d.windowName = "frm_SearchANCP04";
    d.caption = "SEARCH ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )";
    d.columns = AdviceListsUi::leadColumns();
    d.columns << AdviceListsUi::partyColumns();
    AdviceListsUi::adviceColumns(d, 15, 23);
    d.query = AdviceListsUi::query(&AdviceLists::liveAdviceNotes);
    AdviceScope::Declaration s;
    s.options = {{"Option1", "&ALL ADVICE NOTE "},
                 {"Option2", "ADVICE NOTE &NO", Kind::DocNo, "txt_DocNO"},
                 {"Option3", "FOR OWNER &CODE", Kind::Owner, "txt_VOCode"}};
    s.pickerButton = "Cmd_SrcVO";
    s.pickerCode = OwnerPickerCode;
    s.clickFocusesBox = false;
    s.enterShows = true;
    d.filters = {AdviceScope::filter(s)};
    d.looks = FundLists::statusLooks(false);
    // The invoice the advice note credits, not the advice note's own number.
    d.onPick = AdviceListsUi::handOverPick("frm_SearchANCP04", &LoginState::SrcANCP04_Caller, 3, 5);
    return d;
}

void frm_SearchANCP04::Show_VOName()
{
    scope->lookUp();
}
