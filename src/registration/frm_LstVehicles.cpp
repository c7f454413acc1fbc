#include "registration/frm_LstVehicles.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "registration/lists_data.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

OwnerScope::OwnerScope(QWidget *window, QGridLayout *area, qint16 pickerCode)
    : QObject(window), m_window(window), m_code(pickerCode)
{
    Option1 = new QRadioButton("FOR &ALL VEHICLE OWNERS", window);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("FOR &VEHICLE OWNER", window);
    Option2->setObjectName("Option2");
    auto *group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    Option1->setChecked(true);
    txt_VOID = new QLineEdit(window);
    txt_VOID->setObjectName("txt_VOID");
    txt_VOID->setFixedWidth(twips(1500));
    applyInputRule(txt_VOID, InputRule::Digits);
    Select_Text(txt_VOID);
    txt_VOID->installEventFilter(this);
    Cmd_Src = new QPushButton(":::", window);
    Cmd_Src->setObjectName("Cmd_Src");
    Cmd_Src->setFixedWidth(twips(495));
    lbl_VOName = RegisterWindow::makeReadOnlyLabel("lbl_VOName", window);
    lbl_VOName->setMinimumWidth(twips(4500));
    area->addWidget(Option1, 0, 0, 1, 3);
    area->addWidget(Option2, 1, 0, 1, 3);
    area->addWidget(txt_VOID, 2, 0);
    area->addWidget(Cmd_Src, 2, 1);
    area->addWidget(lbl_VOName, 3, 0, 1, 3);
    area->setRowStretch(4, 1);

    connect(Cmd_Src, &QPushButton::clicked, this, [this] { pickOwner(); });
    Picker::registerCaller("frm_Search_VehicleOwner", m_code, window, [this](const QString &id) {
        txt_VOID->setText(id);
        Show_VOName();
    });
}

bool OwnerScope::eventFilter(QObject *o, QEvent *e)
{
    if (o == txt_VOID && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_F1) {
            pickOwner();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Show_VOName();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

void OwnerScope::pickOwner()
{
    Option2->setChecked(true);
    Login().SrcVO_Caller = m_code;
    ListWindows::openPicker("frm_Search_VehicleOwner", m_window);
}

void OwnerScope::Show_VOName()
{
    lbl_VOName->clear();
    RegisterWindow::BusyCursor busy;
    try {
        if (const std::optional<QString> name = RegLists::ownerName(Db::main(), txt_VOID->text()))
            lbl_VOName->setText(" " + *name);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

std::optional<QString> OwnerScope::owner() const
{
    if (Option2->isChecked())
        return txt_VOID->text();
    return std::nullopt;
}

frm_LstVehicles::frm_LstVehicles(QWidget *parent)
    : ListWindow("frm_LstVehicles", "LIST OF VEHICLES REGISTERED BETWEEN DATES", parent, {})
{
    scope = new OwnerScope(this, filterArea(), OwnerPickerCode);
    Option1 = scope->Option1;
    Option2 = scope->Option2;
    txt_VOID = scope->txt_VOID;
    Cmd_Src = scope->Cmd_Src;
    lbl_VOName = scope->lbl_VOName;
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    setTotal("0");
}

const QList<GridColumn> &frm_LstVehicles::grid1Columns()
{
    using F = GridColumn::Format;
    static const QList<GridColumn> c = {
        {"", 120},
        {"REGD DT", 1200, Qt::AlignLeft, F::Date, "CREATED_ON"},
        {"VO ID", 1200, Qt::AlignLeft, F::Text, "VO_ID"},
        {"OWNER NAME", 3000, Qt::AlignLeft, F::Text, "VO_NAME"},
        {"VEHICLE ID", 1400, Qt::AlignLeft, F::Text, "VEH_ID"},
        {"VECHILE BRAND", 2500, Qt::AlignLeft, F::Text, "VEH_BRAND"},
        {"REGISTRATION NO", 1800, Qt::AlignLeft, F::Text, "VEH_REGDNO"},
        {"FUEL TYPE", 1200, Qt::AlignLeft, F::Text, "FUL_TYPE"},
        {"COLOR", 1200, Qt::AlignLeft, F::Text, "COLOR_NAME"},
        {"INSURANCE NO", 1500, Qt::AlignLeft, F::Text, "VEH_INSURANCENO"},
        {"FITNESS CERT", 1500, Qt::AlignLeft, F::Text, "VEH_FITNESSCERTNO"},
        {"POLLUTION CERT", 1500, Qt::AlignLeft, F::Text, "VEH_POLLUTIONCERTNO"},
        {"CREATED DT - BY", 3500},
        {"LST UPDATE DT - BY", 3500},
    };
    return c;
}

const QList<GridColumn> &frm_LstVehicles::grid2Columns()
{
    static const QList<GridColumn> c = {
        {"", 120},
        {"VEHICLE BRAND", 3000, Qt::AlignLeft, GridColumn::Format::Text, "VEH_BRAND"},
        {"TOTAL NOS", 1800, Qt::AlignLeft, GridColumn::Format::Text, "TOTL_NOS"},
    };
    return c;
}

void frm_LstVehicles::setTotal(const QString &total)
{
    lbl_TotlNOs->setText(" TOTAL NOS OF VEHICLE REGISTERED BETWEEN " + Clock::formatDate(fromDate()) + " - " +
                         Clock::formatDate(toDate()) + " : " + total);
}

void frm_LstVehicles::Show_VOName()
{
    scope->Show_VOName();
}

void frm_LstVehicles::Load_EmptyGrid1()
{
    ListGrid::setup(Grid1, grid1Columns());
}

void frm_LstVehicles::Load_EmptyGrid2()
{
    ListGrid::setup(Grid2, grid2Columns());
    ListWindows::setPlaceholder(Grid2, {"", "", "0"});
}

void frm_LstVehicles::showRecords()
{
    if (Load_Grid1())
        Load_Grid2();
}

bool frm_LstVehicles::Load_Grid1()
{
    // The rows are replaced in place by the fill (or emptied when it fails).
    Load_EmptyGrid2();
    setTotal("0");
    RegisterWindow::BusyCursor busy;
    static const QList<ListCell> cells = {ListCell::stamp(12, "CREATED_ON", "CREATED_BY", " BY "),
                                          ListCell::stamp(13, "UPDATE_ON", "UPDATE_BY", " BY ")};
    // An owner id that is no whole number names no owner: nothing is listed.
    const std::optional<RegLists::Query> q = RegLists::vehicleList({fromDate(), toDate()}, scope->owner());
    if (!q)
        ListWindows::setRows(Grid1, {});
    else if (ListWindows::fill(Grid1, grid1Columns(), q->sql, q->values, cells) < 0) {
        ListWindows::setPlaceholder(Grid2, {"", "", ""});
        setTotal("");
        return false;
    }
    return true;
}

void frm_LstVehicles::Load_Grid2()
{
    Load_EmptyGrid2();
    RegisterWindow::BusyCursor busy;
    const std::optional<RegLists::Query> q = RegLists::vehicleSummary({fromDate(), toDate()}, scope->owner());
    const int rows = q ? ListWindows::fill(Grid2, grid2Columns(), q->sql, q->values) : 0;
    if (rows < 0) {
        setTotal("");
        return;
    }
    if (rows == 0)
        ListWindows::setPlaceholder(Grid2, {"", "", "0"});
    qint64 total = 0;
    for (int r = 0; r < rows; ++r)
        total += Grid2->item(r, 2)->text().toLongLong();
    setTotal(QString::number(total));
}
