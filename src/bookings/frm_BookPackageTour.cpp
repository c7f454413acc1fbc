// The package-tour booking window (CBPT01): its customer and tour tabs and the six grids under them (the
// customer's receipts, the tour's duty sheets, payments, charges, the charge summary and the owners'
// payments), each declared as a table of columns and filled from its statement. It looks a customer and a
// package up, works out the totals and the amount in words as the boxes change, gates fields and toolbar by
// the booking's status, saves through the booking data side (PackageBooking), prints its voucher and opens
// the windows that work on a booking (its receipts, vehicles, payments, charges and invoice), linked to it.
#include "bookings/frm_BookPackageTour.h"

#include "core/clock.h"
#include "core/doccodes.h"
#include "core/fields.h"
#include "core/figures.h"
#include "core/journal.h"
#include "core/loginstate.h"
#include "core/words.h"
#include "funds/customerfield.h"
#include "funds/fundlistscope.h"
#include "funds/fundwidgets.h"
#include "masters/masters_data.h"
#include "packagetours/bookinggrids_data.h"
#include "packagetours/ptmoney_data.h"
#include "registration/customers_data.h"
#include "reports/printreport.h"
#include "shell/documentwindow.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using PackageBooking::Fields;

namespace {

QLineEdit *tourTextBox(const QString &name, QWidget *parent, int maxLength, bool upper = true)
{
    return FundWidgets::textBox(name, parent, maxLength, upper);
}

// A package code, or a count of persons (whole: a point typed into one is refused by its caption).
// A count on the rule the table of figure boxes gives it; a code typed in digits without one.
QLineEdit *countBox(const QString &name, QWidget *parent, bool figure = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(4);
    e->setMaximumWidth(twips(900));
    e->setAlignment(Qt::AlignRight);
    if (figure)
        applyFigureRule(e);
    else
        applyInputRule(e, InputRule::Digits);
    Select_Text(e);
    return e;
}

QLabel *bookingValueLabel(const QString &name, QWidget *parent, int widthTwips = 1500)
{
    return DocumentWindow::valueLabel(name, parent, widthTwips);
}

// A row of widgets side by side, for one cell of a frame's grid.
QWidget *row(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *x : widgets)
        h->addWidget(x);
    h->addStretch();
    return w;
}

void addField(QGridLayout *form, int r, int c, const QString &caption, QWidget *field, int span = 1)
{
    auto *label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    form->addWidget(label, r, c);
    form->addWidget(field, r, c + 1, 1, span);
}

// A money field's value: blank is 0; nullopt for anything that is no number.
std::optional<Money> amountOf(const QLineEdit *e)
{
    return TypedFigures::readOrZero(TypedFigures::ofDocument(DocCodes::PackageBooking), e->text());
}

std::optional<std::int64_t> percentOf(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? std::optional<std::int64_t>(0) : parseBasisPoints(t);
}

QString stamp(const QVariant &on, const QString &by)
{
    return " " + stampText(on) + " - " + by;
}

using F = GridColumn::Format;
constexpr Qt::Alignment LeftCentre = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment LeftBottom = Qt::AlignLeft | Qt::AlignBottom;

// Two values joined by " - " as the stamp columns show them; either side may be empty.
ListCell joined(int column, const QString &first, const QString &second, bool dateFirst)
{
    return ListCell::made(column, {first, second}, [dateFirst](const QVariantList &v) {
        const QString a = dateFirst ? FieldValues::dateCaption(v.value(0)) : v.value(0).toString().trimmed();
        const QString b = dateFirst ? v.value(1).toString().trimmed() : FieldValues::dateCaption(v.value(1));
        return QVariant(a + " - " + b);
    });
}

// A booking grid's columns: the narrow blank one first, then the listed ones, all aligned alike.
QList<GridColumn> columns(Qt::Alignment align, QList<GridColumn> listed)
{
    for (GridColumn &c : listed)
        c.align = align;
    listed.prepend({.caption = "", .widthTwips = 120});
    return listed;
}

QList<GridColumn> receiptColumns()
{
    // clang-format off
    return columns(LeftCentre, {{.caption = "SLNO",            .widthTwips = 800,  .format = F::Integer},
                                {.caption = "DOCUMNT DT",      .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
                                {.caption = "DOCUMNT NO",      .widthTwips = 1500, .format = F::Integer, .field = "DOC_NO"},
                                {.caption = "AMOUNT INR /-",   .widthTwips = 1800, .format = F::Amount,  .field = "DB_AMT"},
                                {.caption = "PAY MODE",        .widthTwips = 1800, .format = F::Text,    .field = "PAY_MODE"},
                                {.caption = "DB BANK",         .widthTwips = 2500, .format = F::Text,    .field = "DB_TO_BANK"},
                                {.caption = "INSTR NO",        .widthTwips = 1800, .format = F::Text,    .field = "INSTR_NO"},
                                {.caption = "INSTR DT",        .widthTwips = 1200, .format = F::Date,    .field = "INSTR_DATE"},
                                {.caption = "INST BANK",       .widthTwips = 2000, .format = F::Text,    .field = "INSTR_BANK"},
                                {.caption = "CREATED ON - BY", .widthTwips = 4000, .format = F::Text}});
    // clang-format on
}

QList<GridColumn> bookingSheetColumns()
{
    // clang-format off
    return columns(LeftBottom, {{.caption = "SLNO",               .widthTwips = 600,  .format = F::Integer},
                                {.caption = "DOCUMNT DT",         .widthTwips = 1200, .format = F::Date,    .field = "DS_DATE"},
                                {.caption = "DOCUMNT NO",         .widthTwips = 1500, .format = F::Integer, .field = "DS_NO"},
                                {.caption = "MDS NO",             .widthTwips = 1500, .format = F::Text,    .field = "MDS_NO"},
                                {.caption = "VEH TYPE",           .widthTwips = 1500, .format = F::Text,    .field = "VEH_BRAND"},
                                {.caption = "VEH REGD NO",        .widthTwips = 1500, .format = F::Text,    .field = "VEH_REGDNO"},
                                {.caption = "DRIVER NAME",        .widthTwips = 2500, .format = F::Text,    .field = "DRV_NAME"},
                                {.caption = "MOBILE NO",          .widthTwips = 1200, .format = F::Text,    .field = "DRV_MOBILENO"},
                                {.caption = "OWNER NAME",         .widthTwips = 2500, .format = F::Text,    .field = "VO_NAME"},
                                {.caption = "MOBILE NO",          .widthTwips = 1200, .format = F::Text,    .field = "VO_PHONE1"},
                                {.caption = "STATUS",             .widthTwips = 1000, .format = F::Text,    .field = "DS_STATUS"},
                                {.caption = "DS-CREATED BY - ON", .widthTwips = 3500, .format = F::Text},
                                {.caption = "DS-UPDATED BY - ON", .widthTwips = 3500, .format = F::Text},
                                {.caption = "CREATED BY - ON",    .widthTwips = 3500, .format = F::Text},
                                {.caption = "UPDATED BY - ON",    .widthTwips = 3500, .format = F::Text}});
    // clang-format on
}

QList<GridColumn> paymentColumns()
{
    // clang-format off
    return columns(LeftBottom, {{.caption = "SLNO",            .widthTwips = 800,  .format = F::Integer},
                                {.caption = "DOCUMNT DT",      .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
                                {.caption = "DOCUMNT NO",      .widthTwips = 1500, .format = F::Integer, .field = "DOC_NO"},
                                {.caption = "A/C DESC",        .widthTwips = 2500, .format = F::Text,    .field = "ACCOUNT_DESC"},
                                {.caption = "REMARKS",         .widthTwips = 3500, .format = F::Text,    .field = "REMARKS"},
                                {.caption = "AMOUNT",          .widthTwips = 1800, .format = F::Amount,  .field = "TOTAL_AMOUNT"},
                                {.caption = "CR FRM BANK",     .widthTwips = 1500, .format = F::Text,    .field = "DEP_BANK"},
                                {.caption = "MODE",            .widthTwips = 1200, .format = F::Text,    .field = "PAY_MODE"},
                                {.caption = "INSTR BANK",      .widthTwips = 1500, .format = F::Text,    .field = "INSTR_BANKNAME"},
                                {.caption = "INSTR NO",        .widthTwips = 1200, .format = F::Text,    .field = "INSTR_NO"},
                                {.caption = "INSTR DT",        .widthTwips = 1200, .format = F::Date,    .field = "INSTR_DATE"},
                                {.caption = "CREATED BY - ON", .widthTwips = 4500, .format = F::Text}});
    // clang-format on
}

QList<GridColumn> bookingChargeColumns()
{
    // clang-format off
    return columns(LeftBottom, {{.caption = "SLNO",            .widthTwips = 700,  .format = F::Integer},
                                {.caption = "TOUR DT",         .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
                                {.caption = "DOCUMNT NO",      .widthTwips = 1300, .format = F::Integer, .field = "DOC_NO"},
                                {.caption = "A/C DESCRIPTION", .widthTwips = 3500, .format = F::Text,    .field = "ACCOUNT_DESC"},
                                {.caption = "DESC-1",          .widthTwips = 2000, .format = F::Text,    .field = "DESC_1"},
                                {.caption = "DESC-2",          .widthTwips = 2000, .format = F::Text,    .field = "DESC_2"},
                                {.caption = "AMOUNT /-",       .widthTwips = 1800, .format = F::Amount,  .field = "GRAND_TOTAL"},
                                {.caption = "REMARKS",         .widthTwips = 4000, .format = F::Text,    .field = "REMARKS"},
                                {.caption = "CREATED BY - ON", .widthTwips = 4000, .format = F::Text},
                                {.caption = "UPDATE BY - ON",  .widthTwips = 4000, .format = F::Text}});
    // clang-format on
}

QList<GridColumn> summaryColumns()
{
    // clang-format off
    return columns(Qt::AlignLeft, {{.caption = "A/C DESCRIPTION", .widthTwips = 3000, .format = F::Text,  .field = "ACCOUNT_DESC"},
                                   {.caption = "AMOUNT INR/-",    .widthTwips = 2000, .format = F::Amount}});
    // clang-format on
}

QList<GridColumn> ownerPaymentColumns()
{
    // clang-format off
    return columns(Qt::AlignLeft, {{.caption = "SLNO",            .widthTwips = 600,  .format = F::Integer},
                                   {.caption = "DOCUMNT DT",      .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
                                   {.caption = "DOCUMNT NO",      .widthTwips = 1300, .format = F::Integer, .field = "DOC_NO"},
                                   {.caption = "AMOUNT /-",       .widthTwips = 2000, .format = F::Amount,  .field = "GRAND_TOTAL"},
                                   {.caption = "DS-DT",           .widthTwips = 1200, .format = F::Date,    .field = "DS_DATE"},
                                   {.caption = "DS-NO",           .widthTwips = 1300, .format = F::Integer, .field = "DS_NO"},
                                   {.caption = "MDS NO",          .widthTwips = 1300, .format = F::Text,    .field = "MDS_NO"},
                                   {.caption = "CREATED BY - ON", .widthTwips = 4500, .format = F::Text}});
    // clang-format on
}

// Lays a grid out empty. A grid with an amount column shows "0.00" there in its blank row.
void layOut(GridView *grid, const QList<GridColumn> &columns)
{
    grid->setColumns(columns);
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).format == F::Amount) {
            QStringList texts(columns.size());
            texts[c] = QStringLiteral("0.00");
            grid->rows()->setPlaceholder(texts);
            return;
        }
}

// Fills a grid from its statement; the blank row's placeholder goes once rows are in. A failing query says
// so and leaves the empty layout.
int fillGrid(GridView *grid, const SqlStatement &st, const QList<ListCell> &cells)
{
    RegisterWindow::BusyCursor busy;
    const int rows = ListWindows::fill(grid, st, cells);
    if (rows > 0)
        grid->rows()->setPlaceholder({});
    return rows;
}

} // namespace

frm_BookPackageTour::frm_BookPackageTour(QWidget *parent) : QWidget(parent), m_link(new BookingLink(this))
{
    setObjectName("frm_BookPackageTour");
    setWindowTitle("BOOK PACKAGE TOUR ( CBPT01 )");
    auto *layout = new QVBoxLayout(this);

    using SP = QStyle::StandardPixmap;
    Toolbar1 =
        RegisterWindow::makePictureToolbar(this, {{SP::SP_DialogCloseButton, "Close { ESC }"},
                                                  {SP::SP_FileIcon, "New Record { F2 }"},
                                                  {SP::SP_DialogSaveButton, "Save Record { F3 }"},
                                                  {SP::SP_FileDialogContentsView, "Search Record { F4 }"},
                                                  {SP::SP_ArrowDown, "Fund Receive Debit { F5 }"},
                                                  {SP::SP_FileDialogDetailedView, "Print Invoice { F6 }"},
                                                  {SP::SP_DriveNetIcon, "Add Vehicle Alloted { F7 }"},
                                                  {SP::SP_ArrowUp, "Payments for Package Tours { F8 }"},
                                                  {SP::SP_FileDialogListView, ""}});
    RegisterWindow::onToolbarClick(Toolbar1, [this](int button) { Toolbar1_ButtonClick(button); });
    m_buttons = Toolbar1->actions();
    layout->addWidget(Toolbar1);

    buildHeader(this);
    layout->addWidget(Frame2);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->addTab(buildCustomerTab(), "CUSTOMER &DETAILS");
    SSTab1->addTab(buildTourTab(), "&TOUR / PACKAGE DETAILS");
    buildGridTabs(SSTab1);
    layout->addWidget(SSTab1, 1);

    m_gated = {{txt_DocDate, Fields::DocDate},
               {txt_CustCode, Fields::CustomerKey},
               {txt_CustName, Fields::CustomerKey},
               {txt_MobNO1, Fields::CustomerKey},
               {txt_MobNO2, Fields::CustomerOther},
               {txt_EmailAddress, Fields::CustomerOther},
               {txt_PassportNO, Fields::CustomerOther},
               {txt_UIDNO, Fields::CustomerOther},
               {txt_PANNO, Fields::CustomerOther},
               {lbl_DrvLicense, Fields::CustomerOther},
               {txt_Address, Fields::CustomerOther},
               {txt_PackCode, Fields::PackCode},
               {txt_ShortDesc, Fields::Tour},
               {txt_Adults, Fields::Tour},
               {txt_Minor, Fields::Tour},
               {txt_LongDesc, Fields::Tour},
               {txt_StartDate, Fields::TourDates},
               {txt_EndDate, Fields::TourDates},
               {txt_VehPref, Fields::VehicleMeal},
               {txt_MealPlan, Fields::VehicleMeal}};
    for (QLineEdit *e :
         {txt_TourCost, txt_GuideCost, txt_ExtChrg, txt_GST_Per, txt_GST_OnAmt, txt_WCT_Per, txt_WCT_OnAmt,
          txt_ST_Per, txt_ST_OnAmt, txt_SC_Per, txt_SC_OnAmt, txt_Disc_Per, txt_Disc_OnAmt}) {
        m_gated.append({e, Fields::Money});
        connect(e, &QLineEdit::textChanged, this, [this] { Calc_GrandTotal(); });
    }
    connect(txt_Adults, &QLineEdit::textChanged, this, [this] { Calc_TotlNos(); });
    connect(txt_Minor, &QLineEdit::textChanged, this, [this] { Calc_TotlNos(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Chk_Customer(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Chk_Customer(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Chk_CustomPackage(); });
    connect(Option4, &QRadioButton::clicked, this, [this] { Chk_CustomPackage(); });
    connect(Cmb_State, &QComboBox::currentIndexChanged, this, [this] { Show_StateCode(); });
    // The package master lists the packages and their codes.
    connect(Cmd_SrcPackage, &QPushButton::clicked, this, [this] { openModal("frm_Package_Master"); });
    // The invoice window works beside this one on the booking it was opened for.
    connect(Cmd_Invoice, &QPushButton::clicked, this, [this] { openInvoice(); });
    connect(m_link, &BookingLink::receiptsChanged, this, [this] {
        Load_Grid1();
        Show_Balance();
    });
    connect(m_link, &BookingLink::paymentsChanged, this, [this] { Load_Grid3(); });
    connect(m_link, &BookingLink::chargesChanged, this, [this] { Load_Grid4(); });
    connect(m_link, &BookingLink::sheetsChanged, this, [this] {
        Show_DSDetails();
        Load_Grid6();
    });
    connect(m_link, &BookingLink::bookingChanged, this, [this] { Show_Record(); });
    // A receipt or a payment picked in its grid prints its voucher.
    const auto printsVoucher = [this](GridView *grid, const QString &layout, ReportCommand (*command)()) {
        connect(grid, &GridView::picked, this, [this, grid, layout, command](int row) {
            const qint64 no = grid->rows()->whole(row, 3);
            if (no <= 0)
                return;
            repaint();
            Print_Report(layout, command(), {{"Param1", no}}, {}, this);
        });
    };
    printsVoucher(Grid1, "REPT_FRDB06", &PtMoney::ENV_FRDB06);
    printsVoucher(Grid3, "REPT_PAPT01", &PtMoney::ENV_PAPT01);
    Picker::registerCaller("frm_SearchCBPT01", BookingPickerCode, this, [this](const QString &no) {
        lbl_DocNO->setText(" " + no.trimmed());
        Show_Record();
    });

    // Button 9 has no key. The boxes' own Enter runs before the window's Enter-as-Tab.
    installWindowKeys(this, m_buttons.mid(0, 8));
    txt_CustCode->installEventFilter(m_customer->keys);
    RegisterWindow::onEnter(txt_PackCode, [this] {
        Show_PackageDetails();
        if (QWidget *next = nextField(txt_PackCode))
            next->setFocus();
    });

    Option1->setChecked(true);
    Option3->setChecked(true);
    Load_State();
    Load_Init(true);
}

frm_BookPackageTour::~frm_BookPackageTour()
{
    delete m_customer;
}

void frm_BookPackageTour::buildHeader(QWidget *parent)
{
    Frame2 = new QGroupBox(parent);
    Frame2->setObjectName("Frame2");
    auto *form = new QGridLayout(Frame2);
    lbl_DocCode = bookingValueLabel("lbl_DocCode", Frame2, 1200);
    lbl_DocNO = bookingValueLabel("lbl_DocNO", Frame2, 1200);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", Frame2);
    lbl_Status = bookingValueLabel("lbl_Status", Frame2, 1200);
    lbl_CreatedOnBy = bookingValueLabel("lbl_CreatedOnBy", Frame2, 3500);
    lbl_UpdateOnBy = bookingValueLabel("lbl_UpdateOnBy", Frame2, 3500);
    lbl_CNCLOnBy = bookingValueLabel("lbl_CNCLOnBy", Frame2, 3500);
    addField(form, 0, 0, "DOCUMENT CODE", lbl_DocCode);
    addField(form, 0, 2, "DOCUMENT NO", lbl_DocNO);
    addField(form, 0, 4, "DOCUMENT &DATE", txt_DocDate);
    addField(form, 0, 6, "DOCUMNT STATUS", lbl_Status);
    addField(form, 1, 0, "CREATED ON - BY", lbl_CreatedOnBy, 3);
    addField(form, 1, 4, "UPDATE ON - BY", lbl_UpdateOnBy, 3);
    addField(form, 2, 0, "CNCLED ON - BY", lbl_CNCLOnBy, 3);
}

QWidget *frm_BookPackageTour::buildCustomerTab()
{
    Frame1 = new QGroupBox;
    Frame1->setObjectName("Frame1");
    auto *form = new QGridLayout(Frame1);
    Option1 = new QRadioButton("E&XISTING CUSTOMER", Frame1);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("&NEW CUSTOMER", Frame1);
    Option2->setObjectName("Option2");
    m_customer = new CustomerField(
        CustomerField::make(this, Frame1, CustomerPickerCode, "Cmd_SrcCust", [this] { Show_Customer(); }));
    txt_CustCode = m_customer->txt_CustCode;
    Cmd_SrcCust = m_customer->button;
    // The booking shows the customer's name in its own box.
    m_customer->lbl_CustName->hide();
    txt_CustName = tourTextBox("txt_CustName", Frame1, 100);
    txt_GSTIN = tourTextBox("txt_GSTIN", Frame1, 15);
    txt_MobNO1 = tourTextBox("txt_MobNO1", Frame1, 10, false);
    applyInputRule(txt_MobNO1, InputRule::Digits);
    txt_MobNO2 = tourTextBox("txt_MobNO2", Frame1, 15, false);
    applyInputRule(txt_MobNO2, InputRule::Digits);
    txt_EmailAddress = tourTextBox("txt_EmailAddress", Frame1, 100, false);
    txt_PassportNO = tourTextBox("txt_PassportNO", Frame1, 50);
    txt_UIDNO = tourTextBox("txt_UIDNO", Frame1, 50);
    txt_PANNO = tourTextBox("txt_PANNO", Frame1, 50);
    lbl_DrvLicense = tourTextBox("lbl_DrvLicense", Frame1, 50);
    txt_Address = new QPlainTextEdit(Frame1);
    txt_Address->setObjectName("txt_Address");
    txt_Address->setFixedHeight(twips(900));
    RegisterWindow::limitLength(txt_Address, 500);
    Cmb_State = FundWidgets::pickList("Cmb_State", Frame1);
    lbl_StateCode = bookingValueLabel("lbl_StateCode", Frame1, 700);
    lbl_SysCode = bookingValueLabel("lbl_SysCode", Frame1, 700);
    lbl_CustCreatedOnBy = bookingValueLabel("lbl_CustCreatedOnBy", Frame1, 3500);
    lbl_CustUpdateOnBy = bookingValueLabel("lbl_CustUpdateOnBy", Frame1, 3500);

    form->addWidget(row(Frame1, {Option1, Option2}), 0, 0, 1, 4);
    addField(form, 1, 0, "CUSTOMER &CODE", row(Frame1, {txt_CustCode, Cmd_SrcCust}));
    addField(form, 2, 0, "CUSTOMER NA&ME", txt_CustName, 3);
    addField(form, 3, 0, "GSTIN", txt_GSTIN);
    addField(form, 3, 2, "STATE", row(Frame1, {Cmb_State, lbl_StateCode, lbl_SysCode}));
    addField(form, 4, 0, "MOBILE NO - 1", txt_MobNO1);
    addField(form, 4, 2, "MOBILE NO - 2", txt_MobNO2);
    addField(form, 5, 0, "E-MAIL ADDRESS", txt_EmailAddress, 3);
    addField(form, 6, 0, "PASSPORT NO", txt_PassportNO);
    addField(form, 6, 2, "UID NO", txt_UIDNO);
    addField(form, 7, 0, "PAN NO", txt_PANNO);
    addField(form, 7, 2, "DRIVING LICENSE NO", lbl_DrvLicense);
    addField(form, 8, 0, "ADDRESS", txt_Address, 3);
    addField(form, 9, 0, "CREATED ON - BY", lbl_CustCreatedOnBy);
    addField(form, 9, 2, "UPDATE ON - BY", lbl_CustUpdateOnBy);
    form->setRowStretch(10, 1);
    return Frame1;
}

QWidget *frm_BookPackageTour::buildTourTab()
{
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName("Frame3");
    auto *form = new QGridLayout(Frame3);
    Option3 = new QRadioButton("&CUSTOM PACKAGE", Frame3);
    Option3->setObjectName("Option3");
    Option4 = new QRadioButton("E&XISTING PACKAGE", Frame3);
    Option4->setObjectName("Option4");
    txt_PackCode = countBox("txt_PackCode", Frame3);
    txt_PackCode->setMaxLength(18);
    txt_PackCode->setMaximumWidth(twips(1500));
    Cmd_SrcPackage = new QPushButton(":::", Frame3);
    Cmd_SrcPackage->setObjectName("Cmd_SrcPackage");
    Cmd_SrcPackage->setFixedWidth(twips(500));
    Cmd_SrcPackage->setAutoDefault(false);
    lbl_SubCode = bookingValueLabel("lbl_SubCode", Frame3, 2000);
    txt_ShortDesc = tourTextBox("txt_ShortDesc", Frame3, 200);
    txt_StartDate = FundWidgets::dateBox("txt_StartDate", Frame3);
    txt_EndDate = FundWidgets::dateBox("txt_EndDate", Frame3);
    txt_Adults = countBox("txt_Adults", Frame3, true);
    txt_Minor = countBox("txt_Minor", Frame3, true);
    lbl_TotlNOs = bookingValueLabel("lbl_TotlNOs", Frame3, 900);
    txt_LongDesc = new QPlainTextEdit(Frame3);
    txt_LongDesc->setObjectName("txt_LongDesc");
    txt_LongDesc->setFixedHeight(twips(900));
    RegisterWindow::limitLength(txt_LongDesc, 1000);
    txt_MealPlan = tourTextBox("txt_MealPlan", Frame3, 100);
    txt_VehPref = tourTextBox("txt_VehPref", Frame3, 100);

    auto amount = [this](const char *name) {
        return FundWidgets::amountBox(name, Frame3, DocCodes::PackageBooking);
    };
    auto percent = [this](const char *name) { return FundWidgets::percentBox(name, Frame3); };
    txt_TourCost = amount("txt_TourCost");
    txt_GuideCost = amount("txt_GuideCost");
    txt_ExtChrg = amount("txt_ExtChrg");
    txt_GST_Per = percent("txt_GST_Per");
    txt_GST_OnAmt = amount("txt_GST_OnAmt");
    txt_WCT_Per = percent("txt_WCT_Per");
    txt_WCT_OnAmt = amount("txt_WCT_OnAmt");
    txt_ST_Per = percent("txt_ST_Per");
    txt_ST_OnAmt = amount("txt_ST_OnAmt");
    txt_SC_Per = percent("txt_SC_Per");
    txt_SC_OnAmt = amount("txt_SC_OnAmt");
    txt_Disc_Per = percent("txt_Disc_Per");
    txt_Disc_OnAmt = amount("txt_Disc_OnAmt");
    for (QLineEdit *p : {txt_GST_Per, txt_WCT_Per, txt_ST_Per, txt_SC_Per, txt_Disc_Per})
        p->setMaxLength(6);
    lbl_TotalAmount2 = bookingValueLabel("lbl_TotalAmount2", Frame3);
    lbl_GST_Amount = bookingValueLabel("lbl_GST_Amount", Frame3);
    lbl_Tax1_Desc = new QLabel("WCT / VAT", Frame3);
    lbl_Tax1_Desc->setObjectName("lbl_Tax1_Desc");
    lbl_Tax1_Amount = bookingValueLabel("lbl_Tax1_Amount", Frame3);
    lbl_Tax2_Desc = new QLabel("SERVICE TAX", Frame3);
    lbl_Tax2_Desc->setObjectName("lbl_Tax2_Desc");
    lbl_Tax2_Amount = bookingValueLabel("lbl_Tax2_Amount", Frame3);
    lbl_SC_Amount = bookingValueLabel("lbl_SC_Amount", Frame3);
    lbl_Disc_Amount = bookingValueLabel("lbl_Disc_Amount", Frame3);
    lbl_GrandTotal = bookingValueLabel("lbl_GrandTotal", Frame3);
    lbl_AmtInWords = bookingValueLabel("lbl_AmtInWords", Frame3, 9000);
    Cmd_Invoice = new QPushButton("Generate Invoice", Frame3);
    Cmd_Invoice->setObjectName("Cmd_Invoice");
    Cmd_Invoice->setAutoDefault(false);

    form->addWidget(row(Frame3, {Option3, Option4}), 0, 0, 1, 6);
    addField(form, 1, 0, "PACKAGE &CODE", row(Frame3, {txt_PackCode, Cmd_SrcPackage}));
    addField(form, 1, 2, "TOUR SUB-CODE", lbl_SubCode);
    addField(form, 2, 0, "SHORT TO&UR DEST", txt_ShortDesc, 5);
    addField(form, 3, 0, "T&OUR DATE", txt_StartDate);
    addField(form, 3, 2, "&RETURN DATE", txt_EndDate);
    addField(form, 4, 0, "ADULT&S", txt_Adults);
    addField(form, 4, 2, "MINOR", txt_Minor);
    addField(form, 4, 4, "NO O&F PERSON", lbl_TotlNOs);
    addField(form, 5, 0, "TOUR DESCRIPTION", txt_LongDesc, 5);
    addField(form, 6, 0, "&MEAL PLAN", txt_MealPlan);
    addField(form, 6, 2, "&VEHICLE PREFERED", txt_VehPref, 3);
    addField(form, 7, 0, "TOUR AMOUNT", txt_TourCost);
    addField(form, 7, 2, "TOUR &GUIDE COST", txt_GuideCost);
    addField(form, 7, 4, "EXT CHRG INR / -", txt_ExtChrg);
    addField(form, 8, 0, "DISCOUNT", row(Frame3, {txt_Disc_Per, txt_Disc_OnAmt}));
    form->addWidget(lbl_Disc_Amount, 8, 2);
    addField(form, 8, 4, "TOTAL AMOUNT - 2  / -", lbl_TotalAmount2);
    addField(form, 9, 0, "GST", row(Frame3, {txt_GST_Per, txt_GST_OnAmt}));
    form->addWidget(lbl_GST_Amount, 9, 2);
    form->addWidget(lbl_Tax1_Desc, 10, 0);
    form->addWidget(row(Frame3, {txt_WCT_Per, txt_WCT_OnAmt}), 10, 1);
    form->addWidget(lbl_Tax1_Amount, 10, 2);
    form->addWidget(lbl_Tax2_Desc, 11, 0);
    form->addWidget(row(Frame3, {txt_ST_Per, txt_ST_OnAmt}), 11, 1);
    form->addWidget(lbl_Tax2_Amount, 11, 2);
    addField(form, 12, 0, "SERVICE CHARGE ( %) ", row(Frame3, {txt_SC_Per, txt_SC_OnAmt}));
    form->addWidget(lbl_SC_Amount, 12, 2);
    addField(form, 12, 4, "GRAND TOTAL INR  /-", lbl_GrandTotal);
    addField(form, 13, 0, "AMOUNT IN WORDS", lbl_AmtInWords, 5);
    form->addWidget(Cmd_Invoice, 14, 5);
    form->setRowStretch(15, 1);
    return Frame3;
}

QWidget *frm_BookPackageTour::buildGridTabs(QTabWidget *tabs)
{
    // A tab of one or two frames, each a column of grids and labels.
    auto page = [tabs](const QString &caption) {
        auto *w = new QWidget;
        new QVBoxLayout(w);
        tabs->addTab(w, caption);
        return w;
    };
    auto frame = [](const char *name, QWidget *onPage, QList<QPair<QWidget *, int>> parts) {
        auto *box = new QGroupBox(onPage);
        box->setObjectName(name);
        auto *column = new QVBoxLayout(box);
        for (const auto &[part, stretch] : parts) {
            part->setParent(box);
            column->addWidget(part, stretch);
        }
        onPage->layout()->addWidget(box);
        return box;
    };
    auto grid = [](const char *name) {
        auto *g = new GridView;
        g->setObjectName(name);
        ListWindows::styleGrid(g);
        return g;
    };
    auto line = [](const char *name) {
        auto *l = new QLabel;
        l->setObjectName(name);
        return l;
    };
    Grid4 = grid("Grid4");
    Grid5 = grid("Grid5");
    lbl_TotlCFPT01 = bookingValueLabel("lbl_TotlCFPT01", nullptr, 2000);
    QWidget *charges = page("LIST OF &CHARGES / COSTING");
    Frame7 = frame("Frame7", charges, {{Grid4, 2}, {Grid5, 1}, {lbl_TotlCFPT01, 0}});

    Grid1 = grid("Grid1");
    Grid2 = grid("Grid2");
    lbl_Balance = line("lbl_Balance");
    QWidget *receipts = page("FUND &RECEIPTS / DUTYSHEET DETAILS");
    Frame4 = frame("Frame4", receipts, {{Grid1, 1}, {lbl_Balance, 0}});
    Frame5 = frame("Frame5", receipts, {{Grid2, 1}});

    Grid3 = grid("Grid3");
    Grid6 = grid("Grid6");
    lbl_TotlPayment = line("lbl_TotlPayment");
    lbl_Desc = line("lbl_Desc");
    lbl_Desc->setWordWrap(true);
    QWidget *payments = page("PA&YMENTS");
    Frame6 = frame("Frame6", payments, {{Grid3, 2}, {Grid6, 1}, {lbl_TotlPayment, 0}, {lbl_Desc, 0}});
    lbl_Desc->hide();
    return tabs;
}

void frm_BookPackageTour::emptyGrids()
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    Load_EmptyGrid3();
    Load_EmptyGrid4();
    Load_EmptyGrid5();
    Load_EmptyGrid6();
}

void frm_BookPackageTour::Load_EmptyGrid1()
{
    layOut(Grid1, receiptColumns());
}

void frm_BookPackageTour::Load_EmptyGrid2()
{
    layOut(Grid2, bookingSheetColumns());
}

void frm_BookPackageTour::Load_EmptyGrid3()
{
    lbl_TotlPayment->setText(BookingGrids::emptyPaymentLine());
    layOut(Grid3, paymentColumns());
}

void frm_BookPackageTour::Load_EmptyGrid4()
{
    layOut(Grid4, bookingChargeColumns());
}

void frm_BookPackageTour::Load_EmptyGrid5()
{
    layOut(Grid5, summaryColumns());
}

void frm_BookPackageTour::Load_EmptyGrid6()
{
    layOut(Grid6, ownerPaymentColumns());
}

std::optional<qint64> frm_BookPackageTour::listedCustomer() const
{
    const auto id = customerId();
    return id && *id > 0 ? id : std::nullopt;
}

void frm_BookPackageTour::Load_Grid1()
{
    Load_EmptyGrid1();
    const qint64 no = bookingNo();
    if (no <= 0)
        return;
    fillGrid(Grid1, BookingGrids::receipts(no),
             {ListCell::serial(1), ListCell::stamp(10, "CREATED_ON", "CREATED_BY", " - ")});
}

void frm_BookPackageTour::Show_Balance()
{
    lbl_Balance->setText(BookingGrids::balanceLine(Money()));
    const qint64 no = bookingNo();
    std::optional<Money> balance;
    try {
        RegisterWindow::BusyCursor busy;
        if (no > 0)
            balance = PackageBooking::Booking_Balance(Db::main(), no);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (!balance) {
        // A booking not saved yet owes what the window shows.
        lbl_Balance->setText(BookingGrids::balanceLine(grandTotal()));
        return;
    }
    lbl_Balance->setText(BookingGrids::balanceLine(*balance));
    if (balance->roundedToRupee(Money::Rounding::HalfEven) <= Money()) {
        try {
            RegisterWindow::BusyCursor busy;
            // The status shows "APPRV" only once the row says so.
            if (PackageBooking::settleIfPaid(Db::main(), no)) {
                lbl_Status->setText(" " + Journal::Live);
                m_loaded = PackageBooking::stored(Db::main(), no);
            }
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    }
    Chk_DocStatus();
}

void frm_BookPackageTour::Show_DSDetails()
{
    Load_EmptyGrid2();
    const qint64 no = bookingNo();
    if (no <= 0)
        return;
    fillGrid(Grid2, BookingGrids::dutySheets(no),
             {ListCell::serial(1), joined(12, "DSCREATED_BY", "DSCREATED_ON", false),
              joined(13, "DSUPDATE_BY", "DSUPDATE_ON", false), joined(14, "CREATED_BY", "CREATED_ON", false),
              joined(15, "UPDATE_BY", "UPDATE_ON", false)});
}

void frm_BookPackageTour::Load_Grid3()
{
    Load_EmptyGrid3();
    Totl_PAPT = Money();
    const auto cust = listedCustomer();
    if (!cust)
        return;
    if (fillGrid(Grid3, BookingGrids::payments(*cust),
                 {ListCell::serial(1), joined(12, "CREATED_BY", "CREATED_ON", false)}) <= 0)
        return;
    // A long remark wraps within its column and its row grows to hold it.
    Grid3->setWordWrap(true);
    QStringList remarks;
    for (int r = 0; r < Grid3->dataRowCount(); ++r)
        remarks << Grid3->text(r, 5);
    const QList<int> heights = RegisterWindow::wrappedRowHeights(Grid3, 5, remarks, 50, 255);
    for (int r = 0; r < heights.size(); ++r)
        Grid3->verticalHeader()->resizeSection(r, heights.at(r));
    Totl_PAPT = Grid3->rows()->total(6);
    Calc_TotlPayment();
}

void frm_BookPackageTour::Load_Grid4()
{
    Load_EmptyGrid4();
    Load_EmptyGrid5();
    const auto cust = listedCustomer();
    if (!cust)
        return;
    if (fillGrid(Grid4, BookingGrids::charges(*cust),
                 {ListCell::serial(1), joined(9, "CREATED_BY", "CREATED_ON", false),
                  joined(10, "UPDATE_BY", "UPDATE_ON", false)}) > 0)
        Load_Grid5();
}

void frm_BookPackageTour::Load_Grid5()
{
    Load_EmptyGrid5();
    const auto cust = listedCustomer();
    if (!cust)
        return;
    fillGrid(Grid5, BookingGrids::chargeSummary(Db::main(), *cust),
             {FundLists::paiseAmount(2, "AMOUNT_PAISE")});
    // The total counts every live charge, those of a head the grid has no line for too.
    try {
        lbl_TotlCFPT01->setText(" " + BookingGrids::chargeTotal(Db::main(), *cust).toString());
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_BookPackageTour::Load_Grid6()
{
    Load_EmptyGrid6();
    Totl_FTCR = Money();
    const qint64 no = bookingNo();
    if (no <= 0)
        return;
    if (fillGrid(Grid6, BookingGrids::ownerPayments(no),
                 {ListCell::serial(1), joined(8, "CREATED_BY", "CREATED_ON", false)}) <= 0)
        return;
    Totl_FTCR = Grid6->rows()->total(4);
    Calc_TotlPayment();
}

void frm_BookPackageTour::Calc_TotlPayment()
{
    lbl_TotlPayment->setText(BookingGrids::paymentLine(Totl_FTCR, Totl_PAPT));
}

void frm_BookPackageTour::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1:
        RegisterWindow::closeWindow(this);
        break;
    case 2:
        Load_Init(true);
        break;
    case 3:
        Save_Record();
        break;
    case 4:
        Login().SrcCBPT01_Caller = BookingPickerCode;
        ListWindows::openPicker("frm_SearchCBPT01", this);
        break;
    case 5:
        openForBooking("frm_FRDB06");
        break;
    case 6:
        repaint();
        printVoucher();
        break;
    case 7:
        openForBooking("frm_CBPT_Vehicle");
        break;
    case 8:
        openForBooking("frm_PAPT01");
        break;
    case 9:
        openForBooking("frm_CFPT01");
        break;
    default:
        break;
    }
}

void frm_BookPackageTour::printVoucher()
{
    const qint64 no = bookingNo();
    if (no <= 0)
        return;
    std::optional<Money> balance;
    try {
        balance = PackageBooking::Booking_Balance(Db::main(), no);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    // Without its journal row the booking owes what the window shows.
    const Money owed = balance ? *balance : grandTotal();
    Print_Report("REPT_CBPT01", PackageBooking::ENV_CBPT01(), {{"Param1", no}, {"Balance", owed.toString()}},
                 {}, this);
}

void frm_BookPackageTour::openForBooking(const QString &windowName)
{
    m_link->booking = bookingContext();
    BookingWindows::open(windowName, this, m_link);
}

void frm_BookPackageTour::openInvoice()
{
    if (m_invoiceWindow) {
        m_invoiceWindow->show();
        m_invoiceWindow->raise();
        m_invoiceWindow->activateWindow();
        return;
    }
    m_link->booking = bookingContext();
    m_invoiceWindow = BookingWindows::open("frm_CBPT_Invoice", this, m_link);
}

BookingContext frm_BookPackageTour::bookingContext() const
{
    BookingContext c;
    c.docNo = bookingNo();
    c.docDate = txt_DocDate->date();
    c.custId = customerId().value_or(0);
    c.custName = txt_CustName->text().trimmed();
    c.status = lbl_Status->text().trimmed();
    c.grandTotal = grandTotal();
    return c;
}

void frm_BookPackageTour::openModal(const QString &windowName)
{
    if (!WindowRegistry::has(windowName))
        return;
    QWidget *w = WindowRegistry::create(windowName, this);
    if (auto *d = qobject_cast<QDialog *>(w))
        d->exec();
    delete w;
}

void frm_BookPackageTour::setOpen(QWidget *field, bool open)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Base, open ? QApplication::palette().color(QPalette::Base) : readOnlyBackColor());
    field->setPalette(p);
    if (auto *e = qobject_cast<QLineEdit *>(field))
        e->setReadOnly(!open);
    else if (auto *t = qobject_cast<QPlainTextEdit *>(field))
        t->setReadOnly(!open);
    else
        field->setEnabled(open);
}

void frm_BookPackageTour::selectOption(QRadioButton *option, bool select)
{
    if (option->isChecked() == select)
        return;
    if (select) {
        option->setChecked(true);
        emit option->clicked(true);
        return;
    }
    // Unselecting one option selects no other.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void frm_BookPackageTour::Load_State()
{
    const QSignalBlocker block(Cmb_State);
    Cmb_State->clear();
    Default_State.clear();
    try {
        RegisterWindow::BusyCursor busy;
        for (const Customers::State &s : Customers::states(Db::main())) {
            Cmb_State->addItem(s.name, s.sysCode);
            if (s.isDefault)
                Default_State = s.name;
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    Cmb_State->setCurrentIndex(Cmb_State->findText(Default_State));
    Show_StateCode();
}

void frm_BookPackageTour::Show_StateCode()
{
    lbl_StateCode->clear();
    lbl_SysCode->setText(" 0");
    if (Cmb_State->currentIndex() < 0)
        return;
    try {
        for (const Customers::State &s : Customers::states(Db::main()))
            if (s.sysCode == Cmb_State->currentData().toLongLong()) {
                lbl_StateCode->setText(" " + QString::number(s.stateCode));
                lbl_SysCode->setText(" " + QString::number(s.sysCode));
            }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_BookPackageTour::clearCustomerFields()
{
    for (QLineEdit *e : {txt_CustName, txt_GSTIN, txt_MobNO1, txt_MobNO2, txt_EmailAddress, txt_PassportNO,
                         txt_UIDNO, txt_PANNO, lbl_DrvLicense})
        e->clear();
    txt_Address->clear();
    lbl_CustCreatedOnBy->clear();
    lbl_CustUpdateOnBy->clear();
}

void frm_BookPackageTour::Load_Init(bool newBooking)
{
    if (newBooking) {
        lbl_DocNO->setText(" 0");
        m_loaded.reset();
    }
    lbl_DocCode->setText(" " + PackageBooking::DocCode);
    for (QLabel *l : {lbl_Status, lbl_CreatedOnBy, lbl_UpdateOnBy, lbl_CNCLOnBy})
        l->clear();
    for (QDateEdit *d : {txt_DocDate, txt_StartDate, txt_EndDate})
        d->setDate(Clock::today());
    txt_CustCode->clear();
    clearCustomerFields();
    for (QLineEdit *e : {txt_PackCode, txt_ShortDesc, txt_MealPlan, txt_VehPref})
        e->clear();
    lbl_SubCode->clear();
    txt_LongDesc->clear();
    txt_Adults->setText("0");
    txt_Minor->setText("0");
    lbl_TotlNOs->setText(" 0");
    for (QLineEdit *e : {txt_TourCost, txt_GuideCost, txt_ExtChrg, txt_GST_OnAmt, txt_WCT_OnAmt, txt_ST_OnAmt,
                         txt_SC_OnAmt, txt_Disc_OnAmt})
        e->setText("0.00");
    for (QLineEdit *e : {txt_GST_Per, txt_WCT_Per, txt_ST_Per, txt_SC_Per, txt_Disc_Per})
        e->setText("0");
    for (QLabel *l : {lbl_TotalAmount2, lbl_GST_Amount, lbl_Tax1_Amount, lbl_Tax2_Amount, lbl_SC_Amount,
                      lbl_Disc_Amount, lbl_GrandTotal, lbl_TotlCFPT01})
        l->setText(" 0.00");
    lbl_AmtInWords->clear();
    lbl_Balance->setText("BALANCE AMOUNT : 0.00");
    Totl_PAPT = Money();
    Totl_FTCR = Money();
    Chk_Customer();
    Chk_CustomPackage();
    Chk_DocStatus();
    emptyGrids();
}

void frm_BookPackageTour::Chk_Customer()
{
    const QList<QWidget *> others = {txt_CustName,   txt_GSTIN, txt_MobNO1, txt_MobNO2,     txt_EmailAddress,
                                     txt_PassportNO, txt_UIDNO, txt_PANNO,  lbl_DrvLicense, txt_Address};
    if (Option1->isChecked()) {
        txt_CustCode->clear();
        clearCustomerFields();
        setOpen(txt_CustCode, true);
        for (QWidget *w : others)
            setOpen(w, false);
        txt_CustCode->setFocus();
    } else if (Option2->isChecked()) {
        txt_CustCode->setText("0");
        setOpen(txt_CustCode, false);
        clearCustomerFields();
        for (QWidget *w : others)
            setOpen(w, true);
        txt_CustName->setFocus();
    }
}

void frm_BookPackageTour::Chk_CustomPackage()
{
    if (Option3->isChecked()) {
        txt_PackCode->setText("0");
        setOpen(txt_PackCode, false);
        lbl_SubCode->clear();
        txt_ShortDesc->clear();
        txt_TourCost->setText("0.00");
        setOpen(txt_ShortDesc, true);
        setOpen(txt_TourCost, true);
    } else if (Option4->isChecked()) {
        txt_PackCode->clear();
        lbl_SubCode->clear();
        txt_ShortDesc->clear();
        txt_TourCost->setText("0.00");
        setOpen(txt_PackCode, true);
        setOpen(txt_ShortDesc, false);
        setOpen(txt_TourCost, false);
    }
}

void frm_BookPackageTour::Show_PackageDetails()
{
    lbl_SubCode->clear();
    txt_ShortDesc->clear();
    txt_TourCost->setText("0.00");
    const QString code = txt_PackCode->text().trimmed();
    bool ok = false;
    const qint64 packCode = code.toLongLong(&ok);
    if (!ok)
        return;
    try {
        if (const auto p = Packages::read(Db::main(), packCode)) {
            lbl_SubCode->setText(" " + p->subCode);
            txt_ShortDesc->setText(p->description);
            txt_TourCost->setText(p->rate.toString());
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_BookPackageTour::Show_Customer()
{
    clearCustomerFields();
    bool ok = false;
    const qint64 id = txt_CustCode->text().trimmed().toLongLong(&ok);
    if (!ok)
        return;
    try {
        const auto v = PackageBooking::customer(Db::main(), id);
        if (!v)
            return;
        const int state = Cmb_State->findText(v->stateName);
        if (state >= 0)
            Cmb_State->setCurrentIndex(state);
        lbl_SysCode->setText(" " + QString::number(v->customer.sysCode));
        const PackageBooking::Customer &c = v->customer;
        txt_CustName->setText(c.name);
        txt_GSTIN->setText(c.gstin);
        txt_MobNO1->setText(c.mobile1);
        txt_MobNO2->setText(c.mobile2);
        txt_EmailAddress->setText(c.email);
        txt_PassportNO->setText(c.passportNo);
        txt_UIDNO->setText(c.uidNo);
        txt_PANNO->setText(c.panNo);
        lbl_DrvLicense->setText(c.licenceNo);
        txt_Address->setPlainText(c.address);
        lbl_CustCreatedOnBy->setText(stamp(v->createdOn, v->createdBy));
        lbl_CustUpdateOnBy->setText(stamp(v->updateOn, v->updateBy));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

std::optional<PackageBooking::Figures> frm_BookPackageTour::figures() const
{
    PackageBooking::Figures f;
    const QList<std::pair<const QLineEdit *, Money *>> amounts = {
        {txt_TourCost, &f.tour},      {txt_GuideCost, &f.guide},     {txt_ExtChrg, &f.extra},
        {txt_GST_OnAmt, &f.gst.base}, {txt_WCT_OnAmt, &f.wct.base},  {txt_ST_OnAmt, &f.st.base},
        {txt_SC_OnAmt, &f.sc.base},   {txt_Disc_OnAmt, &f.disc.base}};
    for (const auto &[e, value] : amounts) {
        const auto m = amountOf(e);
        if (!m)
            return std::nullopt;
        *value = *m;
    }
    const QList<std::pair<const QLineEdit *, qint64 *>> percents = {{txt_GST_Per, &f.gst.basisPoints},
                                                                    {txt_WCT_Per, &f.wct.basisPoints},
                                                                    {txt_ST_Per, &f.st.basisPoints},
                                                                    {txt_SC_Per, &f.sc.basisPoints},
                                                                    {txt_Disc_Per, &f.disc.basisPoints}};
    for (const auto &[e, value] : percents) {
        const auto bp = percentOf(e);
        if (!bp)
            return std::nullopt;
        *value = *bp;
    }
    return f;
}

void frm_BookPackageTour::Calc_GrandTotal()
{
    // A field that holds no number leaves the totals as they were; the save refuses it.
    const auto f = figures();
    if (!f)
        return;
    PackageBooking::Totals t;
    try {
        t = PackageBooking::compute(*f);
    } catch (const std::exception &) {
        return;
    }
    lbl_GST_Amount->setText(" " + t.gst.toString());
    lbl_Tax1_Amount->setText(" " + t.wct.toString());
    lbl_Tax2_Amount->setText(" " + t.st.toString());
    lbl_SC_Amount->setText(" " + t.sc.toString());
    lbl_Disc_Amount->setText(" " + t.disc.toString());
    lbl_TotalAmount2->setText(" " + t.total2.toString());
    lbl_GrandTotal->setText(" " + t.grand.toString());
    lbl_AmtInWords->setText(t.grand.isNegative() ? QString() : " " + rupeesThenWords(t.grand));
}

void frm_BookPackageTour::Calc_TotlNos()
{
    // A count its box refuses is counted in no total until it is mended.
    const auto adults = takenFigure(txt_Adults), minors = takenFigure(txt_Minor);
    if (!adults || !minors) {
        lbl_TotlNOs->clear();
        return;
    }
    lbl_TotlNOs->setText(" " + QString::number((*adults + *minors).paise() / 100));
}

void frm_BookPackageTour::Chk_DocStatus()
{
    using PackageBooking::Gate;
    const auto gate = PackageBooking::gateOf(lbl_Status->text());
    if (!gate)
        return;
    selectOption(Option1, true);
    const bool options = PackageBooking::isOpen(*gate, Fields::Options);
    for (QRadioButton *o : {Option1, Option2, Option3, Option4})
        o->setEnabled(options);
    for (const auto &[field, group] : m_gated)
        setOpen(field, PackageBooking::isOpen(*gate, group));
    for (int button : {3, 5, 6, 7, 8, 9})
        m_buttons.at(button - 1)
            ->setEnabled(PackageBooking::buttonEnabled(*gate, lbl_Status->text(), button));
}

void frm_BookPackageTour::Show_Record()
{
    bool ok = false;
    const qint64 no = lbl_DocNO->text().trimmed().toLongLong(&ok);
    Load_Init(false);
    std::optional<PackageBooking::Booking> b;
    QString failure;
    if (!ok || no <= 0) {
        failure = QStringLiteral("BOOKING NO : %1 NOT FOUND .....").arg(lbl_DocNO->text().trimmed());
    } else {
        try {
            RegisterWindow::BusyCursor busy;
            b = PackageBooking::load(Db::main(), no);
            if (b)
                m_loaded = PackageBooking::stored(Db::main(), no);
            else
                failure = QStringLiteral("BOOKING NO : %1 NOT FOUND .....").arg(no);
        } catch (const DbError &e) {
            failure = e.text();
        }
    }
    if (!b) {
        // A form left under the number would save a blank booking over it.
        Load_Init(true);
        Msg::info(failure);
        return;
    }

    lbl_Status->setText(" " + b->status);
    lbl_CreatedOnBy->setText(stamp(b->createdOn, b->createdBy));
    lbl_UpdateOnBy->setText(stamp(b->updateOn, b->updateBy));
    lbl_CNCLOnBy->setText(stamp(b->cnclOn, b->cnclBy));
    if (b->docDate.isValid())
        txt_DocDate->setDate(b->docDate);
    txt_CustCode->setText(" " + QString::number(b->customer.id));
    if (b->customPackFlag == "Y")
        selectOption(Option3, true);
    else if (b->customPackFlag == "N")
        selectOption(Option3, false);
    txt_PackCode->setText(QString::number(b->packCode));
    lbl_SubCode->setText(" " + b->subCode);
    txt_ShortDesc->setText(b->shortDesc);
    if (b->startDate.isValid())
        txt_StartDate->setDate(b->startDate);
    if (b->endDate.isValid())
        txt_EndDate->setDate(b->endDate);
    txt_Adults->setText(QString::number(b->adults));
    txt_Minor->setText(QString::number(b->minors));
    lbl_TotlNOs->setText(" " + QString::number(b->persons));
    txt_LongDesc->setPlainText(b->longDesc);
    txt_MealPlan->setText(b->mealPlan);
    txt_VehPref->setText(b->vehiclePreferred);

    if (b->hasJournalRow) {
        const PackageBooking::Figures &f = b->money;
        txt_TourCost->setText(f.tour.toString());
        txt_GuideCost->setText(f.guide.toString());
        txt_ExtChrg->setText(f.extra.toString());
        const QList<std::pair<QLineEdit *, QLineEdit *>> charges = {{txt_GST_Per, txt_GST_OnAmt},
                                                                    {txt_WCT_Per, txt_WCT_OnAmt},
                                                                    {txt_ST_Per, txt_ST_OnAmt},
                                                                    {txt_SC_Per, txt_SC_OnAmt},
                                                                    {txt_Disc_Per, txt_Disc_OnAmt}};
        const PackageBooking::Charge stored[] = {f.gst, f.wct, f.st, f.sc, f.disc};
        for (int i = 0; i < charges.size(); ++i) {
            charges.at(i).first->setText(PackageBooking::percentText(stored[i].basisPoints));
            charges.at(i).second->setText(stored[i].base.toString());
        }
        lbl_Disc_Amount->setText(" " + b->storedDiscount.toString());
        lbl_GrandTotal->setText(" " + b->storedGrand.toString());
        lbl_AmtInWords->setText(" " + b->storedWords);
    }
    Show_Customer();
    Show_DSDetails();
    Show_Balance();
    Load_Grid1();
    Load_Grid3();
    Load_Grid4();
    Load_Grid5();
    Load_Grid6();
    Chk_DocStatus();
}

qint64 frm_BookPackageTour::bookingNo() const
{
    return lbl_DocNO->text().trimmed().toLongLong();
}

std::optional<qint64> frm_BookPackageTour::customerId() const
{
    return m_customer->id();
}

Money frm_BookPackageTour::grandTotal() const
{
    return Money::fromText(lbl_GrandTotal->text());
}

PackageBooking::Booking frm_BookPackageTour::gather() const
{
    PackageBooking::Booking b;
    b.docNo = bookingNo();
    b.docDate = txt_DocDate->date();
    b.newCustomer = b.docNo == 0 && Option2->isChecked();
    PackageBooking::Customer &c = b.customer;
    c.id = b.newCustomer ? 0 : m_customer->id().value_or(0);
    c.name = txt_CustName->text();
    c.gstin = txt_GSTIN->text();
    c.mobile1 = txt_MobNO1->text();
    c.mobile2 = txt_MobNO2->text();
    c.email = txt_EmailAddress->text();
    c.passportNo = txt_PassportNO->text();
    c.uidNo = txt_UIDNO->text();
    c.panNo = txt_PANNO->text();
    c.licenceNo = lbl_DrvLicense->text();
    c.address = txt_Address->toPlainText();
    c.sysCode = lbl_SysCode->text().trimmed().toLongLong();
    b.packCode = txt_PackCode->text().trimmed().toLongLong();
    // A stored booking of an existing package shows neither package option selected.
    b.customPackage = Option3->isChecked() || (!Option4->isChecked() && b.packCode == 0);
    b.subCode = lbl_SubCode->text();
    b.shortDesc = txt_ShortDesc->text();
    b.longDesc = txt_LongDesc->toPlainText();
    b.startDate = txt_StartDate->date();
    b.endDate = txt_EndDate->date();
    b.adults = txt_Adults->text().trimmed().toInt();
    b.minors = txt_Minor->text().trimmed().toInt();
    b.mealPlan = txt_MealPlan->text();
    b.vehiclePreferred = txt_VehPref->text();
    const auto f = figures();
    if (!f) {
        for (QLineEdit *e : {txt_TourCost, txt_GuideCost, txt_ExtChrg, txt_GST_Per, txt_GST_OnAmt,
                             txt_WCT_Per, txt_WCT_OnAmt, txt_ST_Per, txt_ST_OnAmt, txt_SC_Per, txt_SC_OnAmt,
                             txt_Disc_Per, txt_Disc_OnAmt})
            if (e->objectName().endsWith("_Per") ? !percentOf(e) : !amountOf(e))
                throw Refusal("PLEASE ENTER AMOUNT / PERCENTAGE PROPERLY .....", e->objectName());
    }
    b.money = *f;
    return b;
}

bool frm_BookPackageTour::Save_Record()
{
    if (!figuresHold(this))
        return false;
    try {
        const PackageBooking::Booking b = gather();
        {
            RegisterWindow::BusyCursor busy;
            if (const auto refusal = PackageBooking::check(Db::main(), b)) {
                Msg::refused(*refusal, this);
                return false;
            }
        }
        if (!Msg::ask(DocumentWindow::confirmationText(PackageBooking::confirmationLines(b))))
            return false;
        qint64 no = 0;
        const auto write = [&] {
            RegisterWindow::BusyCursor busy;
            no = PackageBooking::save(Db::main(), b, Login().Login_FullName, Clock::today(),
                                      m_loaded ? &*m_loaded : nullptr);
        };
        // A new booking's journal rows name it; a booking changed is named by its own number.
        if (!RegisterWindow::committing(this, write, [&b] {
                return RegisterWindow::SaveNaming{
                    {}, PackageBooking::DocCode, b.docNo, {}, PackageBooking::DocCode};
            }))
            return false;
        Msg::info(DocumentWindow::messageText({"PACKAGE TOUR BOOKING SUCCESSFULLY SAVED ....",
                                               QStringLiteral(" DOCUMENT NO : %1").arg(no),
                                               " DOCUMENT CODE : " + PackageBooking::DocCode}));
        lbl_DocNO->setText(" " + QString::number(no));
        Show_Record();
        return true;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
    } catch (const DbError &e) {
        Msg::info(e.text());
    } catch (const std::exception &e) {
        Msg::info(QString::fromStdString(e.what()));
    }
    return false;
}
