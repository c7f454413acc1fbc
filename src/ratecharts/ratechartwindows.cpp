// The windows of the two customer and owner rate charts, one code for both charts: the texts that tell the
// charts apart; the rate-row grid the party and details windows share (one table of columns, each shown in
// the grids that take it); the party window, which finds the party and lists its rows; and the details
// window, which types, checks and saves one rate row (brand, fuel, tour type and the rates) and fills its
// boxes from a row picked in its grid.
#include "ratecharts/ratechartwindows.h"

#include "ratecharts/frm_RateChart_1_Customer.h"
#include "ratecharts/frm_RateChart_2_Customer.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registers.h"
#include "shell/registerwindow.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using RateCharts::RateRow;

const ChartWindowTexts &chartWindowTexts(int number)
{
    static const ChartWindowTexts one{
        1,
        "frm_RateChart_1_Customer",
        "frm_RateChart_1_Details",
        "HIRING RATE CHART - 1 FOR CUSTOMER",
        "RATE CHART - 1 DETAILS",
        "CUSTOMER &CODE",
        "CUSTOMER NAME",
        "CUSTOMER ADDRESS",
        "PHONE NO - 1",
        "EMAIL ADDRESS",
        "FUL - FUEL, D.F - DISTANCE FIXED, O.T - OVERTIME, HOLD RATE - NIGHT HOLDING, P. RATE - PICKUP RATE, "
        "D. RATE - DROPPING RATE, W.P.F.D - WILL PAY FOR FUEL DIFFERENCE",
        "frm_SearchCustomer",
        &LoginState::SrcCust_Caller,
        2,
        "CUSTOMER CODE",
        "CUSTOMER NAME",
        "FREE DISTANCE UPTO"};
    static const ChartWindowTexts two{2,
                                      "frm_RateChart_2_Customer",
                                      "frm_RateChart_2_Details",
                                      "HIRING RATE CHART - 2  FOR VEHICLE OWNER",
                                      "RATE CHART - 2  DETAILS",
                                      "VO &CODE",
                                      "VO NAME",
                                      "ADDRESS",
                                      "MOBILE NO",
                                      "EMAIL ADDRESS",
                                      "FUL - FUEL, O.T - OVERTIME, HOLD RATE - NIGHT HOLDING, P. RATE - "
                                      "PICKUP RATE, D. RATE - DROPPING RATE",
                                      "frm_Search_VehicleOwner",
                                      &LoginState::SrcVO_Caller,
                                      9,
                                      "VO CODE",
                                      "VO NAME",
                                      "RATE IS FIXED FOR DISTANCE UPTO "};
    return number == 2 ? two : one;
}

namespace {

QLabel *makeField(const QString &name, QWidget *parent, int minWidth = 0)
{
    QLabel *label = RegisterWindow::makeReadOnlyLabel(name, parent);
    if (minWidth)
        label->setMinimumWidth(minWidth);
    return label;
}

QLabel *chartCaption(const QString &text, QWidget *parent, QWidget *buddy = nullptr)
{
    auto *label = new QLabel(text, parent);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

qint64 idOf(const QLabel *label)
{
    return RateCharts::parseCode(label->text()).value_or(0);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The row lists

namespace RateChartGrid {

namespace {

enum class Made
{
    Field,   // the query field as it is
    SlNo,    // 1, 2, 3 ...
    Mileage, // km a litre as stored: 12.5, 12
    Stamp    // "dd/MM/yyyy - name" of the field and the field after "|"
};

// Which of the rate-chart grids show a column.
enum class Shown
{
    Everywhere,    // every grid of both charts
    NotOnParty,    // all but the second chart's party window
    FirstChartOnly // the first chart's grid alone
};

/// One column of the rate-chart grids, written by member name as the grids' own columns are: a row names
/// its field, how the value is made and its default text where it has them, and the grids it is shown in
/// when not all.
struct Column
{
    [[no_unique_address]] ByNameOnly byNameOnly;
    const char *header = "";
    int widthTwips = 0;
    const char *field = "";
    GridColumn::Format format = GridColumn::Format::Text;
    Made made = Made::Field;
    const char *defaultText = ""; // what the blank row shows
    Shown shown = Shown::Everywhere;
};

using F = GridColumn::Format;

// The header texts, widths, fields and default texts are one table for the four grids; each grid takes its
// columns.
// clang-format off
const Column kColumns[] = {
    {.header = "",                    .widthTwips = 120,                                    .format = F::Text},
    {.header = "SLNO",                .widthTwips = 700,                                    .format = F::Integer, .made = Made::SlNo},
    {.header = "CODE",                .widthTwips = 1200, .field = "CHART_ID",              .format = F::Integer},
    {.header = "TOUR",                .widthTwips = 1000, .field = "SHORT_CODE",            .format = F::Text},
    {.header = "VEHICLE BRAND",       .widthTwips = 3000, .field = "VEH_BRAND",             .format = F::Text},
    {.header = "FUL TYPE",            .widthTwips = 1500, .field = "FUL_TYPE",              .format = F::Text},
    {.header = "FUL RATE /-",         .widthTwips = 1200, .field = "FUL_RATE",              .format = F::Amount,                         .defaultText = "0.00"},
    {.header = "MILEAGE",             .widthTwips = 1000, .field = "MILEAGE_DIST",          .format = F::Text,    .made = Made::Mileage, .defaultText = "0",    .shown = Shown::NotOnParty},
    {.header = "TOUR RATE /-",        .widthTwips = 1200, .field = "TOUR_RATE",             .format = F::Amount,                         .defaultText = "0.00"},
    {.header = "D.F",                 .widthTwips = 700,  .field = "DIST_FIXED",            .format = F::Text,                           .defaultText = "N"},
    {.header = "D.F.R",               .widthTwips = 700,  .field = "RATE_DIST_FIXED",       .format = F::Text,                           .defaultText = "N",    .shown = Shown::FirstChartOnly},
    {.header = "DIST UPTO",           .widthTwips = 1000, .field = "DIST_UPTO",             .format = F::Integer,                        .defaultText = "0"},
    {.header = "RATE /KM",            .widthTwips = 1200, .field = "KILO_RATE",             .format = F::Amount,                         .defaultText = "0.00"},
    {.header = "RATE EXCESS KM",      .widthTwips = 1200, .field = "RATE_EXCESS_DIST",      .format = F::Amount,                         .defaultText = "0.00", .shown = Shown::FirstChartOnly},
    {.header = "WRK HRS",             .widthTwips = 1000, .field = "WRK_HRS",               .format = F::Integer,                        .defaultText = "0"},
    {.header = "O.T CHRG",            .widthTwips = 1200, .field = "OT_RATE",               .format = F::Amount,                         .defaultText = "0.00"},
    {.header = "HOLD RATE",           .widthTwips = 1200, .field = "NIGHT_HOLD_RATE",       .format = F::Amount,                         .defaultText = "0.00"},
    {.header = "P. RATE /-",          .widthTwips = 1200, .field = "PICKUP_RATE",           .format = F::Amount,                         .defaultText = "0.00"},
    {.header = "D. RATE /-",          .widthTwips = 1200, .field = "DROP_RATE",             .format = F::Amount,                         .defaultText = "0.00"},
    {.header = "ALLOWANCE /-",        .widthTwips = 1200, .field = "DRV_ALLOWANCE",         .format = F::Amount,                         .defaultText = "0.00", .shown = Shown::FirstChartOnly},
    {.header = "MAIN. CHRG /-",       .widthTwips = 1200, .field = "MAINTENANCE_CHRG",      .format = F::Amount,                         .defaultText = "0.00", .shown = Shown::FirstChartOnly},
    {.header = "W.P.F.D",             .widthTwips = 700,  .field = "W_PAY_FUEL_DIFF",       .format = F::Text},
    {.header = "LUBE LT",             .widthTwips = 1200, .field = "LUBE_LT",               .format = F::Integer,                        .defaultText = "0",    .shown = Shown::FirstChartOnly},
    {.header = "LUBE KM",             .widthTwips = 1200, .field = "LUBE_DIST",             .format = F::Integer,                        .defaultText = "0",    .shown = Shown::FirstChartOnly},
    {.header = "LUBE RATE",           .widthTwips = 1200, .field = "LUBE_RATE",             .format = F::Amount,                         .defaultText = "0.00", .shown = Shown::FirstChartOnly},
    {.header = "CREATED ON - BY ",    .widthTwips = 3000, .field = "CREATED_ON|CREATED_BY", .format = F::Text,    .made = Made::Stamp},
    {.header = "LST UPDATE ON - BY ", .widthTwips = 3000, .field = "UPDATE_ON|UPDATE_BY",   .format = F::Text,    .made = Made::Stamp},
};
// clang-format on

QList<Column> columnsOf(int chart, bool entryWindow)
{
    QList<Column> out;
    for (const Column &c : kColumns)
        if (chart == 1 || c.shown == Shown::Everywhere || (entryWindow && c.shown == Shown::NotOnParty))
            out << c;
    return out;
}

QList<ListCell> cellsOf(const QList<Column> &columns)
{
    QList<ListCell> cells;
    for (int i = 0; i < columns.size(); ++i) {
        const Column &c = columns.at(i);
        switch (c.made) {
        case Made::Field:
            break;
        case Made::SlNo:
            cells << ListCell::serial(i);
            break;
        case Made::Mileage:
            cells << ListCell::made(i, {c.field}, [](const QVariantList &v) {
                return QVariant(RateCharts::plainDecimal(Money::fromVariant(v.at(0)).paise()));
            });
            break;
        case Made::Stamp: {
            const QStringList fields = QString::fromLatin1(c.field).split('|');
            cells << ListCell::stamp(i, fields.at(0), fields.at(1), " - ");
            break;
        }
        }
    }
    return cells;
}

QStringList defaultsOf(const QList<Column> &columns)
{
    QStringList defaults;
    for (const Column &c : columns)
        defaults << c.defaultText;
    return defaults;
}

} // namespace

void style(GridView *grid)
{
    grid->styleAsList();
    grid->verticalHeader()->setDefaultSectionSize(twips(300));
}

void setupEmpty(GridView *grid, int chart, bool entryWindow)
{
    const QList<Column> columns = columnsOf(chart, entryWindow);
    QList<GridColumn> layout;
    for (const Column &c : columns)
        layout << GridColumn{.caption = c.header,
                             .widthTwips = c.widthTwips,
                             .align = Qt::AlignLeft | Qt::AlignBottom,
                             .format = c.format,
                             .field = c.made == Made::Field ? QString::fromLatin1(c.field) : QString()};
    grid->setColumns(layout);
    grid->rows()->setPlaceholder(defaultsOf(columns));
}

int load(GridView *grid, int chart, bool entryWindow, qint64 partyId)
{
    const QList<Column> columns = columnsOf(chart, entryWindow);
    RegisterWindow::BusyCursor busy;
    const int rows = ListWindows::fill(grid, RateCharts::listStatement(RateCharts::chartKind(chart), partyId),
                                       cellsOf(columns));
    if (rows <= 0)
        grid->rows()->setPlaceholder(defaultsOf(columns));
    return rows;
}

} // namespace RateChartGrid

// ---------------------------------------------------------------------------------------------------------------
// The party window

RateChartPartyWindow::RateChartPartyWindow(int chart, QWidget *parent)
    : QWidget(parent), m_kind(RateCharts::chartKind(chart)), m_texts(chartWindowTexts(chart))
{
    setObjectName(m_texts.partyWindow);
    setWindowTitle(m_texts.partyCaption);
    Toolbar1 = RegisterWindow::makeToolbar(this, {"Close { ESC }", "Prepare Chart { F2 }"});
    m_buttons = Toolbar1->actions();

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    txt_CustID = new QLineEdit(Frame1);
    txt_CustID->setObjectName("txt_CustID");
    txt_CustID->setMaximumWidth(twips(1800));
    Cmd_Src = new QPushButton(":::", Frame1);
    Cmd_Src->setObjectName("Cmd_Src");
    Cmd_Src->setFixedWidth(twips(450));
    Cmd_Src->setFocusPolicy(Qt::NoFocus);
    lbl_CustName = makeField("lbl_CustName", Frame1, twips(6000));
    lbl_Address = makeField("lbl_Address", Frame1);
    lbl_Address->setWordWrap(true);
    lbl_Address->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_Address->setMinimumHeight(twips(800));
    lbl_Phone1 = makeField("lbl_Phone1", Frame1);
    lbl_EmailAddress = makeField("lbl_EmailAddress", Frame1);

    auto *top = new QGridLayout(Frame1);
    top->addWidget(chartCaption(m_texts.codeCaption, Frame1, txt_CustID), 0, 0);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(txt_CustID);
    codeRow->addWidget(Cmd_Src);
    codeRow->addStretch();
    top->addLayout(codeRow, 0, 1);
    top->addWidget(chartCaption(m_texts.nameCaption, Frame1), 1, 0);
    top->addWidget(lbl_CustName, 1, 1);
    top->addWidget(chartCaption(m_texts.addressCaption, Frame1), 2, 0, Qt::AlignTop);
    top->addWidget(lbl_Address, 2, 1);
    top->addWidget(chartCaption(m_texts.phoneCaption, Frame1), 3, 0);
    top->addWidget(lbl_Phone1, 3, 1);
    top->addWidget(chartCaption(m_texts.emailCaption, Frame1), 4, 0);
    top->addWidget(lbl_EmailAddress, 4, 1);
    top->setColumnStretch(1, 1);

    Frame2 = new QGroupBox("&Detailed List", this);
    Frame2->setObjectName("Frame2");
    Grid1 = new GridView(Frame2);
    RateChartGrid::style(Grid1);
    Label3 = new QLabel(m_texts.legend, Frame2);
    Label3->setObjectName("Label3");
    Label3->setWordWrap(true);
    auto *bottom = new QVBoxLayout(Frame2);
    bottom->addWidget(Grid1);
    bottom->addWidget(Label3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->addWidget(Toolbar1);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    resize(twips(13800), twips(8400));

    applyInputRule(txt_CustID, InputRule::Digits);
    Select_Text(txt_CustID);
    txt_CustID->installEventFilter(this);
    // The entry window works on the party that was looked up: a changed code must be looked up first.
    connect(txt_CustID, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (RateCharts::parseCode(text).value_or(0) != m_foundId)
            button(2)->setEnabled(false);
    });
    connect(Cmd_Src, &QPushButton::clicked, this, &RateChartPartyWindow::openPicker);
    connect(button(1), &QAction::triggered, this, &QWidget::close);
    connect(button(2), &QAction::triggered, this, &RateChartPartyWindow::openDetails);
    installWindowKeys(this, m_buttons, WindowKeyOptions{false});

    Picker::registerCaller(m_texts.picker, m_texts.pickerCode, this, [this](const QString &id) {
        txt_CustID->setText(id.trimmed());
        Show_CustomerRecord();
    });

    Load_Init();
    Load_EmptyGrid1();
}

QAction *RateChartPartyWindow::button(int n) const
{
    return m_buttons.value(n - 1);
}

// Enter in the code box looks the code up; F1 there opens the picker.
bool RateChartPartyWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txt_CustID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Show_CustomerRecord();
            return true;
        }
        if (key == Qt::Key_F1) {
            openPicker();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RateChartPartyWindow::Load_Init()
{
    for (QLabel *l : {lbl_CustName, lbl_Phone1, lbl_EmailAddress, lbl_Address})
        l->clear();
    button(2)->setEnabled(false);
    m_foundId = 0;
}

void RateChartPartyWindow::Show_CustomerRecord()
{
    Load_Init();
    std::optional<RateCharts::Party> party;
    try {
        RegisterWindow::BusyCursor busy;
        party = RateCharts::findParty(m_kind, txt_CustID->text(), Db::main());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!party)
        return;
    lbl_CustName->setText(" " + party->name);
    lbl_Phone1->setText(" " + party->phone);
    lbl_EmailAddress->setText(" " + party->email);
    lbl_Address->setText(" " + party->address);
    m_foundId = party->id;
    button(2)->setEnabled(true);
    Load_Grid1();
}

void RateChartPartyWindow::Load_EmptyGrid1()
{
    RateChartGrid::setupEmpty(Grid1, m_kind.number, false);
}

void RateChartPartyWindow::Load_Grid1()
{
    Load_EmptyGrid1();
    if (const auto party = RateCharts::parseCode(txt_CustID->text()))
        RateChartGrid::load(Grid1, m_kind.number, false, *party);
}

void RateChartPartyWindow::openDetails()
{
    if (!button(2)->isEnabled() || m_details)
        return;
    RateChartDetailsWindow *d = makeDetailsWindow(RateChartParty{m_foundId, lbl_CustName->text().trimmed()});
    m_details = d;
    connect(d, &RateChartDetailsWindow::saved, this, &RateChartPartyWindow::Load_Grid1);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowModality(Qt::ApplicationModal);
    d->show();
}

void RateChartPartyWindow::openPicker()
{
    Login().*(m_texts.pickerCaller) = m_texts.pickerCode;
    QWidget *picker = WindowRegistry::create(m_texts.picker, window());
    if (!picker)
        return;
    if (!picker->isWindow())
        picker->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setWindowModality(Qt::ApplicationModal);
    picker->show();
    Center_Form(picker, window());
    picker->activateWindow();
}

// ---------------------------------------------------------------------------------------------------------------
// The entry window

namespace {

/// One rate box: where its value goes in the row, how it is typed and shown, its reset and left-empty values.
struct RateBox
{
    enum class Kind
    {
        Amount,         // money, shown with two decimals
        AmountAsStored, // money, shown as stored (the lubricant rate)
        Whole,          // digits only
        Mileage         // a number with decimals, shown as stored
    };
    const char *name;
    const char *caption;
    Kind kind;
    Money RateRow::*money;
    qint64 RateRow::*whole;
    const char *reset;
    const char *leftEmpty;
    bool inChart2;
};

// In the order Enter walks through them in chart 1.
const RateBox kBoxes[] = {
    {"txt_FuelRate", "FUEL RATE / -", RateBox::Kind::Amount, &RateRow::fuelRate, nullptr, "0.00", "0.00",
     true},
    {"txt_Mileage", "MILEAGE / LT ( KM )", RateBox::Kind::Mileage, nullptr, &RateRow::mileageHundredths, "0",
     "0", true},
    {"txt_TourRate", "TOUR RATE / -", RateBox::Kind::Amount, &RateRow::tourRate, nullptr, "0.00", "0.00",
     true},
    {"txt_Distance", "&DISTANCE ( KM )", RateBox::Kind::Whole, nullptr, &RateRow::distUpto, "0", "0", true},
    {"txt_KMRate", "DI&STANCE RATE", RateBox::Kind::Amount, &RateRow::kiloRate, nullptr, "0.00", "0.00",
     true},
    {"txt_KMRate2", "RATE E&XCESS DIST", RateBox::Kind::Amount, &RateRow::rateExcessDist, nullptr, "0.00",
     "0.00", false},
    {"txt_WrkHrs", "&WORKING HOURS", RateBox::Kind::Whole, nullptr, &RateRow::wrkHrs, "0", "0", true},
    {"txt_OTRate", "&OVERTIME RATE", RateBox::Kind::Amount, &RateRow::otRate, nullptr, "0.00", "0.00", true},
    {"txt_NHoldRate", "&NIGHT HOLDING / -", RateBox::Kind::Amount, &RateRow::nightHoldRate, nullptr, "0.00",
     "0.00", true},
    {"txt_PRate", "&PICKUP RATE / -", RateBox::Kind::Amount, &RateRow::pickupRate, nullptr, "0.00", "0.00",
     true},
    {"txt_DRate", "DR&OPPING RATE / -", RateBox::Kind::Amount, &RateRow::dropRate, nullptr, "0.00", "0.00",
     true},
    {"txt_DrvAllowance", "DRVALLO&WANCE", RateBox::Kind::Amount, &RateRow::drvAllowance, nullptr, "0.00",
     "0.00", false},
    {"txt_MChrg", "MAINTENACE C&HRG", RateBox::Kind::Amount, &RateRow::maintenanceChrg, nullptr, "0.00", "0",
     false},
    {"txt_LubeLT", "L&UBE QTY IN LT", RateBox::Kind::Whole, nullptr, &RateRow::lubeLt, "0", "0", false},
    {"txt_LubeKM", "KM CONS UPTO", RateBox::Kind::Whole, nullptr, &RateRow::lubeDist, "0", "0", false},
    {"txt_LubeRate", "LUBE RATE", RateBox::Kind::AmountAsStored, &RateRow::lubeRate, nullptr, "0.00", "0",
     false},
};

const RateBox *boxSpec(const QString &name)
{
    for (const RateBox &b : kBoxes)
        if (name == QLatin1String(b.name))
            return &b;
    return nullptr;
}

/// Reads a box into the row; false when its text is no number of its kind.
bool readBox(const RateBox &b, const QString &text, RateRow &row)
{
    const QString t = text.trimmed();
    switch (b.kind) {
    case RateBox::Kind::Amount:
    case RateBox::Kind::AmountAsStored: {
        const auto m = Money::parse(t);
        if (!m || m->isNegative())
            return false;
        row.*(b.money) = *m;
        return true;
    }
    case RateBox::Kind::Mileage: {
        const auto v = parseBasisPoints(t);
        if (!v || *v < 0)
            return false;
        row.*(b.whole) = *v;
        return true;
    }
    case RateBox::Kind::Whole: {
        const auto v = RateCharts::parseCode(t);
        if (!v)
            return false;
        row.*(b.whole) = *v;
        return true;
    }
    }
    return false;
}

QString shownText(const RateBox &b, const RateRow &row)
{
    switch (b.kind) {
    case RateBox::Kind::Amount:
        return (row.*(b.money)).toString();
    case RateBox::Kind::AmountAsStored:
        return RateCharts::plainMoney(row.*(b.money));
    case RateBox::Kind::Mileage:
        return RateCharts::plainDecimal(row.*(b.whole));
    case RateBox::Kind::Whole:
        return QString::number(row.*(b.whole));
    }
    return {};
}

QString withoutAccessKey(QString caption)
{
    return caption.remove('&').trimmed();
}

} // namespace

RateChartDetailsWindow::RateChartDetailsWindow(int chart, const RateChartParty &party, QWidget *parent)
    : QDialog(parent), m_kind(RateCharts::chartKind(chart)), m_texts(chartWindowTexts(chart)),
      m_partyContext(party)
{
    setObjectName(m_texts.detailsWindow);
    requireRegisters(this,
                     {Registers::Register::Brand, Registers::Register::Fuel, Registers::Register::TourType});
    setWindowTitle(m_texts.detailsCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    Toolbar1 =
        RegisterWindow::makeToolbar(this, {"Close { ESC }", "New Record { F2 }", "Save Record { F3 }"});
    m_buttons = Toolbar1->actions();

    lbl_CustID = makeField("lbl_CustID", this, twips(1500));
    lbl_CustName = makeField("lbl_CustName", this, twips(5000));
    lbl_ChartID = makeField("lbl_ChartID", this, twips(1500));
    Cmb_VehBrand = new QComboBox(this);
    Cmb_VehBrand->setObjectName("Cmb_VehBrand");
    lbl_BrandID = makeField("lbl_BrandID", this, twips(800));
    Cmb_FuelType = new QComboBox(this);
    Cmb_FuelType->setObjectName("Cmb_FuelType");
    lbl_FuelID = makeField("lbl_FuelID", this, twips(800));
    Cmb_TourType = new QComboBox(this);
    Cmb_TourType->setObjectName("Cmb_TourType");
    lbl_TourTypeID = makeField("lbl_TourTypeID", this, twips(800));
    lbl_ShortCode = makeField("lbl_ShortCode", this, twips(1500));
    lbl_CreatedOn = makeField("lbl_CreatedOn", this, twips(4500));
    lbl_UpdateOn = makeField("lbl_UpdateOn", this, twips(4500));
    for (QComboBox *c : {Cmb_VehBrand, Cmb_FuelType, Cmb_TourType})
        c->setMinimumWidth(twips(3600));
    for (QLabel *l : {lbl_CustID, lbl_ChartID, lbl_ShortCode})
        l->setFixedWidth(twips(1500));
    for (QLabel *l : {lbl_BrandID, lbl_FuelID, lbl_TourTypeID})
        l->setFixedWidth(twips(900));
    Chk_WPFD = new QCheckBox(" WILL PAY FOR FUEL DIFF&ERENCE", this);
    Chk_WPFD->setObjectName("Chk_WPFD");
    Chk_DF = new QCheckBox(m_texts.distFixedCaption, this);
    Chk_DF->setObjectName("Chk_DF");
    if (m_kind.slabAndCharges) {
        Chk_DFR = new QCheckBox("RATE SLAB FOR DISTANCE UPTO", this);
        Chk_DFR->setObjectName("Chk_DFR");
    }
    addBoxes();
    Grid1 = new GridView(this);
    RateChartGrid::style(Grid1);
    layOut();
    setFocusOrder();

    connect(Cmb_VehBrand, &QComboBox::currentIndexChanged, this, &RateChartDetailsWindow::Show_VehBrandID);
    connect(Cmb_FuelType, &QComboBox::currentIndexChanged, this, &RateChartDetailsWindow::Show_FuelTypeID);
    connect(Cmb_TourType, &QComboBox::currentIndexChanged, this, &RateChartDetailsWindow::Show_TourType);
    if (Chk_DFR) {
        // The pricing knows no rule for both: ticking one unticks the other.
        connect(Chk_DF, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                Chk_DFR->setChecked(false);
        });
        connect(Chk_DFR, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                Chk_DF->setChecked(false);
        });
    } else {
        connect(Chk_DF, &QCheckBox::toggled, this, &RateChartDetailsWindow::Check_DF);
    }
    connect(Grid1, &GridView::picked, this, &RateChartDetailsWindow::pickGridRow);
    connect(button(1), &QAction::triggered, this, &QWidget::close);
    connect(button(2), &QAction::triggered, this, [this] { Load_Init(true); });
    connect(button(3), &QAction::triggered, this, &RateChartDetailsWindow::Save_Record);
    installWindowKeys(this, m_buttons);
    // Enter on a check box or the grid moves on as on the other inputs.
    enterMovesOn(this, {Chk_WPFD, Chk_DF, Chk_DFR, Grid1});

    Load_VehcileBrand();
    Load_FuelType();
    Load_TourType();
    Load_Init(true);
    Load_Grid1();
}

void RateChartDetailsWindow::addBoxes()
{
    for (const RateBox &b : kBoxes) {
        if (!b.inChart2 && !m_kind.slabAndCharges)
            continue;
        auto *box = new QLineEdit(this);
        box->setObjectName(b.name);
        box->setFixedWidth(twips(1500));
        applyFigureRule(box, objectName());
        Select_Text(box);
        const QString leftEmpty = b.leftEmpty;
        connect(box, &QLineEdit::editingFinished, box, [box, leftEmpty] {
            if (box->text().trimmed().isEmpty())
                box->setText(leftEmpty);
        });
        m_boxes << box;
    }
}

QLineEdit *RateChartDetailsWindow::box(const QString &name) const
{
    for (QLineEdit *b : m_boxes)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

QAction *RateChartDetailsWindow::button(int n) const
{
    return m_buttons.value(n - 1);
}

void RateChartDetailsWindow::layOut()
{
    auto *frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(frame);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    auto captionOf = [](const char *name) { return QString::fromLatin1(boxSpec(name)->caption); };
    int row = 0;
    auto left = [&](const QString &text, QWidget *input, QWidget *beside = nullptr) {
        g->addWidget(chartCaption(text, frame, input), row, 0);
        g->addWidget(input, row, 1, Qt::AlignLeft);
        if (beside)
            g->addWidget(beside, row, 2, Qt::AlignLeft);
        ++row;
    };
    auto right = [&](int at, const char *name) {
        QLineEdit *b = box(name);
        g->addWidget(chartCaption(captionOf(name), frame, b), at, 4);
        g->addWidget(b, at, 5, Qt::AlignLeft);
    };
    left(m_texts.detailsCodeCaption, lbl_CustID);
    g->addWidget(chartCaption(m_texts.detailsNameCaption, frame), row, 0);
    g->addWidget(lbl_CustName, row++, 1, 1, 2);
    left("CHART CODE", lbl_ChartID);
    left("VEHICLE &BRAND", Cmb_VehBrand, lbl_BrandID);
    left("&FUEL TYPE", Cmb_FuelType, lbl_FuelID);
    left(captionOf("txt_FuelRate"), box("txt_FuelRate"), Chk_WPFD);
    left(captionOf("txt_Mileage"), box("txt_Mileage"));
    left("TOUR &TYPE", Cmb_TourType, lbl_TourTypeID);
    left("SHORT CODE", lbl_ShortCode);
    left(captionOf("txt_TourRate"), box("txt_TourRate"));
    left(captionOf("txt_Distance"), box("txt_Distance"), Chk_DF);
    const int kmRateRow = row;
    left(captionOf("txt_KMRate"), box("txt_KMRate"), Chk_DFR);
    if (m_kind.slabAndCharges) {
        left(captionOf("txt_KMRate2"), box("txt_KMRate2"));
        // The right column: the lubricant, a gap, then the time and the charges.
        right(0, "txt_LubeLT");
        right(1, "txt_LubeKM");
        right(2, "txt_LubeRate");
        int at = 4;
        for (const char *name : {"txt_WrkHrs", "txt_OTRate", "txt_NHoldRate", "txt_PRate", "txt_DRate",
                                 "txt_DrvAllowance", "txt_MChrg"})
            right(at++, name);
    } else {
        left(captionOf("txt_WrkHrs"), box("txt_WrkHrs"));
        left(captionOf("txt_OTRate"), box("txt_OTRate"));
        int at = kmRateRow;
        for (const char *name : {"txt_NHoldRate", "txt_PRate", "txt_DRate"})
            right(at++, name);
    }
    g->addWidget(chartCaption("CREATED BY ", frame), row, 0);
    g->addWidget(lbl_CreatedOn, row++, 1, 1, 2);
    g->addWidget(chartCaption("UPDATE BY ", frame), row, 0);
    g->addWidget(lbl_UpdateOn, row++, 1, 1, 2);
    g->setColumnMinimumWidth(3, twips(600));
    g->setColumnStretch(6, 1);
    g->addWidget(Grid1, row, 0, 1, 7);
    g->setRowStretch(row, 1);
    Grid1->setMinimumHeight(twips(2800));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->addWidget(Toolbar1);
    layout->addWidget(frame, 1);
    resize(twips(m_kind.slabAndCharges ? 14400 : 13800), twips(9600));
}

void RateChartDetailsWindow::setFocusOrder()
{
    QList<QWidget *> order;
    if (m_kind.slabAndCharges) {
        order = {Cmb_VehBrand,
                 Cmb_FuelType,
                 box("txt_FuelRate"),
                 box("txt_Mileage"),
                 Cmb_TourType,
                 box("txt_TourRate"),
                 box("txt_Distance"),
                 box("txt_KMRate"),
                 box("txt_KMRate2"),
                 box("txt_WrkHrs"),
                 box("txt_OTRate"),
                 box("txt_NHoldRate"),
                 box("txt_PRate"),
                 box("txt_DRate"),
                 box("txt_DrvAllowance"),
                 box("txt_MChrg"),
                 box("txt_LubeLT"),
                 box("txt_LubeKM"),
                 box("txt_LubeRate"),
                 Chk_WPFD,
                 Chk_DF,
                 Grid1,
                 Chk_DFR};
    } else {
        order = {Cmb_VehBrand,
                 Cmb_FuelType,
                 box("txt_FuelRate"),
                 Chk_WPFD,
                 box("txt_Mileage"),
                 Cmb_TourType,
                 box("txt_TourRate"),
                 box("txt_Distance"),
                 Chk_DF,
                 box("txt_KMRate"),
                 box("txt_WrkHrs"),
                 box("txt_OTRate"),
                 box("txt_NHoldRate"),
                 box("txt_PRate"),
                 box("txt_DRate"),
                 Grid1};
    }
    QWidget *previous = nullptr;
    for (QWidget *w : order) {
        if (previous && w)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void RateChartDetailsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_centred && parentWidget()) {
        m_centred = true;
        Center_Form(this, parentWidget()->window());
        Cmb_VehBrand->setFocus();
    }
}

static void fillMasters(QComboBox *list, const QList<RateCharts::MasterEntry> &entries)
{
    const QSignalBlocker quiet(list);
    list->clear();
    if (entries.isEmpty())
        return;
    list->addItem(" ", 0);
    for (const auto &e : entries) {
        list->addItem(e.name, e.id);
        list->setItemData(list->count() - 1, e.shortCode, Qt::UserRole + 1);
    }
}

void RateChartDetailsWindow::Load_VehcileBrand()
{
    try {
        RegisterWindow::BusyCursor busy;
        fillMasters(Cmb_VehBrand, RateCharts::vehicleBrands(Db::main()));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    Cmb_VehBrand->setCurrentIndex(Cmb_VehBrand->count() ? 0 : -1);
    Show_VehBrandID();
}

void RateChartDetailsWindow::Load_FuelType()
{
    try {
        RegisterWindow::BusyCursor busy;
        fillMasters(Cmb_FuelType, RateCharts::fuelTypes(Db::main()));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    Cmb_FuelType->setCurrentIndex(Cmb_FuelType->count() ? 0 : -1);
    Show_FuelTypeID();
}

void RateChartDetailsWindow::Load_TourType()
{
    try {
        RegisterWindow::BusyCursor busy;
        fillMasters(Cmb_TourType, RateCharts::tourTypes(Db::main()));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    Show_TourType();
}

// The ids travel with the list entries, so two entries of one name keep their own ids.
void RateChartDetailsWindow::Show_VehBrandID()
{
    const qint64 id = Cmb_VehBrand->currentData().toLongLong();
    lbl_BrandID->setText(Cmb_VehBrand->count() == 0 ? QString() : RegisterWindow::idText(id));
}

void RateChartDetailsWindow::Show_FuelTypeID()
{
    const qint64 id = Cmb_FuelType->currentData().toLongLong();
    lbl_FuelID->setText(Cmb_FuelType->count() == 0 ? QString() : RegisterWindow::idText(id));
}

void RateChartDetailsWindow::Show_TourType()
{
    const qint64 id = Cmb_TourType->currentData().toLongLong();
    if (Cmb_TourType->count() == 0) {
        lbl_TourTypeID->clear();
        lbl_ShortCode->clear();
    } else if (id == 0) {
        lbl_TourTypeID->setText("0");
        lbl_ShortCode->clear();
    } else {
        lbl_TourTypeID->setText(RegisterWindow::idText(id));
        lbl_ShortCode->setText(" " + Cmb_TourType->currentData(Qt::UserRole + 1).toString());
    }
}

void RateChartDetailsWindow::Check_DF()
{
    if (m_kind.slabAndCharges)
        return;
    QLineEdit *distance = box("txt_Distance");
    if (!Chk_DF->isChecked())
        distance->setText("0");
    setReadOnlyLook(distance, !Chk_DF->isChecked());
}

void RateChartDetailsWindow::Load_Init(bool resetChartCode)
{
    lbl_CustID->setText(RegisterWindow::idText(m_partyContext.id));
    lbl_CustName->setText(" " + m_partyContext.name);
    if (resetChartCode)
        lbl_ChartID->setText(RegisterWindow::idText(0));
    for (QLineEdit *b : m_boxes)
        b->setText(boxSpec(b->objectName())->reset);
    for (QCheckBox *c : {Chk_WPFD, Chk_DF, Chk_DFR})
        if (c)
            c->setChecked(false);
    for (QComboBox *list : {Cmb_VehBrand, Cmb_FuelType, Cmb_TourType}) {
        if (list->count() && list->currentIndex() != 0)
            list->setCurrentIndex(0); // its lookup runs
    }
    Show_VehBrandID();
    Show_FuelTypeID();
    Show_TourType();
    lbl_CreatedOn->clear();
    lbl_UpdateOn->clear();
    Check_DF();
}

void RateChartDetailsWindow::setListById(QComboBox *list, qint64 id)
{
    const int at = list->findData(id);
    list->setCurrentIndex(at >= 0 ? at : (list->count() ? 0 : -1));
}

QString RateChartDetailsWindow::listText(const QComboBox *list) const
{
    return list->currentText().trimmed();
}

void RateChartDetailsWindow::pickGridRow(int row)
{
    // The empty last line holds no row.
    if (row < 0 || row >= Grid1->dataRowCount() ||
        !Grid1->rows()->value(row, RateChartGrid::CodeColumn).isValid())
        return;
    lbl_ChartID->setText(RegisterWindow::idText(Grid1->rows()->whole(row, RateChartGrid::CodeColumn)));
    Show_Record();
}

void RateChartDetailsWindow::Show_Record()
{
    Load_Init(false);
    const qint64 id = idOf(lbl_ChartID);
    std::optional<RateRow> row;
    try {
        RegisterWindow::BusyCursor busy;
        row = RateCharts::loadRow(m_kind, id, Db::main());
    } catch (const DbError &e) {
        Msg::info(e.text());
        Load_Init(true);
        return;
    }
    if (!row) {
        // A row the window cannot show must not be saved over: back to a new row.
        Msg::info(QStringLiteral(
                      "CHART ID : %1 CANNOT BE SHOWN ....\r\nITS VEHICLE BRAND, FUEL TYPE OR TOUR TYPE IS "
                      "NO LONGER IN THE MASTERS.")
                      .arg(id));
        Load_Init(true);
        return;
    }
    lbl_CreatedOn->setText(" " + RateCharts::stamp(row->createdOn, row->createdBy));
    setListById(Cmb_VehBrand, row->brandId);
    setListById(Cmb_FuelType, row->fuelId);
    setListById(Cmb_TourType, row->tourTypeId);
    // The check boxes first, so that a distance forced by the check box gives way to the stored one.
    Chk_WPFD->setChecked(row->payFuelDiff == "Y");
    Chk_DF->setChecked(row->distFixed == "Y");
    if (Chk_DFR)
        Chk_DFR->setChecked(row->rateDistFixed == "Y");
    for (QLineEdit *b : m_boxes)
        b->setText(shownText(*boxSpec(b->objectName()), *row));
    lbl_UpdateOn->setText(" " + RateCharts::stamp(row->updateOn, row->updateBy));
}

QString RateChartDetailsWindow::partyAndCombination() const
{
    return m_kind.partyLine + lbl_CustName->text().trimmed() + "\r\n" +
           " VEHICLE : " + listText(Cmb_VehBrand) + "\r\n" + " FUEL TYPE : " + listText(Cmb_FuelType) +
           "\r\n" + " TOUR TYPE : " + listText(Cmb_TourType);
}

QString RateChartDetailsWindow::confirmationText() const
{
    return QStringLiteral("YOU ARE ABOUT TO UPDATE CHART - %1 FORMAT FOR ...").arg(m_kind.number) + "\r\n" +
           partyAndCombination() + "\r\n" + " ARE YOU SURE WANT TO PROCEED (Y/N) ?";
}

void RateChartDetailsWindow::Save_Record()
{
    if (!figuresHold(this))
        return;
    RateRow row;
    row.chartId = idOf(lbl_ChartID); // a blank id is a new row
    row.partyId = idOf(lbl_CustID);
    row.brandId = idOf(lbl_BrandID);
    row.fuelId = idOf(lbl_FuelID);
    row.tourTypeId = idOf(lbl_TourTypeID);
    row.payFuelDiff = Chk_WPFD->isChecked() ? "Y" : "N";
    row.distFixed = Chk_DF->isChecked() ? "Y" : "N";
    row.rateDistFixed = (Chk_DFR && Chk_DFR->isChecked()) ? "Y" : "N";
    QLineEdit *unreadable = nullptr;
    for (QLineEdit *b : m_boxes)
        if (!readBox(*boxSpec(b->objectName()), b->text(), row) && !unreadable)
            unreadable = b;

    if (const auto refusal =
            RateCharts::checkRow(m_kind, row, box("txt_Mileage")->text().trimmed().isEmpty())) {
        Msg::refused(*refusal, this);
        return;
    }
    if (unreadable) {
        Msg::refused(Refusal("PLEASE ENTER A VALID NUMBER IN " +
                                 withoutAccessKey(boxSpec(unreadable->objectName())->caption) + " ....",
                             unreadable->objectName()),
                     this);
        return;
    }
    if (!Msg::ask(confirmationText()))
        return;

    RateCharts::SaveResult result;
    for (;;) {
        try {
            const auto write = [&] {
                RegisterWindow::BusyCursor busy;
                result = RateCharts::saveRow(m_kind, row, Db::main());
            };
            const bool written = RegisterWindow::committing(this, write, [&row] {
                return RegisterWindow::SaveNaming{{}, {}, row.chartId};
            });
            if (!written) {
                if (row.chartId)
                    lbl_ChartID->setText(RegisterWindow::idText(row.chartId));
                return;
            }
        } catch (const Refusal &r) {
            if (row.chartId)
                lbl_ChartID->setText(RegisterWindow::idText(row.chartId));
            Msg::refused(r, this);
            return;
        } catch (const DbError &e) {
            // A number drawn before the failure stays shown, so the next save uses it.
            if (row.chartId)
                lbl_ChartID->setText(RegisterWindow::idText(row.chartId));
            Msg::info(e.text());
            return;
        }
        if (row.chartId)
            lbl_ChartID->setText(RegisterWindow::idText(row.chartId));
        if (result.status == RateCharts::SaveResult::Status::Saved)
            break;
        // Another row holds this combination: its rates are replaced only when the user says so.
        if (!Msg::ask(QStringLiteral("CHART ID : %1 ALREADY HOLDS THE RATES OF ...").arg(result.existingId) +
                      "\r\n" + partyAndCombination() + "\r\n" + " REPLACE THEM WITH THE RATES SHOWN (Y/N) ?"))
            return;
        row.chartId = result.existingId;
    }
    lbl_ChartID->setText(RegisterWindow::idText(result.chartId));
    Msg::info(QStringLiteral("UPDATION OF CHART - %1 FORMAT SUCCESSFULLY DONE FOR ...").arg(m_kind.number) +
              "\r\n" + " CHART ID : " + QString::number(result.chartId) + "\r\n" + partyAndCombination());
    Show_Record();
    Load_Grid1();
    emit saved(result.chartId);
}

void RateChartDetailsWindow::Load_EmptyGrid1()
{
    RateChartGrid::setupEmpty(Grid1, m_kind.number, true);
}

void RateChartDetailsWindow::Load_Grid1()
{
    Load_EmptyGrid1();
    if (m_partyContext.id)
        RateChartGrid::load(Grid1, m_kind.number, true, m_partyContext.id);
}

void registerRateChartWindows()
{
    WindowRegistry::add("frm_RateChart_1_Customer", WindowRegistry::Mode::Child,
                        [](QWidget *parent) { return new frm_RateChart_1_Customer(parent); });
    WindowRegistry::add("frm_RateChart_2_Customer", WindowRegistry::Mode::Child,
                        [](QWidget *parent) { return new frm_RateChart_2_Customer(parent); });
}
