#include "ratecharts/frm_RateChart_2_Details.h"

frm_RateChart_2_Details::frm_RateChart_2_Details(const RateChartParty &party, QWidget *parent)
    : RateChartDetailsWindow(2, party, parent)
{
}
