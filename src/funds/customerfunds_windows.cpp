#include "funds/frm_CNCL_FAAN03.h"
#include "funds/frm_CNCL_FAAN04.h"
#include "funds/frm_CNCL_FRDB03.h"
#include "funds/frm_CNCL_FRDB04.h"
#include "funds/frm_CNCL_FRDB05.h"
#include "funds/frm_CNCL_FTCR04.h"
#include "funds/frm_FAAN03.h"
#include "funds/frm_FAAN04.h"
#include "funds/frm_FRDB04.h"
#include "funds/frm_FRDB05.h"
#include "funds/frm_FRN003.h"
#include "funds/frm_FTCR04.h"
#include "funds/frm_LstFAAN03.h"
#include "funds/frm_LstFAAN04.h"
#include "funds/frm_LstFRDB03.h"
#include "funds/frm_LstFRDB04.h"
#include "funds/frm_LstFTCR04.h"
#include "shell/windowregistry.h"

void registerCustomerFundWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_FRN003", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_FRN003(parent); });
    WindowRegistry::add("frm_CNCL_FRDB03", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_FRDB03(parent); });
    WindowRegistry::add("frm_FAAN03", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_FAAN03(parent); });
    WindowRegistry::add("frm_FAAN04", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_FAAN04(parent); });
    WindowRegistry::add("frm_LstFRDB03", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstFRDB03(parent); });
    WindowRegistry::add("frm_LstFAAN03", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstFAAN03(parent); });
    WindowRegistry::add("frm_FTCR04", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_FTCR04(parent); });
    WindowRegistry::add("frm_CNCL_FTCR04", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_FTCR04(parent); });
    WindowRegistry::add("frm_LstFTCR04", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstFTCR04(parent); });
    WindowRegistry::add("frm_LstFAAN04", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstFAAN04(parent); });
    WindowRegistry::add("frm_CNCL_FAAN03", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_FAAN03(parent); });
    WindowRegistry::add("frm_CNCL_FAAN04", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_FAAN04(parent); });

    // Owner receipts and DNRI receipts.
    WindowRegistry::add("frm_FRDB04", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_FRDB04(parent); });
    WindowRegistry::add("frm_CNCL_FRDB04", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_FRDB04(parent); });
    WindowRegistry::add("frm_LstFRDB04", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstFRDB04(parent); });
    WindowRegistry::add("frm_FRDB05", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_FRDB05(parent); });
    WindowRegistry::add("frm_CNCL_FRDB05", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_FRDB05(parent); });
}
