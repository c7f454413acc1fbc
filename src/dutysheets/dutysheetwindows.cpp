#include "dutysheets/frm_CNCL_DutySheet.h"
#include "dutysheets/frm_CNCL_DutySht_Lnk.h"
#include "dutysheets/frm_Chk_Dutysheet_Status.h"
#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/frm_DutySheet_Link.h"
#include "dutysheets/frm_DutySheet_ResendSMS.h"
#include "dutysheets/frm_DutysheetConvToDNRI.h"
#include "dutysheets/frm_Dutysheet_MDSNO.h"
#include "dutysheets/frm_Dutysheet_Modify.h"
#include "dutysheets/frm_LstDutySheet.h"
#include "dutysheets/frm_SearchDutySheet.h"
#include "shell/windowregistry.h"

void registerDutySheetWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_DutySheet", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_DutySheet(parent); });
    WindowRegistry::add("frm_SearchDutySheet", Mode::Modal,
                        [](QWidget *parent) { return new frm_SearchDutySheet(parent); });
    // Opened by the duty-sheet window only: it reads the sheet shown there.
    WindowRegistry::add("frm_DutySheet_ResendSMS", Mode::Modal, [](QWidget *parent) -> QWidget * {
        auto *sheet = qobject_cast<frm_DutySheet *>(parent);
        return sheet ? new frm_DutySheet_ResendSMS(sheet) : nullptr;
    });
    WindowRegistry::add("frm_Dutysheet_Modify", Mode::Modal,
                        [](QWidget *parent) { return new frm_Dutysheet_Modify(parent); });
    WindowRegistry::add("frm_CNCL_DutySheet", Mode::Modal,
                        [](QWidget *parent) { return new frm_CNCL_DutySheet(parent); });
    WindowRegistry::add("frm_DutysheetConvToDNRI", Mode::Modal,
                        [](QWidget *parent) { return new frm_DutysheetConvToDNRI(parent); });
    WindowRegistry::add("frm_Dutysheet_MDSNO", Mode::Modal,
                        [](QWidget *parent) { return new frm_Dutysheet_MDSNO(parent); });
    WindowRegistry::add("frm_Chk_Dutysheet_Status", Mode::Child,
                        [](QWidget *parent) { return new frm_Chk_Dutysheet_Status(parent); });
    WindowRegistry::add("frm_DutySheet_Link", Mode::Child,
                        [](QWidget *parent) { return new frm_DutySheet_Link(parent); });
    WindowRegistry::add("frm_CNCL_DutySht_Lnk", Mode::Modal,
                        [](QWidget *parent) { return new frm_CNCL_DutySht_Lnk(parent); });
    WindowRegistry::add("frm_LstDutySheet", Mode::Child,
                        [](QWidget *parent) { return new frm_LstDutySheet(parent); });
    WindowRegistry::add("frm_LstDutySheet_VO", Mode::Child,
                        [](QWidget *parent) { return new frm_LstDutySheet_VO(parent); });
    WindowRegistry::add("frm_LstDutySheet_Cust", Mode::Child,
                        [](QWidget *parent) { return new frm_LstDutySheet_Cust(parent); });
    WindowRegistry::add("frm_LstDutySheet_Return", Mode::Child,
                        [](QWidget *parent) { return new frm_LstDutySheet_Return(parent); });
}
