#pragma once

#include "funds/bankposting.h"

/// "BANK CREDIT AMOUNT POSTING ( BCAP01 )": an amount credited to a bank; its balance rises.
class frm_BCAP01 : public BankPostingWindow
{
    Q_OBJECT
public:
    explicit frm_BCAP01(QWidget *parent = nullptr) : BankPostingWindow(BankFunds::Side::Credit, parent) {}
};
