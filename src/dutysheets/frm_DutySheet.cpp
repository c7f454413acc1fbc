// The duty sheet window (VHS001): the form built in code, its rules wired to the boxes (Enter, lookups, the
// end-date rule), then, section by section, the reset and the statuses that gate the fields and buttons; the
// vehicle, driver and customer lookups; the save and the load; the tour-line and charge grids with their
// totals and the invoice figures; the doors to the hire's other windows; and the SMS texts and the one-step
// invoice. The sheet's rules and its SQL are the data side's (dutysheet_data.cpp); this file gathers the
// controls and shows what returns.
#include "dutysheets/frm_DutySheet.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "dutysheets/tourlines_windows.h"
#include "registration/frm_ShowDriverListVO.h"
#include "sheetbills/invoiceprint.h"
#include "sheetbills/sheetinvoicedoors.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listgrid.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <vector>

using FieldValues::amountBoxForm;
using FieldValues::dateCaption;
using FieldValues::mdsForm;
using FieldValues::readAmount;
using FieldValues::readDateTime;
using FieldValues::readId;
using FieldValues::shown;

namespace {

QLabel *dutySheetValueLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(twips(1500));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QLineEdit *textBox(const char *name, int maxLength, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    Select_Text(b);
    return b;
}

QPushButton *searchButton(const char *name, QWidget *parent)
{
    auto *b = new QPushButton(":::", parent);
    b->setObjectName(name);
    b->setFixedWidth(twips(450));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Opens a caption's control by its access key.
QLabel *buddyCaption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    if (text.contains('&'))
        l->setBuddy(buddy);
    return l;
}

// Row 1 of the empty tour-line grid.
QStringList tourLineDefaults()
{
    QStringList d{"",     "",     "0", "",  "",  "",  "0.00", "0", "0", "0",
                  "0.00", "0.00", "",  "0", "0", "N", "N",    "0", "0"};
    for (int i = 19; i <= 26; ++i)
        d << "0.00";
    d << "N"
      << "0.00"
      << "0.00"
      << "0.00"
      << "0.00"
      << "0.00";
    for (int i = 33; i <= 38; ++i)
        d << "0.00";
    d << "0"
      << "0"
      << "0.00"
      << "0.00"
      << "0.00"
      << ""
      << "";
    return d;
}

QList<GridColumn> sheetChargeColumns()
{
    // clang-format off
    QList<GridColumn> columns{{.caption = "",                 .widthTwips = 120},
                              {.caption = "TOUR AMOUNT /-",   .widthTwips = 1500},
                              {.caption = "K.M AMOUNT /-",    .widthTwips = 1500},
                              {.caption = "O.T AMT /-",       .widthTwips = 1200},
                              {.caption = "N.HOLD /-",        .widthTwips = 1200},
                              {.caption = "PICKUP /-",        .widthTwips = 1200},
                              {.caption = "DROPING /-",       .widthTwips = 1200},
                              {.caption = "P. FEE /-",        .widthTwips = 1200},
                              {.caption = "DRV ALLOWANCE /-", .widthTwips = 1200},
                              {.caption = "MAIN. CHRG /-",    .widthTwips = 1200},
                              {.caption = "LUBE AMOUNT /-",   .widthTwips = 1200},
                              {.caption = "TOTAL AMT /-",     .widthTwips = 2500}};
    // clang-format on
    for (int c = 1; c < columns.size(); ++c)
        columns[c].format = GridColumn::Format::Amount;
    return columns;
}

// The tour-line grid of this window: maintenance and lube columns in its own words and kinds.
QList<GridColumn> sheetLineColumns()
{
    using F = GridColumn::Format;
    return tourLineColumns({"MAIN. CHRG /-", "LUBE LT", "KM CONS", "LUBE RATE"},
                           {F::Amount, F::Amount, F::Text, F::Text, F::Amount});
}

void setBoxOpen(QLineEdit *box, bool open)
{
    setReadOnlyLook(box, !open);
}

// Empties a value label and keeps the text control a selectable label holds: QLabel::clear() drops it, and
// the next text builds it again with a document of its own, for every label of every sheet opened.
void blank(QLabel *label)
{
    label->setText(QString());
}

} // namespace

frm_DutySheet::frm_DutySheet(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_DutySheet");
    setWindowTitle("DUTY SHEET FOR VEHICLE HIRE");
    buildUi();
    wireRules();

    // What a pick in each picker does for this window.
    Picker::registerCaller("frm_SearchVehicle", 1, this, [this](const QString &id) {
        txt_VehID->setText(id.trimmed());
        Show_VehicleDetails();
    });
    Picker::registerCaller("frm_ShowDriverListVO", 1, this, [this](const QString &id) {
        txt_DrvID->setText(id.trimmed());
        Show_DriverDetails();
    });
    // The driver picker lists the drivers of the owner this sheet shows.
    frm_ShowDriverListVO::registerOpener(1, this, [this] {
        return DriverListContext{1, RegisterWindow::idOf(lbl_VOID), lbl_OwnerName->text().trimmed()};
    });
    Picker::registerCaller("frm_SearchCustomer", 4, this, [this](const QString &id) {
        txt_BillCustID->setText(shown(id));
        Show_BillCust_Details();
    });
    Picker::registerCaller("frm_SearchDutySheet", 1, this, [this](const QString &no) {
        lbl_DocNO->setText(shown(no));
        Show_Record();
    });

    // Opening: a new sheet, empty grids, the status list on its blank item.
    Load_Init(true);
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    Load_DocStatus();
    txt_VehID->setFocus();
}

void frm_DutySheet::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setIconSize(QSize(24, 24));
    const QStyle::StandardPixmap icons[] = {
        QStyle::SP_DialogCloseButton,      QStyle::SP_FileIcon,      QStyle::SP_DialogSaveButton,
        QStyle::SP_FileDialogContentsView, QStyle::SP_BrowserReload, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogNewFolder,    QStyle::SP_DesktopIcon,   QStyle::SP_DriveFDIcon,
        QStyle::SP_DialogApplyButton,      QStyle::SP_ArrowForward,  QStyle::SP_ArrowBack,
        QStyle::SP_MessageBoxInformation};
    for (int i = 1; i <= DutySheet::ButtonCount; ++i) {
        auto *a = Toolbar1->addAction(style()->standardIcon(icons[i - 1]), DutySheet::buttonToolTip(i));
        a->setObjectName(QStringLiteral("Button%1").arg(i));
        a->setToolTip(DutySheet::buttonToolTip(i));
        connect(a, &QAction::triggered, this, [this, i] { ButtonClick(i); });
        m_buttons << a;
    }
    root->addWidget(Toolbar1);

    // Header frame.
    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *h = new QGridLayout(Frame1);
    h->setHorizontalSpacing(6);
    h->setVerticalSpacing(3);

    lbl_DocCode = dutySheetValueLabel("lbl_DocCode", Frame1);
    lbl_DocNO = dutySheetValueLabel("lbl_DocNO", Frame1);
    txt_DocDate = new QDateEdit(Frame1);
    txt_DocDate->setObjectName("txt_DocDate");
    txt_DocDate->setDisplayFormat("dd/MM/yyyy");
    txt_DocDate->setCalendarPopup(true);
    lbl_FinYr = dutySheetValueLabel("lbl_FinYr", Frame1);
    txt_VehID = textBox("txt_VehID", 18, Frame1);
    Cmd_SrcVehicle = searchButton("Cmd_SrcVehicle", Frame1);
    lbl_VehRegdNO = dutySheetValueLabel("lbl_VehRegdNO", Frame1);
    lbl_VehBrand = dutySheetValueLabel("lbl_VehBrand", Frame1);
    lbl_VehColor = dutySheetValueLabel("lbl_VehColor", Frame1);
    lbl_FuelType = dutySheetValueLabel("lbl_FuelType", Frame1);
    lbl_VOID = dutySheetValueLabel("lbl_VOID", Frame1);
    lbl_OwnerName = dutySheetValueLabel("lbl_OwnerName", Frame1);
    txt_DrvID = textBox("txt_DrvID", 18, Frame1);
    Cmd_SrcDriver = searchButton("Cmd_SrcDriver", Frame1);
    lbl_DrvName = dutySheetValueLabel("lbl_DrvName", Frame1);
    lbl_DrvMobile = dutySheetValueLabel("lbl_DrvMobile", Frame1);
    txt_CustomerName = textBox("txt_CustomerName", 70, Frame1);
    txt_CustDesig = textBox("txt_CustDesig", 70, Frame1);
    txt_CustMobile = textBox("txt_CustMobile", 50, Frame1);
    txt_BillCustID = textBox("txt_BillCustID", 19, Frame1);
    Cmd_SrcCust = searchButton("Cmd_SrcCust", Frame1);
    lbl_BillCustName = dutySheetValueLabel("lbl_BillCustName", Frame1);
    lbl_BillCustPhone1 = dutySheetValueLabel("lbl_BillCustPhone1", Frame1);
    lbl_CustAddress = dutySheetValueLabel("lbl_CustAddress", Frame1);
    lbl_CustType = dutySheetValueLabel("lbl_CustType", Frame1);
    lbl_ChartFormat = dutySheetValueLabel("lbl_ChartFormat", Frame1);
    txt_MDS = textBox("txt_MDS", 40, Frame1);
    txt_NoOfDays = textBox("txt_NoOfDays", 40, Frame1);
    lbl_EndDate = dutySheetValueLabel("lbl_EndDate", Frame1);
    txt_Time = new QDateTimeEdit(Frame1);
    txt_Time->setObjectName("txt_Time");
    txt_Time->setDisplayFormat("hh:mm AP");
    txt_Place = textBox("txt_Place", 40, Frame1);
    Cmb_DocStatus = new QComboBox(Frame1);
    Cmb_DocStatus->setObjectName("Cmb_DocStatus");
    Check1 = new QCheckBox("SEND SMS", Frame1);
    Check1->setObjectName("Check1");
    Check2 = new QCheckBox("SHEET DEPOSIT", Frame1);
    Check2->setObjectName("Check2");
    lbl_InvoiceNO = dutySheetValueLabel("lbl_InvoiceNO", Frame1);
    lbl_InvoiceNO2 = dutySheetValueLabel("lbl_InvoiceNO2", Frame1);
    lbl_InvoiceDt = dutySheetValueLabel("lbl_InvoiceDt", Frame1);
    lbl_CreatedOn = dutySheetValueLabel("lbl_CreatedOn", Frame1);
    lbl_UpdateOn = dutySheetValueLabel("lbl_UpdateOn", Frame1);

    auto idRow = [Frame1](QLineEdit *box, QPushButton *button) {
        auto *w = new QWidget(Frame1);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(box, 1);
        l->addWidget(button);
        return w;
    };
    auto put = [h](int row, int col, QLabel *cap, QWidget *w, int span = 1) {
        h->addWidget(cap, row, col);
        h->addWidget(w, row, col + 1, 1, span);
    };
    // Vehicle column.
    auto *docRow = new QWidget(Frame1);
    {
        auto *l = new QHBoxLayout(docRow);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(lbl_DocNO, 1);
        l->addWidget(lbl_DocCode, 1);
    }
    put(0, 0, buddyCaption("DOCUMENT NO", lbl_DocNO, Frame1), docRow);
    put(1, 0, buddyCaption("DOCUMENT &DATE", txt_DocDate, Frame1), txt_DocDate);
    put(2, 0, buddyCaption("FINANCIAL YEAR", lbl_FinYr, Frame1), lbl_FinYr);
    put(3, 0, buddyCaption("&VEHICLE ID", txt_VehID, Frame1), idRow(txt_VehID, Cmd_SrcVehicle));
    put(4, 0, buddyCaption("VEHICLE REGD NO", lbl_VehRegdNO, Frame1), lbl_VehRegdNO);
    put(5, 0, buddyCaption("VEHICLE BRAND", lbl_VehBrand, Frame1), lbl_VehBrand);
    put(6, 0, buddyCaption("COLOR", lbl_VehColor, Frame1), lbl_VehColor);
    put(7, 0, buddyCaption("FUEL", lbl_FuelType, Frame1), lbl_FuelType);
    put(8, 0, buddyCaption("VEHICLE OWNER ID", lbl_VOID, Frame1), lbl_VOID);
    put(9, 0, buddyCaption("OWNER NAME", lbl_OwnerName, Frame1), lbl_OwnerName);
    // Driver and passenger column.
    put(0, 2, buddyCaption("&DRIVER ID", txt_DrvID, Frame1), idRow(txt_DrvID, Cmd_SrcDriver));
    put(1, 2, buddyCaption("DRIVER NAME", lbl_DrvName, Frame1), lbl_DrvName);
    put(2, 2, buddyCaption("MOBILE NO", lbl_DrvMobile, Frame1), lbl_DrvMobile);
    put(3, 2, buddyCaption("CUSTOMER &NAME", txt_CustomerName, Frame1), txt_CustomerName);
    put(4, 2, buddyCaption("CUSTOMER DES&IG", txt_CustDesig, Frame1), txt_CustDesig);
    put(5, 2, buddyCaption("CUSTOMER MO&BILE", txt_CustMobile, Frame1), txt_CustMobile);
    put(6, 2, buddyCaption("MDS S&LNO", txt_MDS, Frame1), txt_MDS);
    auto *daysRow = new QWidget(Frame1);
    {
        auto *l = new QHBoxLayout(daysRow);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(txt_NoOfDays);
        l->addWidget(lbl_EndDate, 1);
        txt_NoOfDays->setFixedWidth(twips(900));
    }
    put(7, 2, buddyCaption("TOUR DA&YS", txt_NoOfDays, Frame1), daysRow);
    put(8, 2, buddyCaption("REPORTING &TIME", txt_Time, Frame1), txt_Time);
    put(9, 2, buddyCaption("REPORTING &PLACE", txt_Place, Frame1), txt_Place);
    // Billing, status and stamps column.
    put(0, 4, buddyCaption("BILLING TO CUST ID", txt_BillCustID, Frame1), idRow(txt_BillCustID, Cmd_SrcCust));
    put(1, 4, buddyCaption("BILLING TO CUST NAME", lbl_BillCustName, Frame1), lbl_BillCustName);
    put(2, 4, buddyCaption("CUSTOMER PHONE - 1", lbl_BillCustPhone1, Frame1), lbl_BillCustPhone1);
    put(3, 4, buddyCaption("CUSTOMER ADDRESS", lbl_CustAddress, Frame1), lbl_CustAddress);
    auto *typeRow = new QWidget(Frame1);
    {
        auto *l = new QHBoxLayout(typeRow);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(lbl_CustType, 1);
        l->addWidget(new QLabel("CHART FORMAT", typeRow));
        l->addWidget(lbl_ChartFormat, 1);
    }
    put(4, 4, buddyCaption("CUST TYPE", lbl_CustType, Frame1), typeRow);
    auto *statusRow = new QWidget(Frame1);
    {
        auto *l = new QHBoxLayout(statusRow);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(Cmb_DocStatus, 1);
        l->addWidget(Check1);
        l->addWidget(Check2);
    }
    put(5, 4, buddyCaption("STATUS", Cmb_DocStatus, Frame1), statusRow);
    put(6, 4, buddyCaption("INVOICE NO", lbl_InvoiceNO, Frame1), lbl_InvoiceNO);
    put(7, 4, buddyCaption("INVOICE NO-2", lbl_InvoiceNO2, Frame1), lbl_InvoiceNO2);
    put(8, 4, buddyCaption("INVOICE DATE", lbl_InvoiceDt, Frame1), lbl_InvoiceDt);
    put(9, 4, buddyCaption("CREATED ON - BY", lbl_CreatedOn, Frame1), lbl_CreatedOn);
    put(10, 4, buddyCaption("UPDATE ON - BY", lbl_UpdateOn, Frame1), lbl_UpdateOn);
    for (int c : {1, 3, 5})
        h->setColumnStretch(c, 1);
    root->addWidget(Frame1);

    // Detailed list: the two grids, the totals and the remarks.
    auto *Frame2 = new QGroupBox("&Detailed List", this);
    Frame2->setObjectName("Frame2");
    auto *d = new QVBoxLayout(Frame2);
    Grid1 = new GridView(Frame2);
    Grid1->setMinimumHeight(120);
    Grid1->styleAsList();
    Grid2 = new GridView(Frame2, "Grid2");
    Grid2->styleAsList();
    // The totals grid holds one row: its header, that row and room for a scroll bar, no more, so the whole
    // sheet fits a 1366 by 768 screen.
    Grid2->setFixedHeight(Grid2->horizontalHeader()->sizeHint().height() +
                          Grid2->verticalHeader()->defaultSectionSize() +
                          Grid2->horizontalScrollBar()->sizeHint().height() + 2 * Grid2->frameWidth());
    d->addWidget(Grid1, 1);
    d->addWidget(Grid2);

    lbl_TotalAmount = dutySheetValueLabel("lbl_TotalAmount", Frame2);
    lbl_TotalAmount2 = dutySheetValueLabel("lbl_TotalAmount2", Frame2);
    lbl_Tax2_Amount = dutySheetValueLabel("lbl_Tax2_Amount", Frame2);
    lbl_Disc_Amount = dutySheetValueLabel("lbl_Disc_Amount", Frame2);
    lbl_GrandTotal = dutySheetValueLabel("lbl_GrandTotal", Frame2);
    lbl_AmtInWords = dutySheetValueLabel("lbl_AmtInWords", Frame2);
    // The caption "GOODS && SERV TAX" shows one ampersand.
    lbl_Tax2_Desc = new QLabel("GOODS & SERV TAX", Frame2);
    lbl_Tax2_Desc->setObjectName("lbl_Tax2_Desc");
    txt_ExtChrg = textBox("txt_ExtChrg", 0, Frame2);
    txt_ST_Per = textBox("txt_ST_Per", 0, Frame2);
    txt_ST_OnAmt = textBox("txt_ST_OnAmt", 0, Frame2);
    txt_Disc_Per = textBox("txt_Disc_Per", 0, Frame2);
    txt_Disc_OnAmt = textBox("txt_Disc_OnAmt", 0, Frame2);
    for (QLineEdit *b : amountBoxes()) {
        b->setAlignment(Qt::AlignRight);
        b->setMaximumWidth(twips(1800));
    }
    txt_Remarks = new QPlainTextEdit(Frame2);
    txt_Remarks->setObjectName("txt_Remarks");
    txt_Remarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_Remarks->setTabChangesFocus(true);

    auto *bottom = new QHBoxLayout;
    auto *t = new QGridLayout;
    t->addWidget(new QLabel("TOTAL AMOUNT - 1  INR", Frame2), 0, 0);
    t->addWidget(lbl_TotalAmount, 0, 1);
    t->addWidget(new QLabel("DISCOUNT", Frame2), 1, 0);
    t->addWidget(txt_Disc_Per, 1, 1);
    t->addWidget(new QLabel("% ON", Frame2), 1, 2);
    t->addWidget(txt_Disc_OnAmt, 1, 3);
    t->addWidget(lbl_Disc_Amount, 1, 4);
    t->addWidget(new QLabel("EXT CHRG INR / -", Frame2), 2, 0);
    t->addWidget(txt_ExtChrg, 2, 1);
    t->addWidget(new QLabel("TOTAL AMOUNT - 2  / -", Frame2), 3, 0);
    t->addWidget(lbl_TotalAmount2, 3, 1);
    t->addWidget(lbl_Tax2_Desc, 4, 0);
    t->addWidget(txt_ST_Per, 4, 1);
    t->addWidget(new QLabel("% ON", Frame2), 4, 2);
    t->addWidget(txt_ST_OnAmt, 4, 3);
    t->addWidget(lbl_Tax2_Amount, 4, 4);
    t->addWidget(new QLabel("GRAND TOTAL INR  /-", Frame2), 5, 0);
    t->addWidget(lbl_GrandTotal, 5, 1);
    t->addWidget(new QLabel("AMOUNT IN WORDS", Frame2), 6, 0);
    t->addWidget(lbl_AmtInWords, 6, 1, 1, 4);
    t->setColumnStretch(4, 1);
    bottom->addLayout(t, 3);
    auto *r = new QVBoxLayout;
    r->addWidget(buddyCaption("REMAR&KS", txt_Remarks, Frame2));
    r->addWidget(txt_Remarks, 1);
    bottom->addLayout(r, 2);
    d->addLayout(bottom);
    root->addWidget(Frame2, 1);

    // Tab order, which Enter follows too.
    const QList<QWidget *> order{
        txt_VehID,     txt_DrvID,    txt_CustomerName, txt_CustDesig, txt_CustMobile, txt_BillCustID,
        txt_MDS,       txt_NoOfDays, txt_Time,         txt_Place,     txt_ExtChrg,    txt_ST_Per,
        txt_ST_OnAmt,  txt_Disc_Per, txt_Disc_OnAmt,   txt_Remarks,   txt_DocDate,    Cmd_SrcVehicle,
        Cmd_SrcDriver, Grid1,        Cmd_SrcCust,      Check1,        Grid2,          Check2,
        Cmb_DocStatus};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
}

DutySheetContext frm_DutySheet::sheetContext() const
{
    DutySheetContext c;
    c.docNo = readId(lbl_DocNO->text()).value_or(0);
    c.docDate = txt_DocDate->date();
    c.billCustId = readId(txt_BillCustID->text()).value_or(0);
    c.vehId = readId(txt_VehID->text()).value_or(0);
    c.customerName = txt_CustomerName->text().trimmed();
    c.billCustName = lbl_BillCustName->text().trimmed();
    c.chartFormat = lbl_ChartFormat->text().trimmed();
    c.mds = txt_MDS->text().trimmed();
    c.vehRegdNo = lbl_VehRegdNO->text().trimmed();
    c.vehBrand = lbl_VehBrand->text().trimmed();
    c.drvName = lbl_DrvName->text().trimmed();
    c.voId = readId(lbl_VOID->text()).value_or(0);
    c.drvId = readId(txt_DrvID->text()).value_or(0);
    c.ownerName = lbl_OwnerName->text().trimmed();
    return c;
}

QList<QLineEdit *> frm_DutySheet::amountBoxes() const
{
    return {txt_ExtChrg, txt_ST_Per, txt_ST_OnAmt, txt_Disc_Per, txt_Disc_OnAmt};
}

void frm_DutySheet::wireRules()
{
    for (QLineEdit *b : {txt_VehID, txt_DrvID, txt_BillCustID})
        applyInputRule(b, InputRule::Digits);
    applyFigureRule(txt_NoOfDays);
    for (QLineEdit *b : {txt_CustomerName, txt_CustDesig, txt_CustMobile, txt_MDS, txt_Place})
        applyInputRule(b, InputRule::UpperCase);
    for (QLineEdit *b : amountBoxes()) {
        // The charges are kept in paise; the percents take a point and two places.
        applyFigureRule(b);
        connect(b, &QLineEdit::textChanged, this, &frm_DutySheet::Calc_GrandTotal);
        connect(b, &QLineEdit::editingFinished, this, [b] {
            if (b->isReadOnly())
                return;
            if (const auto formed = amountBoxForm(b->text()); formed && *formed != b->text())
                b->setText(*formed);
        });
    }
    connect(txt_MDS, &QLineEdit::editingFinished, this, [this] {
        const QString formed = mdsForm(txt_MDS->text());
        if (!txt_MDS->isReadOnly() && formed != txt_MDS->text())
            txt_MDS->setText(formed);
    });
    connect(txt_NoOfDays, &QLineEdit::textChanged, this, &frm_DutySheet::endDateRule);
    connect(txt_DocDate, &QDateEdit::dateChanged, this, &frm_DutySheet::endDateRule);
    connect(Cmb_DocStatus, &QComboBox::currentIndexChanged, this, &frm_DutySheet::statusPicked);
    // Remarks: capitals, at most 500 characters, pasted text included.
    connect(txt_Remarks, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txt_Remarks->toPlainText();
        QString fixed = t.toUpper().left(500);
        if (fixed == t)
            return;
        QSignalBlocker block(txt_Remarks);
        QTextCursor c = txt_Remarks->textCursor();
        const int pos = qMin(c.position(), int(fixed.size()));
        txt_Remarks->setPlainText(fixed);
        c = txt_Remarks->textCursor();
        c.setPosition(pos);
        txt_Remarks->setTextCursor(c);
    });

    connect(Cmd_SrcVehicle, &QPushButton::clicked, this, [this] {
        Login().SrcVeh_Caller = 1;
        openWindow("frm_SearchVehicle");
    });
    connect(Cmd_SrcDriver, &QPushButton::clicked, this, [this] {
        Login().SrcDrvList_Caller = 1;
        openWindow("frm_ShowDriverListVO");
    });
    connect(Cmd_SrcCust, &QPushButton::clicked, this, [this] {
        Login().SrcCust_Caller = 4;
        openWindow("frm_SearchCustomer");
    });

    // Esc and F2 always press their buttons, F3 to F13 only while the button is enabled.
    installWindowKeys(this, m_buttons);
    auto *f13 = new QShortcut(QKeySequence(Qt::Key_F13), this);
    f13->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f13, &QShortcut::activated, this, [this] {
        if (button(DutySheet::BtnMiscInfo)->isEnabled())
            button(DutySheet::BtnMiscInfo)->trigger();
    });
    // After the shared keys, so that these run first: the id boxes' lookups, F1, the remarks' Enter and the
    // locked status box.
    for (QWidget *w : QList<QWidget *>{txt_VehID, txt_DrvID, txt_BillCustID, txt_Remarks, Cmb_DocStatus})
        w->installEventFilter(this);
}

bool frm_DutySheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Cmb_DocStatus && Cmb_DocStatus->property("locked").toBool()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const bool passes = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
                                key == Qt::Key_Enter || key == Qt::Key_Escape ||
                                (key >= Qt::Key_F1 && key <= Qt::Key_F13);
            return !passes;
        }
        default:
            return false;
        }
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == txt_Remarks && enter) {
        // A line break, then on to the next field as Enter does everywhere.
        if (!txt_Remarks->isReadOnly())
            txt_Remarks->textCursor().insertText("\n");
        QWidget *next = txt_Remarks->nextInFocusChain();
        while (next && next != txt_Remarks && (!next->isEnabled() || next->focusPolicy() == Qt::NoFocus))
            next = next->nextInFocusChain();
        if (next)
            next->setFocus(Qt::TabFocusReason);
        return true;
    }
    struct IdBox
    {
        QLineEdit *box;
        QPushButton *search;
    };
    for (const IdBox &id : {IdBox{txt_VehID, Cmd_SrcVehicle}, IdBox{txt_DrvID, Cmd_SrcDriver},
                            IdBox{txt_BillCustID, Cmd_SrcCust}}) {
        if (watched != id.box)
            continue;
        if (key == Qt::Key_F1) {
            if (id.search->isEnabled())
                id.search->click();
            return true;
        }
        if (enter) {
            if (id.box == txt_VehID)
                Show_VehicleDetails();
            else if (id.box == txt_DrvID) {
                if (!lookUpDriver())
                    return true; // a refused driver keeps the focus
            } else
                Show_BillCust_Details();
            return false; // the shared Enter moves on
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frm_DutySheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && !sub->isMaximized())
            sub->showMaximized();
    }
    QWidget::changeEvent(event);
}

QAction *frm_DutySheet::button(int index) const
{
    return (index >= 1 && index <= m_buttons.size()) ? m_buttons.at(index - 1) : nullptr;
}

// ---------------------------------------------------------------- reset, statuses

void frm_DutySheet::Load_Init(bool newSheet)
{
    if (newSheet) {
        lbl_DocNO->setText(shown("0"));
        lbl_DocCode->setText(shown(DutySheet::DocCode));
    }
    lbl_FinYr->setText(shown(Login().Loc_FinYear));
    SMSMsg.clear();
    m_vehicleFound = false;
    txt_DocDate->setDate(Clock::today());
    for (QLineEdit *b :
         {txt_VehID, txt_DrvID, txt_CustomerName, txt_CustDesig, txt_CustMobile, txt_BillCustID})
        b->clear();
    for (QLabel *l :
         {lbl_VehRegdNO, lbl_VehBrand, lbl_VehColor, lbl_FuelType, lbl_OwnerName, lbl_DrvName, lbl_DrvMobile,
          lbl_BillCustName, lbl_BillCustPhone1, lbl_CustAddress, lbl_CustType, lbl_ChartFormat})
        blank(l);
    lbl_VOID->setText(shown("0"));
    txt_MDS->clear();
    txt_NoOfDays->setText("1");
    blank(lbl_EndDate);
    txt_Time->setDateTime(Clock::now());
    txt_Place->clear();
    if (Cmb_DocStatus->count() > 0)
        Cmb_DocStatus->setCurrentIndex(0);
    blank(lbl_CreatedOn);
    blank(lbl_UpdateOn);
    {
        // Every total back to zero and the words empty: no recomputation in between.
        std::vector<QSignalBlocker> blockers;
        for (QLineEdit *b : amountBoxes()) {
            blockers.emplace_back(b);
            b->setText("0.00");
        }
    }
    for (QLabel *l : {lbl_TotalAmount, lbl_TotalAmount2, lbl_Tax2_Amount, lbl_Disc_Amount, lbl_GrandTotal})
        l->setText(shown("0.00"));
    blank(lbl_AmtInWords);
    lbl_InvoiceNO->setText(shown("0"));
    blank(lbl_InvoiceNO2);
    blank(lbl_InvoiceDt);
    txt_Remarks->clear();
    Check2->setChecked(false);
    endDateRule();
    Chk_DocStatus();
}

void frm_DutySheet::Load_DocStatus()
{
    QSignalBlocker block(Cmb_DocStatus);
    Cmb_DocStatus->clear();
    Cmb_DocStatus->addItems(DutySheet::statusItems());
    Cmb_DocStatus->setCurrentIndex(0);
}

void frm_DutySheet::statusPicked()
{
    if (const auto tick = DutySheet::sendSmsOnPick(Cmb_DocStatus->currentText()))
        Check1->setChecked(*tick);
}

void frm_DutySheet::setStatusLocked(bool locked)
{
    Cmb_DocStatus->setProperty("locked", locked);
    QPalette p = Cmb_DocStatus->palette();
    const QColor c = locked ? readOnlyBackColor() : QApplication::palette().color(QPalette::Base);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, locked ? c : QApplication::palette().color(QPalette::Button));
    Cmb_DocStatus->setPalette(p);
}

void frm_DutySheet::Chk_DocStatus()
{
    const auto rule = DutySheet::ruleFor(Cmb_DocStatus->currentText());
    if (!rule)
        return;
    m_rule = rule;
    const DutySheet::InputGate gate = DutySheet::inputGate(*rule);
    for (QLineEdit *b : {txt_CustomerName, txt_CustDesig, txt_CustMobile, txt_BillCustID, txt_VehID,
                         txt_DrvID, txt_MDS, txt_NoOfDays, txt_Place})
        setBoxOpen(b, gate.headerOpen);
    txt_DocDate->setEnabled(gate.headerOpen);
    txt_Time->setEnabled(gate.headerOpen);
    setStatusLocked(!gate.headerOpen);
    for (QWidget *w : QList<QWidget *>{Check1, Check2, Cmd_SrcVehicle, Cmd_SrcDriver, Cmd_SrcCust})
        w->setEnabled(gate.headerOpen);
    if (gate.sendSms)
        Check1->setChecked(*gate.sendSms);
    for (QLineEdit *b : amountBoxes())
        setBoxOpen(b, gate.chargesOpen);
    txt_Remarks->setReadOnly(!gate.remarksOpen);
    QPalette p = txt_Remarks->palette();
    p.setColor(QPalette::Base,
               gate.remarksOpen ? QApplication::palette().color(QPalette::Base) : readOnlyBackColor());
    txt_Remarks->setPalette(p);
    applyButtons();
}

// A button is enabled when the status allows it and the window it opens exists in this installation.
void frm_DutySheet::applyButtons()
{
    for (int i = DutySheet::BtnSave; i <= DutySheet::ButtonCount; ++i) {
        if (i == DutySheet::BtnSearch)
            continue;
        const QString window = DutySheet::buttonWindow(i);
        const bool present = window.isEmpty() || WindowRegistry::has(window);
        button(i)->setEnabled(m_rule && DutySheet::buttonAllowed(*m_rule, i) && present);
    }
}

void frm_DutySheet::endDateRule()
{
    const QString days = txt_NoOfDays->text().trimmed();
    if (DutySheet::tourDaysForm(days) != days) {
        txt_NoOfDays->setText(DutySheet::tourDaysForm(days)); // runs the rule again
        return;
    }
    // A count its box refuses moves no date until it is mended.
    if (holdsRefusedFigure({txt_NoOfDays})) {
        lbl_EndDate->clear();
        return;
    }
    const QDate end = DutySheet::endDate(txt_DocDate->date(), days);
    if (end.isValid())
        lbl_EndDate->setText(shown(Clock::formatDate(end)));
}

// ---------------------------------------------------------------- lookups

void frm_DutySheet::Show_VehicleDetails()
{
    for (QLabel *l : {lbl_VehRegdNO, lbl_VehBrand, lbl_VehColor, lbl_OwnerName})
        blank(l);
    lbl_VOID->setText(shown("0"));
    lbl_FuelType->setText(shown("0"));
    m_vehicleFound = false;
    std::optional<DutySheet::Vehicle> v;
    try {
        RegisterWindow::BusyCursor busy;
        v = DutySheet::findVehicle(Db::main(), txt_VehID->text());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!v)
        return;
    m_vehicleFound = true;
    lbl_VehRegdNO->setText(shown(v->regdNo));
    lbl_VehBrand->setText(shown(v->brand));
    lbl_VehColor->setText(shown(v->color));
    lbl_VOID->setText(shown(QString::number(v->voId)));
    lbl_FuelType->setText(shown(v->fuel));
    lbl_OwnerName->setText(shown(v->ownerName));
}

void frm_DutySheet::Show_DriverDetails()
{
    lookUpDriver();
}

// The driver lookup; false when a driver was found but belongs to another owner.
bool frm_DutySheet::lookUpDriver()
{
    blank(lbl_DrvName);
    blank(lbl_DrvMobile);
    std::optional<DutySheet::Driver> d;
    try {
        RegisterWindow::BusyCursor busy;
        d = DutySheet::findDriver(Db::main(), txt_DrvID->text());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return true;
    }
    if (!d)
        return true;
    if (!DutySheet::driverOfOwner(*d, lbl_VOID->text())) {
        Msg::info(DutySheet::driverRefusalText(lbl_OwnerName->text()), DutySheet::AppTitle);
        return false;
    }
    lbl_DrvName->setText(shown(d->name));
    lbl_DrvMobile->setText(shown(d->mobile));
    return true;
}

void frm_DutySheet::Show_BillCust_Details()
{
    lookUpCustomer(true);
}

// forceStatus: a package-tour customer puts "CBPT" into the status box of a sheet being typed, never into the
// stored status of a sheet being loaded.
void frm_DutySheet::lookUpCustomer(bool forceStatus)
{
    // The chart format goes with the other labels: the tour-line window reads it for the customer shown.
    for (QLabel *l : {lbl_BillCustName, lbl_BillCustPhone1, lbl_CustAddress, lbl_CustType, lbl_ChartFormat})
        blank(l);
    SMSMsg.clear();
    std::optional<DutySheet::Customer> c;
    try {
        RegisterWindow::BusyCursor busy;
        c = DutySheet::findCustomer(Db::main(), txt_BillCustID->text());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!c)
        return;
    lbl_BillCustName->setText(shown(c->name));
    lbl_BillCustPhone1->setText(shown(c->phone1));
    lbl_CustAddress->setText(shown(c->address));
    lbl_ChartFormat->setText(shown(c->chartFormat));
    lbl_CustType->setText(shown(c->type));
    if (forceStatus && c->type == "CBPT")
        Cmb_DocStatus->setCurrentIndex(Cmb_DocStatus->findText("CBPT"));
    SMSMsg = c->smsTemplate;
}

// ---------------------------------------------------------------- save and load

DutySheet::SheetForm frm_DutySheet::form() const
{
    DutySheet::SheetForm f;
    f.docNo = readId(lbl_DocNO->text()).value_or(0);
    f.docDate = txt_DocDate->date();
    f.customerName = txt_CustomerName->text().trimmed();
    f.desig = txt_CustDesig->text().trimmed();
    f.mobile = txt_CustMobile->text().trimmed();
    f.place = txt_Place->text().trimmed();
    f.mds = txt_MDS->text().trimmed();
    f.remarks = txt_Remarks->toPlainText().trimmed();
    f.status = Cmb_DocStatus->currentText().trimmed();
    f.tourDays = txt_NoOfDays->text().trimmed();
    f.endDate = Clock::parseDate(lbl_EndDate->text());
    f.reportTime = txt_Time->dateTime();
    f.vehIdText = txt_VehID->text().trimmed();
    f.drvIdText = txt_DrvID->text().trimmed();
    f.billCustIdText = txt_BillCustID->text().trimmed();
    f.voIdText = lbl_VOID->text().trimmed();
    f.regdNo = lbl_VehRegdNO->text().trimmed();
    f.brand = lbl_VehBrand->text().trimmed();
    f.ownerName = lbl_OwnerName->text().trimmed();
    f.drvName = lbl_DrvName->text().trimmed();
    f.billCustName = lbl_BillCustName->text().trimmed();
    f.custType = lbl_CustType->text().trimmed();
    return f;
}

void frm_DutySheet::Save_Record()
{
    if (!figuresHold(this))
        return;
    if (const auto r = DutySheet::checkBeforeLookups(form())) {
        Msg::refused(*r, this);
        return;
    }
    if (txt_VehID->text().trimmed().isEmpty())
        txt_VehID->setText("0");
    if (txt_DrvID->text().trimmed().isEmpty())
        txt_DrvID->setText("0");
    Show_VehicleDetails();
    const bool vehicleFound = m_vehicleFound;
    const bool driverAccepted = lookUpDriver() && !lbl_DrvName->text().trimmed().isEmpty();
    lookUpCustomer(true);

    DutySheet::SheetForm f = form();
    if (const auto r = DutySheet::checkAfterLookups(f)) {
        Msg::refused(*r, this);
        return;
    }
    if (!Msg::ask(DutySheet::saveConfirmText(f)))
        return;
    const auto write = [&] {
        RegisterWindow::BusyCursor busy;
        if (f.docNo == 0) {
            // The number stays on the window even when the write fails, so the next save uses it.
            f.docNo = DutySheet::drawSheetNumber(Db::main());
            lbl_DocNO->setText(shown(QString::number(f.docNo)));
        }
        DutySheet::writeSheet(Db::main(), DutySheet::recordFromForm(f, vehicleFound, driverAccepted),
                              Login().Login_FullName, Clock::today());
    };
    if (!RegisterWindow::saving(this, write, [&f] {
            return RegisterWindow::SaveNaming{{}, DutySheet::DocCode, f.docNo};
        }))
        return;
    Msg::info(DutySheet::savedText(f));
    Show_Record();
}

void frm_DutySheet::Show_Record()
{
    Load_Init(false);
    const auto no = readId(lbl_DocNO->text());
    if (!no)
        return;
    std::optional<DutySheet::StoredSheet> s;
    try {
        RegisterWindow::BusyCursor busy;
        s = DutySheet::loadSheet(Db::main(), *no);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!s)
        return;
    {
        // The stored values as stored: no change rule recomputes them while they are put in.
        QSignalBlocker b1(txt_DocDate), b2(txt_NoOfDays), b3(Cmb_DocStatus);
        txt_DocDate->setDate(s->docDate);
        txt_CustomerName->setText(s->customerName);
        txt_CustDesig->setText(s->desig);
        txt_CustMobile->setText(s->mobile);
        if (!s->billCustId.isNull())
            txt_BillCustID->setText(s->billCustId.toString().trimmed());
        if (!s->voId.isNull())
            lbl_VOID->setText(s->voId.toString().trimmed());
        if (!s->vehId.isNull())
            txt_VehID->setText(s->vehId.toString().trimmed());
        if (!s->drvId.isNull())
            txt_DrvID->setText(s->drvId.toString().trimmed());
        txt_MDS->setText(s->mds);
        if (!s->tourDays.isNull())
            txt_NoOfDays->setText(s->tourDays.toString().trimmed());
        lbl_EndDate->setText(shown(dateCaption(s->endDate)));
        if (const QDateTime t = readDateTime(s->reportTime); t.isValid())
            txt_Time->setDateTime(t);
        txt_Place->setText(s->place);
        lbl_InvoiceNO->setText(shown(s->inDocNo ? QString::number(*s->inDocNo) : QString()));
        lbl_InvoiceNO2->setText(shown(s->invoiceNo));
        lbl_InvoiceDt->setText(shown(dateCaption(s->inDocDate)));
        txt_Remarks->setPlainText(s->remarks);
        for (int i = 0; i < Cmb_DocStatus->count(); ++i)
            if (Cmb_DocStatus->itemText(i).trimmed() == s->status)
                Cmb_DocStatus->setCurrentIndex(i);
        lbl_CreatedOn->setText(shown(DutySheet::stampCaption(s->createdOn, s->createdBy)));
        lbl_UpdateOn->setText(shown(DutySheet::stampCaption(s->updateOn, s->updateBy)));
        Check2->setChecked(s->sheetReturn == "Y");
    }
    statusPicked(); // the SEND SMS tick follows the loaded status
    Show_VehicleDetails();
    Show_DriverDetails();
    lookUpCustomer(false);
    Chk_DocStatus();
    Load_Grid1();
    Show_InvoiceDetails();
}

// ---------------------------------------------------------------- grids and totals

void frm_DutySheet::Load_EmptyGrid1()
{
    Grid1->setColumns(sheetLineColumns());
    Grid1->rows()->setPlaceholder(tourLineDefaults());
}

void frm_DutySheet::Load_EmptyGrid2()
{
    Grid2->setColumns(sheetChargeColumns());
    QStringList zeros{""};
    for (int i = 1; i < Grid2->columns().size(); ++i)
        zeros << "0.00";
    Grid2->rows()->setPlaceholder(zeros);
}

void frm_DutySheet::Load_Grid1()
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    QList<TourLines::TourLine> lines;
    if (const auto no = readId(lbl_DocNO->text())) {
        try {
            RegisterWindow::BusyCursor busy;
            lines = TourLines::sheetTourLines(Db::main(), *no);
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    }
    if (lines.isEmpty()) {
        // The last line deleted: the totals follow it down to zero rather than keep the old amounts.
        if (readAmount(lbl_TotalAmount->text()).value_or(Money()) != Money()) {
            lbl_TotalAmount->setText(shown("0.00"));
            Calc_GrandTotal();
        }
        return;
    }
    GridModel *rows = Grid1->rows();
    rows->setPlaceholder({});
    for (int i = 0; i < lines.size(); ++i) {
        const TourLines::TourLine &l = lines.at(i);
        rows->appendRow(
            tourLineRow(i + 1, l,
                        {QVariant::fromValue(l.drvAllowance), QVariant::fromValue(l.maintenanceChrg),
                         l.lubeQty, l.lubeKmUpto, QVariant::fromValue(l.lubeRate)}));
    }
    lbl_TotalAmount->setText(shown(rows->total(TourLineTotalColumn).toString()));
    Load_Grid2(lines);
    Calc_GrandTotal();
}

void frm_DutySheet::Load_Grid2(const QList<TourLines::TourLine> &lines)
{
    Load_EmptyGrid2();
    const DutySheet::TourTotals t = DutySheet::sumTourLines(lines);
    QVariantList cells{QString()};
    for (const Money &m : {t.tour, t.km, t.ot, t.nightHold, t.pickup, t.drop, t.parkFee, t.drvAllowance,
                           t.maintenance, t.lube, t.total})
        cells << QVariant::fromValue(m);
    Grid2->rows()->setPlaceholder({});
    Grid2->rows()->appendRow(cells);
}

void frm_DutySheet::Calc_GrandTotal()
{
    const DutySheet::TotalsOutput out =
        DutySheet::calcGrandTotal({lbl_TotalAmount->text(), txt_ExtChrg->text(), txt_ST_Per->text(),
                                   txt_ST_OnAmt->text(), txt_Disc_Per->text(), txt_Disc_OnAmt->text()});
    lbl_Tax2_Amount->setText(out.tax);
    lbl_Disc_Amount->setText(out.discount);
    lbl_TotalAmount2->setText(out.total2);
    lbl_GrandTotal->setText(out.grandTotal);
    lbl_AmtInWords->setText(out.words);
}

void frm_DutySheet::Show_InvoiceDetails()
{
    // The invoice's figures as stored: writing the boxes recomputes nothing here.
    std::vector<QSignalBlocker> blockers;
    for (QLineEdit *b : amountBoxes()) {
        blockers.emplace_back(b);
        b->setText("0.00");
    }
    for (QLabel *l : {lbl_TotalAmount2, lbl_Tax2_Amount, lbl_Disc_Amount, lbl_GrandTotal})
        l->setText(shown("0.00"));
    blank(lbl_AmtInWords);
    const auto no = readId(lbl_InvoiceNO->text());
    if (!no)
        return;
    std::optional<DutySheet::InvoiceFigures> f;
    try {
        RegisterWindow::BusyCursor busy;
        f = DutySheet::loadInvoiceFigures(Db::main(), *no);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!f)
        return;
    auto put = [](QWidget *w, const std::optional<Money> &m, bool blank) {
        if (!m)
            return;
        const QString t = blank ? shown(m->toString()) : m->toString();
        if (auto *b = qobject_cast<QLineEdit *>(w))
            b->setText(t);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(t);
    };
    put(txt_ExtChrg, f->ext, true);
    put(lbl_TotalAmount2, f->total2, true);
    put(txt_ST_Per, f->stPer, false);
    put(txt_ST_OnAmt, f->stOnAmt, false);
    put(lbl_Tax2_Amount, f->stAmount, true);
    put(txt_Disc_Per, f->discPer, false);
    put(txt_Disc_OnAmt, f->discOnAmt, false);
    put(lbl_Disc_Amount, f->discAmount, true);
    put(lbl_GrandTotal, f->grandTotal, true);
    if (f->words)
        lbl_AmtInWords->setText(shown(*f->words));
    if (f->remarks && !f->remarks->isEmpty())
        txt_Remarks->setPlainText(*f->remarks);
}

void frm_DutySheet::Save_Remarks()
{
    if (!Msg::ask(DutySheet::RemarksQuestion))
        return;
    const qint64 no = readId(lbl_DocNO->text()).value_or(0);
    const auto write = [&] {
        RegisterWindow::BusyCursor busy;
        DutySheet::saveRemarks(Db::main(), no, txt_Remarks->toPlainText(), Login().Login_FullName,
                               Clock::today());
    };
    if (!RegisterWindow::saving(this, write, [no] {
            return RegisterWindow::SaveNaming{
                QStringLiteral("The remarks of %1 No %2").arg(DutySheet::DocCode).arg(no), DutySheet::DocCode,
                no};
        }))
        return;
    Msg::info(DutySheet::RemarksDone);
}

// ---------------------------------------------------------------- toolbar and other windows

void frm_DutySheet::openWindow(const QString &name)
{
    if (name.isEmpty() || !WindowRegistry::has(name))
        return;
    QWidget *w = WindowRegistry::create(name, this);
    if (!w)
        return;
    if (WindowRegistry::mode(name) == WindowRegistry::Mode::Modal) {
        if (auto *dialog = qobject_cast<QDialog *>(w)) {
            QPointer<QDialog> guard(dialog);
            Center_Form(dialog, window());
            dialog->exec();
            delete guard.data();
            return;
        }
        w->setWindowModality(Qt::ApplicationModal);
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    MDI_VORANTIK *main = MDI_VORANTIK::instance();
    if (main && main->isAncestorOf(this) && WindowRegistry::mode(name) != WindowRegistry::Mode::Modal) {
        main->showChild(w, WindowRegistry::mode(name) == WindowRegistry::Mode::ChildMaximized);
        return;
    }
    w->setParent(window(), w->windowFlags() | Qt::Window);
    w->show();
}

void frm_DutySheet::ButtonClick(int index)
{
    switch (index) {
    case DutySheet::BtnClose:
        RegisterWindow::closeWindow(this);
        return;
    case DutySheet::BtnNew:
        Load_Init(true);
        Load_EmptyGrid1();
        Load_EmptyGrid2();
        return;
    case DutySheet::BtnSave:
        Save_Record();
        return;
    case DutySheet::BtnSearch:
        Login().SrcDutySheet_Caller = 1;
        openWindow("frm_SearchDutySheet");
        return;
    case DutySheet::BtnPrepareInvoice: {
        SheetInvoiceDoors::Prepare prepare{invoiceSheet(), [this] { Show_Record(); }};
        WindowRegistry::createFor(DutySheet::buttonWindow(index), this, prepare);
        return;
    }
    case DutySheet::BtnPrint:
        // The layout follows the invoice's reverse-charge flag.
        printInvoiceVHS003(readId(lbl_InvoiceNO->text()).value_or(0), this);
        return;
    case DutySheet::BtnSaveRemarks:
        Save_Remarks();
        return;
    default:
        openWindow(DutySheet::buttonWindow(index));
        return;
    }
}

// ---------------------------------------------------------------- SMS and one-step invoice

Sms::SheetValues frm_DutySheet::smsValues() const
{
    Sms::SheetValues v;
    v.regdNo = lbl_VehRegdNO->text().trimmed();
    v.brand = lbl_VehBrand->text().trimmed();
    v.drvName = lbl_DrvName->text().trimmed();
    v.drvMobile = lbl_DrvMobile->text().trimmed();
    v.billPhone = lbl_BillCustPhone1->text().trimmed();
    v.paxName = txt_CustomerName->text().trimmed();
    v.paxMobile = txt_CustMobile->text().trimmed();
    v.docDate = Clock::formatDate(txt_DocDate->date());
    v.docNo = lbl_DocNO->text().trimmed();
    return v;
}

void frm_DutySheet::Snd_SMS()
{
    const Sms::Settings settings = Sms::readSettings();
    const QList<Sms::Message> texts = Sms::allTexts(smsValues(), settings);
    for (const Sms::Message &m : texts)
        if (const auto bad = Sms::checkRecipients(m.mobiles)) {
            Msg::info(*bad);
            return;
        }
    // No second send while this one waits for the gateway.
    Toolbar1->setEnabled(false);
    const Sms::Outcome outcome = Sms::send(settings, texts);
    Toolbar1->setEnabled(true);
    Msg::info(outcome.ok ? Sms::SentMessage : outcome.error);
}

Invoice::SheetDetails frm_DutySheet::invoiceSheet() const
{
    Invoice::SheetDetails s;
    s.docNo = readId(lbl_DocNO->text()).value_or(0);
    const QString code = lbl_DocCode->text().trimmed();
    s.docCode = code.isEmpty() ? DutySheet::DocCode : code;
    s.docDate = txt_DocDate->date();
    s.paxName = txt_CustomerName->text().trimmed();
    s.desig = txt_CustDesig->text().trimmed();
    s.mobile = txt_CustMobile->text().trimmed();
    s.billCustId = readId(txt_BillCustID->text());
    s.billCustName = lbl_BillCustName->text().trimmed();
    s.vehId = readId(txt_VehID->text());
    s.drvId = readId(txt_DrvID->text());
    s.brand = lbl_VehBrand->text().trimmed();
    s.regdNo = lbl_VehRegdNO->text().trimmed();
    s.mds = txt_MDS->text().trimmed();
    s.remarks = txt_Remarks->toPlainText().trimmed();
    return s;
}

void frm_DutySheet::Prepare_Invoice()
{
    // The invoice of the GST invoice window, in one step: no discount, a new number, dated today.
    try {
        const Invoice::OneStepInvoice invoice =
            Invoice::prepareOneStep(Db::main(), invoiceSheet(), Clock::today());
        if (const auto refusal = Invoice::postingRefusal(Db::main(), invoice.input)) {
            Msg::refused(*refusal, this);
            return;
        }
        if (!Msg::ask(Invoice::confirmText(invoice.input)))
            return;
        qint64 no = 0;
        const auto post = [&] {
            RegisterWindow::BusyCursor busy;
            no = Invoice::postOneStep(Db::main(), invoice, Login().Login_FullName, Clock::now());
        };
        // The invoice's journal row names it, and its list, when the answer to the COMMIT is lost.
        if (!RegisterWindow::committing(this, post, [] {
                return RegisterWindow::SaveNaming{{}, {}, 0, {}, Invoice::DocCode};
            }))
            return;
        lbl_InvoiceNO->setText(shown(QString::number(no)));
        Msg::info(Invoice::successText(invoice.input, no));
    } catch (const ::Refusal &r) {
        Msg::refused(r, this);
        return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Show_Record();
}
