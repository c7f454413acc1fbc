#include "shell/windowroutines.h"

#include "core/keyfilters.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <optional>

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

} // namespace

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
