#pragma once

#include "ratecharts/ratechartwindows.h"

/// "RATE CHART - 2  DETAILS": one rate row of what a vehicle owner is paid.
class frm_RateChart_2_Details : public RateChartDetailsWindow
{
    Q_OBJECT
public:
    frm_RateChart_2_Details(const RateChartParty &party, QWidget *parent);
};
