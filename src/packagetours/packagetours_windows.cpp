#include "packagetours/frm_SearchCBPT01.h"
#include "packagetours/frm_CNCL_CBPT01.h"
#include "packagetours/frm_CNCL_CBPT03.h"
#include "packagetours/frm_LstCBPT01.h"
#include "packagetours/frm_LstCBPT01_Profit.h"
#include "packagetours/frm_LstCBPT03.h"
#include "shell/windowregistry.h"

void registerPackageTourWindows()
{
    using Mode = WindowRegistry::Mode;
    WindowRegistry::add("frm_SearchCBPT01", Mode::Modal,
                        [](QWidget *parent) { return new frm_SearchCBPT01(parent); });
    // Package-tour lists and cancellations.
    WindowRegistry::add("frm_LstCBPT01", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstCBPT01(parent); });
    WindowRegistry::add("frm_LstCBPT01_Profit", Mode::Child,
                        [](QWidget *parent) { return new frm_LstCBPT01_Profit(parent); });
    WindowRegistry::add("frm_CNCL_CBPT01", Mode::Modal,
                        [](QWidget *parent) { return new frm_CNCL_CBPT01(parent); });
    WindowRegistry::add("frm_LstCBPT03", Mode::Child,
                        [](QWidget *parent) { return new frm_LstCBPT03(parent); });
    WindowRegistry::add("frm_CNCL_CBPT03", Mode::Modal,
                        [](QWidget *parent) { return new frm_CNCL_CBPT03(parent); });
}
