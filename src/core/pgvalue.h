#pragma once

#include <QVariant>
#include <libpq-fe.h>

// The types of PostgreSQL's fields that a list reads otherwise than as text.
constexpr Oid PgBool = 16, PgBytea = 17, PgInt8 = 20, PgInt2 = 21, PgInt4 = 23, PgOid = 26, PgFloat4 = 700,
              PgFloat8 = 701, PgDate = 1082, PgTime = 1083, PgTimestamp = 1114, PgTimestampTz = 1184,
              PgTimeTz = 1266, PgNumeric = 1700;

/// A cell of a field of `type` (its text as the server wrote it, `size` bytes) as the Qt driver hands it at
/// high precision: an exact number as its text, dates and times read from the server's ISO text, a null of
/// the field's kind.
QVariant pgValue(Oid type, const char *text, int size, bool null);
