#include "registration/owner_grids.h"

#include "shell/listgrid.h"
#include "shell/windowroutines.h"

#include <QFont>
#include <QPalette>
#include <QTableWidget>

namespace OwnerGrids {

namespace {

// Every register grid: Arial 8.25 pt on &HFFFFC0.
void applyLook(QTableWidget *grid)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    grid->setFont(f);
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, readOnlyBackColor());
    grid->setPalette(p);
}

} // namespace

void setupDrivers(QTableWidget *grid, int nameWidthTwips)
{
    applyLook(grid);
    ListGrid::setup(grid, {
                              {"", 120},
                              {"SLNO", 600},
                              {"DRV CODE", 1200},
                              {"DRV NAME", nameWidthTwips},
                              {"LICENSE NO", 1800},
                              {"MOBILE NO", 1800},
                          });
}

void fillDrivers(QTableWidget *grid, const QList<Owners::DriverRecord> &drivers)
{
    QList<QStringList> rows;
    int n = 0;
    for (const Owners::DriverRecord &d : drivers)
        rows << QStringList{QString(),     QString::number(++n), QString::number(d.id),
                            d.values.name, d.values.licenseNo,   d.values.mobileNo};
    ListGrid::setRows(grid, rows);
}

void setupVehicles(QTableWidget *grid, const QString &activeHeader)
{
    applyLook(grid);
    ListGrid::setup(grid, {
                              {"", 120},
                              {"SLNO", 600},
                              {"VEH CODE", 1000},
                              {"VEHICLE BRAND", 3500},
                              {"REGD. NO", 2500},
                              {"FUEL TYPE", 1200},
                              {"COLOR", 1200},
                              {"INSURANCE NO", 2000},
                              {"FITNESS CERT", 2000},
                              {"POLLUTION CERT", 2000},
                              {activeHeader, 1000},
                              {"CREATED DT - BY", 3500},
                              {"LST UPDATE DT - BY", 3500},
                          });
}

void fillVehicles(QTableWidget *grid, const QList<Owners::VehicleRecord> &vehicles)
{
    QList<QStringList> rows;
    int n = 0;
    for (const Owners::VehicleRecord &v : vehicles)
        rows << QStringList{QString(),
                            QString::number(++n),
                            QString::number(v.id),
                            v.values.brand.name,
                            v.values.regdNo,
                            v.values.fuel.name,
                            v.values.color.name,
                            v.values.insuranceNo,
                            v.values.fitnessNo,
                            v.values.pollutionNo,
                            v.values.active,
                            Owners::stampText(v.created).trimmed(),
                            Owners::stampText(v.updated).trimmed()};
    ListGrid::setRows(grid, rows);
    for (int r = 0; r < vehicles.size(); ++r) {
        const QString active = vehicles.at(r).values.active;
        if (active != "Y" && active != "N")
            continue;
        const QColor back = colorFromBgr(active == "Y" ? 0xFFFFC0 : 0x80C0FF);
        for (int c = 1; c < grid->columnCount(); ++c)
            if (QTableWidgetItem *it = grid->item(r, c))
                it->setBackground(back);
    }
}

QString currentCell(const QTableWidget *grid, int column)
{
    const int row = grid->currentRow();
    if (row < 0)
        return {};
    const QTableWidgetItem *it = grid->item(row, column);
    return it ? it->text().trimmed() : QString();
}

} // namespace OwnerGrids
