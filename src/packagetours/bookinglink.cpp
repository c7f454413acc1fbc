#include "packagetours/bookinglink.h"

#include "shell/windowregistry.h"

// The window registry keeps them, so that the login's rights gate them as every other window.

void BookingWindows::add(const QString &name, WindowRegistry::Rights rights, Opener opener)
{
    WindowRegistry::addFor<BookingLink>(
        name, std::move(rights),
        [opener = std::move(opener)](QWidget *parent, BookingLink &link) { return opener(parent, &link); });
}

QWidget *BookingWindows::open(const QString &name, QWidget *parent, BookingLink *link)
{
    return link ? WindowRegistry::createFor(name, parent, *link) : nullptr;
}
