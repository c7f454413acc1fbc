#include "funds/misccancel.h"
#include "funds/miscentry.h"
#include "funds/misclists.h"
#include "shell/windowregistry.h"

void registerMiscFundWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_APCM01", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_APCM01(parent); });
    WindowRegistry::add("frm_FRDM01", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_FRDM01(parent); });
    WindowRegistry::add("frm_LstAPCM01", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstAPCM01(parent); });
    WindowRegistry::add("frm_LstFRDM01", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstFRDM01(parent); });
    WindowRegistry::add("frm_CNCL_APCM01", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_APCM01(parent); });
    WindowRegistry::add("frm_CNCL_FRDM01", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_FRDM01(parent); });
}
