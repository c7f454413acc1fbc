#include "registration/frm_VehicleOwner.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "registration/frm_Search_VehicleOwner.h"
#include "registration/frm_VehicleOwner_WebAccess.h"
#include "registration/frm_Vehicle_Driver_Registration.h"
#include "registration/frm_Vehicle_Registration.h"
#include "registration/owner_grids.h"
#include "registration/owners_data.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registers.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

using RegisterWindow::BusyCursor;

frm_VehicleOwner::frm_VehicleOwner(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_VehicleOwner");
    requireRegisters(this, {Registers::Register::PartyType});
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("VEHICLE OWNER MAINTENANCE");

    Toolbar1 = RegisterWindow::makeToolbar(this, {"Close { ESC }", "New Record { F2 }", "Save Record { F3 }",
                                                  "Search Record { F4 }", "Vehicle Maintenance { F5 }",
                                                  "Driver Maintenance { F6 }", "Web Access { F7 }"});

    auto *fields = new QWidget(this);
    auto *form = new QGridLayout(fields);
    int row = 0;
    auto caption = [&](const QString &text, QWidget *box) {
        auto *l = new QLabel(text, fields);
        l->setBuddy(box);
        form->addWidget(l, row, 0);
    };
    auto addBox = [&](const QString &text, const QString &name, int maxLength) {
        auto *box = new QLineEdit(fields);
        box->setObjectName(name);
        box->setMaxLength(maxLength);
        caption(text, box);
        form->addWidget(box, row++, 1, 1, 2);
        return box;
    };
    lbl_VO_ID = RegisterWindow::makeReadOnlyLabel("lbl_VO_ID", fields);
    caption("OWNER ID", lbl_VO_ID);
    form->addWidget(lbl_VO_ID, row++, 1);
    txt_VO_Name = addBox("OWNER &NAME", "txt_VO_Name", 190);
    txt_VO_Phone1 = addBox("MO&BILE NO", "txt_VO_Phone1", 10);
    txt_VO_Phone2 = addBox("PHONE NUM - &2", "txt_VO_Phone2", 15);
    txt_VO_Email = addBox("EMAIL A&DDRESS", "txt_VO_Email", 200);
    Cmb_PartyType = new QComboBox(fields);
    Cmb_PartyType->setObjectName("Cmb_PartyType");
    Cmb_PartyType->setEditable(false);
    lbl_PartyTypeID = RegisterWindow::makeReadOnlyLabel("lbl_PartyTypeID", fields);
    caption("PARTY T&YPE", Cmb_PartyType);
    form->addWidget(Cmb_PartyType, row, 1);
    form->addWidget(lbl_PartyTypeID, row++, 2);
    txt_ContPerson = addBox("CONT &PERSON", "txt_ContPerson", 200);
    txt_ContPerson_Phone1 = addBox("PHONE NUM - 1", "txt_ContPerson_Phone1", 15);
    txt_ContPerson_Phone2 = addBox("PHONE NUM - 2", "txt_ContPerson_Phone2", 15);
    txt_PANCardNO = addBox("PAN &CARD NO", "txt_PANCardNO", 30);
    txt_Address = addBox("ADDRESS", "txt_Address", 30);
    lbl_CreationDT = RegisterWindow::makeReadOnlyLabel("lbl_CreationDT", fields);
    caption("CREATION DT", lbl_CreationDT);
    form->addWidget(lbl_CreationDT, row++, 1, 1, 2);
    lbl_LstUpdDT = RegisterWindow::makeReadOnlyLabel("lbl_LstUpdDT", fields);
    caption("LAST UPDATION", lbl_LstUpdDT);
    form->addWidget(lbl_LstUpdDT, row++, 1, 1, 2);
    form->setColumnMinimumWidth(1, 260);
    form->setRowStretch(row, 1);

    const QString boldFrame = QStringLiteral("QGroupBox { font-weight: bold; }");
    fraDrivers = new QGroupBox("Driver Details", this);
    fraDrivers->setObjectName("fraDrivers");
    fraDrivers->setStyleSheet(boldFrame);
    Grid1 = new GridView(fraDrivers);
    Grid1->setMinimumSize(twips(11535), twips(5055));
    (new QVBoxLayout(fraDrivers))->addWidget(Grid1);

    fraVehicles = new QGroupBox("&Vehicle Details", this);
    fraVehicles->setObjectName("fraVehicles");
    fraVehicles->setStyleSheet(boldFrame);
    Grid2 = new GridView(fraVehicles, QStringLiteral("Grid2"));
    // Drawn 19935 by 4095 twips; it may give a little of that so the window fits a 1366 by 768 screen whole.
    Grid2->setMinimumSize(twips(18000), twips(3900));
    (new QVBoxLayout(fraVehicles))->addWidget(Grid2);

    auto *upper = new QHBoxLayout;
    upper->addWidget(fields);
    upper->addWidget(fraDrivers, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setMenuBar(Toolbar1);
    outer->addLayout(upper);
    outer->addWidget(fraVehicles, 1);

    applyInputRule(txt_VO_Name, InputRule::UpperCase);
    applyInputRule(txt_VO_Phone1, InputRule::Digits);
    applyInputRule(txt_VO_Phone2, InputRule::Digits);
    applyInputRule(txt_ContPerson_Phone1, InputRule::Digits);
    applyInputRule(txt_ContPerson_Phone2, InputRule::Digits);
    applyInputRule(txt_PANCardNO, InputRule::UpperCase);
    applyInputRule(txt_Address, InputRule::UpperCase);
    for (QLineEdit *box : {txt_VO_Name, txt_VO_Phone1, txt_VO_Phone2, txt_VO_Email, txt_ContPerson_Phone1,
                           txt_ContPerson_Phone2, txt_PANCardNO, txt_Address})
        Select_Text(box);

    const QList<QAction *> buttons = Toolbar1->actions();
    installWindowKeys(this, buttons);
    // Enter in the address box does nothing; installed after the window keys so that it sees the key first.
    txt_Address->installEventFilter(this);

    connect(buttons.at(0), &QAction::triggered, this, [this] { RegisterWindow::closeWindow(this); });
    connect(buttons.at(1), &QAction::triggered, this, &frm_VehicleOwner::newOwner);
    connect(buttons.at(2), &QAction::triggered, this, &frm_VehicleOwner::Save_Record);
    connect(buttons.at(3), &QAction::triggered, this, &frm_VehicleOwner::searchOwner);
    connect(buttons.at(4), &QAction::triggered, this, [this] { makeVehicleWindow()->exec(); });
    connect(buttons.at(5), &QAction::triggered, this, [this] { makeDriverWindow()->exec(); });
    connect(buttons.at(6), &QAction::triggered, this, [this] { makeWebAccessWindow()->exec(); });
    connect(Cmb_PartyType, &QComboBox::currentIndexChanged, this, &frm_VehicleOwner::Show_PartyID);

    Picker::registerCaller(frm_Search_VehicleOwner::PickerName, frm_Search_VehicleOwner::OwnerWindowCode,
                           this, [this](const QString &text) {
                               lbl_VO_ID->setText(text);
                               Show_Record();
                           });

    Form_Load();
}

QAction *frm_VehicleOwner::button(int n) const
{
    return Toolbar1->actions().value(n - 1);
}

bool frm_VehicleOwner::eventFilter(QObject *o, QEvent *e)
{
    if (o == txt_Address && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(o, e);
}

void frm_VehicleOwner::Form_Load()
{
    Load_PartyType();
    Load_Init(true);
    Load_EmptyGrid1();
    Load_EmptyGrid2();
}

void frm_VehicleOwner::Load_PartyType()
{
    QSignalBlocker quiet(Cmb_PartyType);
    Cmb_PartyType->clear();
    QList<Owners::Choice> types;
    try {
        BusyCursor busy;
        types = Owners::partyTypes(Db::main());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    for (const Owners::Choice &t : types)
        Cmb_PartyType->addItem(t.name, t.id);
    if (types.isEmpty()) {
        Cmb_PartyType->setCurrentIndex(-1);
        return;
    }
    Cmb_PartyType->setCurrentIndex(0);
    quiet.unblock();
    Show_PartyID();
}

void frm_VehicleOwner::Show_PartyID()
{
    // The id travels with the entry, so two party types of the same name are never confused.
    const QVariant id = Cmb_PartyType->currentData();
    lbl_PartyTypeID->setText(id.isValid() ? RegisterWindow::idText(id.toLongLong()) : QStringLiteral(" 0"));
}

void frm_VehicleOwner::Load_Init(bool newRecord)
{
    if (newRecord) {
        lbl_VO_ID->setText(" 0");
        setOwnerButtons(false);
    }
    for (QLineEdit *box : {txt_VO_Name, txt_VO_Phone1, txt_VO_Phone2, txt_PANCardNO, txt_VO_Email,
                           txt_ContPerson, txt_ContPerson_Phone1, txt_ContPerson_Phone2, txt_Address})
        box->clear();
    lbl_CreationDT->clear();
    lbl_LstUpdDT->clear();
}

void frm_VehicleOwner::setOwnerButtons(bool enabled)
{
    for (int n = 5; n <= 7; ++n)
        button(n)->setEnabled(enabled);
}

qint64 frm_VehicleOwner::ownerId() const
{
    return RegisterWindow::idOf(lbl_VO_ID);
}

void frm_VehicleOwner::newOwner()
{
    Load_Init(true);
    Load_EmptyGrid1();
    Load_EmptyGrid2();
}

void frm_VehicleOwner::searchOwner()
{
    Login().SrcVO_Caller = frm_Search_VehicleOwner::OwnerWindowCode;
    ListWindows::openPicker(frm_Search_VehicleOwner::PickerName, this);
}

void frm_VehicleOwner::Save_Record()
{
    Owners::OwnerInput in;
    in.name = txt_VO_Name->text();
    in.phone1 = txt_VO_Phone1->text();
    in.phone2 = txt_VO_Phone2->text();
    in.email = txt_VO_Email->text();
    if (Cmb_PartyType->currentIndex() >= 0)
        in.partyTypeId = Cmb_PartyType->currentData().toLongLong();
    in.contPerson = txt_ContPerson->text();
    in.contPhone1 = txt_ContPerson_Phone1->text();
    in.contPhone2 = txt_ContPerson_Phone2->text();
    in.panNo = txt_PANCardNO->text();
    in.address = txt_Address->text();

    RegisterWindow::SaveSteps steps;
    steps.window = this;
    steps.checks = [this, &in] {
        if (const auto refusal = Owners::checkOwner(in)) {
            Msg::refused(*refusal, this);
            return false;
        }
        return true;
    };
    steps.confirmation =
        QStringList{"YOU ABOUT TO UPDATE VEHICLE OWNER ....", QString(50, '-'),
                    " OWNER NAME : " + in.name.trimmed(),     " PHONE 1 : " + in.phone1.trimmed(),
                    " PHONE 2 : " + in.phone2.trimmed(),      " PAN CARD : " + in.panNo.trimmed(),
                    " EMAIL ADD : " + in.email.trimmed(),     " ARE YOU SURE WANT TO PROCEED (Y/N) ? "}
            .join("\r\n");
    steps.counterCode = Owners::OwnerCounter;
    steps.idLabel = lbl_VO_ID;
    steps.write = [this, &in](qint64 id) {
        Owners::saveOwner(id, in, Login().Login_FullName, Clock::today(), Db::main(),
                          m_loaded.found && m_loaded.id.toLongLong() == id ? &m_loaded : nullptr);
    };
    steps.successText = [this, &in] {
        return QStringList{"UPDATION SUCCESSFULLY DONE ....",
                           " VEHICLE OWNER ID : " + QString::number(ownerId()),
                           " VEHICLE OWNER NAME : " + in.name.trimmed()}
            .join("\r\n");
    };
    steps.successKind = Msg::Kind::Plain;
    steps.successTitle = Msg::AppTitle;
    steps.afterSave = [this] { Show_Record(); };
    RegisterWindow::save(steps);
}

void frm_VehicleOwner::Show_Record()
{
    Load_Init(false);
    RegisterWindow::LoadSteps steps;
    steps.idLabel = lbl_VO_ID;
    steps.show = [this](qint64 id) {
        // Read before the record: a save made in between then refuses rather than being overwritten.
        m_loaded = Owners::storedOwner(id, Db::main());
        const std::optional<Owners::OwnerRecord> owner = Owners::loadOwner(id, Db::main());
        if (owner)
            showOwner(*owner);
        return owner.has_value();
    };
    steps.notFoundText = [](qint64 id) {
        return "VEHICLE OWNER ID " + QString::number(id) + " NOT FOUND ....";
    };
    steps.newRecord = [this] { newOwner(); };
    if (RegisterWindow::load(steps)) {
        Load_Grid1();
        Load_Grid2();
        setOwnerButtons(true);
    }
}

void frm_VehicleOwner::showOwner(const Owners::OwnerRecord &owner)
{
    const Owners::OwnerInput &v = owner.values;
    txt_VO_Name->setText(v.name);
    txt_VO_Phone1->setText(v.phone1);
    txt_VO_Phone2->setText(v.phone2);
    txt_PANCardNO->setText(v.panNo);
    txt_VO_Email->setText(v.email);
    int index = v.partyTypeId ? Cmb_PartyType->findData(*v.partyTypeId) : -1;
    if (index < 0 && v.partyTypeId && !owner.partyCategory.isEmpty()) {
        // A party type added since the list was read.
        Cmb_PartyType->addItem(owner.partyCategory, *v.partyTypeId);
        index = Cmb_PartyType->count() - 1;
    }
    Cmb_PartyType->setCurrentIndex(index);
    Show_PartyID();
    txt_ContPerson->setText(v.contPerson);
    txt_ContPerson_Phone1->setText(v.contPhone1);
    txt_ContPerson_Phone2->setText(v.contPhone2);
    txt_Address->setText(v.address);
    lbl_LstUpdDT->setText(Owners::stampText(owner.updated));
    lbl_CreationDT->setText(Owners::stampText(owner.created));
}

void frm_VehicleOwner::Load_EmptyGrid1()
{
    OwnerGrids::setupDrivers(Grid1, 2500);
}

void frm_VehicleOwner::Load_EmptyGrid2()
{
    OwnerGrids::setupVehicles(Grid2, "ACTIVE");
}

void frm_VehicleOwner::Load_Grid1()
{
    Load_EmptyGrid1();
    OwnerGrids::loadDrivers(Grid1, ownerId());
}

void frm_VehicleOwner::Load_Grid2()
{
    Load_EmptyGrid2();
    OwnerGrids::loadVehicles(Grid2, ownerId(), Owners::VehicleOrder::ByBrand);
}

frm_Vehicle_Registration *frm_VehicleOwner::makeVehicleWindow()
{
    auto *w = new frm_Vehicle_Registration(ownerId(), txt_VO_Name->text().trimmed(), this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    connect(w, &frm_Vehicle_Registration::vehicleSaved, this, &frm_VehicleOwner::Load_Grid2);
    return w;
}

frm_Vehicle_Driver_Registration *frm_VehicleOwner::makeDriverWindow()
{
    auto *w = new frm_Vehicle_Driver_Registration(ownerId(), txt_VO_Name->text().trimmed(), this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    connect(w, &frm_Vehicle_Driver_Registration::driverSaved, this, &frm_VehicleOwner::Load_Grid1);
    return w;
}

frm_VehicleOwner_WebAccess *frm_VehicleOwner::makeWebAccessWindow()
{
    auto *w = new frm_VehicleOwner_WebAccess(ownerId(), txt_VO_Name->text().trimmed(), this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}
