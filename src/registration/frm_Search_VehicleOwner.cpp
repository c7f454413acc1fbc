#include "registration/frm_Search_VehicleOwner.h"

#include "core/loginstate.h"
#include "registration/owners_data.h"
#include "registration/picker_grid.h"
#include "registration/pickers_data.h"
#include "shell/gridmodel.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frm_Search_VehicleOwner::frm_Search_VehicleOwner(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frm_Search_VehicleOwner");
    setWindowTitle("SEARCH VEHICLE OWNER DETAILS");
    setModal(true);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *search = new QGridLayout(Frame1);
    auto option = [&](const QString &name, const QString &text, int row) {
        auto *o = new QRadioButton(text, Frame1);
        o->setObjectName(name);
        search->addWidget(o, row, 0);
        return o;
    };
    auto box = [&](const QString &name, int row) {
        auto *b = new QLineEdit(Frame1);
        b->setObjectName(name);
        search->addWidget(b, row, 1);
        return b;
    };
    Option1 = option("Option1", "SEARCH BY OWN&ER ID", 0);
    txt_VOCode = box("txt_VOCode", 0);
    Option2 = option("Option2", "SEARCH BY OWNER NAME LIKE", 1);
    txt_SrcOwner = box("txt_SrcOwner", 1);
    Option4 = option("Option4", "SEARCH BY PAN CARD NO", 2);
    txt_PANNO = box("txt_PANNO", 2);
    Option3 = option("Option3", "SEARCH BY PHONE 1", 3);
    txt_Phone1 = box("txt_Phone1", 3);
    Cmd_Search = new QPushButton("&Search Record", Frame1);
    Cmd_Search->setObjectName("Cmd_Search");
    Cmd_Search->setAutoDefault(false); // Enter searches only from the name box
    search->addWidget(Cmd_Search, 3, 2);
    search->setColumnMinimumWidth(1, 300);
    search->setColumnStretch(3, 1);
    Option1->setChecked(true);

    Frame2 = new QGroupBox("&Detailed List", this);
    Frame2->setObjectName("Frame2");
    Grid1 = new GridView(Frame2);
    Grid1->setWordWrap(true);
    Grid1->verticalHeader()->setMinimumSectionSize(1); // an empty address row is 255 twips high
    (new QVBoxLayout(Frame2))->addWidget(Grid1);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addWidget(Frame2, 1);
    setFixedSize(twips(17300), twips(8400));

    applyInputRule(txt_VOCode, InputRule::Digits);
    applyInputRule(txt_Phone1, InputRule::Digits);
    applyInputRule(txt_SrcOwner, InputRule::UpperCase);
    applyInputRule(txt_PANNO, InputRule::UpperCase);
    for (QLineEdit *b : {txt_VOCode, txt_SrcOwner, txt_Phone1, txt_PANNO}) {
        Select_Text(b);
        b->installEventFilter(this);
    }
    const QList<QPair<QRadioButton *, QLineEdit *>> pairs = {
        {Option1, txt_VOCode}, {Option2, txt_SrcOwner}, {Option3, txt_Phone1}, {Option4, txt_PANNO}};
    for (const auto &[o, b] : pairs)
        connect(o, &QRadioButton::clicked, b, [b = b] { b->setFocus(); });
    connect(Cmd_Search, &QPushButton::clicked, this, &frm_Search_VehicleOwner::Load_Grid1);
    RegisterWindow::onGridPick(Grid1, [this] { handOver(); });
    // The rows that follow the first screenful are sized as they come.
    connect(Grid1->rows(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { fitAddresses(first, last); });

    Load_EmptyGrid1();
    RegisterWindow::centreOnFirstShow(this);
}

bool frm_Search_VehicleOwner::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == txt_VOCode)
            Option1->setChecked(true);
        else if (o == txt_SrcOwner)
            Option2->setChecked(true);
        else if (o == txt_Phone1)
            Option3->setChecked(true);
        else if (o == txt_PANNO)
            Option4->setChecked(true);
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == txt_SrcOwner)
                Load_Grid1();
            return true; // Enter in the other search boxes does nothing
        }
    }
    return QDialog::eventFilter(o, e);
}

void frm_Search_VehicleOwner::Load_EmptyGrid1()
{
    using F = GridColumn::Format;
    // clang-format off
    static const QList<GridColumn> columns = {
        {.caption = "",            .widthTwips = 120},
        {.caption = "OWNER ID",    .widthTwips = 1200,                                        .format = F::Integer, .field = "VO_ID"},
        {.caption = "OWNER NAME",  .widthTwips = 2500,                                        .format = F::Text,    .field = "VO_NAME"},
        {.caption = "PAN CARD",    .widthTwips = 1500,                                        .format = F::Text,    .field = "VO_PANNO"},
        {.caption = "PHONE NO-1",  .widthTwips = 1500,                                        .format = F::Text,    .field = "VO_PHONE1"},
        {.caption = "ADDRESS",     .widthTwips = 3000,                                        .format = F::Text,    .field = "ADDRESS"},
        {.caption = "PHONE NO-2",  .widthTwips = 1500,                                        .format = F::Text,    .field = "VO_PHONE2"},
        {.caption = "PARTY TYPE",  .widthTwips = 1000,                                        .format = F::Text,    .field = "PARTY_CATEGORY"},
        {.caption = "CONT PERSON", .widthTwips = 2000,                                        .format = F::Text,    .field = "CONT_PERSON"},
        {.caption = "PHONE NO-1",  .widthTwips = 1500, .align = Qt::AlignLeft | Qt::AlignTop, .format = F::Text,    .field = "CONT_PERSON_PHONE1"},
        {.caption = "PHONE NO-2",  .widthTwips = 1500, .align = Qt::AlignLeft | Qt::AlignTop, .format = F::Text,    .field = "CONT_PERSON_PHONE2"},
    };
    // clang-format on
    Grid1->setColumns(columns);
}

void frm_Search_VehicleOwner::Load_Grid1()
{
    Load_EmptyGrid1();
    Owners::SearchBy by = Owners::SearchBy::OwnerId;
    QString value = txt_VOCode->text();
    if (Option2->isChecked()) {
        by = Owners::SearchBy::NameLike;
        value = txt_SrcOwner->text();
    } else if (Option3->isChecked()) {
        by = Owners::SearchBy::Phone1;
        value = txt_Phone1->text();
    } else if (Option4->isChecked()) {
        by = Owners::SearchBy::PanNo;
        value = txt_PANNO->text();
    }
    fitAddresses(0, PickerGrid::search(Grid1, Owners::ownerSearch(by, value)) - 1);
}

void frm_Search_VehicleOwner::fitAddresses(int first, int last)
{
    for (int r = first; r <= last; ++r) {
        // A row tall enough for the whole address wrapped in its column; a missing address keeps the height.
        const QVariant address = Grid1->rows()->value(r, AddressColumn);
        if (address.isValid())
            Grid1->setRowHeight(
                r, RegisterWindow::wrappedRowHeight(Grid1, AddressColumn, address.toString(), 10, 255));
    }
}

void frm_Search_VehicleOwner::handOver()
{
    const std::optional<qint64> id = PickerGrid::currentId(Grid1, 1);
    if (!id)
        return;
    // Code 0 (opened from the menu) only browses; any other closes the picker, the caller's failure too.
    if (PickerGrid::handOver(PickerName, PickerSearch::ownerCallers(), Login().SrcVO_Caller, *id))
        accept();
}
