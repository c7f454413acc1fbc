#pragma once

#include "dutysheets/dutysheetlists_data.h"
#include "shell/listwindow.h"

/// The duty-sheet list windows: one ListWindow each, with the date range, the status and returned-flag
/// choices, the window's own narrowing (MDS or registration number, owner, customer), the detailed list and
/// the four counts (Grid2 by status, Grid3 by bill party, Grid4 by owner, Grid5 by returned flag).
namespace DutySheetLists {

/// Row colours of the detailed lists by status and returned flag (the return-date list has none for CBPT).
FillLooks detailLooks(bool withCbpt);
/// Row colours of the count grids, by status alone and never bold.
FillLooks summaryLooks(bool withCbpt);
/// The whole window of a list.
ListDeclaration declaration(List list);
/// The filter of a list from its window's inputs; nullopt when nothing can match (no owner or customer code).
std::optional<Filter> filterOf(List list, const ListInputs &in);

} // namespace DutySheetLists

/// "LIST OF DUTY-SHEET BETWEEN DATES".
class frm_LstDutySheet : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstDutySheet(QWidget *parent = nullptr);
};

/// "LIST OF DUTYSHEET BY CRITERIA VEHICLE OWNER ( VO )"; the owner picker hands back under code 16.
class frm_LstDutySheet_VO : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstDutySheet_VO(QWidget *parent = nullptr);
};

/// "LIST OF DUTYSHEETS BY CRITERIA  CUSTOMER"; the customer picker hands back under code 12.
class frm_LstDutySheet_Cust : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstDutySheet_Cust(QWidget *parent = nullptr);
};

/// "LIST OF DUTYSHEET RETURNED BETWEEN DATES": the range bounds the return date.
class frm_LstDutySheet_Return : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstDutySheet_Return(QWidget *parent = nullptr);
};
