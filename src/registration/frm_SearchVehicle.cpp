#include "registration/frm_SearchVehicle.h"

#include "core/loginstate.h"
#include "registration/owner_grids.h"
#include "registration/pickers_data.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QBrush>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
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
}

void frm_SearchVehicle::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_centred) {
        m_centred = true;
        Center_Form(this, ListWindows::mainWindow());
    }
}

const QList<GridColumn> &frm_SearchVehicle::columns()
{
    using F = GridColumn::Format;
    static const QList<GridColumn> c = {
        {"", 120},
        {"VEH ID", 1000, Qt::AlignLeft, F::Text, "VEH_ID"},
        {"VEH REGD NO.", 2000, Qt::AlignLeft, F::Text, "VEH_REGDNO"},
        {"BRAND NAME", 2500, Qt::AlignLeft, F::Text, "VEH_BRAND"},
        {"OWNER ID", 1200, Qt::AlignLeft, F::Text, "VO_ID"},
        {"OWNER NAME", 3000, Qt::AlignLeft, F::Text, "VO_NAME"},
        {"VEH COLOR", 1500, Qt::AlignLeft, F::Text, "COLOR_NAME"},
        {"FUEL TYPE", 1500, Qt::AlignLeft, F::Text, "FUL_TYPE"},
        {"ACTIVE", 1000, Qt::AlignLeft, F::Text, "ACTIVE"},
    };
    return c;
}

void frm_SearchVehicle::Load_EmptyGrid1()
{
    ListGrid::setup(Grid1, columns());
}

void frm_SearchVehicle::Load_Grid1()
{
    RegisterWindow::BusyCursor busy;
    const RegLists::Query q = PickerSearch::vehicles(txt_SrcVehicle->text());
    const int rows = ListWindows::fill(Grid1, columns(), q.sql, q.values);
    // Active vehicles light cyan, inactive ones light orange; any other flag keeps the grid's colour.
    const QColor active = colorFromBgr(0xFFFFC0), inactive = colorFromBgr(0x80C0FF);
    if (rows <= 0)
        return;
    {
        const QSignalBlocker quiet(Grid1->model());
        for (int r = 0; r < rows; ++r) {
            const QString flag = Grid1->item(r, 8)->text();
            const QBrush brush = flag == "Y" ? QBrush(active) : flag == "N" ? QBrush(inactive) : QBrush();
            for (int c = 1; c < Grid1->columnCount(); ++c)
                Grid1->item(r, c)->setBackground(brush);
        }
    }
    emit Grid1->model()->dataChanged(Grid1->model()->index(0, 0),
                                     Grid1->model()->index(rows - 1, Grid1->columnCount() - 1));
    Grid1->setCurrentCell(rows - 1, 1);
}

void frm_SearchVehicle::handOver()
{
    const QString id = OwnerGrids::currentCell(Grid1, 1);
    if (id.isEmpty())
        return;
    const qint16 code = Login().SrcVeh_Caller;
    if (code == 0)
        return;
    const std::optional<QString> text = PickerSearch::handOverText(PickerSearch::vehicleCallers(), code, id);
    if (text && OwnerGrids::currentCell(Grid1, 8) == "N") {
        Msg::info("CANNOT SELECT AS VEHICLE IS IN-ACTIVE.....");
        return;
    }
    if (ListWindows::handOver(PickerName, code, text))
        accept();
}
