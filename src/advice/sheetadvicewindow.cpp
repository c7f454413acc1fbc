#include "advice/sheetadvicewindow.h"

#include "advice/advice_data.h"
#include "advice/ancp05_grids.h"
#include "core/clock.h"
#include "reports/printreport.h"
#include "shell/gridview.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>
#include <tuple>

using FieldValues::readId;
using FieldValues::shown;

SheetAdviceWindow::SheetAdviceWindow(const Names &names, QWidget *parent)
    : AdviceWindow(parent), m_names(names)
{
    setObjectName(names.window);
    setWindowTitle(names.caption);
}

void SheetAdviceWindow::setUp()
{
    buildUi();
    for (const QString &picker : {m_names.searchWindow, m_names.waitingWindow})
        Picker::registerCaller(picker, PickerCode, this, [this](const QString &no) {
            txt_DSNO->setText(no.trimmed());
            Show_DSDetails();
        });
    Load_Init(true);
}

void SheetAdviceWindow::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    addToolbar(
        root, [this] { Load_Init(true); }, [this] { Save_Record(); },
        {m_names.searchCaller, m_names.searchWindow},
        {{QStyle::SP_FileDialogNewFolder, "Add Details { F5 }", [this] { openEditor(); }},
         {QStyle::SP_FileDialogListView, "Waiting Dutysheet { F6 }",
          [this] { openPicker(m_names.waitingCaller, m_names.waitingWindow); }},
         {QStyle::SP_DesktopIcon, "Print Advice Note { F7 }", [this] { printAdvice(); }},
         {QStyle::SP_FileDialogDetailedView, m_names.fundTip, [this] {
              if (m_sheet)
                  openFundList(m_names.window, m_sheet->sheetNo);
          }}});

    const HeaderFrame header = addHeaderFrame(root);
    QWidget *Frame1 = header.frame;
    QGridLayout *h = header.grid;
    txt_DSNO = numberBox("txt_DSNO", Frame1);
    makeHeaderFields(Frame1, 3500, false);
    lbl_DSType = valueLabel("lbl_DSType", Frame1);
    lbl_CustType = valueLabel("lbl_CustType", Frame1);
    // Left: the advice and the duty sheet; middle: the parties with their ids; right: codes, stamps, money.
    const QList<QPair<QString, QWidget *>> left{
        {"ADVICE CODE", lbl_DocCode}, {"ADV ISSUE DT", txt_DocDate},   {"ADV ISSUE NO", lbl_DocNO},
        {"DUTYSHEET &NO", txt_DSNO},  {"DUTYSHEET DATE", lbl_DSDate},  {"MDS SLNO", lbl_MDSNO},
        {"DUTYSHT TYPE", lbl_DSType}, {"ADVICE STATUS", lbl_DocStatus}};
    for (int r = 0; r < left.size(); ++r) {
        h->addWidget(caption(left.at(r).first, Frame1, left.at(r).second == txt_DSNO ? txt_DSNO : nullptr), r,
                     0);
        h->addWidget(left.at(r).second, r, 1);
    }
    const QList<std::tuple<QString, QWidget *, QWidget *>> middle{
        {"BILL TO", lbl_BillParty, nullptr},           {"CUSTOMER NAME", lbl_CustName, nullptr},
        {"OWNER NAME", lbl_VOName, lbl_VOID},          {"VEH BRAND NAME", lbl_BrandName, lbl_BrandID},
        {"VEHICLE REGD NO", lbl_VehRegdNO, lbl_VehID}, {"DRIVER NAME", lbl_DrvName, lbl_DrvID},
        {"FUEL TYPE", lbl_FulType, lbl_FulID}};
    for (int r = 0; r < middle.size(); ++r) {
        h->addWidget(caption(std::get<0>(middle.at(r)), Frame1), r, 2);
        h->addWidget(std::get<1>(middle.at(r)), r, 3);
        if (std::get<2>(middle.at(r)))
            h->addWidget(std::get<2>(middle.at(r)), r, 4);
    }
    const QList<QPair<QString, QWidget *>> right{
        {"CUST CODE", lbl_CustCode}, {"CUST TYPE", lbl_CustType},  {"CREATED ON ", lbl_CreatedOnBy},
        {"CNCLD ON", lbl_CncldOnBy}, {"AMOUNT PAID", lbl_AmtPaid}, {"AMT RETURN", lbl_AmtReturn}};
    for (int r = 0; r < right.size(); ++r) {
        h->addWidget(caption(right.at(r).first, Frame1), r, 5);
        h->addWidget(right.at(r).second, r, 6);
    }
    addHeaderFields(h, Frame1, int(middle.size()), int(right.size()));
    h->setColumnStretch(3, 1);

    const DetailFrame detail = addDetailFrame(root);
    QGroupBox *Frame2 = detail.frame;
    Grid1 = detail.tours;
    Grid2 = detail.totals;
    QGridLayout *f = detail.figures;
    makeFigureFields(Frame2, "lbl_TotalAmount", "lbl_TotalAmount2", 9000, false);
    // The totals down the left, the deduction across; the grand total and what is payable on the right.
    const QList<QList<Cell>> figures{
        {"TOTAL AMOUNT /-", lbl_TotalAmount, {}, {}, {}, {}, "GRAND TOTAL / -", lbl_GrandTotal},
        {"E&XTRA CHRG /-", txt_ExtChrg, {}, {}, {}, {}, "AMOUNT PAYABLE", lbl_AmtPayable},
        {"DEDUCTION APPL",
         txt_Disc_Per,
         "% ON",
         txt_Disc_OnAmt,
         lbl_Disc_Amount,
         {},
         "DRIVER PAYABLE",
         lbl_DrvBalance},
        {"TOTAL AMOUNT - 2 /-", lbl_TotalAmount2},
        {"AMT IN WORDS", {lbl_AmtInWords, 5}}};
    for (int r = 0; r < figures.size(); ++r)
        placeRow(f, Frame2, r, figures.at(r));
    f->setColumnStretch(5, 1);

    setTabChain({txt_DSNO, txt_ExtChrg, txt_Disc_Per, txt_Disc_OnAmt, Grid1, Grid2, txt_DocDate});

    installKeys();
    watchNumberBox(txt_DSNO, [this] { Show_DSDetails(); });
    resize(twips(20370), twips(11055));
}

// ---------------------------------------------------------------- reset and status

void SheetAdviceWindow::Load_Init(bool clearSheetNo)
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    if (clearSheetNo)
        txt_DSNO->clear();
    m_sheet.reset();
    m_saved.reset();
    m_totals = {};
    m_rowCount = 0;
    lbl_DocCode->setText(shown(m_names.kind->docCode));
    lbl_DocNO->setText(" 0");
    txt_DocDate->setDate(Clock::today());
    clearHeader();
    lbl_DSType->clear();
    lbl_CustType->clear();
    clearOwnFields();
    clearFigures();
    txt_DSNO->setFocus();
    Chk_DocStatus();
}

void SheetAdviceWindow::Chk_DocStatus()
{
    const QString status = lbl_DocStatus->text().trimmed();
    if (!status.isEmpty() && status != Ancp05::Live)
        return;
    const bool posted = status == Ancp05::Live;
    txt_DocDate->setEnabled(!posted);
    setReadOnlyLook(txt_DSNO, posted);
    lockAmounts(posted);
    if (!m_names.sheetBoxLocked)
        txt_DSNO->setReadOnly(false); // stays typeable so that another sheet can be brought up; Enter reloads
    setButtonsForState();
}

void SheetAdviceWindow::setButtonsForState()
{
    const bool posted = lbl_DocStatus->text().trimmed() == Ancp05::Live;
    const bool newAdvice = m_sheet && !posted && !m_sheet->customerName.trimmed().isEmpty();
    button(3)->setEnabled(newAdvice);
    button(5)->setEnabled(newAdvice);
    button(4)->setEnabled(WindowRegistry::has(m_names.searchWindow));
    button(6)->setEnabled(WindowRegistry::has(m_names.waitingWindow));
    button(7)->setEnabled(posted);
    button(8)->setEnabled(posted && hasFundList(m_names.window));
}

// ---------------------------------------------------------------- lookup

void SheetAdviceWindow::Show_DSDetails()
{
    Load_Init(false);
    const std::optional<qint64> no = readId(txt_DSNO->text());
    if (!no)
        return;
    try {
        AdviceBusy busy;
        m_sheet = Ancp05::findSheet(Db::main(), *m_names.kind, *no);
    } catch (const DbError &e) {
        Msg::info(e.text());
        m_sheet.reset();
    }
    if (m_sheet && !acceptSheet(*m_sheet)) {
        m_sheet.reset();
        Load_Init(true);
        return;
    }
    if (m_sheet) {
        try {
            AdviceBusy busy;
            m_saved = Ancp05::findLiveAdvice(Db::main(), *m_names.kind, *no);
        } catch (const DbError &e) {
            Msg::info(e.text());
            m_saved.reset();
        }
    }
    if (!m_sheet) {
        setButtonsForState();
        return;
    }
    const Ancp05::SheetDetails &s = *m_sheet;
    showParties(s);
    lbl_DSType->setText(shown(s.status));
    lbl_CustType->setText(shown(s.custType));
    if (m_saved) {
        const Ancp05::SavedAdvice &a = *m_saved;
        showSavedNote(a);
        lbl_CreatedOnBy->setText(' ' + a.createdOnBy);
        txt_DSNO->setText(QString::number(s.sheetNo));
        showAmounts(a.extCharge, a.discPercent, a.discOnAmount);
    }
    Load_Grid1();
    showOwnFields(s);
    Chk_DocStatus();
}

// ---------------------------------------------------------------- grids

void SheetAdviceWindow::Load_EmptyGrid1()
{
    Ancp05Grids::layOutTourGrid(Grid1);
}

void SheetAdviceWindow::Load_EmptyGrid2()
{
    Grid2->setColumns(Ancp05Grids::summaryColumns());
    QStringList zeros(Grid2->columns().size(), QStringLiteral("0.00"));
    zeros[0] = QString();
    Grid2->rows()->setPlaceholder(zeros);
}

void SheetAdviceWindow::Load_Grid1()
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    QList<TourLines::TourLine> rows;
    if (m_sheet) {
        try {
            AdviceBusy busy;
            // A posted note shows the rows it stands on; a new one those of the customer it will bill.
            rows = m_saved ? Ancp05::postedRows(Db::main(), *m_names.kind, m_sheet->sheetNo)
                           : Ancp05::tourRows(Db::main(), *m_names.kind, m_sheet->sheetNo, m_sheet->custId);
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    }
    // Also with no row left: the figures follow the rows, never what a deleted row left on the screen.
    Ancp05Grids::fillTourGrid(Grid1, rows);
    m_totals = DutySheet::sumTourLines(rows);
    m_rowCount = rows.size();
    lbl_TotalAmount->setText(shown(m_totals.total.toString()));
    Load_Grid2();
    Calc_GrandTotal();
}

void SheetAdviceWindow::Load_Grid2()
{
    Load_EmptyGrid2();
    Grid2->rows()->setPlaceholder({});
    Grid2->rows()->appendRow(Ancp05::summaryValues(m_totals));
}

// ---------------------------------------------------------------- figures

void SheetAdviceWindow::Calc_GrandTotal()
{
    Money paid, returned;
    if (m_sheet) {
        try {
            paid = Ancp05::amountPaid(Db::main(), m_sheet->sheetNo);
            returned = Ancp05::amountReturned(Db::main(), m_sheet->sheetNo);
            showSettlement(paid, returned);
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    }
    // Each figure follows from the ones above it; boxes that are no numbers leave what follows as it was.
    showDeduction(lbl_Disc_Amount);
    const auto f =
        Ancp05::figuresOf(m_totals.total, txt_Disc_Per->text(), txt_Disc_OnAmt->text(), txt_ExtChrg->text());
    if (!f)
        return;
    lbl_TotalAmount2->setText(shown(f->total2.toString()));
    lbl_GrandTotal->setText(shown(f->grandTotal.toString()));
    lbl_AmtInWords->setText(f->words.isEmpty() ? QString() : ' ' + f->words.trimmed());
    lbl_AmtPayable->setText(shown((f->grandTotal - (paid - returned)).toString()));
    try {
        // What the print stores, worked out by the same rule; a posted note shows its stored figure.
        const Money driver =
            m_saved && m_saved->driverBalance
                ? *m_saved->driverBalance
                : Money::fromRupees(Ancp05::driverBalance(f->grandTotal, m_totals.tour, paid, returned));
        lbl_DrvBalance->setText(shown(driver.toString()));
    } catch (const DbError &) {
    }
}

// ---------------------------------------------------------------- save and print

void SheetAdviceWindow::Save_Record()
{
    Ancp05::PostInput in;
    if (m_sheet)
        in.sheet = *m_sheet;
    takeBoxes(in);
    in.shownTotal = m_totals.total;
    in.shownRows = m_rowCount;
    // The sheet posted is the one loaded: a number typed since without Enter is brought up first.
    if (m_sheet && readId(txt_DSNO->text()).value_or(0) != m_sheet->sheetNo) {
        Msg::refused(Refusal(Ancp05::NoSheet, "txt_DSNO"), this);
        return;
    }
    if (const auto r = postRefusal(in, m_totals.total)) {
        Msg::refused(*r, this);
        return;
    }
    const Ancp05::Figures f =
        *Ancp05::figuresOf(m_totals.total, in.discPercent, in.discOnAmount, in.extCharge);
    if (!Msg::ask(confirmText(in, f)))
        return;
    if (!postNote([&] { post(in); }))
        return;
    txt_DSNO->setText(QString::number(in.sheet.sheetNo));
    Show_DSDetails();
    if (m_sheet && m_saved)
        Msg::info(successText(*m_sheet, *m_saved));
    if (m_names.printAfterPosting)
        printAdvice();
}

void SheetAdviceWindow::printAdvice()
{
    const qint64 no = readId(lbl_DocNO->text()).value_or(0);
    try {
        AdviceBusy busy;
        // A voucher without a tour row would print as an empty page: say so instead.
        if (m_names.kind->needsRows && !Ancp05::hasRowsToPrint(Db::main(), *m_names.kind, no)) {
            Msg::info(Ancp05::PrintPrefix + Ancp05::NoRowsToPrint);
            return;
        }
        Ancp05::Gen_ANCP_Balance(Db::main(), *m_names.kind, no);
    } catch (const DbError &e) {
        Msg::info(Ancp05::PrintPrefix + e.text());
        return;
    }
    Print_Report(m_names.layout, voucherCommand(), {{"Param1", no}}, {}, this);
    // The balance snapshot just written is what the window shows.
    if (m_saved) {
        try {
            m_saved = Ancp05::findLiveAdvice(Db::main(), *m_names.kind, m_sheet ? m_sheet->sheetNo : 0);
        } catch (const DbError &) {
        }
        Calc_GrandTotal();
    }
}

// ---------------------------------------------------------------- toolbar and other windows

void SheetAdviceWindow::openEditor()
{
    if (m_sheet)
        runEditor();
}
