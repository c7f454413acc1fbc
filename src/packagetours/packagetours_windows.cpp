#include "packagetours/bookinglink.h"
#include "packagetours/frm_CFPT01.h"
#include "packagetours/frm_FRDB06.h"
#include "packagetours/frm_PAPT01.h"
#include "packagetours/ptcancel.h"
#include "packagetours/ptlists.h"
#include "shell/windowregistry.h"

namespace {

// The entry windows work for the booking of the window that opens them, modal over it.
template <class Window> void openForBooking(QWidget *parent, BookingLink *link)
{
    Window w(link, parent);
    w.exec();
}

// Receipts (FRDB06), payments (PAPT01) and charges (CFPT01) of package tours.
void registerPackageTourMoneyWindows()
{
    using Mode = WindowRegistry::Mode;
    BookingWindows::add("frm_FRDB06", &openForBooking<frm_FRDB06>);
    BookingWindows::add("frm_PAPT01", &openForBooking<frm_PAPT01>);
    BookingWindows::add("frm_CFPT01", &openForBooking<frm_CFPT01>);
    WindowRegistry::add("frm_CNCL_FRDB06", Mode::Modal, [](QWidget *p) { return new frm_CNCL_FRDB06(p); });
    WindowRegistry::add("frm_CNCL_PAPT01", Mode::Modal, [](QWidget *p) { return new frm_CNCL_PAPT01(p); });
    WindowRegistry::add("frm_CNCL_CFPT01", Mode::Modal, [](QWidget *p) { return new frm_CNCL_CFPT01(p); });
    WindowRegistry::add("frm_LstFRDB06", Mode::ChildMaximized,
                        [](QWidget *p) { return new frm_LstFRDB06(p); });
    WindowRegistry::add("frm_LstPAPT01", Mode::Child, [](QWidget *p) { return new frm_LstPAPT01(p); });
    WindowRegistry::add("frm_LstCFPT01", Mode::Child, [](QWidget *p) { return new frm_LstCFPT01(p); });
}

} // namespace

void registerPackageTourWindows()
{
    registerPackageTourMoneyWindows();
}
