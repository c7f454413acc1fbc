#pragma once

#include "core/db.h"
#include "core/refusal.h"
#include "core/storedrow.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

/// Vehicle owners, their vehicles and drivers, and the owner's web access: what the registration windows read
/// and write, without widgets.
namespace Owners {

/// Counter codes of the three registers.
inline const QString OwnerCounter = QStringLiteral("VO");
inline const QString VehicleCounter = QStringLiteral("VEHREG");
inline const QString DriverCounter = QStringLiteral("DRIVER");

/// One entry of a master list: its id and its trimmed name.
struct Choice
{
    qint64 id = 0;
    QString name;
};

/// Party types in ascending id.
QList<Choice> partyTypes(const QSqlDatabase &db);
/// Vehicle brands, fuel types and colours, each in ascending name.
QList<Choice> vehicleBrands(const QSqlDatabase &db);
QList<Choice> fuelTypes(const QSqlDatabase &db);
QList<Choice> vehicleColors(const QSqlDatabase &db);

/// Who wrote a row and on which day.
struct Stamp
{
    QDate on;
    QString by;
};
/// " dd/mm/yyyy BY user", as the stamp fields show it; empty for no stamp.
QString stampText(const Stamp &s);

/// True when the text is a mobile number: exactly 10 digits (the shared isMobileNumberText).
bool isMobileNumber(const QString &text);

// ---- owners ----

struct OwnerInput
{
    QString name;
    QString phone1;
    QString phone2;
    QString email;
    std::optional<qint64> partyTypeId; // none when no party type can be chosen
    QString contPerson;
    QString contPhone1;
    QString contPhone2;
    QString panNo;
    QString address;
};

struct OwnerRecord
{
    qint64 id = 0;
    OwnerInput values;
    QString partyCategory; // empty when the party type row is gone
    Stamp created;
    Stamp updated;
};

/// The first check the owner fails, in the order the window asks them, or none.
std::optional<Refusal> checkOwner(const OwnerInput &in);
/// The owner with its party type (an owner whose party type row is gone is still found).
std::optional<OwnerRecord> loadOwner(qint64 id, const QSqlDatabase &db);
bool ownerExists(qint64 id, const QSqlDatabase &db);
/// Writes the owner under id in one transaction: adds the row with its creation stamps when none exists, else
/// changes it; the update stamps are written on every save. Throws Refusal for a failed check, DbError when
/// the database fails.
/// The columns the owner window writes of the owner with that id, as stored now: read before the record is
/// shown and handed back to saveOwner(), which refuses when the row has changed since. The same for vehicles
/// and drivers.
StoredRow storedOwner(qint64 id, const QSqlDatabase &db);
StoredRow storedVehicle(qint64 id, const QSqlDatabase &db);
StoredRow storedDriver(qint64 id, const QSqlDatabase &db);
void saveOwner(qint64 id, const OwnerInput &in, const QString &user, const QDate &today,
               const QSqlDatabase &db, const StoredRow *loaded = nullptr);

// ---- web access ----

struct WebAccess
{
    bool hasPassword = false;
    QString blocked = QStringLiteral("N"); // "Y" or "N"
};

std::optional<WebAccess> loadWebAccess(qint64 ownerId, const QSqlDatabase &db);
/// Stores a new web-access password (as an Argon2id hash, never as typed) and the block flag.
/// Throws Refusal when the password is blank, the flag is not "Y"/"N" or the owner does not exist.
void saveWebAccess(qint64 ownerId, const QString &password, const QString &blocked, const QSqlDatabase &db);

// ---- vehicles ----

struct VehicleInput
{
    Choice brand; // a blank name means none chosen
    QString regdNo;
    Choice fuel;
    Choice color;
    QString insuranceNo;
    QString fitnessNo;
    QString pollutionNo;
    QString active = QStringLiteral("Y");
};

/// A vehicle as the window and the grids show it; master names are empty when their row is gone.
struct VehicleRecord
{
    qint64 id = 0;
    qint64 ownerId = 0;
    VehicleInput values;
    Stamp created;
    Stamp updated;
};

std::optional<Refusal> checkVehicle(const VehicleInput &in);
std::optional<VehicleRecord> loadVehicle(qint64 ownerId, qint64 vehicleId, const QSqlDatabase &db);
enum class VehicleOrder
{
    NewestFirst,
    ByBrand
};
/// The owner's vehicles as the vehicle grids list them: the vehicle's columns with VEH_BRAND, FUL_TYPE and
/// COLOR_NAME (blank when their row is gone).
SqlStatement vehicleRows(qint64 ownerId, VehicleOrder order);
/// Writes the vehicle of the owner under id in one transaction (see saveOwner). Refused when the owner does
/// not exist or the id belongs to a vehicle of another owner.
void saveVehicle(qint64 ownerId, qint64 vehicleId, const VehicleInput &in, const QString &user,
                 const QDate &today, const QSqlDatabase &db, const StoredRow *loaded = nullptr);

// ---- drivers ----

struct DriverInput
{
    QString name;
    QString licenseNo;
    QString mobileNo;
    QString address;
};

struct DriverRecord
{
    qint64 id = 0;
    qint64 ownerId = 0;
    DriverInput values;
    Stamp created;
    Stamp updated;
};

std::optional<Refusal> checkDriver(const DriverInput &in);
std::optional<DriverRecord> loadDriver(qint64 ownerId, qint64 driverId, const QSqlDatabase &db);
/// The owner's drivers by name (DRV_ID, DRV_NAME, DRV_LICENSE_NO, DRV_MOBILENO, stamps), all of them or those
/// whose name holds the text (found case-insensitively, taken literally).
SqlStatement driverRows(qint64 ownerId, const std::optional<QString> &nameHolding = std::nullopt);
/// Writes the driver of the owner under id in one transaction (see saveVehicle); an existing driver keeps its
/// owner.
void saveDriver(qint64 ownerId, qint64 driverId, const DriverInput &in, const QString &user,
                const QDate &today, const QSqlDatabase &db, const StoredRow *loaded = nullptr);

// ---- the owner picker ----

enum class SearchBy
{
    OwnerId,
    NameLike,
    Phone1,
    PanNo
};

/// Owners matching one criterion, by name, with their party category (blank when its row is gone). The name
/// is a LIKE pattern with the user's own % and _ (no case difference; a \ is a letter). None when an id is not
/// a whole number: nothing can match.
std::optional<SqlStatement> ownerSearch(SearchBy by, const QString &value);

} // namespace Owners
