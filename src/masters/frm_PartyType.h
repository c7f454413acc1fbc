#pragma once

#include "masters/boundgridwindow.h"

/// The party types of owners and customers, kept in a bound grid.
class frm_PartyType : public BoundGridWindow
{
    Q_OBJECT
public:
    explicit frm_PartyType(QWidget *parent = nullptr) : BoundGridWindow(LookupGrids::spec("frm_PartyType"), parent) {}
};
