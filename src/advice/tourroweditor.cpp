#include "advice/tourroweditor.h"

#include "advice/advicewindow.h"
#include "advice/ancp05_grids.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <iterator>

using FieldValues::readId;
using FieldValues::shown;

namespace {

QLineEdit *tourFigureBox(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(twips(1500));
    applyFigureRule(e, parent->window()->objectName());
    Select_Text(e);
    return e;
}

QCheckBox *check(const char *name, const QString &caption, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

} // namespace

TourRowEditor::TourRowEditor(const Ancp05::Kind &kind, const QString &name, const QString &caption,
                             const Ancp05::SheetDetails &sheet, const QDate &adviceDate, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_sheet(sheet)
{
    setObjectName(name);
    setWindowTitle(caption);
    buildUi();
    lbl_DocNO->setText(shown(QString::number(sheet.sheetNo)));
    lbl_DocDate->setText(shown(Clock::formatDate(adviceDate)));
    lbl_CustomerName->setText(shown(sheet.customerName));
    lbl_Billing_Customer->setText(shown(sheet.billParty));
    lbl_Billing_CustomerID->setText(shown(QString::number(sheet.custId)));
    lbl_VOName->setText(shown(sheet.voName));
    lbl_VOCode->setText(shown(QString::number(sheet.voId)));
    lbl_ChartType->setText(" CHART-2");
    lbl_VehID->setText(shown(QString::number(sheet.vehId)));
    Show_VehBrandFuel_ID();
    Load_TourType();
    Load_Init(true);
    Load_Grid1();
}

QAction *TourRowEditor::button(int index) const
{
    return index >= 1 && index <= m_buttons.size() ? m_buttons.at(index - 1) : nullptr;
}

void TourRowEditor::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    Toolbar1 = RegisterWindow::makePictureToolbar(this, {{QStyle::SP_DialogCloseButton, "Close { ESC }"},
                                                         {QStyle::SP_FileIcon, "New Record { F2 }"},
                                                         {QStyle::SP_DialogSaveButton, ""},
                                                         {QStyle::SP_TrashIcon, "Delete Record"}});
    m_buttons = Toolbar1->actions();
    RegisterWindow::onToolbarClick(Toolbar1, [this](int i) { ButtonClick(i); });
    root->addWidget(Toolbar1);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *g = new QGridLayout(Frame1);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    int rows[3] = {0, 0, 0};
    auto value = [Frame1](const char *name, int width = 1400) {
        QLabel *l = RegisterWindow::makeReadOnlyLabel(QString::fromLatin1(name), Frame1);
        l->setMinimumWidth(twips(width));
        return l;
    };
    auto add = [&](int column, const QString &caption, QWidget *w, QWidget *beside = nullptr) {
        auto *c = new QLabel(caption, Frame1);
        c->setBuddy(w);
        const int r = rows[column]++;
        g->addWidget(c, r, column * 3);
        g->addWidget(w, r, column * 3 + 1);
        if (beside)
            g->addWidget(beside, r, column * 3 + 2);
    };
    lbl_DocNO = value("lbl_DocNO");
    lbl_DocDate = value("lbl_DocDate");
    lbl_SerialID = value("lbl_SerialID");
    txt_TourDate = new QDateEdit(Frame1);
    txt_TourDate->setObjectName("txt_TourDate");
    txt_TourDate->setDisplayFormat("dd/MM/yyyy");
    txt_TourDate->setCalendarPopup(true);
    txt_TourDesc = new QLineEdit(Frame1);
    txt_TourDesc->setObjectName("txt_TourDesc");
    applyInputRule(txt_TourDesc, InputRule::UpperCase);
    Select_Text(txt_TourDesc);
    txt_TourDesc->setMaximumWidth(QWIDGETSIZE_MAX);
    Cmb_TourType = new QComboBox(Frame1);
    Cmb_TourType->setObjectName("Cmb_TourType");
    lbl_TourShortCD = value("lbl_TourShortCD", 900);
    lbl_TourID = value("lbl_TourID", 600);
    txt_HrsWrkd = tourFigureBox("txt_HrsWrkd", Frame1);
    lbl_WrkHrs = value("lbl_WrkHrs");
    lbl_OTHrs = value("lbl_OTHrs");
    // Rates are typed whole; the point of the two-decimal form they are shown in stays editable.
    txt_OTRate = tourFigureBox("txt_OTRate", Frame1);
    lbl_OTAmount = value("lbl_OTAmount");
    txt_DistToured = tourFigureBox("txt_DistToured", Frame1);
    lbl_DF = value("lbl_DF", 500);
    lbl_Dist = value("lbl_Dist", 900);
    add(0, "DOCUMENT NO", lbl_DocNO);
    add(0, "DOCUMENT DATE", lbl_DocDate);
    add(0, "TOUR SERIAL ID", lbl_SerialID);
    add(0, "TOUR &DATE", txt_TourDate);
    add(0, "TOUR D&ESCRIPTION", txt_TourDesc);
    add(0, "TO&UR TYPE", Cmb_TourType);
    add(0, "SHORT CODE", lbl_TourShortCD, lbl_TourID);
    add(0, "HRS WRKD", txt_HrsWrkd);
    add(0, "WORKING HOURS", lbl_WrkHrs);
    add(0, "OVERTIME HRS", lbl_OTHrs);
    add(0, "O.T RATES /-", txt_OTRate);
    add(0, "O.T AMOUNT /-", lbl_OTAmount);
    add(0, "DISTANCE TOURED", txt_DistToured);
    add(0, "DIST FIXED ( KM )", lbl_DF, lbl_Dist);

    lbl_CustomerName = value("lbl_CustomerName", 3000);
    lbl_Billing_Customer = value("lbl_Billing_Customer", 3000);
    lbl_Billing_CustomerID = value("lbl_Billing_CustomerID");
    lbl_VehID = value("lbl_VehID", 800);
    lbl_VOName = value("lbl_VOName", 3000);
    lbl_VOCode = value("lbl_VOCode");
    lbl_CondDist = value("lbl_CondDist");
    lbl_KMRate = value("lbl_KMRate");
    lbl_KMAmount = value("lbl_KMAmount");
    lbl_WPFD = value("lbl_WPFD", 500);
    lbl_FD = value("lbl_FD", 900);
    lbl_KMAmount2 = value("lbl_KMAmount2");
    lbl_KMAmount_Total = value("lbl_KMAmount_Total");
    lbl_LubeKM = value("lbl_LubeKM");
    lbl_LubeLt = value("lbl_LubeLt", 800);
    lbl_LubeRate = value("lbl_LubeRate");
    lbl_TotlLube = value("lbl_TotlLube", 800);
    lbl_LubeAmount = value("lbl_LubeAmount");
    add(1, "CUSTOMER NAME", lbl_CustomerName);
    add(1, "BILLING TO PARTY", lbl_Billing_Customer);
    add(1, "PARTY CODE", lbl_Billing_CustomerID);
    add(1, "VEH ID", lbl_VehID);
    add(1, "V.O NAME", lbl_VOName);
    add(1, "V.O CODE", lbl_VOCode);
    add(1, "CONS DIST ( KM )", lbl_CondDist);
    add(1, "KM RATES /-", lbl_KMRate);
    add(1, "KM AMOUNT - 1 /-", lbl_KMAmount);
    add(1, "WILL PAY FOR FUEL DIFF", lbl_WPFD, lbl_FD);
    add(1, "KM AMOUNT - 2 /-", lbl_KMAmount2);
    add(1, "TOTAL KM AMOUNT /-", lbl_KMAmount_Total);
    add(1, "LUBE KM UPTO ", lbl_LubeKM, lbl_LubeLt);
    add(1, "LUBE RATE / LT", lbl_LubeRate, lbl_TotlLube);
    add(1, "LUBE AMOUNT /- ", lbl_LubeAmount);

    lbl_ChartType = value("lbl_ChartType");
    lbl_ChartTypeID = value("lbl_ChartTypeID");
    lbl_VehBrand = value("lbl_VehBrand", 2000);
    lbl_VehBrandID = value("lbl_VehBrandID", 600);
    lbl_FulType = value("lbl_FulType", 2000);
    lbl_FulTypeID = value("lbl_FulTypeID", 600);
    lbl_FuelPrice_Old = value("lbl_FuelPrice_Old");
    txt_FuelPrice_Curr = tourFigureBox("txt_FuelPrice_Curr", Frame1);
    lbl_Mileage = value("lbl_Mileage");
    txt_TourRate = tourFigureBox("txt_TourRate", Frame1);
    Chk_P_Rate = check("Chk_P_Rate", "AIRPORT PICKUP (Y/N)", Frame1);
    txt_P_Rate = tourFigureBox("txt_P_Rate", Frame1);
    Chk_D_Rate = check("Chk_D_Rate", "AIRPORT DROP (Y/N) ", Frame1);
    txt_D_Rate = tourFigureBox("txt_D_Rate", Frame1);
    Chk_NH_Rate = check("Chk_NH_Rate", "NIGHT HOLD (Y/N)", Frame1);
    txt_NH_Rate = tourFigureBox("txt_NH_Rate", Frame1);
    Chk_ParkFee = check("Chk_ParkFee", "PARKING FEES", Frame1);
    txt_ParkFee = tourFigureBox("txt_ParkFee", Frame1);
    add(2, "FOLLOW CHART ", lbl_ChartType);
    add(2, "FOLLOW CHART ID", lbl_ChartTypeID);
    add(2, "VEHICLE BRAND", lbl_VehBrand, lbl_VehBrandID);
    add(2, "FUEL TYPE", lbl_FulType, lbl_FulTypeID);
    add(2, "FUEL PRICE ( OLD ) ", lbl_FuelPrice_Old);
    add(2, "( CURR ) ", txt_FuelPrice_Curr);
    add(2, "MILEAGE (KM) / LT", lbl_Mileage);
    add(2, "TOUR CHARGES", txt_TourRate);
    const int r = rows[2];
    for (int i = 0; i < 4; ++i) {
        QCheckBox *c = QList<QCheckBox *>{Chk_P_Rate, Chk_D_Rate, Chk_NH_Rate, Chk_ParkFee}.at(i);
        QLineEdit *e = QList<QLineEdit *>{txt_P_Rate, txt_D_Rate, txt_NH_Rate, txt_ParkFee}.at(i);
        g->addWidget(c, r + i, 6);
        g->addWidget(e, r + i, 7);
        e->setAccessibleName(c->text()); // what names the box in a refusal
    }
    root->addWidget(Frame1);

    Grid1 = new GridView(this, "Grid1");
    Grid1->styleAsList();
    root->addWidget(Grid1, 1);
    connect(Grid1, &GridView::picked, this, &TourRowEditor::pickRow);

    // The figures follow every change of their inputs, typed or set.
    for (QLineEdit *e : {txt_HrsWrkd, txt_OTRate, txt_DistToured, txt_FuelPrice_Curr})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!m_filling)
                Calc_RunnChrg();
        });
    connect(Cmb_TourType, &QComboBox::activated, this, [this] { Show_TourCode(); });
    connect(Chk_ParkFee, &QCheckBox::toggled, this, [this] { Check_ParkFee(); });
    connect(txt_HrsWrkd, &QLineEdit::editingFinished, this, [this] { boxLeft(txt_HrsWrkd, false, "0"); });
    connect(txt_DistToured, &QLineEdit::editingFinished, this,
            [this] { boxLeft(txt_DistToured, false, "0"); });
    for (QLineEdit *e : {txt_OTRate, txt_FuelPrice_Curr, txt_TourRate, txt_P_Rate, txt_D_Rate})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { boxLeft(e, true, "0.00"); });
    connect(txt_ParkFee, &QLineEdit::editingFinished, this, [this] { boxLeft(txt_ParkFee, false, "0.00"); });

    QWidget *order[] = {
        txt_TourDate,       txt_TourDesc, Cmb_TourType, txt_HrsWrkd, txt_OTRate, txt_DistToured,
        txt_FuelPrice_Curr, txt_TourRate, Chk_P_Rate,   txt_P_Rate,  Chk_D_Rate, txt_D_Rate,
        Chk_NH_Rate,        txt_NH_Rate,  Chk_ParkFee,  txt_ParkFee, Grid1};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    installWindowKeys(this, m_buttons);
    resize(twips(14100), twips(9800));
}

void TourRowEditor::boxLeft(QLineEdit *e, bool twoDecimals, const QString &empty)
{
    if (e->text().trimmed().isEmpty()) {
        e->setText(empty);
        return;
    }
    if (twoDecimals)
        if (const auto form = FieldValues::amountBoxForm(e->text()); form && *form != e->text())
            e->setText(*form);
}

// ---------------------------------------------------------------- reset

void TourRowEditor::Load_Init(bool newRow)
{
    if (newRow) {
        lbl_SerialID->setText(" 0");
        // A new row is priced from the chart as it stands, also after a recalled row showed its own figures.
        std::optional<Ancp05::Chart2> c;
        if (m_chart.tourTypeId > 0) {
            try {
                c = Ancp05::chartRow(Db::main(), m_sheet.voId, m_vehicle.brandId, m_vehicle.fulId,
                                     m_chart.tourTypeId);
            } catch (const DbError &e) {
                Msg::info(e.text());
            }
        }
        if (c) {
            Ancp05::applyChart(m_chart, *c);
            showChart();
        }
    }
    m_filling = true;
    txt_TourDate->setDate(Clock::today());
    txt_TourDesc->clear();
    txt_HrsWrkd->setText("0");
    txt_DistToured->setText("0");
    txt_ParkFee->setText("0.00");
    for (QCheckBox *c : {Chk_P_Rate, Chk_D_Rate, Chk_NH_Rate, Chk_ParkFee})
        c->setChecked(false);
    m_filling = false;
    Check_ParkFee();
    Calc_RunnChrg();
}

void TourRowEditor::Check_ParkFee()
{
    const bool on = Chk_ParkFee->isChecked();
    txt_ParkFee->setReadOnly(!on);
    setReadOnlyLook(txt_ParkFee, !on);
    if (on) {
        if (!m_filling)
            txt_ParkFee->setFocus();
    } else {
        txt_ParkFee->setText("0.00");
    }
}

// ---------------------------------------------------------------- rate chart 2

void TourRowEditor::Show_VehBrandFuel_ID()
{
    m_vehicle = {};
    try {
        AdviceBusy busy;
        if (const auto v = TourLines::vehicleBrandFuel(Db::main(), m_sheet.vehId))
            m_vehicle = *v;
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    lbl_VehBrand->setText(m_vehicle.brand.isEmpty() ? QString() : shown(m_vehicle.brand));
    lbl_VehBrandID->setText(shown(QString::number(m_vehicle.brandId)));
    lbl_FulType->setText(m_vehicle.fulType.isEmpty() ? QString() : shown(m_vehicle.fulType));
    lbl_FulTypeID->setText(shown(QString::number(m_vehicle.fulId)));
    txt_FuelPrice_Curr->setText(m_vehicle.fuelRate.toString());
}

void TourRowEditor::Load_TourType()
{
    Cmb_TourType->clear();
    try {
        AdviceBusy busy;
        for (const auto &[id, name] :
             Ancp05::chartTourTypes(Db::main(), m_sheet.voId, m_vehicle.brandId, m_vehicle.fulId))
            Cmb_TourType->addItem(name, id);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (Cmb_TourType->count() == 0)
        return;
    Cmb_TourType->setCurrentIndex(0);
    Show_TourCode();
}

void TourRowEditor::Show_TourCode()
{
    m_chart.tourTypeId = Cmb_TourType->currentData().toLongLong();
    m_chart.tourType = Cmb_TourType->currentText();
    lbl_TourID->setText(shown(QString::number(m_chart.tourTypeId)));
    lbl_TourShortCD->clear();
    if (m_chart.tourTypeId > 0)
        Show_TourCharges_1();
}

void TourRowEditor::Show_TourCharges_1()
{
    std::optional<Ancp05::Chart2> c;
    try {
        AdviceBusy busy;
        c = Ancp05::chartRow(Db::main(), m_sheet.voId, m_vehicle.brandId, m_vehicle.fulId,
                             m_chart.tourTypeId);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    m_filling = true;
    const QString tourType = m_chart.tourType;
    const qint64 tourTypeId = m_chart.tourTypeId;
    m_chart = Ancp05::TourInput{};
    m_chart.tourType = tourType;
    m_chart.tourTypeId = tourTypeId;
    txt_TourRate->setText("0.00");
    txt_OTRate->setText("0.00");
    txt_P_Rate->setText("0.00");
    txt_D_Rate->setText("0.00");
    txt_NH_Rate->setText("0.00");
    if (c) {
        Ancp05::applyChart(m_chart, *c);
        lbl_TourShortCD->setText(shown(c->shortCode));
        txt_TourRate->setText(c->tourRate.toString());
        txt_OTRate->setText(c->otRate.toString());
        txt_P_Rate->setText(c->pickupRate.toString());
        txt_D_Rate->setText(c->dropRate.toString());
        txt_NH_Rate->setText(c->nightHoldRate.toString());
    }
    m_filling = false;
    showChart();
    if (!c) {
        Msg::info(Ancp05::noChartText(m_sheet.voName, tourType, m_vehicle.brand, m_vehicle.fulType));
        return;
    }
    Calc_RunnChrg();
}

void TourRowEditor::showChart()
{
    lbl_ChartTypeID->setText(shown(QString::number(m_chart.chartId)));
    lbl_WrkHrs->setText(shown(m_chart.wrkHrs.isEmpty() ? "0" : m_chart.wrkHrs));
    lbl_Mileage->setText(shown(m_chart.mileage.isEmpty() ? "0" : m_chart.mileage));
    lbl_DF->setText(shown(m_chart.distFixed));
    lbl_Dist->setText(shown(m_chart.distUpto.isEmpty() ? "0" : m_chart.distUpto));
    lbl_WPFD->setText(shown(m_chart.wpfd));
    lbl_KMRate->setText(shown(m_chart.kmRate.toString()));
    lbl_FuelPrice_Old->setText(shown(m_chart.tenderFuelPrice.toString()));
    lbl_LubeKM->setText(shown(m_chart.lubeKm.isEmpty() ? "0" : m_chart.lubeKm));
    lbl_LubeLt->setText(shown(m_chart.lubeLt.isEmpty() ? "0" : m_chart.lubeLt));
    lbl_LubeRate->setText(shown(m_chart.lubeRate.toString()));
}

// ---------------------------------------------------------------- figures

Ancp05::TourInput TourRowEditor::gather() const
{
    Ancp05::TourInput in = m_chart;
    in.tourId = readId(lbl_SerialID->text()).value_or(0);
    in.sheetNo = m_sheet.sheetNo;
    in.custId = m_sheet.custId;
    in.vehId = m_sheet.vehId;
    in.brandId = m_vehicle.brandId;
    in.fulId = m_vehicle.fulId;
    in.fulType = m_vehicle.fulType;
    in.tourType = Cmb_TourType->currentText();
    in.tourDate = txt_TourDate->date();
    in.description = txt_TourDesc->text();
    in.tourAmount = txt_TourRate->text();
    in.hrsWrkd = txt_HrsWrkd->text();
    in.otRate = txt_OTRate->text();
    in.distToured = txt_DistToured->text();
    in.currFuelPrice = txt_FuelPrice_Curr->text();
    in.pickup = Chk_P_Rate->isChecked();
    in.drop = Chk_D_Rate->isChecked();
    in.nightHold = Chk_NH_Rate->isChecked();
    in.parking = Chk_ParkFee->isChecked();
    in.pickAmount = txt_P_Rate->text();
    in.dropAmount = txt_D_Rate->text();
    in.nhAmount = txt_NH_Rate->text();
    in.parkFee = txt_ParkFee->text();
    return in;
}

void TourRowEditor::Calc_RunnChrg()
{
    // A figure its box refuses is counted in no amount until it is mended.
    if (holdsRefusedFigure({txt_HrsWrkd, txt_OTRate, txt_DistToured, txt_FuelPrice_Curr})) {
        for (QLabel *l : {lbl_OTHrs, lbl_OTAmount, lbl_CondDist, lbl_KMAmount, lbl_FD, lbl_KMAmount2,
                          lbl_KMAmount_Total, lbl_TotlLube, lbl_LubeAmount})
            l->clear();
        return;
    }
    const Ancp05::TourFigures f = Ancp05::priceTour(gather());
    lbl_OTHrs->setText(shown(TourLines::quantityText(f.otHours)));
    lbl_OTAmount->setText(shown(f.otAmount.toString()));
    lbl_CondDist->setText(shown(QString::number(f.consDist)));
    lbl_KMAmount->setText(shown(f.kmAmount1.toString()));
    lbl_FD->setText(shown(f.fuelDiff.toString()));
    lbl_KMAmount2->setText(shown(f.kmAmount2.toString()));
    lbl_KMAmount_Total->setText(shown(f.kmTotal.toString()));
    lbl_TotlLube->setText(f.lubeQty);
    lbl_LubeAmount->setText(shown(f.lubeAmount.toString()));
}

// ---------------------------------------------------------------- list and recall

void TourRowEditor::Load_Grid1()
{
    m_rows.clear();
    try {
        AdviceBusy busy;
        m_rows = Ancp05::tourRows(Db::main(), m_kind, m_sheet.sheetNo, m_sheet.custId);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    Ancp05Grids::fillTourGrid(Grid1, m_rows);
}

void TourRowEditor::pickRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return; // the placeholder or the blank row after the last
    lbl_SerialID->setText(shown(QString::number(m_rows.at(row).tourId)));
    Show_Record();
}

void TourRowEditor::Show_Record()
{
    const qint64 id = readId(lbl_SerialID->text()).value_or(0);
    Load_Init(false);
    std::optional<TourLines::TourLine> row;
    try {
        AdviceBusy busy;
        row = Ancp05::tourRow(Db::main(), m_kind, m_sheet.sheetNo, id);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!row)
        return;
    // Every stored column comes back, the chart figures the row was priced with included: saved again
    // untouched, the row keeps its amounts. A new tour type chosen afterwards prices it from the chart anew.
    const Ancp05::TourInput in = Ancp05::inputOf(*row);
    m_chart = in;
    m_filling = true;
    const int index = Cmb_TourType->findData(in.tourTypeId);
    if (index >= 0)
        Cmb_TourType->setCurrentIndex(index);
    lbl_TourID->setText(shown(QString::number(in.tourTypeId)));
    lbl_TourShortCD->setText(shown(row->shortCode));
    txt_TourDate->setDate(in.tourDate);
    txt_TourDesc->setText(in.description);
    txt_TourRate->setText(in.tourAmount);
    txt_HrsWrkd->setText(in.hrsWrkd);
    txt_OTRate->setText(in.otRate);
    txt_DistToured->setText(in.distToured);
    txt_FuelPrice_Curr->setText(in.currFuelPrice);
    Chk_P_Rate->setChecked(in.pickup);
    Chk_D_Rate->setChecked(in.drop);
    Chk_NH_Rate->setChecked(in.nightHold);
    Chk_ParkFee->setChecked(in.parking);
    if (in.pickup)
        txt_P_Rate->setText(in.pickAmount);
    if (in.drop)
        txt_D_Rate->setText(in.dropAmount);
    if (in.nightHold)
        txt_NH_Rate->setText(in.nhAmount);
    m_filling = false;
    Check_ParkFee();
    if (in.parking)
        txt_ParkFee->setText(in.parkFee);
    showChart();
    Calc_RunnChrg();
    Load_Grid1();
}

// ---------------------------------------------------------------- save and delete

void TourRowEditor::Save_Record()
{
    if (!figuresHold(this))
        return;
    const Ancp05::TourInput in = gather();
    if (const auto r = Ancp05::tourRefusal(in)) {
        Msg::refused(*r, this);
        return;
    }
    if (!Msg::ask(Ancp05::tourConfirmText(lbl_DocNO->text(), lbl_DocDate->text(), lbl_CustomerName->text(),
                                          lbl_Billing_Customer->text(), in)))
        return;
    qint64 id = 0;
    const auto write = [&] {
        AdviceBusy busy;
        id = Ancp05::saveTourRow(Db::main(), m_kind, in, Login().Login_FullName, Clock::today());
    };
    if (!RegisterWindow::saving(this, write, [&id] { return RegisterWindow::SaveNaming{{}, {}, id}; }))
        return;
    lbl_SerialID->setText(shown(QString::number(id)));
    Msg::info(Ancp05::tourSuccessText(id, lbl_DocNO->text(), lbl_DocDate->text(), lbl_CustomerName->text(),
                                      lbl_Billing_Customer->text(), in));
    Show_Record();
    emit rowsChanged();
}

void TourRowEditor::Delete_Record()
{
    const qint64 id = readId(lbl_SerialID->text()).value_or(0);
    if (id < 1) {
        Msg::info(Ancp05::NothingToDelete);
        return;
    }
    if (!Msg::ask(Ancp05::deleteConfirmText(txt_TourDate->date(), txt_TourDesc->text(),
                                            Cmb_TourType->currentText(), txt_TourRate->text(),
                                            lbl_OTAmount->text(), lbl_KMAmount_Total->text())))
        return;
    bool deleted = false;
    const auto write = [&] {
        AdviceBusy busy;
        deleted = Ancp05::deleteTourRow(Db::main(), m_kind, m_sheet.sheetNo, id);
    };
    if (!RegisterWindow::saving(this, write, [id] {
            return RegisterWindow::SaveNaming{
                QStringLiteral("The deletion of tour row No %1").arg(id), {}, id};
        }))
        return;
    // A row another window deleted meanwhile is no success of this one; the editor starts afresh either way.
    Msg::info(deleted ? Ancp05::Deleted : Ancp05::NotFoundForDeletion);
    Load_Init(true);
    Load_Grid1();
    emit rowsChanged();
}

void TourRowEditor::ButtonClick(int index)
{
    switch (index) {
    case 1:
        reject();
        return;
    case 2:
        Load_Init(true);
        return;
    case 3:
        Save_Record();
        return;
    case 4:
        Delete_Record();
        return;
    default:
        return;
    }
}
