#include "registration/frm_SearchVehicle.h"

#include "core/loginstate.h"
#include "registration/owner_grids.h"
#include "registration/picker_grid.h"
#include "registration/pickers_data.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frm_SearchVehicle::frm_SearchVehicle(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_SearchVehicle");
    setWindowTitle("SEARCH VEHICLE");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Option1 = new QRadioButton("SEARCH VEHICLE BY REGD NO", Frame1);
    Option1->setObjectName("Option1");
    Option1->setChecked(true);
    txt_SrcVehicle = new QLineEdit(Frame1);
    txt_SrcVehicle->setObjectName("txt_SrcVehicle");
    applyInputRule(txt_SrcVehicle, InputRule::UpperCase);
    Select_Text(txt_SrcVehicle);
    Cmd_Search = new QPushButton("&Search Vehicle", Frame1);
    Cmd_Search->setObjectName("Cmd_Search");
    Cmd_Search->setAutoDefault(false);
    auto *g = new QHBoxLayout(Frame1);
    g->addWidget(Option1);
    g->addWidget(txt_SrcVehicle, 1);
    g->addWidget(Cmd_Search);

    Frame2 = ListWindows::makeListFrame(this, "&Detailed List", Grid1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    setTabOrder(Option1, txt_SrcVehicle);
    setTabOrder(txt_SrcVehicle, Cmd_Search);
    setTabOrder(Cmd_Search, Grid1);

    connect(Cmd_Search, &QPushButton::clicked, this, [this] { Load_Grid1(); });
    connect(txt_SrcVehicle, &QLineEdit::returnPressed, this, [this] { Load_Grid1(); });
    RegisterWindow::onGridPick(Grid1, [this] { handOver(); });

    Load_EmptyGrid1();
    setFixedSize(twips(15000), twips(7500));
    PickerGrid::centreOverMainWindow(this);
}

const QList<GridColumn> &frm_SearchVehicle::columns()
{
    using F = GridColumn::Format;
    // clang-format off
    static const QList<GridColumn> c = {
        {.caption = "",             .widthTwips = 120},
        {.caption = "VEH ID",       .widthTwips = 1000, .format = F::Integer, .field = "VEH_ID"},
        {.caption = "VEH REGD NO.", .widthTwips = 2000, .format = F::Text,    .field = "VEH_REGDNO"},
        {.caption = "BRAND NAME",   .widthTwips = 2500, .format = F::Text,    .field = "VEH_BRAND"},
        {.caption = "OWNER ID",     .widthTwips = 1200, .format = F::Text,    .field = "VO_ID"},
        {.caption = "OWNER NAME",   .widthTwips = 3000, .format = F::Text,    .field = "VO_NAME"},
        {.caption = "VEH COLOR",    .widthTwips = 1500, .format = F::Text,    .field = "COLOR_NAME"},
        {.caption = "FUEL TYPE",    .widthTwips = 1500, .format = F::Text,    .field = "FUL_TYPE"},
        {.caption = "ACTIVE",       .widthTwips = 1000, .format = F::Text,    .field = "ACTIVE"},
    };
    // clang-format on
    return c;
}

void frm_SearchVehicle::Load_EmptyGrid1()
{
    Grid1->setColumns(columns());
}

void frm_SearchVehicle::Load_Grid1()
{
    // Rows arrive from the event loop, coloured as they are read; the cursor goes to the last vehicle once
    // every row is in.
    disconnect(m_toLastRow);
    m_toLastRow = connect(Grid1->rows(), &GridModel::filled, this, [this](int rows) {
        disconnect(m_toLastRow);
        if (rows > 0)
            PickerGrid::setCurrentRow(Grid1, rows - 1);
    });
    Grid1->rows()->setFillLooks(OwnerGrids::activeLooks(columns().at(ActiveColumn).field));
    if (PickerGrid::search(Grid1, PickerSearch::vehicles(txt_SrcVehicle->text())) <= 0)
        disconnect(m_toLastRow);
}

void frm_SearchVehicle::handOver()
{
    const std::optional<qint64> id = PickerGrid::currentId(Grid1, 1);
    if (!id)
        return;
    const qint16 code = Login().SrcVeh_Caller;
    if (code == 0)
        return;
    const bool known = PickerSearch::findCaller(PickerSearch::vehicleCallers(), code);
    if (known && Grid1->text(Grid1->currentDataRow(), ActiveColumn) == "N") {
        Msg::info("CANNOT SELECT AS VEHICLE IS IN-ACTIVE.....");
        return;
    }
    if (PickerGrid::handOver(PickerName, PickerSearch::vehicleCallers(), code, *id))
        accept();
}
