#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL ADVICE NOTE CREDIT POSTING (ANCP06) - CBPT01": cancels a package-tour advice note; its duty sheet
/// then waits for a new one, with the same tour rows.
class frm_CNCL_ANCP06 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_ANCP06(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
