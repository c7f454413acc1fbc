#pragma once

// What every cursor of a list shares for reading its cells: text from an engine's UTF-8 buffer widened into
// one reused UTF-16 buffer, whole numbers read from their digits, and fields found by name in any case. They
// are inline because a list of 100,000 rows calls them once a cell.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <charconv>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace RowCells {

// UTF-8 from an engine's buffer into a reused UTF-16 buffer; plain ASCII (nearly every cell) is widened
// in place without a decoder, sixteen bytes at a time.
inline QStringView widen(const char *bytes, qsizetype size, QString &scratch)
{
    if (size <= 0)
        return {};
    if (scratch.size() < size)
        scratch.resize(qMax(size, qsizetype(64)));
    char16_t *out = reinterpret_cast<char16_t *>(scratch.data());
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        if (_mm_movemask_epi8(v) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80) {
            scratch = QString::fromUtf8(bytes, size);
            return scratch;
        }
        out[i] = char16_t(c);
    }
    return QStringView(out, size);
}

inline std::optional<qint64> parseWhole(const char *bytes, qsizetype size)
{
    qint64 n = 0;
    const auto [end, ec] = std::from_chars(bytes, bytes + size, n);
    if (ec != std::errc() || end != bytes + size)
        return std::nullopt;
    return n;
}

// A whole-number value as a whole number; nullopt for any other kind.
inline std::optional<qint64> wholeOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    default:
        return std::nullopt;
    }
}

// The index of a field among a result's names, any case; -1 when none is so named.
inline int indexIn(const QStringList &names, const QString &field)
{
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace RowCells
