#pragma once

#include "common/gridtexts.h"

#include "core/db.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>

/// Small builders of registration rows for the customer, picker and list tests, written straight to
/// Main_Conn.
namespace RegFixture {

inline QVariant nullId()
{
    return QVariant(QMetaType(QMetaType::LongLong));
}

inline void partyType(qint64 id, const QString &name)
{
    Db::exec(Db::main(), "INSERT INTO MST_PARTYTYPE (PARTYTYPE_ID, PARTY_CATEGORY) VALUES (?, ?)",
             {id, name});
}

inline void state(qint64 sysCode, const QString &name, int stateCode, bool isDefault)
{
    Db::exec(Db::main(),
             "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT) VALUES (?, ?, ?, ?)",
             {sysCode, stateCode, name, isDefault ? "Y" : "N"});
}

inline void invoiceBank(qint64 code, const QString &accountNo, const QString &bankName)
{
    Db::exec(Db::main(),
             "INSERT INTO M_TBL_INV_BANK (INV_BANKCODE, INV_BANKACCNAME, INV_BANKACCNO, INV_BANKNAME, "
             "INV_BANKBRANCH, "
             "INV_BANKIFSC) VALUES (?, ?, ?, ?, ?, ?)",
             {code, "VORANTIK TRAVELS", accountNo, bankName, "MAIN ROAD", "IFSC000" + QString::number(code)});
}

inline void smsTemplate(qint64 id)
{
    Db::exec(Db::main(), "INSERT INTO M_TBL_SMS_TEMPLATE (SMS_TMPID, SMS_MSGTMP) VALUES (?, ?)",
             {id, "DEAR CUSTOMER"});
}

inline void customer(qint64 id, const QString &name, const QVariant &partyId, const QDate &created,
                     const QString &phone1 = "9000000000", const QString &type = "CFDH")
{
    Db::exec(
        Db::main(),
        "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, PARTY_ID, CUST_PHONE1, CUST_EMAIL, "
        "CONT_PERSON, CREATED_ON, CREATED_BY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, type, name, partyId, phone1, "c" + QString::number(id) + "@mail.in",
         "CONTACT " + QString::number(id), created, "CLERK"});
}

inline void owner(qint64 id, const QString &name, const QVariant &typeId, const QDate &created)
{
    Db::exec(Db::main(),
             "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME, VO_PHONE1, VO_PANNO, VO_TYPEID, CREATED_ON, "
             "CREATED_BY) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)",
             {id, name, QString("9800%1").arg(id, 6, 10, QChar('0')), "PAN" + QString::number(id), typeId,
              created, "CLERK"});
}

inline void brand(qint64 id, const QString &name)
{
    Db::exec(Db::main(), "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (?, ?)",
             {id, name});
}

inline void fuel(qint64 id, const QString &name)
{
    Db::exec(Db::main(), "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE) VALUES (?, ?)", {id, name});
}

inline void color(qint64 id, const QString &name)
{
    Db::exec(Db::main(), "INSERT INTO MST_VEHICLECOLOR (COLOR_ID, COLOR_NAME) VALUES (?, ?)", {id, name});
}

inline void vehicle(qint64 id, qint64 ownerId, const QString &regdNo, qint64 brandId, qint64 fuelId,
                    qint64 colorId, const QString &active, const QDate &created)
{
    Db::exec(
        Db::main(),
        "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID, COLOR_ID, ACTIVE, "
        "CREATED_ON, CREATED_BY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, ownerId, brandId, regdNo, fuelId, colorId, active, created, "CLERK"});
}

inline void driver(qint64 id, qint64 ownerId, const QString &name, const QString &mobile,
                   const QDate &created)
{
    Db::exec(
        Db::main(),
        "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME, DRV_MOBILENO, DRV_LICENSE_NO, CREATED_ON, "
        "CREATED_BY) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {id, ownerId, name, mobile, "DL" + QString::number(id), created, "CLERK"});
}

inline void dutySheet(qint64 no, const QDate &date, qint64 ownerId, qint64 vehicleId, qint64 driverId,
                      const QString &status)
{
    Db::exec(Db::main(),
             "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_NO, DOC_DATE, VO_ID, VEH_ID, DRV_ID, DOC_STATUS) "
             "VALUES ('VHS001', ?, ?, ?, ?, ?, ?)",
             {no, date, ownerId, vehicleId, driverId, status});
}

/// The texts of one column over the data rows (the blank last row left out).
inline QStringList column(const GridView *grid, int col)
{
    return columnTexts(grid, col);
}

/// Puts the grid's current row on the row whose column holds the text.
inline bool selectRow(GridView *grid, int col, const QString &text)
{
    return selectGridRow(grid, col, text);
}

/// Puts the grid's current row on the row, as a click on it does.
inline void setCurrentRow(GridView *grid, int row, int col = 1)
{
    grid->setCurrentIndex(grid->rows()->index(row, col));
}

/// The back colour of a cell (invalid where the grid's own colour shows).
inline QColor backColor(const GridView *grid, int row, int col)
{
    return grid->rows()->data(grid->rows()->index(row, col), Qt::BackgroundRole).value<QColor>();
}

} // namespace RegFixture
