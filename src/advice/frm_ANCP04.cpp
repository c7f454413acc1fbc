#include "advice/frm_ANCP04.h"

#include "advice/frm_ANCP04_Details.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "reports/printreport.h"
#include "shell/gridview.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Advice;
using DutySheet::readAmount;
using DutySheet::readId;
using DutySheet::shown;

namespace {

const QColor SameRateColor = colorFromBgr(0xFFFFC0);
const QColor RateDiffersColor = colorFromBgr(0x80C0FF);
const QColor UnpricedColor = colorFromBgr(0x8080FF);

// Columns by what they hold: the serial and ids are whole numbers, the tour date a date, the charges amounts;
// hours, km and flags stay as stored.
QList<GridColumn> tourColumns()
{
    static const QSet<int> whole{1, 2, 39, 40, 41};
    static const QSet<int> amounts{6,  7,  8,  10, 14, 15, 22, 23, 25, 26,
                                   27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
    return adviceTourColumns(
        tourGridColumns(), [](int c) { return whole.contains(c); }, [](int c) { return amounts.contains(c); },
        Qt::AlignLeft);
}

QList<GridColumn> totalsColumns()
{
    QList<GridColumn> out;
    const auto cols = totalsGridColumns();
    for (int c = 0; c < cols.size(); ++c)
        out << GridColumn{cols.at(c).first, cols.at(c).second, Qt::AlignLeft,
                          c == 0   ? GridColumn::Format::Text
                          : c == 1 ? GridColumn::Format::Integer
                                   : GridColumn::Format::Amount};
    return out;
}

} // namespace

frm_ANCP04::frm_ANCP04(QWidget *parent) : AdviceWindow(parent)
{
    setObjectName("frm_ANCP04");
    setWindowTitle("ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )");
    buildUi();

    // What a pick in the advice-note search or the waiting-invoices list does here.
    for (const char *picker : {"frm_SearchANCP04", "frm_LstWIFANCP04"})
        Picker::registerCaller(QString::fromLatin1(picker), PickerCode, this, [this](const QString &no) {
            txt_InvNO->setText(no.trimmed());
            Show_InvoiceDetails();
        });

    Load_Init(true);
    Load_EmptyGrid1();
    Load_EmptyGrid2();
}

void frm_ANCP04::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    addToolbar(root, {{QStyle::SP_DialogCloseButton, "Close { ESC }"},
                      {QStyle::SP_FileIcon, "New Record { F2 }"},
                      {QStyle::SP_DialogSaveButton, "Save Record { F3 }"},
                      {QStyle::SP_FileDialogContentsView, "Search Advice Notes { F4 }"},
                      {QStyle::SP_FileDialogListView, "Waiting Invoices { F5 }"},
                      {QStyle::SP_DesktopIcon, "Print Advice Note { F6 }"},
                      {QStyle::SP_FileDialogDetailedView, "View Fund Transfer / Fund Receive { F7 }"}});

    // Header frame.
    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *h = new QGridLayout(Frame1);
    h->setHorizontalSpacing(6);
    h->setVerticalSpacing(3);
    txt_InvNO = numberBox("txt_InvNO", Frame1);
    txt_InvNO->setMaxLength(18);
    lbl_InvDate = valueLabel("lbl_InvDate", Frame1);
    lbl_InvAmount = valueLabel("lbl_InvAmount", Frame1, 1400, true);
    lbl_DSNO = valueLabel("lbl_DSNO", Frame1);
    lbl_DSDate = valueLabel("lbl_DSDate", Frame1);
    lbl_MDSNO = valueLabel("lbl_MDSNO", Frame1);
    lbl_CustCode = valueLabel("lbl_CustCode", Frame1);
    lbl_BillParty = valueLabel("lbl_BillParty", Frame1, 3500);
    lbl_CustName = valueLabel("lbl_CustName", Frame1, 3500);
    lbl_VOName = valueLabel("lbl_VOName", Frame1, 3500);
    lbl_VOID = valueLabel("lbl_VOID", Frame1, 800);
    lbl_BrandName = valueLabel("lbl_BrandName", Frame1, 2000);
    lbl_BrandID = valueLabel("lbl_BrandID", Frame1, 800);
    lbl_VehRegdNO = valueLabel("lbl_VehRegdNO", Frame1, 2000);
    lbl_VehID = valueLabel("lbl_VehID", Frame1, 800);
    lbl_DrvName = valueLabel("lbl_DrvName", Frame1, 2000);
    lbl_DrvID = valueLabel("lbl_DrvID", Frame1, 800);
    lbl_FulType = valueLabel("lbl_FulType", Frame1, 2000);
    lbl_FulID = valueLabel("lbl_FulID", Frame1, 800);
    lbl_DocCode = valueLabel("lbl_DocCode", Frame1);
    lbl_DocNO = valueLabel("lbl_DocNO", Frame1);
    txt_DocDate = dateBox("txt_DocDate", Frame1);
    lbl_DocStatus = valueLabel("lbl_DocStatus", Frame1);
    lbl_CreatedOnBy = valueLabel("lbl_CreatedOnBy", Frame1, 2600);
    lbl_CncldOnBy = valueLabel("lbl_CncldOnBy", Frame1, 2600);
    lbl_AmtPaid = valueLabel("lbl_AmtPaid", Frame1, 1400, true);
    lbl_AmtReturn = valueLabel("lbl_AmtReturn", Frame1, 1400, true);

    const auto cap = [Frame1](const QString &text, QWidget *buddy = nullptr) {
        return caption(text, Frame1, buddy);
    };
    // Three caption-and-value columns; the ids sit beside their names.
    h->addWidget(cap("INVOICE &NO", txt_InvNO), 0, 0);
    h->addWidget(txt_InvNO, 0, 1);
    h->addWidget(cap("INVOICE DATE"), 0, 3);
    h->addWidget(lbl_InvDate, 0, 4);
    h->addWidget(cap("INVOICE AMT /-"), 1, 3);
    h->addWidget(lbl_InvAmount, 1, 4);
    h->addWidget(cap("DUTYSHEET NO"), 1, 0);
    h->addWidget(lbl_DSNO, 1, 1);
    h->addWidget(cap("DUTYSHEET DT"), 2, 0);
    h->addWidget(lbl_DSDate, 2, 1);
    h->addWidget(cap("MDS SLNO"), 2, 3);
    h->addWidget(lbl_MDSNO, 2, 4);
    h->addWidget(cap("CUST CODE"), 3, 0);
    h->addWidget(lbl_CustCode, 3, 1);
    h->addWidget(cap("BILL TO"), 3, 3);
    h->addWidget(lbl_BillParty, 3, 4, 1, 2);
    h->addWidget(cap("CUSTOMER NAME"), 4, 0);
    h->addWidget(lbl_CustName, 4, 1, 1, 2);
    h->addWidget(cap("OWNER NAME"), 4, 3);
    h->addWidget(lbl_VOName, 4, 4);
    h->addWidget(lbl_VOID, 4, 5);
    h->addWidget(cap("VEH BRAND NAME"), 5, 0);
    h->addWidget(lbl_BrandName, 5, 1);
    h->addWidget(lbl_BrandID, 5, 2);
    h->addWidget(cap("VEHICLE REGD NO"), 5, 3);
    h->addWidget(lbl_VehRegdNO, 5, 4);
    h->addWidget(lbl_VehID, 5, 5);
    h->addWidget(cap("DRIVER NAME"), 6, 0);
    h->addWidget(lbl_DrvName, 6, 1);
    h->addWidget(lbl_DrvID, 6, 2);
    h->addWidget(cap("FUEL TYPE"), 6, 3);
    h->addWidget(lbl_FulType, 6, 4);
    h->addWidget(lbl_FulID, 6, 5);
    h->addWidget(cap("ADV CODE"), 0, 6);
    h->addWidget(lbl_DocCode, 0, 7);
    h->addWidget(cap("ADV ISSUE NO"), 1, 6);
    h->addWidget(lbl_DocNO, 1, 7);
    h->addWidget(cap("ADV ISSUE DT"), 2, 6);
    h->addWidget(txt_DocDate, 2, 7);
    h->addWidget(cap("ADV STATUS"), 3, 6);
    h->addWidget(lbl_DocStatus, 3, 7);
    h->addWidget(cap("CREATED ON "), 4, 6);
    h->addWidget(lbl_CreatedOnBy, 4, 7);
    h->addWidget(cap("CNCLD ON"), 5, 6);
    h->addWidget(lbl_CncldOnBy, 5, 7);
    h->addWidget(cap("AMOUNT PAID"), 6, 6);
    h->addWidget(lbl_AmtPaid, 6, 7);
    h->addWidget(cap("AMT RETURN"), 7, 6);
    h->addWidget(lbl_AmtReturn, 7, 7);
    h->setColumnStretch(4, 1);
    h->setColumnStretch(7, 1);
    root->addWidget(Frame1);

    // Detail frame: the tour rows, their totals and the figures.
    const DetailFrame detail = addDetailFrame(root);
    QGroupBox *Frame2 = detail.frame;
    Grid1 = detail.tours;
    Grid2 = detail.totals;
    QGridLayout *f = detail.figures;
    connect(Grid1, &GridView::picked, this, &frm_ANCP04::Grid1_DblClick);

    lbl_TotalAmt = valueLabel("lbl_TotalAmt", Frame2, 1500, true);
    makeAmountBoxes(Frame2);
    lbl_Disc_Amount = valueLabel("lbl_Disc_Amount", Frame2, 1500, true);
    lbl_TotalAmt2 = valueLabel("lbl_TotalAmt2", Frame2, 1500, true);
    lbl_GrandTotal = valueLabel("lbl_GrandTotal", Frame2, 1500, true);
    lbl_AmtInWords = valueLabel("lbl_AmtInWords", Frame2, 6000);
    lbl_AmtPayable = valueLabel("lbl_AmtPayable", Frame2, 1500, true);
    lbl_DrvBalance = valueLabel("lbl_DrvBalance", Frame2, 1500, true);
    const auto figureCap = [Frame2](const QString &text, QWidget *buddy = nullptr) {
        return caption(text, Frame2, buddy);
    };
    f->addWidget(figureCap("TOTAL AMOUNT /-"), 0, 0);
    f->addWidget(lbl_TotalAmt, 0, 1);
    f->addWidget(figureCap("DEDUCTION APPL"), 0, 2);
    f->addWidget(txt_Disc_Per, 0, 3);
    f->addWidget(figureCap("% ON"), 0, 4);
    f->addWidget(txt_Disc_OnAmt, 0, 5);
    f->addWidget(lbl_Disc_Amount, 0, 6);
    f->addWidget(figureCap("E&XTRA CHRG /-", txt_ExtChrg), 0, 7);
    f->addWidget(txt_ExtChrg, 0, 8);
    f->addWidget(figureCap("TOTAL AMOUNT - 2 /-"), 1, 0);
    f->addWidget(lbl_TotalAmt2, 1, 1);
    f->addWidget(figureCap("GRAND TOTAL / -"), 1, 2);
    f->addWidget(lbl_GrandTotal, 1, 3);
    f->addWidget(figureCap("PAYABLE AMOUNT"), 1, 4);
    f->addWidget(lbl_AmtPayable, 1, 5);
    f->addWidget(figureCap("DRIVER PAYABLE"), 1, 7);
    f->addWidget(lbl_DrvBalance, 1, 8);
    f->addWidget(figureCap("AMT IN WORDS"), 2, 0);
    f->addWidget(lbl_AmtInWords, 2, 1, 1, 8);

    setTabChain({txt_InvNO, txt_DocDate, txt_Disc_Per, txt_Disc_OnAmt, txt_ExtChrg, Grid1});

    // Esc and F2 always press their buttons, F3 to F7 only while the button is enabled; F1 in the invoice box
    // searches.
    installKeys();
    watchNumberBox(
        txt_InvNO, [this] { Show_InvoiceDetails(); }, 4);
    resize(twips(15500), twips(10500));
}

// ---------------------------------------------------------------- reset and status

void frm_ANCP04::resetFields()
{
    for (QLabel *l : {lbl_InvDate, lbl_DSDate, lbl_MDSNO, lbl_CustCode, lbl_BillParty, lbl_CustName,
                      lbl_VOName, lbl_BrandName, lbl_VehRegdNO, lbl_DrvName, lbl_FulType, lbl_DocStatus,
                      lbl_CreatedOnBy, lbl_CncldOnBy, lbl_AmtInWords})
        l->clear();
    for (QLabel *l : {lbl_DSNO, lbl_VOID, lbl_BrandID, lbl_VehID, lbl_DrvID, lbl_FulID})
        l->setText(" 0");
    showAmounts({}, {}, {});
    for (QLabel *l : {lbl_InvAmount, lbl_TotalAmt, lbl_Disc_Amount, lbl_TotalAmt2, lbl_GrandTotal,
                      lbl_AmtPaid, lbl_AmtReturn, lbl_AmtPayable, lbl_DrvBalance})
        l->setText(" 0.00");
    m_invoice.reset();
    m_saved.reset();
    m_rows.clear();
    m_totals = {};
}

void frm_ANCP04::Load_Init(bool newRecord)
{
    if (newRecord)
        lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(DocCode));
    txt_DocDate->setDate(Clock::today());
    resetFields();
    Chk_DocStatus();
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    txt_InvNO->setFocus();
}

void frm_ANCP04::Chk_DocStatus()
{
    const QString status = lbl_DocStatus->text().trimmed();
    bool saved;
    if (status.isEmpty())
        saved = false;
    else if (status == Live || status == Cancelled)
        saved = true;
    else
        return;
    txt_DocDate->setEnabled(!saved);
    setReadOnlyLook(txt_InvNO, saved);
    lockAmounts(saved);
    button(3)->setEnabled(!saved);
    button(6)->setEnabled(saved);
    button(7)->setEnabled(saved);
}

// ---------------------------------------------------------------- lookup

void frm_ANCP04::Show_InvoiceDetails()
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    resetFields();
    lbl_DocNO->setText(" 0");
    txt_DocDate->setDate(Clock::today());

    const QString typed = txt_InvNO->text().trimmed();
    if (typed.isEmpty())
        return;
    const std::optional<qint64> no = readId(typed);
    std::optional<InvoiceDetails> inv;
    try {
        AdviceBusy busy;
        if (no)
            inv = findInvoice(Db::main(), *no);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!inv) {
        Msg::info(invoiceNotFound(typed));
        return;
    }
    m_invoice = inv;
    lbl_InvDate->setText(shown(Clock::formatDate(inv->invoiceDate)));
    lbl_InvAmount->setText(shown(inv->invoiceAmount.toString()));
    lbl_DSNO->setText(shown(QString::number(inv->sheetNo)));
    lbl_DSDate->setText(shown(Clock::formatDate(inv->sheetDate)));
    lbl_MDSNO->setText(shown(inv->mdsNo));
    lbl_CustCode->setText(shown(QString::number(inv->custId)));
    lbl_BillParty->setText(shown(inv->billParty));
    lbl_CustName->setText(shown(inv->customerName));
    lbl_VOName->setText(shown(inv->voName));
    lbl_VOID->setText(shown(QString::number(inv->voId)));
    lbl_BrandName->setText(shown(inv->brand));
    lbl_BrandID->setText(shown(QString::number(inv->brandId)));
    lbl_VehRegdNO->setText(shown(inv->regdNo));
    lbl_VehID->setText(shown(QString::number(inv->vehId)));
    lbl_DrvName->setText(shown(inv->drvName));
    lbl_DrvID->setText(shown(QString::number(inv->drvId)));
    lbl_FulType->setText(shown(inv->fulType));
    lbl_FulID->setText(shown(QString::number(inv->fulId)));

    try {
        AdviceBusy busy;
        m_saved = findLiveAdvice(Db::main(), inv->invoiceNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (m_saved) {
        const SavedAdvice &s = *m_saved;
        lbl_DocNO->setText(shown(QString::number(s.docNo)));
        txt_DocDate->setDate(s.docDate);
        lbl_DocStatus->setText(shown(s.status));
        lbl_CreatedOnBy->setText(shown(s.createdOnBy));
        lbl_CncldOnBy->setText(' ' + s.cancelledOnBy);
        lbl_TotalAmt->setText(shown(s.total.toString()));
        showAmounts(s.extCharge, s.discPercent, s.discOnAmount);
        lbl_Disc_Amount->setText(shown(s.discAmount.toString()));
        lbl_TotalAmt2->setText(shown(s.total2.toString()));
        lbl_GrandTotal->setText(shown(s.grandTotal.toString()));
        lbl_AmtInWords->setText(shown(s.words));
    }
    Chk_DocStatus();
    if (m_saved)
        Load_Grid1_FrmANCP04();
    else
        Load_Grid1_FrmDS();
}

// ---------------------------------------------------------------- grids

void frm_ANCP04::Load_EmptyGrid1()
{
    Grid1->setColumns(tourColumns());
    Grid1->rows()->setPlaceholder(emptyTourRowCells());
}

void frm_ANCP04::Load_EmptyGrid2()
{
    Grid2->setColumns(totalsColumns());
    QStringList zeros(Grid2->columns().size(), QStringLiteral("0.00"));
    zeros[0] = zeros[1] = QString();
    Grid2->rows()->setPlaceholder(zeros);
}

void frm_ANCP04::drawGrid1()
{
    Load_EmptyGrid1();
    if (m_rows.isEmpty())
        return;
    GridModel *grid = Grid1->rows();
    grid->setPlaceholder({});
    for (int r = 0; r < m_rows.size(); ++r) {
        const TourRow &row = m_rows.at(r);
        grid->appendRow(tourRowValues(row, r + 1));
        GridLook look;
        look.toolTip = m_saved ? QString() : unpricedReason(row);
        if (!look.toolTip.isEmpty())
            look.back = UnpricedColor; // stands out: the save is refused until the owner's chart prices it
        else if (m_saved)
            continue;
        else if (row.diffFlag == QLatin1String("N"))
            look.back = SameRateColor;
        else if (row.diffFlag == QLatin1String("Y"))
            look.back = RateDiffersColor;
        else
            continue;
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setCellLook(r, c, look);
    }
}

void frm_ANCP04::Load_Grid1_FrmDS()
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    m_rows.clear();
    if (!m_invoice)
        return;
    try {
        AdviceBusy busy;
        m_rows = newTourRows(Db::main(), m_invoice->invoiceNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (m_rows.isEmpty())
        return;
    drawGrid1();
    Load_Grid2_FrmDS();
}

void frm_ANCP04::Load_Grid1_FrmANCP04()
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    m_rows.clear();
    const qint64 no = readId(lbl_DocNO->text()).value_or(0);
    try {
        AdviceBusy busy;
        m_rows = savedTourRows(Db::main(), no);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (m_rows.isEmpty())
        return;
    drawGrid1();
    Load_Grid2_FrmDS();
}

void frm_ANCP04::Load_Grid2_FrmDS()
{
    Load_EmptyGrid2();
    m_totals = sumTourRows(m_rows);
    Grid2->rows()->setPlaceholder({});
    Grid2->rows()->appendRow(totalsValues(m_totals));
    lbl_TotalAmt->setText(shown(m_totals.total.toString()));
    Calc_GrandTotal();
}

Advice::TourRow frm_ANCP04::tourRow(int number) const
{
    return number >= 1 && number <= m_rows.size() ? m_rows.at(number - 1) : TourRow{};
}

void frm_ANCP04::setTourRow(int number, const Advice::TourRow &row)
{
    if (number < 1 || number > m_rows.size())
        return;
    m_rows[number - 1] = row;
    drawGrid1();
    Load_Grid2_FrmDS();
}

// ---------------------------------------------------------------- figures

void frm_ANCP04::Calc_GrandTotal()
{
    // Each step reads what the earlier ones left on the screen; one that cannot read its figures is skipped.
    if (const auto ds = readId(lbl_DSNO->text())) {
        try {
            AdviceBusy busy;
            const Money paid = DS_AmtPaid(Db::main(), *ds);
            const Money returned = DS_AmtReturn(Db::main(), *ds);
            lbl_AmtPaid->setText(shown(paid.toString()));
            lbl_AmtReturn->setText(shown(returned.toString()));
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    }
    const Money net = readAmount(lbl_AmtPaid->text()).value_or(Money()) -
                      readAmount(lbl_AmtReturn->text()).value_or(Money());
    showDeduction(lbl_Disc_Amount);
    const auto total = readAmount(lbl_TotalAmt->text());
    const auto cut = readAmount(lbl_Disc_Amount->text());
    const auto extra = readAmount(txt_ExtChrg->text());
    if (total && cut && extra)
        lbl_TotalAmt2->setText(shown((*total - *cut + *extra).toString()));
    if (const auto total2 = readAmount(lbl_TotalAmt2->text())) {
        const Money grand = grandTotalOf(*total2);
        lbl_GrandTotal->setText(shown(grand.toString()));
        lbl_AmtInWords->setText(wordsOf(grand));
    }
    if (const auto grand = readAmount(lbl_GrandTotal->text()))
        lbl_AmtPayable->setText(shown((*grand - net).toString()));
    lbl_DrvBalance->setText(shown(driverPayable(m_totals.driverPart(), net).toString()));
}

// ---------------------------------------------------------------- save and print

void frm_ANCP04::Save_Record()
{
    if (!m_invoice || lbl_InvDate->text().trimmed().isEmpty()) {
        Msg::info(NoInvoice);
        txt_InvNO->setFocus();
        return;
    }
    const AmountTexts amounts = savedAmounts();
    AdviceInput in;
    in.invoice = *m_invoice;
    in.docDate = txt_DocDate->date();
    in.discPercent = amounts.discPercent;
    in.discOnAmount = amounts.discOnAmount;
    in.extCharge = amounts.extCharge;
    in.rows = m_rows;
    if (const auto refusal = saveRefusal(in)) {
        Msg::refused(*refusal, this);
        return;
    }
    const Figures figures = *figuresOf(in.rows, in.discPercent, in.discOnAmount, in.extCharge);
    if (!Msg::ask(confirmText(in, figures)))
        return;

    const bool saved = postNote([&] {
        qint64 no = readId(lbl_DocNO->text()).value_or(0);
        if (no == 0) {
            no = drawAdviceNumber(Db::main());
            lbl_DocNO->setText(shown(QString::number(no)));
        }
        saveAdvice(Db::main(), in, no, Login().Login_FullName, Clock::today());
    });
    if (!saved)
        return;
    // Shown as stored: the invoice the note was saved for, whatever the box holds now.
    txt_InvNO->setText(QString::number(in.invoice.invoiceNo));
    Show_InvoiceDetails();
    if (m_invoice && m_saved)
        Msg::info(successText(*m_invoice, *m_saved));
    Print_ANCP04();
}

void frm_ANCP04::Print_ANCP04()
{
    const qint64 no = readId(lbl_DocNO->text()).value_or(0);
    try {
        AdviceBusy busy;
        Gen_ANCP_Balance(Db::main(), no);
    } catch (const Refusal &r) {
        Msg::info(PrintPrefix + r.text());
        return;
    } catch (const DbError &e) {
        Msg::info(PrintPrefix + e.text());
        return;
    }
    Print_Report("REPT_ANCP04", ENV_ANCP04(Db::main()), {{"Param1", no}}, {}, this);
}

// ---------------------------------------------------------------- toolbar and other windows

void frm_ANCP04::Grid1_DblClick(int row)
{
    const QString status = lbl_DocStatus->text().trimmed();
    if (status == Live || status == Cancelled)
        return;
    if (row < 0 || row >= m_rows.size())
        return; // the empty row after the last tour, or the empty grid's first row
    editTourRow(row + 1);
}

void frm_ANCP04::editTourRow(int number)
{
    if (number < 1 || number > m_rows.size())
        return;
    frm_ANCP04_Details editor(m_rows, number, this);
    connect(&editor, &frm_ANCP04_Details::rowConfirmed, this, &frm_ANCP04::setTourRow);
    Center_Form(&editor, window());
    editor.exec();
}

void frm_ANCP04::ButtonClick(int index)
{
    switch (index) {
    case 1:
        closeWindow();
        return;
    case 2:
        Load_Init(true);
        return;
    case 3:
        Save_Record();
        return;
    case 4:
        Login().SrcANCP04_Caller = PickerCode;
        openModal("frm_SearchANCP04");
        return;
    case 5:
        Login().SrcWIFANCP04_Caller = PickerCode;
        openModal("frm_LstWIFANCP04");
        return;
    case 6:
        Print_ANCP04();
        return;
    case 7:
        openFundList("frm_ANCP04", m_invoice ? m_invoice->sheetNo : 0);
        return;
    default:
        return;
    }
}
