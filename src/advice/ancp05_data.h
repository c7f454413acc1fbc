#pragma once

#include "advice/advice_data.h"
#include "core/db.h"
#include "core/money.h"
#include "core/refusal.h"
#include "dutysheets/dutysheet_data.h"
#include "reports/report_data.h"
#include "sheetbills/tourlines_data.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

/// The advice note to a vehicle owner for a duty sheet that gets no customer invoice (ANCP05, DNRI sheets):
/// the sheet lookup, the tour rows the office enters for it (priced from the owner's rate chart 2), the
/// totals, the posting, the balance snapshot and the voucher's data. No widgets.
namespace Ancp05 {

// The codes and texts every advice note shares.
using Advice::AmountsNotNumbers;
using Advice::Cancelled;
using Advice::GrandTotalNegative;
using Advice::Live;
using Advice::PrintPrefix;
using Advice::SheetCode;

inline const QString DocCode = QStringLiteral("ANCP05");
inline const QString TourCounter = QStringLiteral("CBPT002");

inline const QString NoSheet = QStringLiteral("PLEASE ENTER DUTYSHEET NO PROPERLY ....");
inline const QString GrandTotalZero = QStringLiteral("GRAND TOTAL AMOUNT CANNOT BE ZERO ....");
inline const QString AlreadyPosted = QStringLiteral(
    "SORRY CANNOT PROCEED AS ADVICE NOTE IS ALREADY GENERATED FOR THIS DUTYSHEET, CANCEL IT FIRST ....");
inline const QString SheetNotDnri =
    QStringLiteral("SORRY CANNOT PROCEED AS DUTYSHEET IS NOT IN DNRI STATUS ....");
inline const QString RowsChanged =
    QStringLiteral("SORRY CANNOT PROCEED AS THE TOUR DETAILS HAVE CHANGED, PLEASE RELOAD THE DUTYSHEET ....");
inline const QString Saved =
    QStringLiteral("GENERATION OF ADVICE NOTE CREDIT POSTING ( ANCP05 ) - DNRI SUCCESSFULLY DONE ....");
inline const QString NoRowsToPrint = QStringLiteral("NO TOUR DETAILS FOUND FOR THIS ADVICE NOTE ....");

inline const QString NoDescription = QStringLiteral("PLEASE ENTER TOUR DESCRIPTION .....");
inline const QString NoParkFee =
    QStringLiteral("YOU SELECTED AS PARKING FEE HAS BEEN PAID BUT NOT ENTERED THE AMOUNT ....");
inline const QString NoTourType = QStringLiteral("PLEASE SELECT TOUR TYPE PROPERLY ....");
inline const QString NoChartRow = QStringLiteral(
    "SORRY RATE CHART FORMAT - 2 NOT PREPARED FOR THIS TOUR TYPE, PLEASE SELECT IT PROPERLY ....");
inline const QString TourNotNumber = QStringLiteral("PLEASE ENTER TOUR AMOUNTS PROPERLY ....");
inline const QString RowsLocked =
    QStringLiteral("SORRY CANNOT PROCEED AS ADVICE NOTE IS ALREADY GENERATED FOR THIS DUTYSHEET ....");
inline const QString NothingToDelete = QStringLiteral("NO RECORD IS SELECTED FOR DELETION .....");
inline const QString Deleted = QStringLiteral("DELETION SUCCESSFULLY DONE ....");
inline const QString NotFoundForDeletion = QStringLiteral("NO RECORD IS FOUND FOR DELETION .....");
inline const QString TourSaved = QStringLiteral("SUCCESSFULLY UPDATE DUTY SHEET DETAILS ....");

// ---------------------------------------------------------------- the kind of advice note

/// What sets the advice notes of duty sheets apart: ANCP05 credits the owner for a DNRI sheet, ANCP06 for a
/// sheet billed to a package-tour customer. Everything else (tour rows, pricing, totals, posting, snapshot,
/// voucher) is one code path for both.
struct Kind
{
    enum class Sheets
    {
        Dnri,
        PackageTour
    };
    QString docCode;
    Sheets sheets = Sheets::Dnri;
    /// A new note is made from the tour rows of the sheet's bill-to customer only, or from every row of the
    /// sheet. A posted note always stands on every row of the sheet (postedRows), so a bill-to customer
    /// changed afterwards cannot take its rows from it.
    bool rowsByCustomer = true;
    /// Posting refuses a sheet without a tour row.
    bool needsRows = false;
    /// The refusal when the sheet no longer takes this kind of advice note.
    QString sheetRefused;
};
/// The ANCP05 kind.
const Kind &kind();

// ---------------------------------------------------------------- the duty sheet

/// A DNRI (or DSPC) duty sheet with its bill-to customer, passenger, owner, vehicle, brand, driver and fuel.
struct SheetDetails : Advice::SheetParties
{
    QString status;
    QString custType;
};
/// The sheet of that number when it is DNRI or DSPC and every joined row is there. Throws DbError.
std::optional<SheetDetails> findSheet(const QSqlDatabase &db, qint64 sheetNo);
/// The sheet of that number that the kind takes (a package-tour kind: any sheet not cancelled, whatever its
/// customer's type, which the window tests). Throws DbError.
std::optional<SheetDetails> findSheet(const QSqlDatabase &db, const Kind &k, qint64 sheetNo);

/// The sheet's live advice note, as the window shows it.
struct SavedAdvice : Advice::SavedNote
{
    qint64 ownerId = 0;
    std::optional<Money> driverBalance; // DRV_BALANCE as the last print stored it
};
/// The live ANCP05 advice note of the sheet, whoever the owner it credits (the latest, should there be two).
/// Throws DbError.
std::optional<SavedAdvice> findLiveAdvice(const QSqlDatabase &db, qint64 sheetNo);
std::optional<SavedAdvice> findLiveAdvice(const QSqlDatabase &db, const Kind &k, qint64 sheetNo);

// ---------------------------------------------------------------- tour rows

/// The sheet's ANCP05 tour rows for its bill-to customer, of a known tour type, latest tour first: the rows a
/// new note is made from (its grid, sums and posting). Throws DbError.
QList<TourLines::TourLine> tourRows(const QSqlDatabase &db, qint64 sheetNo, qint64 custId);
/// The kind's tour rows of the sheet (of that customer only where the kind says so).
QList<TourLines::TourLine> tourRows(const QSqlDatabase &db, const Kind &k, qint64 sheetNo, qint64 custId);
/// The kind's tour rows of the sheet of a known tour type, whatever customer they were written for: the rows
/// a posted note stands on (its grid, snapshot, voucher and lists), which a later change of the sheet's
/// bill-to customer must not take from it. Throws DbError.
QList<TourLines::TourLine> postedRows(const QSqlDatabase &db, const Kind &k, qint64 sheetNo);
/// The sheet's stored ANCP05 tour row of that id, or none.
std::optional<TourLines::TourLine> tourRow(const QSqlDatabase &db, qint64 sheetNo, qint64 tourId);
std::optional<TourLines::TourLine> tourRow(const QSqlDatabase &db, const Kind &k, qint64 sheetNo,
                                           qint64 tourId);
/// The editor's input as the stored row holds it, so that saving it unchanged stores the same figures.
struct TourInput;
TourInput inputOf(const TourLines::TourLine &row);

/// The tour grid's columns in order, as tourGridColumns() heads them; Count closes the list.
namespace TourColumn {
enum Column : int
{
    Blank,
    SlNo,
    TourId,
    TourDate,
    TourType,
    Description,
    TourAmount,
    WrkHrs,
    HrsWrkd,
    OtHrs,
    OtRate,
    OtAmount,
    FuelType,
    Mileage,
    Distance,
    DistFixed,
    DistUpto,
    ConsDist,
    KmRate,
    KmAmount1,
    Wpfd,
    TenderFuelPrice,
    CurrFuelPrice,
    FuelPriceDiff,
    KmAmount2,
    TotalKmAmount,
    Pickup,
    Drop,
    NightHold,
    ParkFee,
    LubeLitres,
    LubeKm,
    LubeRate,
    LubeQuantity,
    LubeAmount,
    Total,
    CreatedOnBy,
    UpdateOnBy,
    Count
};
} // namespace TourColumn
constexpr int TourColumns = TourColumn::Count;
/// Column headers and widths in twips, column 0 included.
QList<QPair<QString, int>> tourGridColumns();
/// The values of a row, one a column: whole numbers as qint64, amounts as Money, the date as QDate, the rest
/// as text.
QVariantList tourRowValues(const TourLines::TourLine &row, int serial);
/// The empty grid's placeholder row.
QStringList emptyTourRowCells();
/// Columns holding amounts, and whole numbers.
bool isAmountColumn(int column);

/// The charge summary: the sums of the rows per charge.
QList<QPair<QString, int>> summaryGridColumns();
QVariantList summaryValues(const DutySheet::TourTotals &t);

// ---------------------------------------------------------------- a tour row's charges

/// What prices one tour: the chart-2 figures the row keeps (as looked up, or as stored on recall) and what
/// the user typed.
struct TourInput
{
    qint64 tourId = 0; // 0: a new row
    qint64 sheetNo = 0;
    qint64 custId = 0, vehId = 0, brandId = 0, fulId = 0;
    QString fulType;
    qint64 chartId = 0;
    qint64 tourTypeId = 0;
    QString tourType; // the name, for the messages
    QDate tourDate;
    QString description;
    // From the chart row.
    QString wrkHrs, mileage, distFixed, distUpto, wpfd, lubeKm, lubeLt;
    Money kmRate, tenderFuelPrice, lubeRate;
    // Typed (boxes as they stand).
    QString tourAmount, hrsWrkd, otRate, distToured, currFuelPrice;
    bool pickup = false, drop = false, nightHold = false, parking = false;
    QString pickAmount, dropAmount, nhAmount, parkFee;
};

/// The derived figures of a tour, each to paise.
struct TourFigures
{
    qint64 otHours = 0; // ten-thousandths of an hour
    Money otAmount;
    qint64 consDist = 0;
    Money kmAmount1, fuelDiff, kmAmount2, kmTotal;
    QString lubeQty; // litres of lube, plain number text
    Money lubeAmount;
};
/// The overtime, distance, fuel-difference and lube figures of the tour: hours as they stand, km made whole
/// (halves to even), the kilometre amounts by the owner pricing rules. A figure whose inputs are no numbers
/// is 0.
TourFigures priceTour(const TourInput &in);

/// The row as it is stored: the input, its figures and the total by the one rule of owner charges. Refuses a
/// row without tour type or chart-2 row, without description, a parking fee not entered, an amount that is
/// no number.
struct PricedTour
{
    TourLines::TourLine line;
    TourFigures figures;
};
PricedTour pricedTour(const TourInput &in, const QString &docCode = DocCode);
std::optional<Refusal> tourRefusal(const TourInput &in);

/// Saves the row (a new one draws its id from CBPT002) in one transaction, refusing while the sheet has a
/// live advice note. Returns the row's id. Throws Refusal, DbError.
qint64 saveTourRow(const QSqlDatabase &db, const TourInput &in, const QString &by, const QDate &today);
qint64 saveTourRow(const QSqlDatabase &db, const Kind &k, const TourInput &in, const QString &by,
                   const QDate &today);
/// Deletes the sheet's row of that id, refusing while the sheet has a live advice note. Throws Refusal,
/// DbError.
void deleteTourRow(const QSqlDatabase &db, qint64 sheetNo, qint64 tourId);
/// The same for the kind; false when there was no such row to delete.
bool deleteTourRow(const QSqlDatabase &db, const Kind &k, qint64 sheetNo, qint64 tourId);

/// The nine lines of the save question, and of the success report.
QString tourConfirmText(const QString &docNo, const QString &docDate, const QString &customer,
                        const QString &billParty, const TourInput &in);
QString tourSuccessText(qint64 tourId, const QString &docNo, const QString &docDate, const QString &customer,
                        const QString &billParty, const TourInput &in);
QString deleteConfirmText(const QDate &tourDate, const QString &desc, const QString &tourType,
                          const QString &tourAmount, const QString &otAmount, const QString &kmAmount);

// ---------------------------------------------------------------- rate chart 2 for the editor

/// The vehicle's brand and fuel with today's fuel price, as the duty sheet's tour lines read them.
using TourLines::VehicleFuel;
/// The tour types the owner has a chart-2 row for, for that brand and fuel, by name: (id, name).
QList<QPair<qint64, QString>> chartTourTypes(const QSqlDatabase &db, qint64 voId, qint64 brandId,
                                             qint64 fulId);
/// The owner's chart-2 row of the brand, fuel and tour type.
struct Chart2
{
    qint64 chartId = 0;
    QString shortCode;
    Money tourRate, fuelRate, kmRate, otRate, pickupRate, dropRate, nightHoldRate, lubeRate;
    QString wpfd, mileage, distFixed, distUpto, wrkHrs, lubeKm, lubeLt;
};
std::optional<Chart2> chartRow(const QSqlDatabase &db, qint64 voId, qint64 brandId, qint64 fulId,
                               qint64 tourTypeId);
/// Puts the chart row's figures (not the rates the boxes take) into the row's input.
void applyChart(TourInput &in, const Chart2 &chart);
/// The six lines naming the missing chart row.
QString noChartText(const QString &voName, const QString &tourType, const QString &brand,
                    const QString &fuel);

// ---------------------------------------------------------------- totals

struct Figures : Advice::AmountFigures
{
    Money total; // the rows' DS_TOTAL
};
/// None when a box does not read as a number.
std::optional<Figures> figuresOf(Money total, const QString &discPercent, const QString &discOnAmount,
                                 const QString &extCharge);

/// Paid to the owner against the sheet (FTCR04) and returned by the owner (FRCR04), live rows only.
Money amountPaid(const QSqlDatabase &db, qint64 sheetNo);
Money amountReturned(const QSqlDatabase &db, qint64 sheetNo);
/// The driver's balance, the one formula: whole(grand total − owner amount) − (whole(paid) −
/// whole(returned)), halves to even. Throws DbError when a figure leaves the 32-bit range.
qint64 driverBalance(Money grandTotal, Money ownerAmount, Money paid, Money returned);

// ---------------------------------------------------------------- posting

struct PostInput
{
    SheetDetails sheet; // as the last lookup found it
    QDate docDate;
    QString discPercent, discOnAmount, extCharge;
    Money shownTotal; // TOTAL AMOUNT as the window showed it when the user confirmed
    qsizetype shownRows = 0;
};
/// The checks before the question: a loaded sheet, amounts that are numbers, a grand total above 0.
std::optional<Refusal> postRefusal(const PostInput &in, Money total);
/// The same, and a tour row where the kind needs one.
std::optional<Refusal> postRefusal(const Kind &k, const PostInput &in, Money total);
inline const QString NoTourRows =
    QStringLiteral("SORRY CANNOT PROCEED AS NO TOUR DETAILS ARE ENTERED FOR THIS DUTYSHEET ....");
QString confirmText(const PostInput &in, const Figures &f);
QString successText(const SheetDetails &sheet, const SavedAdvice &saved);
QString narration(const PostInput &in, const Figures &f, const DutySheet::TourTotals &t, qint64 adviceNo);
/// What every duty-sheet advice note's narration ends with: the sheet, the advice and the seven charges.
QString narrationTail(const PostInput &in, const DutySheet::TourTotals &t, qint64 adviceNo);
/// The lines the question and the success report share: the sheet, then the four amounts.
QStringList sheetAndAmounts(const SheetDetails &s, Money total, Money extra, Money deduction, Money grand);
QString deductionText(const PostInput &in);

/// Posts the advice note in one transaction from the sheet and its stored rows: refuses when the sheet is no
/// longer DNRI/DSPC, has any live advice note (whatever owner it credits), its rows changed since the window
/// showed them, or the grand total is not above 0. Draws the number inside. Returns it. Throws Refusal,
/// DbError.
qint64 postAdvice(const QSqlDatabase &db, const PostInput &in, const QString &by, const QDate &today);
/// The narration of an advice note from the figures, the rows' sums and the number drawn; read inside the
/// posting's transaction.
using Narration = std::function<QString(const QSqlDatabase &db, const Figures &f,
                                        const DutySheet::TourTotals &t, qint64 adviceNo)>;
/// The posting of any kind, with the kind's narration.
qint64 postAdvice(const QSqlDatabase &db, const Kind &k, const PostInput &in, const Narration &narrate,
                  const QString &by, const QDate &today);

// ---------------------------------------------------------------- print

struct BalanceSnapshot
{
    Money paid, returned, grandTotal, ownerAmount, balance;
    qint64 driverBalance = 0;
};
/// Writes the snapshot into the live advice note of that number and returns it; none (and nothing written)
/// when the note is not live. Throws DbError.
std::optional<BalanceSnapshot> Gen_ANCP_Balance(const QSqlDatabase &db, qint64 adviceNo);
std::optional<BalanceSnapshot> Gen_ANCP_Balance(const QSqlDatabase &db, const Kind &k, qint64 adviceNo);
/// The figures of the snapshot of those of the numbered notes of the kind that are live, for
/// AdviceSnapshot::read.
SqlStatement snapshotFigures(const QSqlDatabase &db, const Kind &k, const QList<qint64> &adviceNos);

/// The voucher's data command: one parent row per advice note (any status), its tour rows below.
ReportCommand ENV_ANCP05(const QSqlDatabase &db);
/// The voucher command of any kind, named `env` with the parent command `grouping`.
ReportCommand adviceCommand(const QSqlDatabase &db, const Kind &k, const QString &env,
                            const QString &grouping);
/// Whether the advice note of that number has tour rows to print.
bool hasRowsToPrint(const QSqlDatabase &db, const Kind &k, qint64 adviceNo);

} // namespace Ancp05
