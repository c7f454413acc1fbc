#pragma once

#include "shell/listwindow.h"

/// "BOOKING REGISTER": the bookings taken before a duty sheet, booked between two dates (of all customers or
/// of one), each row in its status's colours; "&New Booking" and a double-click on a row open the booking's
/// entry window, and the list is shown again once it has saved.
class frm_BookingRegister : public ListWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 20;
    explicit frm_BookingRegister(QWidget *parent = nullptr);
    static ListDeclaration declaration();
};
