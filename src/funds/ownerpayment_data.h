#pragma once

#include "core/journal.h"
#include "core/money.h"
#include "core/refusal.h"
#include "funds/customerfunds_data.h"
#include "reports/report_data.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

/// Vehicle-owner payments (FTCR04): the FTCR04 row crediting the operator's bank with the payable amount
/// (net of TDS) and the FTDB04 row debiting the owner with the gross amount, under one number.
namespace OwnerPayment {

inline const QString BankCode = QStringLiteral("FTCR04");
inline const QString OwnerCode = QStringLiteral("FTDB04");

inline const QString NoOwner = QStringLiteral("PLEASE ENTER VEHICLE OWNER PROPERLY ....");
inline const QString TdsNotPercent = QStringLiteral("PLEASE ENTER TDS (%) PROPERLY (0 TO 100) ....");
inline const QString PayableZero = QStringLiteral("SORRY CANNOT PROCEED AS PAYABLE AMOUNT IS ZERO ....");

/// The TDS percent as typed, in hundredths of a percent (10.5 is 1050): blank is 0; letters, more than two
/// decimals or more than 100 are refused (TdsNotPercent).
qint64 tdsPercentOf(const QString &typed);
/// The percent as the rows and texts carry it: "10.00".
QString percentText(qint64 hundredths);

/// What a gross amount at a percent comes to: the TDS rounded to paise (a half paisa up), and the payable
/// amount, the gross less that TDS made whole rupees (a half rupee to the even rupee); at 0 % the payable is
/// the gross itself, paise and all.
struct Amounts
{
    Money tds;
    Money payable;
};
Amounts amountsOf(Money gross, qint64 percentHundredths);

/// A payment as the entry window gathered it; ids come from the combo boxes' item data.
struct PaymentInput
{
    QDate docDate;
    qint64 voId = 0;
    QString voName;
    qint64 modeId = 0;
    QString modeName;
    qint64 bankId = 0; // the operator's bank paid from
    QString bankName;
    qint64 instrBankId = 0; // the instrument's bank; 0 for none
    QString instrBankName;
    QString instrNo;
    std::optional<QDate> instrDate;
    Money gross;
    qint64 tdsPercent = 0; // hundredths of a percent
    /// The amount and percent boxes as the user left them ("345" with the focus still in the box, "345.00"
    /// once left): the TDS texts carry them so. Empty: the figures' own forms.
    QString grossTyped;
    QString percentTyped;
    QString collBy;
    QString remarks;
    /// A payment made from a duty sheet (IN_DOCCODE "VHS001", IN_DOCNO): the amount is paid as typed, with
    /// no TDS, and the narration names the sheet.
    std::optional<qint64> sheetNo;
    QString sheetMds;
};

/// What the payment pays out: from a duty sheet the amount as typed, otherwise amountsOf.
Amounts amountsFor(const PaymentInput &in);
/// A duty sheet's payment narration: "RS 450.00 PAID VIA CASH, VIDE INSTR NO : , DT : /  /, AGAINST DS NO :
/// 312, MDS NO : 41, COLL BY : RAVI".
QString sheetPaymentText(const PaymentInput &in);

/// Why the payment cannot be posted, or nullopt: no owner, a gross of 0 or less (or past what a row
/// stores), a percent outside 0 to 100, a payable amount of 0 or less, no mode, no bank, no date.
std::optional<Refusal> paymentRefusal(const PaymentInput &in);
/// "RS 450.00 PAID VIA CHEQUE, VIDE INSTR NO : 123, DT : 01/07/2026, COLL BY : RAVI\r\nREMARKS".
QString paymentText(const PaymentInput &in);
/// The owner row's text: the TDS deducted stands after the date.
QString paymentTextWithTds(const PaymentInput &in);
/// "10.00 % TDS ON RS 500.00 / -", the percent and amount as their boxes hold them.
QString tdsText(const PaymentInput &in);
/// The two rows: FTCR04 crediting the bank, then FTDB04 debiting the owner.
QList<Journal::JournalRow> paymentRows(const PaymentInput &in, qint64 docNo, const QString &by,
                                       const QDate &today);
/// Posts both rows under the number in one transaction, inserting only (refused when the number is taken:
/// Journal::NumberTaken), so a retry never adds a second owner row.
void postPayment(const QSqlDatabase &db, const PaymentInput &in, qint64 docNo, const QString &by,
                 const QDate &today);

/// A payment as the cancellation window shows it (its FTCR04 row).
struct ShownPayment
{
    qint64 docNo = 0;
    QDate docDate;
    qint64 voId = 0;
    QString ownerName;
    QString payMode;
    QString instrBank;
    QString instrNo;
    QDate instrDate;
    std::optional<Money> amount; // the payable amount paid out
    QString words;
    QString collBy;
    QString status;
    QString createdOnBy;
    QString cancelledOnBy;
    QString reason;
};
/// Outer joins: a cash payment (instrument bank 0) or one whose owner is gone is still found.
std::optional<ShownPayment> findPayment(const QSqlDatabase &db, qint64 docNo);
/// Cancels both rows (Journal::cancelDocument re-checks inside its transaction that the payment is live).
void cancelPayment(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason);

/// `ENV_FTCR04`: the payment's FTCR04 row for the voucher `REPT_FTCR04` (Param1: the number).
ReportCommand ENV_FTCR04();

/// The payment list's filter: dates, status and owner (custId) as the customer lists have them, and the
/// paying bank or the duty sheet the payment was made from.
struct PaymentFilter
{
    CustFunds::ListFilter base;
    std::optional<qint64> bankId; // TO_BANKID
    std::optional<qint64> dsNo;   // IN_DOCNO
};
/// The payments of the filter, newest first; outer joins on every master, and the MDS number of the duty
/// sheet a payment was made from while that sheet is live.
SqlStatement paymentList(const PaymentFilter &f);
/// The number of payments, GRAND_TOTAL (paid out) and TDS_AMOUNT per status.
SqlStatement paymentTotalsByStatus(const PaymentFilter &f);
/// GRAND_TOTAL per status and owner, by the owner's id.
SqlStatement paymentTotalsByOwner(const PaymentFilter &f);

} // namespace OwnerPayment
