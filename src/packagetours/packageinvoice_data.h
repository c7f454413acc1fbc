#pragma once

#include "core/gst_data.h"
#include "core/money.h"
#include "core/refusal.h"
#include "reports/report_data.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

/// The package-tour tax invoice (CBPT03) of a booking: the booking's GST lines (M_TBL_GST_DETAILS, DOC_CODE
/// "CBPT01", one per account head while not invoiced), their taxes and totals, the generation of the invoice
/// row with the lines tied to it, and its print. Lines an invoice took stay with it, also once it is
/// cancelled; the next invoice is made from new lines.
namespace PackageInvoice {

inline const QString DocCode = QStringLiteral("CBPT03");
inline const QString LineCode = QStringLiteral("CBPT01");
inline const QString ItemHeads = QStringLiteral("PAPT01"); // the account heads offered as items
inline constexpr int RateRow = 101;                        // M_TBL_GST row of the package-tour rates

inline const QString ZeroLineText = QStringLiteral("AMOUNT CANNOT BE ZERO....");
inline const QString ZeroTotalText = QStringLiteral("CANNOT PROCEED AS GRAND TOTAL IS ZERO ....");

/// What the invoice window shows of its booking.
struct Booking
{
    qint64 docNo = 0;
    qint64 custId = 0;
    QString custName, gstin, stateName, stateCode, shortDesc, status;
};
/// The booking with its customer and the customer's state; none when no booking has the number.
std::optional<Booking> booking(const QSqlDatabase &db, qint64 bookingNo);

/// The home state's code (the state marked default; of two, the last by name, as the booking window
/// chooses), or empty.
QString homeStateCode(const QSqlDatabase &db);
/// The package-tour rates (row 101), or none when the row is missing.
std::optional<Gst::Rates> packageRates(const QSqlDatabase &db);

/// An item: an account head of the package-tour payments.
struct Item
{
    QString code, desc;
};
/// The items by description.
QList<Item> items(const QSqlDatabase &db);

/// One GST line.
struct Line
{
    QString accCode, description, hsnCode;
    Money amount;
    Gst::Rates rates; // basis points
    Money cgst, sgst, igst, total;
};
/// The line of an amount at the rates: each tax rate × amount to paise (halves away from zero), the total
/// the amount plus the three taxes as rounded.
Line computeLine(Money amount, const Gst::Rates &rates);

struct Totals
{
    Money taxable, cgst, sgst, igst, gst, grand;
    QString words; // " " + the grand total in words + " Rupees Only /-"; empty for 0
};
/// The sums of the lines' amounts and taxes; the grand total is their sum made whole (halves to even).
Totals totals(const QList<Line> &lines);

/// The booking's lines by description: those of the invoice when one is given, else those not invoiced yet.
QList<Line> lines(const QSqlDatabase &db, qint64 bookingNo, std::optional<qint64> invoiceNo = std::nullopt);
/// The booking's line of the head that is not invoiced yet; none when there is none.
std::optional<Line> openLine(const QSqlDatabase &db, qint64 bookingNo, const QString &accCode);

/// Files the line (a new one, or the head's line not invoiced yet, which keeps its creation stamp). Refused
/// with ZeroLineText for a zero total, for a head that is no item, and while the booking has a live invoice.
/// Throws Refusal or DbError.
void addLine(const QSqlDatabase &db, qint64 bookingNo, const Line &line, const QString &by,
             const QDateTime &now);
/// Deletes the head's line not invoiced yet; a line an invoice took is never deleted. Returns the rows
/// deleted.
int deleteLine(const QSqlDatabase &db, qint64 bookingNo, const QString &accCode);

/// A booking's invoice as the window shows it.
struct Invoice
{
    qint64 docNo = 0;
    QDate docDate;
    QString status, createdBy, cnclBy;
    QVariant createdOn, cnclOn;
};
/// The booking's live invoice (of two, the latest), or none.
std::optional<Invoice> liveInvoice(const QSqlDatabase &db, qint64 bookingNo);

/// Generates the booking's invoice in one transaction: draws its number from the counter "CBPT03", writes its
/// journal row with the totals of the booking's lines not invoiced yet and ties those lines to it; returns
/// the number. Refused for a booking that is missing or cancelled, one that has a live invoice, and lines
/// whose grand total is zero (ZeroTotalText). Throws Refusal or DbError; nothing is written then.
qint64 generate(const QSqlDatabase &db, qint64 bookingNo, const QDate &invoiceDate, const QString &by,
                const QDateTime &now);

/// The firm's bank details printed on the tax invoice: the [bankdetails] group of the settings file.
struct BankDetails
{
    QString bankName, accountName, accountNo, branch, ifsc;
};
BankDetails Firm_BankDetails();

/// The tax invoice's data command: the invoice :Param1 with its booking, customer and state, the bank details
/// handed in (:BANK_NAME, :ACCOUNT_NAME, :ACCOUNT_NO, :BRANCH, :IFSC), and its lines.
ReportCommand ENV_CBPT03(const QSqlDatabase &db);
/// The print's parameters: the invoice number and the bank details.
QVariantMap printParams(qint64 invoiceNo, const BankDetails &bank);

} // namespace PackageInvoice
