#include "packagetours/bookinglink.h"
#include "packagetours/frm_CBPT_Invoice.h"
#include "packagetours/frm_CBPT_Vehicle.h"
#include "packagetours/frm_CFPT01.h"
#include "packagetours/frm_CNCL_CBPT01.h"
#include "packagetours/frm_CNCL_CBPT03.h"
#include "packagetours/frm_FRDB06.h"
#include "packagetours/frm_LstCBPT01.h"
#include "packagetours/frm_LstCBPT01_Profit.h"
#include "packagetours/frm_LstCBPT03.h"
#include "packagetours/frm_PAPT01.h"
#include "packagetours/frm_SearchCBPT01.h"
#include "packagetours/ptcancel.h"
#include "packagetours/ptlistlooks.h"
#include "packagetours/ptlists.h"
#include "shell/windowregistry.h"

namespace {

// The entry windows work for the booking of the window that opens them, modal over it.
template <class Window> QWidget *openForBooking(QWidget *parent, BookingLink *link)
{
    Window w(link, parent);
    w.exec();
    return nullptr;
}

// Receipts (FRDB06), payments (PAPT01) and charges (CFPT01) of package tours.
void registerPackageTourMoneyWindows()
{
    using Mode = WindowRegistry::Mode;
    // None has an entry of its own: each posts under the booking's, never under the right of the window that
    // opens it.
    const WindowRegistry::Rights underTheBooking{.postsMoney = true, .governedBy = "mnu_BookPackageTour"};
    BookingWindows::add("frm_FRDB06", underTheBooking, &openForBooking<frm_FRDB06>);
    BookingWindows::add("frm_PAPT01", underTheBooking, &openForBooking<frm_PAPT01>);
    BookingWindows::add("frm_CFPT01", underTheBooking, &openForBooking<frm_CFPT01>);
    // The vehicle and the invoice of the booking.
    BookingWindows::add("frm_CBPT_Vehicle", underTheBooking,
                        [](QWidget *parent, BookingLink *link) -> QWidget * {
                            frm_CBPT_Vehicle w(parent, link);
                            w.exec();
                            return nullptr;
                        });
    // Modeless beside the booking window, which keeps hold of it.
    BookingWindows::add("frm_CBPT_Invoice", underTheBooking,
                        [](QWidget *parent, BookingLink *link) -> QWidget * {
                            auto *w = new frm_CBPT_Invoice(parent, link->booking.docNo);
                            w->setAttribute(Qt::WA_DeleteOnClose);
                            w->show();
                            return w;
                        });
    WindowRegistry::add("frm_CNCL_FRDB06", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *p) { return new frm_CNCL_FRDB06(p); });
    WindowRegistry::add("frm_CNCL_PAPT01", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *p) { return new frm_CNCL_PAPT01(p); });
    WindowRegistry::add("frm_CNCL_CFPT01", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *p) { return new frm_CNCL_CFPT01(p); });
    WindowRegistry::add("frm_LstFRDB06", Mode::ChildMaximized,
                        [](QWidget *p) { return new frm_LstFRDB06(p); });
    WindowRegistry::add("frm_LstPAPT01", Mode::Child, [](QWidget *p) { return new frm_LstPAPT01(p); });
    WindowRegistry::add("frm_LstCFPT01", Mode::Child, [](QWidget *p) { return new frm_LstCFPT01(p); });
}

// Package-tour lists and cancellations.
void registerPackageTourLists()
{
    using Mode = WindowRegistry::Mode;
    WindowRegistry::add("frm_LstCBPT01", Mode::ChildMaximized,
                        [](QWidget *parent) { return new frm_LstCBPT01(parent); });
    WindowRegistry::add("frm_LstCBPT01_Profit", Mode::Child,
                        [](QWidget *parent) { return new frm_LstCBPT01_Profit(parent); });
    WindowRegistry::add("frm_CNCL_CBPT01", Mode::Modal, WindowRegistry::PostsMoney,
                        [](QWidget *parent) { return new frm_CNCL_CBPT01(parent); });
    WindowRegistry::add("frm_LstCBPT03", Mode::Child,
                        [](QWidget *parent) { return new frm_LstCBPT03(parent); });
    WindowRegistry::add("frm_CNCL_CBPT03", Mode::Modal, {.postsMoney = true, .openToNoLogin = true},
                        [](QWidget *parent) { return new frm_CNCL_CBPT03(parent); });
}

} // namespace

void registerPackageTourWindows()
{
    WindowRegistry::add("frm_SearchCBPT01", WindowRegistry::Mode::Modal,
                        [](QWidget *parent) { return new frm_SearchCBPT01(parent); });
    registerPackageTourMoneyWindows();
    registerPackageTourLists();
    PackageTourListsUi::setInvoicePrinter(&printInvoiceCBPT03);
}
