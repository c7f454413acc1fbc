#pragma once

#include <QString>

/// Statements written on purpose in a form the planner cannot see through, so that it takes the plan a list
/// or a document reader needs whatever its statistics say. Each is the same SQL on every engine (what differs
/// between the engines is Dialect's), and each is a guess about one planner: the figures are PostgreSQL 15's
/// on the bench's offices (bench/README.md). tests/core/tst_plannerhints.cpp holds PostgreSQL's plans of
/// the lists to them on statistics taken before their rows were written and after, and
/// tests/dutysheets/tst_document_plans.cpp SQLite's of the document readers: a later server that plans them
/// otherwise, or an edit that writes the plain form back, fails them.
namespace PlannerHint {

/// The column as an expression of the same value ("COALESCE(col, NULL)") that no index can serve.
///
/// The return-date list of duty sheets bounds the return date so. With statistics taken before the return
/// dates were written, PostgreSQL counted on no sheet returned in the year, read the year's returns by the
/// return-date index and sorted them whole before the first row: a year of returns gave its first 200 rows
/// in 138 ms, 14 ms so; the first screen came in 205 ms against 49 ms, every row in 408 ms against 216 ms.
/// Out of that index's reach, the return date leaves the list to walk the sheets newest first by a sheet-date
/// index (IX_DUTYSHEET_CODE_DATE_NO, or IX_DUTYSHEET_DATE with a day's sheets sorted at a time) between the
/// sheet-date bounds of the range, which the list reads with the sheet date unindexed too (by the date
/// index, the oldest sheet returned in the range would be looked for among ten years of older sheets).
///
/// The statements that read one document's rows by the document's own index write the column they compare
/// or sort by so: a planner without figures, or misjudging them, would otherwise take an index on that
/// column and walk every row of a code, a kind or a party through it to spare sorting the document's few.
inline QString unindexed(const QString &column)
{
    return QStringLiteral("COALESCE(") + column + QStringLiteral(", NULL)");
}

/// A join's further condition as an expression of the same truth where it drops a row ("COALESCE(cond,
/// 1 = 0)": false and unknown alike); for an ON or a WHERE, not a select list. For a row looked up by its key
/// whose other column must match too: PostgreSQL takes each equality of a join for a chance of its own and
/// multiplies them, and weighs the expression at one row in two, checked after the lookup by the key.
///
/// The duty sheets waiting for an advice note check so that the sheet's vehicle and driver are its owner's.
/// Joined on the key and the owner, ten years of 71,000 such sheets were expected to give one row (66,971
/// do), and the cursor's plan read all 6,000 owners once for every sheet: the first 200 rows in 41-68 ms,
/// 7-10 ms so, and the statement alone 1.0-1.4 s against 0.43-0.47 s; in the list the first screen came in
/// 116 ms against 38 ms, every row in 1,803 ms against 524 ms. Neither extended statistics (kept for one
/// table's conditions, not a join's) nor the owner columns as expressions ("+ 0", unindexed(): an equality
/// of unknown expressions is still weighed at one in 200) change the estimate. SQLite walks the sheets by
/// date and looks every master up by its key either way.
///
/// The invoices by sheet date check so that the invoice found by the sheet's number names a duty sheet. As
/// an equality the sheet code became the invoices' own condition (the code of every sheet listed), which
/// PostgreSQL multiplied with the invoices' code and status although every invoice names a sheet: ten years'
/// 88,373 invoices were expected to be 8,340 and the list 1,505 rows, so the cursor hashed every invoice,
/// read every sheet and sorted them all before its first row. Checked after the lookup, the list walks the
/// sheets newest first and looks each invoice up by IX_TRANS_CODE_INDOCNO: on the ten-year office its first
/// screen came in 40-42 ms against 1,179 ms (PostgreSQL, fresh statistics), 40-43 ms through ODBC, and every
/// row in 1.9-2.0 s against 2.3 s; the statement alone is no slower (0.45-0.6 s either way, hashed and sorted
/// as before).
///
/// The invoices waiting for an advice note check so that the live note found by the invoice's number is an
/// invoice's. With the journal's statistics taken while the notes named their sheet (a change of some 9 % of
/// the journal, under the server's own re-analyse threshold), the code as an equality made the planner expect
/// one live note of all, and the cursor's plan, a nested-loop anti join over the notes kept whole, read all
/// 88,000 notes once an invoice: a month of the ten-year office took 7.5-9.1 s, a year 58-87 s. Checked after
/// the lookup, each invoice is one lookup of its live note by UX_TRANS_ANCP04_LIVE on any statistics, and the
/// statement alone a hashed anti join (ten years 238-289 ms in psql). The count of live notes that stood here
/// before ("(SELECT COUNT(*) ...) = 0") held on stale statistics too, but cost a subquery once an invoice:
/// over ten years, fresh, the list took 426-540 ms against 229-280 ms so (3 runs of each build in turn, 3
/// pairs a run, load 10-15), the statement 410-501 ms in psql. SQLite looks the note up once an invoice
/// either way.
inline QString checkedAfterKey(const QString &condition)
{
    return QStringLiteral("COALESCE(") + condition + QStringLiteral(", 1 = 0)");
}

} // namespace PlannerHint
