#pragma once

#include "funds/partybalanceswindow.h"

/// "LIST OF CUSTOMER BALANCES": the balance of every customer with live journal rows.
class frm_LstCustBalances : public PartyBalancesWindow
{
    Q_OBJECT
public:
    explicit frm_LstCustBalances(QWidget *parent = nullptr);
};
