#pragma once

#include "core/money.h"
#include "shell/windowregistry.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

/// The booking a window opened from the booking window works for.
struct BookingContext
{
    qint64 docNo = 0; // 0: the booking is not saved yet
    QDate docDate;
    qint64 custId = 0; // 0: no customer yet
    QString custName;
    QString status; // as stored, trimmed; empty for a new booking
    Money grandTotal;
};

/// The booking window's side of the windows it opens: the booking they work for, and the signals by which
/// they tell it what to read again after a save.
class BookingLink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    BookingContext booking;

signals:
    void receiptsChanged(); // the receipts and the balance
    void paymentsChanged();
    void chargesChanged();
    void sheetsChanged();  // attached duty sheets
    void bookingChanged(); // the booking's own row (its status)
};

/// Windows opened with a booking, by name. Each area registers its windows once at start-up; the booking
/// window opens them without knowing their classes.
namespace BookingWindows {

/// Opens the window for the link's booking: runs a modal one to its end and returns nothing, or returns a
/// modeless one it leaves open beside the parent, so that the opener can keep hold of it.
using Opener = std::function<QWidget *(QWidget *parent, BookingLink *link)>;

void add(const QString &name, WindowRegistry::Rights rights, Opener opener);
/// Opens the window registered under the name for the link's booking: the modeless window left open, or
/// nothing (a modal window has run, or none is registered).
QWidget *open(const QString &name, QWidget *parent, BookingLink *link);

} // namespace BookingWindows
