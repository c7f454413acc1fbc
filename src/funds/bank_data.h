#pragma once

#include "core/db.h"
#include "core/journal.h"
#include "core/money.h"
#include "core/refusal.h"
#include "funds/customerfunds_data.h"
#include "reports/report_data.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

/// The operator's own bank movements that no other document makes: an amount credited to a bank (BCAP01), an
/// amount debited from one (BDAP01) and a transfer from one bank to another (the FTCB01 row on the paying
/// bank and its twin FTDB01 on the receiving bank, under one number): what they post, show, cancel and list.
namespace BankFunds {

inline const QString CreditCode = QStringLiteral("BCAP01");
inline const QString DebitCode = QStringLiteral("BDAP01");
inline const QString TransferCode = QStringLiteral("FTCB01");
inline const QString TransferTwinCode = QStringLiteral("FTDB01");

// Refusals of the entry windows.
inline const QString NoDescription = QStringLiteral("CANNOT PROCEED, PLEASE ENTER DESCRIPTION ....");
inline const QString NoAmount = QStringLiteral("CANNOT PROCEED, PLEASE AMOUNT ....");
inline const QString AmountTooLarge = QStringLiteral("CANNOT PROCEED, AMOUNT IS TOO LARGE ....");
inline const QString NoBank = QStringLiteral("CANNOT PROCEED, PLEASE SELECT BANK ....");
inline const QString NoAccount = QStringLiteral("CANNOT PROCEED, PLEASE SELECT ACCOUNT CODE ....");
inline const QString NoDate = QStringLiteral("CANNOT PROCEED, PLEASE ENTER DOCUMENT DATE ....");
inline const QString SameBank = QStringLiteral("FUND TRANSFER CANNOT BE DONE WITH SAME BANK ....");
inline const QString TransferAmount = QStringLiteral("CANNOT PROCEED, PLS ENTER AMOUNT PROPERLY ......");
inline constexpr int DescriptionMax = 200;

/// A bank posting's direction: money credited to the bank (BCAP01) or debited from it (BDAP01).
enum class Side
{
    Credit,
    Debit
};
QString codeOf(Side side);

/// An account head allowed for a document code (M_TBL_DOCUMENTACCOUNT_COMB).
struct AccountHead
{
    QString code;
    QString description;
};
/// The heads of a document code in ACC_CODE order.
QList<AccountHead> accountHeads(const QSqlDatabase &db, const QString &docCode);

/// The words the posting windows show and store for an amount: " " + words + " Rupees Only /-", paise
/// spelled too (" Ten Rupees and Fifty Paise Only /-"); nullopt below 0 or past what the words can spell.
std::optional<QString> wordsOf(Money amount);

// ---------------------------------------------------------------- bank credit and debit postings

/// A posting as its window gathered it; ids come from the lists' item data.
struct PostingInput
{
    Side side = Side::Credit;
    QDate docDate;
    QString accCode;
    QString accDesc;
    qint64 bankId = 0;
    QString bankName;
    Money amount;
    QString remarks;
};

/// Why the posting cannot be made, or nullopt; the focus names the box to correct.
std::optional<Refusal> postingRefusal(const PostingInput &in);
/// "BCAP01 - RS 150.00 CREDITED TO BANK : ..." (cut to 1000 characters; the debit's to 500).
QString postingNarration(const PostingInput &in);
Journal::JournalRow postingRow(const PostingInput &in, qint64 docNo, const QString &by, const QDate &today);
/// Posts the row under the number; the bank and the account head are looked up again inside the transaction,
/// so a master removed meanwhile refuses the posting. Throws Refusal or DbError.
void postPosting(const QSqlDatabase &db, const PostingInput &in, qint64 docNo, const QString &by,
                 const QDate &today);

/// A journal row of these documents as the windows show it again.
struct ShownBankRow
{
    qint64 docNo = 0;
    QDate docDate;
    QString accCode;
    QString accDesc;
    qint64 bankId = 0;
    QString bankName;
    std::optional<Money> amount;
    QString words;
    QString remarks;
    QString status;
    QString updatedBy;
    QDate updatedOn;
    QString cancelledBy;
    QVariant cancelledOn;
    QString reason;
};
/// The row of the code and number, with its bank's name and its account's description (empty when their
/// master row is gone: the row is still found).
std::optional<ShownBankRow> findRow(const QSqlDatabase &db, const QString &docCode, qint64 docNo);
/// Cancels a posting (Journal::cancelDocument: refused when already cancelled, also by another workstation).
void cancelPosting(const QSqlDatabase &db, Side side, qint64 docNo, const QString &by, const QString &reason);

// ---------------------------------------------------------------- fund transfers

struct TransferInput
{
    QDate docDate;
    QString fromAcc;
    QString fromAccDesc;
    qint64 fromBankId = 0;
    QString fromBankName;
    QString toAcc;
    QString toAccDesc;
    qint64 toBankId = 0;
    QString toBankName;
    Money amount;
    QString remarks;
};

std::optional<Refusal> transferRefusal(const TransferInput &in);
/// "FUND TRANSFER OF RS 150.00 FROM BANK : A TO BANK : B", cut to 1000 characters.
QString transferNarration(const TransferInput &in);
/// The FTCB01 row on the paying bank, then the FTDB01 row on the receiving bank, each naming the other.
QList<Journal::JournalRow> transferRows(const TransferInput &in, qint64 docNo, const QString &by,
                                        const QDate &today);
/// Posts both rows in one transaction, after looking up both banks and both heads again inside it.
void postTransfer(const QSqlDatabase &db, const TransferInput &in, qint64 docNo, const QString &by,
                  const QDate &today);
/// Cancels both rows of the transfer in one statement.
void cancelTransfer(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason);

/// MESSAGE of a cancelled transfer's voucher.
inline const QString CancelledTransferMark = QStringLiteral("CANCELLED FUND TRANSFER");
/// `ENV_FTCB01`: the FTCB01 row of the transfer (Param1: its number) for the voucher `REPT_FTCB01`, with
/// CREATEDBYON written day first.
ReportCommand ENV_FTCB01();

// ---------------------------------------------------------------- lists

/// What a bank list shows: the dates, the code, one status, and one bank or all (nullopt).
struct BankListFilter
{
    QDate from;
    QDate to;
    QString docCode;
    QString status;
    std::optional<qint64> bankId;
};

/// Every posting of the filter with BANK_NAME and ACCOUNT_DESC, newest first; a row whose master is gone is
/// still listed.
SqlStatement postingList(const BankListFilter &f);
/// Every transfer row of the filter with its own bank (FRM_BANK), its twin's bank (TO_BANK) and DOC_DESC1
/// (narration, a comma and the remarks; a missing part is empty), oldest first.
SqlStatement transferList(const BankListFilter &f);
/// Exact sums of GRAND_TOTAL (paise) per status and bank, by the bank's id.
SqlStatement totalsByBank(const BankListFilter &f);
/// Exact sums of GRAND_TOTAL (paise) per status.
SqlStatement totalsByStatus(const BankListFilter &f);

} // namespace BankFunds
