#pragma once

#include <QString>
#include <QtGlobal>

/// The channel arithmetic of the colour chooser: colour values are &H00BBGGRR, red in the low byte.
namespace ColourMath {

struct Channels
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Channels &) const = default;
};

/// RGB(r, g, b) = r + 256 * g + 65536 * b.
qint32 rgb(int red, int green, int blue);
/// Splits a colour value into its channels (Convert_To_RGB); each channel is kept as an 8-bit value.
Channels convertToRgb(qint32 value);
/// The value of a channel box: its leading digits, 0 when it has none.
int boxValue(const QString &text);
/// What a channel box hands over: its trimmed text, or "0" when it is empty.
QString handedOver(const QString &boxText);

} // namespace ColourMath
