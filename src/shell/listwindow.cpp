#include "shell/listwindow.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/rowcursor.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <chrono>
#include <tuple>
#include <utility>

namespace ListWindows {

void styleGrid(GridView *grid)
{
    grid->styleAsList();
}

QGroupBox *makeListFrame(QWidget *parent, const QString &caption, GridView *&grid)
{
    QGroupBox *frame = RegisterWindow::makeGridFrame(parent, caption, grid);
    grid->styleAsList();
    return frame;
}

int fill(GridView *grid, const SqlStatement &statement, const QList<ListCell> &cells)
{
    try {
        grid->rows()->stopFill();
        return grid->rows()->fill(*RowCursor::open(Db::main(), statement), cells);
    } catch (const DbError &e) {
        grid->rows()->clearRows();
        Msg::info(e.text());
        return -1;
    }
}

void fitWrappedRows(GridView *grid, int column, int first, int last, int extraTwips, int baseHeight)
{
    if (first > 0 && last < first)
        return;
    grid->setWordWrap(true);
    // Measured in one pass: a list of tens of thousands of rows sets up its font metrics once.
    QStringList texts;
    texts.reserve(qMax(0, last - first + 1));
    for (int r = first; r <= last; ++r)
        texts << grid->text(r, column);
    const QList<int> heights = RegisterWindow::wrappedRowHeights(grid, column, texts, extraTwips, 255);
    // The height most rows take becomes the grid's own, and only the other rows are sized one by one: tens of
    // thousands of rows sized singly cost more than reading them.
    int common = grid->verticalHeader()->defaultSectionSize();
    if (first == 0) {
        QHash<int, int> tally;
        common = baseHeight;
        for (int h : heights)
            if (++tally[h] > tally.value(common))
                common = h;
        grid->verticalHeader()->setDefaultSectionSize(common);
    }
    for (int i = 0; i < int(heights.size()); ++i)
        if (heights.at(i) != common)
            grid->setRowHeight(first + i, heights.at(i));
}

void sayIfNoneFound(int rows)
{
    if (rows == 0)
        Msg::info(NoRecordFound);
}

static qint64 s_pressReadMs = 20;

qint64 pressReadMs()
{
    return s_pressReadMs;
}

void setPressReadMs(qint64 ms)
{
    s_pressReadMs = ms;
}

int fillIncrementally(GridView *grid, const SqlStatement &statement, const QList<ListCell> &cells,
                      RowCursor::Plan plan)
{
    try {
        // The grid reads its first screenful at once, and on for a few milliseconds: a month's list is whole
        // when the press returns, painted once. A longer one reads the rest a slice at a time. On PostgreSQL
        // that screenful comes first on its own. The list read before lets go of its reader first.
        constexpr int FirstRows = 200;
        grid->rows()->stopFill();
        grid->rows()->fillIncrementally(RowCursor::openInPages(Db::main(), statement, FirstRows, plan), cells,
                                        FirstRows, pressReadMs());
        return grid->dataRowCount();
    } catch (const DbError &e) {
        grid->rows()->clearRows();
        Msg::info(e.text());
        return -1;
    }
}
QSqlQuery open(const QString &sql, const QVariantList &values, bool forwardOnly)
{
    QSqlDatabase db = Db::main();
    return Db::runReconnecting(db, [&] {
        if (!db.isOpen())
            throw DbError(QStringLiteral("The database connection is not open."));
        QSqlQuery q(db);
        q.setForwardOnly(forwardOnly);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(sql))
            throw Db::failure(q.lastError());
        for (const QVariant &v : values)
            q.addBindValue(Db::withoutNul(v));
        if (!q.exec())
            throw Db::failure(q.lastError());
        return q;
    });
}

QLabel *makeCountLine(QWidget *parent, const QString &objectName)
{
    auto *line = new QLabel(parent);
    line->setObjectName(objectName);
    QFont f(QStringLiteral("Bookman Old Style"));
    f.setPointSizeF(9.75);
    f.setWeight(QFont::DemiBold);
    line->setFont(f);
    return line;
}

QWidget *mainWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("MDI_VORANTIK"))
            return top;
    return nullptr;
}

bool openPicker(const QString &windowName, QWidget *caller)
{
    QPointer<QWidget> w = WindowRegistry::create(windowName, caller);
    if (!w)
        return false;
    if (auto *dialog = qobject_cast<QDialog *>(w.data())) {
        dialog->setModal(true);
        dialog->exec();
    } else {
        w->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        return true;
    }
    delete w.data();
    return true;
}

bool handOver(const QString &pickerName, qint16 callerCode, const std::optional<QString> &text)
{
    if (callerCode == 0)
        return false;
    if (!text)
        return true;
    try {
        Picker::handBack(pickerName, callerCode, *text);
    } catch (const std::exception &e) {
        Msg::info(QString::fromUtf8(e.what()));
    }
    return true;
}

} // namespace ListWindows

ListWindow::ListWindow(const ListDeclaration &declaration, QWidget *parent)
    : QWidget(parent), m_declaration(declaration)
{
    setObjectName(declaration.windowName);
    setWindowTitle(declaration.caption);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *band = new QHBoxLayout(Frame1);

    auto *dates = new QGridLayout;
    Label1 = new QLabel("&FROM DATE", Frame1);
    Label1->setObjectName("Label1");
    txt_FrmDate = new QDateEdit(Clock::today(), Frame1);
    txt_FrmDate->setObjectName("txt_FrmDate");
    Label2 = new QLabel("&TO DATE", Frame1);
    Label2->setObjectName("Label2");
    txt_ToDate = new QDateEdit(Clock::today(), Frame1);
    txt_ToDate->setObjectName("txt_ToDate");
    for (QDateEdit *d : {txt_FrmDate, txt_ToDate}) {
        d->setDisplayFormat("dd/MM/yyyy");
        d->setCalendarPopup(true);
        d->setFixedWidth(twips(1455));
        Select_Text(d);
    }
    Label1->setBuddy(txt_FrmDate);
    Label2->setBuddy(txt_ToDate);
    Cmd_Show = new QPushButton("&Show Record", Frame1);
    Cmd_Show->setObjectName("Cmd_Show");
    Cmd_ExpXls = new QPushButton("E&xport to Excel", Frame1);
    Cmd_ExpXls->setObjectName("Cmd_ExpXls");
    dates->addWidget(Label1, 0, 0);
    dates->addWidget(txt_FrmDate, 0, 1);
    dates->addWidget(Label2, 1, 0);
    dates->addWidget(txt_ToDate, 1, 1);
    dates->addWidget(Cmd_Show, 2, 0, 1, 2);
    dates->addWidget(Cmd_ExpXls, 3, 0, 1, 2);
    dates->setRowStretch(4, 1);
    band->addLayout(dates);

    auto *filters = new QGridLayout;
    band->addLayout(filters);
    band->addStretch(1);
    for (const ListFilter &f : declaration.filters)
        m_readers << f(this, filters);

    if (declaration.totals5) {
        Grid5 = new GridView(Frame1, QStringLiteral("Grid5"));
        Grid5->styleAsList();
        Grid5->setMinimumSize(twips(5535), twips(1695));
        band->addWidget(Grid5, 0, Qt::AlignRight);
    }
    if (declaration.totals) {
        const QString name = declaration.totals->objectName;
        Grid2 = new GridView(Frame1, name.isEmpty() ? QStringLiteral("Grid2") : name);
        Grid2->styleAsList();
        Grid2->setMinimumSize(twips(8535), twips(1695));
        band->addWidget(Grid2, 0, Qt::AlignRight);
    }

    Frame2 = new QGroupBox("&Detailed List", this);
    Frame2->setObjectName("Frame2");
    auto *detail = new QVBoxLayout(Frame2);
    Grid1 = new GridView(Frame2);
    Grid1->styleAsList();
    detail->addWidget(Grid1, 1);
    if (declaration.totals3 || declaration.totals4) {
        auto *summaries = new QHBoxLayout;
        auto summary = [&](const QString &name) {
            auto *g = new GridView(Frame2, name);
            g->styleAsList();
            g->setMaximumHeight(twips(1800));
            summaries->addWidget(g);
            return g;
        };
        if (declaration.totals3) {
            const QString name = declaration.totals3->objectName;
            Grid3 = summary(name.isEmpty() ? QStringLiteral("Grid3") : name);
        }
        if (declaration.totals4) {
            const QString name = declaration.totals4->objectName;
            Grid4 = summary(name.isEmpty() ? QStringLiteral("Grid4") : name);
        }
        detail->addLayout(summaries);
    }
    if (declaration.countLine) {
        lbl_TotlNOs = ListWindows::makeCountLine(Frame2, QStringLiteral("lbl_TotlNOs"));
        detail->addWidget(lbl_TotlNOs);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);

    connect(Cmd_Show, &QPushButton::clicked, this, [this] { showRecords(); });
    connect(Cmd_ExpXls, &QPushButton::clicked, this, [this] { Exp_Xls(); });
    GridModel *detailRows = Grid1->rows();
    // A fill that ends within the press is told by showRecords, once every grid is filled.
    connect(detailRows, &GridModel::filled, this, [this](int rows) {
        if (m_showing)
            return;
        if (std::exchange(m_countWaits, false))
            setCount(QString::number(rows));
        if (!m_summaries.isActive())
            emit finished();
    });
    // The grid has said why; the summaries of a list that could not be read show no figure.
    connect(detailRows, &GridModel::fillFailed, this, [this] {
        m_summaries.stop();
        m_ahead.clear();
        showFailure();
        emit finished();
    });
    m_summaries.setSingleShot(true);
    m_summaries.setInterval(0);
    connect(&m_summaries, &QTimer::timeout, this, [this] {
        // Summaries read beside the list are taken once they are in; the grid scrolls meanwhile.
        for (const auto &[grid, rows] : m_ahead)
            if (rows.valid() && !rows.ready()) {
                m_summaries.start(5);
                return;
            }
        loadSummaries();
        if (!isFilling())
            emit finished();
    });
    connect(detailRows, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                if (first > 0)
                    fitWrappedRows(first, last);
            });
    if (declaration.onPick)
        connect(Grid1, &GridView::picked, this, [this](int row) {
            if (row >= 0 && row < Grid1->dataRowCount())
                m_declaration.onPick(this, *Grid1->rows(), row);
        });
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(m_escape, &QShortcut::activated, this, [this] { RegisterWindow::closeWindow(this); });

    m_rowHeight = Grid1->verticalHeader()->defaultSectionSize();
    for (GridView *g : {Grid1, Grid2, Grid3, Grid4, Grid5})
        if (g && declaration.looks)
            g->rows()->setFillLooks(*declaration.looks);
    if (declaration.summaryLooks)
        for (GridView *g : {Grid2, Grid3, Grid4, Grid5})
            if (g)
                g->rows()->setFillLooks(*declaration.summaryLooks);
    Load_EmptyGrid1();
    Load_EmptyGrid2();
    Load_EmptyGrid3();
    Load_EmptyGrid4();
    Load_EmptyGrid5();
    m_asked = inputs();
    setCount(QStringLiteral("0"));
}

QDate ListWindow::fromDate() const
{
    return txt_FrmDate->date();
}

QDate ListWindow::toDate() const
{
    return txt_ToDate->date();
}

ListInputs ListWindow::inputs() const
{
    ListInputs in{fromDate(), toDate(), {}};
    for (const auto &read : m_readers)
        read(in);
    return in;
}

void ListWindow::setCount(const QString &figure)
{
    if (lbl_TotlNOs)
        lbl_TotlNOs->setText(m_declaration.countLine(m_asked, figure));
}

void ListWindow::Load_EmptyGrid1()
{
    Grid1->verticalHeader()->setDefaultSectionSize(m_rowHeight);
    Grid1->setColumns(m_declaration.columns);
    if (!m_declaration.placeholder.isEmpty())
        Grid1->rows()->setPlaceholder(m_declaration.placeholder);
}

void ListWindow::resetSummary(GridView *grid, const ListTotals &totals)
{
    grid->setColumns(totals.columns);
    grid->rows()->setPlaceholder(totals.placeholder);
}

void ListWindow::Load_EmptyGrid2()
{
    if (Grid2)
        resetSummary(Grid2, *m_declaration.totals);
}

void ListWindow::Load_EmptyGrid3()
{
    if (Grid3)
        resetSummary(Grid3, *m_declaration.totals3);
}

void ListWindow::Load_EmptyGrid4()
{
    if (Grid4)
        resetSummary(Grid4, *m_declaration.totals4);
}

void ListWindow::Load_EmptyGrid5()
{
    if (Grid5)
        resetSummary(Grid5, *m_declaration.totals5);
}

void ListWindow::showRecords()
{
    m_summaries.stop();
    m_showing = true;
    const bool read = Load_Grid1();
    m_showing = false;
    // A long list shows its first screenful before the summaries are counted: they follow from the event
    // loop, after the first paint.
    if (read && Grid1->rows()->isFilling())
        m_summaries.start(0);
    else if (read)
        loadSummaries();
    if (!isFilling())
        emit finished();
}

void ListWindow::loadSummaries()
{
    Load_Grid2();
    Load_Grid3();
    Load_Grid4();
    Load_Grid5();
}

// Fills a summary grid; an empty result leaves its placeholder, a failure (shown) leaves it blank.
int ListWindow::fillSummary(GridView *grid, const ListTotals &totals)
{
    // The grid keeps its columns from the press's reset: the fill replaces its rows in one reset, and a
    // failure empties it.
    RegisterWindow::BusyCursor busy;
    int rows = 0;
    // Read beside the list when the press started it; else (or when that failed) on the program's connection.
    std::optional<SideReader::Rows> read;
    if (auto ahead = m_ahead.extract(grid); !ahead.empty() && ahead.mapped().valid())
        read = ahead.mapped().get();
    if (read && read->ok)
        rows = grid->rows()->fill(*RowCursor::ofValues(read->fields, read->rows), totals.cells);
    else if (const std::optional<SqlStatement> q = totals.query(m_asked))
        rows = ListWindows::fill(grid, *q, totals.cells);
    else
        grid->rows()->clearRows();
    if (rows == 0)
        grid->rows()->setPlaceholder(totals.placeholder);
    return rows;
}

void ListWindow::fitWrappedRows(int first, int last)
{
    if (m_declaration.wrapColumn >= 0)
        ListWindows::fitWrappedRows(Grid1, m_declaration.wrapColumn, first, last, 10, m_rowHeight);
}

void ListWindow::Load_Grid3()
{
    if (Grid3)
        fillSummary(Grid3, *m_declaration.totals3);
}

void ListWindow::Load_Grid4()
{
    if (Grid4)
        fillSummary(Grid4, *m_declaration.totals4);
}

void ListWindow::Load_Grid5()
{
    if (Grid5)
        fillSummary(Grid5, *m_declaration.totals5);
}

bool ListWindow::Load_Grid1()
{
    Load_EmptyGrid2();
    Load_EmptyGrid3();
    Load_EmptyGrid4();
    Load_EmptyGrid5();
    // Every grid and the count line of this press answer what was asked now, whatever is typed while the
    // list still reads.
    m_asked = inputs();
    setCount(QStringLiteral("0"));
    m_countWaits = false;
    // The summaries are read on a connection beside the program's while the list is read; those of the
    // press before are dropped.
    m_ahead.clear();
    for (auto [grid, totals] :
         {std::pair(Grid2, &m_declaration.totals), std::pair(Grid3, &m_declaration.totals3),
          std::pair(Grid4, &m_declaration.totals4), std::pair(Grid5, &m_declaration.totals5)})
        if (grid && *totals)
            if (const std::optional<SqlStatement> q = (*totals)->query(m_asked))
                if (SideReader::Reading rows = SideReader::start(Db::main(), *q); rows.valid())
                    m_ahead.emplace(grid, std::move(rows));
    RegisterWindow::BusyCursor busy;
    const std::optional<SqlStatement> q = m_declaration.query(m_asked);
    if (!q) {
        Grid1->rows()->clearRows();
        return true;
    }
    const int rows = ListWindows::fillIncrementally(Grid1, *q, m_declaration.cells, m_declaration.plan);
    if (rows < 0) {
        showFailure();
        return false;
    }
    fitWrappedRows(0, rows - 1);
    if (rows == 0 && !m_declaration.placeholder.isEmpty())
        Grid1->rows()->setPlaceholder(m_declaration.placeholder);
    return true;
}

// Nothing was counted: no figure is shown as if there were no rows.
void ListWindow::showFailure()
{
    Load_EmptyGrid2();
    Load_EmptyGrid3();
    Load_EmptyGrid4();
    Load_EmptyGrid5();
    for (auto [grid, totals] :
         {std::pair(Grid2, &m_declaration.totals), std::pair(Grid5, &m_declaration.totals5)})
        if (grid)
            grid->rows()->setPlaceholder(QStringList((*totals)->placeholder.size(), QString()));
    m_countWaits = false;
    setCount(QString());
}

// The count line's figure: the summary's count column where the list has one, else the detailed list's rows,
// written once they are all in.
void ListWindow::Load_Grid2()
{
    m_countWaits = false;
    if (Grid2) {
        const ListTotals &totals = *m_declaration.totals;
        if (fillSummary(Grid2, totals) < 0) {
            setCount(QString());
            return;
        }
        if (totals.countColumn >= 0) {
            setCount(QString::number(Grid2->rows()->wholeTotal(totals.countColumn)));
            return;
        }
    }
    if (Grid1->rows()->isFilling())
        m_countWaits = true;
    else
        setCount(QString::number(Grid1->dataRowCount()));
}

bool ListWindow::isFilling() const
{
    return Grid1->rows()->isFilling() || m_summaries.isActive();
}

QSize ListWindow::sizeHint() const
{
    // A list is read across its columns: the window asks for room to show every column of its detail grid,
    // and the main window gives it what the screen has.
    QSize hint = QWidget::sizeHint();
    const QHeaderView *header = Grid1->horizontalHeader();
    int columns = 2 * Grid1->frameWidth() + Grid1->verticalScrollBar()->sizeHint().width();
    if (!Grid1->verticalHeader()->isHidden())
        columns += Grid1->verticalHeader()->sizeHint().width();
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i))
            columns += header->sectionSize(i);
    hint.rwidth() += qMax(0, columns - Grid1->sizeHint().width());
    return hint.boundedTo(QSize(1340, hint.height()));
}

void ListWindow::closeEvent(QCloseEvent *event)
{
    m_summaries.stop();
    m_ahead.clear();
    Grid1->rows()->stopFill();
    QWidget::closeEvent(event);
}

void ListWindow::Exp_Xls()
{
    ::Exp_Xls(Grid1, this);
}
