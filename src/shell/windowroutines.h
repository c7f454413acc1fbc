#pragma once

#include "core/refusal.h"

#include <QColor>
#include <QList>
#include <optional>

class QAbstractButton;
class QAction;
class QLineEdit;
class QWidget;

/// Twips as the layouts give them, in pixels at 96 dots per inch.
constexpr int twips(int t)
{
    return t / 15;
}

/// A colour written &H00BBGGRR (red in the low byte).
QColor colorFromBgr(quint32 bgr);

/// Back colour of read-only boxes (ids and stamps): &HFFFFC0.
QColor readOnlyBackColor();
/// Gives a box the read-only look and makes it read-only.
void setReadOnlyLook(QLineEdit *box, bool readOnly = true);

/// Moves the window so that it sits centred over the container (the screen when none is given).
void Center_Form(QWidget *window, QWidget *container = nullptr);

/// Selects a box's whole text whenever it gets the focus.
void Select_Text(QWidget *box);

/// What a box lets through, by key and on its whole text (so a paste is held to the same rule).
enum class InputRule
{
    Digits,  // Allow_Digits
    Decimal, // Allow_NumDot then Allow_Decimal: digits and one point that is not the first character
    // Amounts typed in whole rupees: digits, and a typed point moves into the paise (typed first it comes as
    // "0."), where two places at most stand as typed. A point the box already holds (its two-decimal form
    // once left, a saved amount shown, a paste) is kept while editing. On leaving a box the user changed, a
    // point with no paise behind it goes (the box's own form follows); paise other than zeros that the user
    // typed or pasted are refused by the box's caption (wholeAmountText), the focus back in the box and the
    // text left as typed, and the window's save refuses them too (figuresHold). Paise the program
    // put there (an amount brought in) stand.
    WholeAmount,
    // Amounts kept in rupees and paise (Allow_Amount): digits, and one point with two places at most behind
    // it. A typed point is never lost, or the paise would count as rupees: typed first it comes as "0.", and
    // typed again it moves the typing behind the point the box holds.
    Amount,
    UpperCase,   // Upper_Case
    UpperDigits, // capitals, with digits only (codes typed in capitals)
    // A quantity kept with decimals (hours, litres, mileage, percents): typed as Amount is, digits and one
    // point with two places at most behind it; a point typed first comes as "0.".
    Quantity,
    // A quantity kept whole (kilometres, days, counts, meter readings): digits, and a typed point is let in
    // so that the digits behind it never join the number. Leaving a box the user changed, zeros behind the
    // point go with it; anything else behind it is refused by the box's caption (wholeAmountText), the focus
    // goes back to the box and the text stays for correction. A window's save asks figuresHold first.
    WholeQuantity
};
void applyInputRule(QLineEdit *box, InputRule rule);
/// A rule of numbers a box holds as figures (money or a quantity): these hold at most 15 digits before their
/// point, the digits Money::parse reads.
bool isFigureRule(InputRule rule);
/// The rule applyInputRule gave the box; none when it was given none.
std::optional<InputRule> inputRuleOf(const QLineEdit *box);
/// "AMOUNT INR /- MUST BE A WHOLE NUMBER ....": a whole-rupee box refusing paise, named by its caption as the
/// user reads it (TextBounds::labelText). The caption is the label the box is the buddy of, else the box's
/// accessible name.
QString wholeAmountText(const QString &caption);
/// Before a save: the first box of the form, open for typing, whose figure its rule refuses (paise the user
/// typed into a whole-rupee box, a fraction in a whole quantity) is refused by its caption, the focus on it,
/// and the answer is false. A save asks this before it reads the boxes, so nothing is stored other than the
/// boxes show. A dialog the form opened is a window of its own, with its own save.
bool figuresHold(QWidget *form);
/// The refusal figuresHold says, for a caller that shows refusals itself.
std::optional<Refusal> figuresRefusal(QWidget *form);

/// The form a widget belongs to: its top-level window, or the window inside a child frame of the main window.
QWidget *formOf(QWidget *w);
/// The field that Enter or Tab moves to from this one: the next enabled, visible, focusable widget of the
/// same window that is not a part of it; none when there is no other.
QWidget *nextField(QWidget *from);
/// Keeps control characters out of a box, typed, pasted or dropped, ahead of the box's own validator.
void guardTextInput(QLineEdit *box);
/// Guards every one-line box of the application as it is first shown (installed once at start).
void installTextInputGuard();

/// The shared keys of a window: Esc presses the first button (or closes the window when there is none),
/// F2, F3 ... press the following buttons in order. With enterMovesFocus, Enter in a one-line box moves on
/// to the next field as Tab does.
struct WindowKeyOptions
{
    bool enterMovesFocus = true;
};
void installWindowKeys(QWidget *window, const QList<QAction *> &toolbar, WindowKeyOptions options = {});
void installWindowKeys(QWidget *window, const QList<QAbstractButton *> &toolbar,
                       WindowKeyOptions options = {});
/// Enter on these widgets too (a check box, a grid) moves on to the next field, by the rule installWindowKeys
/// gives the window's one-line boxes.
void enterMovesOn(QWidget *window, const QList<QWidget *> &widgets);
