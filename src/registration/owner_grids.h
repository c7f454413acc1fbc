#pragma once

#include "registration/owners_data.h"
#include "shell/gridmodel.h"

#include <QString>

class GridView;

/// The vehicle and driver grids that the owner window and the vehicle and driver windows share: one layout,
/// one filling, with the few differences passed in.
namespace OwnerGrids {

/// Headers and widths of a driver grid, blank trailing row (`Load_EmptyGrid1`); the name column's width
/// differs.
void setupDrivers(GridView *grid, int nameWidthTwips);
/// Fills the owner's drivers by name; the number of rows, -1 when the database failed (the failure was
/// shown).
int loadDrivers(GridView *grid, qint64 ownerId);

/// Headers and widths of a vehicle grid; the ACTIVE column's header differs.
void setupVehicles(GridView *grid, const QString &activeHeader);
/// Fills the owner's vehicles in the order given; vehicles out of service stand out in their own colour.
int loadVehicles(GridView *grid, qint64 ownerId, Owners::VehicleOrder order);

/// Row looks a fill chooses from the flag's field as it reads the rows: "Y" in light cyan, "N" (out of
/// service) in light orange, every cell but the blank first; any other flag keeps the grid's colour.
FillLooks activeLooks(const QString &flagField);

/// The code column of both grids (VEH CODE, DRV CODE).
inline constexpr int CodeColumn = 2;

} // namespace OwnerGrids
