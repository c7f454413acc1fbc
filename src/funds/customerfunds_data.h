#pragma once

#include "core/db.h"
#include "core/journal.h"
#include "core/money.h"
#include "core/refusal.h"
#include "reports/report_data.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>

/// Customer receipts (FRDB03: the FRCR03 customer row and the FRDB03 bank row under one number) and customer
/// adjustment advice notes (FAAN03: one row debiting or crediting the customer): what they post, show,
/// cancel and list.
namespace CustFunds {

inline const QString ReceiptCode = QStringLiteral("FRDB03");
inline const QString ReceiptCustomerCode = QStringLiteral("FRCR03");
inline const QString AdjustmentCode = QStringLiteral("FAAN03");

inline const QString DebitTo = QStringLiteral("DEBIT TO ( + )");
inline const QString CreditFrom = QStringLiteral("CREDIT FROM ( - )");

// Refusals of the entry windows.
inline const QString NoCustomer = QStringLiteral("PLEASE ENTER CUSTOMER PROPERLY ....");
inline const QString NoAdjustmentCustomer = QStringLiteral("PLEASE ENTER CUSTOMER CODE PROPERLY....");
inline const QString AmountZero = QStringLiteral("SORRY CANNOT PROCEED AS AMOUNT IS ZERO ....");
inline const QString AmountNotNumber = QStringLiteral("PLEASE ENTER AMOUNT PROPERLY ....");
inline const QString AmountTooLarge = QStringLiteral("SORRY CANNOT PROCEED AS AMOUNT IS TOO LARGE ....");
inline const QString DocDateNotDate = QStringLiteral("PLEASE ENTER DOCUMENT DATE PROPERLY ....");
inline const QString InstrDateNotDate = QStringLiteral("PLEASE ENTER INSTRUMENT DATE PROPERLY ....");
inline const QString NoPayMode = QStringLiteral("PLEASE SELECT PAYMENT MODE PROPERLY ....");
inline const QString NoBank = QStringLiteral("PLEASE SELECT BANK PROPERLY ....");
inline const QString NoReason = QStringLiteral("PLEASE ENTER REASON FOR CANCELLATION ....");
inline const QString ReasonTooLong = QStringLiteral("REASON CAN HOLD AT MOST 100 CHARACTERS ....");
inline constexpr int ReasonMax = 100;
inline constexpr int RemarksMax = 400;
inline constexpr int DescriptionMax = 900;

/// An entry of a master list: its id and its name as shown.
struct Choice
{
    qint64 id = 0;
    QString name;
};
/// MST_PAYMODE in MODE_ID order.
QList<Choice> payModes(const QSqlDatabase &db);
/// MST_BANK rows with BANK_ID > 0 in BANK_ID order (row 0 stands for no bank).
QList<Choice> banks(const QSqlDatabase &db);
/// The customer's name (trimmed), or nullopt when no customer has the id.
std::optional<QString> customerName(const QSqlDatabase &db, qint64 custId);

/// The dates a money document or its instrument may carry, the range the date boxes offer: wide enough for
/// any document or cheque of the office, and clear of the calendar's ends, where a list's "to + 1 day" passes
/// the last date the program writes and reads as dd/MM/yyyy.
inline QDate earliestDate()
{
    return QDate(1900, 1, 1);
}
inline QDate latestDate()
{
    return QDate(2099, 12, 31);
}
/// A valid date inside [earliestDate(), latestDate()].
bool inDateRange(const QDate &date);
/// The refusal of a document date (when it is not valid or out of the range) and of an instrument date
/// (when given and out of the range), with the texts and boxes named.
std::optional<Refusal> dateRefusal(const QDate &docDate, const QString &docDateText,
                                   const std::optional<QDate> &instrDate = std::nullopt,
                                   const QString &instrDateFocus = QStringLiteral("txt_InstrDt"));

/// True when the typed amount has more than two decimals ("5.005"): no amount of paise, refused rather than
/// rounded.
bool pastPaise(const QString &typed);
/// An amount as typed: letters, two points, more than two decimals or nothing are no amount
/// (AmountNotNumber), 0 or less is refused (AmountZero), and so is one past what a row stores; focus names
/// the box to correct.
Money amountOf(const QString &typed, const QString &focus = QStringLiteral("txt_Amount"));
/// The amount in words as the receipts, payments and adjustments store it: "Rupees " + words + " Only /-",
/// with the paise spelled after the rupees when the amount has any ("Rupees Ten and Paise Fifty Only /-").
QString storedWords(Money amount);
/// A cancellation reason: trimmed, at most ReasonMax characters, not empty; refused otherwise.
QString reasonOf(const QString &typed);

// ---------------------------------------------------------------- receipts

/// A receipt as the entry window gathered it; ids come from the combo boxes' item data.
struct ReceiptInput
{
    QDate docDate;
    qint64 custId = 0;
    QString custName;
    qint64 modeId = 0;
    QString modeName;
    qint64 bankId = 0; // the operator's bank that receives the money
    QString bankName;
    qint64 instrBankId = 0; // the instrument's bank; 0 for none
    QString instrBankName;
    QString instrNo;
    std::optional<QDate> instrDate;
    Money amount;
    QString remarks;
    QString cleared = QStringLiteral("Y");
    QDate clearDate;
    std::optional<qint64> sheetNo; // the duty sheet the money came back against (IN_DOCCODE "VHS001")
};

/// The two rows of a receipt: the party's code and the bank's, and the refusal when no party is named (its
/// amount takes the rule TypedFigures::ofDocument gives the bank's code, whichever window takes the receipt).
struct ReceiptKind
{
    QString partyCode = ReceiptCustomerCode;
    QString bankCode = ReceiptCode;
    QString noParty = NoCustomer;
    QString partyBox = QStringLiteral("txt_CustCode");
};

inline const QString NotCleared = QStringLiteral("PLEASE ENTER INSTRUMENT CLEARED (Y/N) PROPERLY ....");
/// The status a receipt's rows get from its cleared flag: "APPRV" for "Y", "IWFC" (waiting for the
/// instrument to clear) for "N"; any other flag is refused (NotCleared).
QString receiptStatus(const QString &cleared);

/// The instrument date box's text: "  /  /    " (or blank) is no date; anything else must be a dd/MM/yyyy
/// date, or the receipt is refused (InstrDateNotDate).
std::optional<QDate> instrumentDate(const QString &boxText);
/// "RS 500.00 PAID VIA CASH, VIDE INSTR NO : 123, DT : 01/07/2026" (the date part "/  /" without a date).
QString receiptNarration(const ReceiptInput &in);
/// Why the receipt cannot be posted, or nullopt.
std::optional<Refusal> receiptRefusal(const ReceiptInput &in, const ReceiptKind &kind = {});
/// The two rows: the party's (FRCR03) crediting the customer, then the bank's (FRDB03) debiting the bank.
QList<Journal::JournalRow> receiptRows(const ReceiptInput &in, qint64 docNo, const QString &by,
                                       const QDate &today, const ReceiptKind &kind = {});
/// Posts the receipt under the number in one transaction (refused when the number is taken).
void postReceipt(const QSqlDatabase &db, const ReceiptInput &in, qint64 docNo, const QString &by,
                 const QDate &today, const ReceiptKind &kind = {});

/// A receipt as the cancellation window shows it (its FRDB03 row).
struct ShownReceipt
{
    qint64 docNo = 0;
    QDate docDate;
    QString customerName;
    QString toBank;
    QString payMode;
    QString instrBank;
    QString instrNo;
    QDate instrDate;
    std::optional<Money> amount;
    QString words;
    QString cleared;
    QDate clearDate;
    QString status;
    QString createdOnBy;
    QString reason;
};
/// The receipt's bank-side row (FRDB03, or the code given).
std::optional<ShownReceipt> findReceipt(const QSqlDatabase &db, qint64 docNo,
                                        const QString &bankCode = ReceiptCode);
/// Cancels both rows of the receipt (Journal::cancelDocument).
void cancelReceipt(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason,
                   const ReceiptKind &kind = {});

/// `ENV_FRDB03`: the receipt's FRDB03 row for the voucher `REPT_FRDB03` (Param1: the number).
ReportCommand ENV_FRDB03();

// ---------------------------------------------------------------- adjustments

struct AdjustmentInput
{
    QDate docDate;
    QString type; // DebitTo or CreditFrom
    qint64 custId = 0;
    QString custName;
    QString description;
    Money amount;
};
std::optional<Refusal> adjustmentRefusal(const AdjustmentInput &in);
/// The one journal row of an adjustment under its code (FAAN03 for a customer, FAAN04 for a vehicle owner).
Journal::JournalRow adjustmentRow(const AdjustmentInput &in, qint64 docNo, const QString &by,
                                  const QDate &today, const QString &code = AdjustmentCode);
void postAdjustment(const QSqlDatabase &db, const AdjustmentInput &in, qint64 docNo, const QString &by,
                    const QDate &today);

struct ShownAdjustment
{
    qint64 docNo = 0;
    QDate docDate;
    QString type; // " DEBIT TO ( + ) ", " CREDIT FROM ( - ) " or empty
    qint64 custId = 0;
    QString customerName; // the register's name now
    QString description;
    std::optional<Money> amount;
    QString words;
    QString status;
    QString createdOnBy;
    QString cancelledOnBy;
    QString reason;
};
/// Whose adjustments a lookup reads: the code and the party register whose name is shown now.
struct AdjustmentParty
{
    QString code = AdjustmentCode;
    QString table = QStringLiteral("M_TBL_CUSTOMER");
    QString id = QStringLiteral("CUST_ID");
    QString name = QStringLiteral("CUSTOMER_NAME");
};
std::optional<ShownAdjustment> findAdjustment(const QSqlDatabase &db, qint64 docNo,
                                              const AdjustmentParty &party = {});
void cancelAdjustment(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason,
                      const QString &code = AdjustmentCode);

/// Draws the next number of a document code and confirms it at once, before any row is written.
qint64 drawNumber(const QSqlDatabase &db, const QString &docCode);

/// "dd/MM/yyyy - NAME" as the stamp labels and columns show a date and a user; " - " alone when both are
/// empty.
QString stampText(const QVariant &on, const QString &by);

// ---------------------------------------------------------------- lists

/// Which documents a list shows: the date range, and at most one of a status or a customer.
struct ListFilter
{
    QDate from;
    QDate to;
    std::optional<QString> status;
    std::optional<qint64> custId;
};
/// The distinct statuses of rows of these codes, ascending.
QStringList statuses(const QSqlDatabase &db, const QStringList &docCodes);

/// Whose receipts a list reads: the bank-side code and the party register (the customers' by default).
inline AdjustmentParty customerReceipts()
{
    return {ReceiptCode, QStringLiteral("M_TBL_CUSTOMER"), QStringLiteral("CUST_ID"),
            QStringLiteral("CUSTOMER_NAME")};
}
SqlStatement receiptList(const ListFilter &f, const AdjustmentParty &party = customerReceipts());
SqlStatement receiptTotalsByStatus(const ListFilter &f, const QString &bankCode = ReceiptCode);
/// The totals per status and party, by the party's id, with the register's name column.
SqlStatement receiptTotalsByCustomer(const ListFilter &f, const AdjustmentParty &party = customerReceipts());
/// The adjustments of the filter (custId names the party), newest first, the party's name as PARTY_NAME.
SqlStatement adjustmentList(const ListFilter &f, const AdjustmentParty &party = {});
SqlStatement adjustmentTotals(const ListFilter &f, const QString &code = AdjustmentCode);

} // namespace CustFunds
