#include "dutysheets/frm_DutySheet_Details.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "dutysheets/dutysheet_data.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registers.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using FieldValues::readAmount;
using FieldValues::readId;
using FieldValues::shown;
using RegisterWindow::BusyCursor;

namespace {

QLabel *detailValueLabel(const char *name, QWidget *parent, int widthTwips = 1300)
{
    return sheetValueLabel(name, parent, widthTwips);
}

QLineEdit *detailBox(const char *name, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    Select_Text(b);
    return b;
}

// The charges are kept in paise, as the chart gives them.
QLineEdit *chargeBox(const char *name, QWidget *parent)
{
    QLineEdit *b = detailBox(name, parent);
    applyFigureRule(b);
    b->setMaxLength(12);
    return b;
}

QCheckBox *tick(const char *name, const QString &caption, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

// Several controls side by side in one cell of the form.
QWidget *inRow(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    for (QWidget *c : widgets)
        l->addWidget(c, qobject_cast<QLabel *>(c) && !qobject_cast<QLabel *>(c)->text().isEmpty() ? 0 : 1);
    return w;
}

QString asStored(const Money &m)
{
    return FieldValues::numberAsStored(QVariant(m.toString()));
}

// Row 1 of the empty list.
QStringList placeholderRow()
{
    QStringList d{"",     "",     "0", "",  "",  "",  "0.00", "0", "0", "0",
                  "0.00", "0.00", "",  "0", "0", "N", "N",    "0", "0"};
    for (int i = 19; i <= 26; ++i)
        d << "0.00";
    d << "N";
    for (int i = 28; i <= 38; ++i)
        d << "0.00";
    d << "0"
      << "0.00"
      << "0"
      << "0.00"
      << "0.00"
      << ""
      << "";
    return d;
}

// The tour-line grid of this window: maintenance and lube columns in its own words and kinds.
QList<GridColumn> detailColumns()
{
    using F = GridColumn::Format;
    return tourLineColumns({"MAINT. CHRG", "KM CONS", "LUBE RATE", "TOTL QTY"},
                           {F::Text, F::Text, F::Amount, F::Text, F::Text});
}

} // namespace

frm_DutySheet_Details::frm_DutySheet_Details(const DutySheetContext &sheet, QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_DutySheet_Details");
    requireRegisters(this, {Registers::Register::TourType});
    setWindowTitle("ADD DUTY SHEET DETAILS");
    buildUi();
    wireFields();

    // Opening: the sheet's header, its vehicle and tour types (the first one priced), a new line, the stored
    // lines.
    lbl_DocNO->setText(shown(QString::number(sheet.docNo)));
    lbl_DocDate->setText(shown(Clock::formatDate(sheet.docDate)));
    lbl_CustomerName->setText(shown(sheet.customerName));
    lbl_Billing_Customer->setText(shown(sheet.billCustName));
    lbl_Billing_CustomerID->setText(shown(QString::number(sheet.billCustId)));
    lbl_ChartType->setText(shown(sheet.chartFormat));
    lbl_VehID->setText(shown(QString::number(sheet.vehId)));
    Show_VehBrandFuel_ID();
    Load_TourType();
    Load_Init(true);
    Load_Grid1();
}

QAction *frm_DutySheet_Details::button(int index) const
{
    return m_buttons.value(index - 1);
}

void frm_DutySheet_Details::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setIconSize(QSize(24, 24));
    const QStyle::StandardPixmap icons[] = {QStyle::SP_DialogCloseButton, QStyle::SP_FileIcon,
                                            QStyle::SP_DialogSaveButton, QStyle::SP_TrashIcon};
    const QString tips[] = {"Close { ESC }", "New Record { F2 }", "", "Delete Record"};
    for (int i = 1; i <= 4; ++i) {
        auto *a = Toolbar1->addAction(style()->standardIcon(icons[i - 1]), QString());
        a->setObjectName(QStringLiteral("Button%1").arg(i));
        a->setToolTip(tips[i - 1]);
        connect(a, &QAction::triggered, this, [this, i] { ButtonClick(i); });
        m_buttons << a;
    }
    root->addWidget(Toolbar1);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *g = new QGridLayout(Frame1);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    QWidget *f = Frame1;

    lbl_DocNO = detailValueLabel("lbl_DocNO", f);
    lbl_CustomerName = detailValueLabel("lbl_CustomerName", f, 2400);
    lbl_ChartType = detailValueLabel("lbl_ChartType", f, 1900);
    lbl_ChartTypeID = detailValueLabel("lbl_ChartTypeID", f, 700);
    lbl_DocDate = detailValueLabel("lbl_DocDate", f);
    lbl_Billing_Customer = detailValueLabel("lbl_Billing_Customer", f, 2400);
    lbl_VehBrand = detailValueLabel("lbl_VehBrand", f, 1900);
    lbl_VehBrandID = detailValueLabel("lbl_VehBrandID", f, 700);
    lbl_SerialID = detailValueLabel("lbl_SerialID", f);
    lbl_Billing_CustomerID = detailValueLabel("lbl_Billing_CustomerID", f, 900);
    lbl_VehID = detailValueLabel("lbl_VehID", f, 900);
    lbl_FulType = detailValueLabel("lbl_FulType", f, 1900);
    lbl_FulTypeID = detailValueLabel("lbl_FulTypeID", f, 700);
    txt_TourDate = new QDateEdit(f);
    txt_TourDate->setObjectName("txt_TourDate");
    txt_TourDate->setDisplayFormat("dd/MM/yyyy");
    txt_TourDate->setCalendarPopup(true);
    lbl_FuelPrice_Old = detailValueLabel("lbl_FuelPrice_Old", f, 900);
    txt_FuelPrice_Curr = detailBox("txt_FuelPrice_Curr", f);
    applyFigureRule(txt_FuelPrice_Curr);
    txt_FuelPrice_Curr->setMaxLength(12);
    txt_TourDesc = detailBox("txt_TourDesc", f);
    applyInputRule(txt_TourDesc, InputRule::UpperCase);
    txt_TourDesc->setMaxLength(500);
    lbl_Mileage = detailValueLabel("lbl_Mileage", f);
    Cmb_TourType = new QComboBox(f);
    Cmb_TourType->setObjectName("Cmb_TourType");
    lbl_CondDist = detailValueLabel("lbl_CondDist", f);
    txt_TourRate = chargeBox("txt_TourRate", f);
    lbl_TourShortCD = detailValueLabel("lbl_TourShortCD", f, 900);
    lbl_TourID = detailValueLabel("lbl_TourID", f, 600);
    lbl_KMRate = detailValueLabel("lbl_KMRate", f, 900);
    txt_FECRate = detailBox("txt_FECRate", f);
    applyFigureRule(txt_FECRate);
    txt_FECRate->setMaxLength(12);
    Chk_P_Rate = tick("Chk_P_Rate", "AIRPORT PICKUP (Y/N)", f);
    txt_P_Rate = chargeBox("txt_P_Rate", f);
    txt_HrsWrkd = detailBox("txt_HrsWrkd", f);
    applyFigureRule(txt_HrsWrkd);
    txt_HrsWrkd->setMaxLength(9);
    lbl_KM_CON_DIST = detailValueLabel("lbl_KM_CON_DIST", f);
    Chk_D_Rate = tick("Chk_D_Rate", "AIRPORT DROP (Y/N) ", f);
    txt_D_Rate = chargeBox("txt_D_Rate", f);
    lbl_WrkHrs = detailValueLabel("lbl_WrkHrs", f);
    lbl_FEC = detailValueLabel("lbl_FEC", f);
    Chk_NH_Rate = tick("Chk_NH_Rate", "NIGHT HOLD (Y/N)", f);
    txt_NH_Rate = chargeBox("txt_NH_Rate", f);
    lbl_OTHrs = detailValueLabel("lbl_OTHrs", f);
    lbl_Ex_Rate = detailValueLabel("lbl_Ex_Rate", f, 900);
    lbl_Ex_Dist = detailValueLabel("lbl_Ex_Dist", f, 900);
    Chk_ParkFee = tick("Chk_ParkFee", "PARKING / TOLL FEES", f);
    txt_ParkFee = chargeBox("txt_ParkFee", f);
    lbl_OTRate = detailValueLabel("lbl_OTRate", f);
    lbl_KM_EX_DIST = detailValueLabel("lbl_KM_EX_DIST", f);
    txt_DrvAllowance = chargeBox("txt_DrvAllowance", f);
    lbl_OTAmount = detailValueLabel("lbl_OTAmount", f);
    lbl_KMAmount = detailValueLabel("lbl_KMAmount", f);
    txt_MChrg = chargeBox("txt_MChrg", f);
    txt_DistToured = detailBox("txt_DistToured", f);
    applyFigureRule(txt_DistToured);
    txt_DistToured->setMaxLength(9);
    txt_DistToured->setAccessibleName(QStringLiteral("DISTANCE TOURED"));
    lbl_WPFD = detailValueLabel("lbl_WPFD", f, 500);
    lbl_FD = detailValueLabel("lbl_FD", f, 900);
    lbl_DF = detailValueLabel("lbl_DF", f, 500);
    lbl_Dist = detailValueLabel("lbl_Dist", f, 900);
    lbl_KMAmount2 = detailValueLabel("lbl_KMAmount2", f);
    lbl_DFR = detailValueLabel("lbl_DFR", f, 500);
    lbl_RateDistFixed = detailValueLabel("lbl_RateDistFixed", f, 900);
    lbl_KMAmount_Total = detailValueLabel("lbl_KMAmount_Total", f);
    // The lubricant figures are carried, not shown: a few pixels each, without captions.
    lbl_LubeKM = detailValueLabel("lbl_LubeKM", f, 0);
    lbl_LubeLt = detailValueLabel("lbl_LubeLt", f, 0);
    lbl_LubeRate = detailValueLabel("lbl_LubeRate", f, 0);
    lbl_TotlLube = detailValueLabel("lbl_TotlLube", f, 0);
    lbl_LubeAmount = detailValueLabel("lbl_LubeAmount", f, 0);
    for (QLabel *l : {lbl_LubeKM, lbl_LubeLt, lbl_LubeRate, lbl_TotlLube, lbl_LubeAmount})
        l->setFixedWidth(6);

    auto cap = [f](const QString &text, QWidget *buddy = nullptr) {
        auto *l = new QLabel(text, f);
        if (buddy && text.contains('&'))
            l->setBuddy(buddy);
        return l;
    };
    auto put = [g](int row, int group, QWidget *caption, QWidget *field) {
        if (caption)
            g->addWidget(caption, row, group * 2);
        if (field)
            g->addWidget(field, row, group * 2 + 1);
    };
    put(0, 0, cap("DOCUMENT NO"), lbl_DocNO);
    put(0, 1, cap("CUSTOMER NAME"), lbl_CustomerName);
    put(0, 2, cap("FOLLOW CHART "), inRow(f, {lbl_ChartType, lbl_ChartTypeID}));
    put(1, 0, cap("DOCUMENT DATE"), lbl_DocDate);
    put(1, 1, cap("BILLING TO PARTY"), lbl_Billing_Customer);
    put(1, 2, cap("VEHICLE BRAND"), inRow(f, {lbl_VehBrand, lbl_VehBrandID}));
    put(2, 0, cap("TOUR SERIAL ID"), lbl_SerialID);
    put(2, 1, cap("PARTY CODE"), inRow(f, {lbl_Billing_CustomerID, cap("VEH ID"), lbl_VehID}));
    put(2, 2, cap("FUEL TYPE"), inRow(f, {lbl_FulType, lbl_FulTypeID}));
    put(3, 0, cap("TOUR &DATE", txt_TourDate), txt_TourDate);
    put(3, 1, cap("FUEL PRICE ( OLD ) "),
        inRow(f, {lbl_FuelPrice_Old, cap("( CURR ) "), txt_FuelPrice_Curr}));
    put(4, 0, cap("TOUR D&ESCRIPTION", txt_TourDesc), txt_TourDesc);
    put(4, 1, cap("MILEAGE (KM) / LT"), lbl_Mileage);
    put(5, 0, cap("TO&UR TYPE", Cmb_TourType), Cmb_TourType);
    put(5, 1, cap("CONS DIST ( KM )"), lbl_CondDist);
    put(5, 2, cap("TOUR CHARGES"), txt_TourRate);
    put(6, 0, cap("SHORT CODE"), inRow(f, {lbl_TourShortCD, lbl_TourID}));
    put(6, 1, cap("KM RATES /-"), inRow(f, {lbl_KMRate, cap("FEC RATE"), txt_FECRate}));
    put(6, 2, Chk_P_Rate, txt_P_Rate);
    put(7, 0, cap("HRS WRKD"), txt_HrsWrkd);
    put(7, 1, cap("A) KM AMT ON CONS DIST"), lbl_KM_CON_DIST);
    put(7, 2, Chk_D_Rate, txt_D_Rate);
    put(8, 0, cap("WORKING HOURS"), lbl_WrkHrs);
    put(8, 1, cap("B) FUEL EXCESS COST"), lbl_FEC);
    put(8, 2, Chk_NH_Rate, txt_NH_Rate);
    put(9, 0, cap("OVERTIME HRS"), lbl_OTHrs);
    put(9, 1, cap("EXCESS KM RATES /-"), inRow(f, {lbl_Ex_Rate, cap("EXCESS DIST"), lbl_Ex_Dist}));
    put(9, 2, Chk_ParkFee, txt_ParkFee);
    put(10, 0, cap("O.T RATES /-"), lbl_OTRate);
    put(10, 1, cap("C) KM AMT ON EXCESS DIST/-"), lbl_KM_EX_DIST);
    put(10, 2, cap("DRV ALLOWANCE"), txt_DrvAllowance);
    put(11, 0, cap("O.T AMOUNT /-"), lbl_OTAmount);
    put(11, 1, cap("( A+B+C ) KM AMOUNT - 1 /-"), lbl_KMAmount);
    put(11, 2, cap("MAINTENANCE CHRG"), txt_MChrg);
    put(12, 0, cap("DISTANCE TOURED"), txt_DistToured);
    put(12, 1, cap("WILL PAY FOR FUEL DIFF"), inRow(f, {lbl_WPFD, cap("( DIFF ) "), lbl_FD}));
    put(13, 0, cap("DIST FIXED ( KM )"), inRow(f, {lbl_DF, lbl_Dist}));
    put(13, 1, cap("KM AMOUNT - 2 /-"), lbl_KMAmount2);
    put(14, 0, cap("RATE FIXED ( KM )"), inRow(f, {lbl_DFR, lbl_RateDistFixed}));
    put(14, 1, cap("TOTAL KM AMOUNT /-"), lbl_KMAmount_Total);
    auto *lube = new QWidget(f);
    {
        auto *l = new QHBoxLayout(lube);
        l->setContentsMargins(0, 0, 0, 0);
        for (QLabel *x : {lbl_LubeKM, lbl_LubeLt, lbl_LubeRate, lbl_TotlLube, lbl_LubeAmount})
            l->addWidget(x);
        l->addStretch(1);
    }
    put(14, 2, nullptr, lube);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);

    Grid1 = new GridView(f);
    QPalette p = Grid1->palette();
    p.setColor(QPalette::Base, readOnlyBackColor());
    Grid1->setPalette(p);
    Grid1->setMinimumHeight(twips(2600));
    Grid1->installEventFilter(this);
    connect(Grid1, &GridView::picked, this, &frm_DutySheet_Details::pickGridRow);
    g->addWidget(Grid1, 15, 0, 1, 6);
    root->addWidget(Frame1, 1);

    // Enter walks the inputs in this order; the check boxes and the grid pass it on themselves.
    const QList<QWidget *> order{txt_TourDate,   txt_TourDesc,       Cmb_TourType,     txt_HrsWrkd,
                                 txt_DistToured, txt_FuelPrice_Curr, Chk_P_Rate,       txt_P_Rate,
                                 Chk_D_Rate,     txt_D_Rate,         Chk_NH_Rate,      txt_NH_Rate,
                                 Chk_ParkFee,    txt_ParkFee,        txt_DrvAllowance, Grid1,
                                 txt_TourRate,   txt_MChrg,          txt_FECRate};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    for (QCheckBox *c : {Chk_P_Rate, Chk_D_Rate, Chk_NH_Rate, Chk_ParkFee})
        c->installEventFilter(this);
    installWindowKeys(this, m_buttons);
    resize(twips(16800), twips(9800));
}

void frm_DutySheet_Details::wireFields()
{
    // Figures follow every input that prices them; loading a line blocks this.
    for (QLineEdit *b : {txt_HrsWrkd, txt_DistToured, txt_FECRate, txt_FuelPrice_Curr})
        connect(b, &QLineEdit::textChanged, this, [this] {
            if (!m_loading)
                reprice();
        });
    connect(Cmb_TourType, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            Show_TourCode();
    });
    connect(Chk_ParkFee, &QCheckBox::toggled, this, [this] {
        if (!m_loading)
            Check_ParkFee();
    });

    // On leaving, an emptied box gets its zero back and an amount its two decimals.
    auto onLeave = [this](QLineEdit *b, std::function<QString(const QString &)> rule) {
        connect(b, &QLineEdit::editingFinished, this, [b, rule] {
            const QString t = rule(b->text());
            if (t != b->text())
                b->setText(t);
        });
    };
    auto zeroWhenEmpty = [](const char *zero) {
        return [zero](const QString &t) { return t.trimmed().isEmpty() ? QString::fromLatin1(zero) : t; };
    };
    auto amountForm = [](const QString &t) { return FieldValues::amountBoxForm(t).value_or(t); };
    onLeave(txt_HrsWrkd, zeroWhenEmpty("0"));
    onLeave(txt_DistToured, zeroWhenEmpty("0"));
    onLeave(txt_ParkFee, zeroWhenEmpty("0.00"));
    for (QLineEdit *b : {txt_FuelPrice_Curr, txt_FECRate, txt_TourRate, txt_P_Rate, txt_D_Rate, txt_NH_Rate,
                         txt_DrvAllowance, txt_MChrg})
        onLeave(b, amountForm);
}

bool frm_DutySheet_Details::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Grid1)
                pickGridRow(Grid1->currentIndex().isValid() ? Grid1->currentIndex().row() : -1);
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_DutySheet_Details::ButtonClick(int index)
{
    switch (index) {
    case 1:
        close();
        break;
    case 2:
        Load_Init(true);
        break;
    case 3:
        Save_Record();
        break;
    case 4:
        Delete_Record();
        break;
    default:
        break;
    }
}

bool frm_DutySheet_Details::chart1() const
{
    return lbl_ChartType->text().trimmed() == TourLines::Chart1;
}

// ---------------------------------------------------------------- pricing

void frm_DutySheet_Details::Show_VehBrandFuel_ID()
{
    m_vehicle = TourLines::VehicleFuel{};
    lbl_VehBrand->setText(shown(QString()));
    lbl_FulType->setText(shown(QString()));
    lbl_VehBrandID->setText(shown("0"));
    lbl_FulTypeID->setText(shown("0"));
    txt_FuelPrice_Curr->setText("0.00");
    const auto vehId = readId(lbl_VehID->text());
    if (!vehId)
        return;
    std::optional<TourLines::VehicleFuel> v;
    try {
        BusyCursor busy;
        v = TourLines::vehicleBrandFuel(Db::main(), *vehId);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!v)
        return;
    m_vehicle = *v;
    lbl_VehBrand->setText(shown(v->brand));
    lbl_VehBrandID->setText(shown(QString::number(v->brandId)));
    lbl_FulType->setText(shown(v->fulType));
    lbl_FulTypeID->setText(shown(QString::number(v->fulId)));
    txt_FuelPrice_Curr->setText(v->fuelRate.toString());
}

void frm_DutySheet_Details::Load_TourType()
{
    {
        QSignalBlocker b(Cmb_TourType);
        Cmb_TourType->clear();
    }
    QList<TourLines::TourType> types;
    try {
        BusyCursor busy;
        types = TourLines::chartTourTypes(Db::main(), readId(lbl_Billing_CustomerID->text()).value_or(0),
                                          m_vehicle.brandId, m_vehicle.fulId);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (types.isEmpty())
        return;
    {
        QSignalBlocker b(Cmb_TourType);
        for (const TourLines::TourType &t : types) {
            Cmb_TourType->addItem(t.name, t.id);
            Cmb_TourType->setItemData(Cmb_TourType->count() - 1, t.shortCode, Qt::UserRole + 1);
        }
        Cmb_TourType->setCurrentIndex(0);
    }
    Show_TourCode(); // the first tour type is priced at once
}

void frm_DutySheet_Details::Show_TourCode()
{
    lbl_TourID->setText(shown("0"));
    lbl_TourShortCD->setText(shown(QString()));
    const int i = Cmb_TourType->currentIndex();
    if (i < 0)
        return;
    lbl_TourID->setText(shown(QString::number(Cmb_TourType->itemData(i).toLongLong())));
    lbl_TourShortCD->setText(shown(Cmb_TourType->itemData(i, Qt::UserRole + 1).toString()));
    if (chart1())
        Show_TourCharges_1();
}

void frm_DutySheet_Details::Show_TourCharges_1()
{
    // A new chart row: every rate and charge from it, or zeros when there is none.
    m_rates = TourLines::ChartRates{};
    m_ratesFromLine = false;
    showRates(m_rates);
    for (QLineEdit *b : {txt_TourRate, txt_P_Rate, txt_D_Rate, txt_NH_Rate, txt_DrvAllowance, txt_MChrg})
        b->setText("0.00");
    std::optional<TourLines::ChartRates> row;
    try {
        BusyCursor busy;
        row =
            TourLines::chartRates(Db::main(), readId(lbl_Billing_CustomerID->text()).value_or(0),
                                  m_vehicle.brandId, m_vehicle.fulId, readId(lbl_TourID->text()).value_or(0));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (!row) {
        reprice(); // no rule applies: the figures go to zero rather than keep the last tour type's
        Msg::info(TourLines::missingChartText(lbl_Billing_Customer->text(), Cmb_TourType->currentText(),
                                              lbl_VehBrand->text(), lbl_FulType->text()));
        return;
    }
    m_rates = *row;
    showRates(m_rates);
    txt_TourRate->setText(row->tourRate.toString());
    txt_P_Rate->setText(row->pickupRate.toString());
    txt_D_Rate->setText(row->dropRate.toString());
    txt_NH_Rate->setText(row->nightHoldRate.toString());
    txt_DrvAllowance->setText(row->drvAllowance.toString());
    txt_MChrg->setText(row->maintenance.toString());
    reprice();
}

void frm_DutySheet_Details::showRates(const TourLines::ChartRates &r)
{
    const bool none = !r.priced();
    lbl_ChartTypeID->setText(shown(QString::number(r.chartId)));
    lbl_DF->setText(shown(r.distFixed));
    lbl_Dist->setText(shown(QString::number(r.distUpto)));
    lbl_KMRate->setText(shown(r.kmRate.toString()));
    lbl_DFR->setText(shown(none && r.rateDistFixed.isEmpty() ? QStringLiteral("N") : r.rateDistFixed));
    lbl_RateDistFixed->setText(shown(none ? QStringLiteral("0.00") : QString::number(r.distUpto)));
    lbl_Ex_Rate->setText(shown(r.excessRate.toString()));
    lbl_WrkHrs->setText(shown(TourLines::quantityText(r.wrkHrs)));
    lbl_OTRate->setText(shown(r.otRate.toString()));
    lbl_FuelPrice_Old->setText(shown(r.tenderFuelPrice.toString()));
    lbl_WPFD->setText(shown(r.payFuelDiff));
    lbl_Mileage->setText(shown(TourLines::quantityText(r.mileage)));
    lbl_LubeKM->setText(shown(QString::number(r.lubeKm)));
    lbl_LubeLt->setText(shown(TourLines::quantityText(r.lubeQty)));
    lbl_LubeRate->setText(shown(r.lubeRate.toString()));
}

void frm_DutySheet_Details::showCharges(const TourLines::TourCharges &c)
{
    lbl_OTHrs->setText(shown(TourLines::quantityText(c.otHours)));
    lbl_OTAmount->setText(shown(c.otAmount.toString()));
    lbl_FD->setText(shown(c.fuelDiff.toString()));
    lbl_CondDist->setText(shown(QString::number(c.consDist)));
    lbl_KM_CON_DIST->setText(shown(c.kmConsDist.toString()));
    lbl_FEC->setText(shown(c.fecAmount.toString()));
    lbl_Ex_Dist->setText(shown(c.excessDist == 0 ? QStringLiteral("0.00") : QString::number(c.excessDist)));
    lbl_KM_EX_DIST->setText(shown(c.kmExcessDist.toString()));
    lbl_KMAmount->setText(shown(c.kmAmount1.toString()));
    lbl_KMAmount2->setText(shown(c.kmAmount2.toString()));
    lbl_KMAmount_Total->setText(shown(c.totalKmAmount.toString()));
    lbl_TotlLube->setText(shown(TourLines::quantityText(c.lubeTotQty)));
    lbl_LubeAmount->setText(shown(c.lubeAmount.isZero() ? QStringLiteral("0") : c.lubeAmount.toString()));
}

TourLines::TourInputs frm_DutySheet_Details::inputs() const
{
    // A box that holds no number yet (emptied to type anew) counts as 0; leaving it puts the 0 back.
    auto amount = [](const QLineEdit *b) { return readAmount(b->text()).value_or(Money()); };
    TourLines::TourInputs in;
    in.distToured = readId(txt_DistToured->text()).value_or(0);
    in.hoursWorked = TourLines::readQuantity(txt_HrsWrkd->text()).value_or(0);
    in.fecRate = amount(txt_FECRate);
    in.currentFuelPrice = amount(txt_FuelPrice_Curr);
    in.tourAmount = amount(txt_TourRate);
    in.pickup = Chk_P_Rate->isChecked();
    in.pickupAmount = amount(txt_P_Rate);
    in.drop = Chk_D_Rate->isChecked();
    in.dropAmount = amount(txt_D_Rate);
    in.nightHold = Chk_NH_Rate->isChecked();
    in.nightHoldAmount = amount(txt_NH_Rate);
    in.parkFee = Chk_ParkFee->isChecked();
    in.parkFeeAmount = amount(txt_ParkFee);
    in.drvAllowance = amount(txt_DrvAllowance);
    in.maintenance = amount(txt_MChrg);
    return in;
}

void frm_DutySheet_Details::reprice()
{
    // A customer on rate chart 2 is not priced here: its charges are typed, overtime and distance stay 0.
    showCharges(TourLines::priceTourLine(chart1() ? m_rates : TourLines::ChartRates{}, inputs()));
}

// ---------------------------------------------------------------- the line

void frm_DutySheet_Details::Load_Init(bool newLine)
{
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        if (newLine)
            lbl_SerialID->setText(shown("0"));
        txt_TourDate->setDate(Clock::today());
        txt_TourDesc->clear();
        txt_HrsWrkd->setText("0");
        txt_FECRate->setText("0.00");
        txt_DistToured->setText("0");
        txt_ParkFee->setText("0.00");
        for (QCheckBox *c : {Chk_P_Rate, Chk_D_Rate, Chk_NH_Rate, Chk_ParkFee})
            c->setChecked(false);
        Check_ParkFee();
    }
    // After a line was called back the rates are that line's own; a new line is priced from the chart again.
    if (newLine && m_ratesFromLine) {
        m_ratesFromLine = false;
        Show_TourCode();
    }
    reprice();
}

void frm_DutySheet_Details::Check_ParkFee()
{
    if (Chk_ParkFee->isChecked()) {
        setReadOnlyLook(txt_ParkFee, false);
        txt_ParkFee->setFocus();
    } else {
        setReadOnlyLook(txt_ParkFee, true);
        txt_ParkFee->setText("0.00");
    }
}

TourLines::TourLineEntry frm_DutySheet_Details::entry() const
{
    TourLines::TourLineEntry e;
    e.docNo = readId(lbl_DocNO->text()).value_or(0);
    e.tourId = readId(lbl_SerialID->text()).value_or(0);
    e.tourDate = txt_TourDate->date();
    e.tourTypeId = readId(lbl_TourID->text()).value_or(0);
    e.tourType = Cmb_TourType->currentText();
    e.tourDesc = txt_TourDesc->text().trimmed();
    e.custId = readId(lbl_Billing_CustomerID->text()).value_or(0);
    e.partyName = lbl_Billing_Customer->text().trimmed();
    e.chart1 = chart1();
    e.vehId = readId(lbl_VehID->text()).value_or(0);
    e.brandId = m_vehicle.brandId;
    e.fulId = m_vehicle.fulId;
    e.brand = lbl_VehBrand->text().trimmed();
    e.fulType = lbl_FulType->text().trimmed();
    e.rates = m_rates;
    e.inputs = inputs();
    return e;
}

TourLines::LineTexts frm_DutySheet_Details::lineTexts() const
{
    TourLines::LineTexts t;
    t.docNo = lbl_DocNO->text();
    t.docDate = lbl_DocDate->text();
    t.customerName = lbl_CustomerName->text();
    t.billTo = lbl_Billing_Customer->text();
    t.tourDate = Clock::formatDate(txt_TourDate->date());
    t.tourDesc = txt_TourDesc->text();
    t.tourType = Cmb_TourType->currentText();
    t.tourAmount = readAmount(txt_TourRate->text()).value_or(Money());
    t.otAmount = readAmount(lbl_OTAmount->text()).value_or(Money());
    t.kmAmount = readAmount(lbl_KMAmount_Total->text()).value_or(Money());
    return t;
}

// A tour line's write named by its sheet, looked for in the list of duty sheets when its COMMIT lost its
// answer.
static RegisterWindow::SaveNaming lineNaming(const QString &what, const QLabel *docNo)
{
    const qint64 no = readId(docNo->text()).value_or(0);
    return {QStringLiteral("%1 of %2 No %3").arg(what, DutySheet::DocCode).arg(no), DutySheet::DocCode, no};
}

void frm_DutySheet_Details::Save_Record()
{
    if (!figuresHold(this))
        return;
    TourLines::TourLineEntry e = entry();
    if (const auto refused = TourLines::checkEntry(e)) {
        Msg::refused(*refused, this);
        return;
    }
    try {
        if (const auto why = TourLines::refusalBeforeSave(Db::main(), e)) {
            Msg::info(*why);
            return;
        }
    } catch (const DbError &x) {
        Msg::info(x.text());
        return;
    }
    if (!Msg::ask(TourLines::saveQuestion(lineTexts())))
        return;
    const auto write = [&] {
        BusyCursor busy;
        if (e.tourId <= 0) {
            // The id stays on the window even when the write fails, so the next save uses it.
            e.tourId = TourLines::drawTourId(Db::main());
            lbl_SerialID->setText(shown(QString::number(e.tourId)));
        }
        TourLines::writeTourLine(Db::main(), e, Login().Login_FullName, Clock::today());
    };
    if (!RegisterWindow::saving(this, write,
                                [this] { return lineNaming(QStringLiteral("The tour line"), lbl_DocNO); }))
        return;
    Msg::info(TourLines::savedText(lbl_SerialID->text(), lineTexts()));
    Show_Record(); // the line as stored, with its id: a second save changes the same line
    emit saved();
}

void frm_DutySheet_Details::Delete_Record()
{
    const qint64 id = readId(lbl_SerialID->text()).value_or(0);
    if (id < 1) {
        Msg::info(TourLines::NothingToDelete);
        return;
    }
    if (!Msg::ask(TourLines::deleteQuestion(lineTexts())))
        return;
    const auto write = [&] {
        BusyCursor busy;
        TourLines::deleteTourLine(Db::main(), readId(lbl_DocNO->text()).value_or(0), id);
    };
    if (!RegisterWindow::saving(this, write, [this] {
            return lineNaming(QStringLiteral("The deletion of the tour line"), lbl_DocNO);
        }))
        return;
    Msg::info(TourLines::Deleted);
    Load_Init(true);
    Load_Grid1();
    emit saved();
}

// ---------------------------------------------------------------- list and recall

void frm_DutySheet_Details::Load_EmptyGrid1()
{
    Grid1->setColumns(detailColumns());
    Grid1->rows()->setPlaceholder(placeholderRow());
}

void frm_DutySheet_Details::Load_Grid1()
{
    Load_EmptyGrid1();
    const auto docNo = readId(lbl_DocNO->text());
    if (!docNo)
        return;
    QList<TourLines::TourLine> lines;
    try {
        BusyCursor busy;
        lines = TourLines::sheetTourLines(Db::main(), *docNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (lines.isEmpty())
        return;
    GridModel *rows = Grid1->rows();
    rows->setPlaceholder({});
    for (int i = 0; i < lines.size(); ++i) {
        const TourLines::TourLine &l = lines.at(i);
        rows->appendRow(tourLineRow(i + 1, l,
                                    {asStored(l.drvAllowance), asStored(l.maintenanceChrg),
                                     QVariant::fromValue(Money::fromText(l.consDist)), asStored(l.lubeRate),
                                     l.lubeTotQty}));
    }
}

void frm_DutySheet_Details::pickGridRow(int row)
{
    // The cell as shown: the empty list's "0" there starts a new line, the blank row after lines does
    // nothing.
    const QString id = Grid1->text(row, 2).trimmed();
    if (id.isEmpty())
        return;
    lbl_SerialID->setText(shown(id));
    Show_Record();
}

void frm_DutySheet_Details::Show_Record()
{
    Load_Init(false);
    const auto id = readId(lbl_SerialID->text());
    if (!id)
        return;
    std::optional<TourLines::StoredTourLine> line;
    try {
        BusyCursor busy;
        line = TourLines::loadTourLine(Db::main(), *id);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!line)
        return;
    {
        // The line exactly as stored: nothing is priced again while it is put in.
        QScopedValueRollback<bool> loading(m_loading, true);
        const QSignalBlocker block(Cmb_TourType);
        m_rates = line->rates;
        m_ratesFromLine = true;
        showRates(line->rates);
        txt_TourDate->setDate(line->tourDate);
        int i = Cmb_TourType->findData(line->tourTypeId);
        if (i < 0) {
            Cmb_TourType->addItem(line->tourType, line->tourTypeId);
            i = Cmb_TourType->count() - 1;
            Cmb_TourType->setItemData(i, line->shortCode, Qt::UserRole + 1);
        }
        Cmb_TourType->setCurrentIndex(i);
        lbl_TourID->setText(shown(QString::number(line->tourTypeId)));
        lbl_TourShortCD->setText(shown(line->shortCode));
        const TourLines::TourInputs &in = line->inputs;
        txt_TourDesc->setText(line->tourDesc);
        txt_TourRate->setText(in.tourAmount.toString());
        txt_HrsWrkd->setText(TourLines::quantityText(in.hoursWorked));
        txt_DistToured->setText(QString::number(in.distToured));
        txt_FuelPrice_Curr->setText(in.currentFuelPrice.toString());
        txt_FECRate->setText(in.fecRate.toString());
        Chk_P_Rate->setChecked(in.pickup);
        Chk_D_Rate->setChecked(in.drop);
        Chk_NH_Rate->setChecked(in.nightHold);
        Chk_ParkFee->setChecked(in.parkFee);
        Check_ParkFee();
        txt_ParkFee->setText(in.parkFeeAmount.toString());
        txt_P_Rate->setText(in.pickupAmount.toString());
        txt_D_Rate->setText(in.dropAmount.toString());
        txt_NH_Rate->setText(in.nightHoldAmount.toString());
        txt_DrvAllowance->setText(in.drvAllowance.toString());
        txt_MChrg->setText(in.maintenance.toString());
        showCharges(line->charges);
    }
    Load_Grid1();
}
