#include "core/clock.h"

namespace Clock {

static QDateTime g_fixed;

static QDateTime envFixed()
{
    static const QDateTime fromEnv = [] {
        const QString t = qEnvironmentVariable("VORANTIK_TODAY");
        const QDate d = QDate::fromString(t, "dd/MM/yyyy");
        return d.isValid() ? QDateTime(d, QTime::currentTime()) : QDateTime();
    }();
    return fromEnv;
}

QDateTime now()
{
    if (g_fixed.isValid())
        return g_fixed;
    const QDateTime env = envFixed();
    if (env.isValid())
        return QDateTime(env.date(), QTime::currentTime());
    return QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

QTime time()
{
    const QTime t = now().time();
    return QTime(t.hour(), t.minute(), t.second());
}

void setFixed(const QDateTime &at)
{
    g_fixed = at;
}

QString formatDate(const QDate &d)
{
    return d.toString("dd/MM/yyyy");
}

QDate parseDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), "dd/MM/yyyy");
}

} // namespace Clock
