#include "masters/colour_data.h"

namespace ColourMath {

qint32 rgb(int red, int green, int blue)
{
    return qint32(red + 256 * green + 65536 * blue);
}

Channels convertToRgb(qint32 value)
{
    // Kept as the original arithmetic so a negative value splits the same way; bytes of 0..&HFFFFFF come out as-is.
    const qint32 red = value % 256;
    const qint32 green = ((value & ~qint32(0xFF)) / 256) % 256;
    const qint32 blue = (value & 0xFF0000) / 65536;
    return Channels{int(quint8(red)), int(quint8(green)), int(quint8(blue))};
}

int boxValue(const QString &text)
{
    int value = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit() || c.unicode() > '9')
            break;
        value = value * 10 + (c.unicode() - '0');
        if (value > 99999)
            break;
    }
    return value;
}

QString handedOver(const QString &boxText)
{
    const QString t = boxText.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

} // namespace ColourMath
