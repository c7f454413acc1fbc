#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/frm_DutySheet_ResendSMS.h"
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
}
