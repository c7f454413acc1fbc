#include "invoices/frm_Dutysheet_GSTVHS003.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "dutysheets/frm_DutySheet.h"
#include "reports/printreport.h"
#include "shell/listgrid.h"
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
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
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

// What a control of the duty-sheet window shows now, trimmed; empty when there is no such control.
QString controlText(const QWidget *root, const char *name)
{
    if (!root)
        return {};
    const QWidget *w = root->findChild<QWidget *>(QString::fromLatin1(name));
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->text().trimmed();
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text().trimmed();
    if (const auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->toPlainText().trimmed();
    return {};
}

QDate controlDate(const QWidget *root, const char *name)
{
    if (!root)
        return {};
    if (const auto *d = root->findChild<QDateEdit *>(QString::fromLatin1(name)))
        return d->date();
    return {};
}

QList<GridColumn> grid1Columns()
{
    return {{"", 120},          {"SLNO", 800},        {"DESCRIPTION", 3000}, {"HSN/ACS", 1200},
            {"UOM", 1000},      {"QTY", 1000},        {"RATE", 1200},        {"AMOUNT", 1500},
            {"DISC(%)", 1500},  {"TAX AMOUNT", 1500}, {"CGST(%)", 1000},     {"CGST AMT", 1200},
            {"SGST(%)", 1000},  {"SGST AMT", 1200},   {"IGST(%)", 1000},     {"IGST AMT", 1200},
            {"TOTAL AMT", 1800}};
}

// Row 1 of an empty lines grid; column 10 is left unset.
const QStringList Grid1Placeholders = {"",     "", "",     "",  "",     "0", "0.00", "0.00", "0",
                                       "0.00", "", "0.00", "0", "0.00", "0", "0.00", "0.00"};

QList<GridColumn> grid2Columns()
{
    return {{"", 120},          {"AMOUNT", 2000},   {"DISC AMT", 1600}, {"TAXIBLE AMT", 2000},
            {"CGST AMT", 1200}, {"SGST AMT", 1200}, {"IGST AMT", 1200}, {"TOTAL AMOUNT", 2000}};
}

} // namespace

frm_Dutysheet_GSTVHS003::frm_Dutysheet_GSTVHS003(QWidget *dutySheet) : QDialog(dutySheet), m_sheet(dutySheet)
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
    Grid1 = new QTableWidget(Frame2);
    Grid1->setObjectName("Grid1");
    Grid2 = new QTableWidget(Frame2);
    Grid2->setObjectName("Grid2");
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
    lbl_BilltoParty->setText(shown(controlText(m_sheet, "lbl_BillCustName")));
    lbl_PartyCode->setText(shown(controlText(m_sheet, "txt_BillCustID")));
    lbl_DSNO->setText(shown(controlText(m_sheet, "lbl_DocNO")));
    lbl_MDSNO->setText(shown(controlText(m_sheet, "txt_MDS")));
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
        tax = readTaxSituation(Db::main(), lbl_PartyCode->text());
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
    // Without both states the tax would silently become integrated GST: nothing is generated or saved.
    if (tax.customerFound && tax.homeStateCode.isEmpty())
        Msg::info(HomeStateNotGiven);
    const bool usable = !stateRefusal(taxSituation());
    button(2)->setEnabled(usable);
    button(3)->setEnabled(usable);
}

Invoice::TaxSituation frm_Dutysheet_GSTVHS003::taxSituation() const
{
    TaxSituation t;
    t.stateCode = lbl_StateCode->text().trimmed();
    t.homeStateCode = lbl_DefStateCode->text().trimmed();
    t.reverseCharge = lbl_RevChrg->text().trimmed();
    t.roundGst = lbl_RoundGST->text().trimmed();
    t.roundTotal = lbl_RoundTotal->text().trimmed();
    t.customerFound = !t.stateCode.isEmpty();
    return t;
}

qint64 frm_Dutysheet_GSTVHS003::sheetNo() const
{
    bool ok = false;
    const qint64 no = lbl_DSNO->text().trimmed().toLongLong(&ok);
    return ok ? no : 0;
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
    ListGrid::setup(Grid1, grid1Columns());
    for (int c = 0; c < Grid1Placeholders.size(); ++c)
        if (!Grid1Placeholders.at(c).isEmpty())
            Grid1->setItem(0, c, new QTableWidgetItem(Grid1Placeholders.at(c)));
}

void frm_Dutysheet_GSTVHS003::Load_EmptyGrid2()
{
    ListGrid::setup(Grid2, grid2Columns());
}

void frm_Dutysheet_GSTVHS003::Load_Grid1()
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    QList<ListedLine> lines;
    try {
        Busy busy;
        lines = sheetLines(Db::main(), sheetNo());
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (lines.isEmpty()) {
        // Figures of lines generated away since they were shown must not stay on the panel to be posted.
        clearFigures();
        return;
    }
    QList<QStringList> rows;
    for (const ListedLine &l : lines)
        rows << QStringList{"",
                            QString::number(rows.size() + 1),
                            l.description,
                            l.hsn,
                            l.uom,
                            l.qty,
                            l.rate,
                            l.amount,
                            l.discPer,
                            l.taxable,
                            l.cgstPer,
                            l.cgst,
                            l.sgstPer,
                            l.sgst,
                            l.igstPer,
                            l.igst,
                            l.total};
    // An empty value keeps what the cell held: the placeholder in the first row.
    for (int c = 0; c < Grid1Placeholders.size() && !rows.isEmpty(); ++c)
        if (rows[0][c].isEmpty())
            rows[0][c] = Grid1Placeholders.at(c);
    ListGrid::setRows(Grid1, rows);
    Load_Grid2();
}

void frm_Dutysheet_GSTVHS003::Load_Grid2()
{
    Load_EmptyGrid2();
    Gst::LineSums sums;
    try {
        Busy busy;
        sums = sheetSums(Db::main(), sheetNo());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    ListGrid::setRows(
        Grid2, {{"", sums.amount.toString(), sums.discount.toString(), sums.taxable.toString(),
                 sums.cgst.toString(), sums.sgst.toString(), sums.igst.toString(), sums.total.toString()}});
    Calc_Amount();
}

void frm_Dutysheet_GSTVHS003::Calc_Amount()
{
    clearFigures();
    Gst::LineSums sums;
    try {
        Busy busy;
        sums = sheetSums(Db::main(), sheetNo());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    const TaxSituation t = taxSituation();
    m_figures = Gst::invoiceFigures(sums, t.roundGst, t.reverseCharge, t.roundTotal);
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
        generateLines(Db::main(), sheetNo(), taxSituation(), txt_Disc->text(), Login().Login_FullName,
                      Clock::now());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Load_Grid1();
}

Invoice::SheetDetails frm_Dutysheet_GSTVHS003::sheetDetails() const
{
    SheetDetails s;
    s.docNo = sheetNo();
    const QString code = controlText(m_sheet, "lbl_DocCode");
    s.docCode = code.isEmpty() ? SheetCode : code;
    s.docDate = controlDate(m_sheet, "txt_DocDate");
    s.paxName = controlText(m_sheet, "txt_CustomerName");
    s.desig = controlText(m_sheet, "txt_CustDesig");
    s.mobile = controlText(m_sheet, "txt_CustMobile");
    s.billCustId = controlText(m_sheet, "txt_BillCustID");
    s.billCustName = controlText(m_sheet, "lbl_BillCustName");
    s.vehId = controlText(m_sheet, "txt_VehID");
    s.drvId = controlText(m_sheet, "txt_DrvID");
    s.brand = controlText(m_sheet, "lbl_VehBrand");
    s.regdNo = controlText(m_sheet, "lbl_VehRegdNO");
    s.remarks = controlText(m_sheet, "txt_Remarks");
    return s;
}

void frm_Dutysheet_GSTVHS003::Prepare_Invoice()
{
    if (const auto refusal = stateRefusal(taxSituation())) {
        Msg::info(*refusal);
        return;
    }
    PostingInput in;
    in.sheet = sheetDetails();
    in.invoiceDate = txt_InvDate->date();
    in.newNumber = Option1->isChecked();
    in.keptNumber = txt_InvoiceNO2->text().trimmed();
    in.figures = m_figures;
    in.reverseCharge = lbl_RevChrg->text().trimmed();
    try {
        if (const auto refusal = postingRefusal(Db::main(), in)) {
            Msg::info(*refusal);
            if (!in.newNumber && (*refusal == NoInvoiceNumber || refusal->startsWith("INVOICE NO")))
                txt_InvoiceNO2->setFocus();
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
        // Numbers are drawn before the posting's transaction and stay used if the posting is refused.
        docNo = drawDocumentNumber(Db::main());
        lbl_InvoiceNO->setText(' ' + QString::number(docNo));
        QString invoiceNo = in.keptNumber;
        if (in.newNumber) {
            invoiceNo = drawInvoiceNumber(Db::main());
            txt_InvoiceNO2->setText(invoiceNo);
        }
        postInvoice(Db::main(), in, docNo, invoiceNo, Login().Login_FullName, Clock::now());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Msg::info(successText(in, docNo));
    if (auto *sheet = qobject_cast<frm_DutySheet *>(m_sheet.data()))
        sheet->Show_Record();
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
