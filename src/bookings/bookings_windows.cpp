#include "bookings/frm_BookPackageTour.h"
#include "bookings/frm_BookingRegister.h"
#include "bookings/frm_BookingStatus.h"
#include "packagetours/bookinglink.h"
#include "packagetours/frm_CBPT_Invoice.h"
#include "packagetours/frm_CBPT_Vehicle.h"
#include "shell/windowregistry.h"

void registerBookingWindows()
{
    using Mode = WindowRegistry::Mode;
    WindowRegistry::add("frm_BookingStatus", Mode::Modal,
                        [](QWidget *parent) { return new frm_BookingStatus(parent); });
    WindowRegistry::add("frm_BookingRegister", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_BookingRegister(parent); });
    WindowRegistry::add("frm_BookPackageTour", Mode::Child,
                        [](QWidget *parent) { return new frm_BookPackageTour(parent); });

    // The windows the booking window opens for its booking.
    BookingWindows::add("frm_CBPT_Vehicle", [](QWidget *parent, BookingLink *link) -> QWidget * {
        frm_CBPT_Vehicle w(parent, link);
        w.exec();
        return nullptr;
    });
    // Modeless beside the booking window, which keeps hold of it.
    BookingWindows::add("frm_CBPT_Invoice", [](QWidget *parent, BookingLink *link) -> QWidget * {
        auto *w = new frm_CBPT_Invoice(parent, link->booking.docNo);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    });
}
