#pragma once

#include "advice/advicelists_data.h"

/// The views of the ANCP05 advice notes (DNRI duty sheets): the list with its totals, the search, the duty
/// sheets still waiting for one and the cancellation. Every grid of one list selects its advice notes by the
/// same filter (AdviceLists::adviceWhere); the masters that only describe a row are outer joins, so a note
/// whose driver, customer or vehicle row is missing is still listed, counted, reprinted and cancellable.
namespace Ancp05Lists {

/// The advice notes of the status dated in the period (one owner, or those of a duty sheet or MDS number),
/// newest first, with their duty sheet and what it names: DS_NO, DS_DATE, MDS_NO, VO_ID, VO_NAME, VO_PANNO,
/// PARTY_NAME (the bill-to customer), TRAVELLER (the advice row's passenger), VEH_BRAND, VEH_REGDNO,
/// DRV_NAME, REASON_CNCL and the advice amounts.
SqlStatement adviceList(const AdviceLists::Filter &f);
/// The ANCP05 forms of AdviceLists::adviceTotals and AdviceLists::ownerTotals.
SqlStatement adviceTotals(const AdviceLists::Filter &f);
SqlStatement ownerTotals(const AdviceLists::Filter &f);
/// Per status: the sums of the tour rows of the selected advice notes' duty sheets. Tour rows belong to the
/// sheet, not to one advice note, so each row counts once however many selected notes name its sheet; the
/// rows are those the posting totals (the bill-to customer's, of a known tour type).
SqlStatement lineTotals(const AdviceLists::Filter &f);

/// The search: the advice notes of the status dated in the period (or one owner's), newest first, with
/// IN_DOCNO / IN_DOCDATE (the duty sheet), MDS_NO, VO_NAME (the sheet's owner), the sheet's CUSTOMER_NAME,
/// VEH_BRAND, VEH_REGDNO and DRV_NAME (the advice note's own driver).
SqlStatement search(const AdviceLists::Filter &f);

/// The DNRI and DSPC duty sheets dated in the period that no live ANCP05 advice note credits yet (of one MDS
/// number or one owner), newest first, with the sheet's own columns, BILL_PARTYNAME, CUST_PHONE1,
/// VEH_BRAND, VEH_REGDNO, DRV_NAME, DRV_MOBILENO and VO_NAME.
SqlStatement waitingSheets(const AdviceLists::Filter &f);

/// The advice note of that number as the cancellation window shows it, whatever its status and whether or
/// not its duty sheet, owner, vehicle or driver rows are still there. Throws DbError.
std::optional<AdviceLists::CancelView> findForCancel(const QSqlDatabase &db, qint64 adviceNo);

} // namespace Ancp05Lists
