#pragma once

#include "core/db.h"
#include "core/doccodes.h"
#include "core/fields.h"
#include "core/money.h"
#include "core/refusal.h"
#include "sheetbills/tourlines_data.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

/// The duty sheet (VHS001): statuses and what each allows, lookups, save and load, the totals of its tour
/// lines (whose rows TourLines reads and writes), remarks. No widgets: the window gathers its controls and
/// shows what returns.
namespace DutySheet {

inline const QString &DocCode = DocCodes::DutySheet;
inline const QString &TourCode = DocCodes::SheetTour;
inline const QString &InvoiceCode = DocCodes::Invoice;
inline const QString &BookingCode = DocCodes::PackageBooking;
/// Title of the one box that carries the application's name rather than the usual title.
inline const QString AppTitle = QStringLiteral("VORANTIK");

// ---------------------------------------------------------------- text forms

/// The tour-day count as the window keeps it: an empty, zero or non-numeric count becomes "1"; one with a
/// point stays as it is (the box refuses it).
QString tourDaysForm(const QString &text);
/// Last tour day: the document date plus the count less one day; invalid when the count cannot be used.
QDate endDate(const QDate &docDate, const QString &tourDays);

// ---------------------------------------------------------------- statuses

/// The window's status list, in order; the first item is the blank status.
QStringList statusItems();

/// Which rule a status falls under: A blank/WFTC, B DOFE, C DNRI/DSPC/CBPT, D APPRV/CNCL.
enum class Rule
{
    A,
    B,
    C,
    D
};
/// The rule of a status (trimmed); nullopt for a text that is no status.
std::optional<Rule> ruleFor(const QString &status);

constexpr int ButtonCount = 13;
enum Button
{
    BtnClose = 1,
    BtnNew,
    BtnSave,
    BtnSearch,
    BtnResendSms,
    BtnAddDetails,
    BtnPrepareInvoice,
    BtnPrint,
    BtnDeposit,
    BtnSaveRemarks,
    BtnAdvPayment,
    BtnFundReturn,
    BtnMiscInfo
};
/// Tool tip of toolbar button 1..13.
QString buttonToolTip(int button);
/// Whether the rule lets the button be pressed; buttons 1, 2 and 4 always.
bool buttonAllowed(Rule rule, int button);
/// The window a button opens, when that window belongs to another area or is registered apart (empty for the
/// window's own commands: close, new, save, search, save remarks).
QString buttonWindow(int button);

/// What the status rule opens: header inputs (with the tick boxes and search buttons), charge boxes, remarks,
/// and what it does to SEND SMS (nullopt: leaves it).
struct InputGate
{
    bool headerOpen = true;
    bool chargesOpen = true;
    bool remarksOpen = true;
    std::optional<bool> sendSms;
};
InputGate inputGate(Rule rule);
/// SEND SMS after a status is picked: ticked, cleared, or left as it was (nullopt).
std::optional<bool> sendSmsOnPick(const QString &status);

// ---------------------------------------------------------------- lookups

struct Vehicle
{
    qint64 vehId = 0;
    qint64 voId = 0;
    QString regdNo, brand, color, fuel, ownerName, active;
};
/// The vehicle with its colour, fuel, owner and brand (all must exist); nullopt for no row or an id that is
/// no number. Throws DbError when the query fails.
std::optional<Vehicle> findVehicle(const QSqlDatabase &db, const QString &idText);

struct Driver
{
    qint64 drvId = 0;
    std::optional<qint64> voId;
    QString name, mobile;
};
std::optional<Driver> findDriver(const QSqlDatabase &db, const QString &idText);
/// The driver drives for the owner whose id the window shows (both read as whole numbers).
bool driverOfOwner(const Driver &driver, const QString &voIdText);
/// The refusal of a driver of another owner (titled AppTitle).
QString driverRefusalText(const QString &ownerName);
/// A driver registered under this name counts as no driver.
inline const QString NoDriverName = QStringLiteral("W.F.C");

struct Customer
{
    qint64 custId = 0;
    QString name, phone1, address, chartFormat, type;
    QString smsTemplate; // the text of the customer's SMS template, empty when none
};
std::optional<Customer> findCustomer(const QSqlDatabase &db, const QString &idText);

// ---------------------------------------------------------------- save

/// The window's inputs as the save reads them (each trimmed), and the captions the lookups filled.
struct SheetForm
{
    qint64 docNo = 0;
    QDate docDate;
    QString customerName, desig, mobile, place, mds, remarks, status, tourDays;
    QDate endDate;
    QDateTime reportTime;
    QString vehIdText, drvIdText, billCustIdText;
    // captions filled by the lookups
    QString voIdText, regdNo, brand, ownerName, drvName, billCustName, custType;
};

/// Checks 1 to 6: names, MDS number for DOFE/DNRI, mobile of at least 10 characters, reporting place.
std::optional<Refusal> checkBeforeLookups(const SheetForm &form);
/// Checks 7 to 10, after the lookups: vehicle and driver (unless WFTC), APPRV/CNCL refused, bill-to customer.
std::optional<Refusal> checkAfterLookups(const SheetForm &form);
QString saveConfirmText(const SheetForm &form);
QString savedText(const SheetForm &form);

/// What the save stores. Ids are those the lookups accepted (0 for none).
struct SheetRecord
{
    qint64 docNo = 0;
    QDate docDate;
    QString customerName, desig, mobile;
    qint64 billCustId = 0;
    qint64 voId = 0, vehId = 0, drvId = 0;
    QString mds;
    qint64 tourDays = 1;
    QDate endDate;
    QDateTime reportTime;
    QString place, remarks, status;
    bool packageTourCustomer = false;
};
/// The record of a checked form: a vehicle that was not found and a driver that was not found or refused are
/// stored as 0, also under WFTC, so that a sheet never points at a missing or foreign row.
SheetRecord recordFromForm(const SheetForm &form, bool vehicleFound, bool driverAccepted);

/// Draws the next sheet number (counter VHS001); call before writeSheet, outside any transaction.
qint64 drawSheetNumber(const QSqlDatabase &db);
/// Inserts the sheet, or rewrites a stored one that is still blank or WFTC, and attaches a package-tour
/// customer's waiting booking, all in one transaction. APPRV and CNCL are never stored by a save. Returns the
/// number of the booking attached, or 0. Throws Refusal when the stored sheet is no longer open for
/// changes, DbError on failure.
qint64 writeSheet(const QSqlDatabase &db, const SheetRecord &record, const QString &by, const QDate &today);

// ---------------------------------------------------------------- load

struct StoredSheet
{
    qint64 docNo = 0;
    QDate docDate;
    QString customerName, desig, mobile;
    QVariant billCustId, voId, vehId, drvId; // null when the column is empty
    QString mds;
    QVariant tourDays;
    QVariant endDate, reportTime;
    QString place;
    std::optional<qint64> inDocNo;
    QString invoiceNo;
    QVariant inDocDate;
    QString remarks, status;
    QVariant createdOn, updateOn;
    QString createdBy, updateBy;
    QString sheetReturn;
};
std::optional<StoredSheet> loadSheet(const QSqlDatabase &db, qint64 docNo);
/// "dd/MM/yyyy-NAME" as the stamp labels show it (without their leading blank).
QString stampCaption(const QVariant &on, const QString &by);

// ---------------------------------------------------------------- totals of the tour lines

/// The per-charge sums of the charge-totals grid.
struct TourTotals
{
    Money tour, km, ot, nightHold, pickup, drop, parkFee, drvAllowance, maintenance, lube, total;
};
TourTotals sumTourLines(const QList<TourLines::TourLine> &lines);

/// The texts of the totals area that the recomputation reads (labels with their blank, boxes bare).
struct TotalsInput
{
    QString total1, extChrg, stPer, stOnAmt, discPer, discOnAmt;
};
/// What it writes: labels with their leading blank, the words label.
struct TotalsOutput
{
    QString tax, discount, total2, grandTotal, words;
};
/// Discount and tax on their own bases, TOTAL AMOUNT - 2 and the grand total in whole rupees (halves to
/// even), step by step on the two-decimal label values; an operand that cannot be read leaves its result at
/// 0.00. A grand total below zero gets no words.
TotalsOutput calcGrandTotal(const TotalsInput &in);

// ---------------------------------------------------------------- invoice figures and remarks

/// The stored figures of a sheet's invoice row; an empty column is nullopt.
struct InvoiceFigures
{
    std::optional<Money> ext, total2, stPer, stOnAmt, stAmount, discPer, discOnAmt, discAmount, grandTotal;
    std::optional<QString> words, remarks;
    QString reverseCharge;
};
std::optional<InvoiceFigures> loadInvoiceFigures(const QSqlDatabase &db, qint64 invoiceNo);

inline const QString RemarksQuestion = QStringLiteral("DO YOU WANT TO UPDATE REMARKS (Y/N) ...");
inline const QString RemarksDone = QStringLiteral("REMARKS UPDATION SUCCESSFULLY DONE ....");
/// Stores the remarks on the sheet and, for an invoiced (APPRV) sheet, on its invoice row, in one
/// transaction.
void saveRemarks(const QSqlDatabase &db, qint64 docNo, const QString &remarks, const QString &by,
                 const QDate &today);

} // namespace DutySheet
