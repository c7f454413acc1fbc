#include "core/clock.h"

#include <QFileInfo>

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
    // Written by hand: lists write thousands of dates, and the format parser costs microseconds each.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return d.toString("dd/MM/yyyy");
    char16_t text[10];
    auto two = [&text](int at, int v) {
        text[at] = char16_t(u'0' + v / 10);
        text[at + 1] = char16_t(u'0' + v % 10);
    };
    two(0, d.day());
    text[2] = u'/';
    two(3, d.month());
    text[5] = u'/';
    two(6, d.year() / 100);
    two(8, d.year() % 100);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QDate parseDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), "dd/MM/yyyy");
}

void readTimeZoneOnce()
{
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace Clock
