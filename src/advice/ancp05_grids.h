#pragma once

#include "sheetbills/tourlines_data.h"
#include "shell/gridmodel.h"

class GridView;

/// The tour-row grid and the charge summary of the DNRI advice note, alike in the advice window and the
/// tour-row editor.
namespace Ancp05Grids {

/// The 38 columns and the empty grid's placeholder row.
void layOutTourGrid(GridView *grid);
/// The rows, numbered from 1 (the layout kept when there are none).
void fillTourGrid(GridView *grid, const QList<TourLines::TourLine> &rows);
QList<GridColumn> summaryColumns();

} // namespace Ancp05Grids
