#pragma once

#include "registration/lists_data.h"

#include <QList>
#include <QString>
#include <optional>

/// One caller of a picker: the window that opens it under this code, the box the chosen id is written into,
/// in which form, and the public loader the window then runs. A caller registers with Picker::registerCaller
/// under its code and writes the text handOverText gives.
struct PickerCaller
{
    qint16 code;
    const char *window;
    const char *control;
    bool leadingBlank; // " " + id, else the id alone
    const char *procedure;
};

/// The searches of the customer, vehicle and driver pickers and of the two search windows, and their caller
/// tables. Typed names are found case-insensitively and taken literally (a typed % or _ is just a character).
namespace PickerSearch {

/// The caller's row for a code; nullptr for a code the table does not hold.
const PickerCaller *findCaller(const QList<PickerCaller> &table, qint16 code);
/// " " + id or the id alone, as the caller's row says.
QString handOverText(const PickerCaller &caller, qint64 id);
/// The text for the caller the table holds under the code; none for a code it does not hold.
std::optional<QString> handOverText(const QList<PickerCaller> &table, qint16 code, qint64 id);

// ---- owner picker (frm_Search_VehicleOwner, SrcVO_Caller) ----

/// Codes 1 to 26.
const QList<PickerCaller> &ownerCallers();

// ---- customer picker (frm_SearchCustomer, SrcCust_Caller) ----

/// Codes 1, 2 and 4 to 20 (3 was never given out).
const QList<PickerCaller> &customerCallers();
enum class CustomerBy
{
    Code,
    Name,
    Phone1
};
/// Customers matching the text, by name; none when a code search's text is not a whole number.
std::optional<RegLists::Query> customers(CustomerBy by, const QString &text);

// ---- vehicle picker (frm_SearchVehicle, SrcVeh_Caller) ----

/// Codes 1 (duty sheet) and 2 (duty-sheet modification).
const QList<PickerCaller> &vehicleCallers();
/// Vehicles whose registration number holds the text, by registration number (the same number: latest id
/// first).
RegLists::Query vehicles(const QString &regdNoText);

// ---- owner's driver picker (frm_ShowDriverListVO, SrcDrvList_Caller) ----

/// Codes 1 (duty sheet) and 2 (duty-sheet modification). The drivers are Owners::driverRows.
const QList<PickerCaller> &driverListCallers();

// ---- driver picker (frm_Search_Driver, SrcDrv_Caller) ----

/// Code 1 (the driver-wise advice-note list).
const QList<PickerCaller> &driverCallers();
enum class DriverBy
{
    Code,
    Name,
    Mobile
};
/// Drivers with their owner's name, by driver name; none when a code search's text is not a whole number.
std::optional<RegLists::Query> drivers(DriverBy by, const QString &text);

// ---- driver search (frm_SearchDriver, SrcDriver_Caller: browse only) ----

/// No window receives a driver from the search: the table is empty, code 0 browses.
const QList<PickerCaller> &driverSearchCallers();
enum class DriverSearchBy
{
    Name,
    Mobile
};
/// Drivers with their owner and the vehicle each ran last on a live duty sheet (VEH_REGDNO, VEH_BRAND,
/// LAST_RUN, blank when none), by driver name. One statement for every driver found.
RegLists::Query driversWithLastRun(DriverSearchBy by, const QString &text);

// ---- owners by vehicle brand (frm_SearchVO_VehBrandWise) ----

/// Vehicle brands by name (VEH_BRANDID, VEH_BRAND).
RegLists::Query brands();
/// Owners with at least one vehicle of the brand, by name; owners whose name holds "BLOCKED" are left out.
RegLists::Query ownersOfBrand(qint64 brandId);
/// The owner's vehicle-and-driver pairs of the brand that ran together on a duty sheet, by driver name, each
/// with the last day they did (LST_USED).
RegLists::Query brandPairs(qint64 ownerId, qint64 brandId);

} // namespace PickerSearch
