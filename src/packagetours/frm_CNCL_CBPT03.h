#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL CBPT03 ( TAX INVOICE FOR PACKAGE TOUR )": shows a package-tour tax invoice with its customer and
/// tour, and cancels it (no reason is asked); the booking may then be invoiced afresh.
class frm_CNCL_CBPT03 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_CBPT03(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
