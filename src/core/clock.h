#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

/// Today's date and the time of day, as the workstation sees them; tests and demos can fix them.
namespace Clock {
QDate today();
QTime time();
QDateTime now();
/// Fixes the clock (an invalid value frees it again).
void setFixed(const QDateTime &at);
/// "dd/MM/yyyy", the way dates are shown and typed.
QString formatDate(const QDate &d);
QDate parseDate(const QString &text);
/// Reads the workstation's time zone once for the whole run, before any thread starts: left unset, the C
/// library looks at /etc/localtime again for every local time a list converts. A zone set by the user (TZ)
/// is kept; a zone changed while the program runs is seen at its next start.
void readTimeZoneOnce();
} // namespace Clock
