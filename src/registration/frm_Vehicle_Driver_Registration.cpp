#include "registration/frm_Vehicle_Driver_Registration.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "registration/owner_grids.h"
#include "registration/owners_data.h"
#include "registration/picker_grid.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

static constexpr int AddressLimit = 500;

frm_Vehicle_Driver_Registration::frm_Vehicle_Driver_Registration(qint64 ownerId, const QString &ownerName,
                                                                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ownerId(ownerId)
{
    setObjectName("frm_Vehicle_Driver_Registration");
    setWindowTitle("DRIVER MAINTENANCE FORM");
    setModal(true);

    Toolbar1 =
        RegisterWindow::makeToolbar(this, {"Close { ESC }", "New Record { F2 }", "Save Record { F3 }"});
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *form = new QGridLayout(Frame1);
    int row = 0;
    auto caption = [&](const QString &text, QWidget *buddy, Qt::Alignment align = Qt::AlignVCenter) {
        auto *l = new QLabel(text, Frame1);
        l->setBuddy(buddy);
        form->addWidget(l, row, 0, align);
    };
    auto readOnly = [&](const QString &text, const QString &name) {
        QLabel *l = RegisterWindow::makeReadOnlyLabel(name, Frame1);
        caption(text, nullptr);
        form->addWidget(l, row++, 1);
        return l;
    };
    auto textBox = [&](const QString &text, const QString &name, int maxLength) {
        auto *box = new QLineEdit(Frame1);
        box->setObjectName(name);
        box->setMaxLength(maxLength);
        caption(text, box);
        form->addWidget(box, row++, 1);
        Select_Text(box);
        return box;
    };
    lbl_OwnerID = readOnly("OWNER ID", "lbl_OwnerID");
    lbl_OwnerName = readOnly("OWNER NAME", "lbl_OwnerName");
    lbl_DriverID = readOnly("DRIVER ID ", "lbl_DriverID");
    txt_DriverName = textBox("DRIVER &NAME", "txt_DriverName", 70);
    txt_LicenseNO = textBox("DRIVER &LICENSE NO", "txt_LicenseNO", 50);
    txt_MobileNO = textBox("DRIVER MO&BILE NO", "txt_MobileNO", 10);
    txt_Address = new QPlainTextEdit(Frame1);
    txt_Address->setObjectName("txt_Address");
    txt_Address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_Address->setTabChangesFocus(true);
    txt_Address->setFixedHeight(twips(975));
    RegisterWindow::limitLength(txt_Address, 500);
    caption("DRIVER A&DDRESS", txt_Address, Qt::AlignTop);
    form->addWidget(txt_Address, row++, 1);
    lbl_CreatedOn = readOnly("CREATED ON - BY", "lbl_CreatedOn");
    lbl_UpdatedOn = readOnly("UPDATE ON - BY", "lbl_UpdatedOn");
    Grid1 = new GridView(Frame1);
    form->addWidget(Grid1, row, 0, 1, 2);
    form->setRowStretch(row++, 1);
    form->setColumnStretch(1, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setMenuBar(Toolbar1);
    outer->addWidget(Frame1);
    setFixedSize(twips(10080), twips(9135));

    applyInputRule(txt_DriverName, InputRule::UpperCase);
    applyInputRule(txt_LicenseNO, InputRule::UpperCase);
    applyInputRule(txt_MobileNO, InputRule::Digits);
    txt_Address->installEventFilter(this); // the shared Select_Text serves one-line boxes only
    connect(txt_Address, &QPlainTextEdit::textChanged, this, [this] {
        // The address box holds at most 500 characters, typed or pasted.
        const QString t = txt_Address->toPlainText();
        if (t.size() > AddressLimit) {
            QSignalBlocker quiet(txt_Address);
            txt_Address->setPlainText(t.left(AddressLimit));
            txt_Address->moveCursor(QTextCursor::End);
        }
    });

    const QList<QAction *> buttons = Toolbar1->actions();
    installWindowKeys(this, buttons);
    connect(buttons.at(0), &QAction::triggered, this, &QDialog::close);
    connect(buttons.at(1), &QAction::triggered, this, [this] { Load_Init(true); });
    connect(buttons.at(2), &QAction::triggered, this, &frm_Vehicle_Driver_Registration::Save_Record);
    RegisterWindow::onGridPick(Grid1, [this] { pickFromGrid(); });
    RegisterWindow::centreOnFirstShow(this);

    lbl_OwnerID->setText(RegisterWindow::idText(ownerId));
    lbl_OwnerName->setText(" " + ownerName.trimmed());
    Form_Load();
}

QAction *frm_Vehicle_Driver_Registration::button(int n) const
{
    return Toolbar1->actions().value(n - 1);
}

bool frm_Vehicle_Driver_Registration::eventFilter(QObject *o, QEvent *e)
{
    if (o == txt_Address && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txt_Address, [this] { txt_Address->selectAll(); });
    return QDialog::eventFilter(o, e);
}

void frm_Vehicle_Driver_Registration::Form_Load()
{
    Load_EmptyGrid1();
    Load_Init(true);
    Load_Grid1();
}

void frm_Vehicle_Driver_Registration::Load_Init(bool newRecord)
{
    if (newRecord)
        lbl_DriverID->setText(" 0");
    txt_DriverName->clear();
    txt_LicenseNO->clear();
    txt_MobileNO->clear();
    txt_Address->clear();
    txt_DriverName->setFocus();
    lbl_CreatedOn->clear();
    lbl_UpdatedOn->clear();
}

void frm_Vehicle_Driver_Registration::Save_Record()
{
    Owners::DriverInput in;
    in.name = txt_DriverName->text();
    in.licenseNo = txt_LicenseNO->text();
    in.mobileNo = txt_MobileNO->text();
    in.address = txt_Address->toPlainText();
    const QStringList details{" DRIVER NAME : " + in.name.trimmed(),
                              " LICENSE NO : " + in.licenseNo.trimmed(),
                              " MOBILE NO : " + in.mobileNo.trimmed()};

    RegisterWindow::SaveSteps steps;
    steps.window = this;
    steps.checks = [this, &in] {
        if (const auto refusal = Owners::checkDriver(in)) {
            Msg::refused(*refusal, this);
            return false;
        }
        try {
            // Before a number is drawn: a driver needs an owner that exists.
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
    steps.confirmation = (QStringList{"YOU ARE ABOUT TO ADD OR UPDATE DRIVER DETAILS ..."} + details +
                          QStringList{" ARE YOU SURE WANT TO PROCEED (Y/N) ?"})
                             .join("\r\n");
    steps.counterCode = Owners::DriverCounter;
    steps.idLabel = lbl_DriverID;
    steps.write = [this, &in](qint64 id) {
        Owners::saveDriver(m_ownerId, id, in, Login().Login_FullName, Clock::today(), Db::main(),
                           m_loaded.found && m_loaded.id.toLongLong() == id ? &m_loaded : nullptr);
    };
    steps.successText = [&details] {
        return (QStringList{"UPDATION SUCCESSFULLY DONE  ..."} + details).join("\r\n");
    };
    steps.afterSave = [this] {
        Show_Record();
        emit driverSaved(m_ownerId);
        Load_Grid1();
    };
    RegisterWindow::save(steps);
}

void frm_Vehicle_Driver_Registration::Show_Record()
{
    Load_Init(false);
    RegisterWindow::LoadSteps steps;
    steps.idLabel = lbl_DriverID;
    steps.show = [this](qint64 id) {
        // Read before the record: a save made in between then refuses rather than being overwritten.
        m_loaded = Owners::storedDriver(id, Db::main());
        const std::optional<Owners::DriverRecord> driver = Owners::loadDriver(m_ownerId, id, Db::main());
        if (driver)
            showDriver(*driver);
        return driver.has_value();
    };
    steps.notFoundText = [](qint64 id) { return "DRIVER ID " + QString::number(id) + " NOT FOUND ...."; };
    steps.newRecord = [this] { Load_Init(true); };
    RegisterWindow::load(steps);
}

void frm_Vehicle_Driver_Registration::showDriver(const Owners::DriverRecord &driver)
{
    txt_DriverName->setText(driver.values.name);
    txt_LicenseNO->setText(driver.values.licenseNo);
    txt_MobileNO->setText(driver.values.mobileNo);
    txt_Address->setPlainText(driver.values.address);
    lbl_CreatedOn->setText(Owners::stampText(driver.created));
    lbl_UpdatedOn->setText(Owners::stampText(driver.updated));
}

void frm_Vehicle_Driver_Registration::Load_EmptyGrid1()
{
    OwnerGrids::setupDrivers(Grid1, 3000);
}

void frm_Vehicle_Driver_Registration::Load_Grid1()
{
    Load_EmptyGrid1();
    OwnerGrids::loadDrivers(Grid1, m_ownerId);
}

void frm_Vehicle_Driver_Registration::pickFromGrid()
{
    const std::optional<qint64> id = PickerGrid::currentId(Grid1, OwnerGrids::CodeColumn);
    if (!id)
        return;
    lbl_DriverID->setText(RegisterWindow::idText(*id));
    Show_Record();
}
