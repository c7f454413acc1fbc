#pragma once

#include "shell/gridmodel.h"

#include <QString>
#include <QWidget>
#include <functional>

/// What the package-tour lists share on the widget side.
namespace PackageTourListsUi {

/// Row colours of the bookings by DOC_STATUS: "APPRV" &HFFFFC0, "CNCL" &H80C0FF, "PTWA" &HFFC0FF, "PTWC"
/// &HC0FFC0; any other status keeps the grid's own look.
FillLooks bookingStatusLooks();
/// Row colours by an amount that the fields make: &HFFFFC0 when it is above 0 once made whole (halves to
/// even), else &H80C0FF.
FillLooks profitLooks(const QStringList &fields, std::function<Money(const QVariantList &)> difference);
/// A column showing an amount or a percentage in the workstation's own number form (grouping included).
ListCell regional(int column, const QString &field);

/// Prints the package-tour tax invoice of that number over the window: the printer the invoice's own
/// window registers; nothing when none is registered.
using InvoicePrinter = std::function<void(qint64 invoiceNo, QWidget *over)>;
void setInvoicePrinter(InvoicePrinter printer);
void printInvoice(qint64 invoiceNo, QWidget *over);

} // namespace PackageTourListsUi
