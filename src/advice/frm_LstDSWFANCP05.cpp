#include "advice/frm_LstDSWFANCP05.h"

#include "advice/ancp05lists_data.h"
#include "core/loginstate.h"

#include <QPushButton>

frm_LstDSWFANCP05::frm_LstDSWFANCP05(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts())
{
    // A picker: nothing to export.
    Cmd_ExpXls->hide();
}

ListDeclaration frm_LstDSWFANCP05::declaration(const std::shared_ptr<AdviceScope *> &kept)
{
    return AdviceListsUi::waitingSheetsList(
        {"frm_LstDSWFANCP05", "LIST OF DUTYSHEET WAITING FOR ADVICE NOTE CREDIT POSTING ",
         &Ancp05Lists::waitingSheets, OwnerPickerCode, &LoginState::SrcDSWFANCP05_Caller, kept});
}

void frm_LstDSWFANCP05::Show_VOName()
{
    scope->lookUp();
}
