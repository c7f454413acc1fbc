#include "masters/boundgridwindow.h"

#include "masters/lookuptablemodel.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

/// The cell editors of a register grid: each column held to its kind, typed letters in capitals.
class LookupDelegate : public QStyledItemDelegate
{
public:
    LookupDelegate(const LookupGridSpec &spec, QObject *parent) : QStyledItemDelegate(parent), m_spec(spec) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *box = new QLineEdit(parent);
        box->setFrame(false);
        const int c = columnOf(index);
        if (c < 0)
            return box;
        const LookupColumn &col = m_spec.columns.at(c);
        switch (col.kind) {
        case LookupColumn::Kind::Integer:
            applyInputRule(box, InputRule::Digits);
            box->setMaxLength(18);
            break;
        case LookupColumn::Kind::Amount:
            applyInputRule(box, col.percent ? InputRule::Quantity : InputRule::Amount);
            box->setMaxLength(16);
            break;
        case LookupColumn::Kind::Flag:
        case LookupColumn::Kind::Text:
            if (m_spec.upperCase)
                applyInputRule(box, InputRule::UpperCase);
            if (col.maxLength > 0)
                box->setMaxLength(col.maxLength);
            break;
        }
        return box;
    }

protected:
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (m_spec.enterAsTab && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                return QStyledItemDelegate::eventFilter(editor, &tab);
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    int columnOf(const QModelIndex &index) const
    {
        const auto *model = qobject_cast<const LookupTableModel *>(index.model());
        return model ? m_spec.columnIndex(model->record().fieldName(index.column())) : -1;
    }
    LookupGridSpec m_spec;
};

/// The grid of a register. Tab from the last cell of the new row would wrap round to the first row (in an
/// empty grid, to the new row itself), where typing on would overwrite what was typed: there the row is
/// handed to the window to write, and the cursor goes where the window says, the fresh new row.
class RegisterGrid : public QTableView
{
public:
    using QTableView::QTableView;
    std::function<QModelIndex()> pastNewRow;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex next = QTableView::moveCursor(action, modifiers);
        const QModelIndex current = currentIndex();
        const auto *m = qobject_cast<const LookupTableModel *>(model());
        if (action != MoveNext || !pastNewRow || !m || !current.isValid() || current.row() != m->blankRow() ||
            !m->rowChanged(current.row()))
            return next;
        // The new row is the last: moving on from it only ever wraps.
        if (next.row() == current.row() && next.column() > current.column())
            return next;
        return pastNewRow();
    }
};

int columnWidth(const LookupColumn &c, const QFontMetrics &fm)
{
    int w = 110;
    switch (c.kind) {
    case LookupColumn::Kind::Integer:
        w = 90;
        break;
    case LookupColumn::Kind::Amount:
        w = 130;
        break;
    case LookupColumn::Kind::Flag:
        w = 90;
        break;
    case LookupColumn::Kind::Text:
        w = c.maxLength <= 20 ? 110 : c.maxLength <= 50 ? 170 : 200;
        break;
    }
    return qMax(w, fm.horizontalAdvance(c.header) + 24);
}

} // namespace

BoundGridWindow::BoundGridWindow(const LookupGridSpec &spec, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_spec(spec)
{
    setObjectName(spec.window);
    setWindowTitle(spec.caption);
    setFont(QFont("Arial", 9));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(Frame1);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    auto *grid = new RegisterGrid(Frame1);
    grid->pastNewRow = [this] {
        // Written or refused (and then the user told why): either way typing goes on in a fresh new row.
        submitPendingRow();
        return m_model->index(m_model->blankRow(), 0);
    };
    Grid1 = grid;
    Grid1->setObjectName(spec.window == "frm_Counter" ? "DataGrid1" : "Grid1");
    QFont bold = font();
    bold.setBold(true);
    Grid1->horizontalHeader()->setFont(bold);
    Grid1->verticalHeader()->setDefaultSectionSize(20);
    Grid1->verticalHeader()->setFixedWidth(22);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(spec.editable ? QAbstractItemView::AllEditTriggers
                                         : QAbstractItemView::NoEditTriggers);
    Grid1->setTabKeyNavigation(true);
    frameLayout->addWidget(Grid1);
    layout->addWidget(Frame1, 1);

    // The data control: first, previous, caption, next, last.
    m_dataControl = new QFrame(this);
    m_dataControl->setObjectName(spec.dataControl);
    static_cast<QFrame *>(m_dataControl)->setFrameShape(QFrame::Panel);
    static_cast<QFrame *>(m_dataControl)->setFrameShadow(QFrame::Raised);
    auto *bar = new QHBoxLayout(m_dataControl);
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(0);
    auto button = [this, bar](const QString &name, const QString &text, std::function<int(int)> target) {
        auto *b = new QToolButton(m_dataControl);
        b->setObjectName(name);
        b->setText(text);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, [this, target] {
            const int rows = m_model ? m_model->rowCount() : 0;
            if (rows == 0)
                return;
            const QModelIndex cur = Grid1->currentIndex();
            moveTo(qBound(0, target(cur.isValid() ? cur.row() : 0), rows - 1),
                   cur.isValid() ? cur.column() : 0);
        });
        bar->addWidget(b);
    };
    button("cmdFirst", "|<", [](int) { return 0; });
    button("cmdPrevious", "<", [](int r) { return r - 1; });
    m_dataCaption = new QLabel(spec.dataCaption, m_dataControl);
    m_dataCaption->setObjectName("lbl_Caption");
    m_dataCaption->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_dataCaption, 1);
    button("cmdNext", ">", [](int r) { return r + 1; });
    button("cmdLast", ">|", [this](int) { return m_model->rowCount() - 1; });
    if (spec.dockedControl) {
        layout->addWidget(m_dataControl);
    } else {
        m_dataControl->setFixedWidth(320);
        layout->addWidget(m_dataControl, 0, Qt::AlignLeft);
    }

    // The data control's own connection, on the program's connection settings.
    m_connectionName = spec.dataControl + "_" + QString::number(quintptr(this), 16);
    QString notConnected;
    QSqlDatabase db = Db::clone(Db::main(), m_connectionName, &notConnected);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    m_model = new LookupTableModel(spec, this, db);
    Grid1->setModel(m_model);
    Grid1->setItemDelegate(new LookupDelegate(spec, Grid1));
    Grid1->installEventFilter(this);

    const QFontMetrics fm(font());
    int width = Grid1->verticalHeader()->width() + 56;
    for (int i = 0; i < spec.columns.size(); ++i) {
        const int w = columnWidth(spec.columns.at(i), fm);
        Grid1->setColumnWidth(m_model->fieldIndex(spec.columns.at(i).field), w);
        width += w;
    }
    setFixedSize(qBound(360, width, 1100), 420);

    connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                if (m_submitting || !previous.isValid())
                    return;
                const int left = previous.row();
                // After the view has committed the editor: write the row the user left.
                QTimer::singleShot(0, this, [this, left] {
                    if (!m_submitting && m_model->rowChanged(left))
                        submitPendingRow();
                });
            });

    installWindowKeys(this, QList<QAction *>{}, WindowKeyOptions{false});
    // A window whose connection is not there reads nothing: it says why, once.
    if (db.isOpen())
        Form_Load();
    else
        Msg::info(notConnected);
}

BoundGridWindow::~BoundGridWindow()
{
    Grid1->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void BoundGridWindow::Form_Load()
{
    reload();
    if (m_model->rowCount() > 0)
        moveTo(0, 0);
    if (parentWidget())
        Center_Form(this, parentWidget()->window());
}

void BoundGridWindow::reload()
{
    if (!m_model->select())
        Msg::info(m_model->lastError().text());
}

void BoundGridWindow::moveTo(int row, int column)
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    row = qBound(0, row, m_model->rowCount() - 1);
    column = qBound(0, column, m_model->columnCount() - 1);
    const bool guard = m_submitting;
    m_submitting = true;
    Grid1->setCurrentIndex(m_model->index(row, column));
    m_submitting = guard;
}

bool BoundGridWindow::submitPendingRow()
{
    bool pending = false;
    for (int r = 0; r < m_model->rowCount() && !pending; ++r)
        pending = m_model->rowChanged(r);
    if (!pending)
        return true;
    const QModelIndex current = Grid1->currentIndex();
    m_submitting = true;
    const bool ok = m_model->submitAll();
    if (!ok) {
        Msg::info(m_model->lastMessage().isEmpty() ? m_model->lastError().text() : m_model->lastMessage());
        // A refused row is not kept: the grid shows the table as it now stands.
        m_model->revertAll();
        reload();
    }
    m_submitting = false;
    moveTo(current.row(), current.column());
    return ok;
}

bool BoundGridWindow::deleteCurrentRow()
{
    if (!m_spec.editable)
        return false;
    if (!submitPendingRow())
        return false;
    const int row = Grid1->currentIndex().row();
    const QVariantList original = m_model->originalOf(row);
    if (row < 0 || row == m_model->blankRow() || original.isEmpty()) {
        Msg::info("PLEASE SELECT FROM LIST TO DELETE THE RECORD....");
        return false;
    }
    QString question = "ARE YOU SURE WANT TO DELETE ...";
    for (int i = 0; i < m_spec.columns.size() && i < 2; ++i)
        question += "\r\n " + m_spec.columns.at(i).header + " : " + original.at(i).toString().trimmed();
    question += "\r\n DELETION IS IRREVERSIBLE, WANT TO PROCEED (Y/N) ?";
    if (!Msg::ask(question))
        return false;
    bool ok = true;
    try {
        ok = RegisterWindow::committing(
            this, [&] { LookupGrids::deleteRow(m_model->database(), m_spec, original); });
    } catch (const Refusal &r) {
        Msg::info(r.text());
        ok = false;
    } catch (const DbError &e) {
        Msg::info(e.text());
        ok = false;
    }
    if (ok)
        Msg::info("DELETION COMPLETED SUCCESSFULLY ....");
    reload();
    moveTo(row, 0);
    return ok;
}

void BoundGridWindow::closeEvent(QCloseEvent *e)
{
    if (m_model && !submitPendingRow()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool BoundGridWindow::eventFilter(QObject *o, QEvent *e)
{
    // Keys typed into an open cell editor go to the editor, not here.
    if (o == Grid1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Delete && m_spec.editable) {
            deleteCurrentRow();
            return true;
        }
        if (m_spec.enterAsTab && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(Grid1, &tab);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
