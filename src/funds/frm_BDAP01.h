#pragma once

#include "funds/bankposting.h"

/// "BANK DEBIT AMOUNT POSTING ( BDAP01 )": an amount debited from a bank; its balance falls.
class frm_BDAP01 : public BankPostingWindow
{
    Q_OBJECT
public:
    explicit frm_BDAP01(QWidget *parent = nullptr) : BankPostingWindow(BankFunds::Side::Debit, parent) {}
};
