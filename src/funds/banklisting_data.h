#pragma once

#include "core/db.h"
#include "core/money.h"
#include "funds/customerfunds_data.h"
#include "reports/report_data.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

/// The figures of the money that passes through the operator's banks, all summed afresh from the live
/// ("APPRV") journal rows of Bank_DocCodes: per document code and account head, per bank, of all banks, one
/// bank day by day, and every such row in detail. A row missing its account head or its bank is never left
/// out: it shows with an empty description or bank name, so the detail and the totals beside it always count
/// the same rows. Amounts come as exact sums in whole paise (the *_PAISE columns).
namespace BankListing {

/// Every MST_BANK row, placeholder row 0 too, in BANK_ID order (names trimmed). Throws DbError.
QList<CustFunds::Choice> everyBank(const QSqlDatabase &db);

/// Per document code and account head over the period (both dates included): DOC_CODE, ACCOUNT_DESC,
/// DB_PAISE, CR_PAISE, ordered by code and description.
SqlStatement accountTotals(const QSqlDatabase &db, const QDate &from, const QDate &to);
/// Per bank name over the period: BANK_NAME, DOC_STATUS, DB_PAISE, CR_PAISE, ordered by status and name.
SqlStatement bankTotals(const QSqlDatabase &db, const QDate &from, const QDate &to);
/// Per bank name over all dates: BANK_NAME, BAL_PAISE, ordered by name.
SqlStatement bankBalances(const QSqlDatabase &db);
/// Of all banks over all dates: one row of BAL_PAISE, or none when no row counts.
SqlStatement allBanksBalance(const QSqlDatabase &db);
/// Every row of the period: DOC_CODE, DOC_DATE, DOC_NO, ACCOUNT_DESC, DOC_DESC, GRAND_TOTAL, DB_AMT, CR_AMT,
/// CREATED_BY, CREATED_ON; by code, account code, newest date first, highest number first.
SqlStatement detailedRows(const QDate &from, const QDate &to);
/// One bank (every MST_BANK row of that trimmed name) day by day over the period, newest day first:
/// BANK_NAME, DOC_STATUS, DOC_DATE, DB_PAISE, CR_PAISE; only the days whose debits and credits differ when
/// `unmatchedOnly`.
SqlStatement dayByDay(const QSqlDatabase &db, const QDate &from, const QDate &to, const QString &bankName,
                      bool unmatchedOnly);

/// `ENV_CRDB`: the account-wise lines of the period over all banks (Param1, Param2: the dates), each with
/// DOC_CODE, ACCOUNT_DESC, DB_AMOUNT and CR_AMOUNT, by description then code.
ReportCommand ENV_CRDB();
/// `ENV_CRDB_BANK`: the same for the bank whose id is Param3, with its BANK_NAME.
ReportCommand ENV_CRDB_BANK();
/// "CREDIT - DEBIT LISTING FROM : 01/04/2024 TO 31/03/2025".
QString listingTitle(const QDate &from, const QDate &to);
/// "CRDB OF STATE BANK : 01/04/2024 TO 31/03/2025".
QString bankListingTitle(const QString &bankName, const QDate &from, const QDate &to);

} // namespace BankListing
