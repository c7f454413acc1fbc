#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class TestDb;

/// Customers with something owed, banks and payment modes for the customer money windows.
///
/// Customer 501 "SUNRISE TOURS" owes 1300.00: invoice VHS003 no 40 of 1000.00 and package booking CBPT01 no 7
/// of 300.00 whose CR_AMT is NULL (as bookings write it). Customer 502 "SUNRISE TOURS" (another customer of
/// the same name) owes nothing; customer 503 "HILL VIEW RESORTS" likewise. Banks 1 "STATE BANK" and 2 "CANARA
/// BANK", payment modes 1 "CASH" and 2 "CHEQUE". Today is 10/07/2026.
namespace FundsFixture {

inline constexpr qint64 Customer = 501;
inline constexpr qint64 Namesake = 502;
inline const QDate Today(2026, 7, 10);

void seed(const QSqlDatabase &db);
qint64 count(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
/// The firm's letterhead in the test database's settings, so that vouchers print.
void writeLetterhead(TestDb &t);

} // namespace FundsFixture
