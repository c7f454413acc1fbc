#include "shell/registerwindow.h"

#include "shell/gridview.h"

#include "core/counters.h"
#include "core/db.h"
#include "core/refusal.h"
#include "shell/menutable.h"
#include "shell/messages.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>
#include <array>
#include <optional>

namespace RegisterWindow {

static QStyle::StandardPixmap pictureFor(const QString &tip)
{
    if (tip.startsWith("Close"))
        return QStyle::SP_DialogCloseButton;
    if (tip.startsWith("New"))
        return QStyle::SP_FileIcon;
    if (tip.startsWith("Save"))
        return QStyle::SP_DialogSaveButton;
    if (tip.startsWith("Delete"))
        return QStyle::SP_TrashIcon;
    return QStyle::SP_FileDialogDetailedView;
}

QToolBar *makePictureToolbar(QWidget *window, const QList<ToolbarButton> &buttons)
{
    auto *bar = new QToolBar(window);
    bar->setObjectName("Toolbar1");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(24, 24));
    for (int i = 0; i < buttons.size(); ++i) {
        const ToolbarButton &b = buttons.at(i);
        QAction *a = bar->addAction(window->style()->standardIcon(b.picture), b.tip.section(" {", 0, 0));
        a->setToolTip(b.tip);
        a->setObjectName(QStringLiteral("Toolbar1_Button%1").arg(i + 1));
    }
    return bar;
}

QToolBar *makeToolbar(QWidget *window, const QStringList &tips)
{
    QList<ToolbarButton> buttons;
    for (const QString &tip : tips)
        buttons.append({pictureFor(tip), tip});
    return makePictureToolbar(window, buttons);
}

QToolBar *makeToolbar(QWidget *window, const QStringList &tips, std::function<void(int button)> onClick)
{
    QToolBar *bar = makeToolbar(window, tips);
    onToolbarClick(bar, std::move(onClick));
    return bar;
}

void onToolbarClick(QToolBar *bar, std::function<void(int button)> onClick)
{
    const QList<QAction *> actions = bar->actions();
    for (int i = 0; i < actions.size(); ++i)
        QObject::connect(actions.at(i), &QAction::triggered, bar, [onClick, i] { onClick(i + 1); });
}

namespace {
class CentreOnFirstShow : public QObject
{
public:
    CentreOnFirstShow(QObject *parent, std::optional<QPointer<QWidget>> over = std::nullopt)
        : QObject(parent), m_over(over)
    {
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            auto *w = static_cast<QWidget *>(o);
            if (m_over)
                Center_Form(w, m_over->data());
            else if (w->parentWidget())
                Center_Form(w, w->parentWidget()->window());
            w->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::optional<QPointer<QWidget>> m_over;
};
} // namespace

void centreOnFirstShow(QWidget *window)
{
    window->installEventFilter(new CentreOnFirstShow(window));
}

void centreOnFirstShow(QWidget *window, QWidget *over)
{
    window->installEventFilter(new CentreOnFirstShow(window, QPointer<QWidget>(over)));
}

QGroupBox *makeGridFrame(QWidget *parent, const QString &caption, GridView *&grid)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName("Frame2");
    grid = new GridView(frame);
    (new QVBoxLayout(frame))->addWidget(grid);
    return frame;
}

QLabel *makeReadOnlyLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Plain);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, readOnlyBackColor());
    label->setPalette(p);
    label->setMinimumHeight(21);
    return label;
}

void limitLength(QPlainTextEdit *box, int maxLength)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const int excess = box->document()->characterCount() - 1 - maxLength;
        if (excess <= 0)
            return;
        // What went past the limit is what was just typed or pasted, before the cursor; a text set whole
        // loses its end.
        QTextCursor c = box->textCursor();
        const int end = c.position() >= excess ? c.position() : box->document()->characterCount() - 1;
        c.setPosition(end - excess);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        box->setTextCursor(c);
    });
}

QString idText(qint64 id)
{
    return " " + QString::number(id);
}

qint64 idOf(const QLabel *label)
{
    return label ? label->text().trimmed().toLongLong() : 0;
}

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

QString unexpectedFailureText(const char *what)
{
    const QString detail = what ? QString::fromUtf8(what).trimmed() : QString();
    return detail.isEmpty() ? NotSavedText : NotSavedText + QStringLiteral("\r\n") + detail;
}

// The window a save was made in: the nearest holder of a window's name ("frm_...").
static QWidget *namedWindow(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (w->objectName().startsWith(QLatin1String("frm_")))
            return w;
    return widget;
}

// The list whose entry shows a document of this code ("LIST FUND RECEIVE DEBIT ( FRDB03 )"); empty when no
// list of the menu names the code.
static QString listOfCode(const QString &code)
{
    const QRegularExpression named(QStringLiteral("\\(\\s*%1\\s*\\)").arg(QRegularExpression::escape(code)));
    for (const MenuTable::Item &item : MenuTable::items())
        if (item.kind == MenuTable::Kind::Window &&
            QLatin1String(item.window).startsWith(QLatin1String("frm_Lst")) &&
            named.match(QString::fromUtf8(item.caption)).hasMatch())
            return MenuTable::plainCaption(QString::fromUtf8(item.caption));
    return {};
}

// The documents' code the window draws its numbers under comes first; else one that a list shows.
static SavedDocument documentToName(const QList<SavedDocument> &documents, const QString &counterCode)
{
    for (const SavedDocument &d : documents)
        if (d.code == counterCode.trimmed())
            return d;
    for (const SavedDocument &d : documents)
        if (!listOfCode(d.code).isEmpty())
            return d;
    return documents.constFirst();
}

// A list window's caption as its menu entry gives it; empty for a window the menu does not open.
static QString listCaption(const QString &windowName)
{
    const MenuTable::Item *entry = MenuTable::findByWindow(windowName);
    return entry ? MenuTable::plainCaption(QString::fromUtf8(entry->caption)) : QString();
}

namespace {
// What a save wrote, as the office names it, and where to look for it.
struct SavedName
{
    QString name;
    // What may be in the database when the server cannot tell yet: every document the save wrote, the one
    // `name` names first, so that none of them is entered again.
    QString everything;
    qsizetype count = 1; // how many documents `everything` names
    QString whereToLook;
};
} // namespace

static SavedName savedName(QWidget *window, const QList<SavedDocument> &documents, const SaveNaming &naming)
{
    // The registers whose records a list of their own shows.
    static const QHash<QString, QString> registerLists{{"frm_Customer", "frm_LstCustomers"},
                                                       {"frm_VehicleOwner", "frm_LstVO"},
                                                       {"frm_Vehicle_Registration", "frm_LstVehicles"},
                                                       {"frm_Vehicle_Driver_Registration", "frm_LstDrivers"},
                                                       {"frm_BookingRegister_Add", "frm_BookingRegister"}};
    // The documents whose list does not carry their code in its caption.
    static const QHash<QString, QString> codeLists{{"VHS001", "frm_LstDutySheet"}};
    const auto list = [](const QString &caption) { return QStringLiteral("the list \"%1\"").arg(caption); };
    QWidget *named = namedWindow(window);
    const QString windowName = named ? named->objectName() : QString();
    SavedName out;
    QString code = naming.code.trimmed();
    if (!naming.name.isEmpty())
        out.name = naming.name;
    if (!documents.isEmpty()) {
        const SavedDocument d = documentToName(documents, naming.counterCode);
        if (out.name.isEmpty()) {
            out.name = SavedDocument::names({d});
            QList<SavedDocument> every{d};
            for (const SavedDocument &other : documents)
                if (!(other == d))
                    every << other;
            out.everything = SavedDocument::names(every);
            out.count = every.size();
        }
        if (code.isEmpty())
            code = d.code;
    } else if (out.name.isEmpty()) {
        out.name = naming.number <= 0 ? QStringLiteral("What this action wrote")
                   : code.isEmpty()   ? QStringLiteral("No %1").arg(naming.number)
                                      : QStringLiteral("%1 No %2").arg(code).arg(naming.number);
    }
    if (out.everything.isEmpty())
        out.everything = out.name;
    QString caption = listCaption(naming.listWindow);
    if (caption.isEmpty() && !code.isEmpty())
        caption = codeLists.contains(code) ? listCaption(codeLists.value(code)) : listOfCode(code);
    // Every money document is in the listing of all of them.
    if (caption.isEmpty() && !documents.isEmpty())
        caption = QStringLiteral("CREDIT-DEBIT LISTING");
    if (caption.isEmpty())
        caption = listCaption(registerLists.value(windowName));
    if (!caption.isEmpty()) {
        out.whereToLook = list(caption);
        return out;
    }
    const QString title = !listCaption(windowName).isEmpty() ? listCaption(windowName)
                          : named                            ? named->windowTitle().trimmed()
                                                             : QString();
    out.whereToLook =
        title.isEmpty() ? QStringLiteral("its window") : QStringLiteral("the window \"%1\"").arg(title);
    return out;
}

static QString maybeSavedText(const CommitUnknown &e, const SavedName &saved)
{
    return DbText::maybeSaved(e.serverText(), saved.everything, saved.count, saved.whereToLook);
}

// "saved as the cancellation of ...": a name that starts a sentence reads on in the middle of one.
static QString savedAsText(const QString &name)
{
    const bool sentence = name.startsWith(QLatin1String("The ")) || name.startsWith(QLatin1String("What "));
    return DbText::SavedAfterLoss.arg(sentence ? name.at(0).toLower() + name.mid(1) : name);
}

bool sayingFailures(QWidget *window, const std::function<void()> &step)
{
    // Every failure, not only the expected ones, ends here as a message: nothing may leave a slot, and the
    // data side's transaction has already been rolled back by then.
    try {
        step();
        return true;
    } catch (const Refusal &r) {
        Msg::refused(r, window);
    } catch (const CommitUnknown &e) {
        Msg::info(maybeSavedText(e, savedName(window, e.documents(), {})));
    } catch (const DbError &e) {
        Msg::info(e.text());
    } catch (const std::exception &e) {
        Msg::info(unexpectedFailureText(e.what()));
    } catch (...) {
        Msg::info(unexpectedFailureText(nullptr));
    }
    return false;
}

// committing, once the login's right for the window has been asked.
static bool committingAsked(QWidget *window, const std::function<void()> &write,
                            const std::function<SaveNaming()> &naming)
{
    const auto named = [&naming] { return naming ? naming() : SaveNaming{}; };
    Db::SaveWatch watch;
    try {
        write();
    } catch (const CommitUnknown &e) {
        Msg::info(maybeSavedText(e, savedName(window, e.documents(), named())));
        return false;
    }
    // The user was not answered when the save ended; the server was asked since, and says it was kept.
    if (watch.confirmedAfterLoss())
        Msg::info(savedAsText(savedName(window, watch.documents(), named()).name));
    return true;
}

bool committing(QWidget *window, const std::function<void()> &write,
                const std::function<SaveNaming()> &naming)
{
    // The login's right as it stands now, not as it stood when the menu was read: a login removed, or refused
    // the window since, writes nothing.
    return WindowRegistry::maySave(window) && committingAsked(window, write, naming);
}

bool saving(QWidget *window, const std::function<void()> &write, const std::function<SaveNaming()> &naming)
{
    bool written = false;
    sayingFailures(window, [&] { written = committing(window, write, naming); });
    return written;
}

bool save(const SaveSteps &steps)
{
    bool written = false;
    QWidget *window = steps.window ? steps.window : steps.idLabel ? steps.idLabel->window() : nullptr;
    // A child window of the main window is found from its own controls.
    QWidget *where = steps.idLabel ? static_cast<QWidget *>(steps.idLabel) : window;
    sayingFailures(window, [&] {
        // Asked first, so that a login refused since is neither questioned nor given a number.
        if (!WindowRegistry::maySave(where))
            return;
        if (steps.checks && !steps.checks())
            return;
        if (!steps.confirmation.isEmpty() && !Msg::ask(steps.confirmation))
            return;
        qint64 id = idOf(steps.idLabel);
        BusyCursor busy;
        if (!steps.counterCode.isEmpty() && id == 0) {
            id = Get_Counter(steps.counterCode);
            steps.idLabel->setText(idText(id));
            Set_Counter(steps.counterCode, id);
        }
        SaveNaming naming;
        naming.number = id;
        naming.counterCode = steps.counterCode;
        written = committingAsked(
            where, [&] { steps.write(id); }, [&] { return naming; });
    });
    if (!written)
        return false;
    // Written: what fails from here on is only the showing, and the window still shows the record saved.
    const auto shown = [](const std::function<void()> &step) {
        try {
            step();
        } catch (const std::exception &e) {
            Msg::info(QString::fromUtf8(e.what()));
        }
    };
    shown([&steps] {
        const QString done = steps.successText ? steps.successText() : QString();
        if (!done.isEmpty())
            Msg::tell(steps.successKind, done, steps.successTitle);
    });
    if (steps.afterSave)
        shown(steps.afterSave);
    return true;
}

bool load(const LoadSteps &steps)
{
    const qint64 id = idOf(steps.idLabel);
    QString failure;
    try {
        BusyCursor busy;
        if (steps.show(id))
            return true;
        failure = steps.notFoundText(id);
    } catch (const DbError &e) {
        failure = e.text();
    }
    steps.newRecord();
    Msg::info(failure);
    return false;
}

QList<int> wrappedRowHeights(const QTableView *grid, int column, const QStringList &texts, int extraTwips,
                             int emptyTwips)
{
    const QFontMetrics fm(grid->font());
    const int width = qMax(1, grid->columnWidth(column) - 6);
    const QRect box(0, 0, width, 100000);
    // Lines are counted word by word from widths measured once per word, and the height of a count of lines
    // is measured once: a grid of tens of thousands of rows, whose texts share most of their words, sizes
    // them at once. A text with a line break or a word wider than the column is measured whole.
    QHash<int, int> heightOfLines;
    auto linesHeight = [&](int lines) {
        auto it = heightOfLines.constFind(lines);
        if (it != heightOfLines.constEnd())
            return *it;
        QStringList xs;
        for (int i = 0; i < lines; ++i)
            xs << QStringLiteral("X");
        const int h =
            fm.boundingRect(box, Qt::TextWordWrap, xs.join(QLatin1Char('\n'))).height() + twips(extraTwips);
        heightOfLines.insert(lines, h);
        return h;
    };
    QHash<QStringView, int> wordWidths;
    const int space = fm.horizontalAdvance(QLatin1Char(' '));
    // The words are views into the caller's texts, which outlive the cache.
    auto lineCount = [&](const QString &text) -> int {
        int lines = 1, used = -1;
        for (const QStringView word : QStringView(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto it = wordWidths.constFind(word);
            const int w = it != wordWidths.constEnd()
                              ? *it
                              : *wordWidths.insert(word, fm.horizontalAdvance(word.toString()));
            if (w > width)
                return -1;
            if (used < 0)
                used = w;
            else if (used + space + w <= width)
                used += space + w;
            else {
                ++lines;
                used = w;
            }
        }
        return lines;
    };
    // A text that fits the column even when each character is given its own advance and a pixel more (for
    // rounding and kerning) is one line, whatever its words: most short texts are known without shaping
    // them. The advances of Latin-1 characters are measured once each, as they are met.
    const QFontMetricsF exact(grid->font());
    std::array<qreal, 256> advances;
    advances.fill(-1);
    auto fitsOneLine = [&](QStringView text) {
        qreal used = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u > 0xFF)
                return false;
            if (advances[u] < 0)
                advances[u] = exact.horizontalAdvance(c);
            used += advances[u] + 1;
            if (used > width)
                return false;
        }
        return true;
    };
    QList<int> heights;
    heights.reserve(texts.size());
    for (const QString &text : texts) {
        const QString t = text.trimmed();
        const bool plain = !t.isEmpty() && !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\t'));
        const int lines = !plain ? -1 : fitsOneLine(t) ? 1 : lineCount(text);
        if (t.isEmpty())
            heights << twips(emptyTwips);
        else if (lines > 0)
            heights << linesHeight(lines);
        else
            heights << fm.boundingRect(box, Qt::TextWordWrap, t).height() + twips(extraTwips);
    }
    return heights;
}

int wrappedRowHeight(const QTableView *grid, int column, const QString &text, int extraTwips, int emptyTwips)
{
    return wrappedRowHeights(grid, column, {text}, extraTwips, emptyTwips).constFirst();
}

void closeWindow(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

namespace {
class EnterPicks : public QObject
{
public:
    EnterPicks(std::function<void()> pick, QObject *parent) : QObject(parent), m_pick(std::move(pick)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_pick();
        return true;
    }

private:
    std::function<void()> m_pick;
};
} // namespace

void onGridPick(QTableView *grid, std::function<void()> pick)
{
    if (auto *view = qobject_cast<GridView *>(grid)) {
        QObject::connect(view, &GridView::picked, view, [pick](int) { pick(); });
        return;
    }
    QObject::connect(grid, &QAbstractItemView::doubleClicked, grid, [pick](const QModelIndex &) { pick(); });
    onEnter(grid, std::move(pick));
}

void onEnter(QWidget *widget, std::function<void()> action)
{
    widget->installEventFilter(new EnterPicks(std::move(action), widget));
}

} // namespace RegisterWindow
