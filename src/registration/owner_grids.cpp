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
    // clang-format off
    return {
        {.caption = "",           .widthTwips = 120},
        {.caption = "SLNO",       .widthTwips = 600},
        {.caption = "DRV CODE",   .widthTwips = 1200,           .format = F::Integer, .field = "DRV_ID"},
        {.caption = "DRV NAME",   .widthTwips = nameWidthTwips, .format = F::Text,    .field = "DRV_NAME"},
        {.caption = "LICENSE NO", .widthTwips = 1800,           .format = F::Text,    .field = "DRV_LICENSE_NO"},
        {.caption = "MOBILE NO",  .widthTwips = 1800,           .format = F::Text,    .field = "DRV_MOBILENO"},
    };
    // clang-format on
}

QList<GridColumn> vehicleColumns(const QString &activeHeader)
{
    using F = GridColumn::Format;
    // clang-format off
    return {
        {.caption = "",                   .widthTwips = 120},
        {.caption = "SLNO",               .widthTwips = 600},
        {.caption = "VEH CODE",           .widthTwips = 1000, .format = F::Integer, .field = "VEH_ID"},
        {.caption = "VEHICLE BRAND",      .widthTwips = 3500, .format = F::Text,    .field = "VEH_BRAND"},
        {.caption = "REGD. NO",           .widthTwips = 2500, .format = F::Text,    .field = "VEH_REGDNO"},
        {.caption = "FUEL TYPE",          .widthTwips = 1200, .format = F::Text,    .field = "FUL_TYPE"},
        {.caption = "COLOR",              .widthTwips = 1200, .format = F::Text,    .field = "COLOR_NAME"},
        {.caption = "INSURANCE NO",       .widthTwips = 2000, .format = F::Text,    .field = "VEH_INSURANCENO"},
        {.caption = "FITNESS CERT",       .widthTwips = 2000, .format = F::Text,    .field = "VEH_FITNESSCERTNO"},
        {.caption = "POLLUTION CERT",     .widthTwips = 2000, .format = F::Text,    .field = "VEH_POLLUTIONCERTNO"},
        {.caption = activeHeader,         .widthTwips = 1000, .format = F::Text,    .field = "ACTIVE"},
        {.caption = "CREATED DT - BY",    .widthTwips = 3500},
        {.caption = "LST UPDATE DT - BY", .widthTwips = 3500},
    };
    // clang-format on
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
