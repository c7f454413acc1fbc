#pragma once

#include <QHash>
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

/// A field as its window shows it: the caption the user reads beside the box ("CUSTOMER ADD&RESS", mnemonic
/// marks and a closing colon allowed) and the objectName of the box, where a refusal puts the focus.
struct Field
{
    QString label;
    QString focus;
};

/// The fields of one window by the columns they are written to.
using Fields = QHash<QString, Field>;

/// The text made fit to write into the column: control characters taken out, then refused (Refusal naming
/// the field by its label, tooLongText, with the focus on its box) when it is longer than the column's
/// width. A field without a label is named by its column. Throws DbError.
QString bounded(const QSqlDatabase &db, const QString &table, const QString &column, const QString &text,
                const Field &field);

/// The caption as a message names it: as the user reads it, without mnemonic marks, a closing colon or blanks
/// around.
QString labelText(const QString &label);

/// "CUSTOMER ADDRESS CAN HOLD AT MOST 500 CHARACTERS ....": the field's label (labelText).
QString tooLongText(const QString &label, int width);

} // namespace TextBounds
