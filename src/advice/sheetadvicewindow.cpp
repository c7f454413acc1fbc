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

using namespace Ancp05;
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

QDate SheetAdviceWindow::adviceDate() const
{
    return txt_DocDate->date();
}

void SheetAdviceWindow::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    addToolbar(root, {{QStyle::SP_DialogCloseButton, "Close { ESC }"},
                      {QStyle::SP_FileIcon, "New Record { F2 }"},
                      {QStyle::SP_DialogSaveButton, "Save Record { F3 }"},
                      {QStyle::SP_FileDialogContentsView, "Search Advice Notes { F4 }"},
                      {QStyle::SP_FileDialogNewFolder, "Add Details { F5 }"},
                      {QStyle::SP_FileDialogListView, "Waiting Dutysheet { F6 }"},
                      {QStyle::SP_DesktopIcon, "Print Advice Note { F7 }"},
                      {QStyle::SP_FileDialogDetailedView, m_names.fundTip}});

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *h = new QGridLayout(Frame1);
    h->setHorizontalSpacing(6);
    h->setVerticalSpacing(3);
    txt_DSNO = numberBox("txt_DSNO", Frame1);
    txt_DocDate = dateBox("txt_DocDate", Frame1);
    lbl_DocCode = valueLabel("lbl_DocCode", Frame1);
    lbl_DocNO = valueLabel("lbl_DocNO", Frame1);
    lbl_DSDate = valueLabel("lbl_DSDate", Frame1);
    lbl_MDSNO = valueLabel("lbl_MDSNO", Frame1);
    lbl_DSType = valueLabel("lbl_DSType", Frame1);
    lbl_DocStatus = valueLabel("lbl_DocStatus", Frame1);
    lbl_BillParty = valueLabel("lbl_BillParty", Frame1, 3500);
    lbl_CustName = valueLabel("lbl_CustName", Frame1, 3500);
    lbl_VOName = valueLabel("lbl_VOName", Frame1, 3500);
    lbl_VOID = valueLabel("lbl_VOID", Frame1, 800);
    lbl_BrandName = valueLabel("lbl_BrandName", Frame1, 3500);
    lbl_BrandID = valueLabel("lbl_BrandID", Frame1, 800);
    lbl_VehRegdNO = valueLabel("lbl_VehRegdNO", Frame1, 3500);
    lbl_VehID = valueLabel("lbl_VehID", Frame1, 800);
    lbl_DrvName = valueLabel("lbl_DrvName", Frame1, 3500);
    lbl_DrvID = valueLabel("lbl_DrvID", Frame1, 800);
    lbl_FulType = valueLabel("lbl_FulType", Frame1, 3500);
    lbl_FulID = valueLabel("lbl_FulID", Frame1, 800);
    lbl_CustCode = valueLabel("lbl_CustCode", Frame1);
    lbl_CustType = valueLabel("lbl_CustType", Frame1);
    lbl_CreatedOnBy = valueLabel("lbl_CreatedOnBy", Frame1, 2600);
    lbl_CncldOnBy = valueLabel("lbl_CncldOnBy", Frame1, 2600);
    lbl_AmtPaid = valueLabel("lbl_AmtPaid", Frame1);
    lbl_AmtReturn = valueLabel("lbl_AmtReturn", Frame1);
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
    root->addWidget(Frame1);

    const DetailFrame detail = addDetailFrame(root);
    QGroupBox *Frame2 = detail.frame;
    Grid1 = detail.tours;
    Grid2 = detail.totals;
    QGridLayout *f = detail.figures;
    lbl_TotalAmount = valueLabel("lbl_TotalAmount", Frame2, 1500);
    makeAmountBoxes(Frame2);
    lbl_Disc_Amount = valueLabel("lbl_Disc_Amount", Frame2, 1500);
    lbl_TotalAmount2 = valueLabel("lbl_TotalAmount2", Frame2, 1500);
    lbl_AmtInWords = valueLabel("lbl_AmtInWords", Frame2, 9000);
    lbl_GrandTotal = valueLabel("lbl_GrandTotal", Frame2, 1500);
    lbl_AmtPayable = valueLabel("lbl_AmtPayable", Frame2, 1500);
    lbl_DrvBalance = valueLabel("lbl_DrvBalance", Frame2, 1500);
    const auto cap = [Frame2](const QString &text, QWidget *buddy = nullptr) {
        return caption(text, Frame2, buddy);
    };
    f->addWidget(cap("TOTAL AMOUNT /-"), 0, 0);
    f->addWidget(lbl_TotalAmount, 0, 1);
    f->addWidget(cap("E&XTRA CHRG /-", txt_ExtChrg), 1, 0);
    f->addWidget(txt_ExtChrg, 1, 1);
    f->addWidget(cap("DEDUCTION APPL"), 2, 0);
    f->addWidget(txt_Disc_Per, 2, 1);
    f->addWidget(cap("% ON"), 2, 2);
    f->addWidget(txt_Disc_OnAmt, 2, 3);
    f->addWidget(lbl_Disc_Amount, 2, 4);
    f->addWidget(cap("TOTAL AMOUNT - 2 /-"), 3, 0);
    f->addWidget(lbl_TotalAmount2, 3, 1);
    f->addWidget(cap("AMT IN WORDS"), 4, 0);
    f->addWidget(lbl_AmtInWords, 4, 1, 1, 5);
    f->addWidget(cap("GRAND TOTAL / -"), 0, 6);
    f->addWidget(lbl_GrandTotal, 0, 7);
    f->addWidget(cap("AMOUNT PAYABLE"), 1, 6);
    f->addWidget(lbl_AmtPayable, 1, 7);
    f->addWidget(cap("DRIVER PAYABLE"), 2, 6);
    f->addWidget(lbl_DrvBalance, 2, 7);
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
    for (QLabel *l : {lbl_DocStatus, lbl_CreatedOnBy, lbl_CncldOnBy, lbl_DSDate, lbl_MDSNO, lbl_DSType,
                      lbl_BillParty, lbl_CustCode, lbl_CustType, lbl_CustName, lbl_VOName, lbl_BrandName,
                      lbl_VehRegdNO, lbl_DrvName, lbl_FulType})
        l->clear();
    for (QLabel *l : {lbl_VOID, lbl_BrandID, lbl_VehID, lbl_DrvID, lbl_FulID})
        l->setText(" 0");
    clearOwnFields();
    lbl_TotalAmount->setText(" 0.00");
    showAmounts({}, {}, {});
    for (QLabel *l : {lbl_Disc_Amount, lbl_TotalAmount2, lbl_GrandTotal, lbl_AmtPaid, lbl_AmtReturn,
                      lbl_AmtPayable, lbl_DrvBalance})
        l->setText(" 0.00");
    lbl_AmtInWords->clear();
    txt_DSNO->setFocus();
    Chk_DocStatus();
}

void SheetAdviceWindow::Chk_DocStatus()
{
    const QString status = lbl_DocStatus->text().trimmed();
    if (!status.isEmpty() && status != Live)
        return;
    const bool posted = status == Live;
    txt_DocDate->setEnabled(!posted);
    setReadOnlyLook(txt_DSNO, posted);
    lockAmounts(posted);
    if (!m_names.sheetBoxLocked)
        txt_DSNO->setReadOnly(false); // stays typeable so that another sheet can be brought up; Enter reloads
    setButtonsForState();
}

void SheetAdviceWindow::setButtonsForState()
{
    const bool posted = lbl_DocStatus->text().trimmed() == Live;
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
        m_sheet = findSheet(Db::main(), *m_names.kind, *no);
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
            m_saved = findLiveAdvice(Db::main(), *m_names.kind, *no);
        } catch (const DbError &e) {
            Msg::info(e.text());
            m_saved.reset();
        }
    }
    if (!m_sheet) {
        setButtonsForState();
        return;
    }
    const SheetDetails &s = *m_sheet;
    lbl_DSDate->setText(shown(Clock::formatDate(s.sheetDate)));
    lbl_MDSNO->setText(shown(s.mdsNo));
    lbl_DSType->setText(shown(s.status));
    lbl_BillParty->setText(shown(s.billParty));
    lbl_CustCode->setText(shown(QString::number(s.custId)));
    lbl_CustType->setText(shown(s.custType));
    lbl_CustName->setText(shown(s.customerName));
    lbl_VOName->setText(shown(s.voName));
    lbl_VOID->setText(shown(QString::number(s.voId)));
    lbl_BrandName->setText(shown(s.brand));
    lbl_BrandID->setText(shown(QString::number(s.brandId)));
    lbl_VehRegdNO->setText(shown(s.regdNo));
    lbl_VehID->setText(shown(QString::number(s.vehId)));
    lbl_DrvName->setText(shown(s.drvName));
    lbl_DrvID->setText(shown(QString::number(s.drvId)));
    lbl_FulType->setText(shown(s.fulType));
    lbl_FulID->setText(shown(QString::number(s.fulId)));
    if (m_saved) {
        const SavedAdvice &a = *m_saved;
        lbl_DocNO->setText(shown(QString::number(a.docNo)));
        txt_DocDate->setDate(a.docDate);
        lbl_DocStatus->setText(shown(a.status));
        lbl_CreatedOnBy->setText(' ' + a.createdOnBy);
        lbl_CncldOnBy->setText(' ' + a.cancelledOnBy);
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
    QList<DutySheet::TourLine> rows;
    if (m_sheet) {
        try {
            AdviceBusy busy;
            // A posted note shows the rows it stands on; a new one those of the customer it will bill.
            rows = m_saved ? postedRows(Db::main(), *m_names.kind, m_sheet->sheetNo)
                           : tourRows(Db::main(), *m_names.kind, m_sheet->sheetNo, m_sheet->custId);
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
    Grid2->rows()->appendRow(summaryValues(m_totals));
}

// ---------------------------------------------------------------- figures

void SheetAdviceWindow::Calc_GrandTotal()
{
    Money paid, returned;
    if (m_sheet) {
        try {
            paid = amountPaid(Db::main(), m_sheet->sheetNo);
            returned = amountReturned(Db::main(), m_sheet->sheetNo);
            lbl_AmtPaid->setText(shown(paid.toString()));
            lbl_AmtReturn->setText(shown(returned.toString()));
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    }
    // Each figure follows from the ones above it; boxes that are no numbers leave what follows as it was.
    showDeduction(lbl_Disc_Amount);
    const auto f =
        figuresOf(m_totals.total, txt_Disc_Per->text(), txt_Disc_OnAmt->text(), txt_ExtChrg->text());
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
                : Money::fromRupees(driverBalance(f->grandTotal, m_totals.tour, paid, returned));
        lbl_DrvBalance->setText(shown(driver.toString()));
    } catch (const DbError &) {
    }
}

// ---------------------------------------------------------------- save and print

void SheetAdviceWindow::Save_Record()
{
    const AmountTexts amounts = savedAmounts();
    PostInput in;
    if (m_sheet)
        in.sheet = *m_sheet;
    in.docDate = txt_DocDate->date();
    in.discPercent = amounts.discPercent;
    in.discOnAmount = amounts.discOnAmount;
    in.extCharge = amounts.extCharge;
    in.shownTotal = m_totals.total;
    in.shownRows = m_rowCount;
    // The sheet posted is the one loaded: a number typed since without Enter is brought up first.
    if (m_sheet && readId(txt_DSNO->text()).value_or(0) != m_sheet->sheetNo) {
        Msg::refused(Refusal(NoSheet, "txt_DSNO"), this);
        return;
    }
    if (const auto r = postRefusal(in, m_totals.total)) {
        Msg::refused(*r, this);
        return;
    }
    const Figures f = *figuresOf(m_totals.total, in.discPercent, in.discOnAmount, in.extCharge);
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
        if (m_names.kind->needsRows && !hasRowsToPrint(Db::main(), *m_names.kind, no)) {
            Msg::info(PrintPrefix + NoRowsToPrint);
            return;
        }
        Gen_ANCP_Balance(Db::main(), *m_names.kind, no);
    } catch (const DbError &e) {
        Msg::info(PrintPrefix + e.text());
        return;
    }
    Print_Report(m_names.layout, voucherCommand(), {{"Param1", no}}, {}, this);
    // The balance snapshot just written is what the window shows.
    if (m_saved) {
        try {
            m_saved = findLiveAdvice(Db::main(), *m_names.kind, m_sheet ? m_sheet->sheetNo : 0);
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

void SheetAdviceWindow::ButtonClick(int index)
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
        Login().*m_names.searchCaller = PickerCode;
        openModal(m_names.searchWindow);
        return;
    case 5:
        openEditor();
        return;
    case 6:
        Login().*m_names.waitingCaller = PickerCode;
        openModal(m_names.waitingWindow);
        return;
    case 7:
        printAdvice();
        return;
    case 8:
        if (m_sheet)
            openFundList(m_names.window, m_sheet->sheetNo);
        return;
    default:
        return;
    }
}
