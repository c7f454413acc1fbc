#pragma once

#include <QSqlDatabase>
#include <QString>

/// The numbers of MST_COUNTER: every id and document number of the system is drawn here.
///
/// A draw commits at once and is never given back, so it must not run inside an open Transaction
/// (draw first, then write the document in its transaction). Both throw DbError on failure.
qint64 Get_Counter(const QString &code, const QSqlDatabase &db);
/// Draws the next value inside the caller's open Transaction, for a series that must have no gaps (the tax
/// invoices' serial of a financial year): the counter row stays locked until the transaction ends, and a
/// rollback gives the number back. A caller locks its own document rows first and draws last, so two
/// drawers never wait on each other in a circle. Throws DbError outside a transaction or on failure.
qint64 drawCounterWithin(const QString &code, const QSqlDatabase &db);
/// Confirms a drawn value; never lowers the counter. Fails when the code has no row.
void Set_Counter(const QString &code, qint64 value, const QSqlDatabase &db);

qint64 Get_Counter(const QString &code);
void Set_Counter(const QString &code, qint64 value);
