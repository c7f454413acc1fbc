#include "shell/gridmodel.h"

#include "core/db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>
#include <limits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

namespace {

void putDigits(QChar *out, qint64 value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = QChar(u'0' + int(value % 10));
}

// "dd/MM/yyyy" into ten characters; false for a year outside 0..9999.
bool writeDay(QChar *p, qint64 julianDay)
{
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(julianDay).getDate(&y, &m, &d);
    if (y < 0 || y > 9999)
        return false;
    putDigits(p, d, 2);
    p[2] = u'/';
    putDigits(p + 3, m, 2);
    p[5] = u'/';
    putDigits(p + 6, y, 4);
    return true;
}

QString dayText(qint64 julianDay)
{
    QString out(10, Qt::Uninitialized);
    if (!writeDay(out.data(), julianDay))
        return QDate::fromJulianDay(julianDay).toString(QStringLiteral("dd/MM/yyyy"));
    return out;
}

void appendDay(QString &out, qint64 julianDay)
{
    QChar day[10];
    if (writeDay(day, julianDay))
        out.append(day, 10);
    else
        out += dayText(julianDay);
}

// A date from what a database or a window hands over: a QDate, a QDateTime, ISO text ("2026-12-16",
// "2026-12-16 10:30:00", "2026-12-16T10:30:00") or the text the grids show ("16/12/2026").
std::optional<QDate> readDateText(QStringView text);

std::optional<QDate> readDate(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? std::optional(value.toDate()) : std::nullopt;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? std::optional(value.toDateTime().date()) : std::nullopt;
    default:
        break;
    }
    return readDateText(value.toString());
}

std::optional<QDate> readDateText(QStringView text)
{
    const QStringView t = text.trimmed();
    auto digit = [&t](int i) { return i < t.size() && t.at(i).isDigit() ? t.at(i).unicode() - u'0' : -1; };
    auto number = [&digit](std::initializer_list<int> at) {
        int n = 0;
        for (int i : at) {
            if (digit(i) < 0)
                return -1;
            n = n * 10 + digit(i);
        }
        return n;
    };
    QDate d;
    if (t.size() >= 10 && t.at(4) == u'-' && t.at(7) == u'-')
        d = QDate(number({0, 1, 2, 3}), number({5, 6}), number({8, 9}));
    else if (t.size() == 10 && t.at(2) == u'/' && t.at(5) == u'/')
        d = QDate(number({6, 7, 8, 9}), number({3, 4}), number({0, 1}));
    return d.isValid() ? std::optional(d) : std::nullopt;
}

QStringView trimmedView(QStringView v)
{
    if (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()))
        return v.trimmed();
    return v;
}

} // namespace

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

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    stopFill();
    beginResetModel();
    m_columns = columns;
    resetColumns();
    endResetModel();
}

void GridModel::resetColumns()
{
    m_data.assign(m_columns.size(), Column{});
    for (int c = 0; c < m_columns.size(); ++c)
        m_data[c].kind = m_columns.at(c).format;
    m_rows = 0;
    m_placeholder.clear();
    m_rowLooks.clear();
    m_cellLooks.clear();
    m_fillLook.clear();
}

void GridModel::setBlankRow(bool on)
{
    if (on == m_blankRow)
        return;
    beginResetModel();
    m_blankRow = on;
    endResetModel();
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows + (m_blankRow ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

const GridLook *GridModel::lookOf(int row, int column) const
{
    if (!m_cellLooks.isEmpty()) {
        auto it = m_cellLooks.constFind((qint64(row) << 32) | quint32(column));
        if (it != m_cellLooks.constEnd())
            return &it.value();
    }
    if (!m_rowLooks.isEmpty()) {
        auto it = m_rowLooks.constFind(row);
        if (it != m_rowLooks.constEnd())
            return &it.value();
    }
    if (size_t(row) < m_fillLook.size() && m_fillLook[row] >= 0 && column >= m_fillLooks.fromColumn)
        return &m_fillLooks.looks.at(m_fillLook[row]);
    return nullptr;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(row, column);
    case Qt::UserRole:
        return value(row, column);
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_columns.at(column).align & Qt::AlignHorizontal_Mask;
        const Qt::Alignment v = m_columns.at(column).align & Qt::AlignVertical_Mask;
        return QVariant::fromValue(Qt::Alignment((a ? a : Qt::AlignLeft) | (v ? v : Qt::AlignVCenter)));
    }
    case Qt::BackgroundRole:
        if (const GridLook *l = lookOf(row, column); l && l->back)
            return *l->back;
        return {};
    case Qt::ForegroundRole:
        if (const GridLook *l = lookOf(row, column); l && l->fore)
            return *l->fore;
        return {};
    case Qt::FontRole:
        if (const GridLook *l = lookOf(row, column); l && l->font)
            return *l->font;
        return {};
    case Qt::ToolTipRole:
        if (const GridLook *l = lookOf(row, column); l && !l->toolTip.isEmpty())
            return l->toolTip;
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

void GridModel::clearRows()
{
    stopFill();
    beginResetModel();
    resetColumns();
    endResetModel();
}

void GridModel::appendText(Column &c, QStringView text)
{
    // A long list's texts grow by four at a time: each growth copies every character read so far into fresh
    // memory.
    if (c.text.capacity() - c.text.size() < text.size())
        c.text.reserve(qMax(c.text.size() + text.size(), c.text.capacity() * 4));
    c.text.append(text);
    c.textEnds.push_back(quint32(c.text.size()));
}

void GridModel::appendCell(Column &c, const QVariant &value)
{
    const bool blank = !value.isValid() || value.isNull();
    c.blank.push_back(blank);
    if (c.kind == GridColumn::Format::Text) {
        if (blank)
            c.textEnds.push_back(quint32(c.text.size()));
        else if (value.typeId() == QMetaType::QString)
            appendText(c, trimmedView(*static_cast<const QString *>(value.constData())));
        else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            appendText(c, dayText(readDate(value).value_or(QDate()).toJulianDay()));
        else if (value.canConvert<Money>() && value.typeId() == qMetaTypeId<Money>())
            appendText(c, value.value<Money>().toString());
        else
            appendText(c, trimmedView(value.toString()));
        return;
    }
    qint64 n = 0;
    if (!blank) {
        switch (c.kind) {
        case GridColumn::Format::Amount:
            n = value.typeId() == qMetaTypeId<Money>() ? value.value<Money>().paise()
                                                       : Money::fromVariant(value).paise();
            break;
        case GridColumn::Format::Integer:
            n = value.toLongLong();
            break;
        case GridColumn::Format::Date:
            if (auto d = readDate(value))
                n = d->toJulianDay();
            else
                c.blank.back() = true;
            break;
        case GridColumn::Format::Text:
            break;
        }
    }
    c.numbers.push_back(n);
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
        appendText(c, trimmedView(row.text(field)));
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
        const auto d = readDateText(row.text(field));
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
                        joined += trimmedView(rows.text(index));
                        continue;
                    }
                    if (format == GridColumn::Format::Date) {
                        if (auto d = readDateText(rows.text(index)))
                            appendDay(joined, d->toJulianDay());
                        continue;
                    }
                }
                const QVariant v = rows.value(index);
                if (format == GridColumn::Format::Date) {
                    if (auto d = readDate(v))
                        appendDay(joined, d->toJulianDay());
                } else if (format == GridColumn::Format::Amount) {
                    joined += Money::fromVariant(v).toString();
                } else {
                    joined += trimmedView(v.toString());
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

void GridModel::makeText(int column)
{
    Column &c = m_data[column];
    if (c.kind == GridColumn::Format::Text)
        return;
    Column t;
    t.kind = GridColumn::Format::Text;
    for (int r = 0; r < int(c.numbers.size()); ++r) {
        t.blank.push_back(c.blank[r]);
        if (c.blank[r])
            t.textEnds.push_back(quint32(t.text.size()));
        else
            appendText(t, cellText(c, r));
    }
    c = std::move(t);
}

// A text typed or written by a window, read into the column's kind; a column meeting a text it cannot read
// becomes a text column, so nothing shown is lost.
static QVariant typedFromText(GridColumn::Format kind, const QString &text, bool *ok)
{
    *ok = true;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    switch (kind) {
    case GridColumn::Format::Amount:
        if (auto m = Money::parse(t))
            return QVariant::fromValue(*m);
        break;
    case GridColumn::Format::Integer: {
        bool good = false;
        const qint64 n = t.toLongLong(&good);
        if (good)
            return n;
        break;
    }
    case GridColumn::Format::Date:
        if (auto d = readDate(t))
            return *d;
        break;
    case GridColumn::Format::Text:
        return text;
    }
    *ok = false;
    return text;
}

static QVariant cellInput(GridColumn::Format kind, const QVariant &v, bool *ok)
{
    *ok = true;
    if (v.typeId() == QMetaType::QString)
        return typedFromText(kind, *static_cast<const QString *>(v.constData()), ok);
    return v;
}

void GridModel::setRows(const QList<QStringList> &rows)
{
    stopFill();
    beginResetModel();
    resetColumns();
    for (const QStringList &row : rows) {
        ++m_rows;
        for (int c = 0; c < m_columns.size(); ++c) {
            const QString &t = c < row.size() ? row.at(c) : QString();
            bool ok = true;
            QVariant v = cellInput(m_data[c].kind, t, &ok);
            if (!ok) {
                makeText(c);
                v = t;
            }
            if (m_data[c].kind == GridColumn::Format::Text)
                appendText(m_data[c], t), m_data[c].blank.push_back(t.isEmpty());
            else
                appendCell(m_data[c], v);
        }
    }
    endResetModel();
}

int GridModel::appendRow(const QVariantList &values)
{
    const int row = m_rows;
    beginInsertRows({}, row, row);
    appendValues(values);
    endInsertRows();
    return row;
}

void GridModel::appendRows(const QList<QVariantList> &rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows({}, m_rows, m_rows + int(rows.size()) - 1);
    for (const QVariantList &values : rows)
        appendValues(values);
    endInsertRows();
}

void GridModel::appendValues(const QVariantList &values)
{
    ++m_rows;
    for (int c = 0; c < m_columns.size(); ++c) {
        QVariant v = c < values.size() ? values.at(c) : QVariant();
        bool ok = true;
        v = cellInput(m_data[c].kind, v, &ok);
        if (!ok)
            makeText(c);
        if (m_data[c].kind == GridColumn::Format::Text && v.typeId() == QMetaType::QString) {
            const QString &t = *static_cast<const QString *>(v.constData());
            appendText(m_data[c], t);
            m_data[c].blank.push_back(t.isEmpty());
        } else {
            appendCell(m_data[c], v);
        }
    }
}

int GridModel::appendTexts(const QStringList &texts)
{
    QVariantList values;
    values.reserve(texts.size());
    for (const QString &t : texts)
        values << t;
    return appendRow(values);
}

void GridModel::removeDataRows(int row, int count)
{
    if (row < 0 || count <= 0 || row + count > m_rows)
        return;
    beginRemoveRows({}, row, row + count - 1);
    for (Column &c : m_data) {
        c.blank.erase(c.blank.begin() + row, c.blank.begin() + row + count);
        if (c.kind != GridColumn::Format::Text) {
            c.numbers.erase(c.numbers.begin() + row, c.numbers.begin() + row + count);
            continue;
        }
        const quint32 from = row > 0 ? c.textEnds[row - 1] : 0;
        const quint32 to = c.textEnds[row + count - 1];
        c.text.remove(from, to - from);
        c.textEnds.erase(c.textEnds.begin() + row, c.textEnds.begin() + row + count);
        for (size_t r = row; r < c.textEnds.size(); ++r)
            c.textEnds[r] -= to - from;
    }
    m_rows -= count;
    QHash<int, GridLook> rowLooks;
    for (auto it = m_rowLooks.cbegin(); it != m_rowLooks.cend(); ++it)
        if (it.key() < row || it.key() >= row + count)
            rowLooks.insert(it.key() < row ? it.key() : it.key() - count, it.value());
    m_rowLooks = rowLooks;
    QHash<qint64, GridLook> cellLooks;
    for (auto it = m_cellLooks.cbegin(); it != m_cellLooks.cend(); ++it) {
        const int r = int(it.key() >> 32), c = int(it.key() & 0xffffffff);
        if (r < row || r >= row + count)
            cellLooks.insert((qint64(r < row ? r : r - count) << 32) | quint32(c), it.value());
    }
    m_cellLooks = cellLooks;
    if (size_t(row) < m_fillLook.size())
        m_fillLook.erase(m_fillLook.begin() + row,
                         m_fillLook.begin() + std::min(m_fillLook.size(), size_t(row + count)));
    endRemoveRows();
}

QStringView GridModel::textView(const Column &c, int row) const
{
    const quint32 from = row > 0 ? c.textEnds[row - 1] : 0;
    return QStringView(c.text).mid(from, c.textEnds[row] - from);
}

QString GridModel::cellText(const Column &c, int row) const
{
    if (c.blank[row])
        return {};
    switch (c.kind) {
    case GridColumn::Format::Text:
        return textView(c, row).toString();
    case GridColumn::Format::Amount:
        return Money::fromPaise(c.numbers[row]).toString();
    case GridColumn::Format::Integer:
        return QString::number(c.numbers[row]);
    case GridColumn::Format::Date:
        return dayText(c.numbers[row]);
    }
    return {};
}

QVariant GridModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns.size())
        return {};
    const Column &c = m_data[column];
    if (c.blank[row])
        return {};
    switch (c.kind) {
    case GridColumn::Format::Text:
        return textView(c, row).toString();
    case GridColumn::Format::Amount:
        return QVariant::fromValue(Money::fromPaise(c.numbers[row]));
    case GridColumn::Format::Integer:
        return c.numbers[row];
    case GridColumn::Format::Date:
        return QDate::fromJulianDay(c.numbers[row]);
    }
    return {};
}

QString GridModel::text(int row, int column) const
{
    if (column < 0 || column >= m_columns.size() || row < 0)
        return {};
    if (row >= m_rows)
        return row == m_rows && column < m_placeholder.size() ? m_placeholder.at(column) : QString();
    return cellText(m_data[column], row);
}

Money GridModel::amount(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns.size())
        return {};
    const Column &c = m_data[column];
    if (c.blank[row])
        return {};
    if (c.kind == GridColumn::Format::Amount)
        return Money::fromPaise(c.numbers[row]);
    if (c.kind == GridColumn::Format::Integer)
        return Money::fromRupees(c.numbers[row]);
    return Money::parse(textView(c, row).toString()).value_or(Money());
}

qint64 GridModel::whole(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns.size())
        return 0;
    const Column &c = m_data[column];
    if (c.blank[row])
        return 0;
    if (c.kind == GridColumn::Format::Integer)
        return c.numbers[row];
    if (c.kind == GridColumn::Format::Text)
        return textView(c, row).toString().toLongLong();
    return 0;
}

void GridModel::setCell(int row, int column, const QVariant &value)
{
    Column &c = m_data[column];
    bool ok = true;
    QVariant v = cellInput(c.kind, value, &ok);
    if (!ok) {
        makeText(column);
        v = value;
    }
    if (c.kind != GridColumn::Format::Text) {
        Column one;
        one.kind = c.kind;
        appendCell(one, v);
        c.numbers[row] = one.numbers[0];
        c.blank[row] = one.blank[0];
        return;
    }
    Column one;
    appendCell(one, v);
    const QString t = one.text;
    const quint32 from = row > 0 ? c.textEnds[row - 1] : 0;
    const quint32 to = c.textEnds[row];
    c.text.replace(from, to - from, t);
    const qint64 delta = qint64(t.size()) - qint64(to - from);
    for (size_t r = row; r < c.textEnds.size(); ++r)
        c.textEnds[r] = quint32(qint64(c.textEnds[r]) + delta);
    c.blank[row] = one.blank[0];
}

void GridModel::setValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns.size())
        return;
    setCell(row, column, value);
    emit dataChanged(index(row, column), index(row, column));
}

Money GridModel::total(int column) const
{
    Money sum;
    for (int r = 0; r < m_rows; ++r)
        sum += amount(r, column);
    return sum;
}

qint64 GridModel::wholeTotal(int column) const
{
    qint64 sum = 0;
    for (int r = 0; r < m_rows; ++r)
        sum += whole(r, column);
    return sum;
}

void GridModel::setPlaceholder(const QStringList &texts)
{
    m_placeholder = texts;
    if (m_blankRow && !m_columns.isEmpty())
        emit dataChanged(index(m_rows, 0), index(m_rows, int(m_columns.size()) - 1));
}

void GridModel::setRowLook(int row, const GridLook &look)
{
    m_rowLooks.insert(row, look);
    if (!m_columns.isEmpty() && row < rowCount())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void GridModel::setCellLook(int row, int column, const GridLook &look)
{
    m_cellLooks.insert((qint64(row) << 32) | quint32(column), look);
    if (row < rowCount() && column < m_columns.size())
        emit dataChanged(index(row, column), index(row, column));
}

namespace {

// Writes the export into a buffer sized for the worst case, through a bare pointer: a hundred thousand rows
// of a dozen cells go out at the speed of a copy.
class ExportWriter
{
public:
    ExportWriter(qsizetype bound, QStringView separator, QStringView quote)
        : ExportWriter(QByteArray(), bound, separator, quote)
    {
    }
    /// Writes into `buffer`, grown to `bound` bytes when it is smaller (its memory is used again).
    ExportWriter(QByteArray &&buffer, qsizetype bound, QStringView separator, QStringView quote)
        : m_out(std::move(buffer)), m_separator(separator), m_quote(quote),
          m_q(quote.size() == 1 && quote.at(0).unicode() <= 0xFF ? quote.at(0).unicode() : 0),
          m_sep1(separator.size() == 1 && separator.at(0).unicode() <= 0xFF ? char(separator.at(0).unicode())
                                                                            : 0)
    {
        if (m_out.size() < bound)
            m_out.resize(bound);
        m_p = m_out.data();
    }

    void latin1(QStringView text)
    {
        for (QChar c : text)
            *m_p++ = c.unicode() <= 0xFF ? char(c.unicode()) : '?';
    }
    void cellStart(bool first)
    {
        if (!first) {
            if (m_sep1)
                *m_p++ = m_sep1;
            else
                latin1(m_separator);
        }
        if (m_q)
            *m_p++ = char(m_q);
        else
            latin1(m_quote);
    }
    /// `readable`: where the characters the text lies among end, so a short tail may be read as a whole
    /// block (none: only the text's own characters are read).
    void text(QStringView text, const char16_t *readable = nullptr)
    {
        if (m_quote.size() > 1) {
            latin1(text.toString().replace(m_quote.toString(), m_quote.toString() + m_quote.toString()));
            return;
        }
        const char16_t *s = text.utf16();
        const char16_t *end = s + text.size();
        char *p = m_p;
        const char16_t q = m_q ? m_q : 0xFFFF;
#ifdef __SSE2__
        // Eight characters at a time while none is the quote or beyond Latin-1: most cells are plain.
        const __m128i quotes = _mm_set1_epi16(short(q));
        const __m128i high = _mm_set1_epi16(short(0xFF00));
        const __m128i zero = _mm_setzero_si128();
        while (end - s >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
            const __m128i plain = _mm_andnot_si128(_mm_cmpeq_epi16(units, quotes),
                                                   _mm_cmpeq_epi16(_mm_and_si128(units, high), zero));
            if (_mm_movemask_epi8(plain) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(units, units));
            s += 8;
            p += 8;
        }
        // The tail in one block too when eight characters can be read there; the bytes stored beyond it fall
        // in the room every cell has (see exportRowsBound) and are written over by what follows.
        if (s < end && end - s < 8 && readable && readable - s >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
            const __m128i plain = _mm_andnot_si128(_mm_cmpeq_epi16(units, quotes),
                                                   _mm_cmpeq_epi16(_mm_and_si128(units, high), zero));
            const int lanes = (1 << (2 * (end - s))) - 1;
            if ((_mm_movemask_epi8(plain) & lanes) == lanes) {
                _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(units, units));
                p += end - s;
                s = end;
            }
        }
#endif
        for (; s < end; ++s) {
            const char16_t u = *s;
            if (Q_LIKELY(u < 0x100 && u != q)) {
                *p++ = char(u);
                continue;
            }
            if (u == q)
                *p++ = char(u);
            *p++ = u <= 0xFF ? char(u) : '?';
        }
        m_p = p;
    }
    /// A data cell's text: one that a spreadsheet would take for a formula (=, +, @, or - before anything
    /// but a number) goes out behind an apostrophe, so an exported narration is shown, never run.
    void cellText(QStringView text, const char16_t *readable)
    {
        if (!text.isEmpty() && startsFormula(text))
            *m_p++ = '\'';
        this->text(text, readable);
    }
    void digits(quint64 n, int atLeast = 1)
    {
        static constexpr char pairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536"
            "37383940414243444546474849505152535455565758596061626364656667686970717273"
            "7475767778798081828384858687888990919293949596979899";
        int length = 1;
        for (quint64 m = n; m >= 10; m /= 10)
            ++length;
        length = qMax(length, atLeast);
        char *end = m_p + length;
        char *p = end;
        while (n >= 100) {
            const auto two = unsigned(n % 100) * 2;
            n /= 100;
            *--p = pairs[two + 1];
            *--p = pairs[two];
        }
        if (n >= 10) {
            *--p = pairs[n * 2 + 1];
            *--p = pairs[n * 2];
        } else {
            *--p = char('0' + n);
        }
        while (p > m_p)
            *--p = '0';
        m_p = end;
    }
    void whole(qint64 n)
    {
        if (n < 0)
            *m_p++ = '-';
        digits(n < 0 ? quint64(-(n + 1)) + 1 : quint64(n));
    }
    void paise(qint64 n)
    {
        if (n < 0)
            *m_p++ = '-';
        const quint64 a = n < 0 ? quint64(-(n + 1)) + 1 : quint64(n);
        digits(a / 100);
        *m_p++ = '.';
        digits(a % 100, 2);
    }
    void day(qint64 julian)
    {
        // Lists come sorted by date: a run of rows of one day spells it once.
        if (julian == m_lastDay && m_lastDayLength > 0) {
            std::memcpy(m_p, m_lastDayText, size_t(m_lastDayLength));
            m_p += m_lastDayLength;
            return;
        }
        char *const start = m_p;
        spellDay(julian);
        m_lastDay = julian;
        m_lastDayLength = m_p - start <= qsizetype(sizeof m_lastDayText) ? int(m_p - start) : 0;
        if (m_lastDayLength > 0)
            std::memcpy(m_lastDayText, start, size_t(m_lastDayLength));
    }
    void spellDay(qint64 julian)
    {
        int y = 0, m = 0, d = 0;
        QDate::fromJulianDay(julian).getDate(&y, &m, &d);
        if (y < 0 || y > 9999) {
            latin1(dayText(julian));
            return;
        }
        digits(quint64(d), 2);
        *m_p++ = '/';
        digits(quint64(m), 2);
        *m_p++ = '/';
        digits(quint64(y), 4);
    }
    void cellEnd()
    {
        if (m_q)
            *m_p++ = char(m_q);
        else
            latin1(m_quote);
    }
    void lineEnd()
    {
        *m_p++ = '\r';
        *m_p++ = '\n';
    }
    qsizetype used() const
    {
        return m_p - m_out.constData();
    }
    void rewind()
    {
        m_p = m_out.data();
    }
    QByteArray take()
    {
        m_out.truncate(m_p - m_out.data());
        return std::move(m_out);
    }
    /// Room for `need` more bytes: what is written so far goes to `flush` (when there is one) and the buffer
    /// is used again; a buffer too small for the need grows.
    bool ensure(qsizetype need)
    {
        const qsizetype used = m_p - m_out.data();
        if (m_out.size() - used >= need)
            return true;
        if (m_flush) {
            if (!m_flush(QByteArrayView(m_out.constData(), used)))
                return false;
            m_p = m_out.data();
            if (m_out.size() >= need)
                return true;
        }
        const qsizetype at = m_p - m_out.data();
        m_out.resize(at + qMax(need, m_out.size()));
        m_p = m_out.data() + at;
        return true;
    }
    bool finish()
    {
        return !m_flush || m_flush(QByteArrayView(m_out.constData(), m_p - m_out.data()));
    }
    std::function<bool(QByteArrayView)> m_flush;

private:
    static bool startsFormula(QStringView text)
    {
        const QChar first = text.front();
        if (first == u'=' || first == u'+' || first == u'@')
            return true;
        if (first != u'-')
            return false;
        bool digit = false, point = false;
        for (QChar c : text.mid(1)) {
            if (c.isDigit())
                digit = true;
            else if (c == u'.' && !point)
                point = true;
            else
                return true;
        }
        return !digit;
    }

    QByteArray m_out;
    char *m_p;
    qint64 m_lastDay = 0;
    int m_lastDayLength = 0;
    char m_lastDayText[16];
    QStringView m_separator, m_quote;
    char16_t m_q;
    char m_sep1;
};

} // namespace

// The most bytes data rows [from, to) of the export can take: every text character doubled (a quote), every
// cell 24 more (a number, or a text cell's last block stored whole).
qsizetype GridModel::exportRowsBound(int from, int to, qsizetype perCell, qsizetype growth) const
{
    if (to <= from)
        return 0;
    qsizetype bound = qsizetype(to - from) * (2 + m_columns.size() * perCell);
    for (const Column &c : m_data)
        if (c.kind == GridColumn::Format::Text)
            bound += (c.textEnds[to - 1] - (from > 0 ? c.textEnds[from - 1] : 0)) * growth;
    return bound;
}

bool GridModel::writeExport(const QString &separator, const QString &quote, qsizetype chunk,
                            const std::function<bool(QByteArrayView)> &flush, QByteArray *all) const
{
    const int columns = int(m_columns.size());
    const qsizetype growth = qMax<qsizetype>(2, quote.size());
    const qsizetype perCell = separator.size() + 2 * quote.size() + 24;
    const auto rowsBound = [&](int from, int to) { return exportRowsBound(from, to, perCell, growth); };
    // Rows [from, to) into `out`; with `room`, room is made a line at a time (a writer that flushes).
    auto writeRows = [&](ExportWriter &out, int from, int to, bool room) {
        for (int r = from; r < to; ++r) {
            if (room && !out.ensure(rowsBound(r, r + 1)))
                return false;
            for (int c = 0; c < columns; ++c) {
                const Column &col = m_data[c];
                out.cellStart(c == 0);
                if (!col.blank[r]) {
                    switch (col.kind) {
                    case GridColumn::Format::Text:
                        out.cellText(textView(col, r),
                                     reinterpret_cast<const char16_t *>(col.text.constData()) +
                                         col.text.size());
                        break;
                    case GridColumn::Format::Amount:
                        out.paise(col.numbers[r]);
                        break;
                    case GridColumn::Format::Integer:
                        out.whole(col.numbers[r]);
                        break;
                    case GridColumn::Format::Date:
                        out.day(col.numbers[r]);
                        break;
                    }
                }
                out.cellEnd();
            }
            out.lineEnd();
        }
        return true;
    };

    // The header line and the blank last row: the captions, the placeholder's texts.
    qsizetype lastBound = 2 + columns * perCell;
    for (const GridColumn &c : m_columns)
        lastBound += c.caption.size() * growth;
    for (const QString &t : m_placeholder)
        lastBound += t.size() * growth;
    ExportWriter out(flush ? chunk : lastBound * 2 + rowsBound(0, m_rows), separator, quote);
    out.m_flush = flush;
    if (!out.ensure(lastBound))
        return false;
    for (int c = 0; c < columns; ++c) {
        out.cellStart(c == 0);
        out.text(m_columns.at(c).caption);
        out.cellEnd();
    }
    out.lineEnd();

    if (!writeRows(out, 0, m_rows, bool(flush)))
        return false;

    if (m_blankRow) {
        if (!out.ensure(lastBound))
            return false;
        for (int c = 0; c < columns; ++c) {
            out.cellStart(c == 0);
            out.text(text(m_rows, c));
            out.cellEnd();
        }
        out.lineEnd();
    }
    if (all)
        *all = out.take();
    return out.finish();
}

QByteArray GridModel::exportText(const QString &separator, const QString &quote) const
{
    QByteArray all;
    writeExport(separator, quote, 0, {}, &all);
    return all;
}

bool GridModel::exportTo(QIODevice &device, const QString &separator, const QString &quote) const
{
    // Written a block at a time through one reused buffer that fits the processor's cache: a long list is not
    // first built whole in fresh memory.
    constexpr qsizetype Block = 1 << 18;
    return writeExport(separator, quote, Block, [&device](QByteArrayView bytes) {
        return device.write(bytes.data(), bytes.size()) == bytes.size();
    });
}

QList<QStringList> GridModel::exportRows() const
{
    QList<QStringList> rows;
    QStringList header;
    for (const GridColumn &c : m_columns)
        header << c.caption;
    rows << header;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_columns.size(); ++c)
            cells << text(r, c);
        rows << cells;
    }
    return rows;
}
