#include "ratecharts/frm_RateChart_2_Details.h"

frm_RateChart_2_Details::frm_RateChart_2_Details(RateChartPartyWindow *party)
    : RateChartDetailsWindow(2, party)
{
}
