#pragma once

#include "masters/lookup_data.h"

#include <QSqlTableModel>
#include <QVariantList>
#include <functional>

/// The data control of a lookup register: every row of its table in its order, a blank last row for typing a
/// new one, and writes that refuse bad cells and rows another user changed since they were read.
///
/// Edits wait in the model (manual submit) until the window submits the row the user left; the write itself
/// goes through LookupGrids, which checks the stored row against the one read, inside a transaction.
class LookupTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    LookupTableModel(const LookupGridSpec &spec, QObject *parent, const QSqlDatabase &db);

    const LookupGridSpec &spec() const { return m_spec; }
    bool select() override;

    /// The blank row for a new entry, or -1 (the counter grid has none).
    int blankRow() const;
    /// True when the row holds edits not written yet (the blank row only once something was typed into it).
    bool rowChanged(int row) const;
    /// The row's values as shown (edits included), in column order.
    QVariantList valuesOf(int row) const;
    /// The row's values as read, in column order.
    QVariantList originalOf(int row) const;

    /// Why the last write was refused (a refusal's text or the database's error).
    QString lastMessage() const { return m_message; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    bool insertRowIntoTable(const QSqlRecord &values) override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;
    bool deleteRowFromTable(int row) override;

private:
    int modelColumn(int specColumn) const;
    QVariantList inSpecOrder(const QSqlRecord &record) const;
    bool refuse(const QString &message);
    /// Runs one write of the register; false (with the message) when it is refused or fails.
    bool attempt(const std::function<void()> &write);

    LookupGridSpec m_spec;
    QList<QVariantList> m_original;
    bool m_hasBlankRow = false;
    QString m_message;
};
