#pragma once

#include "core/db.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

/// What the booking window lists of the documents made against a booking: the receipts, the attached duty
/// sheets, the customer's package-tour payments and charges with the charges per account head, and the
/// payments to the owners of the attached sheets. Each statement lists live documents only, newest first,
/// and keeps a row whose bank, pay mode, account head, vehicle, driver or owner row is gone (those cells
/// blank), so a list never shows less than its totals count.
namespace BookingGrids {

/// The live receipts (FRDB06) against the booking: DOC_DATE, DOC_NO, DB_AMT, PAY_MODE, DB_TO_BANK,
/// INSTR_NO, INSTR_DATE, INSTR_BANK, CREATED_ON, CREATED_BY.
SqlStatement receipts(qint64 bookingNo);
/// The duty sheets attached to the booking (VBPT01) that are not cancelled: DS_DATE, DS_NO, MDS_NO,
/// VEH_BRAND, VEH_REGDNO, DRV_NAME, DRV_MOBILENO, VO_NAME, VO_PHONE1, DS_STATUS, DSCREATED_BY, DSCREATED_ON,
/// DSUPDATE_BY, DSUPDATE_ON, and the attachment's CREATED_BY, CREATED_ON, UPDATE_BY, UPDATE_ON.
SqlStatement dutySheets(qint64 bookingNo);
/// The customer's live package-tour payments (PAPT01): DOC_DATE, DOC_NO, ACCOUNT_DESC, REMARKS, TOTAL_AMOUNT,
/// DEP_BANK, PAY_MODE, INSTR_BANKNAME, INSTR_NO, INSTR_DATE, CREATED_BY, CREATED_ON.
SqlStatement payments(qint64 custId);
/// The customer's live package-tour charges (CFPT01): DOC_DATE, DOC_NO, ACCOUNT_DESC, DESC_1, DESC_2,
/// GRAND_TOTAL, REMARKS, CREATED_BY, CREATED_ON, UPDATE_BY, UPDATE_ON.
SqlStatement charges(qint64 custId);
/// The customer's live charges summed per description of their package-tour account head: ACCOUNT_DESC and
/// AMOUNT_PAISE (exact whole paise), by description.
SqlStatement chargeSummary(const QSqlDatabase &db, qint64 custId);
/// The total of the customer's live charges, whatever their account head.
Money chargeTotal(const QSqlDatabase &db, qint64 custId);
/// The live payments to vehicle owners (FTCR04) made on the duty sheets attached to the booking: DOC_DATE,
/// DOC_NO, GRAND_TOTAL, DS_DATE, DS_NO, MDS_NO, CREATED_BY, CREATED_ON.
SqlStatement ownerPayments(qint64 bookingNo);

/// The payment line under the payment grids before any payment is listed.
QString emptyPaymentLine();
/// "FTCR : 700.00, PAPT : 250.50, TOTAL ( FTCR + PAPT ) : 950.50".
QString paymentLine(Money ownerPayments, Money packagePayments);
/// "BALANCE AMOUNT : " and the balance with two decimals.
QString balanceLine(Money balance);

} // namespace BookingGrids

/// The booking picker's search (frm_SearchCBPT01): bookings by a range of booking dates narrowed by one
/// criterion, or by the day their tour starts.
namespace BookingSearch {

inline const QString PickerName = QStringLiteral("frm_SearchCBPT01");

enum class Option
{
    All,
    DocNo,
    CustomerName,
    CustomerCode,
    Mobile,
    TourDesc,
    StartDate
};

struct Criteria
{
    QDate from, to;
    Option option = Option::All;
    QString text;    // the option's box, as typed (a number, or a LIKE pattern used as typed)
    QDate startDate; // Option::StartDate
};

/// Every booking (its CBPT01 journal row, booking row and customer row) the criteria find, newest first (on
/// one date the higher number first): DOC_DATE, DOC_NO, TOUR_STRT_DT, TO_CUSTID, CUSTOMER_NAME, CUST_PHONE1,
/// TOUR_SHORTDESC, NOOF_CUST, TOTAL_AMOUNT, GRAND_TOTAL, DOC_STATUS and the six stamps. None when a number
/// box holds no whole number: nothing can match.
std::optional<SqlStatement> statement(const Criteria &c);

/// What a pick hands to the window that opened the picker under the code: 1, the booking window, the
/// booking number; 2, the payment list, the customer id. None for any other code.
std::optional<QString> handOverText(qint16 callerCode, const QString &bookingNo, const QString &custId);

} // namespace BookingSearch
