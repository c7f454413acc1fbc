#include "ratecharts/frm_RateChart_1_Details.h"

frm_RateChart_1_Details::frm_RateChart_1_Details(RateChartPartyWindow *party)
    : RateChartDetailsWindow(1, party)
{
}
