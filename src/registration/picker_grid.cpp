#include "registration/picker_grid.h"

#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/registerwindow.h"

namespace PickerGrid {

enum class Reading
{
    AllRows,
    FirstScreen
};

static int fill(GridView *grid, const std::optional<SqlStatement> &statement, const QList<ListCell> &cells,
                Reading reading)
{
    RegisterWindow::BusyCursor busy;
    if (!statement) {
        grid->rows()->clearRows();
        return 0;
    }
    return reading == Reading::FirstScreen ? ListWindows::fillIncrementally(grid, *statement, cells)
                                           : ListWindows::fill(grid, *statement, cells);
}

int load(GridView *grid, const std::optional<SqlStatement> &statement, const QList<ListCell> &cells)
{
    return fill(grid, statement, cells, Reading::AllRows);
}

int search(GridView *grid, const std::optional<SqlStatement> &statement, const QList<ListCell> &cells)
{
    const int rows = fill(grid, statement, cells, Reading::FirstScreen);
    ListWindows::sayIfNoneFound(rows);
    return rows;
}

std::optional<qint64> currentId(const GridView *grid, int column)
{
    const QVariant v = grid->rows()->value(grid->currentDataRow(), column);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 id = v.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

void setCurrentRow(GridView *grid, int row, int column)
{
    grid->setCurrentIndex(grid->rows()->index(row, column));
}

bool handOver(const QString &pickerName, const QList<PickerCaller> &table, qint16 code, qint64 id)
{
    return ListWindows::handOver(pickerName, code, PickerSearch::handOverText(table, code, id));
}

void centreOverMainWindow(QWidget *picker)
{
    RegisterWindow::centreOnFirstShow(picker, ListWindows::mainWindow());
}

} // namespace PickerGrid
