#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL FUND TRANSFER CREDIT - VO ( FTCR04)": cancels both rows of a payment to a vehicle owner, whether
/// made in the owner payment window or from a duty sheet.
class frm_CNCL_FTCR04 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_FTCR04(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
