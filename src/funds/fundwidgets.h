#pragma once

#include "funds/customerfunds_data.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <optional>

class QDateEdit;
class QLabel;
class QWidget;

/// The controls the money windows share, made and read alike.
namespace FundWidgets {

/// A date picker shown dd/MM/yyyy with a calendar.
QDateEdit *dateBox(const QString &name, QWidget *parent);
/// A drop-down list the user picks from and cannot type into.
QComboBox *pickList(const QString &name, QWidget *parent);
/// A one-line text box of at most maxLength characters, letters turned into capitals when upper.
QLineEdit *textBox(const QString &name, QWidget *parent, int maxLength, bool upper);
/// The amount box of a document kind, on the rule the kind's amounts take (TypedFigures::ofDocument): rupees
/// and paise, or whole rupees (it still shows two decimals once left, and keeps that point while edited).
QLineEdit *amountBox(const QString &name, QWidget *parent, const QString &docCode);
/// A percent box beside the amount boxes, of their size, on the rule the table of figure boxes gives it.
QLineEdit *percentBox(const QString &name, QWidget *parent);

/// Fills a list with the entries (their ids as item data), after a blank entry of id 0 when asked.
void fill(QComboBox *list, const QList<CustFunds::Choice> &choices, bool blankFirst);
/// Reads the entries once and fills each list with them (after a blank entry of id 0 where its flag asks);
/// a failed read is shown and leaves the lists empty.
void load(QList<CustFunds::Choice> (*read)(const QSqlDatabase &),
          const QList<std::pair<QComboBox *, bool>> &lists);
/// Selects the first entry (the handlers of the list run as if the user picked it).
void selectFirst(QComboBox *list);
/// " " + the id of the chosen entry; " 0" when none is chosen.
void showChoiceId(const QComboBox *list, QLabel *label);

/// " " + the customer's Cust_Balance; " 0.00" without a customer, or when it cannot be read (said aloud).
void showBalance(QLabel *label, std::optional<qint64> custId);
/// The same for a vehicle owner's VO_Balance.
void showOwnerBalance(QLabel *label, std::optional<qint64> ownerId);
/// " Rupees " + words + " Only /-" for the amount typed, its paise spelled after the rupees; a text that is
/// no amount leaves the label as it is.
void showWords(QLabel *label, const QString &typed);
/// The same for the amount a box holds; a figure the box refuses shows no words until it is mended.
void showWords(QLabel *label, const QLineEdit *box);
/// The form an amount box takes when left: "0.00" for nothing, two decimals for a number.
void normaliseAmount(QLineEdit *box);

/// The instrument fields of a money window: the payment mode `Cmb_Mode`, the operator's bank `Cmb_Bank` and
/// the instrument's bank `Cmb_InstrBank` (pick-only lists, their ids shown beside them in `lbl_ModeID`,
/// `lbl_BankID`, `lbl_InstrBankID`; the instrument's bank starts with a blank entry of id 0), the instrument
/// number `txt_InstrNO` and its date `txt_InstrDt` (masked dd/mm/yyyy, blank for none).
struct InstrumentFields
{
    QComboBox *Cmb_Mode = nullptr, *Cmb_Bank = nullptr, *Cmb_InstrBank = nullptr;
    QLabel *lbl_ModeID = nullptr, *lbl_BankID = nullptr, *lbl_InstrBankID = nullptr;
    QLineEdit *txt_InstrNO = nullptr, *txt_InstrDt = nullptr;

    /// Makes them in the parent, fills the lists (a failed read is shown) and keeps the ids in step.
    static InstrumentFields make(QWidget *parent);
    /// Empties the instrument number and date and chooses the first entry of each list.
    void reset() const;
    /// The fields in entry order.
    QList<QWidget *> inputs() const;
    /// The date box's text, trimmed ("/  /" when blank).
    QString dateText() const { return txt_InstrDt->text().trimmed(); }

    /// Copies what was chosen and typed into a receipt or payment; an instrument date that is no date is
    /// refused (CustFunds::InstrDateNotDate).
    template <typename Input> void readInto(Input &in) const
    {
        in.modeId = Cmb_Mode->currentData().toLongLong();
        in.modeName = Cmb_Mode->currentText().trimmed();
        in.bankId = Cmb_Bank->currentData().toLongLong();
        in.bankName = Cmb_Bank->currentText().trimmed();
        in.instrBankId = Cmb_InstrBank->currentData().toLongLong();
        in.instrBankName = Cmb_InstrBank->currentText().trimmed();
        in.instrNo = txt_InstrNO->text().trimmed();
        in.instrDate = CustFunds::instrumentDate(txt_InstrDt->text());
    }
};

} // namespace FundWidgets
