#include "invoices/frm_Dutysheet_GSTVHS003.h"
#include "shell/windowregistry.h"

#include <QLabel>

namespace {

// The printed invoice opened by name from a window that shows the invoice's document number in its
// lbl_InvoiceNO (the duty-sheet window's print button); it opens its own modeless preview.
QWidget *printFromCaller(QWidget *caller)
{
    const QLabel *number = caller ? caller->findChild<QLabel *>(QStringLiteral("lbl_InvoiceNO")) : nullptr;
    bool ok = false;
    const qint64 docNo = number ? number->text().trimmed().toLongLong(&ok) : 0;
    if (ok && docNo > 0)
        printInvoiceVHS003(docNo, caller);
    return nullptr;
}

} // namespace

void registerInvoiceWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_Dutysheet_GSTVHS003", Mode::Modal,
                        [](QWidget *parent) { return new frm_Dutysheet_GSTVHS003(parent); });
    WindowRegistry::add("REPT_VHS003_GST", Mode::Modal, printFromCaller);
    WindowRegistry::add("REPT_VHS003_GST2", Mode::Modal, printFromCaller);
}
