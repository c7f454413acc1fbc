#include "advice/frm_LstDSWFANCP05.h"

#include "advice/ancp05lists_data.h"
#include "core/loginstate.h"

#include <QPushButton>

frm_LstDSWFANCP05::frm_LstDSWFANCP05(QWidget *parent) : ListWindow(declaration(), parent)
{
    scope = AdviceScope::of(this);
    // A picker: nothing to export.
    Cmd_ExpXls->hide();
}

ListDeclaration frm_LstDSWFANCP05::declaration()
{
    return AdviceListsUi::waitingSheetsList(
        {"frm_LstDSWFANCP05", "LIST OF DUTYSHEET WAITING FOR ADVICE NOTE CREDIT POSTING ",
         &Ancp05Lists::waitingSheets, OwnerPickerCode, &LoginState::SrcDSWFANCP05_Caller});
}

void frm_LstDSWFANCP05::Show_VOName()
{
    scope->lookUp();
}
