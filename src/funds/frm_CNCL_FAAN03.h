#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL FUND ADJUSTMENT ADVICE NOTE ( FAAN03 )": cancels a customer adjustment advice note.
class frm_CNCL_FAAN03 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_FAAN03(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
