#include "ratecharts/frm_RateChart_1_Details.h"

frm_RateChart_1_Details::frm_RateChart_1_Details(const RateChartParty &party, QWidget *parent)
    : RateChartDetailsWindow(1, party, parent)
{
}
