#include "core/fields.h"

#include "core/clock.h"

#include <QRegularExpression>

namespace FieldValues {

// ---------------------------------------------------------------- text forms

QString shown(const QString &value)
{
    return ' ' + value.trimmed();
}

std::optional<Decimal> readDecimal(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^([-+]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString whole = m.captured(2);
    QString frac = m.captured(3);
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    // Digits past the ninth decimal cannot move a two-decimal result; they are dropped.
    frac = frac.left(9);
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    if (whole.size() + frac.size() > 18)
        return std::nullopt;
    Decimal d;
    d.scale = int(frac.size());
    d.units = (whole + frac).isEmpty() ? 0 : (whole + frac).toLongLong();
    if (m.captured(1) == "-")
        d.units = -d.units;
    return d;
}

static std::optional<Money> paiseOf(std::optional<__int128> paise)
{
    // Amounts beyond what a double holds exactly cannot have come from the window.
    const __int128 limit = __int128(1) << 53;
    if (!paise || *paise >= limit || *paise <= -limit)
        return std::nullopt;
    return Money::fromPaise(static_cast<std::int64_t>(*paise));
}

std::optional<Money> readAmount(const QString &text)
{
    const auto d = readDecimal(text);
    if (!d)
        return std::nullopt;
    if (d->scale <= 2)
        return paiseOf(__int128(d->units) * pow10(2 - d->scale));
    return paiseOf(roundedDivideWide(d->units, pow10(d->scale - 2), Money::Rounding::HalfUp));
}

std::optional<Money> percentOfTexts(const QString &percentText, const QString &baseText)
{
    const auto p = readDecimal(percentText);
    const auto b = readDecimal(baseText);
    if (!p || !b)
        return std::nullopt;
    // percent × base × 0.01 rupees is percent × base paise: only the two scales are divided out.
    return paiseOf(roundedDivideWide(__int128(p->units) * b->units, pow10(p->scale + b->scale),
                                     Money::Rounding::HalfUp));
}

std::optional<QString> amountBoxForm(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0.00");
    const auto m = readAmount(t);
    if (!m)
        return std::nullopt;
    return m->toString();
}

std::optional<qint64> readId(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    return t.toLongLong();
}

QString mdsForm(const QString &text)
{
    QString out = text.trimmed();
    out.remove(' ');
    return out;
}

// ---------------------------------------------------------------- dates

namespace {

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" or the same with a "T" and ".zzz": the texts the engines give, read by
// hand; the format parser costs tens of microseconds a value, and a list reads thousands. Anything else:
// nullopt.
std::optional<std::pair<QDate, QTime>> plainDateTime(QStringView t)
{
    auto number = [t](qsizetype from, qsizetype n, int &out) {
        out = 0;
        for (qsizetype i = from; i < from + n; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int y = 0, mo = 0, d = 0;
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-' || !number(0, 4, y) || !number(5, 2, mo) ||
        !number(8, 2, d))
        return std::nullopt;
    const QDate date(y, mo, d);
    if (!date.isValid())
        return std::nullopt;
    if (t.size() == 10)
        return std::pair(date, QTime(0, 0));
    int h = 0, mi = 0, s = 0, ms = 0;
    if ((t.size() != 19 && t.size() != 23) || (t[10] != u' ' && t[10] != u'T') || t[13] != u':' ||
        t[16] != u':' || !number(11, 2, h) || !number(14, 2, mi) || !number(17, 2, s))
        return std::nullopt;
    if (t.size() == 23 && (t[19] != u'.' || !number(20, 3, ms)))
        return std::nullopt;
    const QTime time(h, mi, s, ms);
    if (!time.isValid())
        return std::nullopt;
    return std::pair(date, time);
}

} // namespace

QDateTime readDateTime(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString t = value.toString().trimmed();
    if (const auto plain = plainDateTime(t))
        return QDateTime(plain->first, plain->second);
    for (const char *f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                          "yyyy-MM-ddTHH:mm:ss.zzz"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid())
            return dt;
    }
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (iso.isValid())
        return iso.toLocalTime();
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QString dateCaption(const QVariant &value)
{
    // A stamp read as text is shown from its parts: a local QDateTime would consult the time zone each time.
    std::optional<std::pair<QDate, QTime>> parts;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        parts = plainDateTime(QStringView(text).trimmed());
    }
    if (!parts) {
        const QDateTime dt = readDateTime(value);
        if (!dt.isValid())
            return {};
        parts = std::pair(dt.date(), dt.time());
    }
    const auto &[date, t] = *parts;
    if (t == QTime(0, 0))
        return Clock::formatDate(date);
    // The time written by hand too: a list of stamps writes one a row.
    char16_t time[9] = {u' ', 0, 0, u':', 0, 0, u':', 0, 0};
    auto two = [&time](int at, int v) {
        time[at] = char16_t(u'0' + v / 10);
        time[at + 1] = char16_t(u'0' + v % 10);
    };
    two(1, t.hour());
    two(4, t.minute());
    two(7, t.second());
    QString text = Clock::formatDate(date);
    text.reserve(text.size() + 9);
    return text.append(reinterpret_cast<const QChar *>(time), 9);
}

QString dateTimeParam(const QDateTime &at)
{
    return at.toString("yyyy-MM-dd HH:mm:ss");
}

QString numberAsStored(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        break;
    }
    QString t = value.toString().trimmed();
    static const QRegularExpression number(QStringLiteral("^-?\\d+\\.\\d+$"));
    if (number.match(t).hasMatch()) {
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith('.'))
            t.chop(1);
    }
    return t;
}

QDate dateOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QString stampWithName(const QVariant &on, const QString &by)
{
    return dateCaption(on) + QStringLiteral(" - ") + by.trimmed();
}

} // namespace FieldValues
