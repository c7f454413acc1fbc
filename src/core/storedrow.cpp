#include "core/storedrow.h"

#include "core/db.h"
#include "core/refusal.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

namespace StoredRows {

static StoredRow readRow(const QSqlDatabase &db, const QString &table, const QString &key,
                         const QStringList &columns, const QVariant &id, const QString &lock)
{
    StoredRow r{table, key, columns, id, false, {}};
    QSqlQuery q = Db::exec(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns.join(", "), table, key) + lock,
        {id});
    if (q.next()) {
        r.found = true;
        for (int i = 0; i < columns.size(); ++i)
            r.values << q.value(i);
    }
    return r;
}

StoredRow read(const QSqlDatabase &db, const QString &table, const QString &key, const QStringList &columns,
               const QVariant &id)
{
    return readRow(db, table, key, columns, id, {});
}

// Null and empty differ; a value read twice through the same driver comes back in the same type.
static QString comparable(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("\x01") : v.toString();
}

static QString stampText(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString("dd/MM/yyyy HH:mm:ss");
    const QDate d = v.toDate();
    return d.isValid() ? d.toString("dd/MM/yyyy") : v.toString().trimmed();
}

void refuseIfChanged(const QSqlDatabase &db, const StoredRow &loaded)
{
    if (!loaded.found)
        return;
    const StoredRow now =
        readRow(db, loaded.table, loaded.key, loaded.columns, loaded.id, Dialect::forUpdate(db));
    if (!now.found)
        throw Refusal(QStringLiteral("THIS RECORD WAS REMOVED BY ANOTHER USER SINCE IT WAS LOADED.\r\n"
                                     "YOUR CHANGES ARE NOT SAVED ...."));
    bool same = true;
    for (int i = 0; i < loaded.values.size() && same; ++i)
        same = comparable(loaded.values.at(i)) == comparable(now.values.value(i));
    if (same)
        return;
    const int byAt = loaded.columns.indexOf("UPDATE_BY");
    const int onAt = loaded.columns.indexOf("UPDATE_ON");
    const QString by = byAt < 0 ? QString() : now.values.value(byAt).toString().trimmed();
    const QString on = onAt < 0 ? QString() : stampText(now.values.value(onAt));
    QString who = by;
    if (!on.isEmpty())
        who += (who.isEmpty() ? "ON " : " ON ") + on;
    if (!who.isEmpty())
        who = " (" + who + ")";
    throw Refusal("THIS RECORD WAS CHANGED BY ANOTHER USER" + who +
                  " SINCE IT WAS LOADED.\r\n"
                  "YOUR CHANGES ARE NOT SAVED; LOAD THE RECORD AGAIN AND MAKE THEM ONCE MORE ....");
}

} // namespace StoredRows
