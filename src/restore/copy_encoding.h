// A value of an SQLite backup as COPY's text format spells it.
#pragma once

#include <QByteArray>
#include <sqlite3.h>

namespace Kolvet {

// One value of the backup as COPY's text format spells it, so the server reads it by its column's type: the
// digits of a number and a text exactly as stored. A text column's value stored as bytes (a QByteArray bound
// to it stores one) goes as the text it spells; the check before the question vouched that it is UTF-8
// without a NUL.
void appendCopyValue(QByteArray &line, sqlite3_stmt *st, int column, bool textColumn);

} // namespace Kolvet
