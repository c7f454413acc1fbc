#include "registration/frm_Vehicle_Registration.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "registration/owner_grids.h"
#include "registration/owners_data.h"
#include "registration/picker_grid.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registers.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

using RegisterWindow::BusyCursor;

namespace {

// A master list: a blank first entry, then the names with their ids as item data.
void fillLookup(QComboBox *box, const std::function<QList<Owners::Choice>()> &read)
{
    QSignalBlocker quiet(box);
    box->clear();
    QList<Owners::Choice> rows;
    try {
        BusyCursor busy;
        rows = read();
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (rows.isEmpty())
        return;
    box->addItem(" ");
    for (const Owners::Choice &c : rows)
        box->addItem(c.name, c.id);
}

void showLookupId(const QComboBox *box, QLabel *idLabel)
{
    const QVariant id = box->currentData();
    idLabel->setText(id.isValid() ? RegisterWindow::idText(id.toLongLong()) : QStringLiteral(" 0"));
}

Owners::Choice chosenOwner(const QComboBox *box)
{
    return Owners::Choice{box->currentData().toLongLong(), box->currentText().trimmed()};
}

// Selects the entry of a stored id; a master row added since the list was read is added to it.
void selectStored(QComboBox *box, const Owners::Choice &stored)
{
    int index = box->findData(stored.id);
    if (index < 0 && !stored.name.isEmpty()) {
        box->addItem(stored.name, stored.id);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

frm_Vehicle_Registration::frm_Vehicle_Registration(qint64 ownerId, const QString &ownerName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ownerId(ownerId), m_ownerName(ownerName.trimmed())
{
    setObjectName("frm_Vehicle_Registration");
    requireRegisters(this,
                     {Registers::Register::Brand, Registers::Register::Fuel, Registers::Register::Colour});
    setWindowTitle("VEHICLE MAINTENANCE");
    setModal(true);

    Toolbar1 =
        RegisterWindow::makeToolbar(this, {"Close { ESC }", "New Record { F2 }", "Save Record { F3 }"});
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *form = new QGridLayout(Frame1);
    int row = 0;
    auto caption = [&](const QString &text) { form->addWidget(new QLabel(text, Frame1), row, 0); };
    auto readOnly = [&](const QString &text, const QString &name) {
        QLabel *l = RegisterWindow::makeReadOnlyLabel(name, Frame1);
        caption(text);
        form->addWidget(l, row++, 1, 1, 2);
        return l;
    };
    auto lookup = [&](const QString &text, const QString &name, const QString &idName, QLabel *&idLabel) {
        auto *box = new QComboBox(Frame1);
        box->setObjectName(name);
        idLabel = RegisterWindow::makeReadOnlyLabel(idName, Frame1);
        caption(text);
        form->addWidget(box, row, 1);
        form->addWidget(idLabel, row++, 2);
        return box;
    };
    auto textBox = [&](const QString &text, const QString &name, int maxLength) {
        auto *box = new QLineEdit(Frame1);
        box->setObjectName(name);
        box->setMaxLength(maxLength);
        caption(text);
        form->addWidget(box, row++, 1, 1, 2);
        applyInputRule(box, InputRule::UpperCase);
        Select_Text(box);
        return box;
    };
    lbl_OwnerID = readOnly("OWNER ID", "lbl_OwnerID");
    lbl_OwnerName = readOnly("OWNER NAME", "lbl_OwnerName");
    lbl_VehicleID = readOnly("VEHICLE ID", "lbl_VehicleID");
    Cmb_VehBrand = lookup("VEHICLE BRAND", "Cmb_VehBrand", "lbl_VehBrandID", lbl_VehBrandID);
    txt_VehRegdNO = textBox("REGISTRATION NO", "txt_VehRegdNO", 100);
    Cmb_FuelType = lookup("VEHCLE FUEL TYPE", "Cmb_FuelType", "lbl_VehFuelTypeID", lbl_VehFuelTypeID);
    Cmb_VehColor = lookup("VEHCLE COLOR", "Cmb_VehColor", "lbl_VehColorID", lbl_VehColorID);
    txt_InsuranceCertNO = textBox("INSURANCE CERT NO", "txt_InsuranceCertNO", 70);
    txt_FitnessCertNO = textBox("FITNESS CERT NO", "txt_FitnessCertNO", 70);
    txt_PollutionCertNO = textBox("POLLUTION CERT NO", "txt_PollutionCertNO", 70);
    Cmb_Active = new QComboBox(Frame1);
    Cmb_Active->setObjectName("Cmb_Active");
    caption("ACTIVE (Y/N)");
    form->addWidget(Cmb_Active, row++, 1);
    lbl_CreatedOn = readOnly("CREATED ON - BY", "lbl_CreatedOn");
    lbl_UpdatedOn = readOnly("UPDATE ON - BY", "lbl_UpdatedOn");
    form->setColumnStretch(1, 1);
    form->setColumnMinimumWidth(2, 80);
    Grid1 = new GridView(Frame1);
    form->addWidget(Grid1, row++, 0, 1, 3);
    form->setRowStretch(row - 1, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setMenuBar(Toolbar1);
    outer->addWidget(Frame1);
    setFixedSize(900, 640);

    setTabOrder(Cmb_VehBrand, txt_VehRegdNO);
    setTabOrder(txt_VehRegdNO, Cmb_FuelType);
    setTabOrder(Cmb_FuelType, Cmb_VehColor);
    setTabOrder(Cmb_VehColor, txt_InsuranceCertNO);
    setTabOrder(txt_InsuranceCertNO, txt_FitnessCertNO);
    setTabOrder(txt_FitnessCertNO, txt_PollutionCertNO);
    setTabOrder(txt_PollutionCertNO, Grid1);
    setTabOrder(Grid1, Cmb_Active);

    const QList<QAction *> buttons = Toolbar1->actions();
    installWindowKeys(this, buttons);
    connect(buttons.at(0), &QAction::triggered, this, &QDialog::close);
    connect(buttons.at(1), &QAction::triggered, this, [this] { Load_Init(true); });
    connect(buttons.at(2), &QAction::triggered, this, &frm_Vehicle_Registration::Save_Record);
    connect(Cmb_VehBrand, &QComboBox::currentIndexChanged, this,
            [this] { showLookupId(Cmb_VehBrand, lbl_VehBrandID); });
    connect(Cmb_FuelType, &QComboBox::currentIndexChanged, this,
            [this] { showLookupId(Cmb_FuelType, lbl_VehFuelTypeID); });
    connect(Cmb_VehColor, &QComboBox::currentIndexChanged, this,
            [this] { showLookupId(Cmb_VehColor, lbl_VehColorID); });
    RegisterWindow::onGridPick(Grid1, [this] { pickFromGrid(); });
    RegisterWindow::centreOnFirstShow(this);

    Form_Load();
}

QAction *frm_Vehicle_Registration::button(int n) const
{
    return Toolbar1->actions().value(n - 1);
}

void frm_Vehicle_Registration::Form_Load()
{
    Load_Active();
    Load_VehBrand();
    Load_VehColor();
    Load_FuelType();
    lbl_OwnerID->setText(RegisterWindow::idText(m_ownerId));
    lbl_OwnerName->setText(" " + m_ownerName);
    Load_EmptyGrid1();
    Load_Init(true);
    Load_Grid1();
}

void frm_Vehicle_Registration::Load_Active()
{
    Cmb_Active->clear();
    Cmb_Active->addItems({"Y", "N"});
    Cmb_Active->setCurrentIndex(0);
}

void frm_Vehicle_Registration::Load_VehBrand()
{
    fillLookup(Cmb_VehBrand, [] { return Owners::vehicleBrands(Db::main()); });
}

void frm_Vehicle_Registration::Load_FuelType()
{
    fillLookup(Cmb_FuelType, [] { return Owners::fuelTypes(Db::main()); });
}

void frm_Vehicle_Registration::Load_VehColor()
{
    fillLookup(Cmb_VehColor, [] { return Owners::vehicleColors(Db::main()); });
}

void frm_Vehicle_Registration::Load_Init(bool newRecord)
{
    if (newRecord)
        lbl_VehicleID->setText(" 0");
    for (QLineEdit *box : {txt_VehRegdNO, txt_InsuranceCertNO, txt_FitnessCertNO, txt_PollutionCertNO})
        box->clear();
    lbl_CreatedOn->clear();
    lbl_UpdatedOn->clear();
    Cmb_Active->setCurrentIndex(0);
    for (QComboBox *box : {Cmb_VehBrand, Cmb_FuelType, Cmb_VehColor})
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    showLookupId(Cmb_VehBrand, lbl_VehBrandID);
    showLookupId(Cmb_FuelType, lbl_VehFuelTypeID);
    showLookupId(Cmb_VehColor, lbl_VehColorID);
    Cmb_VehBrand->setFocus();
}

void frm_Vehicle_Registration::Save_Record()
{
    Owners::VehicleInput in;
    in.brand = chosenOwner(Cmb_VehBrand);
    in.regdNo = txt_VehRegdNO->text();
    in.fuel = chosenOwner(Cmb_FuelType);
    in.color = chosenOwner(Cmb_VehColor);
    in.insuranceNo = txt_InsuranceCertNO->text();
    in.fitnessNo = txt_FitnessCertNO->text();
    in.pollutionNo = txt_PollutionCertNO->text();
    in.active = Cmb_Active->currentText().trimmed();

    RegisterWindow::SaveSteps steps;
    steps.window = this;
    steps.checks = [this, &in] {
        if (const auto refusal = Owners::checkVehicle(in)) {
            Msg::refused(*refusal, this);
            return false;
        }
        try {
            // Before a number is drawn: a vehicle needs an owner that exists.
            if (!Owners::ownerExists(m_ownerId, Db::main())) {
                Msg::info("VEHICLE OWNER " + QString::number(m_ownerId) + " IS NOT REGISTERED ....");
                return false;
            }
        } catch (const DbError &e) {
            Msg::info(e.text());
            return false;
        }
        return true;
    };
    const QStringList details{" OWNER NAME : " + m_ownerName, " VEHICLE BRAND : " + in.brand.name,
                              " REGISTRATION NO : " + in.regdNo.trimmed(), " FUEL TYPE : " + in.fuel.name,
                              " VEHICLE COLOR : " + in.color.name};
    steps.confirmation = (QStringList{"YOU ARE ABOUT TO UPDATE VEHICLE DETAILS FOR ..."} + details +
                          QStringList{" ACTIVE (Y/N) " + in.active, " ARE YOU SURE WANT TO PROCEED (Y/N) ?"})
                             .join("\r\n");
    steps.counterCode = Owners::VehicleCounter;
    steps.idLabel = lbl_VehicleID;
    steps.write = [this, &in](qint64 id) {
        Owners::saveVehicle(m_ownerId, id, in, Login().Login_FullName, Clock::today(), Db::main(),
                            m_loaded.found && m_loaded.id.toLongLong() == id ? &m_loaded : nullptr);
    };
    steps.successText = [&details] {
        return (QStringList{"UPDATION SUCCESSFULLY DONE ...."} + details).join("\r\n");
    };
    steps.afterSave = [this] {
        Load_Grid1();
        emit vehicleSaved(m_ownerId);
    };
    RegisterWindow::save(steps);
}

void frm_Vehicle_Registration::Show_Record()
{
    Load_Init(false);
    RegisterWindow::LoadSteps steps;
    steps.idLabel = lbl_VehicleID;
    steps.show = [this](qint64 id) {
        // Read before the record: a save made in between then refuses rather than being overwritten.
        m_loaded = Owners::storedVehicle(id, Db::main());
        const std::optional<Owners::VehicleRecord> vehicle = Owners::loadVehicle(m_ownerId, id, Db::main());
        if (vehicle)
            showVehicle(*vehicle);
        return vehicle.has_value();
    };
    steps.notFoundText = [](qint64 id) { return "VEHICLE ID " + QString::number(id) + " NOT FOUND ...."; };
    steps.newRecord = [this] { Load_Init(true); };
    RegisterWindow::load(steps);
}

void frm_Vehicle_Registration::showVehicle(const Owners::VehicleRecord &vehicle)
{
    const Owners::VehicleInput &v = vehicle.values;
    lbl_VehicleID->setText(RegisterWindow::idText(vehicle.id));
    txt_VehRegdNO->setText(v.regdNo);
    txt_InsuranceCertNO->setText(v.insuranceNo);
    txt_FitnessCertNO->setText(v.fitnessNo);
    txt_PollutionCertNO->setText(v.pollutionNo);
    selectStored(Cmb_VehBrand, v.brand);
    selectStored(Cmb_FuelType, v.fuel);
    selectStored(Cmb_VehColor, v.color);
    const int active = Cmb_Active->findText(v.active);
    if (active >= 0)
        Cmb_Active->setCurrentIndex(active);
    lbl_CreatedOn->setText(Owners::stampText(vehicle.created));
    lbl_UpdatedOn->setText(Owners::stampText(vehicle.updated));
}

void frm_Vehicle_Registration::Load_EmptyGrid1()
{
    OwnerGrids::setupVehicles(Grid1, "ACTIVE (Y/N)");
}

void frm_Vehicle_Registration::Load_Grid1()
{
    Load_EmptyGrid1();
    OwnerGrids::loadVehicles(Grid1, m_ownerId, Owners::VehicleOrder::NewestFirst);
}

void frm_Vehicle_Registration::pickFromGrid()
{
    const std::optional<qint64> id = PickerGrid::currentId(Grid1, OwnerGrids::CodeColumn);
    if (!id)
        return;
    lbl_VehicleID->setText(RegisterWindow::idText(*id));
    Show_Record();
}
