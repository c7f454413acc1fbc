#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

/// An amount of money in whole paise, matching NUMERIC(18,2). Never built from or computed in double.
class Money
{
public:
    constexpr Money() = default;
    static constexpr Money fromPaise(std::int64_t paise) { return Money(paise); }
    static constexpr Money fromRupees(std::int64_t rupees) { return Money(rupees * 100); }

    /// "1234", "1234.5", "-12.05", " 7.00 ". More than two decimals are rounded half to even.
    /// Returns nullopt for anything else (letters, two points, empty text).
    static std::optional<Money> parse(const QString &text);
    /// Parses or gives zero; for values the program wrote itself.
    static Money fromText(const QString &text);
    /// A value read from the database: text (high-precision NUMERIC), whole number, or a double from ODBC
    /// (rounded to paise at once). Null is zero.
    static Money fromVariant(const QVariant &v);

    constexpr std::int64_t paise() const { return m_paise; }
    /// Whole rupees, truncated toward zero.
    constexpr std::int64_t rupeesPart() const { return m_paise / 100; }
    constexpr bool isZero() const { return m_paise == 0; }
    constexpr bool isNegative() const { return m_paise < 0; }

    /// "1234.50": two decimals, no grouping.
    QString toString() const;
    /// The exact decimal text for binding into a NUMERIC column.
    QVariant toSql() const { return toString(); }

    enum class Rounding { HalfEven, HalfUp, Down };
    /// Rounded to whole rupees.
    Money roundedToRupee(Rounding mode = Rounding::HalfEven) const;
    /// amount × basisPoints / 10000, rounded to paise with the mode named (a rate of 2.5% is 250 bp).
    Money percent(std::int64_t basisPoints, Rounding mode = Rounding::HalfEven) const;
    /// amount × numerator / denominator, rounded to paise.
    Money mulDiv(std::int64_t numerator, std::int64_t denominator, Rounding mode = Rounding::HalfEven) const;

    constexpr Money operator+(Money o) const { return Money(m_paise + o.m_paise); }
    constexpr Money operator-(Money o) const { return Money(m_paise - o.m_paise); }
    constexpr Money operator-() const { return Money(-m_paise); }
    constexpr Money operator*(std::int64_t n) const { return Money(m_paise * n); }
    Money &operator+=(Money o)
    {
        m_paise += o.m_paise;
        return *this;
    }
    Money &operator-=(Money o)
    {
        m_paise -= o.m_paise;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t p) : m_paise(p) {}
    std::int64_t m_paise = 0;
};

/// Divides with rounding; the one place where the program decides how halves go.
std::int64_t roundedDivide(std::int64_t numerator, std::int64_t denominator, Money::Rounding mode);

/// Parses a rate such as "2.5" or "18" into basis points (hundredths of a percent).
std::optional<std::int64_t> parseBasisPoints(const QString &text);

Q_DECLARE_METATYPE(Money)

char *toString(const Money &m); // so QCOMPARE prints amounts
