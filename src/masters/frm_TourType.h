#pragma once

#include "masters/boundgridwindow.h"

/// The tour types with their short codes, kept in a bound grid.
class frm_TourType : public BoundGridWindow
{
    Q_OBJECT
public:
    explicit frm_TourType(QWidget *parent = nullptr) : BoundGridWindow(LookupGrids::spec("frm_TourType"), parent) {}
};
