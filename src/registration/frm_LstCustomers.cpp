#include "registration/frm_LstCustomers.h"

#include "core/clock.h"
#include "registration/lists_data.h"
#include "shell/registerwindow.h"

#include <QLabel>
#include <QTableWidget>

frm_LstCustomers::frm_LstCustomers(QWidget *parent)
    : ListWindow("frm_LstCustomers", "LIST OF CUSTOMERS REGISTERED BETWEEN DATES", parent, {})
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    setTotal("0");
}

const QList<GridColumn> &frm_LstCustomers::grid1Columns()
{
    using F = GridColumn::Format;
    static const QList<GridColumn> c = {
        {"", 120},
        {"REGD DT", 1200, Qt::AlignLeft, F::Date, "CREATED_ON"},
        {"CUSTOMER NO", 1500, Qt::AlignLeft, F::Text, "CUST_ID"},
        {"CUSTOMER NAME", 3000, Qt::AlignLeft, F::Text, "CUSTOMER_NAME"},
        {"CATEGORY", 2000, Qt::AlignLeft, F::Text, "PARTY_CATEGORY"},
        {"PHONE - 1", 1800, Qt::AlignLeft, F::Text, "CUST_PHONE1"},
        {"PHONE - 2", 1800, Qt::AlignLeft, F::Text, "CUST_PHONE2"},
        {"CONT PERSON", 2500, Qt::AlignLeft, F::Text, "CONT_PERSON"},
        {"PHONE - 1", 1800, Qt::AlignLeft, F::Text, "CONT_PERSON_PHONE1"},
        {"PHONE - 2", 1800, Qt::AlignLeft, F::Text, "CONT_PERSON_PHONE2"},
        {"EMAIL ADDRESS", 3000, Qt::AlignLeft, F::Text, "CUST_EMAIL"},
        {"CREATED ON - BY", 3500},
        {"LST UPDATE ON - BY", 3500},
    };
    return c;
}

const QList<GridColumn> &frm_LstCustomers::grid2Columns()
{
    static const QList<GridColumn> c = {
        {"", 120},
        {"CATEGORY", 3000, Qt::AlignLeft, GridColumn::Format::Text, "CATEGORY"},
        {"TOTAL NOS", 1800, Qt::AlignLeft, GridColumn::Format::Text, "TOTL_NOS"},
    };
    return c;
}

static const QList<ListCell> &stamps()
{
    static const QList<ListCell> c = {ListCell::stamp(11, "CREATED_ON", "CREATED_BY", " - "),
                                      ListCell::stamp(12, "UPDATE_ON", "UPDATE_BY", " - ")};
    return c;
}

void frm_LstCustomers::setTotal(const QString &total)
{
    lbl_TotlNOs->setText(" TOTAL NOS OF CUSTOMER BETWEEN " + Clock::formatDate(fromDate()) + " - " +
                         Clock::formatDate(toDate()) + " : " + total);
}

void frm_LstCustomers::Load_EmptyGrid1()
{
    ListGrid::setup(Grid1, grid1Columns());
}

void frm_LstCustomers::Load_EmptyGrid2()
{
    ListGrid::setup(Grid2, grid2Columns());
    ListWindows::setPlaceholder(Grid2, {"", "", "0"});
}

void frm_LstCustomers::showRecords()
{
    if (Load_Grid1())
        Load_Grid2();
}

bool frm_LstCustomers::Load_Grid1()
{
    // The rows are replaced in place by the fill (or emptied when it fails).
    Load_EmptyGrid2();
    setTotal("0");
    RegisterWindow::BusyCursor busy;
    const RegLists::Query q = RegLists::customerList({fromDate(), toDate()});
    if (ListWindows::fill(Grid1, grid1Columns(), q.sql, q.values, stamps()) < 0) {
        // Nothing was counted: no figure is shown as if there were no customers.
        ListWindows::setPlaceholder(Grid2, {"", "", ""});
        setTotal("");
        return false;
    }
    return true;
}

void frm_LstCustomers::Load_Grid2()
{
    Load_EmptyGrid2();
    RegisterWindow::BusyCursor busy;
    const RegLists::Query q = RegLists::customerSummary({fromDate(), toDate()});
    const int rows = ListWindows::fill(Grid2, grid2Columns(), q.sql, q.values);
    if (rows < 0) {
        setTotal("");
        return;
    }
    if (rows == 0) {
        ListWindows::setPlaceholder(Grid2, {"", "", "0"});
        setTotal("0");
        return;
    }
    // Every customer of the period falls in one category row (those without one in the blank category).
    qint64 total = 0;
    for (int r = 0; r < rows; ++r)
        total += Grid2->item(r, 2)->text().toLongLong();
    setTotal(QString::number(total));
}
