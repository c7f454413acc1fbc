#include "ratecharts/frm_RateChart_1_Customer.h"

#include "ratecharts/frm_RateChart_1_Details.h"

frm_RateChart_1_Customer::frm_RateChart_1_Customer(QWidget *parent) : RateChartPartyWindow(1, parent) {}

RateChartDetailsWindow *frm_RateChart_1_Customer::makeDetailsWindow(const RateChartParty &party)
{
    return new frm_RateChart_1_Details(party, this);
}
