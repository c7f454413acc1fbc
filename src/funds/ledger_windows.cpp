#include "funds/frm_LDOC03.h"
#include "funds/frm_LDOV04.h"
#include "funds/frm_LstCustBalances.h"
#include "funds/frm_LstVOBalances.h"
#include "shell/windowregistry.h"

void registerCustomerLedgerWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_LDOC03", Mode::Child, [](QWidget *parent) { return new frm_LDOC03(parent); });
    WindowRegistry::add("frm_LstCustBalances", Mode::Child,
                        [](QWidget *parent) { return new frm_LstCustBalances(parent); });
    WindowRegistry::add("frm_LDOV04", Mode::Child, [](QWidget *parent) { return new frm_LDOV04(parent); });
    WindowRegistry::add("frm_LstVOBalances", Mode::Child,
                        [](QWidget *parent) { return new frm_LstVOBalances(parent); });
}
