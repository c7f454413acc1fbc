#pragma once

#include "core/money.h"
#include "shell/gridmodel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>

class QWidget;
class GridView;

/// The grids of the list and document windows: headers and widths first, rows after, one blank row at the
/// end, read-only with whole-row selection; export writes the header and every row.
namespace ListGrid {

/// A value as a column of that kind shows it (amounts with two decimals, dates dd/mm/yyyy).
QString format(const QVariant &value, GridColumn::Format format);
} // namespace ListGrid

/// Writes the grid's rows to path as the export text; shows "Successfully Export to " + path, or the failure.
bool Export_Grid(const GridModel &grid, const QString &path, const QString &separator = QStringLiteral("\t"),
                 const QString &quote = QString());

/// The folder the export proposes: the one the last export of this session went to, the documents folder at
/// first (the home folder where there is none).
QString exportFolder();

/// The file the export proposes: the list's caption and today's date, fit for a file name, with ".xls", in
/// the folder the last export of this session went to (the documents folder at first).
QString exportFileName(const QString &caption);

/// The export of every list window: reads the rest of a list still arriving (the export holds every row, not
/// the part read so far), asks for a file (a name typed without an extension gets the chosen filter's), then
/// Export_Grid with a Tab and a double quote.
void Exp_Xls(GridView *grid, QWidget *parent);
