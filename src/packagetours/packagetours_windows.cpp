#include "packagetours/frm_SearchCBPT01.h"
#include "shell/windowregistry.h"

void registerPackageTourWindows()
{
    using Mode = WindowRegistry::Mode;
    WindowRegistry::add("frm_SearchCBPT01", Mode::Modal,
                        [](QWidget *parent) { return new frm_SearchCBPT01(parent); });
}
