#include "registration/frm_Search_Driver.h"

#include "core/loginstate.h"
#include "registration/picker_grid.h"
#include "registration/pickers_data.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frm_Search_Driver::frm_Search_Driver(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Search_Driver");
    setWindowTitle("SEARCH DRIVER DETAILS");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Option1 = new QRadioButton("SEARCH BY DRIVER CODE", Frame1);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("SEARCH BY DRIVER NAME", Frame1);
    Option2->setObjectName("Option2");
    Option3 = new QRadioButton("SEARCH BY DRIVER MOBILE NO", Frame1);
    Option3->setObjectName("Option3");
    Option1->setChecked(true);
    txt_SrcDrv = new QLineEdit(Frame1);
    txt_SrcDrv->setObjectName("txt_SrcDrv");
    Select_Text(txt_SrcDrv);
    Cmd_Search = new QPushButton("&Search Record", Frame1);
    Cmd_Search->setObjectName("Cmd_Search");
    Cmd_Search->setAutoDefault(false);
    auto *g = new QGridLayout(Frame1);
    g->addWidget(Option1, 0, 0);
    g->addWidget(Option2, 1, 0);
    g->addWidget(Option3, 2, 0);
    g->addWidget(txt_SrcDrv, 1, 1);
    g->addWidget(Cmd_Search, 1, 2);
    g->setColumnStretch(1, 1);

    Frame2 = ListWindows::makeListFrame(this, "&Detailed List", Grid1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, txt_SrcDrv);
    setTabOrder(txt_SrcDrv, Option3);
    setTabOrder(Option3, Cmd_Search);
    setTabOrder(Cmd_Search, Grid1);

    connect(Cmd_Search, &QPushButton::clicked, this, [this] { Load_Grid1(); });
    connect(txt_SrcDrv, &QLineEdit::returnPressed, this, [this] { Load_Grid1(); });
    RegisterWindow::onGridPick(Grid1, [this] { handOver(); });

    Load_EmptyGrid1();
    setFixedSize(twips(18000), twips(7500));
    Option1->setFocus();
    PickerGrid::centreOverMainWindow(this);
}

const QList<GridColumn> &frm_Search_Driver::columns()
{
    using F = GridColumn::Format;
    // clang-format off
    static const QList<GridColumn> c = {
        {.caption = "",               .widthTwips = 120},
        {.caption = "DRV ID",         .widthTwips = 1200, .format = F::Integer, .field = "DRV_ID"},
        {.caption = "DRIVER NAME",    .widthTwips = 2500, .format = F::Text,    .field = "DRV_NAME"},
        {.caption = "MOBILE NO",      .widthTwips = 1800, .format = F::Text,    .field = "DRV_MOBILENO"},
        {.caption = "V.O CODE",       .widthTwips = 1200, .format = F::Text,    .field = "VO_ID"},
        {.caption = "V.O NAME",       .widthTwips = 2500, .format = F::Text,    .field = "VO_NAME"},
        {.caption = "LICSENSE NO",    .widthTwips = 1800, .format = F::Text,    .field = "DRV_LICENSE_NO"},
        {.caption = "CREATED ON -BY", .widthTwips = 3000},
        {.caption = "UPDATE ON -BY",  .widthTwips = 3000},
    };
    // clang-format on
    return c;
}

void frm_Search_Driver::Load_EmptyGrid1()
{
    Grid1->setColumns(columns());
}

void frm_Search_Driver::Load_Grid1()
{
    const PickerSearch::DriverBy by = Option2->isChecked()   ? PickerSearch::DriverBy::Name
                                      : Option3->isChecked() ? PickerSearch::DriverBy::Mobile
                                                             : PickerSearch::DriverBy::Code;
    static const QList<ListCell> cells = {ListCell::stamp(7, "CREATED_ON", "CREATED_BY", "-"),
                                          ListCell::stamp(8, "UPDATE_ON", "UPDATE_BY", "-")};
    PickerGrid::search(Grid1, PickerSearch::drivers(by, txt_SrcDrv->text()), cells);
}

void frm_Search_Driver::handOver()
{
    const std::optional<qint64> id = PickerGrid::currentId(Grid1, 1);
    if (!id)
        return;
    if (PickerGrid::handOver(PickerName, PickerSearch::driverCallers(), Login().SrcDrv_Caller, *id))
        accept();
}
