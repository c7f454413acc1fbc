#pragma once

#include "core/db.h"
#include "core/money.h"
#include "core/refusal.h"
#include "core/textbounds.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

/// The journal (M_TBL_TRANSACTION): every money document is posted here as rows, and every balance is summed
/// from it. Only this file writes it: rows are inserted (post), cancelled in place (cancel: "CNCL", never
/// deleted), and a few columns of posted rows written over (amend: a fixed list of amounts, texts and dates,
/// the live rows only unless the caller names another rule). Every text is bounded by its column, and the
/// database's triggers keep the sums with each of these writes.
namespace Journal {

inline const QString Live = QStringLiteral("APPRV");
inline const QString Cancelled = QStringLiteral("CNCL");

/// The documents whose rows make a customer's balance (by TO_CUSTID).
inline const QStringList Cust_DocCodes = {"VHS003", "FRCR03", "FAAN03", "CBPT01", "FRCR06"};
/// The documents whose rows make a vehicle owner's balance (by TO_CUSTID, which holds the owner's id).
inline const QStringList VO_DocCodes = {"ANCP04", "ANCP05", "ANCP06", "FTDB04", "FAAN04", "FRCR04"};
/// The documents whose rows make a bank's balance (by TO_BANKID).
inline const QStringList Bank_DocCodes = {"BDAP01", "BCAP01", "APCM01", "FTCB01", "FTDB01", "FRDB03",
                                          "FTCR04", "FRDM01", "FRDB04", "FRDB05", "FRDB06", "PAPT01"};

/// The codes whose rows share one number and are told apart by the document each names (IN_DOCCODE,
/// IN_DOCNO): a booking's attached duty sheets (VBPT01) all carry the booking's number.
inline const QStringList KeyedBySource = {"VBPT01"};

/// A writer that takes its table as a value (the lookup registers', the rate charts') calls this before it
/// writes: the table is pasted into its statements, so a name of the journal (M_TBL_TRANSACTION in any case,
/// quoted or with its schema) is refused with a DbError, and the journal stays written here alone.
void refuseAsTable(const QString &table);

/// One journal row as a caller builds it: column names (upper case, as in the table) with their values, in
/// the order written. A Money value is stored exactly (as toSql()); a null QVariant stores NULL.
struct JournalRow
{
    QList<QPair<QString, QVariant>> values;
    /// The fields the texts were typed in, by column: a text too long for its column is refused naming it.
    QHash<QString, TextBounds::Field> fields;

    JournalRow &set(const QString &column, const QVariant &value);
    JournalRow &set(const QString &column, Money amount) { return set(column, amount.toSql()); }
    /// A text the user typed in that field of the window.
    JournalRow &set(const QString &column, const QString &text, const TextBounds::Field &field);
    /// The value given for a column, or an invalid QVariant.
    QVariant value(const QString &column) const;
};

/// A posting refused because the journal holds its number already: the caller draws a new number.
class NumberTaken : public Refusal
{
public:
    using Refusal::Refusal;
};

/// The refusal of a posting whose number some document of that code already holds.
QString numberTakenText(const QString &docCode, qint64 docNo);
/// The refusal of a cancellation that finds the document cancelled already.
QString alreadyCancelledText(const QString &docCode, qint64 docNo);
/// The refusal of a cancellation that finds no row of the document.
QString notFoundText(const QString &docCode, qint64 docNo);

/// Writes a document's rows, all or none: in a transaction of its own, or inside the caller's when one is
/// open on this connection (a posting that also updates other tables). It never writes over a row: a
/// (DOC_CODE, DOC_NO) that the journal holds already is refused (NumberTaken, numberTakenText) and nothing is
/// written; for the codes KeyedBySource the key is (DOC_CODE, DOC_NO, IN_DOCCODE, IN_DOCNO). Throws DbError;
/// a column name that is no plain upper-case identifier is refused before anything is written. Texts lose
/// their control characters, and one longer than its column is refused (Refusal, TextBounds::tooLongText,
/// naming the row's field for the column) before anything is written.
void post(const QSqlDatabase &db, const QList<JournalRow> &rows);

/// The reason box of the shared cancellation window.
inline const TextBounds::Field ReasonField{QStringLiteral("&REASON"), QStringLiteral("txt_Reason")};

/// Cancels a document: every row of these codes with this number that is not cancelled yet gets "CNCL",
/// CNCL_ON (the server's time), CNCL_BY and, when given, REASON_CNCL (too long for its column: refused
/// naming reasonField). Returns how many rows it cancelled, so 0 when the document was cancelled already (or
/// does not exist). In a transaction of its own, or inside the caller's when one is open. Throws DbError.
int cancel(const QSqlDatabase &db, const QStringList &docCodes, qint64 docNo, const QString &by,
           const QString &reason = QString(), const TextBounds::Field &reasonField = ReasonField);

/// Cancels one document in a transaction of its own (or inside the caller's when one is open): the rows of
/// these codes with this number are read (locked where the engine locks) and their status checked again
/// there, so a document another workstation cancelled meanwhile is refused (Refusal, alreadyCancelledText)
/// and one without rows too (notFoundText). Returns the rows cancelled. Throws DbError.
int cancelDocument(const QSqlDatabase &db, const QStringList &docCodes, qint64 docNo, const QString &by,
                   const QString &reason, const TextBounds::Field &reasonField = ReasonField);

/// The rows amend() writes over: the document's (DOC_CODE, DOC_NO), narrowed where given to one party's rows
/// (TO_CUSTID) or, for the codes KeyedBySource, to the row naming one document (IN_DOCCODE, IN_DOCNO).
struct RowKey
{
    RowKey(const QString &code, qint64 no) : docCode(code), docNo(no) {}
    /// Only the rows of that party (TO_CUSTID).
    RowKey &ofParty(qint64 id)
    {
        custId = id;
        return *this;
    }
    /// Only the row naming that document (IN_DOCCODE, IN_DOCNO).
    RowKey &naming(const QString &code, qint64 no)
    {
        sourceCode = code;
        sourceNo = no;
        return *this;
    }

    QString docCode;
    qint64 docNo = 0;
    std::optional<qint64> custId;
    QString sourceCode; // none: any
    qint64 sourceNo = 0;
};

/// Which of the key's rows amend() writes over.
enum class Amending
{
    /// The live rows ("APPRV") only: a document cancelled, here or at another workstation, keeps its figures.
    LiveRows,
    /// Every row, whatever its status, which stays as it is: a duty sheet's remarks reach its invoice's row.
    AnyStatus,
    /// Every row, made live again: a duty sheet attached again to its booking takes back its old row.
    MadeLive,
};

/// Writes the changes over the key's rows in place, in one statement, and returns how many rows it changed
/// (0: the key has none, or none live for LiveRows). The columns are those of a fixed list (amounts,
/// narrations, names, remarks, dates, and UPDATE_ON / UPDATE_BY as the caller gives them: nothing is stamped
/// on its own); never the key, the cancellation or the status, which only MadeLive sets. Another column is
/// refused (DbError), and a text longer than its column too (Refusal, TextBounds::tooLongText, naming the
/// changes' field for it), before anything is written; texts lose their control characters as post()'s do.
/// The triggers keep the sums. In a transaction of its own, or inside the caller's when one is open. Throws
/// DbError.
int amend(const QSqlDatabase &db, const RowKey &key, const JournalRow &changes,
          Amending rows = Amending::LiveRows);
/// The statement amend() runs. Throws Refusal and DbError as amend() does.
SqlStatement amendStatement(const QSqlDatabase &db, const RowKey &key, const JournalRow &changes,
                            Amending rows = Amending::LiveRows);

/// The statuses the rows of these codes hold, each once, ascending, as stored: a status box's items. Each
/// status is one step through the code and status index, however many rows the codes have. Throws DbError.
QStringList statuses(const QSqlDatabase &db, const QStringList &docCodes);

/// Sum of DB_AMT less sum of CR_AMT over the live ("APPRV") rows of the codes for that party or bank.
Money balance(const QSqlDatabase &db, const QStringList &docCodes, const QString &partyColumn, qint64 party);
/// The statement balance() runs: one row of two exact sums in paise, debits then credits.
SqlStatement balanceStatement(const QSqlDatabase &db, const QStringList &docCodes, const QString &partyColumn,
                              qint64 party);

/// A receipt's or payment's row (`a.*`) with the names its window shows: DEP_BANK, the operator's bank
/// (TO_BANKID); PAY_MODE; INSTR_BANKNAME, the instrument's bank (BANK_ID, whose row 0 stands for no bank and
/// is named like any other). `columns` and the `joins` they need add a document's own names (aliases other
/// than a to d). Outer joins: a row whose master row is gone is still found. The query stands before the row,
/// so next() is false when there is none. Throws DbError.
QSqlQuery moneyRow(const QSqlDatabase &db, const QString &docCode, qint64 docNo, const QString &columns = {},
                   const QString &joins = {});

} // namespace Journal

/// A customer's balance over Cust_DocCodes: what the customer owes (negative: what is owed to the customer).
Money Cust_Balance(qint64 custId, const QSqlDatabase &db = Db::main());
/// A vehicle owner's balance over VO_DocCodes: negative is what the operator owes the owner.
Money VO_Balance(qint64 voId, const QSqlDatabase &db = Db::main());
/// A bank's balance over Bank_DocCodes.
Money Bank_Balance(qint64 bankId, const QSqlDatabase &db = Db::main());
