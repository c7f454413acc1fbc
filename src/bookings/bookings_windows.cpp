#include "bookings/frm_BookPackageTour.h"
#include "bookings/frm_BookingRegister.h"
#include "bookings/frm_BookingStatus.h"
#include "shell/windowregistry.h"

void registerBookingWindows()
{
    using Mode = WindowRegistry::Mode;
    WindowRegistry::add("frm_BookingStatus", Mode::Modal,
                        [](QWidget *parent) { return new frm_BookingStatus(parent); });
    WindowRegistry::add("frm_BookingRegister", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_BookingRegister(parent); });
    WindowRegistry::add("frm_BookPackageTour", Mode::Child, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_BookPackageTour(parent); });
}
