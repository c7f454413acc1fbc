#include "funds/frm_LstVOBalances.h"

namespace {

PartyBalancesShape shape()
{
    using F = GridColumn::Format;
    return {"frm_LstVOBalances",
            "LIST OF VEHICLE OWNER BALANCES",
            {{"VEH OWNER CODE", 1600, Qt::AlignLeft, F::Integer, "TO_CUSTID"},
             {"OWNER NAME", 3000, Qt::AlignLeft, F::Text, "VO_NAME"},
             {"MOBILE NO", 1200, Qt::AlignLeft, F::Text, "VO_PHONE1"}},
            OwnerLedger::balancesStatement};
}

} // namespace

frm_LstVOBalances::frm_LstVOBalances(QWidget *parent) : PartyBalancesWindow(shape(), parent) {}
