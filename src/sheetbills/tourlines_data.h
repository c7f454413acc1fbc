#pragma once

#include "core/db.h"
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

/// The tour lines of a duty sheet (VHS002): their pricing from rate chart 1, storing, recall and deletion,
/// and the one reader and writer of their rows, which an advice note's owner lines share.
namespace TourLines {

inline const QString CounterCode = QStringLiteral("VHS002");
inline const QString OpenStatus = QStringLiteral("DOFE");
inline const QString Chart1 = QStringLiteral("CHART-1");

// ---------------------------------------------------------------- quantities

/// Hours, mileage and lubricant litres are kept in ten-thousandths, the precision of their columns.
constexpr qint64 QuantityScale = 10000;
/// "8.5" is 85000; more than four decimals are rounded (halves away from zero). nullopt for no number.
std::optional<qint64> readQuantity(const QString &text);
/// A quantity read from the database (text, whole number or double); null is 0.
qint64 quantityFromVariant(const QVariant &value);
/// The shortest text of a quantity: 7000 is "0.7", 80000 is "8".
QString quantityText(qint64 tenThousandths);
/// The SQL value of a quantity, exact.
QString quantitySql(qint64 tenThousandths);

// ---------------------------------------------------------------- pricing

/// The figures of a rate-chart-1 row that price a tour line; a line keeps a copy of them.
struct ChartRates
{
    qint64 chartId = 0; // 0: no chart row priced the line (no rule applies)
    Money tourRate;
    QString distFixed;     // DIST_FIXED "Y"/"N"
    QString rateDistFixed; // RATE_DIST_FIXED "Y"/"N"
    qint64 distUpto = 0;   // km: the fixed distance, or the slab charged at the km rate
    Money kmRate;
    Money excessRate;  // per km beyond the slab
    qint64 wrkHrs = 0; // ten-thousandths of an hour (whole hours on the chart)
    Money otRate;
    Money pickupRate, dropRate, nightHoldRate, drvAllowance, maintenance;
    Money tenderFuelPrice;
    QString payFuelDiff; // W_PAY_FUEL_DIFF "Y"/"N"
    qint64 mileage = 0;  // ten-thousandths of a km per litre
    qint64 lubeQty = 0;  // ten-thousandths of a litre
    qint64 lubeKm = 0;
    Money lubeRate;

    bool priced() const { return chartId > 0; }
};

/// What is typed for one tour: the distance, hours, fuel prices and the charges as accepted or changed.
struct TourInputs
{
    qint64 distToured = 0;  // whole km
    qint64 hoursWorked = 0; // ten-thousandths of an hour
    Money fecRate;          // fuel excess cost per km
    Money currentFuelPrice;
    Money tourAmount;
    bool pickup = false;
    Money pickupAmount;
    bool drop = false;
    Money dropAmount;
    bool nightHold = false;
    Money nightHoldAmount;
    bool parkFee = false;
    Money parkFeeAmount;
    Money drvAllowance;
    Money maintenance;
};

/// Every charge of a tour line, as it is stored.
struct TourCharges
{
    qint64 otHours = 0; // ten-thousandths
    Money otAmount;
    Money fuelDiff; // rise of the fuel price per litre, never below 0
    qint64 consDist = 0;
    qint64 excessDist = 0;
    Money kmConsDist;   // A
    Money fecAmount;    // B
    Money kmExcessDist; // C
    Money kmAmount1;    // A + B + C
    Money kmAmount2;    // the fuel difference
    Money totalKmAmount;
    Money pickAmount, dropAmount, nhAmount, parkFeeAmount;
    int nightHolds = 0;
    qint64 lubeTotQty = 0;
    Money lubeAmount;
    Money dsTotal;
};

/// Prices one tour line. Without a chart row (rates.priced() false) no rule applies: overtime, distance and
/// fuel figures are 0 and only the typed charges count. Overtime is max(0, worked - working hours); a chart
/// whose two distance flags are no known pair prices no distance.
TourCharges priceTourLine(const ChartRates &rates, const TourInputs &in);

// ---------------------------------------------------------------- lookups

/// The duty sheet's vehicle: its brand and fuel, and the fuel's current price.
struct VehicleFuel
{
    qint64 brandId = 0;
    qint64 fulId = 0;
    QString brand, fulType;
    Money fuelRate;
};
std::optional<VehicleFuel> vehicleBrandFuel(const QSqlDatabase &db, qint64 vehId);

struct TourType
{
    qint64 id = 0;
    QString name, shortCode;
};
/// The tour types for which the customer's rate chart 1 has a row for the brand and fuel, by name.
QList<TourType> chartTourTypes(const QSqlDatabase &db, qint64 custId, qint64 brandId, qint64 fulId);
/// The customer's chart-1 row for the brand, fuel and tour type (the lowest id if there were several).
std::optional<ChartRates> chartRates(const QSqlDatabase &db, qint64 custId, qint64 brandId, qint64 fulId,
                                     qint64 tourTypeId);
/// "SORRY RATE CHART FORMAT - 1 NOT PREPARED FOR ...." naming the party, tour type, brand and fuel.
QString missingChartText(const QString &party, const QString &tourType, const QString &brand,
                         const QString &fuel);

// ---------------------------------------------------------------- save, recall, delete

/// A tour line as the window hands it to the save.
struct TourLineEntry
{
    qint64 docNo = 0;
    qint64 tourId = 0; // 0 for a new line (draw one with drawTourId first)
    QDate tourDate;
    qint64 tourTypeId = 0;
    QString tourType; // its name, for messages
    QString tourDesc;
    qint64 custId = 0;
    QString partyName;
    bool chart1 = true; // the bill-to customer follows rate chart 1
    qint64 vehId = 0, brandId = 0, fulId = 0;
    QString brand, fulType;
    ChartRates rates;
    TourInputs inputs;
};

/// The checks of the typed line: a description, and a parking-fee amount when the fee is ticked.
std::optional<Refusal> checkEntry(const TourLineEntry &e);
/// What stops the line being stored, checked before the question is asked: a sheet that is not (or no longer)
/// DOFE, no known tour type, a chart-1 customer without a chart row. Empty when it may be stored.
std::optional<QString> refusalBeforeSave(const QSqlDatabase &db, const TourLineEntry &e);

/// Draws the next tour id (counter VHS002); outside any transaction, before writeTourLine.
qint64 drawTourId(const QSqlDatabase &db);
/// Stores the line under e.tourId in one transaction: added when missing (created stamps), else changed in
/// place. Re-checks there what refusalBeforeSave checks. Returns the charges stored.
TourCharges writeTourLine(const QSqlDatabase &db, const TourLineEntry &e, const QString &by,
                          const QDate &today);
/// Deletes the sheet's line in one transaction, after checking the sheet is still DOFE.
void deleteTourLine(const QSqlDatabase &db, qint64 docNo, qint64 tourId);

/// One stored tour line with the name of its tour type.
struct StoredTourLine
{
    qint64 docNo = 0, tourId = 0;
    QDate tourDate;
    qint64 tourTypeId = 0;
    QString tourType, shortCode, tourDesc;
    qint64 custId = 0, vehId = 0, brandId = 0, fulId = 0;
    QString fulType;
    ChartRates rates;
    TourInputs inputs;
    TourCharges charges;
    QVariant createdOn, updateOn;
    QString createdBy, updateBy;
};
/// The tour line with that id (a known tour type required), or nullopt.
std::optional<StoredTourLine> loadTourLine(const QSqlDatabase &db, qint64 tourId);

/// Whether the sheet has any tour line stored (DOC_CODE VHS001 and its number).
bool sheetHasTourLines(const QSqlDatabase &db, qint64 docNo);
/// The refusal of a change of the sheet's bill-to customer while it has tour lines: the lines carry the
/// customer and were priced from its chart. Empty when the customer stays or the sheet has no lines.
std::optional<QString> billToChangeRefusal(const QSqlDatabase &db, qint64 docNo, qint64 newCustId);

// ---------------------------------------------------------------- stored lines

/// One row of M_TBL_DUTYSHEETDETAILS as stored: a tour line of a duty sheet (VHS001), or an owner's line of
/// an advice note (ANCP04). Quantities and km are their stored numbers as text ("8.5", "150").
struct TourLine
{
    QString docCode;
    qint64 docNo = 0;
    QString tourCode;
    qint64 tourId = 0;
    qint64 chartId = 0;
    QDate tourDate;
    qint64 tourTypeId = 0;
    QString tourType; // the tour type's name
    QString shortCode, tourDesc;
    qint64 custId = 0, vehId = 0, vehBrandId = 0, fulId = 0;
    QString fulType;
    Money tourAmount;
    QString hrsWrkd, wrkHrs, otHrs; // as stored
    Money otRate, otAmount;
    QString distToured;
    Money tendrFulPrice, currFulPrice;
    QString milPerLt, distFixed, distUpto, consDist;
    Money kmRate, fecRate, fecAmount;
    QString rateDistFixed;
    Money rateExcessDist, kmConsDist;
    QString excessDist;
    Money kmExcessDist, kmAmount1;
    QString wpfd;
    Money fulPricDiff, kmAmount2, totalKmAmount;
    QString custPickupYn;
    Money pickAmount;
    QString custDropYn;
    Money dropAmount;
    QString nightHoldYn, noofNh;
    Money nhAmount;
    QString parkfeeYn;
    Money parkfeeAmount, drvAllowance, maintenanceChrg, outstnChrg;
    QString lubeQty, lubeKmUpto, lubeTotQty;
    Money lubeRate, lubeAmount, dsTotal;
    QString docStatus; // an advice note's lines carry one
    QVariant createdOn, updateOn;
    QString createdBy, updateBy;

    /// Both stamps to one login and day (the created ones are written only when the line is added).
    void stamp(const QString &by, const QDate &on)
    {
        createdOn = updateOn = on;
        createdBy = updateBy = by;
    }
};

/// The lines of one document (DOC_CODE and number: a duty sheet's, an advice note's), of a known tour type,
/// latest tour date first (then the higher tour id). The one reader of M_TBL_DUTYSHEETDETAILS rows.
QList<TourLine> readTourLines(const QSqlDatabase &db, const QString &docCode, qint64 docNo);
/// The duty sheet's tour line with that id (a known tour type required), or nullopt.
std::optional<TourLine> readTourLine(const QSqlDatabase &db, qint64 tourId);
/// The sheet's tour lines: DOC_CODE VHS001 and the sheet's number. Every window that shows, totals or bills
/// a sheet's lines uses this one query.
QList<TourLine> sheetTourLines(const QSqlDatabase &db, qint64 docNo);
/// The one writer of M_TBL_DUTYSHEETDETAILS rows: the named columns, each from its field of the line (amounts
/// exact, quantities and km as their numbers, an empty flag, quantity or km as NULL), inserted, or when
/// `existing` set on the row of the line's DOC_CODE, TOUR_CODE and TOUR_ID. Columns a writer leaves out stay
/// NULL (or as they were). Throws Refusal for a quantity that is no number, DbError on failure.
void storeTourLine(const QSqlDatabase &db, const TourLine &line, const QStringList &columns, bool existing);

// ---------------------------------------------------------------- messages

/// The values the questions and reports quote, each as the window shows it (trimmed here).
struct LineTexts
{
    QString docNo, docDate, customerName, billTo, tourDate, tourDesc, tourType;
    Money tourAmount, otAmount, kmAmount;
};
QString saveQuestion(const LineTexts &t);
QString savedText(const QString &tourId, const LineTexts &t);
QString deleteQuestion(const LineTexts &t);
inline const QString NoDescription = QStringLiteral("PLEASE ENTER TOUR DESCRIPTION .....");
inline const QString NoParkFee =
    QStringLiteral("YOU SELECTED AS PARKING FEE HAS BEEN PAID BUT NOT ENTERED THE AMOUNT ....");
inline const QString NothingToDelete = QStringLiteral("NO RECORD IS SELECTED FOR DELETION .....");
inline const QString Deleted = QStringLiteral("DELETION SUCCESSFULLY DONE ....");
inline const QString NotOpen = QStringLiteral("CANNOT PROCEED AS DUTYSHEET IS NOT IN DOFE STATUS ....");
inline const QString NoTourType = QStringLiteral("PLEASE SELECT TOUR TYPE FROM THE LIST ....");

} // namespace TourLines
