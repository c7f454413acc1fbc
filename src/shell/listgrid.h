#pragma once

#include "core/money.h"
#include "shell/gridmodel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>

class QSqlQuery;
class QTableWidget;
class QWidget;
class GridView;

/// The grids of the list and document windows: headers and widths first, rows after, one blank row at the
/// end, read-only with whole-row selection; export writes the header and every row.
namespace ListGrid {

/// Headers and widths (`Load_EmptyGrid1`): the grid then holds only its blank trailing row.
void setup(QTableWidget *grid, const QList<GridColumn> &columns);
/// Replaces the rows with the given texts, leaving one blank row at the end.
void setRows(QTableWidget *grid, const QList<QStringList> &rows);
/// Appends one row before the blank trailing row.
void addRow(QTableWidget *grid, const QStringList &cells);
/// Fills the grid from a query, one row a record, each column from its field and formatted by its kind.
/// Returns the number of rows.
int fillFromQuery(QTableWidget *grid, const QList<GridColumn> &columns, QSqlQuery &query);
/// A value as a column of that kind shows it (amounts with two decimals, dates dd/mm/yyyy).
QString format(const QVariant &value, GridColumn::Format format);
/// The rows of the grid, header first, as the export writes them.
QList<QStringList> exportRows(const QTableWidget *grid);
/// Number of data rows (without the blank trailing row).
int dataRowCount(const QTableWidget *grid);
/// Sum of an amount column over the data rows.
Money columnTotal(const QTableWidget *grid, int column);

} // namespace ListGrid

/// Writes the grid to path as the export text; shows "Successfully Export to " + path, or the failure.
bool Export_Grid(const QTableWidget *grid, const QString &path,
                 const QString &separator = QStringLiteral("\t"), const QString &quote = QString());

/// The export of every list window: asks for a file, then Export_Grid with a Tab and a double quote.
void Exp_Xls(const QTableWidget *grid, QWidget *parent);

/// Writes the grid's rows to path as the export text; shows "Successfully Export to " + path, or the failure.
bool Export_Grid(const GridModel &grid, const QString &path, const QString &separator = QStringLiteral("\t"),
                 const QString &quote = QString());

/// The export of every list window: asks for a file, then Export_Grid with a Tab and a double quote.
void Exp_Xls(const GridView *grid, QWidget *parent);
