#pragma once

#include "core/db.h"
#include "core/money.h"
#include "core/rowcursor.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

/// A party's ledger: the live journal rows of its document codes between two dates, newest first, each with
/// the balance before and after it, and the party's sums over all dates. The customer ledger reads it for a
/// customer over Cust_DocCodes; the vehicle-owner ledger reads it the same way over VO_DocCodes.
namespace Ledger {

/// One listed journal row with the party's balance before it (opening) and after it (closing).
struct Row
{
    QString code;
    QDate date;
    qint64 no = 0;
    QString description;
    Money debit;
    Money credit;
    Money opening;
    Money closing;
    QString updateOnBy; // "dd/MM/yyyy[ HH:mm:ss] - name"
};

/// Debits and credits of a set of rows; a NULL amount counts as nothing.
struct Sums
{
    Money debit;
    Money credit;
    Money balance() const { return debit - credit; }
};

struct Listing
{
    Sums allTime;     // every live row, whatever its date
    Money beforeFrom; // the balance of the live rows dated before the from-date
    QList<Row> rows;  // the live rows dated from the from-date to the to-date, newest first
};

/// What the sums statement reads of the party's rows: every live row, those dated before the from-date, and
/// those listed (dated from the from-date to the to-date).
struct Head
{
    Sums allTime;
    Money beforeFrom;
    Sums listed;
    /// The balance after the newest listed row (before the from-date when nothing is listed).
    Money newestClosing() const { return beforeFrom + listed.balance(); }
};

/// The party's sums over all dates, those of the rows dated before `from`, and those of the rows from `from`
/// to `to`: one row of six exact sums in paise (debit, credit, debit before, credit before, debit listed,
/// credit listed).
SqlStatement sumsStatement(const QSqlDatabase &db, const QStringList &docCodes, qint64 party,
                           const QDate &from, const QDate &to);
/// The rows dated from `from` to `to`, both included, newest first (date, then number, then code); on SQLite
/// the newest come before the older ones are read.
SqlStatement rowsStatement(const QSqlDatabase &db, const QStringList &docCodes, qint64 party,
                           const QDate &from, const QDate &to);

/// Gives each row, listed newest first, its opening and closing balance, walking forward in time from the
/// balance before the oldest listed row. Each row moves the balance by its debit less its credit, whichever
/// side its CRDR names (a row without one still counts). Returns the closing balance of the newest row (the
/// opening balance when there is none).
Money Calc_LedgerBalance(Money opening, QList<Row> &rowsNewestFirst);

/// The sums of the party's ledger between the dates. Throws Refusal for a date that is no date, DbError when
/// the database fails.
Head head(const QSqlDatabase &db, const QStringList &docCodes, qint64 party, const QDate &from,
          const QDate &to);

/// The balances of the listed rows as they are read, newest first: the newest closes at
/// Head::newestClosing(), and each row opens at its closing less its own move, where the next older row
/// closes. The same figures as Calc_LedgerBalance without holding the rows.
class NewestFirstBalance
{
public:
    explicit NewestFirstBalance(Money newestClosing) : m_closing(newestClosing) {}
    /// The closing balance of the row now read.
    Money closing() const { return m_closing; }
    /// The opening balance of the row now read, whose amounts are these; moves on to the next older row.
    Money open(Money debit, Money credit)
    {
        m_closing -= debit - credit;
        return m_closing;
    }

private:
    Money m_closing;
};

/// The "UPDATE ON - BY" text of a row: "dd/MM/yyyy[ HH:mm:ss] - name" from its CREATED_ON and CREATED_BY.
QString updateOnBy(const QVariant &createdOn, const QVariant &createdBy);

/// The party's ledger between the dates: two statements. Throws Refusal for a date that is no date, DbError
/// when the database fails.
Listing load(const QSqlDatabase &db, const QStringList &docCodes, qint64 party, const QDate &from,
             const QDate &to);

/// A balances list's statement and how a list reads it on PostgreSQL.
struct Balances
{
    SqlStatement statement;
    RowCursor::Plan plan = RowCursor::Plan::FirstRows;
};

} // namespace Ledger

/// The customer's side of the ledger and the list of every customer's balance.
namespace CustLedger {

/// The customer's name by id.
SqlStatement customerNameStatement(qint64 custId);
/// The customer's trimmed name, or none when no customer has the id. Throws DbError.
std::optional<QString> customerName(const QSqlDatabase &db, qint64 custId);

/// The customer ledger over Cust_DocCodes.
Ledger::Listing load(const QSqlDatabase &db, qint64 custId, const QDate &from, const QDate &to);

/// Which balances the list shows.
enum class Side
{
    All,    // "%": every customer with a live row, zero balances included
    Debit,  // "DB": what the customer owes (balance above zero)
    Credit, // "CR": paid beyond what was billed (balance below zero)
};
/// The side for the list's choice ("%", "DB", "CR"); none for any other text.
std::optional<Side> sideOf(const QString &choice);

/// Every customer's balance (TO_CUSTID, CUSTOMER_NAME, CUST_TYPE and BALANCE_PAISE, the balance in whole
/// paise) as on a day (rows dated after it wait for their day), largest first, equal balances by customer id.
/// Customers are grouped by id; journal rows of an id no customer has are left out.
Ledger::Balances balancesStatement(const QSqlDatabase &db, Side side, const QDate &asOn);

} // namespace CustLedger

namespace Ledger {

/// The party table a balances list joins: its name, its id column and the columns listed beside the id.
struct PartyTable
{
    QString table;
    QString id;
    QString columns; // as "b.NAME, b.OTHER"
    QString ledger;  // the kept balances' ledger (M_TBL_LEDGER_BALANCES.LEDGER), whose codes are the list's
};

/// Every party's balance over the codes as on a day (a valid date), largest first, equal balances by id: the
/// balances the database keeps for the party's ledger, less the live rows dated after the day or without a
/// date. The ledger's codes (M_TBL_LEDGER_CODES) are the given codes.
Balances balancesStatement(const QSqlDatabase &db, CustLedger::Side side, const QDate &asOn,
                               const QStringList &docCodes, const PartyTable &party);

} // namespace Ledger

/// The vehicle owner's side of the ledger and the list of every owner's balance.
namespace OwnerLedger {

/// The owner's name by id.
SqlStatement ownerNameStatement(qint64 ownerId);
/// The owner's trimmed name, or none when no owner has the id. Throws DbError.
std::optional<QString> ownerName(const QSqlDatabase &db, qint64 ownerId);

/// The owner ledger over VO_DocCodes.
Ledger::Listing load(const QSqlDatabase &db, qint64 ownerId, const QDate &from, const QDate &to);

/// Every owner's balance (TO_CUSTID, VO_NAME, VO_PHONE1 and BALANCE_PAISE, the balance in whole paise) as on
/// a day (rows dated after it wait for their day), largest first, equal balances by owner id. Owners are
/// grouped by id; journal rows of an id no owner has are left out.
Ledger::Balances balancesStatement(const QSqlDatabase &db, CustLedger::Side side, const QDate &asOn);

} // namespace OwnerLedger
