#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL FUND RECEIVE DEBIT - VO ( FRDB04 )": cancels both rows of an owner receipt, whether taken in the
/// receipt window or against a duty sheet.
class frm_CNCL_FRDB04 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_FRDB04(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
