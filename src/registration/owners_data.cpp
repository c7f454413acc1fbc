#include "registration/owners_data.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/keyfilters.h"
#include "core/passwords.h"
#include "core/textbounds.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <stdexcept>

namespace Owners {

namespace {

const char *const Vehicles = "M_TBL_VEHICLE_OWNER";

// An empty text is stored as an empty text, never as NULL: lookups by "= ''" must find it on every engine.
QVariant text(const QString &s)
{
    const QString t = s.trimmed();
    return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

// A text typed in a window's field, made fit for its column (TextBounds).
QVariant text(const QSqlDatabase &db, const char *table, const char *column, const QString &s,
              const char *label, const char *box)
{
    return text(TextBounds::bounded(db, table, column, s.trimmed(), {label, box}));
}

using FieldValues::dateOf;
using FieldValues::whole;

Stamp stampOf(const QSqlQuery &q, const char *on, const char *by)
{
    return Stamp{dateOf(q.value(QString::fromLatin1(on))), q.value(QString::fromLatin1(by)).toString()};
}

QList<Choice> choices(const QSqlDatabase &db, const QString &sql)
{
    QList<Choice> out;
    QSqlQuery q = Db::exec(db, sql);
    while (q.next())
        out << Choice{q.value(0).toLongLong(), q.value(1).toString().trimmed()};
    return out;
}

void refuseFailedCheck(const std::optional<Refusal> &refusal)
{
    if (refusal)
        throw *refusal;
}

void requireOwner(qint64 ownerId, const QSqlDatabase &db)
{
    if (!ownerExists(ownerId, db))
        throw Refusal(QStringLiteral("VEHICLE OWNER %1 IS NOT REGISTERED ....").arg(ownerId));
}

} // namespace

QList<Choice> partyTypes(const QSqlDatabase &db)
{
    return choices(db, "SELECT PARTYTYPE_ID, PARTY_CATEGORY FROM MST_PARTYTYPE ORDER BY PARTYTYPE_ID");
}

QList<Choice> vehicleBrands(const QSqlDatabase &db)
{
    return choices(db,
                   "SELECT VEH_BRANDID, VEH_BRAND FROM MST_VEHICLEBRANDTYPE ORDER BY VEH_BRAND, VEH_BRANDID");
}

QList<Choice> fuelTypes(const QSqlDatabase &db)
{
    return choices(db, "SELECT FUL_ID, FUL_TYPE FROM MST_FUEL ORDER BY FUL_TYPE, FUL_ID");
}

QList<Choice> vehicleColors(const QSqlDatabase &db)
{
    return choices(db, "SELECT COLOR_ID, COLOR_NAME FROM MST_VEHICLECOLOR ORDER BY COLOR_NAME, COLOR_ID");
}

QString stampText(const Stamp &s)
{
    if (!s.on.isValid() && s.by.isEmpty())
        return {};
    return " " + Clock::formatDate(s.on) + " BY " + s.by;
}

bool isMobileNumber(const QString &text)
{
    return isMobileNumberText(text);
}

// ---- owners ----

std::optional<Refusal> checkOwner(const OwnerInput &in)
{
    if (in.name.trimmed().isEmpty())
        return Refusal{"PLEASE ENTER VEHICLE OWNER NAME ....", "txt_VO_Name"};
    const QString mobile = in.phone1.trimmed();
    if (mobile.isEmpty())
        return Refusal{"PLEASE ENTER OWNER NAME MOBILE NO ....", "txt_VO_Phone1"};
    if (!isMobileNumber(mobile))
        return Refusal{"PLEASE ENTER OWNER NAME MOBILE NO CORRECTLY OF 10 DIGITS ....", "txt_VO_Phone1"};
    return std::nullopt;
}

std::optional<OwnerRecord> loadOwner(qint64 id, const QSqlDatabase &db)
{
    // An outer join: an owner whose party type row is gone must still show, or a save would overwrite it
    // blind.
    QSqlQuery q = Db::exec(db,
                           "SELECT O.*, P.PARTY_CATEGORY FROM M_TBL_VEHICLEOWNER O "
                           "LEFT JOIN MST_PARTYTYPE P ON P.PARTYTYPE_ID = O.VO_TYPEID WHERE O.VO_ID = ?",
                           {id});
    if (!q.next())
        return std::nullopt;
    OwnerRecord r;
    r.id = whole(q, "VO_ID");
    r.values.name = FieldValues::text(q, "VO_NAME");
    r.values.phone1 = FieldValues::text(q, "VO_PHONE1");
    r.values.phone2 = FieldValues::text(q, "VO_PHONE2");
    r.values.panNo = FieldValues::text(q, "VO_PANNO");
    r.values.email = FieldValues::text(q, "VO_EMAIL");
    if (!q.value("VO_TYPEID").isNull())
        r.values.partyTypeId = whole(q, "VO_TYPEID");
    r.values.contPerson = FieldValues::text(q, "CONT_PERSON");
    r.values.contPhone1 = FieldValues::text(q, "CONT_PERSON_PHONE1");
    r.values.contPhone2 = FieldValues::text(q, "CONT_PERSON_PHONE2");
    r.values.address = FieldValues::text(q, "ADDRESS");
    r.partyCategory = FieldValues::text(q, "PARTY_CATEGORY");
    r.created = stampOf(q, "CREATED_ON", "CREATED_BY");
    r.updated = stampOf(q, "UPDATE_ON", "UPDATE_BY");
    return r;
}

bool ownerExists(qint64 id, const QSqlDatabase &db)
{
    return Db::scalar(db, "SELECT 1 FROM M_TBL_VEHICLEOWNER WHERE VO_ID = ?", {id}).isValid();
}

StoredRow storedOwner(qint64 id, const QSqlDatabase &db)
{
    return StoredRows::read(db, "M_TBL_VEHICLEOWNER", "VO_ID",
                            {"VO_NAME", "VO_PHONE1", "VO_PHONE2", "VO_PANNO", "VO_EMAIL", "VO_TYPEID",
                             "CONT_PERSON", "CONT_PERSON_PHONE1", "CONT_PERSON_PHONE2", "ADDRESS",
                             "UPDATE_BY", "UPDATE_ON"},
                            id);
}

StoredRow storedVehicle(qint64 id, const QSqlDatabase &db)
{
    return StoredRows::read(db, "M_TBL_VEHICLE_OWNER", "VEH_ID",
                            {"VO_ID", "VEH_BRANDID", "VEH_REGDNO", "FUL_ID", "COLOR_ID", "VEH_INSURANCENO",
                             "VEH_FITNESSCERTNO", "VEH_POLLUTIONCERTNO", "ACTIVE", "UPDATE_BY", "UPDATE_ON"},
                            id);
}

StoredRow storedDriver(qint64 id, const QSqlDatabase &db)
{
    return StoredRows::read(
        db, "M_TBL_VO_DRIVER", "DRV_ID",
        {"VO_ID", "DRV_NAME", "DRV_LICENSE_NO", "DRV_MOBILENO", "DRV_ADDRESS", "UPDATE_BY", "UPDATE_ON"}, id);
}

void saveOwner(qint64 id, const OwnerInput &in, const QString &user, const QDate &today,
               const QSqlDatabase &db, const StoredRow *loaded)
{
    refuseFailedCheck(checkOwner(in));
    if (id <= 0)
        throw Refusal(QStringLiteral("AN OWNER NEEDS AN ID BEFORE IT IS SAVED ...."));
    const auto field = [&db](const char *column, const QString &value, const char *label, const char *box) {
        return text(db, "M_TBL_VEHICLEOWNER", column, value, label, box);
    };
    const QVariantList values{
        field("VO_NAME", in.name, "OWNER &NAME", "txt_VO_Name"),
        field("VO_PHONE1", in.phone1, "MO&BILE NO", "txt_VO_Phone1"),
        field("VO_PHONE2", in.phone2, "PHONE NUM - &2", "txt_VO_Phone2"),
        field("VO_PANNO", in.panNo, "PAN &CARD NO", "txt_PANCardNO"),
        field("VO_EMAIL", in.email, "EMAIL A&DDRESS", "txt_VO_Email"),
        field("CONT_PERSON", in.contPerson, "CONT &PERSON", "txt_ContPerson"),
        field("CONT_PERSON_PHONE1", in.contPhone1, "PHONE NUM - 1", "txt_ContPerson_Phone1"),
        field("CONT_PERSON_PHONE2", in.contPhone2, "PHONE NUM - 2", "txt_ContPerson_Phone2"),
        field("ADDRESS", in.address, "ADDRESS", "txt_Address")};
    Transaction tx(db);
    if (loaded)
        StoredRows::refuseIfChanged(db, *loaded);
    if (!ownerExists(id, db))
        Db::exec(
            db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME, CREATED_BY, CREATED_ON) VALUES (?, ?, ?, ?)",
            {id, values.at(0), user, today});
    const QVariant typeId =
        in.partyTypeId ? QVariant(*in.partyTypeId) : QVariant(QMetaType::fromType<qint64>());
    Db::exec(db,
             "UPDATE M_TBL_VEHICLEOWNER SET VO_NAME = ?, VO_PHONE1 = ?, VO_PHONE2 = ?, VO_PANNO = ?, "
             "VO_EMAIL = ?, "
             "VO_TYPEID = ?, CONT_PERSON = ?, CONT_PERSON_PHONE1 = ?, CONT_PERSON_PHONE2 = ?, ADDRESS = ?, "
             "UPDATE_BY = ?, UPDATE_ON = ? WHERE VO_ID = ?",
             values.mid(0, 5) + QVariantList{typeId} + values.mid(5) + QVariantList{user, today, id});
    tx.commit();
}

// ---- web access ----

std::optional<WebAccess> loadWebAccess(qint64 ownerId, const QSqlDatabase &db)
{
    QSqlQuery q =
        Db::exec(db, "SELECT VO_PASSWORD, VO_BLOCKED FROM M_TBL_VEHICLEOWNER WHERE VO_ID = ?", {ownerId});
    if (!q.next())
        return std::nullopt;
    WebAccess w;
    w.hasPassword = !q.value(0).toString().trimmed().isEmpty();
    const QString blocked = q.value(1).toString().trimmed();
    if (blocked == "Y" || blocked == "N")
        w.blocked = blocked;
    return w;
}

void saveWebAccess(qint64 ownerId, const QString &password, const QString &blocked, const QSqlDatabase &db)
{
    const QString plain = password.trimmed();
    if (plain.isEmpty())
        throw Refusal(QStringLiteral("SORRY PASSWORD CANNOT BE BLANK ....."),
                      QStringLiteral("txt_NewPasswd"));
    const QString flag = blocked.trimmed();
    if (flag != "Y" && flag != "N")
        throw Refusal(QStringLiteral("PLEASE SELECT Y OR N FOR BLOCK ....."), QStringLiteral("Cmb_Blocked"));
    QString hashed;
    try {
        hashed = Passwords::hash(plain);
    } catch (const std::runtime_error &e) {
        throw DbError(QString::fromUtf8(e.what()));
    }
    Transaction tx(db);
    QSqlQuery q =
        Db::exec(db, "UPDATE M_TBL_VEHICLEOWNER SET VO_PASSWORD = ?, VO_BLOCKED = ? WHERE VO_ID = ?",
                 {hashed, flag, ownerId});
    if (q.numRowsAffected() != 1)
        throw Refusal(QStringLiteral("VEHICLE OWNER %1 IS NOT REGISTERED ....").arg(ownerId));
    tx.commit();
}

// ---- vehicles ----

std::optional<Refusal> checkVehicle(const VehicleInput &in)
{
    if (in.brand.name.trimmed().isEmpty())
        return Refusal{"PLEASE SELECT VEHICLE BRAND....", "Cmb_VehBrand"};
    if (in.regdNo.trimmed().isEmpty())
        return Refusal{"PLEASE ENTER VEHICLE REGISTRATION NO ....", "txt_VehRegdNO"};
    if (in.fuel.name.trimmed().isEmpty())
        return Refusal{"PLEASE SELECT VEHICLE FUEL TYPE ....", "Cmb_FuelType"};
    if (in.color.name.trimmed().isEmpty())
        return Refusal{"PLEASE SELECT VEHICLE COLOR ....", "Cmb_VehColor"};
    return std::nullopt;
}

// Outer joins: a vehicle whose brand, fuel or colour row is gone stays listed and can be shown and corrected.
static const char *VehicleSelect =
    "SELECT V.*, B.VEH_BRAND, F.FUL_TYPE, C.COLOR_NAME FROM M_TBL_VEHICLE_OWNER V "
    "LEFT JOIN MST_VEHICLEBRANDTYPE B ON B.VEH_BRANDID = V.VEH_BRANDID "
    "LEFT JOIN MST_FUEL F ON F.FUL_ID = V.FUL_ID "
    "LEFT JOIN MST_VEHICLECOLOR C ON C.COLOR_ID = V.COLOR_ID ";

static VehicleRecord vehicleOf(const QSqlQuery &q)
{
    VehicleRecord r;
    r.id = whole(q, "VEH_ID");
    r.ownerId = whole(q, "VO_ID");
    r.values.brand = Choice{whole(q, "VEH_BRANDID"), FieldValues::text(q, "VEH_BRAND")};
    r.values.regdNo = FieldValues::text(q, "VEH_REGDNO");
    r.values.fuel = Choice{whole(q, "FUL_ID"), FieldValues::text(q, "FUL_TYPE")};
    r.values.color = Choice{whole(q, "COLOR_ID"), FieldValues::text(q, "COLOR_NAME")};
    r.values.insuranceNo = FieldValues::text(q, "VEH_INSURANCENO");
    r.values.fitnessNo = FieldValues::text(q, "VEH_FITNESSCERTNO");
    r.values.pollutionNo = FieldValues::text(q, "VEH_POLLUTIONCERTNO");
    r.values.active = FieldValues::text(q, "ACTIVE");
    r.created = stampOf(q, "CREATED_ON", "CREATED_BY");
    r.updated = stampOf(q, "UPDATE_ON", "UPDATE_BY");
    return r;
}

std::optional<VehicleRecord> loadVehicle(qint64 ownerId, qint64 vehicleId, const QSqlDatabase &db)
{
    QSqlQuery q = Db::exec(db, QString::fromLatin1(VehicleSelect) + "WHERE V.VO_ID = ? AND V.VEH_ID = ?",
                           {ownerId, vehicleId});
    if (!q.next())
        return std::nullopt;
    return vehicleOf(q);
}

SqlStatement vehicleRows(qint64 ownerId, VehicleOrder order)
{
    const QString orderBy = order == VehicleOrder::NewestFirst
                                ? QStringLiteral("ORDER BY V.VEH_ID DESC")
                                : QStringLiteral("ORDER BY B.VEH_BRAND, V.VEH_ID");
    return {QString::fromLatin1(VehicleSelect) + "WHERE V.VO_ID = ? " + orderBy, {ownerId}};
}

void saveVehicle(qint64 ownerId, qint64 vehicleId, const VehicleInput &in, const QString &user,
                 const QDate &today, const QSqlDatabase &db, const StoredRow *loaded)
{
    refuseFailedCheck(checkVehicle(in));
    const QString active = in.active.trimmed();
    if (active != "Y" && active != "N")
        throw Refusal(QStringLiteral("PLEASE SELECT ACTIVE (Y/N) ...."), QStringLiteral("Cmb_Active"));
    if (vehicleId <= 0)
        throw Refusal(QStringLiteral("A VEHICLE NEEDS AN ID BEFORE IT IS SAVED ...."));
    Transaction tx(db);
    if (loaded)
        StoredRows::refuseIfChanged(db, *loaded);
    requireOwner(ownerId, db);
    const QVariant holder =
        Db::scalar(db, "SELECT VO_ID FROM M_TBL_VEHICLE_OWNER WHERE VEH_ID = ?", {vehicleId});
    if (!holder.isValid())
        Db::exec(db,
                 "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, ACTIVE, CREATED_BY, CREATED_ON) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {vehicleId, ownerId, active, user, today});
    else if (holder.toLongLong() != ownerId)
        throw Refusal(QStringLiteral("VEHICLE %1 BELONGS TO ANOTHER OWNER ....").arg(vehicleId));
    Db::exec(
        db,
        "UPDATE M_TBL_VEHICLE_OWNER SET VEH_BRANDID = ?, VEH_REGDNO = ?, FUL_ID = ?, COLOR_ID = ?, "
        "VEH_INSURANCENO = ?, VEH_FITNESSCERTNO = ?, VEH_POLLUTIONCERTNO = ?, ACTIVE = ?, UPDATE_BY = ?, "
        "UPDATE_ON = ? WHERE VEH_ID = ? AND VO_ID = ?",
        {in.brand.id, text(db, Vehicles, "VEH_REGDNO", in.regdNo, "REGISTRATION NO", "txt_VehRegdNO"),
         in.fuel.id, in.color.id,
         text(db, Vehicles, "VEH_INSURANCENO", in.insuranceNo, "INSURANCE CERT NO", "txt_InsuranceCertNO"),
         text(db, Vehicles, "VEH_FITNESSCERTNO", in.fitnessNo, "FITNESS CERT NO", "txt_FitnessCertNO"),
         text(db, Vehicles, "VEH_POLLUTIONCERTNO", in.pollutionNo, "POLLUTION CERT NO",
              "txt_PollutionCertNO"),
         active, user, today, vehicleId, ownerId});
    tx.commit();
}

// ---- drivers ----

std::optional<Refusal> checkDriver(const DriverInput &in)
{
    if (in.name.trimmed().isEmpty())
        return Refusal{"PLEASE ENTER DRIVER NAME....", "txt_DriverName"};
    const QString mobile = in.mobileNo.trimmed();
    if (mobile.isEmpty())
        return Refusal{"PLEASE ENTER DRIVER MOBILE NO....", "txt_MobileNO"};
    if (!isMobileNumber(mobile))
        return Refusal{"PLEASE ENTER DRIVER MOBILE NO CORRECTLY OF 10 DIGITS ....", "txt_MobileNO"};
    return std::nullopt;
}

static DriverRecord driverOf(const QSqlQuery &q)
{
    DriverRecord r;
    r.id = whole(q, "DRV_ID");
    r.ownerId = whole(q, "VO_ID");
    r.values.name = FieldValues::text(q, "DRV_NAME");
    r.values.licenseNo = FieldValues::text(q, "DRV_LICENSE_NO");
    r.values.mobileNo = FieldValues::text(q, "DRV_MOBILENO");
    r.values.address = FieldValues::text(q, "DRV_ADDRESS");
    r.created = stampOf(q, "CREATED_ON", "CREATED_BY");
    r.updated = stampOf(q, "UPDATE_ON", "UPDATE_BY");
    return r;
}

std::optional<DriverRecord> loadDriver(qint64 ownerId, qint64 driverId, const QSqlDatabase &db)
{
    QSqlQuery q =
        Db::exec(db, "SELECT * FROM M_TBL_VO_DRIVER WHERE VO_ID = ? AND DRV_ID = ?", {ownerId, driverId});
    if (!q.next())
        return std::nullopt;
    return driverOf(q);
}

SqlStatement driverRows(qint64 ownerId, const std::optional<QString> &nameHolding)
{
    SqlStatement q{
        "SELECT DRV_ID, DRV_NAME, DRV_LICENSE_NO, DRV_MOBILENO, CREATED_ON, CREATED_BY, UPDATE_ON, "
        "UPDATE_BY FROM M_TBL_VO_DRIVER WHERE VO_ID = ?",
        {ownerId}};
    if (nameHolding) {
        q.sql += " AND " + Dialect::ilike("DRV_NAME");
        q.values << Dialect::likeContains(nameHolding->trimmed());
    }
    q.sql += " ORDER BY DRV_NAME, DRV_ID";
    return q;
}

void saveDriver(qint64 ownerId, qint64 driverId, const DriverInput &in, const QString &user,
                const QDate &today, const QSqlDatabase &db, const StoredRow *loaded)
{
    refuseFailedCheck(checkDriver(in));
    if (driverId <= 0)
        throw Refusal(QStringLiteral("A DRIVER NEEDS AN ID BEFORE IT IS SAVED ...."));
    const auto field = [&db](const char *column, const QString &value, const char *label, const char *box) {
        return text(db, "M_TBL_VO_DRIVER", column, value, label, box);
    };
    const QVariantList values{field("DRV_NAME", in.name, "DRIVER &NAME", "txt_DriverName"),
                              field("DRV_LICENSE_NO", in.licenseNo, "DRIVER &LICENSE NO", "txt_LicenseNO"),
                              field("DRV_MOBILENO", in.mobileNo, "DRIVER MO&BILE NO", "txt_MobileNO"),
                              field("DRV_ADDRESS", in.address, "DRIVER A&DDRESS", "txt_Address")};
    Transaction tx(db);
    if (loaded)
        StoredRows::refuseIfChanged(db, *loaded);
    requireOwner(ownerId, db);
    const QVariant holder = Db::scalar(db, "SELECT VO_ID FROM M_TBL_VO_DRIVER WHERE DRV_ID = ?", {driverId});
    if (!holder.isValid())
        Db::exec(db,
                 "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME, CREATED_ON, CREATED_BY) VALUES (?, "
                 "?, ?, ?, ?)",
                 {driverId, ownerId, values.at(0), today, user});
    else if (holder.toLongLong() != ownerId)
        throw Refusal(QStringLiteral("DRIVER %1 BELONGS TO ANOTHER OWNER ....").arg(driverId));
    Db::exec(
        db,
        "UPDATE M_TBL_VO_DRIVER SET DRV_NAME = ?, DRV_LICENSE_NO = ?, DRV_MOBILENO = ?, DRV_ADDRESS = ?, "
        "UPDATE_ON = ?, UPDATE_BY = ? WHERE DRV_ID = ? AND VO_ID = ?",
        values + QVariantList{today, user, driverId, ownerId});
    tx.commit();
}

// ---- the owner picker ----

std::optional<SqlStatement> ownerSearch(SearchBy by, const QString &value)
{
    const QString v = value.trimmed();
    QString where;
    QVariant bound;
    switch (by) {
    case SearchBy::OwnerId: {
        bool ok = false;
        const qint64 id = v.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        where = "O.VO_ID = ?";
        bound = id;
        break;
    }
    case SearchBy::NameLike:
        // The typed text is the pattern: the user's own wildcards apply, nothing is added.
        where = Dialect::ilike("O.VO_NAME");
        bound = text(Dialect::likeAsTyped(v));
        break;
    case SearchBy::Phone1:
        where = "O.VO_PHONE1 = ?";
        bound = text(v);
        break;
    case SearchBy::PanNo:
        where = "O.VO_PANNO = ?";
        bound = text(v);
        break;
    }
    // An outer join: an owner whose party type row is gone can still be found and mended.
    return SqlStatement{"SELECT O.VO_ID, O.VO_NAME, O.VO_PANNO, O.VO_PHONE1, O.ADDRESS, O.VO_PHONE2, "
                        "P.PARTY_CATEGORY, O.CONT_PERSON, O.CONT_PERSON_PHONE1, O.CONT_PERSON_PHONE2 "
                        "FROM M_TBL_VEHICLEOWNER O "
                        "LEFT JOIN MST_PARTYTYPE P ON P.PARTYTYPE_ID = O.VO_TYPEID WHERE " +
                            where + " ORDER BY O.VO_NAME, O.VO_ID",
                        {bound}};
}

} // namespace Owners
