// Whether a text as an SQLite backup stores it is one the server can store: PostgreSQL refuses a NUL and
// any bytes that are not UTF-8 as it reads them.
#pragma once

namespace Kolvet {

enum class TextFault
{
    None,
    Nul,
    NotUtf8
};

// What the server would refuse in a text as the backup stores it: a NUL, or bytes that are not UTF-8 as the
// server reads it (no overlong forms, surrogates or code points past U+10FFFF).
TextFault textFault(const unsigned char *s, int n);

} // namespace Kolvet
