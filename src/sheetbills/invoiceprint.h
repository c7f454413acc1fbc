#pragma once

#include <QtGlobal>

class QWidget;

/// Prints an invoice by the invoice print rule: REPT_VHS003_GST for reverse charge "N", REPT_VHS003_GST2 for
/// "Y", nothing for any other flag or no such invoice. A failure to read the flag is shown.
void printInvoiceVHS003(qint64 docNo, QWidget *parent = nullptr);
