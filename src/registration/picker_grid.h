#pragma once

#include "core/db.h"
#include "registration/pickers_data.h"
#include "shell/gridmodel.h"

#include <QList>
#include <QString>
#include <optional>

class GridView;
class QWidget;

/// What the registration pickers and searches share on the widget side: their grid filled from a declared
/// statement, the id of the row the user picked, and the hand-over of that id to the window that opened them.
namespace PickerGrid {

/// Fills the grid from the statement under the busy pointer; none means nothing can match and empties the
/// grid. Returns the number of rows, or -1 when the database failed (the failure was shown).
int load(GridView *grid, const std::optional<SqlStatement> &statement, const QList<ListCell> &cells = {});

/// A search of the picker: its first screenful shows at once and the rest follows from the event loop (a row
/// picked meanwhile is handed over as any other); says so when it found nothing. Returns the rows shown so
/// far (0 only when nothing matched), or -1 when the database failed (the failure was shown).
int search(GridView *grid, const std::optional<SqlStatement> &statement, const QList<ListCell> &cells = {});

/// The whole number in the column of the grid's current data row; none on the blank row or a blank cell.
std::optional<qint64> currentId(const GridView *grid, int column);

/// Puts the cursor on a row of the grid.
void setCurrentRow(GridView *grid, int row, int column = 1);

/// Hands the id to the caller registered under the code, in the form its row of the table gives. True when
/// the picker is done and closes: code 0 only browses (false); a code outside the table hands nothing back.
bool handOver(const QString &pickerName, const QList<PickerCaller> &table, qint16 code, qint64 id);

/// Centres the picker over the main window the first time it shows.
void centreOverMainWindow(QWidget *picker);

} // namespace PickerGrid
