#pragma once

#include "sheetbills/invoice_data.h"

#include <functional>

/// What the duty-sheet window hands the invoice window it opens by name (WindowRegistry::createFor). That
/// window stands in the invoices, after the duty sheets: the sheet knows this, never its class, and both
/// areas read it here, below them.
namespace SheetInvoiceDoors {

/// The GST invoice window ("frm_Dutysheet_GSTVHS003") for the sheet shown, run modal over it; posted runs
/// when the invoice is posted, so that the sheet reads itself again.
struct Prepare
{
    Invoice::SheetDetails sheet;
    std::function<void()> posted;
};

} // namespace SheetInvoiceDoors
