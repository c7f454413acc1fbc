#include "masters/lookuptablemodel.h"

#include "core/money.h"

#include <QSqlError>
#include <QSqlRecord>

LookupTableModel::LookupTableModel(const LookupGridSpec &spec, QObject *parent, const QSqlDatabase &db)
    : QSqlTableModel(parent, db), m_spec(spec)
{
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    // PostgreSQL keeps unquoted names in small letters, and its driver looks the table up as given.
    setTable(Db::isPostgres(db) ? spec.table.toLower() : spec.table);
    setSort(fieldIndex(spec.orderBy), Qt::AscendingOrder);
    for (int i = 0; i < spec.columns.size(); ++i)
        setHeaderData(modelColumn(i), Qt::Horizontal, spec.columns.at(i).header);
}

int LookupTableModel::modelColumn(int specColumn) const
{
    return fieldIndex(m_spec.columns.at(specColumn).field);
}

bool LookupTableModel::select()
{
    m_hasBlankRow = false;
    m_original.clear();
    if (!QSqlTableModel::select())
        return false;
    // The whole table at once: the register is small, and no read stays open on the connection.
    while (canFetchMore())
        fetchMore();
    for (int r = 0; r < rowCount(); ++r)
        m_original << inSpecOrder(QSqlTableModel::record(r));
    if (m_spec.editable)
        m_hasBlankRow = insertRow(rowCount());
    return true;
}

int LookupTableModel::blankRow() const
{
    return m_hasBlankRow ? rowCount() - 1 : -1;
}

QVariantList LookupTableModel::inSpecOrder(const QSqlRecord &record) const
{
    QVariantList out;
    for (const LookupColumn &c : m_spec.columns)
        out << record.value(c.field);
    return out;
}

QVariantList LookupTableModel::valuesOf(int row) const
{
    return inSpecOrder(QSqlTableModel::record(row));
}

QVariantList LookupTableModel::originalOf(int row) const
{
    return row >= 0 && row < m_original.size() ? m_original.at(row) : QVariantList();
}

bool LookupTableModel::rowChanged(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    if (row == blankRow())
        return !LookupGrids::isBlankRow(valuesOf(row));
    for (int c = 0; c < columnCount(); ++c)
        if (isDirty(index(row, c)))
            return true;
    return false;
}

QVariant LookupTableModel::data(const QModelIndex &index, int role) const
{
    const QVariant v = QSqlTableModel::data(index, role);
    if (role != Qt::DisplayRole || v.isNull())
        return v;
    const int c = m_spec.columnIndex(record().fieldName(index.column()));
    if (c >= 0 && m_spec.columns.at(c).kind == LookupColumn::Kind::Amount) {
        if (const auto m = Money::parse(v.toString()))
            return m->toString();
    }
    return v;
}

bool LookupTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    QVariant v = value;
    const int c = m_spec.columnIndex(record().fieldName(index.column()));
    if (role == Qt::EditRole && c >= 0 && m_spec.upperCase && v.typeId() == QMetaType::QString) {
        QString t = v.toString();
        for (QChar &ch : t)
            if (ch >= 'a' && ch <= 'z')
                ch = QChar(ch.unicode() - 32);
        v = t;
    }
    return QSqlTableModel::setData(index, v, role);
}

Qt::ItemFlags LookupTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QSqlTableModel::flags(index);
    if (!m_spec.editable)
        f &= ~Qt::ItemIsEditable;
    return f;
}

bool LookupTableModel::refuse(const QString &message)
{
    m_message = message;
    setLastError(QSqlError(message, QString(), QSqlError::StatementError));
    return false;
}

bool LookupTableModel::attempt(const std::function<void()> &write)
{
    try {
        write();
    } catch (const Refusal &r) {
        return refuse(r.text());
    } catch (const DbError &e) {
        return refuse(e.text());
    }
    return true;
}

bool LookupTableModel::insertRowIntoTable(const QSqlRecord &values)
{
    const QVariantList v = inSpecOrder(values);
    if (LookupGrids::isBlankRow(v))
        return true; // the untouched blank row
    return attempt([&] { LookupGrids::insertRow(database(), m_spec, v); });
}

bool LookupTableModel::updateRowInTable(int row, const QSqlRecord &values)
{
    return attempt([&] { LookupGrids::updateRow(database(), m_spec, originalOf(row), inSpecOrder(values)); });
}

bool LookupTableModel::deleteRowFromTable(int row)
{
    return attempt([&] { LookupGrids::deleteRow(database(), m_spec, originalOf(row)); });
}
