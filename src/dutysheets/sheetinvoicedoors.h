#pragma once

#include "dutysheets/invoice_data.h"

#include <functional>

/// What the duty-sheet window hands the invoice windows it opens by name (WindowRegistry::createFor). Those
/// windows stand in the invoices, which build on the duty sheets: the sheet knows these, never their classes.
namespace SheetInvoiceDoors {

/// The GST invoice window ("frm_Dutysheet_GSTVHS003") for the sheet shown, run modal over it; posted runs
/// when the invoice is posted, so that the sheet reads itself again.
struct Prepare
{
    Invoice::SheetDetails sheet;
    std::function<void()> posted;
};

/// The print of the sheet's invoice ("REPT_VHS003_GST"), in the layout its reverse-charge flag takes.
struct Print
{
    qint64 invoiceNo = 0;
};

} // namespace SheetInvoiceDoors
