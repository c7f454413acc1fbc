#pragma once

#include "core/db.h"
#include "core/refusal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

/// The views over the package-tour bookings (CBPT01) and their tax invoices (CBPT03): the booking list with
/// its summaries, the profit list and the invoice list with its summary. Queries only.
///
/// Every grid of one list selects its rows by the same tables, joins and conditions, so a summary adds up
/// exactly the rows its detailed list shows. Amounts that several rows make are summed as whole paise
/// (PAID_PAISE, CHRG_PAISE, *_PAISE); the money received and the charges of a booking count only their live
/// rows against that booking, as the booking window's balance and the cancellation's gates count them.
namespace PackageTourLists {

/// The document codes the package-tour views read: the booking, the money received against it, the charges
/// booked to it, its tax invoice, and the duty sheet a booking names.
inline const QString BookingCode = QStringLiteral("CBPT01");
inline const QString ReceiptCode = QStringLiteral("FRCR06");
inline const QString ChargeCode = QStringLiteral("CFPT01");
inline const QString InvoiceCode = QStringLiteral("CBPT03");
inline const QString SheetCode = QStringLiteral("VHS001");

/// Which date of a booking a booking list's period bounds.
enum class DateBasis
{
    Registered, // DOC_DATE, "REGD DATE"
    Tour        // TOUR_STRT_DT, "TOUR DATE"
};

/// The search modes of the booking list, as its option buttons number them.
enum class BookingSearch
{
    All = 1,
    DocNo = 2,
    CustomerName = 3,
    CustomerCode = 4,
    Mobile = 5,
    TourDesc = 6
};

/// The booking selection: the period by the basis, the status pattern (LIKE: "%" is every status) and the
/// mode's value as typed (a pattern for the name, mobile and description, used as typed: "%" and "_" are the
/// user's wildcards).
struct BookingFilter
{
    DateBasis basis = DateBasis::Registered;
    QDate from;
    QDate to;
    QString status;
    BookingSearch mode = BookingSearch::All;
    QString value;
};

/// Why the filter cannot be asked: a number mode whose box holds no whole number (the refusal names the box).
std::optional<Refusal> checkBookingFilter(const BookingFilter &f);

/// The bookings with their CBPT01 journal row and customer, newest registration first: the booking's
/// columns, MDS_NO (null without a duty-sheet number, "0" when no such sheet exists), CUSTOMER_NAME,
/// CUST_PHONE1, the journal row's amounts and percentages, PAID_PAISE.
SqlStatement bookingList(const BookingFilter &f);
/// Per booking status: TOTL_NOS and TOTL_AMT (the grand totals, in paise), by status.
SqlStatement bookingStatusTotals(const BookingFilter &f);
/// One row: the sums, in paise, of TOTAL_AMOUNT, DISC_AMOUNT, WCT_AMOUNT, ST_AMOUNT, SC_AMOUNT and
/// GRAND_TOTAL.
SqlStatement bookingAmountTotals(const BookingFilter &f);
/// The statuses the bookings carry, trimmed, ascending. Throws DbError.
QStringList bookingStatuses(const QSqlDatabase &db);

/// The settled bookings ("APPRV", with a live CBPT01 row) whose tour starts in the period, newest booking
/// first, with CHRG_PAISE, the sum of their live charges (0 when there is none).
SqlStatement profitList(const QDate &from, const QDate &to);
/// Of the same bookings: TOTL_NOS, TOUR_PAISE and CHRG_PAISE; no row when there is none.
SqlStatement profitTotals(const QDate &from, const QDate &to);

/// The invoice selection: the period, one status, and the customer's name ending with a text or the mobile
/// number equal to one.
struct InvoiceFilter
{
    enum class By
    {
        All = 1,
        NameEnding = 2,
        Mobile = 3
    };
    QDate from;
    QDate to;
    QString status;
    By by = By::All;
    QString value;
};
/// The invoices with their customer and booking, newest first: the invoice's columns, CUSTOMER_NAME,
/// CUST_PHONE1 and the booking's BOOK_DATE, TOUR_SHORTDESC, NOOF_CUST and MEAL_PLAN.
SqlStatement invoiceList(const InvoiceFilter &f);
/// Per status, of the same invoices: the sums, in paise, of TOTAL_AMOUNT, CGST_AMOUNT, SGST_AMOUNT,
/// IGST_AMOUNT, ST_AMOUNT and GRAND_TOTAL.
SqlStatement invoiceTotals(const InvoiceFilter &f);
/// The statuses the CBPT03 rows carry, trimmed, ascending. Throws DbError.
QStringList invoiceStatuses(const QSqlDatabase &db);

} // namespace PackageTourLists
