#include "registration/frm_SearchCustomer.h"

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

frm_SearchCustomer::frm_SearchCustomer(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_SearchCustomer");
    setWindowTitle("SEARCH CUSTOMER");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Option1 = new QRadioButton("SEARCH CUSTOMER BY &CODE", Frame1);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("SEARCH CUSTOMER BY &NAME LIKE", Frame1);
    Option2->setObjectName("Option2");
    Option3 = new QRadioButton("SEARCH CUSTOMER BY &PHONE NO -1", Frame1);
    Option3->setObjectName("Option3");
    Option1->setChecked(true);
    txt_SrcCustomer = new QLineEdit(Frame1);
    txt_SrcCustomer->setObjectName("txt_SrcCustomer");
    Cmd_Show = new QPushButton("&Show Record", Frame1);
    Cmd_Show->setObjectName("Cmd_Show");
    Cmd_Show->setAutoDefault(false);
    auto *g = new QGridLayout(Frame1);
    g->addWidget(Option1, 0, 0);
    g->addWidget(Option2, 1, 0);
    g->addWidget(Option3, 2, 0);
    g->addWidget(txt_SrcCustomer, 1, 1);
    g->addWidget(Cmd_Show, 1, 2);
    g->setColumnStretch(1, 1);

    Frame2 = ListWindows::makeListFrame(this, "&Detailed List", Grid1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);

    connect(Cmd_Show, &QPushButton::clicked, this, [this] { Load_Grid1(); });
    connect(txt_SrcCustomer, &QLineEdit::returnPressed, this, [this] { Load_Grid1(); });
    RegisterWindow::onGridPick(Grid1, [this] { handOver(); });

    Load_EmptyGrid1();
    setFixedSize(twips(12000), twips(7500));
    txt_SrcCustomer->setFocus();
    PickerGrid::centreOverMainWindow(this);
}

const QList<GridColumn> &frm_SearchCustomer::columns()
{
    // clang-format off
    static const QList<GridColumn> c = {
        {.caption = "",              .widthTwips = 120},
        {.caption = "CUST CODE",     .widthTwips = 1200, .format = GridColumn::Format::Integer, .field = "CUST_ID"},
        {.caption = "CUSTOMER NAME", .widthTwips = 3000, .format = GridColumn::Format::Text,    .field = "CUSTOMER_NAME"},
        {.caption = "PARTY TYPE",    .widthTwips = 1800, .format = GridColumn::Format::Text,    .field = "PARTY_CATEGORY"},
        {.caption = "PHONE-1",       .widthTwips = 1800, .format = GridColumn::Format::Text,    .field = "CUST_PHONE1"},
        {.caption = "PHONE-2",       .widthTwips = 1800, .format = GridColumn::Format::Text,    .field = "CUST_PHONE2"},
        {.caption = "CONT PERSON",   .widthTwips = 2500, .format = GridColumn::Format::Text,    .field = "CONT_PERSON"},
        {.caption = "PHONE-1",       .widthTwips = 1800, .format = GridColumn::Format::Text,    .field = "CONT_PERSON_PHONE1"},
        {.caption = "PHONE-2",       .widthTwips = 1800, .format = GridColumn::Format::Text,    .field = "CONT_PERSON_PHONE2"},
        {.caption = "EMAIL ADDRESS", .widthTwips = 3500, .format = GridColumn::Format::Text,    .field = "CUST_EMAIL"},
    };
    // clang-format on
    return c;
}

void frm_SearchCustomer::Load_EmptyGrid1()
{
    Grid1->setColumns(columns());
}

void frm_SearchCustomer::Load_Grid1()
{
    const PickerSearch::CustomerBy by = Option2->isChecked()   ? PickerSearch::CustomerBy::Name
                                        : Option3->isChecked() ? PickerSearch::CustomerBy::Phone1
                                                               : PickerSearch::CustomerBy::Code;
    // A code that is no whole number names no customer: the grid stays empty.
    PickerGrid::search(Grid1, PickerSearch::customers(by, txt_SrcCustomer->text()));
}

void frm_SearchCustomer::handOver()
{
    const std::optional<qint64> id = PickerGrid::currentId(Grid1, 1);
    if (!id)
        return;
    if (PickerGrid::handOver(PickerName, PickerSearch::customerCallers(), Login().SrcCust_Caller, *id))
        accept();
}
