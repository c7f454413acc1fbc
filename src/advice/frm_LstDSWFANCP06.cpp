#include "advice/frm_LstDSWFANCP06.h"

#include "advice/ancp06lists_data.h"
#include "core/loginstate.h"

#include <QPushButton>

frm_LstDSWFANCP06::frm_LstDSWFANCP06(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts())
{
    // A picker: nothing to export.
    Cmd_ExpXls->hide();
}

ListDeclaration frm_LstDSWFANCP06::declaration(const std::shared_ptr<AdviceScope *> &kept)
{
    return AdviceListsUi::waitingSheetsList(
        {"frm_LstDSWFANCP06", "LIST OF DUTYSHEET - CBPT WAITING FOR ANCP06", &Ancp06Lists::waitingSheets,
         OwnerPickerCode, &LoginState::SrcDSWFANCP06_Caller, kept});
}

void frm_LstDSWFANCP06::Show_VOName()
{
    scope->lookUp();
}
