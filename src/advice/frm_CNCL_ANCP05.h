#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )": cancels an ANCP05 advice note; its duty sheet then
/// waits for a new one.
class frm_CNCL_ANCP05 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_ANCP05(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
