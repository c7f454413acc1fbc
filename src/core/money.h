#pragma once

#include "core/dberror.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

/// An amount the program cannot hold exactly: arithmetic beyond 64-bit paise, a division by zero, an amount
/// too large to store, or a stored value that is no amount. A DbError, so every handler that reports a failed
/// save or load reports this too instead of the program ending.
class AmountOutOfRange : public DbError
{
public:
    using DbError::DbError;
};

/// An amount of money in whole paise, matching NUMERIC(18,2). Never built from or computed in double.
class Money
{
public:
    constexpr Money() = default;
    static constexpr Money fromPaise(std::int64_t paise) { return Money(paise); }
    static constexpr Money fromRupees(std::int64_t rupees) { return Money(checkedMul(rupees, 100)); }

    /// The largest amount a row stores: 99,99,99,99,999.99. SQLite keeps a NUMERIC amount as a binary double,
    /// exact to the paisa up to 15 significant digits; ten digits of rupees leave room for totals of many
    /// rows in the same columns and in 64-bit paise.
    static constexpr Money maxStored() { return Money(999'999'999'999); }

    /// "1234", "1234.5", "-12.05", " 7.00 ". More than two decimals are rounded half to even.
    /// Returns nullopt for anything else (letters, two points, empty text).
    static std::optional<Money> parse(const QString &text);
    static std::optional<Money> parse(QStringView text);
    /// Parses or gives zero; for values the program wrote itself.
    static Money fromText(const QString &text);
    /// A value read from the database: text (high-precision NUMERIC), whole number, or a double from ODBC
    /// (rounded to paise at once). Null and empty text are zero; anything that cannot be read exactly (junk
    /// text, a number too large for paise, a double past the digits it holds exactly) throws
    /// AmountOutOfRange.
    static Money fromVariant(const QVariant &v);
    /// The same for a value the database handed as text (a NUMERIC or a REAL as the engine writes it).
    static Money fromDatabaseText(QStringView text);
    /// A whole number of paise read from the database (a sum from Dialect::sumPaise); null is zero, anything
    /// that is no whole number throws AmountOutOfRange.
    static Money fromPaiseVariant(const QVariant &v);

    constexpr std::int64_t paise() const { return m_paise; }
    /// Whole rupees, truncated toward zero.
    constexpr std::int64_t rupeesPart() const { return m_paise / 100; }
    constexpr bool isZero() const { return m_paise == 0; }
    constexpr bool isNegative() const { return m_paise < 0; }
    constexpr bool isWholeRupees() const { return m_paise % 100 == 0; }

    /// "1234.50": two decimals, no grouping.
    QString toString() const;
    /// The exact decimal text for binding into a NUMERIC column; an amount beyond maxStored() throws
    /// AmountOutOfRange rather than being stored inexactly.
    QVariant toSql() const;

    /// How a quotient that falls between two whole numbers is rounded. Each caller names its rule: the
    /// program's amounts round halves to even, a figure the user typed or a rate applied to one rounds halves
    /// away from zero, and a count of whole units drops the rest.
    enum class Rounding
    {
        HalfEven, // a half goes to the even neighbour: 2.5 → 2, 3.5 → 4, -2.5 → -2
        HalfUp,   // a half goes away from zero, for either sign: 2.5 → 3, -2.5 → -3
        Down      // the rest is dropped, toward zero: 2.9 → 2, -2.9 → -2
    };
    /// Rounded to whole rupees.
    Money roundedToRupee(Rounding mode = Rounding::HalfEven) const;
    /// amount × basisPoints / 10000, rounded to paise with the mode named (a rate of 2.5% is 250 bp).
    Money percent(std::int64_t basisPoints, Rounding mode = Rounding::HalfEven) const;
    /// amount × numerator / denominator, rounded to paise; computed in 128 bits, so only a result beyond
    /// 64-bit paise (or a zero denominator) throws AmountOutOfRange.
    Money mulDiv(std::int64_t numerator, std::int64_t denominator, Rounding mode = Rounding::HalfEven) const;

    // Every operator that can leave 64-bit paise throws AmountOutOfRange instead of wrapping.
    constexpr Money operator+(Money o) const { return Money(checkedAdd(m_paise, o.m_paise)); }
    constexpr Money operator-(Money o) const { return Money(checkedSub(m_paise, o.m_paise)); }
    constexpr Money operator-() const { return Money(checkedSub(0, m_paise)); }
    constexpr Money operator*(std::int64_t n) const { return Money(checkedMul(m_paise, n)); }
    constexpr Money &operator+=(Money o) { return *this = *this + o; }
    constexpr Money &operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t p) : m_paise(p) {}
    [[noreturn]] static void outOfRange();
    static constexpr std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r))
            outOfRange();
        return r;
    }
    static constexpr std::int64_t checkedSub(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            outOfRange();
        return r;
    }
    static constexpr std::int64_t checkedMul(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            outOfRange();
        return r;
    }
    std::int64_t m_paise = 0;
};

/// Divides with rounding; the one place where the program decides how halves go. A zero denominator, or a
/// quotient beyond 64 bits, throws AmountOutOfRange.
std::int64_t roundedDivide(std::int64_t numerator, std::int64_t denominator, Money::Rounding mode);
/// The same for a product too wide for 64 bits (an amount times quantities of many digits): nullopt when the
/// quotient is beyond 64 bits; a zero denominator throws AmountOutOfRange.
std::optional<std::int64_t> roundedDivideWide(__int128 numerator, __int128 denominator, Money::Rounding mode);

/// 10 to the power n, for n from 0 to 38: what a figure of n decimals is divided by, wide enough for the
/// product of two figures' scales.
constexpr __int128 pow10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

/// Parses a rate such as "2.5" or "18" into basis points (hundredths of a percent).
std::optional<std::int64_t> parseBasisPoints(const QString &text);

Q_DECLARE_METATYPE(Money)

char *toString(const Money &m); // so QCOMPARE prints amounts
