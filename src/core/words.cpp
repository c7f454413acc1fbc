#include "core/words.h"

#include <stdexcept>

QString Words_Units(qint64 n)
{
    static const char *w[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    return (n >= 1 && n <= 9) ? QString::fromLatin1(w[n]) : QString();
}

QString Words_Teens(qint64 n)
{
    static const char *w[] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                              "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    return (n >= 10 && n <= 19) ? QString::fromLatin1(w[n - 10]) : QString();
}

QString Words_Tens(qint64 n)
{
    static const char *w[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    const qint64 tens = n / 10;
    const qint64 units = n % 10;
    if (tens == 0)
        return Words_Units(units);
    if (tens == 1)
        return Words_Teens(n);
    QString out = QString::fromLatin1(w[tens]);
    if (units != 0)
        out += ' ' + Words_Units(units);
    return out;
}

QString Words_Hundred(qint64 n)
{
    const qint64 hundreds = n / 100;
    const qint64 rest = n % 100;
    if (hundreds == 0)
        return Words_Tens(rest);
    QString out = Words_Units(hundreds) + " Hundred";
    if (rest != 0)
        out += " and ";
    return out + Words_Tens(rest);
}

// One grouping step: the high part with its group word, a separator, then the low part.
static QString group(qint64 high, qint64 rest, const QString &highWords, const char *word, qint64 andLimit,
                     const QString &restWords)
{
    QString out = highWords;
    if (high != 0)
        out += QLatin1String(word);
    if (high != 0 && rest != 0)
        out += rest > andLimit ? QStringLiteral(" ") : QStringLiteral(" and ");
    return out + restWords;
}

QString Words_Thousand(qint64 n)
{
    const qint64 th = n / 1000, rest = n % 1000;
    return group(th, rest, Words_Hundred(th), " Thousand", 99, Words_Hundred(rest));
}

QString Words_Lakh(qint64 n)
{
    const qint64 lakhs = n / 100000, rest = n % 100000;
    return group(lakhs, rest, Words_Thousand(lakhs), " Lakh", 999, Words_Thousand(rest));
}

// The count of crores is spelled like any other amount, so every amount a row can hold has words
// ("One Thousand Crore"); below one crore this is the lakh step.
static QString wholeWords(qint64 whole)
{
    if (whole < 10000000)
        return Words_Lakh(whole);
    const qint64 crores = whole / 10000000, rest = whole % 10000000;
    return group(crores, rest, wholeWords(crores), " Crore", 99, Words_Lakh(rest));
}

QString Amount_InWords(Money amount)
{
    if (amount.isNegative())
        throw std::domain_error("Amount in words: the amount is below zero.");
    return wholeWords(amount.roundedToRupee(Money::Rounding::HalfEven).rupeesPart());
}

QString wordsThenRupees(Money amount)
{
    return ' ' + Amount_InWords(amount) + " Rupees Only /-";
}

QString rupeesThenWords(Money amount)
{
    // The routine spells nothing for no rupees; a voucher of 0.00 reads as a person would write it.
    const QString words = Amount_InWords(amount);
    return " Rupees " + (words.isEmpty() ? QStringLiteral("Zero") : words) + " Only /-";
}

// The whole rupees of an amount that has paise beside them. The routine spells nothing for no rupees; with
// paise beside them the rupees are still named ("Zero Rupees and Five Paise"), as a person would write the
// amount.
static QString rupeesBesidePaise(Money amount, qint64 paise)
{
    const QString rupees = Amount_InWords(Money::fromPaise(amount.paise() - paise));
    return rupees.isEmpty() ? QStringLiteral("Zero") : rupees;
}

QString rupeesWordsAsTyped(Money amount)
{
    const qint64 paise = amount.paise() % 100;
    if (paise == 0)
        return wordsThenRupees(amount);
    return ' ' + rupeesBesidePaise(amount, paise) + " Rupees and " + Words_Tens(paise) + " Paise Only /-";
}

QString rupeesThenWordsAsTyped(Money amount)
{
    const qint64 paise = amount.paise() % 100;
    if (paise == 0)
        return rupeesThenWords(amount);
    return " Rupees " + rupeesBesidePaise(amount, paise) + " and Paise " + Words_Tens(paise) + " Only /-";
}

QString rupeesWordsInvoice(Money amount)
{
    return "  " + Amount_InWords(amount) + " Rupees Only /- ";
}
