#pragma once

// What a one-line box lets the user type, key by key and on its whole text (so that a paste is held to the
// same rule), and what a box that holds a figure (money or a quantity) makes of the figure typed. A clerk
// types an amount as a number: the digits typed are the amount kept, a point typed is never lost nor lets the
// digits behind it join the rupees, a box showing its zero takes the first key as the start of the new
// number wherever the caret stands, and a figure the box's rule refuses (paise in whole rupees, a fraction in
// a count) is said once, by the box's caption, counted in no total until it is mended, and never saved. Each
// box's rule and its state live in one object the box holds (its validator); the figure typed is read by the
// one reader of its rule in core (TypedFigures::read), and a document kind's amount takes its rule from one
// table (TypedFigures::ofDocument), whichever window makes the document.

#include "core/figures.h"
#include "core/money.h"
#include "core/refusal.h"

#include <QList>
#include <QValidator>
#include <optional>

class QLineEdit;
class QWidget;

enum class InputRule
{
    Digits,    // Allow_Digits: codes, document numbers and phones, nothing said
    UpperCase, // Upper_Case
    // Rupees and paise (Allow_Amount): digits, and one point with two places at most behind it. A typed point
    // is never lost, or the paise would count as rupees: typed first it comes as "0.", and typed again it
    // moves the typing behind the point the box holds.
    Amount,
    // Whole rupees: digits, and a typed point moves into the paise (typed first it comes as "0."), where two
    // places at most stand as typed. On leaving a box the user changed, a point with no paise behind it
    // goes; paise other than zeros that the user typed or pasted are refused by the box's caption, the focus
    // back in the box and the text left as typed, and the window's save refuses them too (figuresHold).
    // Paise the program put there (an amount brought in) stand.
    WholeAmount,
    // A quantity kept with decimals (hours, litres, mileage, percents): typed as Amount is.
    Quantity,
    // A quantity kept whole (kilometres, days, counts, meter readings): digits, and a typed point is let in
    // so that the digits behind it never join the number. Leaving a box the user changed, zeros behind the
    // point go with it; anything else behind it is refused by the box's caption as WholeAmount's paise are.
    WholeQuantity
};

/// The box's rule, its validator and its state: what the box takes, key by key and pasted, and whether the
/// figure it holds is one its rule refuses.
class InputRuleBox : public QValidator
{
    Q_OBJECT
public:
    InputRuleBox(InputRule rule, QLineEdit *box);
    /// The rule's object a box holds; null for a box given no rule.
    static InputRuleBox *of(const QLineEdit *box);

    InputRule rule() const { return m_rule; }
    /// The figure rule of a box holding money or a quantity.
    std::optional<TypedFigures::Rule> figureRule() const;
    /// At most this many digits before the point (15 unless a window holds fewer).
    void setRupeeDigits(int digits) { m_digits = digits; }

    /// True when the box holds a figure its rule refuses: paise the user typed into a whole-rupee box, or a
    /// fraction in a whole quantity.
    bool holdsRefusedFigure() const;
    /// The figure the box holds as its rule takes it, a blank box as zero; nullopt while the figure is no
    /// number or is refused.
    std::optional<Money> taken() const;

    State validate(QString &input, int &pos) const override;
    bool eventFilter(QObject *o, QEvent *e) override;

    /// Says the box must hold a whole number, once the focus has settled, unless a save says it meanwhile.
    void refuseLater();
    /// The refusal is being said by the window's save: the leave does not say it again.
    void refusalSaid() { m_refusing = false; }

private:
    bool keyRefused(int code);
    bool replacesZero(int code) const;
    void left();
    bool windowBeingDestroyed() const;

    QLineEdit *m_box;
    InputRule m_rule;
    int m_digits = 15;
    // Paise the user typed into a whole-rupee box, kept while the box shows that amount: what the program
    // puts there is not refused.
    std::optional<qint64> m_typedPaise;
    bool m_refusing = false;        // a refusal from leaving the box is on its way
    bool m_typedSinceFocus = false; // the user has typed since the box took the focus
    bool m_leftForWindow = false;   // the focus went to another window (a message), not to another field
    // The box's windows and frames as it takes the focus, each with its own class: all fully made by then.
    QList<std::pair<const QWidget *, const QMetaObject *>> m_ancestors;
};

void applyInputRule(QLineEdit *box, InputRule rule);
/// A box for a document kind's amount, on the rule the document's table gives its DOC_CODE.
void applyDocumentAmountRule(QLineEdit *box, const QString &docCode);
/// A figure box of the window, on the rule the table of figure boxes gives it (TypedFigures::ofBox); a box
/// the table does not name is a fault of the program, and stops it.
void applyFigureRule(QLineEdit *box, QStringView window);
/// The same for a box already inside its window (the nearest of its windows the table names).
void applyFigureRule(QLineEdit *box);
/// The input rule of a figure rule.
InputRule inputRuleFor(TypedFigures::Rule rule);
/// A rule of numbers a box holds as figures (money or a quantity): these hold at most 15 digits before their
/// point, the digits TypedFigures::read reads.
bool isFigureRule(InputRule rule);
/// The rule applyInputRule gave the box; none when it was given none.
std::optional<InputRule> inputRuleOf(const QLineEdit *box);
/// The figure a figure box holds as its rule takes it (a blank box as zero); nullopt while it is no number or
/// its rule refuses it, so that no total, date or word counts it. A box on no figure rule is read as an
/// amount.
std::optional<Money> takenFigure(const QLineEdit *box);

/// True when one of the boxes holds a figure its rule refuses: what is computed from them shows nothing
/// until the figure is mended.
bool holdsRefusedFigure(const QList<const QLineEdit *> &boxes);

/// "AMOUNT INR /- MUST BE A WHOLE NUMBER ....": a whole-rupee box refusing paise, named by its caption as the
/// user reads it (TextBounds::labelText). The caption is the label the box is the buddy of, else the box's
/// accessible name.
QString wholeAmountText(const QString &caption);
/// Before a save: the first box of the form, open for typing, whose figure its rule refuses is refused by
/// its caption, once, the focus on it, and the answer is false. A save asks this before it reads the boxes,
/// so nothing is stored other than the boxes show. A dialog the form opened is a window of its own, with its
/// own save.
bool figuresHold(QWidget *form);
/// The refusal figuresHold says, for a caller that shows refusals itself.
std::optional<Refusal> figuresRefusal(QWidget *form);
