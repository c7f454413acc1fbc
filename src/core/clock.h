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
} // namespace Clock
