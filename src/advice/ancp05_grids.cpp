#include "advice/ancp05_grids.h"

#include "advice/advicewindow.h"
#include "advice/ancp05_data.h"
#include "shell/gridview.h"

namespace Ancp05Grids {

namespace {

QList<GridColumn> tourColumns()
{
    using namespace Ancp05::TourColumn;
    return adviceTourColumns(
        Ancp05::tourGridColumns(), [](int c) { return c == SlNo || c == TourId; }, &Ancp05::isAmountColumn,
        TourDate, Qt::AlignLeft | Qt::AlignBottom);
}

} // namespace

void layOutTourGrid(GridView *grid)
{
    grid->setColumns(tourColumns());
    grid->rows()->setPlaceholder(Ancp05::emptyTourRowCells());
}

void fillTourGrid(GridView *grid, const QList<TourLines::TourLine> &rows)
{
    layOutTourGrid(grid);
    if (rows.isEmpty())
        return;
    grid->rows()->setPlaceholder({});
    QList<QVariantList> values;
    for (int r = 0; r < rows.size(); ++r)
        values << Ancp05::tourRowValues(rows.at(r), r + 1);
    grid->rows()->appendRows(values);
}

QList<GridColumn> summaryColumns()
{
    QList<GridColumn> out;
    const auto cols = Ancp05::summaryGridColumns();
    for (int c = 0; c < cols.size(); ++c)
        out << GridColumn{.caption = cols.at(c).first,
                          .widthTwips = cols.at(c).second,
                          .align = Qt::AlignLeft | Qt::AlignBottom,
                          .format = c == 0 ? GridColumn::Format::Text : GridColumn::Format::Amount};
    return out;
}

} // namespace Ancp05Grids
