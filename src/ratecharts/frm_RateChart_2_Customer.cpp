#include "ratecharts/frm_RateChart_2_Customer.h"

#include "ratecharts/frm_RateChart_2_Details.h"

frm_RateChart_2_Customer::frm_RateChart_2_Customer(QWidget *parent) : RateChartPartyWindow(2, parent) {}

RateChartDetailsWindow *frm_RateChart_2_Customer::makeDetailsWindow(const RateChartParty &party)
{
    return new frm_RateChart_2_Details(party, this);
}
