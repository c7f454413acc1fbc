#include "shell/windowroutines.h"

#include "core/fields.h"
#include "core/keyfilters.h"
#include "core/money.h"
#include "core/refusal.h"
#include "core/textbounds.h"
#include "shell/messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <optional>

QString wholeAmountText(const QString &caption)
{
    return QStringLiteral("%1 MUST BE A WHOLE NUMBER ....").arg(TextBounds::labelText(caption));
}

QColor colorFromBgr(quint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QColor readOnlyBackColor()
{
    return colorFromBgr(0xFFFFC0);
}

void setReadOnlyLook(QLineEdit *box, bool readOnly)
{
    box->setReadOnly(readOnly);
    const QColor back = readOnly ? readOnlyBackColor() : QApplication::palette().color(QPalette::Base);
    // Windows set the look of every box on each record they load: a palette set again unchanged still costs
    // the box a round of palette resolving.
    if (box->palette().color(QPalette::Base) == back)
        return;
    QPalette p = box->palette();
    p.setColor(QPalette::Base, back);
    box->setPalette(p);
}

void Center_Form(QWidget *window, QWidget *container)
{
    if (!window)
        return;
    QRect area;
    if (!container) {
        QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    } else {
        area = container->frameGeometry();
    }
    const QSize size = window->frameGeometry().size();
    const int left = area.left() + (area.width() - size.width()) / 2;
    const int top = area.top() + (area.height() - size.height()) / 2;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        // Children of the main window count from its work area.
        const QSize inner = sub->mdiArea() ? sub->mdiArea()->viewport()->size() : area.size();
        sub->move((inner.width() - sub->width()) / 2, (inner.height() - sub->height()) / 2);
        return;
    }
    window->move(left, top);
}

namespace {

class SelectOnFocus : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            if (auto *le = qobject_cast<QLineEdit *>(o))
                QTimer::singleShot(0, le, [le] { le->selectAll(); });
            else if (auto *de = qobject_cast<QAbstractSpinBox *>(o))
                QTimer::singleShot(0, de, [de] { de->selectAll(); });
        }
        return false;
    }
};

// Whole rupees. A clerk types the point as a matter of course ("3086.00"): dropping it would keep the zeros
// as rupees and make the amount a hundredfold, so the point moves the typing into the paise instead. Paise
// stand as typed (two places at most): zeros are taken, any other figure is refused by the box's caption
// when it is left or its window saves, the text left for the clerk to mend.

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

/// True when the typed character must not reach the box.
bool wholeAmountRefuses(QLineEdit *box, int code)
{
    if (code == '.') {
        if (box && !box->isReadOnly())
            pointIntoPaise(box);
        return true;
    }
    if (!box)
        return Allow_Digits(code) == 0;
    const TypedOver t = typedOver(box);
    return Allow_WholeAmount(t.text, t.at, code) == 0;
}

// Rupees and paise. A point the filter does not let in as typed still counts: before any rupee it stands
// for "0." (".75" is 75 paise, never 75 rupees), and typed in the rupees of a box that holds a point already
// it moves the typing behind that one. Where more than two places would stand behind it, it is refused.
bool amountRefuses(QLineEdit *box, int code)
{
    if (!box)
        return Allow_Digits(code) == 0;
    const TypedOver t = typedOver(box);
    if (Allow_Amount(t.text, t.at, code) != 0)
        return false;
    if (code != '.' || box->isReadOnly())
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

// The paise a clerk typed into a whole-rupee box, kept on the box while it shows that amount: what the
// program puts there (a row brought in with paise, a saved amount shown) is not refused; the box's own
// two-decimal form of what was typed ("12.5" left as "12.50") is still the clerk's amount.
const char *const TypedPaise = "wholeAmountTypedPaise";

std::optional<qint64> paiseOf(const QString &text)
{
    const std::optional<Money> m = FieldValues::readAmount(text);
    return m ? std::optional<qint64>(m->paise()) : std::nullopt;
}

void noteTyped(QLineEdit *box, const QString &text)
{
    const std::optional<qint64> p = paiseOf(text);
    box->setProperty(TypedPaise, p && *p % 100 != 0 ? QVariant(*p) : QVariant());
}

void forgetTypedUnlessShown(QLineEdit *box, const QString &text)
{
    const QVariant typed = box->property(TypedPaise);
    if (typed.isValid() && paiseOf(text) != typed.toLongLong())
        box->setProperty(TypedPaise, QVariant());
}

bool holdsTypedPaise(const QLineEdit *box)
{
    const QVariant typed = box->property(TypedPaise);
    return typed.isValid() && paiseOf(box->text()) == typed.toLongLong();
}

const char *const InputRuleProperty = "inputRule";
const char *const Refusing = "figureRefusing";

// Whole quantities. A point typed into a count stays in the box: dropped, the digits behind it would join
// the number ("45.5" as 455 km) without a word.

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

/// True when the box holds a figure its rule refuses: paise the user typed into a whole-rupee box, or a
/// fraction in a whole quantity.
bool holdsRefusedFigure(const QLineEdit *box)
{
    if (inputRuleOf(box) == InputRule::WholeQuantity)
        return !wholeQuantityForm(box->text());
    return holdsTypedPaise(box);
}

/// Says the box must hold a whole number, once the focus has settled (a message box opened in the middle of
/// a focus change would take the focus from the box it gives back), and puts the focus back in it; unless
/// a save has said it meanwhile, the window was closed or the figure mended.
void refuseLater(QLineEdit *box)
{
    if (box->property(Refusing).toBool())
        return;
    box->setProperty(Refusing, true);
    QTimer::singleShot(0, box, [box] {
        if (!box->property(Refusing).toBool())
            return;
        box->setProperty(Refusing, false);
        if (!box->isVisible() || !holdsRefusedFigure(box))
            return;
        Msg::info(wholeAmountText(captionOf(box)));
        box->setFocus();
    });
}

/// Leaving a whole-rupee box the user changed: a point with no paise behind it goes, so the box takes its
/// own form as for the rupees typed; paise other than zeros the clerk typed or pasted are refused by the
/// box's caption, and the focus goes back to it with the text as typed.
void wholeAmountLeft(QLineEdit *box)
{
    const QString t = box->text().trimmed();
    if (box->isModified() && t.endsWith(QLatin1Char('.'))) {
        box->setText(t.chopped(1));
        return;
    }
    if (holdsTypedPaise(box))
        refuseLater(box);
}

void wholeQuantityLeft(QLineEdit *box)
{
    if (!box->isModified() || box->isReadOnly())
        return;
    if (const std::optional<QString> whole = wholeQuantityForm(box->text())) {
        if (*whole != box->text())
            box->setText(*whole);
        return;
    }
    refuseLater(box);
}

/// True when the typed character must not reach a whole-quantity box: digits go in, and one point.
bool wholeQuantityRefuses(QLineEdit *box, int code)
{
    if (code != '.' || !box)
        return Allow_Digits(code) == 0;
    return typedOver(box).text.contains(QLatin1Char('.'));
}

class KeyRuleFilter : public QObject
{
public:
    KeyRuleFilter(InputRule rule, QObject *parent) : QObject(parent), m_rule(rule) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            m_ancestors = ancestorsOf(static_cast<QWidget *>(o));
            return false;
        }
        if (e->type() == QEvent::FocusOut)
            return windowBeingDestroyed(static_cast<QWidget *>(o)); // no leave handling then
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *ke = static_cast<QKeyEvent *>(e);
        const QString text = ke->text();
        if (text.size() != 1 || ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false; // navigation, shortcuts: the validator guards what a paste brings
        int code = text.at(0).unicode();
        if (code < 32 && code != 8)
            return false;
        auto *box = qobject_cast<QLineEdit *>(o);
        switch (m_rule) {
        case InputRule::Digits:
            return Allow_Digits(code) == 0;
        case InputRule::WholeAmount:
            return wholeAmountRefuses(box, code);
        case InputRule::Amount:
        case InputRule::Quantity:
            return amountRefuses(box, code);
        case InputRule::WholeQuantity:
            return wholeQuantityRefuses(box, code);
        case InputRule::Decimal: {
            const QString current = box ? box->text().trimmed() : QString();
            return Allow_NumDot(code) == 0 || Allow_Decimal(current, code) == 0;
        }
        case InputRule::UpperDigits:
        case InputRule::UpperCase: {
            int up = code;
            Upper_Case(up);
            if (up != code && box) {
                box->insert(QString(QChar(up)));
                return true;
            }
            return false;
        }
        }
        return false;
    }

private:
    // The box's windows and frames as it takes the focus, each with its own class: all fully made by then.
    using Ancestors = QList<std::pair<const QWidget *, const QMetaObject *>>;
    static Ancestors ancestorsOf(const QWidget *box)
    {
        Ancestors chain;
        for (const QWidget *w = box->parentWidget(); w; w = w->parentWidget())
            chain.append({w, w->metaObject()});
        return chain;
    }
    /// True once the destruction of a window or frame holding the box has begun: its own class's destructor
    /// has run, so it no longer is what it was, and the leave handlers of its boxes (the rule's and the
    /// window's) would run on a window half gone. The focus leaves a box then as the window is hidden.
    bool windowBeingDestroyed(const QWidget *box) const
    {
        const Ancestors now = ancestorsOf(box);
        for (qsizetype i = 0; i < now.size() && i < m_ancestors.size(); ++i)
            if (now.at(i).first == m_ancestors.at(i).first && now.at(i).second != m_ancestors.at(i).second)
                return true;
        return false;
    }

    Ancestors m_ancestors;
    InputRule m_rule;
};

class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        for (QChar &c : input)
            if (c >= 'a' && c <= 'z')
                c = QChar(c.unicode() - 32);
        return Acceptable;
    }
};

// Strips control characters before the box's own validator judges the text; QLineEdit hands the validator
// every change (keys, input methods, paste, drop) before the text is taken.
class ControlCharacterGuard : public QValidator
{
public:
    ControlCharacterGuard(const QValidator *inner, QObject *parent) : QValidator(parent), m_inner(inner) {}
    State validate(QString &input, int &pos) const override
    {
        const QString clean = withoutControlCharacters(input);
        if (clean.size() != input.size()) {
            pos -= int(input.left(pos).size() - withoutControlCharacters(input.left(pos)).size());
            input = clean;
        }
        return m_inner ? m_inner->validate(input, pos) : Acceptable;
    }
    void fixup(QString &input) const override
    {
        input = withoutControlCharacters(input);
        if (m_inner)
            m_inner->fixup(input);
    }
    const QValidator *inner() const { return m_inner; }

private:
    QPointer<const QValidator> m_inner;
};

// A figure holds no more digits before its point than Money::parse reads: a longer one would be no number
// to the window that reads it, and be kept as 0.
class FigureDigitsCap : public QValidator
{
public:
    static constexpr int Digits = 15;
    FigureDigitsCap(const QValidator *inner, QObject *parent) : QValidator(parent), m_inner(inner) {}
    State validate(QString &input, int &pos) const override
    {
        const QString t = input.trimmed();
        const qsizetype point = t.indexOf(QLatin1Char('.'));
        if ((point < 0 ? t.size() : point) > Digits)
            return Invalid;
        return m_inner ? m_inner->validate(input, pos) : Acceptable;
    }
    void fixup(QString &input) const override
    {
        if (m_inner)
            m_inner->fixup(input);
    }

private:
    QPointer<const QValidator> m_inner;
};

class GuardOnPolish : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Polish)
            if (auto *box = qobject_cast<QLineEdit *>(o))
                guardTextInput(box);
        return false;
    }
};

QLineEdit *refusedFigureBox(QWidget *form)
{
    for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
        if (box->window() != form->window() || !box->isEnabled() || box->isReadOnly() ||
            !holdsRefusedFigure(box))
            continue;
        box->setProperty(Refusing, false); // a refusal on its way from leaving the box is said here, once
        return box;
    }
    return nullptr;
}

} // namespace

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

QWidget *formOf(QWidget *w)
{
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

QWidget *nextField(QWidget *from)
{
    QWidget *form = formOf(from);
    // A box's own parts (the line edit inside a time or spin box) are not the next field.
    QWidget *next = from->nextInFocusChain();
    while (next && next != from &&
           (!next->isEnabled() || !next->isVisible() || next->focusPolicy() == Qt::NoFocus ||
            from->isAncestorOf(next) || next->focusProxy() || formOf(next) != form))
        next = next->nextInFocusChain();
    return next == from ? nullptr : next;
}

namespace {

class EnterMovesFocus : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *ke = static_cast<QKeyEvent *>(e);
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            return false;
        if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->view() && cb->view()->isVisible())
            return false;
        if (QWidget *next = nextField(w))
            next->setFocus(Qt::TabFocusReason);
        return true;
    }
};

} // namespace

void Select_Text(QWidget *box)
{
    static SelectOnFocus *filter = new SelectOnFocus(qApp);
    box->installEventFilter(filter);
}

void guardTextInput(QLineEdit *box)
{
    // A spin box's or date box's own line edit: its validator is the box's own and lets no control through.
    if (qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
        return;
    const QValidator *current = box->validator();
    if (dynamic_cast<const ControlCharacterGuard *>(current))
        return;
    box->setValidator(new ControlCharacterGuard(current, box));
}

void installTextInputGuard()
{
    static GuardOnPolish *guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new GuardOnPolish(qApp);
    qApp->installEventFilter(guard);
}

void applyInputRule(QLineEdit *box, InputRule rule)
{
    box->installEventFilter(new KeyRuleFilter(rule, box));
    switch (rule) {
    case InputRule::Digits:
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), box));
        break;
    case InputRule::Decimal:
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("(\\d+(\\.\\d*)?)?"), box));
        break;
    case InputRule::WholeAmount:
        // Paise typed or pasted are let in, to be refused by name when the box is left or its window saves.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("(\\d+(\\.\\d*)?)?"), box));
        QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &t) { noteTyped(box, t); });
        QObject::connect(box, &QLineEdit::textChanged, box,
                         [box](const QString &t) { forgetTypedUnlessShown(box, t); });
        QObject::connect(box, &QLineEdit::editingFinished, box, [box] { wholeAmountLeft(box); });
        break;
    case InputRule::Amount:
    case InputRule::Quantity:
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*(\\.\\d{0,2})?"), box));
        break;
    case InputRule::UpperCase:
        box->setValidator(new UpperCaseValidator(box));
        break;
    case InputRule::UpperDigits:
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Z0-9]*"), box));
        break;
    case InputRule::WholeQuantity:
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*(\\.\\d*)?"), box));
        QObject::connect(box, &QLineEdit::editingFinished, box, [box] { wholeQuantityLeft(box); });
        break;
    }
    if (isFigureRule(rule))
        box->setValidator(new FigureDigitsCap(box->validator(), box));
    box->setProperty(InputRuleProperty, int(rule));
    guardTextInput(box);
}

bool isFigureRule(InputRule rule)
{
    return rule == InputRule::Amount || rule == InputRule::WholeAmount || rule == InputRule::Quantity ||
           rule == InputRule::WholeQuantity || rule == InputRule::Decimal;
}

std::optional<InputRule> inputRuleOf(const QLineEdit *box)
{
    const QVariant v = box->property(InputRuleProperty);
    return v.isValid() ? std::optional(InputRule(v.toInt())) : std::nullopt;
}

// When an action disables the box that had the focus (a save locks the fields), the focus would leave the
// window and its keys (F2, Esc ...) would do nothing until a click: it moves on to the next enabled field.
static void keepFocusInForms()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *old, QWidget *now) {
        if (now || !old || old->isEnabled())
            return;
        QPointer<QWidget> lost(old);
        QTimer::singleShot(0, qApp, [lost] {
            if (!lost || QApplication::focusWidget())
                return;
            if (QWidget *next = nextField(lost)) {
                next->setFocus(Qt::OtherFocusReason);
            } else if (QWidget *form = formOf(lost)) {
                if (form->focusPolicy() == Qt::NoFocus)
                    form->setFocusPolicy(Qt::StrongFocus);
                form->setFocus(Qt::OtherFocusReason);
            }
        });
    });
}

// The window's one Enter rule, made when first asked for.
static QObject *enterFilter(QWidget *window)
{
    const QString name = QStringLiteral("EnterMovesFocus");
    if (QObject *filter = window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return filter;
    auto *filter = new EnterMovesFocus(window);
    filter->setObjectName(name);
    return filter;
}

static void wireEnter(QWidget *window, WindowKeyOptions options)
{
    keepFocusInForms();
    if (!options.enterMovesFocus)
        return;
    QObject *filter = enterFilter(window);
    const auto boxes = window->findChildren<QWidget *>();
    for (QWidget *w : boxes) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QAbstractSpinBox *>(w)) {
            if (qobject_cast<QLineEdit *>(w) && qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                continue; // the spin box's own line edit
            if (qobject_cast<QLineEdit *>(w) && qobject_cast<QComboBox *>(w->parentWidget()))
                continue;
            w->installEventFilter(filter);
        }
    }
}

void enterMovesOn(QWidget *window, const QList<QWidget *> &widgets)
{
    QObject *filter = enterFilter(window);
    for (QWidget *w : widgets)
        if (w)
            w->installEventFilter(filter);
}

static void wireKeys(QWidget *window, int count, const std::function<void(int)> &press)
{
    auto add = [window](const QKeySequence &key, std::function<void()> fn) {
        auto *sc = new QShortcut(key, window);
        sc->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(sc, &QShortcut::activated, window, fn);
    };
    add(QKeySequence(Qt::Key_Escape), [window, count, press] {
        if (count > 0)
            press(0);
        else
            window->close();
    });
    for (int i = 1; i < count && i < 12; ++i)
        add(QKeySequence(Qt::Key_F1 + i), [press, i] { press(i); });
}

void installWindowKeys(QWidget *window, const QList<QAction *> &toolbar, WindowKeyOptions options)
{
    wireKeys(window, toolbar.size(), [toolbar](int i) {
        QAction *a = toolbar.at(i);
        if (a && a->isEnabled() && a->isVisible())
            a->trigger();
    });
    wireEnter(window, options);
}

void installWindowKeys(QWidget *window, const QList<QAbstractButton *> &toolbar, WindowKeyOptions options)
{
    wireKeys(window, toolbar.size(), [toolbar](int i) {
        QAbstractButton *b = toolbar.at(i);
        if (b && b->isEnabled() && b->isVisible())
            b->click();
    });
    wireEnter(window, options);
}
