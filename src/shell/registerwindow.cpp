#include "shell/registerwindow.h"

#include "core/counters.h"
#include "core/db.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>

namespace RegisterWindow {

static QIcon iconFor(QWidget *window, const QString &tip)
{
    QStyle *s = window->style();
    if (tip.startsWith("Close"))
        return s->standardIcon(QStyle::SP_DialogCloseButton);
    if (tip.startsWith("New"))
        return s->standardIcon(QStyle::SP_FileIcon);
    if (tip.startsWith("Save"))
        return s->standardIcon(QStyle::SP_DialogSaveButton);
    if (tip.startsWith("Delete"))
        return s->standardIcon(QStyle::SP_TrashIcon);
    return s->standardIcon(QStyle::SP_FileDialogDetailedView);
}

QToolBar *makeToolbar(QWidget *window, const QStringList &tips)
{
    auto *bar = new QToolBar(window);
    bar->setObjectName("Toolbar1");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(24, 24));
    for (const QString &tip : tips) {
        QAction *a = bar->addAction(iconFor(window, tip), tip.section(" {", 0, 0));
        a->setToolTip(tip);
    }
    return bar;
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

bool save(const SaveSteps &steps)
{
    if (steps.checks && !steps.checks())
        return false;
    if (!steps.confirmation.isEmpty() && !Msg::ask(steps.confirmation))
        return false;
    try {
        qint64 id = idOf(steps.idLabel);
        {
            BusyCursor busy;
            if (!steps.counterCode.isEmpty() && id == 0) {
                id = Get_Counter(steps.counterCode);
                steps.idLabel->setText(idText(id));
                Set_Counter(steps.counterCode, id);
            }
            steps.write(id);
        }
        const QString done = steps.successText ? steps.successText() : QString();
        if (!done.isEmpty())
            Msg::info(done);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return false;
    }
    if (steps.afterSave)
        steps.afterSave();
    return true;
}

int wrappedRowHeight(const QTableWidget *grid, int column, const QString &text, int extraTwips, int emptyTwips)
{
    if (text.trimmed().isEmpty())
        return twips(emptyTwips);
    const QFontMetrics fm(grid->font());
    const int width = qMax(1, grid->columnWidth(column) - 6);
    const QRect r = fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text.trimmed());
    return r.height() + twips(extraTwips);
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

void onGridPick(QTableWidget *grid, std::function<void()> pick)
{
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, grid, [pick](int, int) { pick(); });
    grid->installEventFilter(new EnterPicks(std::move(pick), grid));
}

} // namespace RegisterWindow
