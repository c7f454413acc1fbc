// The grid's fill: a statement's rows read into the column store straight from the cursor's buffers, each
// field into its column's kind, the cells a list makes from several fields (a serial, a date with its
// user, a made value) and the looks it chooses from a row's values. A long list fills in time-budgeted
// slices: its first rows (and whatever arrives while a key press may still be waited for) within the call,
// the rest in slices between events short enough that typing and scrolling stay smooth.
#include "shell/gridmodel.h"

#include "core/db.h"
#include "shell/gridcells.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <limits>
#include <stdexcept>

int columnCaptioned(const QList<GridColumn> &columns, const QString &caption)
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).caption == caption)
            return int(i);
    throw std::logic_error(
        QStringLiteral("The list has no column \"%1\" to place its cells by.").arg(caption).toStdString());
}

ListCell ListCell::serial(int column)
{
    ListCell c;
    c.column = column;
    c.kind = Kind::Serial;
    return c;
}

ListCell ListCell::stamp(int column, const QString &dateField, const QString &byField, const QString &joiner)
{
    ListCell c;
    c.column = column;
    c.kind = Kind::Joined;
    c.fields = {dateField, byField};
    c.formats = {GridColumn::Format::Date, GridColumn::Format::Text};
    c.joiner = joiner;
    return c;
}

ListCell ListCell::made(int column, const QStringList &fields,
                        std::function<QVariant(const QVariantList &)> make)
{
    ListCell c;
    c.column = column;
    c.kind = Kind::Made;
    c.fields = fields;
    c.make = std::move(make);
    return c;
}

// A field straight from the cursor's buffers into its column, as appendCell would take its value.
void GridModel::appendField(Column &c, RowCursor &row, int field)
{
    if (field < 0 || row.isNull(field)) {
        appendCell(c, QVariant());
        return;
    }
    if (row.needsValue(field)) {
        appendCell(c, row.value(field));
        return;
    }
    switch (c.kind) {
    case GridColumn::Format::Text:
        c.blank.push_back(false);
        appendText(c, GridCells::trimmedView(row.text(field)));
        return;
    case GridColumn::Format::Integer:
        c.blank.push_back(false);
        if (const auto n = row.whole(field))
            c.numbers.push_back(*n);
        else
            c.numbers.push_back(row.value(field).toLongLong());
        return;
    case GridColumn::Format::Amount:
        c.blank.push_back(false);
        if (const auto n = row.whole(field))
            c.numbers.push_back(Money::fromRupees(*n).paise());
        else
            c.numbers.push_back(Money::fromDatabaseText(row.text(field)).paise());
        return;
    case GridColumn::Format::Date: {
        const auto d = GridCells::readDateText(row.text(field));
        c.blank.push_back(!d);
        c.numbers.push_back(d ? d->toJulianDay() : 0);
        return;
    }
    }
}

struct GridModel::FillPlan
{
    struct Made
    {
        ListCell cell;
        QList<int> indexes;
    };
    QList<int> field; // per column: the query field, -1 none, -2 made by a ListCell
    QList<Made> made;
    QList<int> lookFields;
    mutable QHash<QString, int> lookCache; // the look chosen for each set of the look fields' texts
};

struct GridModel::RunningFill
{
    std::unique_ptr<RowCursor> rows;
    FillPlan plan;
};

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_fillTimer.setSingleShot(true);
    m_fillTimer.setInterval(0);
    connect(&m_fillTimer, &QTimer::timeout, this, &GridModel::readNextSlice);
}

static int s_releaseAfterMs = 30000;

int GridModel::releaseAfterMs()
{
    return s_releaseAfterMs;
}

void GridModel::setReleaseAfterMs(int ms)
{
    s_releaseAfterMs = ms;
}

GridModel::~GridModel()
{
    // What a list took (its columns, the pages the engine read) goes back to the system once no list has
    // closed for a while: the allocator and the engine would keep it for as long as the program runs (a
    // year's invoices, 9,000 rows, about 10 MB). Not at once: the next list, opened a moment later, would
    // fault every page of its columns in afresh and read its pages again from the file (a 50,000-row list
    // twice as slow).
    static int closedLast = 0; // the latest list's close; an earlier one's release gives way to it
    if (!m_readList || !QCoreApplication::instance())
        return;
    QTimer::singleShot(s_releaseAfterMs, QCoreApplication::instance(), [closed = ++closedLast] {
        if (closed == closedLast && QSqlDatabase::contains(QLatin1String(Db::MainConnection)))
            RowCursor::releaseMemory(QSqlDatabase::database(QLatin1String(Db::MainConnection), false));
    });
}

GridModel::FillPlan GridModel::planFill(const RowCursor &rec, const QList<ListCell> &cells) const
{
    FillPlan plan;
    const int columns = int(m_columns.size());
    plan.field = QList<int>(columns, -1);
    for (int c = 0; c < columns; ++c)
        if (!m_columns.at(c).field.isEmpty())
            plan.field[c] = rec.indexOf(m_columns.at(c).field);
    for (const ListCell &cell : cells) {
        if (cell.column < 0 || cell.column >= columns)
            continue;
        plan.field[cell.column] = -2;
        FillPlan::Made m{cell, {}};
        for (const QString &f : cell.fields)
            m.indexes << rec.indexOf(f);
        plan.made << m;
    }
    if (m_fillLooks.choose)
        for (const QString &f : m_fillLooks.fields)
            plan.lookFields << rec.indexOf(f);
    return plan;
}

// Appends up to maxRows records to the columns without counting them in m_rows (the caller announces them),
// stopping early once budgetMs have passed (never, when negative). Within a budget, rows the server is still
// making are waited for until it has passed, or not at all (a slice between events comes back for them).
// Returns the rows read; *end tells whether the cursor has no row left (or failed: see its error()).
int GridModel::readRows(RowCursor &rows, const FillPlan &plan, int maxRows, qint64 budgetMs, bool *end,
                        Rows stillComing)
{
    QElapsedTimer clock;
    clock.start();
    const QDeadlineTimer until(stillComing == Rows::WaitedFor ? budgetMs : 0);
    const int columns = int(m_columns.size());
    const QVariant none;
    const auto valueOf = [&rows, &none](int index) { return index >= 0 ? rows.value(index) : none; };
    QString joined, lookKey; // reused from row to row
    QVariantList made;
    int read = 0;
    *end = false;
    while (read < maxRows) {
        if (budgetMs >= 0 && (((read & 63) == 63 && clock.elapsed() >= budgetMs) || rows.waiting(until)))
            return read;
        if (!rows.next()) {
            *end = true;
            return read;
        }
        ++read;
        m_readList = true;
        const int serial = m_rows + read;
        for (int c = 0; c < columns; ++c)
            if (plan.field.at(c) != -2)
                appendField(m_data[c], rows, plan.field.at(c));
        for (const FillPlan::Made &m : plan.made) {
            Column &col = m_data[m.cell.column];
            if (m.cell.kind == ListCell::Kind::Serial) {
                if (col.kind == GridColumn::Format::Text) {
                    char16_t digits[12];
                    int n = 12;
                    for (int v = serial; v > 0 || n == 12; v /= 10)
                        digits[--n] = char16_t(u'0' + v % 10);
                    col.blank.push_back(false);
                    appendText(col, QStringView(digits + n, 12 - n));
                } else {
                    appendCell(col, QVariant(qint64(serial)));
                }
                continue;
            }
            if (m.cell.kind == ListCell::Kind::Made) {
                made.clear(); // keeps its room from row to row
                QVariantList &values = made;
                for (int index : m.indexes)
                    values << valueOf(index);
                appendCell(col, m.cell.make ? m.cell.make(values) : none);
                continue;
            }
            joined.resize(0);
            for (int k = 0; k < m.indexes.size(); ++k) {
                if (k > 0)
                    joined += m.cell.joiner;
                const int index = m.indexes.at(k);
                if (index < 0 || rows.isNull(index))
                    continue;
                const auto format =
                    k < m.cell.formats.size() ? m.cell.formats.at(k) : GridColumn::Format::Text;
                if (!rows.needsValue(index)) {
                    if (format == GridColumn::Format::Text) {
                        joined += GridCells::trimmedView(rows.text(index));
                        continue;
                    }
                    if (format == GridColumn::Format::Date) {
                        if (auto d = GridCells::readDateText(rows.text(index)))
                            GridCells::appendDay(joined, d->toJulianDay());
                        continue;
                    }
                }
                const QVariant v = rows.value(index);
                if (format == GridColumn::Format::Date) {
                    if (auto d = GridCells::readDate(v))
                        GridCells::appendDay(joined, d->toJulianDay());
                } else if (format == GridColumn::Format::Amount) {
                    joined += Money::fromVariant(v).toString();
                } else {
                    joined += GridCells::trimmedView(v.toString());
                }
            }
            if (col.kind == GridColumn::Format::Text) {
                // Joined texts keep their joiners' blanks (" - " when both parts are empty).
                col.blank.push_back(joined.isEmpty());
                appendText(col, joined);
            } else {
                appendCell(col, joined);
            }
        }
        if (m_fillLooks.choose) {
            // Asked once for each set of values: a long list has a handful of statuses.
            lookKey.resize(0);
            for (int i : plan.lookFields) {
                if (i < 0)
                    lookKey += u'\x1e';
                else if (rows.isNull(i))
                    lookKey += u'\x1d';
                else
                    lookKey.append(rows.whole(i) ? u'i' : u't').append(rows.text(i));
                lookKey += u'\x1f';
            }
            auto known = plan.lookCache.constFind(lookKey);
            if (known == plan.lookCache.constEnd()) {
                QVariantList values;
                values.reserve(plan.lookFields.size());
                for (int i : plan.lookFields)
                    values << valueOf(i);
                known = plan.lookCache.insert(lookKey, m_fillLooks.choose(values));
            }
            const int look = *known;
            m_fillLook.resize(size_t(serial - 1), -1);
            m_fillLook.push_back(
                qint8(look >= 0 && look < m_fillLooks.looks.size() && look < 128 ? look : -1));
        }
    }
    return read;
}

int GridModel::fill(QSqlQuery &query, const QList<ListCell> &cells)
{
    const auto rows = RowCursor::reading(query);
    return fill(*rows, cells);
}

int GridModel::fill(RowCursor &rows, const QList<ListCell> &cells)
{
    stopFill();
    beginResetModel();
    resetColumns();
    bool end = false;
    int read = 0;
    try {
        read = readRows(rows, planFill(rows, cells), std::numeric_limits<int>::max(), -1, &end);
    } catch (const DbError &) {
        resetColumns();
        endResetModel();
        throw;
    }
    if (const QString error = rows.error(); !error.isEmpty()) {
        resetColumns();
        endResetModel();
        throw DbError(error);
    }
    m_rows = read;
    endResetModel();
    return m_rows;
}

void GridModel::fillIncrementally(QSqlQuery &&query, const QList<ListCell> &cells, int firstRows,
                                  qint64 pressMs)
{
    fillIncrementally(RowCursor::over(std::move(query)), cells, firstRows, pressMs);
}

void GridModel::fillIncrementally(std::unique_ptr<RowCursor> rows, const QList<ListCell> &cells,
                                  int firstRows, qint64 pressMs)
{
    QElapsedTimer clock;
    clock.start();
    stopFill();
    beginResetModel();
    resetColumns();
    auto run = std::make_unique<RunningFill>(RunningFill{std::move(rows), {}});
    run->plan = planFill(*run->rows, cells);
    bool end = false;
    int read = 0;
    try {
        read = readRows(*run->rows, run->plan, qMax(1, firstRows), -1, &end);
        if (const qint64 left = pressMs - clock.elapsed(); !end && left > 0 && run->rows->error().isEmpty()) {
            m_rows = read; // rows are numbered on from here
            read +=
                readRows(*run->rows, run->plan, std::numeric_limits<int>::max(), left, &end, Rows::WaitedFor);
        }
    } catch (const DbError &) {
        resetColumns();
        endResetModel();
        throw;
    }
    if (const QString error = run->rows->error(); !error.isEmpty()) {
        resetColumns();
        endResetModel();
        throw DbError(error);
    }
    m_rows = read;
    endResetModel();
    if (end) {
        emit filled(m_rows);
        return;
    }
    m_fill = std::move(run);
    m_fillTimer.start(0);
}

void GridModel::readNextSlice()
{
    // A slice short enough that typing and scrolling stay smooth while the rest of the list arrives.
    constexpr qint64 SliceMs = 50;
    readOn(SliceMs);
}

bool GridModel::readOn(qint64 budgetMs)
{
    if (!m_fill)
        return true;
    bool end = false;
    int read = 0;
    QString error;
    try {
        read = readRows(*m_fill->rows, m_fill->plan, std::numeric_limits<int>::max(), budgetMs, &end);
        error = m_fill->rows->error();
    } catch (const DbError &e) {
        error = e.text();
    }
    if (!error.isEmpty()) {
        clearRows();
        emit fillFailed(error);
        return false;
    }
    if (read > 0) {
        beginInsertRows({}, m_rows, m_rows + read - 1);
        m_rows += read;
        endInsertRows();
    }
    if (!end) {
        // Rows the server is still making are looked for again shortly, not in a loop that keeps a core busy.
        m_fillTimer.start(read > 0 ? 0 : 2);
        return true;
    }
    m_fill.reset();
    emit filled(m_rows);
    return true;
}

bool GridModel::finishFill()
{
    if (!m_fill)
        return true;
    m_fillTimer.stop();
    return readOn(-1);
}

void GridModel::stopFill()
{
    m_fillTimer.stop();
    m_fill.reset();
}

void GridModel::setFillLooks(const FillLooks &looks)
{
    m_fillLooks = looks;
}
