#pragma once

#include "core/refusal.h"

#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

/// The controls the bank posting and transfer windows share, made and read alike.
namespace BankWidgets {

/// The amount-in-words label: a value box three lines high whose words wrap.
QLabel *wordsLabel(const QString &name, QWidget *parent);
/// An amount box: whole rupees typed as digits; its words follow each change, and it takes two decimals when
/// left.
QLineEdit *amountBox(const QString &name, QWidget *parent, QLabel *words, const QString &docCode);
/// The account list of a document code: its codes, each with its description as item data; the label
/// beside it follows the chosen entry (" " + description, empty for none).
void fillAccounts(QComboBox *list, const QString &docCode, QLabel *description);
/// The operator's banks (never the placeholder row 0), ids as item data; the label beside the list shows " "
/// + the chosen bank's id (" 0" for none).
void fillBanks(QComboBox *list, QLabel *idLabel);
/// The chosen bank's id (0 when none is chosen).
qint64 chosenId(const QComboBox *list);
/// Selects the entry whose item data is the value (none when no entry has it).
void chooseData(QComboBox *list, const QVariant &value);

} // namespace BankWidgets
