#pragma once

#include "masters/boundgridwindow.h"

/// The fuels and their current prices, kept in a bound grid.
class frm_Fuel : public BoundGridWindow
{
    Q_OBJECT
public:
    explicit frm_Fuel(QWidget *parent = nullptr) : BoundGridWindow(LookupGrids::spec("frm_Fuel"), parent) {}
};
