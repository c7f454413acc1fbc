#pragma once

#include "core/refusal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

/// The duty sheets attached to a package-tour booking: one VBPT01 journal row per booking and sheet, under
/// the booking's number, naming the sheet (IN_DOCCODE "VHS001", IN_DOCNO). It moves no money.
namespace SheetAttachment {

inline const QString DocCode = QStringLiteral("VBPT01");
inline const QString SheetCode = QStringLiteral("VHS001");
inline const QString NotFoundText = QStringLiteral("PLEASE ENTER DUTYSHEET DOCUMNT NO PROPERLY.....");

/// A duty sheet as the attachment window shows it.
struct Sheet
{
    qint64 docNo = 0;
    QDate docDate;
    QString mdsNo, status, brand, regdNo, driver, driverMobile, owner, ownerPhone;
    QString createdBy, updateBy;
    QVariant createdOn, updateOn;
    qint64 billCustId = 0;
};

/// The sheet with that number that is not cancelled, with its vehicle (of the sheet's own owner), brand,
/// driver and owner; none when there is no such sheet or one of those rows is missing.
std::optional<Sheet> sheet(const QSqlDatabase &db, qint64 sheetNo);

/// The confirmation's lines and the success message's body: number, date with MDS number and vehicle type,
/// registration, driver, owner.
QStringList detailLines(const Sheet &s);

/// Attaches the sheet to the booking in one transaction; true when a row was added, false when the pair was
/// attached already (its row then takes the sheet's date and the update stamp again). Refused, before
/// anything is written, for a sheet that is not found (NotFoundText), a booking that is not open for sheets
/// (status other than "PTWA" or "PTWC"), a sheet billed to another customer than the booking's, and a sheet
/// attached to another booking. Throws Refusal or DbError.
bool attach(const QSqlDatabase &db, qint64 bookingNo, qint64 sheetNo, const QString &by, const QDate &today);

} // namespace SheetAttachment
