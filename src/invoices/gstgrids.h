#pragma once

#include "sheetbills/invoice_data.h"

#include <QList>
#include <QStringList>

class GridView;
class QGroupBox;
class QLabel;
class QWidget;

/// What the two windows that show a duty sheet's GST lines share: the lines grid, the sums grid and the
/// figures panel.
namespace GstGrids {

/// The lines grid's columns ("SLNO" ... "TOTAL AMT") with its blank first row.
void Load_EmptyGrid1(GridView *grid);
/// The sums grid's columns ("AMOUNT" ... "TOTAL AMOUNT").
void Load_EmptyGrid2(GridView *grid);
/// Fills the lines grid, numbering the rows 1, 2, ...; an empty value in the first row keeps the blank
/// row's text there.
void fillLines(GridView *grid, const QList<Invoice::ListedLine> &lines);
/// Fills the sums grid's one row.
void fillSums(GridView *grid, const Gst::LineSums &sums);

/// The figure labels of the panel (taxable2 only where the window has one).
struct FigureLabels
{
    QLabel *amount = nullptr, *discount = nullptr, *taxable = nullptr, *taxable2 = nullptr, *cgst = nullptr,
           *sgst = nullptr, *igst = nullptr, *gst = nullptr, *total = nullptr, *words = nullptr;

    /// Every figure " 0.00", no words.
    void clear() const;
    void show(const Gst::InvoiceFigures &figures) const;
};

/// The frame `Frame2` "&Detailed List" with the lines grid over the sums grid.
QGroupBox *makeListFrame(QWidget *parent, GridView *&grid1, GridView *&grid2);

/// The figures frame `Frame3`: the figures two columns deep, "IN WORDS", the stamp labels under it and the
/// two rounding flags under "ROUNDING OFF".
struct FigurePanel
{
    QGroupBox *frame = nullptr;
    FigureLabels labels;
    QLabel *roundGst = nullptr, *roundTotal = nullptr;
    QList<QLabel *> stamps;
};
/// withTaxable2: the window shows "TAXIBLE AMOUNT" (lbl_TaxibleAmt2) after "AMOUNT BEFORE TAX"; stamps: the
/// caption and objectName of each stamp label.
FigurePanel makeFigurePanel(QWidget *parent, bool withTaxable2, const QList<QPair<QString, QString>> &stamps);

} // namespace GstGrids
