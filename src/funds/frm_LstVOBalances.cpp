#include "funds/frm_LstVOBalances.h"

namespace {

PartyBalancesShape shape()
{
    using F = GridColumn::Format;
    return {"frm_LstVOBalances",
            "LIST OF VEHICLE OWNER BALANCES",
            {{.caption = "VEH OWNER CODE",
              .widthTwips = 1600,
              .align = Qt::AlignLeft,
              .format = F::Integer,
              .field = "TO_CUSTID"},
             {.caption = "OWNER NAME",
              .widthTwips = 3000,
              .align = Qt::AlignLeft,
              .format = F::Text,
              .field = "VO_NAME"},
             {.caption = "MOBILE NO",
              .widthTwips = 1200,
              .align = Qt::AlignLeft,
              .format = F::Text,
              .field = "VO_PHONE1"}},
            OwnerLedger::balancesStatement};
}

} // namespace

frm_LstVOBalances::frm_LstVOBalances(QWidget *parent) : PartyBalancesWindow(shape(), parent) {}
