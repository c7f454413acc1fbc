#include "masters/Colour_Picker.h"
#include "masters/frm_Bank.h"
#include "masters/frm_DocCode_Acc_Combination.h"
#include "masters/frm_DocCode_Masters.h"
#include "masters/frm_Fuel.h"
#include "masters/frm_GSTMaintenance.h"
#include "masters/frm_INV_BANK.h"
#include "masters/frm_Package_Master.h"
#include "masters/frm_PartyType.h"
#include "masters/frm_PaymentMode.h"
#include "masters/frm_SMS_TEMPLATE.h"
#include "masters/frm_State.h"
#include "masters/frm_Tax.h"
#include "masters/frm_TourType.h"
#include "masters/frm_VehicleBrand.h"
#include "masters/frm_VehicleColor.h"
#include "shell/windowregistry.h"

template <class Window>
static void add(const char *name, WindowRegistry::Mode mode)
{
    WindowRegistry::add(name, mode, [](QWidget *parent) -> QWidget * { return new Window(parent); });
}

// The master-data windows the main window opens. frm_Counter is left out: nothing opens it.
void registerMastersWindows()
{
    using Mode = WindowRegistry::Mode;
    add<frm_DocCode_Masters>("frm_DocCode_Masters", Mode::Modal);
    add<frm_DocCode_Acc_Combination>("frm_DocCode_Acc_Combination", Mode::ChildMaximized);
    add<frm_Bank>("frm_Bank", Mode::Modal);
    add<frm_INV_BANK>("frm_INV_BANK", Mode::Modal);
    add<frm_PaymentMode>("frm_PaymentMode", Mode::Modal);
    add<frm_PartyType>("frm_PartyType", Mode::Modal);
    add<frm_Fuel>("frm_Fuel", Mode::Modal);
    add<frm_VehicleColor>("frm_VehicleColor", Mode::Modal);
    add<frm_VehicleBrand>("frm_VehicleBrand", Mode::Modal);
    add<frm_TourType>("frm_TourType", Mode::Modal);
    add<frm_State>("frm_State", Mode::Modal);
    add<frm_GSTMaintenance>("frm_GSTMaintenance", Mode::Modal);
    add<frm_SMS_TEMPLATE>("frm_SMS_TEMPLATE", Mode::ChildMaximized);
    add<frm_Tax>("frm_Tax", Mode::Modal);
    add<frm_Package_Master>("frm_Package_Master", Mode::Modal);
    add<Colour_Picker>("Colour_Picker", Mode::Modal);
}
