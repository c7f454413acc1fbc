#include "advice/frm_ANCP04.h"
#include "advice/frm_ANCP05.h"
#include "advice/frm_ANCP06.h"
#include "advice/frm_CNCL_ANCP04.h"
#include "advice/frm_CNCL_ANCP05.h"
#include "advice/frm_CNCL_ANCP06.h"
#include "advice/frm_LstANCP04.h"
#include "advice/frm_LstANCP04_DRV.h"
#include "advice/frm_LstANCP05.h"
#include "advice/frm_LstANCP06.h"
#include "advice/frm_LstDSWFANCP05.h"
#include "advice/frm_LstDSWFANCP06.h"
#include "advice/frm_LstNHOT_ANCP.h"
#include "advice/frm_LstVO_HiringBetweenDates.h"
#include "advice/frm_LstWIFANCP04.h"
#include "advice/frm_SearchANCP04.h"
#include "advice/frm_SearchANCP05.h"
#include "advice/frm_SearchANCP06.h"
#include "advice/frm_VO_Payable_ANCPWise.h"
#include "dutysheets/frm_FTCRDB.h"
#include "shell/windowregistry.h"

void registerAdviceWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_ANCP04", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_ANCP04(parent); });
    WindowRegistry::add("frm_LstWIFANCP04", Mode::Modal,
                        [](QWidget *parent) { return new frm_LstWIFANCP04(parent); });
    WindowRegistry::add("frm_SearchANCP04", Mode::Modal,
                        [](QWidget *parent) { return new frm_SearchANCP04(parent); });
    WindowRegistry::add("frm_CNCL_ANCP04", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_ANCP04(parent); });
    WindowRegistry::add("frm_LstANCP04", Mode::Child,
                        [](QWidget *parent) { return new frm_LstANCP04(parent); });
    WindowRegistry::add("frm_LstANCP04_DRV", Mode::Child,
                        [](QWidget *parent) { return new frm_LstANCP04_DRV(parent); });
    WindowRegistry::add("frm_ANCP05", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_ANCP05(parent); });
    WindowRegistry::add("frm_LstANCP05", Mode::Child,
                        [](QWidget *parent) { return new frm_LstANCP05(parent); });
    WindowRegistry::add("frm_SearchANCP05", Mode::Modal,
                        [](QWidget *parent) { return new frm_SearchANCP05(parent); });
    WindowRegistry::add("frm_LstDSWFANCP05", Mode::Modal,
                        [](QWidget *parent) { return new frm_LstDSWFANCP05(parent); });
    WindowRegistry::add("frm_CNCL_ANCP05", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_ANCP05(parent); });
    // Package-tour advice notes.
    WindowRegistry::add("frm_ANCP06", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_ANCP06(parent); });
    // The ANCP06 views: the list, the search and the waiting sheets (both pickers of frm_ANCP06), the
    // cancellation.
    WindowRegistry::add("frm_LstANCP06", Mode::Child,
                        [](QWidget *parent) { return new frm_LstANCP06(parent); });
    WindowRegistry::add("frm_SearchANCP06", Mode::Modal,
                        [](QWidget *parent) { return new frm_SearchANCP06(parent); });
    WindowRegistry::add("frm_LstDSWFANCP06", Mode::Modal,
                        [](QWidget *parent) { return new frm_LstDSWFANCP06(parent); });
    WindowRegistry::add("frm_CNCL_ANCP06", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_ANCP06(parent); });
    // The advice-note payables reports.
    WindowRegistry::add("frm_LstNHOT_ANCP", Mode::Child,
                        [](QWidget *parent) { return new frm_LstNHOT_ANCP(parent); });
    WindowRegistry::add("frm_LstVO_HiringBetweenDates", Mode::Child,
                        [](QWidget *parent) { return new frm_LstVO_HiringBetweenDates(parent); });
    WindowRegistry::add("frm_VO_Payable_ANCPWise", Mode::Child,
                        [](QWidget *parent) { return new frm_VO_Payable_ANCPWise(parent); });
}

/// The duty sheet's payments and returns, seen from its advice notes.
void registerAdviceFundLists()
{
    const auto fundList = [](qint64 sheetNo, QWidget *parent) -> QDialog * {
        return new frm_FTCRDB(sheetNo, parent);
    };
    frm_ANCP04::setFundList(fundList);
    frm_ANCP05::setFundList(fundList);
    frm_ANCP06::setFundList(fundList);
}
