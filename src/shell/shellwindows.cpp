#include "shell/frm_AddLogins.h"
#include "shell/frm_ExpImpMenuDetails.h"
#include "shell/frm_GrantAccess.h"
#include "shell/frm_ResetInvoiceNO.h"
#include "shell/frm_SMSStatus.h"
#include "shell/frm_SetFinYear.h"
#include "shell/frm_WebChat.h"
#include "shell/windowregistry.h"

/// The shell's own windows.
void registerShellWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_SetFinYear", Mode::Modal, [](QWidget *p) { return new frm_SetFinYear(p); });
    WindowRegistry::add("frm_AddLogins", Mode::ChildMaximized,
                        [](QWidget *p) { return new frm_AddLogins(p); });
    WindowRegistry::add("frm_GrantAccess", Mode::Child, [](QWidget *p) { return new frm_GrantAccess(p); });
    WindowRegistry::add("frm_ResetInvoiceNO", Mode::Modal,
                        [](QWidget *p) { return new frm_ResetInvoiceNO(p); });
    WindowRegistry::add("frm_ExpImpMenuDetails", Mode::Modal,
                        [](QWidget *p) { return new frm_ExpImpMenuDetails(p); });
    WindowRegistry::add("frm_SMSStatus", Mode::Child, [](QWidget *p) { return new frm_SMSStatus(p); });
    WindowRegistry::add("frm_WebChat", Mode::Child, [](QWidget *p) { return new frm_WebChat(p); });
}
