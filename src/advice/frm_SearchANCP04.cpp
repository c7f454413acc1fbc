#include "advice/frm_SearchANCP04.h"

#include "core/loginstate.h"

#include <QPushButton>

frm_SearchANCP04::frm_SearchANCP04(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts())
{
    // A search: nothing to export.
    Cmd_ExpXls->hide();
}

ListDeclaration frm_SearchANCP04::declaration(const std::shared_ptr<AdviceScope *> &kept)
{
    // The invoice the advice note credits, not the advice note's own number.
    return AdviceListsUi::liveSearch({"frm_SearchANCP04", "SEARCH ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )",
                                      AdviceListsUi::leadColumns(), &AdviceLists::liveAdviceNotes,
                                      OwnerPickerCode, &LoginState::SrcANCP04_Caller, 5, kept});
}

void frm_SearchANCP04::Show_VOName()
{
    scope->lookUp();
}
