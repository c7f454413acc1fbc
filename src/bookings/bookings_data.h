#pragma once

#include "core/db.h"
#include "core/money.h"
#include "core/refusal.h"
#include "core/storedrow.h"
#include "packagetours/bookingbalance_data.h"
#include "reports/report_data.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

/// One entry of a pick list: its id and its trimmed name.
struct BookingChoice
{
    qint64 id = 0;
    QString name;
};

/// The booking statuses of the register (M_TBL_BOOKINGSTATUS), each with the back and fore colour its
/// bookings take in the register's lists.
namespace BookingStatuses {

inline const QString Counter = QStringLiteral("BOOKSTAT");

struct Colour
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Colour &) const = default;
};

struct Row
{
    qint64 code = 0;
    QString name;
    Colour back;
    Colour fore;
    QVariant createdOn;
    QString createdBy;
    QVariant updateOn;
    QString updateBy;
};

/// A colour box's value: its trimmed digits as a whole number (a blank box is 0); nullopt when it holds
/// anything else or more than 255.
std::optional<int> channel(const QString &boxText);
/// "r,g,b", as RGB_COLOR and RGB_COLOR_F keep a colour.
QString rgbText(const Colour &c);

/// Every status by name: STATUS_CODE, STATUS_NAME, RGB_COLOR, RGB_COLOR_F, then the six channels
/// (H_RED, H_GREEN, H_BLUE, H_F_RED, H_F_GREEN, H_F_BLUE).
SqlStatement listStatement();
std::optional<Row> read(const QSqlDatabase &db, qint64 code);
/// The statuses by name, for a pick list.
QList<BookingChoice> choices(const QSqlDatabase &db);
/// Writes the status under the code (a new row when none has it). Refused without a name, or with the name
/// of another status.
void save(const QSqlDatabase &db, const Row &row, const QString &by, const QDate &today);

} // namespace BookingStatuses

/// The booking register (M_TBL_BOOKING_REGISTER): bookings taken before a duty sheet, numbered from
/// "BOOKREG".
namespace BookingRegister {

inline const QString Counter = QStringLiteral("BOOKREG");

struct Entry
{
    qint64 bookNo = 0;
    QDate bookDate;
    qint64 custId = 0;
    QDate travelDate;
    qint64 brandCode = 0; // 0: no brand asked for
    QString pickup;
    QString details;
    qint64 statusCode = 0;
    QString response;
    QVariant createdOn;
    QString createdBy;
    QVariant updateOn;
    QString updateBy;
};

std::optional<Entry> read(const QSqlDatabase &db, qint64 bookNo);
/// The checks of a save in order (customer, travel date, status); the first that refuses names its control.
std::optional<Refusal> check(const QSqlDatabase &db, const Entry &e);
/// Writes the booking under its number in one transaction: a new row when none has it, else an update that
/// keeps its creation stamps. Refused as check() refuses.
void save(const QSqlDatabase &db, const Entry &e, const QString &by, const QDate &today);

/// The bookings booked between the dates (both included), of one customer when one is given, newest first:
/// BOOK_NO, BOOK_DATE, CUST_ID, CUSTOMER_NAME, CUST_PHONE1, TRAVEL_DATE, VEH_BRAND, PICKUP_PLACE,
/// BOOK_DETAILS, STATUS_NAME, RESPONSE, UPDATE_BY, STATUS_CODE, then the status colours. A booking
/// whose customer, brand or status row is gone is still listed, with those cells empty.
SqlStatement listStatement(const QDate &from, const QDate &to, std::optional<qint64> custId);

/// The vehicle brands by name.
QList<BookingChoice> brands(const QSqlDatabase &db);
/// " " + the customer's trimmed name, or nullopt when no customer has the id.
std::optional<QString> customerName(const QSqlDatabase &db, qint64 custId);

} // namespace BookingRegister

/// Package-tour bookings (CBPT01): the booking row of M_TBL_PACKAGE_BOOKINGS with its CBPT01 and CBPT02
/// journal rows and, for a new customer, the customer row; and the status that decides what of a booking may
/// still change.
namespace PackageBooking {

// The booking's code, its two open statuses, Booking_Balance and settleIfPaid stand in
// packagetours/bookingbalance_data.h: the package-tour documents read them too.
inline const QString LinkCode = QStringLiteral("CBPT02");
inline const QString CustomerType = QStringLiteral("CBPT");
inline constexpr qint64 CustomerPartyType = 4;

/// The states a booking window is gated in.
enum class Gate
{
    New,
    Booked,
    SheetSaved,
    Closed // settled ("APPRV") or cancelled ("CNCL")
};
/// The gate of a status text, compared trimmed and letter for letter; nullopt for any other text (the window
/// then changes nothing).
std::optional<Gate> gateOf(const QString &status);

/// The groups of controls the gate opens or shuts.
enum class Fields
{
    Options,       // the four option buttons
    DocDate,       // the booking date
    CustomerKey,   // customer code, name and first mobile number
    CustomerOther, // the customer's other details
    PackCode,      // the package code
    Tour,          // short and long description, adults, minors
    TourDates,     // tour and return date
    VehicleMeal,   // vehicle preferred, meal plan
    Money          // the thirteen amount and percentage fields
};
bool isOpen(Gate gate, Fields fields);
/// Whether a switched toolbar button (3, 5, 6, 7, 8, 9) is enabled; the others are never switched (true).
/// status tells a settled booking ("APPRV") from a cancelled one in the closed gate.
bool buttonEnabled(Gate gate, const QString &status, int button);

/// A percentage and the amount it is taken of.
struct Charge
{
    qint64 basisPoints = 0; // 5% is 500
    Money base;
};

struct Figures
{
    Money tour;
    Money guide;
    Money extra;
    Charge gst, wct, st, sc, disc;
};

struct Totals
{
    Money gst, wct, st, sc, disc;
    Money total2; // tour - discount + guide + extra
    Money grand;  // total2 + the taxes and the service charge, made whole (halves to even)
};
Totals compute(const Figures &f);

/// A percentage as stored and shown: "5.00".
QString percentText(qint64 basisPoints);

/// The customer as the booking holds it.
struct Customer
{
    qint64 id = 0;
    QString name, gstin, mobile1, mobile2, email, passportNo, uidNo, panNo, licenceNo, address;
    qint64 sysCode = 0;
};

/// A package-tour customer as the booking window shows it.
struct CustomerView
{
    Customer customer;
    QString stateName; // empty when the state row is gone
    QVariant createdOn;
    QString createdBy;
    QVariant updateOn;
    QString updateBy;
};
/// The "CBPT" customer with that id, or nullopt when there is none.
std::optional<CustomerView> customer(const QSqlDatabase &db, qint64 custId);

struct Booking
{
    qint64 docNo = 0; // 0: not saved yet
    QDate docDate;
    bool newCustomer = false;
    Customer customer;
    bool customPackage = true;
    qint64 packCode = 0;
    QString subCode, shortDesc, longDesc;
    QDate startDate, endDate;
    int adults = 0, minors = 0;
    QString mealPlan, vehiclePreferred;
    Figures money;

    // As stored, filled by load().
    QString status;
    QVariant createdOn, updateOn, cnclOn;
    QString createdBy, updateBy, cnclBy;
    QString customPackFlag; // CUSTOM_PACK as stored ("Y", "N" or anything else)
    int persons = 0;
    bool hasJournalRow = false; // false: the money fields are not stored
    Money storedDiscount, storedGrand;
    QString storedWords;
};

/// The booking with that number, its customer and its CBPT01 journal row; nullopt when no booking has it.
std::optional<Booking> load(const QSqlDatabase &db, qint64 docNo);
/// The booking row's columns as loaded, so a save can tell another workstation's change since.
StoredRow stored(const QSqlDatabase &db, qint64 docNo);

/// The checks of a save in order; the first that refuses names the control to correct.
std::optional<Refusal> check(const QSqlDatabase &db, const Booking &b);
/// The confirmation's lines (without its closing question).
QStringList confirmationLines(const Booking &b);
/// The narration of the CBPT01 row.
QString narration(const Booking &b);

/// Saves the booking in one transaction and returns its number.
/// A new booking (docNo 0) draws its number from the counter "CBPT01" (and a new customer's id from "CUST")
/// inside the transaction, writes the customer (a new "CBPT" customer, or the chosen one's details), the
/// booking row ("PTWA") and its CBPT01 and CBPT02 journal rows.
/// A stored booking is changed only as far as its status, read again inside the transaction, leaves it
/// open: "PTWA" keeps its customer, date and package but takes the tour and the money; "PTWC" takes the money
/// alone; a settled or cancelled one is refused. Refused too when loaded is given and the row changed since.
/// Throws Refusal or DbError; nothing is written then.
qint64 save(const QSqlDatabase &db, const Booking &b, const QString &by, const QDate &today,
            const StoredRow *loaded = nullptr);

/// The printed booking voucher's data command: the CBPT01 row :Param1 with the booking's tour, the received
/// amount and the balance handed in as :Balance (its text).
ReportCommand ENV_CBPT01();

} // namespace PackageBooking
