#include "registration/frm_SearchVO_VehBrandWise.h"

#include "core/db.h"
#include "registration/picker_grid.h"
#include "registration/pickers_data.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registers.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

frm_SearchVO_VehBrandWise::frm_SearchVO_VehBrandWise(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_SearchVO_VehBrandWise");
    requireRegisters(this, {Registers::Register::Brand});
    setWindowTitle("SEARCH VEHICLE OWNER BY VEHICLE BRAND WISE");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label1 = new QLabel("SELECT &VEHICLE BRAND", Frame1);
    Label1->setObjectName("Label1");
    Cmb_VehBrand = new QComboBox(Frame1);
    Cmb_VehBrand->setObjectName("Cmb_VehBrand");
    Cmb_VehBrand->setMinimumWidth(twips(3500));
    Label1->setBuddy(Cmb_VehBrand);
    lbl_VehBrandID = RegisterWindow::makeReadOnlyLabel("lbl_VehBrandID", Frame1);
    lbl_VehBrandID->setFixedWidth(twips(1200));
    Cmd_Show = new QPushButton("&Show Record", Frame1);
    Cmd_Show->setObjectName("Cmd_Show");
    Cmd_Show->setAutoDefault(false);
    auto *band = new QHBoxLayout(Frame1);
    band->addWidget(Label1);
    band->addWidget(Cmb_VehBrand);
    band->addWidget(lbl_VehBrandID);
    band->addWidget(Cmd_Show);
    band->addStretch(1);

    Frame2 = ListWindows::makeListFrame(this, "VEHICLE OWNERS LIST", Grid1);

    Frame3 = new QGroupBox("DRIVERS LIST WITH VEHICLE REGD NO LAST RUN", this);
    Frame3->setObjectName("Frame3");
    Grid2 = new GridView(Frame3, QStringLiteral("Grid2"));
    Grid2->styleAsList();
    (new QVBoxLayout(Frame3))->addWidget(Grid2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    layout->addWidget(Frame3, 1);

    connect(Cmb_VehBrand, &QComboBox::currentIndexChanged, this, [this] { Show_BrandID(); });
    connect(Cmd_Show, &QPushButton::clicked, this, [this] { Load_Grid1(); });
    RegisterWindow::onGridPick(Grid1, [this] { showOwnerPairs(); });

    Load_VehBriand();
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    setFixedSize(twips(13300), twips(9500));
    PickerGrid::centreOverMainWindow(this);
}

const QList<GridColumn> &frm_SearchVO_VehBrandWise::grid1Columns()
{
    using F = GridColumn::Format;
    // clang-format off
    static const QList<GridColumn> c = {
        {.caption = "",           .widthTwips = 120},
        {.caption = "SLNO",       .widthTwips = 900},
        {.caption = "V.O CODE",   .widthTwips = 1200, .format = F::Integer, .field = "VO_ID"},
        {.caption = "V.O NAME",   .widthTwips = 3000, .format = F::Text,    .field = "VO_NAME"},
        {.caption = "V.O MOBILE", .widthTwips = 2000, .format = F::Text,    .field = "VO_PHONE1"},
    };
    // clang-format on
    return c;
}

const QList<GridColumn> &frm_SearchVO_VehBrandWise::grid2Columns()
{
    using F = GridColumn::Format;
    // clang-format off
    static const QList<GridColumn> c = {
        {.caption = "",            .widthTwips = 120},
        {.caption = "SLNO",        .widthTwips = 900},
        {.caption = "VEH BRAND",   .widthTwips = 2500, .format = F::Text, .field = "VEH_BRAND"},
        {.caption = "DRIVER NAME", .widthTwips = 3000, .format = F::Text, .field = "DRV_NAME"},
        {.caption = "MOBILE NO",   .widthTwips = 1800, .format = F::Text, .field = "DRV_MOBILENO"},
        {.caption = "VEH REGD NO", .widthTwips = 2500, .format = F::Text, .field = "VEH_REGDNO"},
        {.caption = "LST USED",    .widthTwips = 1200, .format = F::Date, .field = "LST_USED"},
    };
    // clang-format on
    return c;
}

// The brand's id travels with its name in the list, so two brands of one name keep apart.
void frm_SearchVO_VehBrandWise::Load_VehBriand()
{
    RegisterWindow::BusyCursor busy;
    const QSignalBlocker block(Cmb_VehBrand);
    Cmb_VehBrand->clear();
    try {
        const RegLists::Query q = PickerSearch::brands();
        QSqlQuery rows = ListWindows::open(q.sql, q.values);
        while (rows.next())
            Cmb_VehBrand->addItem(rows.value(1).toString().trimmed(), rows.value(0).toLongLong());
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (Cmb_VehBrand->count() == 0) {
        lbl_VehBrandID->clear();
        return;
    }
    Cmb_VehBrand->setCurrentIndex(0);
    Show_BrandID();
}

void frm_SearchVO_VehBrandWise::Show_BrandID()
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    lbl_VehBrandID->setText(RegisterWindow::idText(brandId()));
}

qint64 frm_SearchVO_VehBrandWise::brandId() const
{
    const QVariant id = Cmb_VehBrand->currentData();
    return id.isValid() ? id.toLongLong() : 0;
}

void frm_SearchVO_VehBrandWise::Load_EmptyGrid1()
{
    Grid1->setColumns(grid1Columns());
}

void frm_SearchVO_VehBrandWise::Load_EmptyGrid2()
{
    Grid2->setColumns(grid2Columns());
}

void frm_SearchVO_VehBrandWise::Load_Grid1()
{
    if (Cmb_VehBrand->currentIndex() < 0) {
        Load_EmptyGrid1();
        return;
    }
    static const QList<ListCell> cells = {ListCell::serial(1)};
    PickerGrid::search(Grid1, PickerSearch::ownersOfBrand(brandId()), cells);
}

void frm_SearchVO_VehBrandWise::Load_Grid2(qint64 ownerId, qint64 brandId)
{
    static const QList<ListCell> cells = {ListCell::serial(1)};
    PickerGrid::load(Grid2, PickerSearch::brandPairs(ownerId, brandId), cells);
}

void frm_SearchVO_VehBrandWise::showOwnerPairs()
{
    if (const std::optional<qint64> owner = PickerGrid::currentId(Grid1, 2))
        Load_Grid2(*owner, brandId());
}
