#pragma once

#include "ratecharts/ratechartwindows.h"

/// "RATE CHART - 1 DETAILS": one rate row of what a customer is charged.
class frm_RateChart_1_Details : public RateChartDetailsWindow
{
    Q_OBJECT
public:
    frm_RateChart_1_Details(const RateChartParty &party, QWidget *parent);
};
