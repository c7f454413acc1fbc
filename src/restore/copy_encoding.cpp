// Writing a backup's values as the lines COPY reads: NULL as \N, numbers by their digits (a real in the
// shortest form that reads back the same), bytes in hex, and texts with the four characters COPY gives a
// meaning escaped, so the server stores each value exactly as SQLite held it.
#include "copy_encoding.h"

#include <QLocale>
#include <QString>

namespace Kolvet {

void appendCopyValue(QByteArray &line, sqlite3_stmt *st, int column, bool textColumn)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL:
        line += "\\N";
        return;
    case SQLITE_INTEGER:
        line += QByteArray::number(qint64(sqlite3_column_int64(st, column)));
        return;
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
    for (int i = 0; i < size; ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            line += c;
        }
    }
}

} // namespace Kolvet
