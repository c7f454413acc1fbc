// The one check of an SQLite backup before the question that moves it into PostgreSQL.
#pragma once

#include "sqlite_backup.h"

#include <atomic>

namespace Kolvet {

/// Empty when the file is a sound SQLite backup of the VORANTIK database holding the program's own schema
/// (one older or newer is refused, naming both) whose every text the server can store; fills out. The one
/// check of a backup before it is moved: SQLite's quick check (the copy reads every table whole and no
/// index), then every text read once, so a NUL or bytes that are not UTF-8 are named by table, key and column
/// before anything is copied. Reads only; ends soon once stop is set.
QString readSqliteBackup(const QString &file, SqliteBackup *out, const std::atomic<bool> &stop);

} // namespace Kolvet
