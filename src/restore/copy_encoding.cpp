// Writing a backup's values as the lines COPY reads: NULL as \N, numbers by their digits (a real in the
// shortest form that reads back the same), bytes in hex, and texts with the four characters COPY gives a
// meaning escaped, so the server stores each value exactly as SQLite held it.
#include "copy_encoding.h"

#include <QLocale>
#include <QString>
#include <charconv>

namespace Kolvet {

void appendCopyValue(QByteArray &line, sqlite3_stmt *st, int column, bool textColumn)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL:
        line += "\\N";
        return;
    case SQLITE_INTEGER: {
        char digits[24];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, qint64(sqlite3_column_int64(st, column)));
        line.append(digits, end.ptr - digits);
        return;
    }
    case SQLITE_FLOAT:
        line += QString::number(sqlite3_column_double(st, column), 'g', QLocale::FloatingPointShortest)
                    .toLatin1();
        return;
    case SQLITE_BLOB:
        if (textColumn)
            break;
        line += "\\\\x" + QByteArray(static_cast<const char *>(sqlite3_column_blob(st, column)),
                                     sqlite3_column_bytes(st, column))
                              .toHex();
        return;
    default:
        break;
    }
    // A blob's bytes come as they are stored: SQLite turns a blob into text without converting it.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    const int size = sqlite3_column_bytes(st, column);
    // The plain runs between the characters escaped go in whole: nearly every text is one run.
    int from = 0;
    for (int i = 0; i < size; ++i) {
        const char *escaped;
        switch (text[i]) {
        case '\\':
            escaped = "\\\\";
            break;
        case '\n':
            escaped = "\\n";
            break;
        case '\r':
            escaped = "\\r";
            break;
        case '\t':
            escaped = "\\t";
            break;
        default:
            continue;
        }
        line.append(text + from, i - from).append(escaped, 2);
        from = i + 1;
    }
    line.append(text + from, size - from);
}

} // namespace Kolvet
