#pragma once

#include <QSqlDatabase>
#include <QString>

/// What a text column holds, the same on every engine: SQLite would store a NUL or a text past the column's
/// width where PostgreSQL fails with its own words, so the data side cleans and measures a text before it is
/// written, and refuses alike on both.
namespace TextBounds {

/// The text without control characters (NUL and the like, pasted from elsewhere); line breaks and tabs stay.
QString withoutControls(const QString &text);

/// The width of a VARCHAR(n) or CHAR(n) column as the database declares it, read from its catalog once per
/// connection and table; 0 for a column without one (TEXT, numbers, dates) or one the table lacks.
/// Throws DbError.
int width(const QSqlDatabase &db, const QString &table, const QString &column);

/// The text made fit to write into the column: control characters taken out, then refused (Refusal naming
/// the field, tooLongText) when it is longer than the column's width. Throws DbError.
QString bounded(const QSqlDatabase &db, const QString &table, const QString &column, const QString &text);

/// "CUSTOMER NAME CAN HOLD AT MOST 200 CHARACTERS ....": the column's name with blanks for underscores.
QString tooLongText(const QString &column, int width);

} // namespace TextBounds
