#pragma once

#include "masters/boundgridwindow.h"

/// The vehicle colours, kept in a bound grid.
class frm_VehicleColor : public BoundGridWindow
{
    Q_OBJECT
public:
    explicit frm_VehicleColor(QWidget *parent = nullptr) : BoundGridWindow(LookupGrids::spec("frm_VehicleColor"), parent) {}
};
