#include "registration/frm_Search_VehicleOwner.h"
#include "registration/frm_VehicleOwner.h"
#include "shell/windowregistry.h"

// The owner window opens its vehicle, driver and web-access windows itself, for the owner it shows.
void registerOwnerWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_VehicleOwner", Mode::ChildMaximized,
                        [](QWidget *parent) -> QWidget * { return new frm_VehicleOwner(parent); });
    WindowRegistry::add("frm_Search_VehicleOwner", Mode::Modal,
                        [](QWidget *parent) -> QWidget * { return new frm_Search_VehicleOwner(parent); });
}
