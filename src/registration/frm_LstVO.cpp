#include "registration/frm_LstVO.h"

#include "registration/lists_data.h"
#include "shell/registerwindow.h"

#include <QTableWidget>

frm_LstVO::frm_LstVO(QWidget *parent)
    : ListWindow("frm_LstVO", "LIST OF VEHICLE OWNER REGISTERED BETWEEN DATE", parent, {true, false})
{
    Load_EmptyGrid1();
    Load_EmptyGrid2();
}

const QList<GridColumn> &frm_LstVO::grid1Columns()
{
    using F = GridColumn::Format;
    static const QList<GridColumn> c = {
        {"", 120},
        {"SLNO", 700},
        {"OWNER CODE", 1500, Qt::AlignLeft, F::Text, "VO_ID"},
        {"OWNER NAME", 3500, Qt::AlignLeft, F::Text, "VO_NAME"},
        {"PANCARD NO", 1500, Qt::AlignLeft, F::Text, "VO_PANNO"},
        {"CATEGORY", 2000, Qt::AlignLeft, F::Text, "PARTY_CATEGORY"},
        {"NOOF VEHICLE", 1500, Qt::AlignLeft, F::Integer, "NOOF_VEHICLE"},
        {"NOOF DRIVERS", 1500, Qt::AlignLeft, F::Integer, "NOOF_DRIVERS"},
        {"PHONE - 1", 1800, Qt::AlignLeft, F::Text, "VO_PHONE1"},
        {"PHONE - 2", 1800, Qt::AlignLeft, F::Text, "VO_PHONE2"},
        {"CONT PERSON", 2500, Qt::AlignLeft, F::Text, "CONT_PERSON"},
        {"PHONE - 1", 1800, Qt::AlignLeft, F::Text, "CONT_PERSON_PHONE1"},
        {"PHONE - 2", 1800, Qt::AlignLeft, F::Text, "CONT_PERSON_PHONE2"},
        {"CREATED ON - BY", 3500},
        {"LST UPDATE ON - BY", 3500},
    };
    return c;
}

const QList<GridColumn> &frm_LstVO::grid2Columns()
{
    static const QList<GridColumn> c = {
        {"", 120},
        {"CATEGORY", 2500, Qt::AlignLeft, GridColumn::Format::Text, "CATEGORY"},
        {"TOTL NOS", 1800, Qt::AlignLeft, GridColumn::Format::Text, "TOTL_NOS"},
    };
    return c;
}

void frm_LstVO::Load_EmptyGrid1()
{
    ListGrid::setup(Grid1, grid1Columns());
}

void frm_LstVO::Load_EmptyGrid2()
{
    ListGrid::setup(Grid2, grid2Columns());
    ListWindows::setPlaceholder(Grid2, {"", "", "0"});
}

void frm_LstVO::showRecords()
{
    if (Load_Grid1())
        Load_Grid2();
}

bool frm_LstVO::Load_Grid1()
{
    // The rows are replaced in place by the fill (or emptied when it fails).
    Load_EmptyGrid2();
    RegisterWindow::BusyCursor busy;
    static const QList<ListCell> cells = {ListCell::serial(1),
                                          ListCell::stamp(13, "CREATED_ON", "CREATED_BY", " - "),
                                          ListCell::stamp(14, "UPDATE_ON", "UPDATE_BY", " - ")};
    const RegLists::Query q = RegLists::ownerList({fromDate(), toDate()});
    if (ListWindows::fill(Grid1, grid1Columns(), q.sql, q.values, cells) < 0) {
        ListWindows::setPlaceholder(Grid2, {"", "", ""});
        return false;
    }
    return true;
}

void frm_LstVO::Load_Grid2()
{
    Load_EmptyGrid2();
    RegisterWindow::BusyCursor busy;
    const RegLists::Query q = RegLists::ownerSummary({fromDate(), toDate()});
    const int rows = ListWindows::fill(Grid2, grid2Columns(), q.sql, q.values);
    if (rows == 0)
        ListWindows::setPlaceholder(Grid2, {"", "", "0"});
}
