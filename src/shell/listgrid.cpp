#include "shell/listgrid.h"

#include "core/clock.h"
#include "core/gridexport.h"
#include "shell/gridview.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ListGrid {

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

} // namespace ListGrid

static bool writeExport(const std::function<bool(QIODevice &)> &write, const QString &path)
{
    QString error;
    if (!writeGridExport(path, write, &error)) {
        Msg::info("EXPORT FAILED : " + path + "\n" + error);
        return false;
    }
    Msg::info("Successfully Export to " + path);
    return true;
}

bool Export_Grid(const GridModel &grid, const QString &path, const QString &separator, const QString &quote)
{
    return writeExport([&](QIODevice &out) { return grid.exportTo(out, separator, quote); }, path);
}

static QString askExportPath(QWidget *parent)
{
    return FileDialogs::saveFileName(parent, "SELECT PATH TO SAVE SPREADSHEET", "EXCEL SHEET (*.xls)|*.xls");
}

void Exp_Xls(GridView *grid, QWidget *parent)
{
    if (grid->rows()->isFilling()) {
        RegisterWindow::BusyCursor busy;
        if (!grid->rows()->finishFill())
            return;
    }
    const QString path = askExportPath(parent);
    if (path.trimmed().isEmpty())
        return;
    Export_Grid(*grid->rows(), path, "\t", "\"");
}
