// The server's own reading of UTF-8, done before a row is sent: no overlong forms, no surrogates, nothing
// past U+10FFFF, and no NUL. Most of an office's texts are plain ASCII, so they are passed eight bytes at a
// time.
#include "utf8_check.h"

#include <QtGlobal>
#include <cstring>

namespace Kolvet {

TextFault textFault(const unsigned char *s, int n)
{
    constexpr quint64 High = 0x8080808080808080ULL, Ones = 0x0101010101010101ULL;
    int i = 0;
    while (i < n) {
        // Eight plain characters at a time: nearly all of an office's texts.
        if (i + 8 <= n) {
            quint64 v;
            std::memcpy(&v, s + i, 8);
            if (!(v & High) && !((v - Ones) & ~v & High)) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = s[i];
        if (c == 0)
            return TextFault::Nul;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : low;
            high = c == 0xED ? 0x9F : high;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : low;
            high = c == 0xF4 ? 0x8F : high;
        } else {
            return TextFault::NotUtf8;
        }
        if (i + length > n || s[i + 1] < low || s[i + 1] > high)
            return TextFault::NotUtf8;
        for (int k = 2; k < length; ++k)
            if ((s[i + k] & 0xC0) != 0x80)
                return TextFault::NotUtf8;
        i += length;
    }
    return TextFault::None;
}

} // namespace Kolvet
