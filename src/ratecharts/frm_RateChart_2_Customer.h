#pragma once

#include "ratecharts/ratechartwindows.h"

/// "HIRING RATE CHART - 2  FOR VEHICLE OWNER": a vehicle owner's rate chart 2 rows, and the door to their
/// entry window.
class frm_RateChart_2_Customer : public RateChartPartyWindow
{
    Q_OBJECT
public:
    explicit frm_RateChart_2_Customer(QWidget *parent = nullptr);

protected:
    RateChartDetailsWindow *makeDetailsWindow(const RateChartParty &party) override;
};
