#include "funds/frm_LstCustBalances.h"

namespace {

PartyBalancesShape shape()
{
    using F = GridColumn::Format;
    return {"frm_LstCustBalances",
            "LIST OF CUSTOMER BALANCES",
            {{"TYPE", 1200, Qt::AlignLeft, F::Text, "CUST_TYPE"},
             {"CUSTOMER CODE", 1600, Qt::AlignLeft, F::Integer, "TO_CUSTID"},
             {"CUSTOMER NAME", 3000, Qt::AlignLeft, F::Text, "CUSTOMER_NAME"}},
            CustLedger::balancesStatement};
}

} // namespace

frm_LstCustBalances::frm_LstCustBalances(QWidget *parent) : PartyBalancesWindow(shape(), parent) {}
