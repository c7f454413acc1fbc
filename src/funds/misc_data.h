#pragma once

#include "core/db.h"
#include "core/journal.h"
#include "core/money.h"
#include "core/refusal.h"
#include "reports/report_data.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

/// Miscellaneous payments (APCM01: money out of one of the operator's banks against an account head, one
/// credit row) and miscellaneous receipts (FRDM01: money into one of them, one debit row): what they post,
/// show, cancel, print and list.
namespace MiscFunds {

enum class Kind
{
    Payment, // APCM01
    Receipt  // FRDM01
};

inline const QString PaymentCode = QStringLiteral("APCM01");
inline const QString ReceiptCode = QStringLiteral("FRDM01");
inline const QString NotCleared = QStringLiteral("NC");

QString codeOf(Kind kind);

// Refusals of the entry windows.
inline const QString AmountRefused = QStringLiteral("CANNOT PROCEED, PLS ENTER AMOUNT PROPERLY ......");
inline const QString ClearDateRefused = QStringLiteral("PLEASE ENTER THE CORRECT CLEARANCE DATE....");
inline const QString RemarksRefused = QStringLiteral("CANNOT PROCEED, PLS ENTER REMARKS PROPERLY ......");
inline const QString MobileRefused = QStringLiteral("PLEASE ENTER MOBILE NUMBER CORRECTLY.....");
inline const QString InstrDateRefused = QStringLiteral("PLEASE ENTER INSTRUMENT DATE PROPERLY ....");
inline const QString AccountRefused = QStringLiteral("PLEASE SELECT ACCOUNT CODE PROPERLY ....");
inline const QString BankRefused = QStringLiteral("PLEASE SELECT BANK PROPERLY ....");
inline const QString ModeRefused = QStringLiteral("PLEASE SELECT PAYMENT MODE PROPERLY ....");
inline const QString DocNoRefused = QStringLiteral("PLEASE ENTER DOCUMENT NO PROPERLY .....");

inline constexpr int DescriptionMax = 1000;

/// An entry of a master list: its id (or code) and its text as shown.
struct Entry
{
    qint64 id = 0;
    QString text;
    QString code; // the account code of an account head
};
/// The account heads of the document code, in ACC_CODE order (text: the code, code: the description).
QList<Entry> accounts(const QSqlDatabase &db, Kind kind);
/// Every bank in BANK_ID order.
QList<Entry> allBanks(const QSqlDatabase &db);
/// The banks the operator's money leaves (payment: every bank not named ".") or enters (receipt: BANK_ID 1
/// and above).
QList<Entry> ownBanks(const QSqlDatabase &db, Kind kind);
/// The payment modes in PAY_MODE order.
QList<Entry> payModes(const QSqlDatabase &db);
/// The distinct statuses of the rows of the code, ascending.
QStringList statuses(const QSqlDatabase &db, Kind kind);

/// A masked date box's text: "  /  /    " (nothing typed) is no date; anything else must be a whole
/// dd/MM/yyyy date or it is refused with the text given, naming the box.
std::optional<QDate> maskedDate(const QString &boxText, const QString &refusal, const QString &focus);
/// An amount as typed, refused (AmountRefused) unless it is a number whose whole rupees (halves to even)
/// are 1 or more and which a row can store.
Money amountOf(const QString &typed);
/// " " + the amount in words + " Rupees Only /-" (whole rupees, halves to even).
QString wordsCaption(Money amount);

/// A document as the entry window gathered it; ids come with the chosen entries.
struct MiscInput
{
    Kind kind = Kind::Payment;
    QDate docDate;
    QString accCode;
    QString accDesc;
    qint64 bankId = 0; // the operator's own bank
    QString bankName;
    qint64 modeId = 0;
    QString modeName;
    QString instrNo;
    std::optional<QDate> instrDate;
    qint64 instrBankId = 0;
    QString instrBankName;
    Money amount;
    QString remarks;
    QString othrInfo; // payment only
    QString collBy;   // payment only
    QString mobile;   // receipt only
    QString cleared = QStringLiteral("Y");
    std::optional<QDate> clearDate;
};

/// Why the document cannot be posted (the checks after the typed texts were read), or nullopt.
std::optional<Refusal> refusalOf(const MiscInput &in);
/// The narration stored in DOC_DESC, cut to DescriptionMax characters.
QString narration(const MiscInput &in);
/// "APPRV" for a cleared instrument, "NC" for one not cleared yet.
QString statusOf(const MiscInput &in);
/// The document's one journal row.
Journal::JournalRow rowOf(const MiscInput &in, qint64 docNo, const QString &by, const QDate &today);

/// The columns of a journal row of money out of (a payment) or into one of the operator's banks against an
/// account head, from the created stamps to REMARKS: the document under `code`, its narration, the bank, mode
/// and instrument, the amount in both totals, in words (wordsCaption) and on its side with the other side 0,
/// and TO_CUSTID when a customer is given. Of `in` only those are read; what one document alone carries, and
/// its status and update stamps, the caller sets after. A package tour's payment for its customer (PAPT01)
/// is such a row too.
Journal::JournalRow bankRow(const MiscInput &in, const QString &code, qint64 docNo, const QString &narration,
                            std::optional<qint64> custId, const QString &by, const QDate &today);
/// Posts the document under the number (refused when the number is taken or the input cannot be posted).
void post(const QSqlDatabase &db, const MiscInput &in, qint64 docNo, const QString &by, const QDate &today);

/// A posted document as the windows show it.
struct Shown
{
    qint64 docNo = 0;
    QDate docDate;
    QString accCode;
    QString accDesc;
    qint64 bankId = 0;
    QString depBank;
    qint64 modeId = 0;
    QString payMode;
    QString instrNo;
    QDate instrDate;
    qint64 instrBankId = 0;
    QString instrBank;
    std::optional<Money> amount;
    QString words;
    QString remarks;
    QString othrInfo;
    QString collBy;
    QString mobile;
    QString cleared;
    QDate clearDate;
    QString status;
    QString createdBy;
    QVariant createdOn;
    QString updateBy;
    QVariant updateOn;
    QString cancelBy;
    QVariant cancelOn;
    QString reason;
};
/// The document of the number with its masters' texts (outer joins: a master row gone leaves its text
/// empty, the document still found); nullopt when there is none.
std::optional<Shown> find(const QSqlDatabase &db, Kind kind, qint64 docNo);
/// Marks the document cancelled with the reason; an already cancelled one is refused, never stamped again.
void cancel(const QSqlDatabase &db, Kind kind, qint64 docNo, const QString &by, const QString &reason);

/// `ENV_APCM01` / `ENV_FRDM01`: the document's row with its masters for the voucher (Param1: the number).
ReportCommand voucherCommand(Kind kind);
/// `REPT_APCM01` / `REPT_FRDM01`.
QString voucherLayout(Kind kind);

/// Which documents a list shows: the dates, the payment list's status, and one search option.
struct ListFilter
{
    enum class Option
    {
        All,
        Remarks,
        Bank,
        Account,
        OtherInfo
    };
    Kind kind = Kind::Payment;
    QDate from;
    QDate to;
    std::optional<QString> status;
    Option option = Option::All;
    QString text;      // the remarks or other-information piece, taken literally
    qint64 bankId = 0; // Option::Bank
    QString accCode;   // Option::Account
};
/// The documents, newest first, with ACCOUNT_DESC, DEP_BANK, PAY_MODE and INSTR_BANKNAME.
SqlStatement list(const ListFilter &f);
/// Sums of GRAND_TOTAL (paise, as GRAND_TOTAL) per status and account over exactly the rows of list().
SqlStatement totalsByAccount(const ListFilter &f);
/// Sums per status and operator's bank over exactly the rows of list().
SqlStatement totalsByBank(const ListFilter &f);

} // namespace MiscFunds
