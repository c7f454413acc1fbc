#pragma once

#include "shell/gridmodel.h"

#include <QTableView>
#include <QTimer>

/// The grid of every list, picker and document window: a read-only `QTableView` over its own GridModel, with
/// whole-row selection, no row header, widths in twips, and the list look (back colour &HFFFFC0, Arial
/// 8.25 pt) once styled.
class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr, const QString &objectName = QStringLiteral("Grid1"));

    GridModel *rows() const { return m_model; }

    /// Headers and widths (`Load_EmptyGrid1`): the grid then holds only its blank trailing row.
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_model->columns(); }

    /// The back colour &HFFFFC0 and Arial 8.25 pt of the list grids, with fixed row heights.
    void styleAsList();

    /// Rows the grid shows, the blank trailing row included.
    int rowCount() const { return m_model->rowCount(); }
    /// Number of data rows (without the blank trailing row).
    int dataRowCount() const { return m_model->dataRowCount(); }
    /// The text the grid shows in a cell.
    QString text(int row, int column) const { return m_model->text(row, column); }
    /// The data row the cursor is on, or -1 (none, or the blank trailing row).
    int currentDataRow() const;

signals:
    /// A double-click, or Enter, on a row (the blank trailing row too: the window decides).
    void picked(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyWidths();

    GridModel *m_model;
    QTimer m_scrollRange;
};
