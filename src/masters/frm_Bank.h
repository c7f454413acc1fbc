#pragma once

#include "masters/boundgridwindow.h"

/// The operator's and the instruments' banks, kept in a bound grid.
class frm_Bank : public BoundGridWindow
{
    Q_OBJECT
public:
    explicit frm_Bank(QWidget *parent = nullptr) : BoundGridWindow(LookupGrids::spec("frm_Bank"), parent) {}
};
