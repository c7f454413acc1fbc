#pragma once

#include "masters/boundgridwindow.h"

/// The payment modes, kept in a bound grid.
class frm_PaymentMode : public BoundGridWindow
{
    Q_OBJECT
public:
    explicit frm_PaymentMode(QWidget *parent = nullptr) : BoundGridWindow(LookupGrids::spec("frm_PaymentMode"), parent) {}
};
