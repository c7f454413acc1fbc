#include "packagetours/bookinglink.h"

#include <QHash>

namespace {

QHash<QString, BookingWindows::Opener> &openers()
{
    static QHash<QString, BookingWindows::Opener> all;
    return all;
}

} // namespace

void BookingWindows::add(const QString &name, Opener opener)
{
    openers().insert(name, std::move(opener));
}

bool BookingWindows::has(const QString &name)
{
    return openers().contains(name);
}

QWidget *BookingWindows::open(const QString &name, QWidget *parent, BookingLink *link)
{
    const auto it = openers().constFind(name);
    return it == openers().constEnd() ? nullptr : (*it)(parent, link);
}
