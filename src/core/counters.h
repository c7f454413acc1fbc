#pragma once

#include <QSqlDatabase>
#include <QString>

/// The numbers of MST_COUNTER: every id and document number of the system is drawn here.
///
/// A draw commits at once and is never given back, so it must not run inside an open Transaction
/// (draw first, then write the document in its transaction). Both throw DbError on failure.
qint64 Get_Counter(const QString &code, const QSqlDatabase &db);
/// Confirms a drawn value; never lowers the counter. Fails when the code has no row.
void Set_Counter(const QString &code, qint64 value, const QSqlDatabase &db);

qint64 Get_Counter(const QString &code);
void Set_Counter(const QString &code, qint64 value);
