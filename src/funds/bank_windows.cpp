#include "funds/bankcancel.h"
#include "funds/banklistings.h"
#include "funds/banklists.h"
#include "funds/frm_BCAP01.h"
#include "funds/frm_BDAP01.h"
#include "funds/frm_FTCB01.h"
#include "shell/windowregistry.h"

void registerBankWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_BCAP01", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_BCAP01(parent); });
    WindowRegistry::add("frm_BDAP01", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_BDAP01(parent); });
    WindowRegistry::add("frm_FTCB01", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_FTCB01(parent); });
    WindowRegistry::add("frm_LstBCAP01", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstBCAP01(parent); });
    WindowRegistry::add("frm_LstBDAP01", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstBDAP01(parent); });
    WindowRegistry::add("frm_LstFTCB01", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstFTCB01(parent); });
    WindowRegistry::add("frm_CNCL_BCAP01", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_BCAP01(parent); });
    WindowRegistry::add("frm_CNCL_BDAP01", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_BDAP01(parent); });
    WindowRegistry::add("frm_CNCL_FTCB01", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_FTCB01(parent); });
    WindowRegistry::add("frm_CRDBList", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_CRDBList(parent); });
    WindowRegistry::add("frm_LstDetailed_CRDB", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstDetailed_CRDB(parent); });
    WindowRegistry::add("frm_LstBankwise_BalAmount", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstBankwise_BalAmount(parent); });
}
