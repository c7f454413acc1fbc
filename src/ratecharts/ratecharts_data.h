#pragma once

#include "core/db.h"
#include "core/money.h"
#include "core/refusal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

/// The hiring rate charts: chart 1 (what a customer is charged) and chart 2 (what a vehicle owner is paid).
namespace RateCharts {

/// What the two charts' tables, checks and texts differ in; everything else is one implementation.
struct ChartKind
{
    int number = 1;             // 1 or 2
    QString table;              // M_TBL_CHART_1
    QString partyColumn;        // CUST_ID of a customer, VO_ID of a vehicle owner
    QString counterCode;        // CHART-1
    QString partyTable;         // M_TBL_CUSTOMER
    QString partyNameColumn;    // CUSTOMER_NAME
    QString partyPhoneColumn;   // CUST_PHONE1
    QString partyEmailColumn;   // CUST_EMAIL
    QString partyAddressColumn; // CUST_ADDRESS
    bool slabAndCharges =
        true; // RATE_DIST_FIXED, RATE_EXCESS_DIST, DRV_ALLOWANCE, MAINTENANCE_CHRG and the lubricant
    bool tourRateRequired = false;      // a tour rate that rounds to 0 is refused
    bool distanceOnlyWhenFixed = false; // DIST_UPTO is 0 unless DIST_FIXED
    QString partyLine;                  // " CUSTOMER : " in the confirmation and the success message
    QString missingParty;               // the refusal when the party has gone: "%1" is its code
};

const ChartKind &chartKind(int number);

/// One rate row as the entry window edits it and the lists show it.
struct RateRow
{
    qint64 chartId = 0;
    qint64 partyId = 0;
    qint64 brandId = 0;
    qint64 fuelId = 0;
    qint64 tourTypeId = 0;
    Money tourRate;
    Money fuelRate;
    QString payFuelDiff = QStringLiteral("N"); // W_PAY_FUEL_DIFF as stored
    qint64 mileageHundredths = 0;              // MILEAGE_DIST, km a litre, in hundredths
    QString distFixed = QStringLiteral("N");
    QString rateDistFixed = QStringLiteral("N"); // chart 1
    qint64 distUpto = 0;
    Money kiloRate;
    Money rateExcessDist; // chart 1
    qint64 wrkHrs = 0;
    Money otRate;
    Money nightHoldRate;
    Money pickupRate;
    Money dropRate;
    Money drvAllowance;    // chart 1
    Money maintenanceChrg; // chart 1
    qint64 lubeLt = 0;     // chart 1; chart 2 keeps none (NULL), read as 0
    qint64 lubeDist = 0;   // chart 1
    Money lubeRate;        // chart 1

    QDate createdOn;
    QString createdBy;
    QDate updateOn;
    QString updateBy;

    // Names of the brand, fuel and tour type, from their masters.
    QString brand;
    QString fuelType;
    QString tourType;
    QString shortCode;
};

/// A number as stored, without added decimals: 1250 hundredths is "12.5", 1200 is "12".
QString plainDecimal(qint64 hundredths);
/// A money value as stored: 150.00 is "150", 12.50 is "12.5".
QString plainMoney(Money m);
/// "dd/MM/yyyy - name" as the lists show a stamp (the labels put a blank before it). A missing part adds
/// nothing, so a row with neither shows " - ".
QString stamp(const QDate &date, const QString &name);

/// The checks before the confirmation, in their order: the first refusal, with the object name of the input
/// it points at. mileageBlank: the mileage box was left blank.
std::optional<Refusal> checkRow(const ChartKind &kind, const RateRow &row, bool mileageBlank);

/// The row of the party, brand, fuel and tour type, if there is one.
std::optional<qint64> findChartId(const ChartKind &kind, qint64 partyId, qint64 brandId, qint64 fuelId,
                                  qint64 tourTypeId, const QSqlDatabase &db);

struct SaveResult
{
    enum class Status
    {
        Saved,   // chartId holds the row written
        Conflict // another row (existingId) already holds the combination: nothing was written
    };
    Status status = Status::Saved;
    qint64 chartId = 0;
    qint64 existingId = 0;
    bool inserted = false;
};

/// Writes the row under row.chartId: overwrites that row, or adds it (with both stamp pairs) when there is
/// none. A row id of 0 draws the next number of the chart's counter first and leaves it in row.chartId, even
/// when the write then fails. Never overwrites another row that holds the combination: that is a Conflict,
/// and the caller may save again with row.chartId set to that row's id. The party is re-checked inside the
/// transaction (a Refusal when it is gone). Other failures throw DbError; a kind whose table is neither
/// chart's (the journal's above all) is refused so before a number is drawn.
SaveResult saveRow(const ChartKind &kind, RateRow &row, const QSqlDatabase &db);

/// The row of that id with its brand, fuel and tour type names; none when it or one of its masters is
/// missing.
std::optional<RateRow> loadRow(const ChartKind &kind, qint64 chartId, const QSqlDatabase &db);

/// The party's rows with the names of their masters (rows whose brand, fuel or tour type is gone are left
/// out), by the tour type's short code, then the brand: the row's columns with VEH_BRAND, FUL_TYPE, TOUR_TYPE
/// and SHORT_CODE.
SqlStatement listStatement(const ChartKind &kind, qint64 partyId);
/// The same rows, read.
QList<RateRow> listRows(const ChartKind &kind, qint64 partyId, const QSqlDatabase &db);

/// A customer or vehicle owner as the party window shows it.
struct Party
{
    qint64 id = 0;
    QString name;
    QString phone;
    QString email;
    QString address;
};

/// The party whose code the text holds (trimmed); none for an empty or non-numeric code or an unknown party.
std::optional<Party> findParty(const ChartKind &kind, const QString &codeText, const QSqlDatabase &db);

/// One entry of the brand, fuel or tour type list.
struct MasterEntry
{
    qint64 id = 0;
    QString name;
    QString shortCode; // tour types only
};

QList<MasterEntry> vehicleBrands(const QSqlDatabase &db);
QList<MasterEntry> fuelTypes(const QSqlDatabase &db);
QList<MasterEntry> tourTypes(const QSqlDatabase &db);

/// A whole-number code typed into a box (" 12" included); none for anything else.
std::optional<qint64> parseCode(const QString &text);

} // namespace RateCharts
