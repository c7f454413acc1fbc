#pragma once

#include "funds/partybalanceswindow.h"

/// "LIST OF VEHICLE OWNER BALANCES": the balance of every vehicle owner with live journal rows.
class frm_LstVOBalances : public PartyBalancesWindow
{
    Q_OBJECT
public:
    explicit frm_LstVOBalances(QWidget *parent = nullptr);
};
