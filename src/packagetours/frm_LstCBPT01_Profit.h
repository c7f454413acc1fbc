#pragma once

#include "shell/listwindow.h"

/// "List CBPT Profit & Loss": the settled package-tour bookings whose tour starts in a period, each with its
/// tour amount against the live charges booked to it, coloured by whether that leaves a profit, with their
/// totals in `Grid2`.
class frm_LstCBPT01_Profit : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstCBPT01_Profit(QWidget *parent = nullptr);
    static ListDeclaration declaration();
};
