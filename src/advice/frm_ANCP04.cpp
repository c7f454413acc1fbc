#include "advice/frm_ANCP04.h"

#include "advice/frm_ANCP04_Details.h"
#include "core/clock.h"
#include "core/fields.h"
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

using FieldValues::readAmount;
using FieldValues::readId;
using FieldValues::shown;

namespace {

const QColor SameRateColor = colorFromBgr(0xFFFFC0);
const QColor RateDiffersColor = colorFromBgr(0x80C0FF);
const QColor UnpricedColor = colorFromBgr(0x8080FF);

// Columns by what they hold: the serial and ids are whole numbers, the tour date a date, the charges amounts;
// hours, km and flags stay as stored.
QList<GridColumn> tourColumns()
{
    using namespace Advice::TourColumn;
    static const QSet<int> whole{SlNo, TourId, ChartId, TourTypeId, CustId};
    static const QSet<int> amounts{Chart1Rate,    BilledAmount, Difference,    VoTourAmount,    OtRate,
                                   OtAmount,      KmRate,       KmAmount1,     TenderFuelPrice, CurrFuelPrice,
                                   FuelPriceDiff, KmAmount2,    TotalKmAmount, Pickup,          Drop,
                                   NightHold,     ParkFee,      DrvAllowance,  Maintenance,     Total};
    return adviceTourColumns(
        Advice::tourGridColumns(), [](int c) { return whole.contains(c); },
        [](int c) { return amounts.contains(c); }, TourDate, Qt::AlignLeft);
}

QList<GridColumn> adviceTotalsColumns()
{
    QList<GridColumn> out;
    const auto cols = Advice::totalsGridColumns();
    for (int c = 0; c < cols.size(); ++c)
        out << GridColumn{.caption = cols.at(c).first,
                          .widthTwips = cols.at(c).second,
                          .align = Qt::AlignLeft,
                          .format = c == 0   ? GridColumn::Format::Text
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

    addToolbar(
        root, [this] { Load_Init(true); }, [this] { Save_Record(); },
        {&LoginState::SrcANCP04_Caller, "frm_SearchANCP04"},
        {{QStyle::SP_FileDialogListView, "Waiting Invoices { F5 }",
          [this] { openPicker(&LoginState::SrcWIFANCP04_Caller, "frm_LstWIFANCP04"); }},
         {QStyle::SP_DesktopIcon, "Print Advice Note { F6 }", [this] { Print_ANCP04(); }},
         {QStyle::SP_FileDialogDetailedView, "View Fund Transfer / Fund Receive { F7 }",
          [this] { openFundList("frm_ANCP04", m_invoice ? m_invoice->sheetNo : 0); }}});

    // Header frame: three caption-and-value columns; the ids sit beside their names.
    const HeaderFrame header = addHeaderFrame(root);
    QWidget *Frame1 = header.frame;
    QGridLayout *h = header.grid;
    txt_InvNO = numberBox("txt_InvNO", Frame1);
    txt_InvNO->setMaxLength(18);
    makeHeaderFields(Frame1, 2000, true);
    lbl_InvDate = valueLabel("lbl_InvDate", Frame1);
    lbl_InvAmount = valueLabel("lbl_InvAmount", Frame1, 1400, true);
    lbl_DSNO = valueLabel("lbl_DSNO", Frame1);
    const QList<QList<Cell>> rows{
        {"INVOICE &NO", txt_InvNO, {}, "INVOICE DATE", lbl_InvDate, {}, "ADV CODE", lbl_DocCode},
        {"DUTYSHEET NO", lbl_DSNO, {}, "INVOICE AMT /-", lbl_InvAmount, {}, "ADV ISSUE NO", lbl_DocNO},
        {"DUTYSHEET DT", lbl_DSDate, {}, "MDS SLNO", lbl_MDSNO, {}, "ADV ISSUE DT", txt_DocDate},
        {"CUST CODE", lbl_CustCode, {}, "BILL TO", {lbl_BillParty, 2}, "ADV STATUS", lbl_DocStatus},
        {"CUSTOMER NAME",
         {lbl_CustName, 2},
         "OWNER NAME",
         lbl_VOName,
         lbl_VOID,
         "CREATED ON ",
         lbl_CreatedOnBy},
        {"VEH BRAND NAME", lbl_BrandName, lbl_BrandID, "VEHICLE REGD NO", lbl_VehRegdNO, lbl_VehID,
         "CNCLD ON", lbl_CncldOnBy},
        {"DRIVER NAME", lbl_DrvName, lbl_DrvID, "FUEL TYPE", lbl_FulType, lbl_FulID, "AMOUNT PAID",
         lbl_AmtPaid},
        {{}, {}, {}, {}, {}, {}, "AMT RETURN", lbl_AmtReturn}};
    for (int r = 0; r < rows.size(); ++r)
        placeRow(h, Frame1, r, rows.at(r));
    h->setColumnStretch(4, 1);
    h->setColumnStretch(7, 1);

    // Detail frame: the tour rows, their totals and the figures.
    const DetailFrame detail = addDetailFrame(root);
    QGroupBox *Frame2 = detail.frame;
    Grid1 = detail.tours;
    Grid2 = detail.totals;
    connect(Grid1, &GridView::picked, this, &frm_ANCP04::Grid1_DblClick);
    makeFigureFields(Frame2, "lbl_TotalAmt", "lbl_TotalAmt2", 6000, true);
    placeRow(detail.figures, Frame2, 0,
             {"TOTAL AMOUNT /-", lbl_TotalAmount, "DEDUCTION APPL", txt_Disc_Per, "% ON", txt_Disc_OnAmt,
              lbl_Disc_Amount, "E&XTRA CHRG /-", txt_ExtChrg});
    placeRow(detail.figures, Frame2, 1,
             {"TOTAL AMOUNT - 2 /-",
              lbl_TotalAmount2,
              "GRAND TOTAL / -",
              lbl_GrandTotal,
              "PAYABLE AMOUNT",
              lbl_AmtPayable,
              {},
              "DRIVER PAYABLE",
              lbl_DrvBalance});
    placeRow(detail.figures, Frame2, 2, {"AMT IN WORDS", {lbl_AmtInWords, 8}});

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
    clearHeader();
    lbl_InvDate->clear();
    lbl_DSNO->setText(" 0");
    clearFigures();
    lbl_InvAmount->setText(" 0.00");
    m_invoice.reset();
    m_saved.reset();
    m_rows.clear();
    m_totals = {};
}

void frm_ANCP04::Load_Init(bool newRecord)
{
    if (newRecord)
        lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(Advice::DocCode));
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
    else if (status == Advice::Live || status == Advice::Cancelled)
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
    std::optional<Advice::InvoiceDetails> inv;
    try {
        AdviceBusy busy;
        if (no)
            inv = Advice::findInvoice(Db::main(), *no);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!inv) {
        Msg::info(Advice::invoiceNotFound(typed));
        return;
    }
    m_invoice = inv;
    lbl_InvDate->setText(shown(Clock::formatDate(inv->invoiceDate)));
    lbl_InvAmount->setText(shown(inv->invoiceAmount.toString()));
    lbl_DSNO->setText(shown(QString::number(inv->sheetNo)));
    showParties(*inv);

    try {
        AdviceBusy busy;
        m_saved = Advice::findLiveAdvice(Db::main(), inv->invoiceNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (m_saved) {
        const Advice::SavedAdvice &s = *m_saved;
        showSavedNote(s);
        lbl_CreatedOnBy->setText(shown(s.createdOnBy));
        lbl_TotalAmount->setText(shown(s.total.toString()));
        showAmounts(s.extCharge, s.discPercent, s.discOnAmount);
        lbl_Disc_Amount->setText(shown(s.discAmount.toString()));
        lbl_TotalAmount2->setText(shown(s.total2.toString()));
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
    Grid1->rows()->setPlaceholder(Advice::emptyTourRowCells());
}

void frm_ANCP04::Load_EmptyGrid2()
{
    Grid2->setColumns(adviceTotalsColumns());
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
        const Advice::TourRow &row = m_rows.at(r);
        grid->appendRow(Advice::tourRowValues(row, r + 1));
        GridLook look;
        look.toolTip = m_saved ? QString() : Advice::unpricedReason(row);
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
        m_rows = Advice::newTourRows(Db::main(), m_invoice->invoiceNo);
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
        m_rows = Advice::savedTourRows(Db::main(), no);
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
    m_totals = Advice::sumTourRows(m_rows);
    Grid2->rows()->setPlaceholder({});
    Grid2->rows()->appendRow(Advice::totalsValues(m_totals));
    lbl_TotalAmount->setText(shown(m_totals.total.toString()));
    Calc_GrandTotal();
}

Advice::TourRow frm_ANCP04::tourRow(int number) const
{
    return number >= 1 && number <= m_rows.size() ? m_rows.at(number - 1) : Advice::TourRow{};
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
            showSettlement(Advice::DS_AmtPaid(Db::main(), *ds), Advice::DS_AmtReturn(Db::main(), *ds));
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    }
    const Money net = readAmount(lbl_AmtPaid->text()).value_or(Money()) -
                      readAmount(lbl_AmtReturn->text()).value_or(Money());
    showDeduction(lbl_Disc_Amount);
    const auto total = readAmount(lbl_TotalAmount->text());
    const auto cut = readAmount(lbl_Disc_Amount->text());
    const auto extra = readAmount(txt_ExtChrg->text());
    if (total && cut && extra)
        lbl_TotalAmount2->setText(shown((*total - *cut + *extra).toString()));
    if (const auto total2 = readAmount(lbl_TotalAmount2->text())) {
        const Money grand = Advice::grandTotalOf(*total2);
        lbl_GrandTotal->setText(shown(grand.toString()));
        lbl_AmtInWords->setText(Advice::wordsOf(grand));
    }
    if (const auto grand = readAmount(lbl_GrandTotal->text()))
        lbl_AmtPayable->setText(shown((*grand - net).toString()));
    lbl_DrvBalance->setText(shown(Advice::driverPayable(m_totals.driverPart(), net).toString()));
}

// ---------------------------------------------------------------- save and print

void frm_ANCP04::Save_Record()
{
    if (!m_invoice || lbl_InvDate->text().trimmed().isEmpty()) {
        Msg::info(Advice::NoInvoice);
        txt_InvNO->setFocus();
        return;
    }
    Advice::AdviceInput in;
    in.invoice = *m_invoice;
    takeBoxes(in);
    in.rows = m_rows;
    if (const auto refusal = Advice::saveRefusal(in)) {
        Msg::refused(*refusal, this);
        return;
    }
    const Advice::Figures figures =
        *Advice::figuresOf(in.rows, in.discPercent, in.discOnAmount, in.extCharge);
    if (!Msg::ask(Advice::confirmText(in, figures)))
        return;

    const bool saved = postNote([&] {
        qint64 no = readId(lbl_DocNO->text()).value_or(0);
        if (no == 0) {
            no = Advice::drawAdviceNumber(Db::main());
            lbl_DocNO->setText(shown(QString::number(no)));
        }
        Advice::saveAdvice(Db::main(), in, no, Login().Login_FullName, Clock::today());
    });
    if (!saved)
        return;
    // Shown as stored: the invoice the note was saved for, whatever the box holds now.
    txt_InvNO->setText(QString::number(in.invoice.invoiceNo));
    Show_InvoiceDetails();
    if (m_invoice && m_saved)
        Msg::info(Advice::successText(*m_invoice, *m_saved));
    Print_ANCP04();
}

void frm_ANCP04::Print_ANCP04()
{
    const qint64 no = readId(lbl_DocNO->text()).value_or(0);
    try {
        AdviceBusy busy;
        Advice::Gen_ANCP_Balance(Db::main(), no);
    } catch (const Refusal &r) {
        Msg::info(Advice::PrintPrefix + r.text());
        return;
    } catch (const DbError &e) {
        Msg::info(Advice::PrintPrefix + e.text());
        return;
    }
    Print_Report("REPT_ANCP04", Advice::ENV_ANCP04(Db::main()), {{"Param1", no}}, {}, this);
}

// ---------------------------------------------------------------- toolbar and other windows

void frm_ANCP04::Grid1_DblClick(int row)
{
    const QString status = lbl_DocStatus->text().trimmed();
    if (status == Advice::Live || status == Advice::Cancelled)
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
