#pragma once

#include "masters/boundgridwindow.h"

/// The document codes with their descriptions and printed headers, kept in a bound grid.
class frm_DocCode_Masters : public BoundGridWindow
{
    Q_OBJECT
public:
    explicit frm_DocCode_Masters(QWidget *parent = nullptr) : BoundGridWindow(LookupGrids::spec("frm_DocCode_Masters"), parent) {}
};
