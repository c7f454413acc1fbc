#include "core/keyfilters.h"

#include <algorithm>

static bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

int Allow_Digits(int keyCode)
{
    return (isDigit(keyCode) || keyCode == 8) ? keyCode : 0;
}

int Allow_NumDot(int keyCode)
{
    return (isDigit(keyCode) || keyCode == '.' || keyCode == 8) ? keyCode : 0;
}

int Allow_Decimal(const QString &trimmedText, int keyCode)
{
    if (!trimmedText.isEmpty() && !trimmedText.contains('.'))
        return keyCode;
    return (isDigit(keyCode) || keyCode == 8) ? keyCode : 0;
}

int Allow_WholeAmount(const QString &text, qsizetype position, int keyCode)
{
    if (keyCode == 8)
        return keyCode;
    if (!isDigit(keyCode))
        return 0;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0 || position <= point)
        return keyCode;
    return text.size() - point - 1 < 2 ? keyCode : 0;
}

int Allow_Amount(const QString &text, qsizetype position, int keyCode)
{
    if (keyCode == 8)
        return keyCode;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (keyCode == '.')
        return point < 0 && position > 0 && text.size() - position <= 2 ? keyCode : 0;
    if (!isDigit(keyCode))
        return 0;
    if (point < 0 || position <= point)
        return keyCode;
    return text.size() - point - 1 < 2 ? keyCode : 0;
}

void Upper_Case(int &keyCode)
{
    if (keyCode >= 'a' && keyCode <= 'z')
        keyCode -= 32;
}

bool isDigitsText(const QString &text)
{
    for (QChar c : text)
        if (!isDigit(c.unicode()))
            return false;
    return true;
}

bool isDecimalText(const QString &text)
{
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == '.') {
            if (i == 0 || ++points > 1)
                return false;
        } else if (!isDigit(c.unicode())) {
            return false;
        }
    }
    return true;
}

bool isMobileNumberText(const QString &text)
{
    return text.size() == 10 && isDigitsText(text);
}

static bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

QString withoutControlCharacters(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), isControl))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isControl(c))
            out += c;
    return out;
}
