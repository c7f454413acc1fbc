#include "registration/frm_LstDrivers.h"

#include "core/clock.h"
#include "registration/lists_data.h"
#include "shell/registerwindow.h"

#include <QLabel>
#include <QTableWidget>

frm_LstDrivers::frm_LstDrivers(QWidget *parent)
    : ListWindow("frm_LstDrivers", "LIST OF DRIVERS REGISTERED BETWEEN DATES", parent, {})
{
    scope = new OwnerScope(this, filterArea(), OwnerPickerCode);
    Option1 = scope->Option1;
    Option2 = scope->Option2;
    txt_VOID = scope->txt_VOID;
    Cmd_Src = scope->Cmd_Src;
    lbl_VOName = scope->lbl_VOName;
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    setTotal(std::nullopt);
}

const QList<GridColumn> &frm_LstDrivers::grid1Columns()
{
    using F = GridColumn::Format;
    static const QList<GridColumn> c = {
        {"", 120},
        {"REGD DT", 1200, Qt::AlignLeft, F::Date, "CREATED_ON"},
        {"OWNER ID", 1200, Qt::AlignLeft, F::Text, "VO_ID"},
        {"OWNER NAME", 2500, Qt::AlignLeft, F::Text, "VO_NAME"},
        {"DRV ID", 1200, Qt::AlignLeft, F::Text, "DRV_ID"},
        {"DRIVER NAME", 2500, Qt::AlignLeft, F::Text, "DRV_NAME"},
        {"LICENSE NO", 1500, Qt::AlignLeft, F::Text, "DRV_LICENSE_NO"},
        {"MOBILE NO", 1500, Qt::AlignLeft, F::Text, "DRV_MOBILENO"},
        {"CREATED ON - BY", 3500},
        {"UPDATE ON - BY", 3500},
    };
    return c;
}

const QList<GridColumn> &frm_LstDrivers::grid2Columns()
{
    static const QList<GridColumn> c = {
        {"", 120},
        {"OWNER NAME", 3000, Qt::AlignLeft, GridColumn::Format::Text, "VO_NAME"},
        {"TOTL NOS", 1500, Qt::AlignLeft, GridColumn::Format::Text, "TOTL_NOS"},
    };
    return c;
}

void frm_LstDrivers::setTotal(const std::optional<qint64> &total, bool failed)
{
    const QString head = " TOTAL NOS OF DRIVERS REGISTERED BETWEEN " + Clock::formatDate(fromDate()) + " - " +
                         Clock::formatDate(toDate()) + " : ";
    lbl_TotlNOs->setText(failed ? head : total ? head + QString::number(*total) : head + "0 ");
}

void frm_LstDrivers::Show_VOName()
{
    scope->Show_VOName();
}

void frm_LstDrivers::Load_EmptyGrid1()
{
    ListGrid::setup(Grid1, grid1Columns());
}

void frm_LstDrivers::Load_EmptyGrid2()
{
    ListGrid::setup(Grid2, grid2Columns());
    ListWindows::setPlaceholder(Grid2, {"", "", "0"});
}

void frm_LstDrivers::showRecords()
{
    if (Load_Grid1())
        Load_Grid2();
}

bool frm_LstDrivers::Load_Grid1()
{
    // The rows are replaced in place by the fill (or emptied when it fails).
    Load_EmptyGrid2();
    setTotal(std::nullopt);
    RegisterWindow::BusyCursor busy;
    static const QList<ListCell> cells = {ListCell::stamp(8, "CREATED_ON", "CREATED_BY", " - "),
                                          ListCell::stamp(9, "UPDATE_ON", "UPDATE_BY", " - ")};
    const std::optional<RegLists::Query> q = RegLists::driverList({fromDate(), toDate()}, scope->owner());
    if (!q)
        ListWindows::setRows(Grid1, {});
    else if (ListWindows::fill(Grid1, grid1Columns(), q->sql, q->values, cells) < 0) {
        ListWindows::setPlaceholder(Grid2, {"", "", ""});
        setTotal(std::nullopt, true);
        return false;
    }
    return true;
}

void frm_LstDrivers::Load_Grid2()
{
    Load_EmptyGrid2();
    RegisterWindow::BusyCursor busy;
    const std::optional<RegLists::Query> q = RegLists::driverSummary({fromDate(), toDate()}, scope->owner());
    const int rows = q ? ListWindows::fill(Grid2, grid2Columns(), q->sql, q->values) : 0;
    if (rows < 0) {
        setTotal(std::nullopt, true);
        return;
    }
    if (rows == 0) {
        ListWindows::setPlaceholder(Grid2, {"", "", "0"});
        setTotal(std::nullopt);
        return;
    }
    qint64 total = 0;
    for (int r = 0; r < rows; ++r)
        total += Grid2->item(r, 2)->text().toLongLong();
    setTotal(total);
}
