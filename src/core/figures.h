#pragma once

#include "core/money.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

/// What a figure typed into a box stands for, by the box's rule, and which rule each document kind's amount
/// is typed under: one reader of a typed figure a rule, so that a document takes its amounts alike from every
/// window that makes it and no area reads a typed figure its own way.
namespace TypedFigures {

enum class Rule
{
    // Rupees and paise: digits, and one point with two places at most behind it.
    Amount,
    // Whole rupees: typed as Amount is; paise other than zeros that the user typed are refused by the box,
    // those the program put there (an amount brought in) stand.
    WholeAmount,
    // A quantity kept with decimals (hours, litres, mileage, percents): two places at most.
    Quantity,
    // A quantity kept whole (kilometres, days, counts, meter readings): zeros behind a point go with it.
    WholeQuantity
};

/// The figure the text stands for under the rule, blanks around it allowed; nullopt for a blank text, no
/// number, more than two places, more than 15 digits before the point, or a fraction in a whole quantity.
std::optional<Money> read(Rule rule, QStringView text);
/// read, with a blank text as zero (a box left empty holds nothing).
std::optional<Money> readOrZero(Rule rule, QStringView text);

/// The rule a document kind's amount is typed under, by its DOC_CODE; Amount for a code not in the table.
Rule ofDocument(QStringView docCode);

/// A figure box of a window: the window's and the box's objectName, and the box's rule.
struct Box
{
    QStringView window;
    QStringView box;
    Rule rule;
};
/// Every figure box of every window, a document's amount by its document kind's rule.
const QList<Box> &boxes();
/// The rule of a window's figure box; none for a box that holds no figure.
std::optional<Rule> ofBox(QStringView window, QStringView box);

} // namespace TypedFigures
