#include "funds/frm_LstCustBalances.h"

namespace {

PartyBalancesShape shape()
{
    using F = GridColumn::Format;
    // clang-format off
    return {"frm_LstCustBalances",
            "LIST OF CUSTOMER BALANCES",
            {{.caption = "TYPE",          .widthTwips = 1200, .format = F::Text,    .field = "CUST_TYPE"},
             {.caption = "CUSTOMER CODE", .widthTwips = 1600, .format = F::Integer, .field = "TO_CUSTID"},
             {.caption = "CUSTOMER NAME", .widthTwips = 3000, .format = F::Text,    .field = "CUSTOMER_NAME"}},
            CustLedger::balancesStatement};
    // clang-format on
}

} // namespace

frm_LstCustBalances::frm_LstCustBalances(QWidget *parent) : PartyBalancesWindow(shape(), parent) {}
