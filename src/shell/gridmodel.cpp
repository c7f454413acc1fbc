// The grid's column store: a list's cells kept a column at a time, whole numbers, paise and days as numbers
// and every text of a column in one string, so a list of 100,000 rows takes a few allocations rather than a
// QVariant a cell, and reads, totals and shows its cells from there. Windows append, change and remove rows
// here; reading a statement's rows in is the fill's (gridfill.cpp), writing them out the export's
// (gridexportwriter.cpp).
#include "shell/gridmodel.h"

#include "core/db.h"
#include "shell/gridcells.h"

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

void GridModel::appendCell(Column &c, const QVariant &value)
{
    const bool blank = !value.isValid() || value.isNull();
    c.blank.push_back(blank);
    if (c.kind == GridColumn::Format::Text) {
        if (blank)
            c.textEnds.push_back(quint32(c.text.size()));
        else if (value.typeId() == QMetaType::QString)
            appendText(c, GridCells::trimmedView(*static_cast<const QString *>(value.constData())));
        else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            appendText(c, GridCells::dayText(GridCells::readDate(value).value_or(QDate()).toJulianDay()));
        else if (value.canConvert<Money>() && value.typeId() == qMetaTypeId<Money>())
            appendText(c, value.value<Money>().toString());
        else
            appendText(c, GridCells::trimmedView(value.toString()));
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
            if (auto d = GridCells::readDate(value))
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
        if (auto d = GridCells::readDate(t))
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
        return GridCells::dayText(c.numbers[row]);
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
