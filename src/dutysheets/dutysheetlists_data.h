#pragma once

#include "core/db.h"

#include <QDate>
#include <QString>
#include <optional>

/// The duty-sheet lists (by number, by vehicle owner, by customer, by return date): the one filter they
/// share, their detailed query and the four counts beside it.
///
/// Every master is joined by the sheet's own ids as an outer join, the owner by the sheet's VO_ID: a sheet
/// whose vehicle or driver has since moved to another owner, or whose master row is missing, stays listed
/// (with blanks) and the counts agree with the detailed list. The counts count sheets and group a party by
/// its id and name, so two customers of one name keep a row each.
namespace DutySheetLists {

/// Which list: what the date range bounds and which columns the detailed list has.
enum class List
{
    Number,   // LIST OF DUTY-SHEET BETWEEN DATES
    Owner,    // by vehicle owner
    Customer, // by bill-to customer
    Returned, // by return date, no returned-flag choice
};

/// The narrowing chosen by the window's option buttons.
enum class Mode
{
    All,
    MdsEndsWith,  // MDS_NO ends with the text, taken literally
    RegdEndsWith, // the vehicle's VEH_REGDNO ends with the text, taken literally
    Owner,        // the sheet's VO_ID
    Customer,     // the sheet's BILL_CUST_ID
    MdsEquals,    // MDS_NO is the text
};

struct Filter
{
    List list = List::Number;
    QDate from, to;
    /// "%" for every status, otherwise that status alone.
    QString status = QStringLiteral("%");
    /// "%" for both flags, otherwise that flag alone; ignored by the return-date list.
    QString sheetReturn = QStringLiteral("%");
    Mode mode = Mode::All;
    QString text;
    qint64 id = 0;
};

/// The detailed list: every column the grids show, newest sheet date first, then the higher number.
/// ADV_NO / ADV_DATE are the live ANCP04 advice note on the sheet's invoice (the highest number when
/// several are live).
SqlStatement detail(const Filter &f);
/// Sheets per status: DOC_STATUS, TOTL_NOS.
SqlStatement byStatus(const Filter &f);
/// Sheets per status and bill-to customer: DOC_STATUS, CUST_ID, CUSTOMER_NAME, TOTL_NOS.
SqlStatement byCustomer(const Filter &f);
/// Sheets per status and owner: DOC_STATUS, VO_ID, VO_NAME, VO_PHONE1, TOTL_NOS.
SqlStatement byOwner(const Filter &f);
/// Sheets per status and returned flag: DOC_STATUS, SHEET_RETURN, TOTL_NOS.
SqlStatement byReturn(const Filter &f);

} // namespace DutySheetLists
