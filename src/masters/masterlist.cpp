#include "masters/masterlist.h"

#include "masters/masters_data.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/registerwindow.h"

#include <QGroupBox>

namespace MasterList {

QGroupBox *make(QWidget *window, GridView *&grid, int keyColumn, std::function<void(qint64 key)> pick)
{
    QGroupBox *frame = RegisterWindow::makeGridFrame(window, "&Detailed List", grid);
    GridView *view = grid;
    QObject::connect(view, &GridView::picked, window, [view, keyColumn, pick](int row) {
        if (row < 0 || row >= view->dataRowCount() || !view->rows()->value(row, keyColumn).isValid())
            return;
        pick(view->rows()->whole(row, keyColumn));
    });
    return frame;
}

int load(GridView *grid, const SqlStatement &statement, const QList<ListCell> &cells,
         const QStringList &placeholder)
{
    RegisterWindow::BusyCursor busy;
    const int rows = ListWindows::fill(grid, statement, cells);
    if (rows == 0)
        grid->rows()->setPlaceholder(placeholder);
    return rows;
}

void wrapRows(GridView *grid, int column)
{
    for (int r = 0; r < grid->dataRowCount(); ++r)
        grid->setRowHeight(r, RegisterWindow::wrappedRowHeight(grid, column, grid->text(r, column), 50, 255));
}

ListCell byOn(int column, const QString &byField, const QString &onField)
{
    return ListCell::made(column, {byField, onField}, [](const QVariantList &v) {
        return QVariant(v.at(0).toString().trimmed() + " - " + stampText(v.at(1)));
    });
}

ListCell onBy(int column, const QString &onField, const QString &byField)
{
    return ListCell::made(column, {onField, byField}, [](const QVariantList &v) {
        return QVariant(stampText(v.at(0)) + " - " + v.at(1).toString().trimmed());
    });
}

} // namespace MasterList
