#include "core/counters.h"

#include "core/db.h"

static qint64 nextValue(const QString &code, const QSqlDatabase &db)
{
    const QString c = code.trimmed();
    // One statement: adds the row at 0 when missing and returns the incremented value atomically.
    QSqlQuery q = Db::exec(db,
                           "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES (?, 1) "
                           "ON CONFLICT (CODE) DO UPDATE SET COUNTER = MST_COUNTER.COUNTER + 1 "
                           "RETURNING COUNTER",
                           {c});
    if (!q.next())
        throw DbError(QStringLiteral("The counter %1 returned no value.").arg(c));
    return q.value(0).toLongLong();
}

qint64 Get_Counter(const QString &code, const QSqlDatabase &db)
{
    if (Db::inTransaction(db))
        throw DbError(QStringLiteral("A number cannot be drawn inside an open transaction."));
    // A transaction of its own, so that a number whose COMMIT lost its answer is asked about, never drawn
    // twice.
    Transaction tx(db);
    const qint64 value = nextValue(code, db);
    tx.commit();
    return value;
}

qint64 drawCounterWithin(const QString &code, const QSqlDatabase &db)
{
    if (!Db::inTransaction(db))
        throw DbError(QStringLiteral("A gapless number is drawn only inside the document's transaction."));
    return nextValue(code, db);
}

void Set_Counter(const QString &code, qint64 value, const QSqlDatabase &db)
{
    const QString c = code.trimmed();
    // Inside the document's transaction when it has one; else in one of its own.
    Transaction tx = Transaction::joinOrBegin(db);
    QSqlQuery q =
        Db::exec(db, "UPDATE MST_COUNTER SET COUNTER = ? WHERE CODE = ? AND COUNTER < ?", {value, c, value});
    if (q.numRowsAffected() == 0 &&
        !Db::scalar(db, "SELECT 1 FROM MST_COUNTER WHERE CODE = ?", {c}).isValid())
        throw DbError(QStringLiteral("The counter %1 does not exist.").arg(c));
    tx.commit();
}

qint64 Get_Counter(const QString &code)
{
    return Get_Counter(code, Db::main());
}

void Set_Counter(const QString &code, qint64 value)
{
    Set_Counter(code, value, Db::main());
}
