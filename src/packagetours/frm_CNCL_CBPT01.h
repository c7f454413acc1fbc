#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL CUSTOMER BOOKED FOR PACKAGE TOUR ( CBPT01 )": shows a package-tour booking with its customer,
/// amounts, money received and duty sheet, and cancels it with a reason once no live charge, receipt, duty
/// sheet or tax invoice stands against it.
class frm_CNCL_CBPT01 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_CBPT01(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
