#include "core/money.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>

std::int64_t roundedDivide(std::int64_t n, std::int64_t d, Money::Rounding mode)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    std::int64_t q = n / d;
    std::int64_t r = n % d;
    if (r == 0 || mode == Money::Rounding::Down)
        return q;
    const bool negative = r < 0;
    const std::int64_t twice = 2 * (negative ? -r : r);
    bool away;
    if (twice > d)
        away = true;
    else if (twice < d)
        away = false;
    else
        away = mode == Money::Rounding::HalfUp || (q % 2 != 0);
    if (away)
        q += negative ? -1 : 1;
    return q;
}

static std::optional<std::int64_t> parseScaled(const QString &text, int scale)
{
    static const QRegularExpression re(QStringLiteral("^([-+]?)(\\d*)(?:\\.(\\d*))?$"));
    const QString t = text.trimmed();
    const auto m = re.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2);
    QString frac = m.captured(3);
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    if (whole.size() > 15)
        return std::nullopt;
    std::int64_t factor = 1;
    for (int i = 0; i < scale; ++i)
        factor *= 10;
    std::int64_t value = whole.isEmpty() ? 0 : whole.toLongLong() * factor;
    // Digits beyond the scale: keep one more for rounding, then round half to even.
    std::int64_t fracValue = 0;
    QString kept = frac.left(scale).leftJustified(scale, '0');
    fracValue = kept.isEmpty() ? 0 : kept.toLongLong();
    value += fracValue;
    const QString rest = frac.mid(scale);
    if (!rest.isEmpty() && rest.contains(QRegularExpression("[1-9]"))) {
        const int first = rest.at(0).digitValue();
        const bool beyondHalf = first > 5 || (first == 5 && rest.mid(1).contains(QRegularExpression("[1-9]")));
        const bool exactHalf = first == 5 && !beyondHalf;
        if (beyondHalf || (exactHalf && (value % 2 != 0)))
            value += 1;
    }
    if (m.captured(1) == "-")
        value = -value;
    return value;
}

std::optional<Money> Money::parse(const QString &text)
{
    auto v = parseScaled(text, 2);
    if (!v)
        return std::nullopt;
    return Money(*v);
}

Money Money::fromText(const QString &text)
{
    return parse(text).value_or(Money());
}

Money Money::fromVariant(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return Money();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble() * 100.0;
        return Money(static_cast<std::int64_t>(std::nearbyint(d)));
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Money(v.toLongLong() * 100);
    default:
        if (v.canConvert<Money>() && v.typeId() == qMetaTypeId<Money>())
            return v.value<Money>();
        return fromText(v.toString());
    }
}

QString Money::toString() const
{
    const std::int64_t a = m_paise < 0 ? -m_paise : m_paise;
    return QStringLiteral("%1%2.%3")
        .arg(m_paise < 0 ? "-" : "")
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

Money Money::roundedToRupee(Rounding mode) const
{
    return Money(roundedDivide(m_paise, 100, mode) * 100);
}

Money Money::percent(std::int64_t basisPoints, Rounding mode) const
{
    return mulDiv(basisPoints, 10000, mode);
}

Money Money::mulDiv(std::int64_t numerator, std::int64_t denominator, Rounding mode) const
{
    __int128 product = static_cast<__int128>(m_paise) * numerator;
    // Products of realistic amounts fit 64 bits; keep the guard cheap and exact.
    return Money(roundedDivide(static_cast<std::int64_t>(product), denominator, mode));
}

std::optional<std::int64_t> parseBasisPoints(const QString &text)
{
    return parseScaled(text, 2);
}

char *toString(const Money &m)
{
    const QByteArray b = m.toString().toLatin1();
    char *out = new char[b.size() + 1];
    std::memcpy(out, b.constData(), b.size() + 1);
    return out;
}
