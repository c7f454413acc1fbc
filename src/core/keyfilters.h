#pragma once

#include <QString>

/// Key filters on a typed character's code: each returns the code when it may reach the box, else 0.
int Allow_Digits(int keyCode);
int Allow_NumDot(int keyCode);
int Allow_Decimal(const QString &trimmedText, int keyCode);
/// A key typed into a whole-rupee amount at `position` of `text` (the text once the selection is typed over):
/// digits, two places at most behind the point: paise other than zeros stand as typed, for the box to refuse
/// by its caption (the box's part). The point itself is never typed in: it moves the typing into the paise.
int Allow_WholeAmount(const QString &text, qsizetype position, int keyCode);
/// A key typed into an amount in rupees and paise at `position` of `text` (the text once the selection is
/// typed over): digits, and one point behind at least one digit with two places at most behind it. A point
/// refused here is not thrown away: the box's part puts it where it belongs.
int Allow_Amount(const QString &text, qsizetype position, int keyCode);
void Upper_Case(int &keyCode);

/// The same rules on a whole text, so a paste is held to them too.
bool isDigitsText(const QString &text);
/// Digits with at most one point that is not the first character.
bool isDecimalText(const QString &text);

/// A mobile number: exactly 10 digits (the text as given: trim it first where blanks may surround it).
bool isMobileNumberText(const QString &text);

/// The text without control characters (C0, DEL, C1): a NUL or a line break typed or pasted into a one-line
/// box must not reach the database.
QString withoutControlCharacters(const QString &text);
