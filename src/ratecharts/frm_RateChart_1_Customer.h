#pragma once

#include "ratecharts/ratechartwindows.h"

/// "HIRING RATE CHART - 1 FOR CUSTOMER": a customer's rate chart 1 rows, and the door to their entry window.
class frm_RateChart_1_Customer : public RateChartPartyWindow
{
    Q_OBJECT
public:
    explicit frm_RateChart_1_Customer(QWidget *parent = nullptr);

protected:
    RateChartDetailsWindow *makeDetailsWindow(const RateChartParty &party) override;
};
