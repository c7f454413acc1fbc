#include "core/money.h"

#include <cmath>
#include <cstring>
#include <limits>

void Money::outOfRange()
{
    throw AmountOutOfRange(QStringLiteral("The amount is out of range."));
}

static std::int64_t narrowed(__int128 v)
{
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw AmountOutOfRange(QStringLiteral("The amount is out of range."));
    return static_cast<std::int64_t>(v);
}

static __int128 roundedDivide128(__int128 n, __int128 d, Money::Rounding mode)
{
    if (d == 0)
        throw AmountOutOfRange(QStringLiteral("An amount cannot be divided by zero."));
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    const __int128 r = n % d;
    if (r == 0 || mode == Money::Rounding::Down)
        return q;
    const bool negative = r < 0;
    const __int128 twice = 2 * (negative ? -r : r);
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

std::int64_t roundedDivide(std::int64_t n, std::int64_t d, Money::Rounding mode)
{
    return narrowed(roundedDivide128(n, d, mode));
}

std::optional<std::int64_t> roundedDivideWide(__int128 n, __int128 d, Money::Rounding mode)
{
    const __int128 q = roundedDivide128(n, d, mode);
    if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return static_cast<std::int64_t>(q);
}

// [+-]digits[.digits], blanks around; more decimals than the scale are rounded half to even. Written out by
// hand: a list of 100,000 amounts reads every one of them through here.
static std::optional<std::int64_t> parseScaled(QStringView text, int scale)
{
    QStringView t = text.trimmed();
    bool negative = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    const qsizetype dot = t.indexOf(u'.');
    const QStringView whole = dot < 0 ? t : t.left(dot);
    const QStringView frac = dot < 0 ? QStringView() : t.mid(dot + 1);
    const auto digits = [](QStringView s) {
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    };
    if (!digits(whole) || !digits(frac) || (whole.isEmpty() && frac.isEmpty()) || whole.size() > 15)
        return std::nullopt;
    std::int64_t value = 0;
    for (QChar c : whole)
        value = value * 10 + (c.unicode() - u'0');
    for (int i = 0; i < scale; ++i)
        value = value * 10 + (i < frac.size() ? frac.at(i).unicode() - u'0' : 0);
    const QStringView rest = frac.size() > scale ? frac.mid(scale) : QStringView();
    const auto nonZero = [](QStringView s) {
        for (QChar c : s)
            if (c != u'0')
                return true;
        return false;
    };
    if (nonZero(rest)) {
        const int first = rest.at(0).unicode() - u'0';
        const bool beyondHalf = first > 5 || (first == 5 && nonZero(rest.mid(1)));
        const bool exactHalf = first == 5 && !beyondHalf;
        if (beyondHalf || (exactHalf && (value % 2 != 0)))
            value += 1;
    }
    return negative ? -value : value;
}

std::optional<Money> Money::parse(const QString &text)
{
    return parse(QStringView(text));
}

std::optional<Money> Money::parse(QStringView text)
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

static AmountOutOfRange unreadable(const QVariant &v)
{
    return AmountOutOfRange(
        QStringLiteral("The stored amount \"%1\" cannot be read exactly.").arg(v.toString()));
}

Money Money::fromVariant(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return Money();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // A double is exact to the paisa only while its whole rupees keep to 13 digits (15 significant).
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::fabs(d) >= 1e13)
            throw unreadable(v);
        return Money(static_cast<std::int64_t>(std::nearbyint(d * 100.0)));
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return fromRupees(v.toLongLong());
    case QMetaType::ULongLong:
        if (v.toULongLong() > quint64(std::numeric_limits<std::int64_t>::max()))
            throw unreadable(v);
        return fromRupees(v.toLongLong());
    default: {
        if (v.typeId() == qMetaTypeId<Money>())
            return v.value<Money>();
        const QString text = v.toString();
        if (text.trimmed().isEmpty())
            return Money();
        // A NUMERIC too wide for paise, or a REAL that SQLite writes with an exponent, is refused, never 0.
        const auto m = parse(text);
        if (!m)
            throw unreadable(v);
        return *m;
    }
    }
}

Money Money::fromDatabaseText(QStringView text)
{
    if (text.trimmed().isEmpty())
        return Money();
    const auto m = parse(text);
    if (!m)
        throw unreadable(QVariant(text.toString()));
    return *m;
}

Money Money::fromPaiseVariant(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return Money();
    // An engine that hands the sum over as a whole number needs no round trip through text.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return Money(v.toLongLong());
    bool ok = false;
    const qlonglong paise = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw unreadable(v);
    return Money(paise);
}

QVariant Money::toSql() const
{
    if (*this > maxStored() || *this < -maxStored())
        throw AmountOutOfRange(QStringLiteral("The amount %1 is more than can be stored (%2).")
                                   .arg(toString(), maxStored().toString()));
    return toString();
}

QString Money::toString() const
{
    // Unsigned, so the most negative amount prints instead of overflowing.
    const std::uint64_t a = m_paise < 0 ? std::uint64_t(0) - std::uint64_t(m_paise) : std::uint64_t(m_paise);
    return QStringLiteral("%1%2.%3")
        .arg(m_paise < 0 ? "-" : "")
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

Money Money::roundedToRupee(Rounding mode) const
{
    return Money(checkedMul(roundedDivide(m_paise, 100, mode), 100));
}

Money Money::percent(std::int64_t basisPoints, Rounding mode) const
{
    return mulDiv(basisPoints, 10000, mode);
}

Money Money::mulDiv(std::int64_t numerator, std::int64_t denominator, Rounding mode) const
{
    // |paise × numerator| < 2^126, so the product never wraps; only the quotient is narrowed, and checked.
    const __int128 product = static_cast<__int128>(m_paise) * numerator;
    return Money(narrowed(roundedDivide128(product, denominator, mode)));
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
