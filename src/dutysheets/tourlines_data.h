#pragma once

#include "core/db.h"
#include "core/money.h"
#include "dutysheets/dutysheet_data.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

/// The tour lines of a duty sheet (VHS002): their pricing from rate chart 1, storing, recall and deletion.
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

/// Whether the paper duty sheet has been handed back to the office, and when.
namespace Deposition {

struct State
{
    QString sheetReturn; // "Y", "N", or empty for a sheet never marked
    QDate returnDate;
};
/// The sheet's deposition, or nullopt when there is no such sheet.
std::optional<State> load(const QSqlDatabase &db, qint64 docNo);
/// Marks the sheet deposited on that date ("Y") or not yet ("N", no date), with the update stamps.
void save(const QSqlDatabase &db, qint64 docNo, bool deposited, const QDate &returnDate, const QString &by,
          const QDate &today);

/// The sheet as the window's labels show it.
struct Header
{
    QString docNo, docDate, customerName, partyName;
};
QString question(const Header &h, bool deposited, const QDate &returnDate);
QString doneText(const Header &h, bool deposited, const QDate &returnDate);

} // namespace Deposition

/// The days toured, meter readings and booking mode of a duty sheet.
namespace MiscInfo {

struct Facts
{
    qint64 daysToured = 1;
    qint64 meterStart = 0;
    qint64 meterEnd = 0;
    QString bookingMode;
};
struct Stored
{
    QVariant daysToured, meterStart, meterEnd, totalKm; // null when never saved
    QString bookingMode, status, createdBy, updateBy;
    QVariant createdOn, updateOn;
};
std::optional<Stored> load(const QSqlDatabase &db, qint64 docNo);
/// The kilometres between the meters as the label shows them (" 150", " -150"); " 0" when a box holds no
/// number.
QString totalKmCaption(const QString &startText, const QString &endText);
/// Stores the facts with the total worked out from the meters; refuses an end reading below the start.
/// Returns the total stored.
qint64 save(const QSqlDatabase &db, qint64 docNo, const Facts &facts, const QString &by,
            const QDateTime &now);

inline const QString NoDocument = QStringLiteral("CANNOT PROCEED AS DOCUMENT NO IS MISSING ....");
inline const QString Done = QStringLiteral("UPDATION OF MISC INFO SUCCESSFULLY DONE .....");
inline const QString MeterBackwards =
    QStringLiteral("CANNOT PROCEED AS METER ( END ) IS LESS THAN METER ( START ) ....");

} // namespace MiscInfo
