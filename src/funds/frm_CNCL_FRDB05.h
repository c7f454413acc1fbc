#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL FUND RECEIVE FROM DNRI ( FRDB05 )": cancels a receipt against a DNRI duty sheet; the sheet is
/// unpaid ("DNRI") again once no live receipt is left on it.
class frm_CNCL_FRDB05 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_FRDB05(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
