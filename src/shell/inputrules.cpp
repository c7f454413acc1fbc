#include "shell/inputrules.h"

#include "core/keyfilters.h"
#include "core/textbounds.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace {

/// The box's text once a typed character has gone over the selection, and where the character goes.
struct TypedOver
{
    QString text;
    int at;
};
TypedOver typedOver(const QLineEdit *box)
{
    TypedOver t{box->text(), box->cursorPosition()};
    if (box->hasSelectedText()) {
        t.at = box->selectionStart();
        t.text.remove(t.at, box->selectedText().size());
    }
    return t;
}

// Whole rupees. A clerk types the point as a matter of course ("3086.00"): dropping it would keep the zeros
// as rupees and make the amount a hundredfold, so the point moves the typing into the paise instead.

/// A typed point: the cursor goes behind the point the box holds, or behind one put after the rupees; typed
/// before any rupee it comes as "0.", so the paise never count as rupees.
void pointIntoPaise(QLineEdit *box)
{
    const TypedOver t = typedOver(box);
    const qsizetype point = t.text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        if (t.at <= point) {
            box->deselect();
            box->setCursorPosition(int(box->text().indexOf(QLatin1Char('.'))) + 1);
        }
    } else if (std::any_of(t.text.begin(), t.text.end(), [](QChar c) { return c.isDigit(); })) {
        if (box->hasSelectedText())
            box->del();
        box->end(false);
        box->insert(QStringLiteral("."));
    } else {
        box->insert(QStringLiteral("0."));
    }
}

bool wholeAmountRefuses(QLineEdit *box, int code)
{
    if (code == '.') {
        pointIntoPaise(box);
        return true;
    }
    const TypedOver t = typedOver(box);
    return Allow_WholeAmount(t.text, t.at, code) == 0;
}

// Rupees and paise. A point the filter does not let in as typed still counts: before any rupee it stands
// for "0." (".75" is 75 paise, never 75 rupees), and typed in the rupees of a box that holds a point already
// it moves the typing behind that one. Where more than two places would stand behind it, it is refused.
bool amountRefuses(QLineEdit *box, int code)
{
    const TypedOver t = typedOver(box);
    if (Allow_Amount(t.text, t.at, code) != 0)
        return false;
    if (code != '.')
        return true;
    if (const qsizetype point = t.text.indexOf(QLatin1Char('.')); point >= 0) {
        if (t.at <= point) {
            box->deselect();
            box->setCursorPosition(int(box->text().indexOf(QLatin1Char('.'))) + 1);
        }
    } else if (t.at == 0 && t.text.size() <= 2) {
        box->insert(QStringLiteral("0."));
    }
    return true;
}

// Whole quantities. A point typed into a count stays in the box: dropped, the digits behind it would join
// the number ("45.5" as 455 km) without a word.
bool wholeQuantityRefuses(QLineEdit *box, int code)
{
    if (code != '.')
        return Allow_Digits(code) == 0;
    return typedOver(box).text.contains(QLatin1Char('.'));
}

/// The whole number a whole-quantity text stands for once zeros behind its point are gone; empty when
/// something else stands behind the point.
std::optional<QString> wholeQuantityForm(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0)
        return t;
    const QString behind = t.mid(point + 1);
    if (!std::all_of(behind.begin(), behind.end(), [](QChar c) { return c == QLatin1Char('0'); }))
        return std::nullopt;
    return t.left(point);
}

/// A text that is a zero in any of the forms a box shows it: "", "0", "0.00", a lone point.
bool isZeroText(const QString &text)
{
    const QString t = text.trimmed();
    return std::all_of(t.begin(), t.end(),
                       [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); }) &&
           t.count(QLatin1Char('.')) <= 1;
}

std::optional<qint64> paiseOf(const QString &text)
{
    const std::optional<Money> m = TypedFigures::read(TypedFigures::Rule::Amount, text);
    return m ? std::optional<qint64>(m->paise()) : std::nullopt;
}

/// The caption that names a box: the label it is the buddy of, else its accessible name (a box behind a tick
/// box, which can be no label's buddy).
QString captionOf(QLineEdit *box)
{
    if (QWidget *form = formOf(box))
        for (const QLabel *l : form->findChildren<QLabel *>())
            if (l->buddy() == box)
                return l->text();
    return box->accessibleName().isEmpty() ? QStringLiteral("AMOUNT") : box->accessibleName();
}

QString shapeOf(InputRule rule)
{
    switch (rule) {
    case InputRule::Digits:
        return QStringLiteral("\\d*");
    case InputRule::Amount:
    case InputRule::Quantity:
        return QStringLiteral("\\d*(\\.\\d{0,2})?");
    case InputRule::WholeAmount: // paise typed or pasted are let in, to be refused by name
    case InputRule::WholeQuantity:
        return QStringLiteral("\\d*(\\.\\d*)?");
    case InputRule::UpperCase:
        break;
    }
    return QString();
}

} // namespace

InputRuleBox::InputRuleBox(InputRule rule, QLineEdit *box) : QValidator(box), m_box(box), m_rule(rule)
{
    box->installEventFilter(this);
    if (!isFigureRule(rule))
        return;
    connect(box, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_typedSinceFocus = true;
        if (m_rule == InputRule::WholeAmount) {
            const std::optional<qint64> p = paiseOf(t);
            m_typedPaise = p && *p % 100 != 0 ? p : std::nullopt;
        }
    });
    connect(box, &QLineEdit::textChanged, this, [this](const QString &t) {
        // A text the program put there (a new record's zero) is no typing of the user's.
        if (!m_box->isModified())
            m_typedSinceFocus = false;
        if (m_typedPaise && paiseOf(t) != m_typedPaise)
            m_typedPaise.reset();
    });
    if (rule == InputRule::WholeAmount || rule == InputRule::WholeQuantity)
        connect(box, &QLineEdit::editingFinished, this, [this] { left(); });
}

InputRuleBox *InputRuleBox::of(const QLineEdit *box)
{
    return box ? box->findChild<InputRuleBox *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

std::optional<TypedFigures::Rule> InputRuleBox::figureRule() const
{
    switch (m_rule) {
    case InputRule::Amount:
        return TypedFigures::Rule::Amount;
    case InputRule::WholeAmount:
        return TypedFigures::Rule::WholeAmount;
    case InputRule::Quantity:
        return TypedFigures::Rule::Quantity;
    case InputRule::WholeQuantity:
        return TypedFigures::Rule::WholeQuantity;
    case InputRule::Digits:
    case InputRule::UpperCase:
        break;
    }
    return std::nullopt;
}

bool InputRuleBox::holdsRefusedFigure() const
{
    if (m_rule == InputRule::WholeQuantity)
        return !wholeQuantityForm(m_box->text());
    return m_rule == InputRule::WholeAmount && m_typedPaise && paiseOf(m_box->text()) == m_typedPaise;
}

std::optional<Money> InputRuleBox::taken() const
{
    if (holdsRefusedFigure())
        return std::nullopt;
    return TypedFigures::readOrZero(figureRule().value_or(TypedFigures::Rule::Amount), m_box->text());
}

QValidator::State InputRuleBox::validate(QString &input, int &) const
{
    if (m_rule == InputRule::UpperCase) {
        for (QChar &c : input)
            if (c >= 'a' && c <= 'z')
                c = QChar(c.unicode() - 32);
        return Acceptable;
    }
    // A figure holds no more digits before its point than TypedFigures::read reads: a longer one would be no
    // number to the window that reads it, and be kept as 0.
    if (isFigureRule(m_rule)) {
        const QString t = input.trimmed();
        const qsizetype point = t.indexOf(QLatin1Char('.'));
        if ((point < 0 ? t.size() : point) > m_digits)
            return Invalid;
    }
    static const QRegularExpression shapes[] = {
        QRegularExpression(QRegularExpression::anchoredPattern(shapeOf(InputRule::Digits))),
        QRegularExpression(QRegularExpression::anchoredPattern(shapeOf(InputRule::Amount))),
        QRegularExpression(QRegularExpression::anchoredPattern(shapeOf(InputRule::WholeAmount)))};
    const QRegularExpression &shape = m_rule == InputRule::Digits ? shapes[0]
                                      : m_rule == InputRule::Amount || m_rule == InputRule::Quantity
                                          ? shapes[1]
                                          : shapes[2];
    return shape.match(input).hasMatch() ? Acceptable : Invalid;
}

bool InputRuleBox::replacesZero(int code) const
{
    // A box showing its zero that the user has not typed into since it took the focus: the first digit or
    // point starts the new number, wherever the caret stands, so no digit joins the zero shown.
    return isFigureRule(m_rule) && (code == '.' || (code >= '0' && code <= '9')) && !m_typedSinceFocus &&
           !m_box->isReadOnly() && isZeroText(m_box->text());
}

bool InputRuleBox::keyRefused(int code)
{
    if (replacesZero(code))
        m_box->selectAll();
    switch (m_rule) {
    case InputRule::Digits:
        return Allow_Digits(code) == 0;
    case InputRule::WholeAmount:
        if (m_box->isReadOnly())
            return code == '.' || Allow_Digits(code) == 0;
        return wholeAmountRefuses(m_box, code);
    case InputRule::Amount:
    case InputRule::Quantity:
        if (m_box->isReadOnly())
            return Allow_Digits(code) == 0;
        return amountRefuses(m_box, code);
    case InputRule::WholeQuantity:
        return wholeQuantityRefuses(m_box, code);
    case InputRule::UpperCase: {
        int up = code;
        Upper_Case(up);
        if (up != code) {
            m_box->insert(QString(QChar(up)));
            return true;
        }
        return false;
    }
    }
    return false;
}

bool InputRuleBox::eventFilter(QObject *o, QEvent *e)
{
    if (o != m_box)
        return false;
    if (e->type() == QEvent::FocusIn) {
        m_ancestors.clear();
        for (const QWidget *w = m_box->parentWidget(); w; w = w->parentWidget())
            m_ancestors.append({w, w->metaObject()});
        m_typedSinceFocus = false;
        m_leftForWindow = false;
        return false;
    }
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        m_leftForWindow = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        return windowBeingDestroyed(); // no leave handling then
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *ke = static_cast<QKeyEvent *>(e);
    const QString text = ke->text();
    if (text.size() != 1 || ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false; // navigation, shortcuts: the validator guards what a paste brings
    const int code = text.at(0).unicode();
    if (code < 32 && code != 8)
        return false;
    return keyRefused(code);
}

/// True once the destruction of a window or frame holding the box has begun: its own class's destructor has
/// run, so it no longer is what it was, and the leave handlers of its boxes (the rule's and the window's)
/// would run on a window half gone. The focus leaves a box then as the window is hidden.
bool InputRuleBox::windowBeingDestroyed() const
{
    qsizetype i = 0;
    for (const QWidget *w = m_box->parentWidget(); w && i < m_ancestors.size(); w = w->parentWidget(), ++i)
        if (w == m_ancestors.at(i).first && w->metaObject() != m_ancestors.at(i).second)
            return true;
    return false;
}

/// Leaving a box the user changed: a whole-rupee box loses a point with no paise behind it, a whole quantity
/// its zeros behind the point, so the box takes its own form; a figure the rule refuses is refused by the
/// box's caption, the focus back in the box and the text as typed. A focus gone to another window (a
/// message the window shows, a save's refusal among them) is no leave: the focus comes back to the box.
void InputRuleBox::left()
{
    const QString t = m_box->text().trimmed();
    if (m_rule == InputRule::WholeAmount) {
        if (m_box->isModified() && t.endsWith(QLatin1Char('.'))) {
            m_box->setText(t.chopped(1));
            return;
        }
    } else {
        if (!m_box->isModified() || m_box->isReadOnly())
            return;
        if (const std::optional<QString> whole = wholeQuantityForm(t)) {
            if (*whole != m_box->text())
                m_box->setText(*whole);
            return;
        }
    }
    if (holdsRefusedFigure() && !m_leftForWindow)
        refuseLater();
}

void InputRuleBox::refuseLater()
{
    // Said once the focus has settled: a message box opened in the middle of a focus change would take the
    // focus from the box it gives back.
    if (m_refusing)
        return;
    m_refusing = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_refusing)
            return;
        m_refusing = false;
        if (!m_box->isVisible() || !holdsRefusedFigure())
            return;
        Msg::info(wholeAmountText(captionOf(m_box)));
        m_box->setFocus();
    });
}

void applyInputRule(QLineEdit *box, InputRule rule)
{
    if (InputRuleBox *old = InputRuleBox::of(box)) {
        box->removeEventFilter(old);
        old->deleteLater();
        old->setParent(nullptr);
    }
    auto *ruled = new InputRuleBox(rule, box);
    box->setValidator(ruled);
    guardTextInput(box);
}

void applyDocumentAmountRule(QLineEdit *box, const QString &docCode)
{
    applyInputRule(box, inputRuleFor(TypedFigures::ofDocument(docCode)));
}

void applyFigureRule(QLineEdit *box, QStringView window)
{
    const std::optional<TypedFigures::Rule> rule = TypedFigures::ofBox(window, box->objectName());
    if (!rule)
        qFatal("%s: %s holds a figure the table of figure boxes does not name", qPrintable(window.toString()),
               qPrintable(box->objectName()));
    applyInputRule(box, inputRuleFor(*rule));
}

void applyFigureRule(QLineEdit *box)
{
    // The window the box is made in: the nearest one the table names (a window made inside the main window
    // has that for its parent before it is shown in a frame of its own).
    for (const QWidget *w = box->parentWidget(); w; w = w->parentWidget()) {
        const QString name = w->objectName();
        const auto &table = TypedFigures::boxes();
        if (std::any_of(table.begin(), table.end(),
                        [&name](const TypedFigures::Box &b) { return b.window == name; }))
            return applyFigureRule(box, name);
    }
    applyFigureRule(box, box->window()->objectName());
}

InputRule inputRuleFor(TypedFigures::Rule rule)
{
    switch (rule) {
    case TypedFigures::Rule::Amount:
        return InputRule::Amount;
    case TypedFigures::Rule::WholeAmount:
        return InputRule::WholeAmount;
    case TypedFigures::Rule::Quantity:
        return InputRule::Quantity;
    case TypedFigures::Rule::WholeQuantity:
        return InputRule::WholeQuantity;
    }
    return InputRule::Amount;
}

bool isFigureRule(InputRule rule)
{
    return rule == InputRule::Amount || rule == InputRule::WholeAmount || rule == InputRule::Quantity ||
           rule == InputRule::WholeQuantity;
}

std::optional<InputRule> inputRuleOf(const QLineEdit *box)
{
    if (const InputRuleBox *r = InputRuleBox::of(box))
        return r->rule();
    return std::nullopt;
}

std::optional<Money> takenFigure(const QLineEdit *box)
{
    if (const InputRuleBox *r = InputRuleBox::of(box); r && r->figureRule())
        return r->taken();
    return TypedFigures::readOrZero(TypedFigures::Rule::Amount, box->text());
}

bool holdsRefusedFigure(const QList<const QLineEdit *> &boxes)
{
    return std::any_of(boxes.begin(), boxes.end(), [](const QLineEdit *b) {
        const InputRuleBox *r = InputRuleBox::of(b);
        return r && r->holdsRefusedFigure();
    });
}

QString wholeAmountText(const QString &caption)
{
    return QStringLiteral("%1 MUST BE A WHOLE NUMBER ....").arg(TextBounds::labelText(caption));
}

static QLineEdit *refusedFigureBox(QWidget *form)
{
    for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
        InputRuleBox *r = InputRuleBox::of(box);
        if (!r || box->window() != form->window() || !box->isEnabled() || box->isReadOnly() ||
            !r->holdsRefusedFigure())
            continue;
        r->refusalSaid(); // a refusal on its way from leaving the box is said here, once
        return box;
    }
    return nullptr;
}

std::optional<Refusal> figuresRefusal(QWidget *form)
{
    if (QLineEdit *box = refusedFigureBox(form))
        return Refusal(wholeAmountText(captionOf(box)), box->objectName());
    return std::nullopt;
}

bool figuresHold(QWidget *form)
{
    QLineEdit *box = refusedFigureBox(form);
    if (!box)
        return true;
    Msg::info(wholeAmountText(captionOf(box)));
    box->setFocus();
    return false;
}
