#include "funds/frm_LstVOBalances.h"

namespace {

PartyBalancesShape ownerBalancesShape()
{
    using F = GridColumn::Format;
    // clang-format off
    return {"frm_LstVOBalances",
            "LIST OF VEHICLE OWNER BALANCES",
            {{.caption = "VEH OWNER CODE", .widthTwips = 1600, .format = F::Integer, .field = "TO_CUSTID"},
             {.caption = "OWNER NAME",     .widthTwips = 3000, .format = F::Text,    .field = "VO_NAME"},
             {.caption = "MOBILE NO",      .widthTwips = 1200, .format = F::Text,    .field = "VO_PHONE1"}},
            OwnerLedger::balancesStatement};
    // clang-format on
}

} // namespace

frm_LstVOBalances::frm_LstVOBalances(QWidget *parent) : PartyBalancesWindow(ownerBalancesShape(), parent) {}
