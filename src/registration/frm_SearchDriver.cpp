#include "registration/frm_SearchDriver.h"

#include "registration/picker_grid.h"
#include "registration/pickers_data.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

frm_SearchDriver::frm_SearchDriver(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_SearchDriver");
    setWindowTitle("SEARCH DRIVER");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Option1 = new QRadioButton("SEARCH DRIVER BY &NAME", Frame1);
    Option1->setObjectName("Option1");
    Option1->setChecked(true);
    txt_DrvName = new QLineEdit(Frame1);
    txt_DrvName->setObjectName("txt_DrvName");
    applyInputRule(txt_DrvName, InputRule::UpperCase);
    Option2 = new QRadioButton("SEARCH DRIVER BY MO&BILE NO", Frame1);
    Option2->setObjectName("Option2");
    txt_DrvMobNO = new QLineEdit(Frame1);
    txt_DrvMobNO->setObjectName("txt_DrvMobNO");
    txt_DrvMobNO->setMaxLength(10);
    applyInputRule(txt_DrvMobNO, InputRule::Digits);
    Cmd_Show =
        new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), "&Show Record", Frame1);
    Cmd_Show->setObjectName("Cmd_Show");
    Cmd_Show->setAutoDefault(false);
    for (QLineEdit *b : {txt_DrvName, txt_DrvMobNO}) {
        Select_Text(b);
        b->installEventFilter(this);
        connect(b, &QLineEdit::returnPressed, this, [this] { Load_Grid1(); });
    }
    auto *g = new QGridLayout(Frame1);
    g->addWidget(Option1, 0, 0);
    g->addWidget(txt_DrvName, 0, 1);
    g->addWidget(Option2, 1, 0);
    g->addWidget(txt_DrvMobNO, 1, 1);
    g->addWidget(Cmd_Show, 1, 2);
    g->setColumnStretch(3, 1);
    txt_DrvName->setMinimumWidth(twips(3500));

    Frame2 = ListWindows::makeListFrame(this, "&Detailed List of Driver", Grid1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    setTabOrder(Option1, txt_DrvName);
    setTabOrder(txt_DrvName, Option2);
    setTabOrder(Option2, txt_DrvMobNO);
    setTabOrder(txt_DrvMobNO, Grid1);
    setTabOrder(Grid1, Cmd_Show);

    connect(Option1, &QRadioButton::clicked, this, [this] {
        if (Option1->isChecked())
            txt_DrvName->setFocus();
    });
    connect(Option2, &QRadioButton::clicked, this, [this] {
        if (Option2->isChecked())
            txt_DrvMobNO->setFocus();
    });
    connect(Cmd_Show, &QPushButton::clicked, this, [this] { Load_Grid1(); });

    Load_EmptyGrid1();
    setFixedSize(twips(18500), twips(7500));
    Option1->setFocus();
    PickerGrid::centreOverMainWindow(this);
}

// Entering a box selects its option, so the search always uses the box last entered.
bool frm_SearchDriver::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == txt_DrvName)
            Option1->setChecked(true);
        else if (o == txt_DrvMobNO)
            Option2->setChecked(true);
    }
    return QDialog::eventFilter(o, e);
}

const QList<GridColumn> &frm_SearchDriver::columns()
{
    using F = GridColumn::Format;
    // clang-format off
    static const QList<GridColumn> c = {
        {.caption = "",               .widthTwips = 120},
        {.caption = "SLNO",           .widthTwips = 500},
        {.caption = "DRV CODE",       .widthTwips = 1000, .format = F::Text, .field = "DRV_ID"},
        {.caption = "DRIVER NAME",    .widthTwips = 2500, .format = F::Text, .field = "DRV_NAME"},
        {.caption = "MOBILE NO",      .widthTwips = 1200, .format = F::Text, .field = "DRV_MOBILENO"},
        {.caption = "VEHICLE REGDNO", .widthTwips = 2000, .format = F::Text, .field = "VEH_REGDNO"},
        {.caption = "VEHICLE BRAND",  .widthTwips = 2000, .format = F::Text, .field = "VEH_BRAND"},
        {.caption = "VEH LSTRUN",     .widthTwips = 1200, .format = F::Date, .field = "LAST_RUN"},
        {.caption = "V.O CODE",       .widthTwips = 1000, .format = F::Text, .field = "VO_ID"},
        {.caption = "V.O NAME",       .widthTwips = 2500, .format = F::Text, .field = "VO_NAME"},
        {.caption = "MOBILE",         .widthTwips = 1200, .format = F::Text, .field = "VO_PHONE1"},
    };
    // clang-format on
    return c;
}

void frm_SearchDriver::Load_EmptyGrid1()
{
    Grid1->setColumns(columns());
}

void frm_SearchDriver::Load_Grid1()
{
    const bool byName = Option1->isChecked();
    const RegLists::Query q = PickerSearch::driversWithLastRun(
        byName ? PickerSearch::DriverSearchBy::Name : PickerSearch::DriverSearchBy::Mobile,
        byName ? txt_DrvName->text() : txt_DrvMobNO->text());
    static const QList<ListCell> cells = {ListCell::serial(1)};
    PickerGrid::search(Grid1, q, cells);
}
