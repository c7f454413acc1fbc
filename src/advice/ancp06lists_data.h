#pragma once

#include "advice/advicelists_data.h"

/// The views of the ANCP06 advice notes (package-tour duty sheets, status CBPT): the list with its totals,
/// the search of the live ones, the sheets still waiting for one and the cancellation. The same queries as
/// the ANCP05 views (SheetAdviceLists), but for the tour rows the totals count: every ANCP06 row of the
/// sheet, the one set the posting, the balance snapshot and the voucher read.
namespace Ancp06Lists {

/// SheetAdviceLists::adviceList, adviceTotals, ownerTotals and lineTotals of the ANCP06 notes.
SqlStatement adviceList(const AdviceLists::Filter &f);
SqlStatement adviceTotals(const AdviceLists::Filter &f);
SqlStatement ownerTotals(const AdviceLists::Filter &f);
SqlStatement lineTotals(const AdviceLists::Filter &f);
/// SheetAdviceLists::liveAdviceNotes of the ANCP06 notes.
SqlStatement search(const AdviceLists::Filter &f);
/// The CBPT duty sheets that no live ANCP06 note credits yet (SheetAdviceLists::waitingSheets).
SqlStatement waitingSheets(const AdviceLists::Filter &f);

/// The advice note of that number as the cancellation window shows it, whatever its status and whether or
/// not its duty sheet, owner, vehicle, driver or customer rows are still there; none when there is no such
/// note. Throws DbError.
std::optional<AdviceLists::CancelView> findForCancel(const QSqlDatabase &db, qint64 adviceNo);

} // namespace Ancp06Lists
