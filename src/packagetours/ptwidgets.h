#pragma once

#include "packagetours/ptmoney_data.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

/// What the package-tour money windows share on the widget side.
namespace PtWidgets {

/// Fills a pick list with the entries (their keys as item data), leaving out the names in `without`.
void fill(QComboBox *list, const QList<PtMoney::Choice> &choices, const QStringList &without = {});
/// Reads a master list once, the failure said aloud (an empty list then).
QList<PtMoney::Choice> read(QList<PtMoney::Choice> (*reader)(const QSqlDatabase &, bool), bool flag);
/// Keeps " " + the chosen entry's id in the label (" 0" when none is chosen).
void showIdOf(QComboBox *list, QLabel *label);
/// The amount box of a document kind, on the rule its kind takes (TypedFigures::ofDocument), its whole text
/// selected on entry.
QLineEdit *amountBox(const QString &name, QWidget *parent, const QString &docCode);
/// The masked instrument-date box "##/##/####" with a blank prompt.
QLineEdit *instrumentDateBox(const QString &name, QWidget *parent);
/// The account heads of "PAPT01" in the list (a failed read said aloud), and " " + the chosen head's
/// description kept in the label.
void accountHeads(QComboBox *list, QLabel *desc);
/// Words of the payments and charges: " " + words + " Rupees Only /-" of the amount typed; a text that is no
/// amount leaves the label as it is.
void showPaymentWords(QLabel *label, const QString &typed);

} // namespace PtWidgets
