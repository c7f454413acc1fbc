#include "invoices/gstgrids.h"

#include "invoices/invoicewidgets.h"
#include "shell/gridview.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace GstGrids {

namespace {

GridColumn amount(const char *caption, int width)
{
    return GridColumn{.caption = caption,
                      .widthTwips = width,
                      .align = Qt::AlignLeft,
                      .format = GridColumn::Format::Amount};
}

QList<GridColumn> grid1Columns()
{
    // clang-format off
    return {
        {.caption = "",            .widthTwips = 120},
        {.caption = "SLNO",        .widthTwips = 800,  .format = GridColumn::Format::Integer},
        {.caption = "DESCRIPTION", .widthTwips = 3000},
        {.caption = "HSN/ACS",     .widthTwips = 1200},
        {.caption = "UOM",         .widthTwips = 1000},
        {.caption = "QTY",         .widthTwips = 1000},
        amount("RATE", 1200),
        amount("AMOUNT", 1500),
        {.caption = "DISC(%)", .widthTwips = 1500},
        amount("TAX AMOUNT", 1500),
        {.caption = "CGST(%)", .widthTwips = 1000},
        amount("CGST AMT", 1200),
        {.caption = "SGST(%)", .widthTwips = 1000},
        amount("SGST AMT", 1200),
        {.caption = "IGST(%)", .widthTwips = 1000},
        amount("IGST AMT", 1200),
        amount("TOTAL AMT", 1800)};
    // clang-format on
}

// Row 1 of an empty lines grid; column 10 is left unset.
const QStringList Grid1Placeholders = {"",     "", "",     "",  "",     "0", "0.00", "0.00", "0",
                                       "0.00", "", "0.00", "0", "0.00", "0", "0.00", "0.00"};

QVariant cellOf(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant cellOf(const std::optional<Money> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

void Load_EmptyGrid1(GridView *grid)
{
    grid->setColumns(grid1Columns());
    grid->rows()->setPlaceholder(Grid1Placeholders);
}

void Load_EmptyGrid2(GridView *grid)
{
    grid->setColumns({{.caption = "", .widthTwips = 120},
                      amount("AMOUNT", 2000),
                      amount("DISC AMT", 1600),
                      amount("TAXIBLE AMT", 2000),
                      amount("CGST AMT", 1200),
                      amount("SGST AMT", 1200),
                      amount("IGST AMT", 1200),
                      amount("TOTAL AMOUNT", 2000)});
}

void fillLines(GridView *grid, const QList<Invoice::ListedLine> &lines)
{
    GridModel *rows = grid->rows();
    for (const Invoice::ListedLine &l : lines) {
        QVariantList values{QVariant(),
                            qint64(rows->dataRowCount() + 1),
                            cellOf(l.description),
                            cellOf(l.hsn),
                            cellOf(l.uom),
                            cellOf(l.qty),
                            cellOf(l.rate),
                            cellOf(l.amount),
                            cellOf(l.discPer),
                            cellOf(l.taxable),
                            cellOf(l.cgstPer),
                            cellOf(l.cgst),
                            cellOf(l.sgstPer),
                            cellOf(l.sgst),
                            cellOf(l.igstPer),
                            cellOf(l.igst),
                            cellOf(l.total)};
        // An empty value in the first row keeps what the empty grid showed there.
        if (rows->dataRowCount() == 0)
            for (int c = 0; c < values.size(); ++c)
                if (!values.at(c).isValid() && !Grid1Placeholders.at(c).isEmpty())
                    values[c] = Grid1Placeholders.at(c);
        rows->appendRow(values);
    }
    if (!lines.isEmpty())
        rows->setPlaceholder({});
}

void fillSums(GridView *grid, const Gst::LineSums &sums)
{
    grid->rows()->appendRow({QVariant(), QVariant::fromValue(sums.amount), QVariant::fromValue(sums.discount),
                             QVariant::fromValue(sums.taxable), QVariant::fromValue(sums.cgst),
                             QVariant::fromValue(sums.sgst), QVariant::fromValue(sums.igst),
                             QVariant::fromValue(sums.total)});
}

QGroupBox *makeListFrame(QWidget *parent, GridView *&grid1, GridView *&grid2)
{
    auto *frame = new QGroupBox("&Detailed List", parent);
    frame->setObjectName("Frame2");
    auto *l = new QVBoxLayout(frame);
    grid1 = new GridView(frame, "Grid1");
    grid2 = new GridView(frame, "Grid2");
    grid2->setMaximumHeight(twips(1500));
    l->addWidget(grid1, 1);
    l->addWidget(grid2);
    return frame;
}

FigurePanel makeFigurePanel(QWidget *parent, bool withTaxable2, const QList<QPair<QString, QString>> &stamps)
{
    FigurePanel p;
    p.frame = new QGroupBox(parent);
    p.frame->setObjectName("Frame3");
    auto *a = new QGridLayout(p.frame);
    a->setHorizontalSpacing(6);
    a->setVerticalSpacing(3);
    auto amount = [&p](const char *name) {
        QLabel *v = InvoiceWidgets::valueLabel(name, p.frame, 1800);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return v;
    };
    FigureLabels &l = p.labels;
    QList<QPair<QString, QLabel *>> figures = {{"TOTAL AMOUNT", l.amount = amount("lbl_Amount")},
                                               {"LESS DISCOUNT AMT", l.discount = amount("lbl_DiscAmt")},
                                               {"AMOUNT BEFORE TAX", l.taxable = amount("lbl_TaxibleAmt")}};
    if (withTaxable2)
        figures << QPair<QString, QLabel *>{"TAXIBLE AMOUNT", l.taxable2 = amount("lbl_TaxibleAmt2")};
    figures << QPair<QString, QLabel *>{"ADD CGST", l.cgst = amount("lbl_CGST")}
            << QPair<QString, QLabel *>{"ADD SGST", l.sgst = amount("lbl_SGST")}
            << QPair<QString, QLabel *>{"ADD IGST", l.igst = amount("lbl_IGST")}
            << QPair<QString, QLabel *>{"ADD TOTAL GST", l.gst = amount("lbl_GST")}
            << QPair<QString, QLabel *>{"AMOUNT AFTER TAX", l.total = amount("lbl_TotlAmount")};
    const int rows = int(figures.size() + 1) / 2;
    for (int i = 0; i < figures.size(); ++i) {
        a->addWidget(new QLabel(figures.at(i).first, p.frame), i % rows, (i / rows) * 2);
        a->addWidget(figures.at(i).second, i % rows, (i / rows) * 2 + 1);
    }
    l.words = InvoiceWidgets::valueLabel("lbl_InWords", p.frame, 4500);
    l.words->setWordWrap(true);
    l.words->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l.words->setMinimumHeight(twips(900));
    const int wordRows = std::max(1, rows - int(stamps.size()));
    a->addWidget(new QLabel("IN WORDS", p.frame), 0, 4);
    a->addWidget(l.words, 0, 5, wordRows, 3);
    for (int i = 0; i < stamps.size(); ++i) {
        QLabel *s = InvoiceWidgets::valueLabel(stamps.at(i).second, p.frame, 3000);
        a->addWidget(new QLabel(stamps.at(i).first, p.frame), wordRows + i, 4);
        a->addWidget(s, wordRows + i, 5, 1, 3);
        p.stamps << s;
    }
    auto *rounding = new QGroupBox("ROUNDING OFF", p.frame);
    auto *r = new QGridLayout(rounding);
    p.roundGst = InvoiceWidgets::valueLabel("lbl_RoundGST", p.frame, 600);
    p.roundTotal = InvoiceWidgets::valueLabel("lbl_RoundTotal", p.frame, 600);
    r->addWidget(new QLabel("ROUNDING GST", rounding), 0, 0);
    r->addWidget(p.roundGst, 0, 1);
    r->addWidget(new QLabel("ROUNDING GRAND TOTAL", rounding), 1, 0);
    r->addWidget(p.roundTotal, 1, 1);
    a->addWidget(rounding, 0, 8, rows, 1);
    a->setColumnStretch(5, 1);
    return p;
}

void FigureLabels::clear() const
{
    for (QLabel *l : {amount, discount, taxable, taxable2, cgst, sgst, igst, gst, total})
        if (l)
            l->setText(" 0.00");
    words->clear();
}

void FigureLabels::show(const Gst::InvoiceFigures &f) const
{
    amount->setText(Gst::figure(f.amount));
    discount->setText(Gst::figure(f.discount));
    taxable->setText(Gst::figure(f.taxable));
    if (taxable2)
        taxable2->setText(Gst::figure(f.taxedBase));
    cgst->setText(Gst::figure(f.cgst));
    sgst->setText(Gst::figure(f.sgst));
    igst->setText(Gst::figure(f.igst));
    gst->setText(Gst::figure(f.gst));
    total->setText(Gst::figure(f.grandTotal));
    words->setText(f.words);
}

} // namespace GstGrids
