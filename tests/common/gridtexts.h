#pragma once

#include "shell/gridview.h"

#include <QStringList>

/// The texts of one column over the data rows (the blank last row left out).
inline QStringList columnTexts(const GridView *grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid->dataRowCount(); ++r)
        out << grid->text(r, col);
    return out;
}

/// The texts of one row as the grid shows them.
inline QStringList rowTexts(const GridView *grid, int row)
{
    QStringList out;
    for (int c = 0; c < grid->rows()->columnCount(); ++c)
        out << grid->text(row, c);
    return out;
}

/// Puts the grid's current row on the first row whose column holds the text.
inline bool selectGridRow(GridView *grid, int col, const QString &text)
{
    for (int r = 0; r < grid->rows()->rowCount(); ++r)
        if (grid->text(r, col) == text) {
            grid->setCurrentIndex(grid->rows()->index(r, col));
            return true;
        }
    return false;
}
