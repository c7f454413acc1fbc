#pragma once

#include "core/db.h"
#include "core/money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

/// The views of the customer invoices ("VHS003"): the invoice lists by invoice date and by duty-sheet date
/// with their three totals grids, the detailed list of the billed tour lines with its totals per customer,
/// the comparison of what was invoiced against what the owners were credited, and the duty sheets beside
/// their invoice and advice note. Queries only.
///
/// Every grid of one list selects the invoices by the same rule: the list's date, the chosen status, and the
/// option's customer (the invoice's TO_CUSTID), owner (the VO_ID of the duty sheet the invoice names) or
/// invoice number. The totals therefore add up exactly the invoices the detailed list shows, cancelled ones
/// included. The masters that only describe a row are outer joins, so an invoice whose customer, vehicle,
/// owner or driver row is missing is still listed and counted.
namespace InvoiceLists {

/// Which date a list's period bounds.
enum class DateOf
{
    Invoice, // the invoice's own DOC_DATE
    Sheet,   // the DOC_DATE of the duty sheet the invoice bills
};

struct Filter
{
    DateOf dateOf = DateOf::Invoice;
    QDate from;
    QDate to;
    QString status;
    std::optional<qint64> custId;
    std::optional<qint64> voId;
    std::optional<qint64> docNo;
};

/// The invoices with their duty sheet, bill-to customer, vehicle, owner and driver; newest first (by the
/// invoice's date and number, or the duty sheet's in the duty-sheet-date list). PAX_NAME, PAX_DESIG and
/// PAX_PHONE are the traveller as the duty sheet names him (the invoice's own copy in the duty-sheet-date
/// list).
SqlStatement invoiceList(const Filter &f);
/// Per status and reverse-charge flag (a missing flag first): the sums, in paise, of TOTAL_AMOUNT,
/// CGST_AMOUNT, SGST_AMOUNT, IGST_AMOUNT, ST_AMOUNT and GRAND_TOTAL.
SqlStatement chargeTotals(const Filter &f);
/// Per status and customer id (TO_CUSTID): CUSTOMER_NAME and the sum of GRAND_TOTAL in paise, by name.
SqlStatement customerTotals(const Filter &f);
/// Per status: TOTL_NOS and the sum of GRAND_TOTAL in paise.
SqlStatement statusTotals(const Filter &f);

/// One row per tour line of each invoice's duty sheet (an invoice without tour lines, or whose sheet row is
/// gone, has none), newest invoice first and its lines by date and id, with the invoice's, sheet's and
/// masters' columns beside.
SqlStatement detailedLines(const Filter &f);
/// Per status and customer id, of the invoices the detailed list shows: CUSTOMER_NAME and the sum of
/// GRAND_TOTAL in paise, by name.
SqlStatement detailedCustomerTotals(const Filter &f);

/// The seven charge classes compared between what was invoiced and what the owners were credited.
struct Charges
{
    Money tour, km, ot, pick, drop, nightHold, parking;
    Money total() const;
    Charges operator-(const Charges &o) const;
};
/// The tour lines billed by the live invoices dated in the period (through the live duty sheet that names
/// the invoice), summed per class. Throws DbError.
Charges invoicedCharges(const QSqlDatabase &db, const QDate &from, const QDate &to);
/// The tour rows of the live ANCP04 advice notes dated in the period, summed per class. Throws DbError.
Charges creditedCharges(const QSqlDatabase &db, const QDate &from, const QDate &to);
/// An amount in the regional form: the locale's grouping and decimal point, two decimals.
QString regionalAmount(Money m);

/// The duty sheets ("VHS001") dated in the period, of one status or of every one ("%"), newest first, each
/// with the live advice note that belongs to it by its status (ANCP04 on the invoice of an "APPRV" or "DOFE"
/// sheet, ANCP05 on a "DNRI" or "DSPC" sheet, ANCP06 on a "CBPT" sheet; the lowest number when several are
/// live): ADV_NO and ADV_DATE, null when there is none.
SqlStatement sheetsWithAdvice(const QDate &from, const QDate &to, const QString &status);
/// Of the same sheets: SHEETS (all of them), INVOICES (the "APPRV" and "DOFE" ones that carry an invoice
/// number) and ADVICES (those with an advice note); no row when no sheet is listed.
SqlStatement sheetAdviceCounts(const QDate &from, const QDate &to, const QString &status);
/// The statuses the duty sheets carry, but "CNCL", trimmed, ascending. Throws DbError.
QStringList sheetStatuses(const QSqlDatabase &db);

} // namespace InvoiceLists
