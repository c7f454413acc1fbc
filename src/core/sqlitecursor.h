#pragma once

#include "core/rowcursor.h"

struct sqlite3;

/// The rows of a statement on SQLite, stepped on a statement of the cursor's own on the driver's connection
/// and read from SQLite's own buffers. Throws DbError when the statement cannot be prepared.
std::unique_ptr<RowCursor> sqliteRows(sqlite3 *handle, const SqlStatement &statement);
