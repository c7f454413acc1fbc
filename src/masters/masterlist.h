#pragma once

#include "core/db.h"
#include "shell/gridmodel.h"

#include <QList>
#include <QString>
#include <functional>

class GridView;
class QGroupBox;
class QWidget;

/// The "&Detailed List" the master register windows share: the grid of stored rows under the entry fields, a
/// double-click (or Enter) on a row handing its key to the window, filled from the data side's statement.
namespace MasterList {

/// The group box `Frame2` holding `Grid1`; a pick on a data row calls pick with the whole
/// number in keyColumn (the blank last row and a row without a key pick nothing).
QGroupBox *make(QWidget *window, GridView *&grid, int keyColumn, std::function<void(qint64 key)> pick);

/// Fills the grid with the statement's rows under the busy cursor; the placeholder texts stand in the blank
/// row while there are none. Returns the number of rows, or -1 when the query failed (the failure was shown).
int load(GridView *grid, const SqlStatement &statement, const QList<ListCell> &cells = {},
         const QStringList &placeholder = {});

/// Makes each data row as high as the text of its column wrapped at the column's width.
void wrapRows(GridView *grid, int column);

/// "name - dd/MM/yyyy HH:mm:ss" (by first) or "dd/MM/yyyy HH:mm:ss - name" (on first), as the stamps show.
ListCell byOn(int column, const QString &byField, const QString &onField);
ListCell onBy(int column, const QString &onField, const QString &byField);

} // namespace MasterList
