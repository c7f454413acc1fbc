#pragma once

#include "shell/cancelwindow.h"

/// "CANCEL FUND RECEIVE DEBIT - CBPT ( CUSTOMER FOR PACKAGE TOURS )": cancels both rows of a package-tour
/// receipt, reopening the booking it had settled.
class frm_CNCL_FRDB06 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_FRDB06(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};

/// "CANCEL PAYMENT AGAINST PACKAGE TOUR ( PAPT01 )".
class frm_CNCL_PAPT01 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_PAPT01(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};

/// "CANCEL CHARGES FOR PACKAGE TOUR ( CFPT01 )": the booking and every other row stay as they are.
class frm_CNCL_CFPT01 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_CFPT01(QWidget *parent = nullptr);
    static CancelDeclaration declaration();
};
