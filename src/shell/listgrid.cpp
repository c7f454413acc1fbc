#include "shell/listgrid.h"

#include "core/clock.h"
#include "core/gridexport.h"
#include "shell/gridview.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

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
        Msg::stop(error);
        return false;
    }
    Msg::info("Successfully Export to " + path);
    return true;
}

bool Export_Grid(const GridModel &grid, const QString &path, const QString &separator, const QString &quote)
{
    return writeExport([&](QIODevice &out) { return grid.exportTo(out, separator, quote); }, path);
}

// The folder the user saved the last export to, for this session: the program keeps no state per user.
static QString g_exportFolder;

QString exportFolder()
{
    QString folder = g_exportFolder;
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder;
}

QString exportFileName(const QString &caption)
{
    const QString stem = FileDialogs::safeFileName(caption + ' ' + Clock::formatDate(Clock::today()));
    return QDir(exportFolder()).filePath(stem + QStringLiteral(".xls"));
}

void Exp_Xls(GridView *grid, QWidget *parent)
{
    if (grid->rows()->isFilling()) {
        RegisterWindow::BusyCursor busy;
        if (!grid->rows()->finishFill())
            return;
    }
    const QString caption = parent ? parent->windowTitle() : grid->window()->windowTitle();
    const FileDialogs::Choice choice = FileDialogs::saveFile(
        parent, "SELECT PATH TO SAVE SPREADSHEET", "EXCEL SHEET (*.xls)|*.xls", exportFileName(caption));
    if (choice.path.trimmed().isEmpty())
        return;
    const QString path = FileDialogs::withExtension(choice.path, choice.filter);
    g_exportFolder = QFileInfo(path).absolutePath();
    Export_Grid(*grid->rows(), path, "\t", "\"");
}
