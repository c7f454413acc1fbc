#pragma once

#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

/// Reading stored values and the texts of controls, and showing them: the forms every area's data side
/// shares, so that a column reads and a caption shows the same in every window.
namespace FieldValues {

// ---------------------------------------------------------------- text forms

/// A value label's caption: one blank, then the trimmed value.
QString shown(const QString &value);
/// The caption of a label read back: trimmed.
inline QString bare(const QString &caption)
{
    return caption.trimmed();
}

/// A number read exactly from its text: value = units / 10^scale.
struct Decimal
{
    qint64 units = 0;
    int scale = 0;
};
/// Digits with at most one point and an optional sign, blanks around allowed; nullopt when the text is empty,
/// a lone point, anything else, or too long to hold exactly.
std::optional<Decimal> readDecimal(const QString &text);
/// An amount read back from a control's text, brought to paise with halves away from zero.
std::optional<Money> readAmount(const QString &text);
/// percent × base / 100 of two texts read as readDecimal reads them, exact, to paise with halves away from
/// zero; nullopt when either is no number or the result is beyond what a control's amount holds.
std::optional<Money> percentOfTexts(const QString &percentText, const QString &baseText);
/// The text of an amount box when it is left: empty gives "0.00", a number its two-decimal form (halves away
/// from zero), and a text that is no number stays as it is (nullopt).
std::optional<QString> amountBoxForm(const QString &text);
/// A whole number as the id boxes hold it (trimmed, digits only); nullopt for anything else.
std::optional<qint64> readId(const QString &text);
/// A duty sheet's MDS number as stored and searched: trimmed, every blank removed.
QString mdsForm(const QString &text);

// ---------------------------------------------------------------- dates

/// "dd/MM/yyyy", with " HH:mm:ss" when the value carries a time of day; empty for no value.
QString dateCaption(const QVariant &value);
/// A value read from a date or date-time column (any engine), or an invalid value.
QDateTime readDateTime(const QVariant &value);
/// The date of a value readDateTime reads; invalid for none.
inline QDate readDate(const QVariant &value)
{
    return readDateTime(value).date();
}
/// The date of a DATE column as the registers read it: a date, the date of a date-time, or the first ten
/// characters of the text as an ISO date (untrimmed); invalid for NULL or anything else.
QDate dateOf(const QVariant &value);
/// A date-time as bound into a TIMESTAMP column, alike on every engine.
QString dateTimeParam(const QDateTime &at);
/// A day bound into a TIMESTAMP column (CREATED_ON, UPDATE_ON and the like take the client's date): its
/// midnight.
inline QString dayParam(const QDate &day)
{
    return dateTimeParam(QDateTime(day, QTime(0, 0)));
}
/// "dd/MM/yyyy - NAME": the date caption of a stamp and who made it, trimmed.
QString stampWithName(const QVariant &on, const QString &by);

// ---------------------------------------------------------------- stored values

/// A stored number as text without trailing zeros ("8.5", "12"), as the grids show values "as stored".
QString numberAsStored(const QVariant &value);
/// A stored value as text, trimmed; empty for NULL.
inline QString text(const QVariant &value)
{
    return value.toString().trimmed();
}
/// A column of the current row as text, trimmed; empty for NULL.
inline QString text(const QSqlQuery &q, const char *column)
{
    return text(q.value(QString::fromLatin1(column)));
}
inline QString text(const QSqlQuery &q, int index)
{
    return text(q.value(index));
}
/// A date or date-time column of the current row as a date, read as readDate reads it.
inline QDate readDate(const QSqlQuery &q, const char *column)
{
    return readDate(q.value(QString::fromLatin1(column)));
}
/// A column of the current row as a whole number; 0 for NULL.
inline qint64 whole(const QSqlQuery &q, const char *column)
{
    return q.value(QString::fromLatin1(column)).toLongLong();
}
/// A column of the current row as an amount (Money::fromVariant: NULL is zero, what cannot be read exactly
/// throws AmountOutOfRange).
inline Money amount(const QSqlQuery &q, const char *column)
{
    return Money::fromVariant(q.value(QString::fromLatin1(column)));
}

} // namespace FieldValues
