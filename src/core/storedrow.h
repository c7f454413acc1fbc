#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

/// The columns of one register row as a window loaded them, so that its save can tell whether another
/// workstation has written the row since: two users who open the same record would otherwise each overwrite
/// the other's change without a word.
struct StoredRow
{
    QString table;
    QString key; // the key column
    QStringList
        columns; // the columns the window writes, with UPDATE_BY and UPDATE_ON when the table has them
    QVariant id;
    bool found = false; // false: no row had the id when it was read
    QVariantList values;
};

namespace StoredRows {

/// Reads the columns of the row with that key; throws DbError.
StoredRow read(const QSqlDatabase &db, const QString &table, const QString &key, const QStringList &columns,
               const QVariant &id);

/// Inside the save's transaction: reads the row again (locking it where the engine locks rows) and throws
/// Refusal when it is no longer as loaded: changed (naming who and when, from UPDATE_BY and UPDATE_ON) or
/// removed. A row not found when loaded is a new record and passes.
void refuseIfChanged(const QSqlDatabase &db, const StoredRow &loaded);

} // namespace StoredRows
