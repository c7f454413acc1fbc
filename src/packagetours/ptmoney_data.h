#pragma once

#include "core/db.h"
#include "core/journal.h"
#include "core/money.h"
#include "core/refusal.h"
#include "reports/report_data.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

/// The money of a package tour: receipts from the booking's customer (FRDB06: the FRCR06 customer row and the
/// FRDB06 bank row under one number, both pointing at the booking), payments made for the customer (PAPT01:
/// one credit row of a bank, under an account head of "PAPT01") and charges booked to the booking (CFPT01:
/// one row that moves no money). What they post, show, cancel, list and print.
namespace PtMoney {

inline const QString BookingCode = QStringLiteral("CBPT01");
inline const QString ReceiptCode = QStringLiteral("FRDB06");
inline const QString ReceiptCustomerCode = QStringLiteral("FRCR06");
inline const QString PaymentCode = QStringLiteral("PAPT01");
inline const QString ChargeCode = QStringLiteral("CFPT01");
/// The document code whose account heads serve payments and charges alike.
inline const QString HeadsCode = PaymentCode;

// Refusals.
inline const QString AmountZero = QStringLiteral("SORRY CANNOT PROCEED AS AMOUNT IS ZERO ....");
inline const QString NoPayMode = QStringLiteral("PLEASE SELECT PAYMENT MODE PROPERLY ....");
inline const QString NoBank = QStringLiteral("PLEASE SELECT BANK PROPERLY ....");
inline const QString NoAccount = QStringLiteral("PLEASE SELECT ACCOUNT CODE PROPERLY ....");
inline const QString PaymentNoCustomer =
    QStringLiteral("UNABLE TO PROCEED AS CBPT CUSTOMER IS UN-AVAILABLE ....");
inline const QString PaymentAmountZero = QStringLiteral("CANNOT PROCEED AS AMOUNT IS ZERO....");
inline const QString PaymentNoRemarks = QStringLiteral("CANNOT PROCEED, PLS ENTER REMARKS PROPERLY ......");
inline const QString ChargeNoCustomer = QStringLiteral("CANNOT PROCEED AS CUSTOMER CODE CANNOT BE ZERO....");
inline const QString ChargeAmountZero = QStringLiteral("AMOUNT CANNOT BE ZERO....");

/// An entry of a master list: its key (an id, or an account code) and its name as shown.
struct Choice
{
    QVariant key;
    QString name;
};
/// MST_PAYMODE in MODE_ID order (the receipts) or in PAY_MODE order (the payments).
QList<Choice> payModes(const QSqlDatabase &db, bool byName);
/// MST_BANK in BANK_ID order: the rows above 0 (the receipts), or every row (the payments).
QList<Choice> banks(const QSqlDatabase &db, bool aboveZero);
/// The account heads of "PAPT01" as their lists show them: ACC_CODE as key and name, in ACC_CODE order.
QList<Choice> accountHeads(const QSqlDatabase &db);
/// The description of the head, or nullopt when "PAPT01" has no such head.
std::optional<QString> accountDesc(const QSqlDatabase &db, const QString &accCode);

/// What the booking shows that its link does not carry: the short tour description and the customer's first
/// mobile number (empty when the booking or the customer is gone).
struct BookingExtras
{
    QString shortDesc;
    QString mobile;
};
BookingExtras bookingExtras(const QSqlDatabase &db, qint64 bookingNo, qint64 custId);

/// "dd/mm/yyyy" of the masked instrument-date box: nullopt for the empty mask; refused when not a date.
std::optional<QDate> instrumentDate(const QString &boxText, const QString &focus);

/// A stamp as the windows and lists show it: the user, the joint, then the date ("dd/MM/yyyy", with the time
/// where the value has one); the joint alone when both are empty.
QString byOn(const QString &by, const QVariant &on, const QString &joint = QStringLiteral(" - "));

// ---------------------------------------------------------------- receipts

struct ReceiptInput
{
    QDate docDate;
    qint64 bookingNo = 0;
    QDate bookingDate;
    QString custName;
    qint64 modeId = 0;
    QString modeName;
    qint64 bankId = 0; // the operator's bank the money goes into
    QString bankName;
    qint64 instrBankId = 0; // 0: none
    QString instrBankName;
    QString instrNo;
    std::optional<QDate> instrDate;
    Money amount;
};

/// What the customer still owes on the booking, as the receipt window shows it: Booking_Balance, or nullopt
/// when the booking has no journal row.
std::optional<Money> bookingBalance(const QSqlDatabase &db, qint64 bookingNo);

std::optional<Refusal> receiptRefusal(const ReceiptInput &in);
/// A receipt above what the booking still owes is refused in words, the focus on the amount, never cut to
/// another amount.
Refusal pastBalance(Money owed);
/// "RS 500.00 PAID VIA CASH, VIDE INSTR NO : , DT : /  / AGAINST PACKAGED TOUR IN-DOCNO : 12, DT:
/// 01/07/2026".
QString receiptNarration(const ReceiptInput &in);

struct ReceiptPosted
{
    qint64 docNo = 0;
    bool settled = false; // the receipt settled the booking ("APPRV")
};
/// Posts a receipt in one transaction: the booking row is locked and must still be open ("PTWA" or "PTWC"),
/// the amount may not pass what the booking still owes as it stands now (so two workstations cannot overpay
/// it), the number is drawn from "FRDB06", the FRCR06 and FRDB06 rows are inserted, and the booking is
/// settled when nothing is left to pay. The customer is the booking's own. Throws Refusal or DbError; then
/// nothing is written and no number is used.
ReceiptPosted postReceipt(const QSqlDatabase &db, const ReceiptInput &in, const QString &by,
                          const QDate &today);

/// Cancels both rows of a receipt with the reason, in one transaction: a booking it had settled owes again
/// and reopens ("PTWC" when a duty sheet is attached, else "PTWA"). Throws Refusal (already cancelled, no
/// such receipt, no reason) or DbError.
void cancelReceipt(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason);

/// The receipt's FRDB06 row as the cancellation window shows it, by label; nullopt when there is none.
struct Shown
{
    QHash<QString, QString> labels;
    QString status;
    QString reason;
};
std::optional<Shown> findReceipt(const QSqlDatabase &db, qint64 docNo);

/// `ENV_FRDB06`: the receipt's FRDB06 row with its booking, tour cost, pay mode and banks (Param1: number).
ReportCommand ENV_FRDB06();

// ---------------------------------------------------------------- payments

struct PaymentInput
{
    QDate docDate;
    qint64 custId = 0;
    QString custName;
    QString accCode;
    qint64 bankId = 0; // the operator's bank the money leaves
    QString bankName;
    qint64 modeId = 0;
    QString modeName;
    qint64 instrBankId = 0;
    QString instrBankName;
    QString instrNo;
    std::optional<QDate> instrDate;
    Money amount;
    QString remarks;
    QString collectedBy;
};

/// " " + words + " Rupees Only /-" of an amount made whole (halves to even).
QString paymentWords(Money amount);
/// The checks of a payment, in the window's order; focus names the control to correct.
std::optional<Refusal> paymentRefusal(const PaymentInput &in);
/// "PAPT01 - RS 500.00 PAID FOR ... FOR A/C CODE : X", at most 1000 characters.
QString paymentNarration(const PaymentInput &in);
/// Posts a payment in one transaction: the account head is checked there, the number drawn from "PAPT01" and
/// the row inserted. Throws Refusal or DbError; then nothing is written and no number is used.
qint64 postPayment(const QSqlDatabase &db, const PaymentInput &in, const QString &by, const QDate &today);

/// A payment as its windows show it again.
struct ShownPayment
{
    qint64 docNo = 0;
    QDate docDate;
    qint64 custId = 0;
    QString customerName;
    QString accCode, accountDesc;
    QString depBank, payMode, instrBank;
    QString instrNo;
    QDate instrDate;
    QString remarks, collectedBy;
    Money amount;
    QString words;
    QString status;
    QVariant createdOn, updateOn, cnclOn;
    QString createdBy, updateBy, cnclBy, reason;
};
std::optional<ShownPayment> findPayment(const QSqlDatabase &db, qint64 docNo);
/// Cancels the payment with its reason (required, at most 100 characters). Throws Refusal or DbError.
void cancelPayment(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason);

/// `ENV_PAPT01`: the payment's row with its banks, pay mode, account head and customer (Param1: number).
ReportCommand ENV_PAPT01();

// ---------------------------------------------------------------- charges

struct ChargeInput
{
    qint64 docNo = 0; // 0: a new charge
    QDate tourDate;
    qint64 custId = 0;
    qint64 bookingNo = 0;
    QString accCode;
    QString desc1, desc2;
    Money amount;
    QString remarks;
};

std::optional<Refusal> chargeRefusal(const ChargeInput &in);
/// Saves a charge in one transaction and returns its number. A new charge draws its number from "CFPT01" and
/// is inserted; a loaded one is changed in place while it is live, keeping its booking and its creation
/// stamps (a charge cancelled meanwhile is refused, never revived). The account head is checked there.
qint64 saveCharge(const QSqlDatabase &db, const ChargeInput &in, const QString &by, const QDate &today);

struct ShownCharge
{
    qint64 docNo = 0;
    QDate tourDate;
    qint64 custId = 0;
    qint64 bookingNo = 0;
    QString accCode, accountDesc;
    QString desc1, desc2, remarks;
    Money amount;
    QString words;
    QString status;
    QString customerName;
    QString tourDesc, mealPlan;
    QVariant tourStart, tourEnd;
    QVariant createdOn, updateOn, cnclOn;
    QString createdBy, updateBy, cnclBy, reason;
};
/// The charge of that number (any status), with its head, customer and booking where they still exist.
std::optional<ShownCharge> findCharge(const QSqlDatabase &db, qint64 docNo);
/// The customer's live charges, newest tour date first, then by account description: DOC_DATE, DOC_NO,
/// ACCOUNT_DESC, DESC_1, DESC_2, GRAND_TOTAL, REMARKS and the stamps.
SqlStatement liveCharges(qint64 custId);
void cancelCharge(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason);

// ---------------------------------------------------------------- lists

/// What a list selects: dates (both included), one status, and one customer when given; charges also one
/// account description ("%" for every head).
struct ListFilter
{
    QDate from;
    QDate to;
    QString status;
    std::optional<qint64> custId;
    QString accountDesc = QStringLiteral("%");
};

/// The distinct statuses of the journal, of every code (codes empty) or of these codes.
QStringList statuses(const QSqlDatabase &db, const QStringList &codes);
/// The descriptions of the "PAPT01" heads, by description.
QStringList accountDescs(const QSqlDatabase &db);

/// The receipts (FRDB06 rows) with customer, banks, mode, booking and the booking's tour cost; masters are
/// joined outer, so the detail lists every receipt the totals count.
SqlStatement receiptList(const ListFilter &f);
SqlStatement receiptTotals(const ListFilter &f);

SqlStatement paymentList(const ListFilter &f);
SqlStatement paymentTotalsByHead(const ListFilter &f);
SqlStatement paymentTotalsByCustomer(const ListFilter &f);
SqlStatement paymentTotalsByStatus(const ListFilter &f);

SqlStatement chargeList(const ListFilter &f);
SqlStatement chargeTotals(const ListFilter &f);

} // namespace PtMoney
