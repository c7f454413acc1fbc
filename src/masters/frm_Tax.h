#pragma once

#include "masters/boundgridwindow.h"

/// The taxes with their rates, kept in a bound grid.
class frm_Tax : public BoundGridWindow
{
    Q_OBJECT
public:
    explicit frm_Tax(QWidget *parent = nullptr) : BoundGridWindow(LookupGrids::spec("frm_Tax"), parent) {}
};
