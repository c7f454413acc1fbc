#include "invoices/frm_CNCL_InvoiceVHS003.h"
#include "invoices/frm_Dutysheet_GSTVHS003.h"
#include "invoices/frm_LstDutySheet_Invoices_ANCP.h"
#include "invoices/frm_LstVHS003.h"
#include "invoices/frm_LstVHS003_DSDate.h"
#include "invoices/frm_LstVHS003_Details.h"
#include "invoices/frm_ModCustomerNameInvoice.h"
#include "invoices/frm_Regenerate_VHS003.h"
#include "invoices/frm_SearchInvoiceVHS003.h"
#include "invoices/frm_VH003_ANCP04.h"
#include "sheetbills/sheetinvoicedoors.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

void registerInvoiceWindows()
{
    using WindowRegistry::Mode;
    // The duty-sheet window opens the invoice window with its sheet and prints with the invoice's number;
    // by name alone the invoice window has no sheet, and a print has no invoice. The invoice is the sheet's
    // own document: it posts under the sheet's entry.
    const WindowRegistry::Rights underTheSheet{.postsMoney = true, .governedBy = "mnu_DutySheetPreparation"};
    WindowRegistry::add("frm_Dutysheet_GSTVHS003", Mode::Modal, underTheSheet,
                        [](QWidget *parent) { return new frm_Dutysheet_GSTVHS003({}, parent); });
    for (const char *layout : {"REPT_VHS003_GST", "REPT_VHS003_GST2"})
        WindowRegistry::add(layout, Mode::Modal, [](QWidget *) -> QWidget * { return nullptr; });
    WindowRegistry::addFor<SheetInvoiceDoors::Prepare>(
        "frm_Dutysheet_GSTVHS003", underTheSheet,
        [](QWidget *parent, SheetInvoiceDoors::Prepare &prepare) -> QWidget * {
            frm_Dutysheet_GSTVHS003 invoice(prepare.sheet, parent);
            QObject::connect(&invoice, &frm_Dutysheet_GSTVHS003::posted, parent,
                             [posted = prepare.posted] { posted(); });
            Center_Form(&invoice, parent->window());
            invoice.exec();
            return nullptr;
        });
    WindowRegistry::add("frm_SearchInvoiceVHS003", Mode::Modal,
                        [](QWidget *parent) { return new frm_SearchInvoiceVHS003(parent); });
    WindowRegistry::add("frm_CNCL_InvoiceVHS003", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_InvoiceVHS003(parent); });
    WindowRegistry::add("frm_ModCustomerNameInvoice", Mode::Modal,
                        [](QWidget *parent) { return new frm_ModCustomerNameInvoice(parent); });
    WindowRegistry::add("frm_Regenerate_VHS003", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_Regenerate_VHS003(parent); });

    // The invoice lists, the detailed list, the comparison with the advice notes, the duty sheets with
    // theirs.
    WindowRegistry::add("frm_LstVHS003", Mode::Child,
                        [](QWidget *parent) { return new frm_LstVHS003(parent); });
    WindowRegistry::add("frm_LstVHS003_DSDate", Mode::Child,
                        [](QWidget *parent) { return new frm_LstVHS003_DSDate(parent); });
    WindowRegistry::add("frm_LstVHS003_Details", Mode::Child,
                        [](QWidget *parent) { return new frm_LstVHS003_Details(parent); });
    WindowRegistry::add("frm_VH003_ANCP04", Mode::Modal,
                        [](QWidget *parent) { return new frm_VH003_ANCP04(parent); });
    WindowRegistry::add("frm_LstDutySheet_Invoices_ANCP", Mode::Child,
                        [](QWidget *parent) { return new frm_LstDutySheet_Invoices_ANCP(parent); });
}
