#include "registration/owner_grids.h"

#include "registration/picker_grid.h"
#include "shell/gridview.h"
#include "shell/windowroutines.h"

namespace OwnerGrids {

namespace {

constexpr int VehicleActiveColumn = 10;

QList<GridColumn> driverColumns(int nameWidthTwips)
{
    using F = GridColumn::Format;
    return {
        {"", 120},
        {"SLNO", 600},
        {"DRV CODE", 1200, Qt::AlignLeft, F::Integer, "DRV_ID"},
        {"DRV NAME", nameWidthTwips, Qt::AlignLeft, F::Text, "DRV_NAME"},
        {"LICENSE NO", 1800, Qt::AlignLeft, F::Text, "DRV_LICENSE_NO"},
        {"MOBILE NO", 1800, Qt::AlignLeft, F::Text, "DRV_MOBILENO"},
    };
}

QList<GridColumn> vehicleColumns(const QString &activeHeader)
{
    using F = GridColumn::Format;
    return {
        {"", 120},
        {"SLNO", 600},
        {"VEH CODE", 1000, Qt::AlignLeft, F::Integer, "VEH_ID"},
        {"VEHICLE BRAND", 3500, Qt::AlignLeft, F::Text, "VEH_BRAND"},
        {"REGD. NO", 2500, Qt::AlignLeft, F::Text, "VEH_REGDNO"},
        {"FUEL TYPE", 1200, Qt::AlignLeft, F::Text, "FUL_TYPE"},
        {"COLOR", 1200, Qt::AlignLeft, F::Text, "COLOR_NAME"},
        {"INSURANCE NO", 2000, Qt::AlignLeft, F::Text, "VEH_INSURANCENO"},
        {"FITNESS CERT", 2000, Qt::AlignLeft, F::Text, "VEH_FITNESSCERTNO"},
        {"POLLUTION CERT", 2000, Qt::AlignLeft, F::Text, "VEH_POLLUTIONCERTNO"},
        {activeHeader, 1000, Qt::AlignLeft, F::Text, "ACTIVE"},
        {"CREATED DT - BY", 3500},
        {"LST UPDATE DT - BY", 3500},
    };
}

} // namespace

void setupDrivers(GridView *grid, int nameWidthTwips)
{
    grid->styleAsList();
    grid->setColumns(driverColumns(nameWidthTwips));
}

int loadDrivers(GridView *grid, qint64 ownerId)
{
    static const QList<ListCell> cells = {ListCell::serial(1)};
    return PickerGrid::load(grid, Owners::driverRows(ownerId), cells);
}

void setupVehicles(GridView *grid, const QString &activeHeader)
{
    grid->styleAsList();
    grid->setColumns(vehicleColumns(activeHeader));
}

int loadVehicles(GridView *grid, qint64 ownerId, Owners::VehicleOrder order)
{
    static const QList<ListCell> cells = {ListCell::serial(1),
                                          ListCell::stamp(11, "CREATED_ON", "CREATED_BY", " BY "),
                                          ListCell::stamp(12, "UPDATE_ON", "UPDATE_BY", " BY ")};
    grid->rows()->setFillLooks(activeLooks(grid->columns().at(VehicleActiveColumn).field));
    return PickerGrid::load(grid, Owners::vehicleRows(ownerId, order), cells);
}

FillLooks activeLooks(const QString &flagField)
{
    return {{flagField},
            {GridLook{colorFromBgr(0xFFFFC0), {}, {}}, GridLook{colorFromBgr(0x80C0FF), {}, {}}},
            [](const QVariantList &v) {
                const QString flag = v.value(0).toString().trimmed();
                return flag == u"Y" ? 0 : flag == u"N" ? 1 : -1;
            },
            1};
}

} // namespace OwnerGrids
