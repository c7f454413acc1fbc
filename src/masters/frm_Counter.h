#pragma once

#include "masters/boundgridwindow.h"

/// The counters of ids and document numbers, shown in a grid that is not edited.
class frm_Counter : public BoundGridWindow
{
    Q_OBJECT
public:
    explicit frm_Counter(QWidget *parent = nullptr) : BoundGridWindow(LookupGrids::spec("frm_Counter"), parent) {}
};
