#include "invoices/frm_Dutysheet_GSTVHS003.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "reports/printreport.h"
#include "shell/gridview.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Invoice;

namespace {

/// The hourglass while the window reads or writes; the normal pointer again whatever the outcome.
struct Busy
{
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy() { QApplication::restoreOverrideCursor(); }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;
};

QString shown(const QString &value)
{
    return ' ' + value.trimmed();
}

// A display-only box: back colour &HFFFFC0, single border.
QLabel *valueLabel(const char *name, QWidget *parent, int widthTwips = 1500)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(1);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, readOnlyBackColor());
    l->setPalette(p);
    l->setMinimumWidth(twips(widthTwips));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QList<GridColumn> grid1Columns()
{
    using F = GridColumn::Format;
    auto amount = [](const char *caption, int width) {
        return GridColumn{caption, width, Qt::AlignLeft, F::Amount};
    };
    return {{"", 120},
            {"SLNO", 800, Qt::AlignLeft, F::Integer},
            {"DESCRIPTION", 3000},
            {"HSN/ACS", 1200},
            {"UOM", 1000},
            {"QTY", 1000},
            amount("RATE", 1200),
            amount("AMOUNT", 1500),
            {"DISC(%)", 1500},
            amount("TAX AMOUNT", 1500),
            {"CGST(%)", 1000},
            amount("CGST AMT", 1200),
            {"SGST(%)", 1000},
            amount("SGST AMT", 1200),
            {"IGST(%)", 1000},
            amount("IGST AMT", 1200),
            amount("TOTAL AMT", 1800)};
}

// Row 1 of an empty lines grid; column 10 is left unset.
const QStringList Grid1Placeholders = {"",     "", "",     "",  "",     "0", "0.00", "0.00", "0",
                                       "0.00", "", "0.00", "0", "0.00", "0", "0.00", "0.00"};

QList<GridColumn> grid2Columns()
{
    auto amount = [](const char *caption, int width) {
        return GridColumn{caption, width, Qt::AlignLeft, GridColumn::Format::Amount};
    };
    return {{"", 120},
            amount("AMOUNT", 2000),
            amount("DISC AMT", 1600),
            amount("TAXIBLE AMT", 2000),
            amount("CGST AMT", 1200),
            amount("SGST AMT", 1200),
            amount("IGST AMT", 1200),
            amount("TOTAL AMOUNT", 2000)};
}

QVariant cellOf(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant cellOf(const std::optional<Money> &amount)
{
    return amount ? QVariant::fromValue(*amount) : QVariant();
}

} // namespace

frm_Dutysheet_GSTVHS003::frm_Dutysheet_GSTVHS003(const Invoice::SheetDetails &sheet, QWidget *parent)
    : QDialog(parent), m_sheet(sheet)
{
    setObjectName("frm_Dutysheet_GSTVHS003");
    setWindowTitle("GENERATE GST INVOICE");
    buildUi();

    txt_InvDate->setDate(Clock::today());
    if (parentWidget())
        Center_Form(this, parentWidget()->window());
    Load_Init();
    Chk_InvType();
    Load_Grid1();
}

QAction *frm_Dutysheet_GSTVHS003::button(int index) const
{
    return index >= 1 && index <= m_buttons.size() ? m_buttons.at(index - 1) : nullptr;
}

void frm_Dutysheet_GSTVHS003::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    Toolbar1 =
        RegisterWindow::makePictureToolbar(this, {{QStyle::SP_DialogCloseButton, "Close { ESC }"},
                                                  {QStyle::SP_BrowserReload, "Generate List"},
                                                  {QStyle::SP_DialogSaveButton, "Complete Invoice { F3 }"}});
    m_buttons = Toolbar1->actions();
    RegisterWindow::onToolbarClick(Toolbar1, [this](int i) { ButtonClick(i); });
    root->addWidget(Toolbar1);

    // Header frame.
    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *h = new QGridLayout(Frame1);
    h->setHorizontalSpacing(6);
    h->setVerticalSpacing(4);
    lbl_BilltoParty = valueLabel("lbl_BilltoParty", Frame1, 5000);
    lbl_PartyCode = valueLabel("lbl_PartyCode", Frame1);
    lbl_DSNO = valueLabel("lbl_DSNO", Frame1);
    lbl_MDSNO = valueLabel("lbl_MDSNO", Frame1);
    lbl_StateCode = valueLabel("lbl_StateCode", Frame1);
    lbl_DefStateCode = valueLabel("lbl_DefStateCode", Frame1);
    lbl_InvoiceNO = valueLabel("lbl_InvoiceNO", Frame1);
    lbl_RevChrg = valueLabel("lbl_RevChrg", Frame1, 800);
    txt_Disc = new QLineEdit(Frame1);
    txt_Disc->setObjectName("txt_Disc");
    applyInputRule(txt_Disc, InputRule::Digits);
    Select_Text(txt_Disc);
    txt_InvoiceNO2 = new QLineEdit(Frame1);
    txt_InvoiceNO2->setObjectName("txt_InvoiceNO2");
    txt_InvoiceNO2->setMaxLength(50);
    applyInputRule(txt_InvoiceNO2, InputRule::UpperCase);
    Select_Text(txt_InvoiceNO2);
    txt_InvDate = new QDateEdit(Frame1);
    txt_InvDate->setObjectName("txt_InvDate");
    txt_InvDate->setDisplayFormat("dd/MM/yyyy");
    txt_InvDate->setCalendarPopup(true);
    Option1 = new QRadioButton("&NEW INVOICE NO", Frame1);
    Option1->setObjectName("Option1");
    Option1->setChecked(true);
    Option2 = new QRadioButton("&KEEP OLD INVOICE NO", Frame1);
    Option2->setObjectName("Option2");

    auto put = [h, Frame1](int row, int col, const QString &caption, QWidget *value, int span = 1) {
        h->addWidget(new QLabel(caption, Frame1), row, col);
        h->addWidget(value, row, col + 1, 1, span);
    };
    put(0, 0, "BILL TO PARTY", lbl_BilltoParty, 3);
    put(0, 4, "PARTY CODE", lbl_PartyCode);
    put(0, 6, "REVERSE CHRG", lbl_RevChrg);
    put(1, 0, "DUTYSHEET NO", lbl_DSNO);
    put(1, 2, "MDS NO", lbl_MDSNO);
    put(1, 4, "STATE CODE", lbl_StateCode);
    put(1, 6, "DEFAULT STATE CODE", lbl_DefStateCode);
    put(2, 0, "DISC(%) ON TOUR ", txt_Disc);
    put(2, 2, "INVOICE DATE", txt_InvDate);
    put(2, 4, "INVOICE NO", lbl_InvoiceNO);
    put(2, 6, "INVOICE NO-2", txt_InvoiceNO2);
    h->addWidget(Option1, 3, 5);
    h->addWidget(Option2, 3, 7);
    h->setColumnStretch(1, 1);
    h->setColumnStretch(7, 1);
    root->addWidget(Frame1);

    // List frame.
    auto *Frame2 = new QGroupBox("&Detailed List", this);
    Frame2->setObjectName("Frame2");
    auto *l = new QVBoxLayout(Frame2);
    Grid1 = new GridView(Frame2, "Grid1");
    Grid2 = new GridView(Frame2, "Grid2");
    Grid2->setMaximumHeight(twips(1500));
    l->addWidget(Grid1, 1);
    l->addWidget(Grid2);
    root->addWidget(Frame2, 1);

    // Amounts frame.
    auto *Frame3 = new QGroupBox(this);
    Frame3->setObjectName("Frame3");
    auto *a = new QGridLayout(Frame3);
    a->setHorizontalSpacing(6);
    a->setVerticalSpacing(3);
    auto amount = [Frame3](const char *name) {
        QLabel *v = valueLabel(name, Frame3, 1800);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return v;
    };
    lbl_Amount = amount("lbl_Amount");
    lbl_DiscAmt = amount("lbl_DiscAmt");
    lbl_TaxibleAmt = amount("lbl_TaxibleAmt");
    lbl_TaxibleAmt2 = amount("lbl_TaxibleAmt2");
    lbl_CGST = amount("lbl_CGST");
    lbl_SGST = amount("lbl_SGST");
    lbl_IGST = amount("lbl_IGST");
    lbl_GST = amount("lbl_GST");
    lbl_TotlAmount = amount("lbl_TotlAmount");
    lbl_InWords = valueLabel("lbl_InWords", Frame3, 4500);
    lbl_InWords->setWordWrap(true);
    lbl_InWords->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_InWords->setMinimumHeight(twips(900));
    lbl_CreatedBy = valueLabel("lbl_CreatedBy", Frame3, 3000);
    lbl_RoundGST = valueLabel("lbl_RoundGST", Frame3, 600);
    lbl_RoundTotal = valueLabel("lbl_RoundTotal", Frame3, 600);
    const QList<QPair<QString, QLabel *>> left = {{"TOTAL AMOUNT", lbl_Amount},
                                                  {"LESS DISCOUNT AMT", lbl_DiscAmt},
                                                  {"AMOUNT BEFORE TAX", lbl_TaxibleAmt},
                                                  {"TAXIBLE AMOUNT", lbl_TaxibleAmt2},
                                                  {"ADD CGST", lbl_CGST},
                                                  {"ADD SGST", lbl_SGST},
                                                  {"ADD IGST", lbl_IGST},
                                                  {"ADD TOTAL GST", lbl_GST},
                                                  {"AMOUNT AFTER TAX", lbl_TotlAmount}};
    for (int i = 0; i < left.size(); ++i) {
        a->addWidget(new QLabel(left.at(i).first, Frame3), i % 5, (i / 5) * 2);
        a->addWidget(left.at(i).second, i % 5, (i / 5) * 2 + 1);
    }
    a->addWidget(new QLabel("IN WORDS", Frame3), 0, 4);
    a->addWidget(lbl_InWords, 0, 5, 3, 3);
    a->addWidget(new QLabel("CREATED BY", Frame3), 3, 4);
    a->addWidget(lbl_CreatedBy, 3, 5, 1, 3);
    auto *rounding = new QGroupBox("ROUNDING OFF", Frame3);
    auto *r = new QGridLayout(rounding);
    r->addWidget(new QLabel("ROUNDING GST", rounding), 0, 0);
    r->addWidget(lbl_RoundGST, 0, 1);
    r->addWidget(new QLabel("ROUNDING GRAND TOTAL", rounding), 1, 0);
    r->addWidget(lbl_RoundTotal, 1, 1);
    a->addWidget(rounding, 0, 8, 4, 1);
    a->setColumnStretch(5, 1);
    root->addWidget(Frame3);

    connect(txt_Disc, &QLineEdit::editingFinished, this, [this] {
        if (txt_Disc->text().trimmed().isEmpty())
            txt_Disc->setText("0");
    });
    connect(Option1, &QRadioButton::clicked, this, &frm_Dutysheet_GSTVHS003::Chk_InvType);
    connect(Option2, &QRadioButton::clicked, this, &frm_Dutysheet_GSTVHS003::Chk_InvType);

    // F2 generates and F3 saves wherever the focus is; Enter does not move between fields here.
    installWindowKeys(this, m_buttons, WindowKeyOptions{false});
    resize(twips(16500), twips(10500));
}

void frm_Dutysheet_GSTVHS003::clearFigures()
{
    m_figures = {};
    for (QLabel *l : {lbl_Amount, lbl_DiscAmt, lbl_TaxibleAmt, lbl_TaxibleAmt2, lbl_CGST, lbl_SGST, lbl_IGST,
                      lbl_GST, lbl_TotlAmount})
        l->setText(" 0.00");
    lbl_InWords->clear();
}

void frm_Dutysheet_GSTVHS003::Load_Init()
{
    lbl_BilltoParty->setText(shown(m_sheet.billCustName));
    lbl_PartyCode->setText(shown(m_sheet.billCustId ? QString::number(*m_sheet.billCustId) : QString()));
    lbl_DSNO->setText(shown(QString::number(m_sheet.docNo)));
    lbl_MDSNO->setText(shown(m_sheet.mds));
    txt_Disc->setText("0");
    lbl_InvoiceNO->setText(" 0");
    txt_InvoiceNO2->clear();
    txt_InvDate->setDate(Clock::today());
    lbl_RevChrg->setText(shown(Gst::No));
    lbl_RoundGST->setText(shown(Gst::Yes));
    lbl_RoundTotal->setText(shown(Gst::Yes));
    clearFigures();
    lbl_CreatedBy->clear();

    TaxSituation tax;
    try {
        Busy busy;
        tax = readTaxSituation(Db::main(), m_sheet.billCustId);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (!tax.homeStateCode.isEmpty())
        lbl_DefStateCode->setText(shown(tax.homeStateCode));
    if (tax.customerFound) {
        lbl_RevChrg->setText(shown(tax.reverseCharge));
        lbl_RoundGST->setText(shown(tax.roundGst));
        lbl_RoundTotal->setText(shown(tax.roundTotal));
        lbl_StateCode->setText(shown(tax.stateCode));
    } else {
        Msg::info(StateNotGiven);
    }
    m_tax = tax;
    // Without both states the tax would silently become integrated GST: nothing is generated or saved.
    if (tax.customerFound && tax.homeStateCode.isEmpty())
        Msg::info(HomeStateNotGiven);
    const bool usable = !stateRefusal(m_tax);
    button(2)->setEnabled(usable);
    button(3)->setEnabled(usable);
}

void frm_Dutysheet_GSTVHS003::Chk_InvType()
{
    if (Option1->isChecked()) {
        txt_InvoiceNO2->clear();
        txt_InvoiceNO2->setReadOnly(true);
        QPalette p = txt_InvoiceNO2->palette();
        p.setColor(QPalette::Base, readOnlyBackColor());
        txt_InvoiceNO2->setPalette(p);
    } else if (Option2->isChecked()) {
        txt_InvoiceNO2->clear();
        txt_InvoiceNO2->setReadOnly(false);
        txt_InvoiceNO2->setPalette(QApplication::palette(txt_InvoiceNO2));
        txt_InvoiceNO2->setFocus();
    }
}

void frm_Dutysheet_GSTVHS003::Load_EmptyGrid1()
{
    Grid1->setColumns(grid1Columns());
    Grid1->rows()->setPlaceholder(Grid1Placeholders);
}

void frm_Dutysheet_GSTVHS003::Load_EmptyGrid2()
{
    Grid2->setColumns(grid2Columns());
}

void frm_Dutysheet_GSTVHS003::Load_Grid1()
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    QList<ListedLine> lines;
    try {
        Busy busy;
        lines = sheetLines(Db::main(), m_sheet.docNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (lines.isEmpty()) {
        // Figures of lines generated away since they were shown must not stay on the panel to be posted.
        clearFigures();
        return;
    }
    GridModel *rows = Grid1->rows();
    for (const ListedLine &l : lines) {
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
    rows->setPlaceholder({});
    Load_Grid2();
}

void frm_Dutysheet_GSTVHS003::Load_Grid2()
{
    Load_EmptyGrid2();
    Gst::LineSums sums;
    try {
        Busy busy;
        sums = sheetSums(Db::main(), m_sheet.docNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Grid2->rows()->appendRow({QVariant(), QVariant::fromValue(sums.amount),
                              QVariant::fromValue(sums.discount), QVariant::fromValue(sums.taxable),
                              QVariant::fromValue(sums.cgst), QVariant::fromValue(sums.sgst),
                              QVariant::fromValue(sums.igst), QVariant::fromValue(sums.total)});
    Calc_Amount();
}

void frm_Dutysheet_GSTVHS003::Calc_Amount()
{
    clearFigures();
    Gst::LineSums sums;
    try {
        Busy busy;
        sums = sheetSums(Db::main(), m_sheet.docNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    m_figures = Gst::invoiceFigures(sums, m_tax.roundGst, m_tax.reverseCharge, m_tax.roundTotal);
    lbl_Amount->setText(Gst::figure(m_figures.amount));
    lbl_DiscAmt->setText(Gst::figure(m_figures.discount));
    lbl_TaxibleAmt->setText(Gst::figure(m_figures.taxable));
    lbl_TaxibleAmt2->setText(Gst::figure(m_figures.taxedBase));
    lbl_CGST->setText(Gst::figure(m_figures.cgst));
    lbl_SGST->setText(Gst::figure(m_figures.sgst));
    lbl_IGST->setText(Gst::figure(m_figures.igst));
    lbl_GST->setText(Gst::figure(m_figures.gst));
    lbl_TotlAmount->setText(Gst::figure(m_figures.grandTotal));
    lbl_InWords->setText(m_figures.words);
}

void frm_Dutysheet_GSTVHS003::Generate_List()
{
    if (txt_Disc->text().trimmed().isEmpty())
        txt_Disc->setText("0");
    try {
        Busy busy;
        generateLines(Db::main(), m_sheet.docNo, m_tax, txt_Disc->text(), Login().Login_FullName,
                      Clock::now());
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Load_Grid1();
}

void frm_Dutysheet_GSTVHS003::Prepare_Invoice()
{
    if (const auto refusal = stateRefusal(m_tax)) {
        Msg::refused(*refusal, this);
        return;
    }
    PostingInput in;
    in.sheet = m_sheet;
    in.invoiceDate = txt_InvDate->date();
    in.newNumber = Option1->isChecked();
    in.keptNumber = txt_InvoiceNO2->text().trimmed();
    in.figures = m_figures;
    in.reverseCharge = m_tax.reverseCharge;
    try {
        if (const auto refusal = postingRefusal(Db::main(), in)) {
            Msg::refused(*refusal, this);
            return;
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!Msg::ask(confirmText(in)))
        return;

    qint64 docNo = 0;
    try {
        Busy busy;
        // The document number is drawn before the posting and stays used if the posting is refused; the
        // invoice number is drawn inside it, so the year's serials have no gaps.
        docNo = drawDocumentNumber(Db::main());
        lbl_InvoiceNO->setText(' ' + QString::number(docNo));
        const QString invoiceNo = postInvoice(Db::main(), in, docNo, Login().Login_FullName, Clock::now());
        txt_InvoiceNO2->setText(invoiceNo);
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        // Show what is stored now, so the user regenerates from it and looks again.
        if (r.text() == LinesChanged)
            Load_Grid1();
        return;
    } catch (const ConstraintError &e) {
        // Lost a race on a number another workstation kept at the same moment: said as the check says it.
        Msg::refused(Refusal(e.text(), e.focus()), this);
        return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Msg::info(successText(in, docNo));
    emit posted(docNo);
    accept();
}

void frm_Dutysheet_GSTVHS003::ButtonClick(int index)
{
    switch (index) {
    case 1:
        reject();
        return;
    case 2:
        Generate_List();
        return;
    case 3:
        Prepare_Invoice();
        return;
    default:
        return;
    }
}

void printInvoiceVHS003(qint64 docNo, QWidget *parent)
{
    QString layout;
    try {
        layout = printLayout(Db::main(), docNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (layout.isEmpty())
        return;
    Print_Report(layout, ENV_VHS003_GST(Db::main()), {{"Param1", docNo}}, {}, parent);
}
