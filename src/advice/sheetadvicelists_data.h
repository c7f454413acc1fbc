#pragma once

#include "advice/advicelists_data.h"
#include "advice/ancp05_data.h"

/// The views that the advice notes made for a duty sheet itself (ANCP05 for DNRI and DSPC sheets, ANCP06
/// for package-tour sheets) share: the list with its totals and the duty sheets still waiting for one. The
/// advice row names its sheet in IN_DOCCODE/IN_DOCNO; every grid of one list selects its advice notes by
/// the same filter (AdviceLists::adviceWhere), and the masters that only describe a row are outer joins, so
/// a note whose sheet, driver, customer or vehicle row is missing is still listed, counted and cancellable.
namespace SheetAdviceLists {

using Kind = Ancp05::Kind;

/// The advice notes of the status dated in the period (one owner, or those of a duty sheet or MDS number),
/// newest first, with their duty sheet and what it names: DS_NO, DS_DATE, MDS_NO, VO_ID, VO_NAME, VO_PANNO,
/// PARTY_NAME (the bill-to customer), TRAVELLER (the advice row's passenger), VEH_BRAND, VEH_REGDNO,
/// DRV_NAME (the sheet's driver), REASON_CNCL and the advice amounts.
SqlStatement adviceList(const Kind &k, const AdviceLists::Filter &f);
/// AdviceLists::adviceTotals and AdviceLists::ownerTotals for the kind.
SqlStatement adviceTotals(const Kind &k, const AdviceLists::Filter &f);
SqlStatement ownerTotals(const Kind &k, const AdviceLists::Filter &f);
/// Per status: the sums of the tour rows of the selected advice notes' duty sheets, the rows of a known tour
/// type that the kind's posting totals (those of the sheet's bill-to customer, or all of the sheet's). Tour
/// rows belong to the sheet, not to one advice note, so each row counts once however many selected notes of a
/// status name its sheet.
SqlStatement lineTotals(const Kind &k, const AdviceLists::Filter &f);

/// The live advice notes dated in the period (one number, one credited owner), newest first: DS_NO and
/// DS_DATE as the advice row names its sheet, VO_ID and VO_NAME (the sheet's owner), PARTY_NAME (the
/// bill-to customer), CUSTOMER_NAME (the advice row's passenger), VEH_BRAND, VEH_REGDNO, DRV_NAME (the
/// sheet's driver) and the advice amounts.
SqlStatement liveAdviceNotes(const Kind &k, const AdviceLists::Filter &f);

/// The duty sheets the kind is made for (DNRI and DSPC, or CBPT) dated in the period that no live advice note
/// of the kind credits yet (of one MDS number or one owner), newest first, with the sheet's own columns,
/// BILL_PARTYNAME, CUST_PHONE1, VEH_BRAND, VEH_REGDNO, DRV_NAME, DRV_MOBILENO and VO_NAME.
SqlStatement waitingSheets(const Kind &k, const AdviceLists::Filter &f);

/// The outer joins from the advice row `a` to its duty sheet `s`, the sheet's vehicle `e` with its brand
/// `b`, and the sheet's owner `o`.
QString sheetJoins();

} // namespace SheetAdviceLists
