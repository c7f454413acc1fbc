#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL FUND ADJ ADVICE NOTE - VO ( FAAN04 )": cancels a vehicle owner adjustment advice note.
class frm_CNCL_FAAN04 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_FAAN04(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
