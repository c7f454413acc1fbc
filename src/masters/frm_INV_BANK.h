#pragma once

#include "masters/boundgridwindow.h"

/// The bank accounts an invoice may name, kept in a bound grid.
class frm_INV_BANK : public BoundGridWindow
{
    Q_OBJECT
public:
    explicit frm_INV_BANK(QWidget *parent = nullptr) : BoundGridWindow(LookupGrids::spec("frm_INV_BANK"), parent) {}
};
