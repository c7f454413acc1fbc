#include "masters/frm_VehicleBrand.h"

#include "masters/masterlist.h"
#include "masters/masters_data.h"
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
#include <QToolBar>
#include <QVBoxLayout>

frm_VehicleBrand::frm_VehicleBrand(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName("frm_VehicleBrand");
    RegisterWindow::centreOnFirstShow(this);
    setWindowTitle("VEHICLE BRAND TYPE MAINTENANCE");
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Toolbar1 = RegisterWindow::makeToolbar(this, {"Close { ESC }", "New Record { F2 }", "Save Record { F3 }"},
                                           [this](int button) { Toolbar1_ButtonClick(button); });
    m_buttons = Toolbar1->actions();
    layout->addWidget(Toolbar1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *form = new QGridLayout(Frame1);
    form->addWidget(new QLabel("BRAND ID", Frame1), 0, 0);
    lbl_BrandID = RegisterWindow::makeReadOnlyLabel("lbl_BrandID", Frame1);
    lbl_BrandID->setFixedWidth(twips(1200));
    form->addWidget(lbl_BrandID, 0, 1, Qt::AlignLeft);
    auto *nameLabel = new QLabel("BRAND &NAME", Frame1);
    txt_BrandName = new QLineEdit(Frame1);
    txt_BrandName->setObjectName("txt_BrandName");
    nameLabel->setBuddy(txt_BrandName);
    Select_Text(txt_BrandName);
    applyInputRule(txt_BrandName, InputRule::UpperCase);
    form->addWidget(nameLabel, 1, 0);
    form->addWidget(txt_BrandName, 1, 1);
    form->setColumnStretch(1, 1);
    layout->addWidget(Frame1);

    Frame2 = MasterList::make(this, Grid1, 1, [this](qint64 id) { Grid1_DblClick(id); });
    Grid1->setFixedSize(twips(5400), twips(5000));
    layout->addWidget(Frame2);

    installWindowKeys(this, m_buttons, WindowKeyOptions{false});

    Load_Init(true);
    Load_Grid1();
}

void frm_VehicleBrand::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1:
        close();
        break;
    case 2:
        Load_Init(true);
        break;
    case 3:
        Save_Record();
        break;
    default:
        break;
    }
}

void frm_VehicleBrand::Load_EmptyGrid1()
{
    // clang-format off
    Grid1->setColumns({{.caption = "",                   .widthTwips = 120},
                       {.caption = "BRND ID",            .widthTwips = 800,  .format = GridColumn::Format::Integer, .field = "VEH_BRANDID"},
                       {.caption = "VEHICLE BRAND NAME", .widthTwips = 4000, .format = GridColumn::Format::Text,    .field = "VEH_BRAND"}});
    // clang-format on
}

void frm_VehicleBrand::Load_Grid1()
{
    Load_EmptyGrid1();
    MasterList::load(Grid1, VehicleBrands::listStatement());
}

void frm_VehicleBrand::Load_Init(bool newBrand)
{
    if (newBrand)
        lbl_BrandID->setText(RegisterWindow::idText(0));
    txt_BrandName->clear();
}

bool frm_VehicleBrand::Save_Record()
{
    const QString name = txt_BrandName->text().trimmed();
    RegisterWindow::SaveSteps steps;
    steps.checks = [this, name] {
        if (name.isEmpty()) {
            Msg::info("PLEASE ENTER VEHICLE BRAND NAME .....");
            txt_BrandName->setFocus();
            return false;
        }
        return true;
    };
    steps.confirmation = "YOU ARE ABOUT TO UPDATE/ADD VEHICLE BRAND...\r\n VEHICLE BRAND : " + name +
                         "\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?";
    steps.counterCode = "VEHBRND";
    steps.idLabel = lbl_BrandID;
    steps.write = [name](qint64 id) { VehicleBrands::save(Db::main(), id, name); };
    steps.successText = [] { return QStringLiteral("VEHICLE BRAND SUCCESSFULLY UPDATED ...."); };
    // The window stays on the saved brand, so a further save rewrites it.
    steps.afterSave = [this] { Load_Grid1(); };
    return RegisterWindow::save(steps);
}

void frm_VehicleBrand::Show_Record()
{
    txt_BrandName->clear();
    RegisterWindow::BusyCursor busy;
    try {
        if (const auto r = VehicleBrands::read(Db::main(), RegisterWindow::idOf(lbl_BrandID)))
            txt_BrandName->setText(r->name);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_VehicleBrand::Grid1_DblClick(qint64 id)
{
    lbl_BrandID->setText(RegisterWindow::idText(id));
    Show_Record();
}
