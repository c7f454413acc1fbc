#include "shell/listgrid.h"

#include "core/clock.h"
#include "core/gridexport.h"
#include "shell/gridview.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>

namespace ListGrid {

static void addBlankRow(QTableWidget *grid)
{
    grid->insertRow(grid->rowCount());
}

void setup(QTableWidget *grid, const QList<GridColumn> &columns)
{
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(columns.size());
    QStringList headers;
    for (const GridColumn &c : columns)
        headers << c.caption;
    grid->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < columns.size(); ++i) {
        grid->setColumnWidth(i, twips(columns.at(i).widthTwips));
        if (auto *h = grid->horizontalHeaderItem(i))
            h->setTextAlignment(Qt::AlignCenter);
    }
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setProperty("vorantik_columns", QVariant::fromValue(columns.size()));
    for (int i = 0; i < columns.size(); ++i)
        grid->horizontalHeaderItem(i)->setData(Qt::UserRole, int(columns.at(i).align));
    addBlankRow(grid);
}

static void setCells(QTableWidget *grid, int row, const QStringList &cells)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        auto *item = new QTableWidgetItem(c < cells.size() ? cells.at(c) : QString());
        if (auto *h = grid->horizontalHeaderItem(c))
            item->setTextAlignment(Qt::Alignment(h->data(Qt::UserRole).toInt()) | Qt::AlignVCenter);
        grid->setItem(row, c, item);
    }
}

void addRow(QTableWidget *grid, const QStringList &cells)
{
    const int row = grid->rowCount() > 0 ? grid->rowCount() - 1 : 0;
    grid->insertRow(row);
    setCells(grid, row, cells);
    if (grid->rowCount() == 1)
        addBlankRow(grid);
}

void setRows(QTableWidget *grid, const QList<QStringList> &rows)
{
    grid->setUpdatesEnabled(false);
    grid->clearContents();
    grid->setRowCount(rows.size() + 1);
    for (int r = 0; r < rows.size(); ++r)
        setCells(grid, r, rows.at(r));
    grid->setUpdatesEnabled(true);
}

QString format(const QVariant &value, GridColumn::Format format)
{
    if (value.isNull())
        return {};
    switch (format) {
    case GridColumn::Format::Amount:
        return Money::fromVariant(value).toString();
    case GridColumn::Format::Date: {
        if (value.typeId() == QMetaType::QDate)
            return Clock::formatDate(value.toDate());
        if (value.typeId() == QMetaType::QDateTime)
            return Clock::formatDate(value.toDateTime().date());
        const QString t = value.toString();
        QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        return d.isValid() ? Clock::formatDate(d) : t;
    }
    case GridColumn::Format::Integer:
        return QString::number(value.toLongLong());
    case GridColumn::Format::Text:
        break;
    }
    return value.toString();
}

int fillFromQuery(QTableWidget *grid, const QList<GridColumn> &columns, QSqlQuery &query)
{
    QList<int> fieldIndex;
    const QSqlRecord rec = query.record();
    for (const GridColumn &c : columns)
        fieldIndex << (c.field.isEmpty() ? -1 : rec.indexOf(c.field));
    QList<QStringList> rows;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < columns.size(); ++i)
            cells << (fieldIndex.at(i) < 0 ? QString()
                                           : format(query.value(fieldIndex.at(i)), columns.at(i).format));
        rows << cells;
    }
    setRows(grid, rows);
    return rows.size();
}

QList<QStringList> exportRows(const QTableWidget *grid)
{
    QList<QStringList> rows;
    QStringList header;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem *h = grid->horizontalHeaderItem(c);
        header << (h ? h->text() : QString());
    }
    rows << header;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem *it = grid->item(r, c);
            cells << (it ? it->text() : QString());
        }
        rows << cells;
    }
    return rows;
}

int dataRowCount(const QTableWidget *grid)
{
    return qMax(0, grid->rowCount() - 1);
}

Money columnTotal(const QTableWidget *grid, int column)
{
    Money total;
    for (int r = 0; r < dataRowCount(grid); ++r)
        if (const QTableWidgetItem *it = grid->item(r, column))
            total += Money::fromText(it->text());
    return total;
}

} // namespace ListGrid

static bool writeExport(const QByteArray &bytes, const QString &path)
{
    QString error;
    if (!writeGridExport(path, bytes, &error)) {
        Msg::info("EXPORT FAILED : " + path + "\n" + error);
        return false;
    }
    Msg::info("Successfully Export to " + path);
    return true;
}

bool Export_Grid(const QTableWidget *grid, const QString &path, const QString &separator,
                 const QString &quote)
{
    return writeExport(gridExportText(ListGrid::exportRows(grid), separator, quote), path);
}

bool Export_Grid(const GridModel &grid, const QString &path, const QString &separator, const QString &quote)
{
    return writeExport(grid.exportText(separator, quote), path);
}

static QString askExportPath(QWidget *parent)
{
    return FileDialogs::saveFileName(parent, "SELECT PATH TO SAVE SPREADSHEET", "EXCEL SHEET (*.xls)|*.xls");
}

void Exp_Xls(const GridView *grid, QWidget *parent)
{
    const QString path = askExportPath(parent);
    if (path.trimmed().isEmpty())
        return;
    Export_Grid(*grid->rows(), path, "\t", "\"");
}

void Exp_Xls(const QTableWidget *grid, QWidget *parent)
{
    const QString path =
        FileDialogs::saveFileName(parent, "SELECT PATH TO SAVE SPREADSHEET", "EXCEL SHEET (*.xls)|*.xls");
    if (path.trimmed().isEmpty())
        return;
    Export_Grid(grid, path, "\t", "\"");
}
