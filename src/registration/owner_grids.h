#pragma once

#include "registration/owners_data.h"

#include <QList>
#include <QString>

class QTableWidget;

/// The vehicle and driver grids that the owner window and the vehicle and driver windows share: one layout,
/// one filling, with the few differences passed in.
namespace OwnerGrids {

/// Headers and widths of a driver grid, blank trailing row (`Load_EmptyGrid1`); the name column's width
/// differs.
void setupDrivers(QTableWidget *grid, int nameWidthTwips);
void fillDrivers(QTableWidget *grid, const QList<Owners::DriverRecord> &drivers);

/// Headers and widths of a vehicle grid; the ACTIVE column's header differs.
void setupVehicles(QTableWidget *grid, const QString &activeHeader);
/// Fills the rows; vehicles out of service ("N") stand out in their own colour.
void fillVehicles(QTableWidget *grid, const QList<Owners::VehicleRecord> &vehicles);

/// The text of a column of the grid's current row, trimmed (empty on the blank last row).
QString currentCell(const QTableWidget *grid, int column);

} // namespace OwnerGrids
