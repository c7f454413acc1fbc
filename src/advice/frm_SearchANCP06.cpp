#include "advice/frm_SearchANCP06.h"

#include "advice/ancp06lists_data.h"
#include "core/loginstate.h"

#include <QPushButton>

frm_SearchANCP06::frm_SearchANCP06(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts())
{
    // A search: nothing to export.
    Cmd_ExpXls->hide();
}

ListDeclaration frm_SearchANCP06::declaration(const std::shared_ptr<AdviceScope *> &kept)
{
    // The duty sheet the advice note credits, not the advice note's own number.
    return AdviceListsUi::liveSearch({"frm_SearchANCP06",
                                      "SEARCH ADVICE NOTE CREDIT POSTING - CBPT01 ( ANCP06 )",
                                      AdviceListsUi::sheetLeadColumns(), &Ancp06Lists::search,
                                      OwnerPickerCode, &LoginState::SrcANCP06_Caller, 4, kept});
}

void frm_SearchANCP06::Show_VOName()
{
    scope->lookUp();
}
