#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL FUND RECEIVE DEBIT ( FRDB03 )": cancels both rows of a customer receipt.
class frm_CNCL_FRDB03 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_FRDB03(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
