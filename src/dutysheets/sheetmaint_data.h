#pragma once

#include "core/money.h"
#include "core/refusal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

/// Duty-sheet maintenance after the sheet was made: correcting its header, cancelling it, converting it to
/// DNRI, setting its MDS number, the documents its status calls for, and monthly links between sheets. No
/// widgets.
namespace SheetMaint {

/// One duty sheet as the maintenance windows show it. The sheet is found by its number (or MDS number) alone;
/// customer, vehicle, brand, driver and owner are outer-joined, so a sheet whose partner row moved or went
/// missing is still found, with that partner's texts empty.
struct Sheet
{
    qint64 docNo = 0;
    QVariant docDate, endDate, reportTime, inDocDate, returnDate;
    QString mds, place, customerName, desig, phone, status, reason, sheetReturn;
    qint64 noofDays = 0;
    qint64 billCustId = 0, vehId = 0, drvId = 0, voId = 0;
    std::optional<qint64> inDocNo;
    QString billPartyName, custType, regdNo, brand, drvName, drvMobile, voName;
    QVariant createdOn, updateOn, cnclOn;
    QString createdBy, updateBy, cnclBy;
};

/// The VHS001 sheet of that number; nullopt when there is none. Throws DbError.
std::optional<Sheet> findSheet(const QSqlDatabase &db, qint64 docNo);
/// The latest live (not cancelled) sheet of that exact MDS number, latest date first, then the higher number.
std::optional<Sheet> findLiveSheetByMds(const QSqlDatabase &db, const QString &mds);
/// The live sheet of that number (a cancelled sheet is not shown by the status view).
std::optional<Sheet> findLiveSheet(const QSqlDatabase &db, qint64 docNo);

/// A number typed in a box: digits only, blanks around allowed; nullopt for anything else.
std::optional<qint64> numberOf(const QString &text);

/// "dd/MM/yyyy" with the time when the value carries one; empty for no value.
QString dateText(const QVariant &value);
/// A stamp as "first - second", each part trimmed; both parts empty give " - " alone after the blank.
QString stampText(const QString &first, const QString &second);

// ---------------------------------------------------------------- modification

/// Statuses whose header the modification window opens for changes.
bool modifiable(const QString &status);
/// The statuses a sheet stored with `status` may be saved with: its own, and DOFE may become DNRI when the
/// login may convert sheets (the conversion window's own rule). DNRI never goes back (the conversion is
/// irreversible), and CBPT is set and left only by the package-booking rules of the duty-sheet window.
QStringList statusChoices(const QString &status, bool mayConvert);

/// The header as the modification window saves it (every text trimmed).
struct HeaderEdit
{
    QDate docDate;
    qint64 noofDays = 1;
    QDate endDate;
    QDateTime reportTime;
    QString place;
    qint64 billCustId = 0;
    QString customerName, desig, phone;
    qint64 vehId = 0, voId = 0, drvId = 0;
    QString status;
};

inline const QString ChangedMeanwhileText =
    QStringLiteral("CANNOT PROCEED AS DUTYSHEET HAS BEEN CHANGED BY ANOTHER USER MEANWHILE, PLEASE LOAD IT "
                   "AGAIN ....");

/// Writes the header on the sheet as loaded with `loadedStatus`: refused (Refusal) for a blank status, a
/// status the loaded one may not move to, or a sheet that is no longer in the loaded status (another
/// workstation invoiced, converted or cancelled it meanwhile). Throws DbError.
void modifySheet(const QSqlDatabase &db, qint64 docNo, const QString &loadedStatus, const HeaderEdit &edit,
                 bool mayConvert, const QString &by, const QDate &today);

// ---------------------------------------------------------------- cancellation

/// Statuses a sheet can be cancelled from.
bool cancellable(const QString &status);

/// A live document made against a sheet that keeps it from being cancelled.
struct Dependent
{
    QString docCode;
    qint64 docNo = 0;
};
/// The document kinds, journal rows pointing at a sheet by IN_DOCNO, that must be cancelled before the sheet.
const QStringList &dependentKinds();
/// The first live (not cancelled) document of those kinds against the sheet; nullopt when none. Throws
/// DbError.
std::optional<Dependent> liveDependent(const QSqlDatabase &db, qint64 docNo);
QString dependentRefusalText(const Dependent &d);

inline const QString BookingApprovedText =
    QStringLiteral("CANNOT PROCEED AS BOOKING IS COMPLETED AND IN APPROVED STATE ....");
/// The status of the package booking of a package-tour customer's sheet (its first booking), or nullopt.
std::optional<QString> bookingStatus(const QSqlDatabase &db, qint64 docNo);

/// Cancels a DOFE or DNRI sheet in one transaction: refused when the sheet is no longer DOFE or DNRI, when a
/// live dependent document points at it, or when its package booking is approved; a package-tour customer's
/// live booking is handed back to PTWA. Throws Refusal or DbError.
void cancelSheet(const QSqlDatabase &db, qint64 docNo, const QString &reason, const QString &by,
                 const QDateTime &now);

// ---------------------------------------------------------------- conversion and MDS number

inline const QString NotDofeText = QStringLiteral("CANNOT PROCEED AS ONLY A DUTYSHEET IN DOFE STATUS CAN BE "
                                                  "CONVERTED TO DNRI ....");
/// DOFE to DNRI; refused when the sheet is no longer DOFE. Throws Refusal or DbError.
void convertToDnri(const QSqlDatabase &db, qint64 docNo, const QString &by, const QDate &today);

/// The MDS number as typed into a search or entry box is kept: capitals, no blanks.
QString mdsForm(const QString &text);
inline const QString MdsCancelledText = QStringLiteral("CANNOT PROCEED AS DUTYSHEET IS CANCELLED ....");
/// Sets the MDS number (stored in mdsForm); refused for a blank number or a cancelled sheet. Throws Refusal
/// or DbError.
void updateMds(const QSqlDatabase &db, qint64 docNo, const QString &mds, const QString &by,
               const QDate &today);

// ---------------------------------------------------------------- documents of a sheet (status view)

/// One journal row as the status view shows it.
struct JournalDoc
{
    QString docCode;
    qint64 docNo = 0;
    QVariant docDate;
    Money grandTotal, totalAmount, extAmount, tdsAmount, discAmount, dbAmount;
    QString status, createdBy;
    QVariant createdOn;
};
/// The sheet's live VHS003 invoice.
std::optional<JournalDoc> sheetInvoice(const QSqlDatabase &db, qint64 sheetNo);
/// The live ANCP04 advice note of an invoice.
std::optional<JournalDoc> invoiceAdvice(const QSqlDatabase &db, qint64 invoiceNo);
/// The latest live advice note of that code (ANCP05 or ANCP06) made against the sheet.
std::optional<JournalDoc> sheetAdvice(const QSqlDatabase &db, const QString &code, qint64 sheetNo);
/// The latest live FRDB05 receipt of the sheet.
std::optional<JournalDoc> sheetReceipt(const QSqlDatabase &db, qint64 sheetNo);

// ---------------------------------------------------------------- monthly links

inline const QString MasterPrefix = QStringLiteral("M-");
inline const QString ReplacementPrefix = QStringLiteral("MR-");
bool isMonthlyMaster(const QString &mds);
bool isMonthlyReplacement(const QString &mds);

inline const QString NotMasterText =
    QStringLiteral("ITS DOESNT SEEMS TO BE MONTHLY DUTYSHEET..., CANNOT PROCEED");
inline const QString NotReplacementText =
    QStringLiteral("ITS DOESNT SEEMS TO BE MONTHLY REPLACEMENT DUTYSHEET..., CANNOT PROCEED");
inline const QString OtherPartyText = QStringLiteral("CANNOT PROCEED AS BILL TO PARTY ARE DIFFERENT ....");
inline const QString SheetCancelledText = QStringLiteral("CANNOT PROCEED AS DUTYSHEET IS CANCELLED ....");
inline const QString LinkedText = QStringLiteral("LINKAGE UPDATION SUCCESSFULLY DONE ....");
inline const QString LinkExistsText = QStringLiteral("LINKAGE OF THESE DUTYSHEETS ALREADY EXISTS, NOTHING "
                                                     "UPDATED ....");
inline const QString LinkCancelledText = QStringLiteral(
    "LINKAGE OF THESE DUTYSHEETS WAS CANCELLED AND CANNOT BE MADE AGAIN, NOTHING UPDATED ....");

/// The tests of a pair before it is linked, in the window's order; the first that fails.
std::optional<Refusal> checkLinkPair(const std::optional<Sheet> &master, const std::optional<Sheet> &linked);

enum class LinkOutcome
{
    Created,
    ExistsLive,
    ExistsCancelled
};
/// Links the pair (both sheets read again and checked first): a new live row, or what the pair already has.
/// Throws Refusal or DbError.
LinkOutcome linkSheets(const QSqlDatabase &db, qint64 masterNo, qint64 linkedNo, const QString &by,
                       const QDateTime &now);

struct Link
{
    qint64 masterNo = 0, linkedNo = 0;
    QString status, createdBy, cnclBy, reason;
    QVariant createdOn, cnclOn;
};
std::optional<Link> findLink(const QSqlDatabase &db, qint64 masterNo, qint64 linkedNo);

/// A live link of a master with its linked sheet, for the master's grid.
struct LinkedSheet
{
    Sheet sheet;
    Link link;
};
/// The master's live links whose linked sheet exists, the higher linked number first.
QList<LinkedSheet> linkedSheets(const QSqlDatabase &db, qint64 masterNo);

inline const QString LinkNotLiveText = QStringLiteral("CANNOT PROCEED AS DUTYSHEET LINKAGE IS ALREADY "
                                                      "CANCELLED ....");
/// Cancels the live link of the pair (server time); refused when it is no longer live. Throws Refusal or
/// DbError.
void cancelLink(const QSqlDatabase &db, qint64 masterNo, qint64 linkedNo, const QString &reason,
                const QString &by);

} // namespace SheetMaint
