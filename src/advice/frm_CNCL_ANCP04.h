#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )": shows an advice note by its number and cancels it
/// with a reason. Its invoice then waits for an advice note again.
class frm_CNCL_ANCP04 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_ANCP04(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
