#include "invoices/frm_Dutysheet_GSTVHS003.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "invoices/gstgrids.h"
#include "invoices/invoicewidgets.h"
#include "reports/printreport.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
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

namespace {

using InvoiceWidgets::valueLabel;

/// The hourglass while the window reads or writes; the normal pointer again whatever the outcome.
struct Busy
{
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy() { QApplication::restoreOverrideCursor(); }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;
};

QString spacedText(const QString &value)
{
    return ' ' + value.trimmed();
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
    QGridLayout *h = InvoiceWidgets::headerFrame(this);
    QWidget *Frame1 = h->parentWidget();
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
    applyFigureRule(txt_Disc);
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

    root->addWidget(GstGrids::makeListFrame(this, Grid1, Grid2), 1);

    const GstGrids::FigurePanel panel =
        GstGrids::makeFigurePanel(this, true, {{"CREATED BY", "lbl_CreatedBy"}});
    const GstGrids::FigureLabels &f = panel.labels;
    lbl_Amount = f.amount;
    lbl_DiscAmt = f.discount;
    lbl_TaxibleAmt = f.taxable;
    lbl_TaxibleAmt2 = f.taxable2;
    lbl_CGST = f.cgst;
    lbl_SGST = f.sgst;
    lbl_IGST = f.igst;
    lbl_GST = f.gst;
    lbl_TotlAmount = f.total;
    lbl_InWords = f.words;
    lbl_CreatedBy = panel.stamps.at(0);
    lbl_RoundGST = panel.roundGst;
    lbl_RoundTotal = panel.roundTotal;
    root->addWidget(panel.frame);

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

frm_Dutysheet_GSTVHS003::~frm_Dutysheet_GSTVHS003()
{
    // Hiding the dialog as it goes takes the focus from the discount box: its handler must not run on a
    // window that is no longer one.
    txt_Disc->disconnect(this);
}

void frm_Dutysheet_GSTVHS003::clearFigures()
{
    m_figures = {};
    figureLabels().clear();
}

GstGrids::FigureLabels frm_Dutysheet_GSTVHS003::figureLabels() const
{
    return {lbl_Amount, lbl_DiscAmt, lbl_TaxibleAmt, lbl_TaxibleAmt2, lbl_CGST,
            lbl_SGST,   lbl_IGST,    lbl_GST,        lbl_TotlAmount,  lbl_InWords};
}

void frm_Dutysheet_GSTVHS003::Load_Init()
{
    lbl_BilltoParty->setText(spacedText(m_sheet.billCustName));
    lbl_PartyCode->setText(spacedText(m_sheet.billCustId ? QString::number(*m_sheet.billCustId) : QString()));
    lbl_DSNO->setText(spacedText(QString::number(m_sheet.docNo)));
    lbl_MDSNO->setText(spacedText(m_sheet.mds));
    txt_Disc->setText("0");
    lbl_InvoiceNO->setText(" 0");
    txt_InvoiceNO2->clear();
    txt_InvDate->setDate(Clock::today());
    lbl_RevChrg->setText(spacedText(Gst::No));
    lbl_RoundGST->setText(spacedText(Gst::Yes));
    lbl_RoundTotal->setText(spacedText(Gst::Yes));
    clearFigures();
    lbl_CreatedBy->clear();

    Invoice::TaxSituation tax;
    try {
        Busy busy;
        tax = Invoice::readTaxSituation(Db::main(), m_sheet.billCustId);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (!tax.homeStateCode.isEmpty())
        lbl_DefStateCode->setText(spacedText(tax.homeStateCode));
    if (tax.customerFound) {
        lbl_RevChrg->setText(spacedText(tax.reverseCharge));
        lbl_RoundGST->setText(spacedText(tax.roundGst));
        lbl_RoundTotal->setText(spacedText(tax.roundTotal));
        lbl_StateCode->setText(spacedText(tax.stateCode));
    } else {
        Msg::info(Invoice::StateNotGiven);
    }
    m_tax = tax;
    // Without both states the tax would silently become integrated GST: nothing is generated or saved.
    if (tax.customerFound && tax.homeStateCode.isEmpty())
        Msg::info(Invoice::HomeStateNotGiven);
    const bool usable = !Invoice::stateRefusal(m_tax);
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
    GstGrids::Load_EmptyGrid1(Grid1);
}

void frm_Dutysheet_GSTVHS003::Load_EmptyGrid2()
{
    GstGrids::Load_EmptyGrid2(Grid2);
}

void frm_Dutysheet_GSTVHS003::Load_Grid1()
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    QList<Invoice::ListedLine> lines;
    try {
        Busy busy;
        lines = Invoice::sheetLines(Db::main(), m_sheet.docNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (lines.isEmpty()) {
        // Figures of lines generated away since they were shown must not stay on the panel to be posted.
        clearFigures();
        return;
    }
    GstGrids::fillLines(Grid1, lines);
    Load_Grid2();
}

void frm_Dutysheet_GSTVHS003::Load_Grid2()
{
    Load_EmptyGrid2();
    Gst::LineSums sums;
    try {
        Busy busy;
        sums = Invoice::sheetSums(Db::main(), m_sheet.docNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    GstGrids::fillSums(Grid2, sums);
    Calc_Amount();
}

void frm_Dutysheet_GSTVHS003::Calc_Amount()
{
    clearFigures();
    Gst::LineSums sums;
    try {
        Busy busy;
        sums = Invoice::sheetSums(Db::main(), m_sheet.docNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    m_figures = Gst::invoiceFigures(sums, m_tax.roundGst, m_tax.reverseCharge, m_tax.roundTotal);
    figureLabels().show(m_figures);
}

void frm_Dutysheet_GSTVHS003::Generate_List()
{
    if (txt_Disc->text().trimmed().isEmpty())
        txt_Disc->setText("0");
    try {
        const auto generate = [this] {
            Busy busy;
            Invoice::generateLines(Db::main(), m_sheet.docNo, m_tax, txt_Disc->text(), Login().Login_FullName,
                                   Clock::now());
        };
        if (!RegisterWindow::committing(this, generate, [this] {
                return RegisterWindow::SaveNaming{
                    QStringLiteral("The invoice lines of duty sheet No %1").arg(m_sheet.docNo)};
            }))
            return;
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
    if (const auto refusal = Invoice::stateRefusal(m_tax)) {
        Msg::refused(*refusal, this);
        return;
    }
    Invoice::PostingInput in;
    in.sheet = m_sheet;
    in.invoiceDate = txt_InvDate->date();
    in.newNumber = Option1->isChecked();
    in.keptNumber = txt_InvoiceNO2->text().trimmed();
    in.figures = m_figures;
    in.reverseCharge = m_tax.reverseCharge;
    try {
        if (const auto refusal = Invoice::postingRefusal(Db::main(), in)) {
            Msg::refused(*refusal, this);
            return;
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!Msg::ask(Invoice::confirmText(in)))
        return;

    qint64 docNo = 0;
    try {
        const auto post = [&] {
            Busy busy;
            // The document number is drawn before the posting and stays used if the posting is refused; the
            // invoice number is drawn inside it, so the year's serials have no gaps.
            docNo = Invoice::drawDocumentNumber(Db::main());
            lbl_InvoiceNO->setText(' ' + QString::number(docNo));
            const QString invoiceNo =
                Invoice::postInvoice(Db::main(), in, docNo, Login().Login_FullName, Clock::now());
            txt_InvoiceNO2->setText(invoiceNo);
        };
        if (!RegisterWindow::committing(this, post, [&docNo] {
                return RegisterWindow::SaveNaming{{}, Invoice::DocCode, docNo, {}, Invoice::DocCode};
            }))
            return;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        // Show what is stored now, so the user regenerates from it and looks again.
        if (r.text() == Invoice::LinesChanged)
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
    Msg::info(Invoice::successText(in, docNo));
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
