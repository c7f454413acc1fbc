#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class GridView;
class QLineEdit;
class QWidget;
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
/// A column of the journal row of the code and number, as text with its blanks trimmed.
QString column(const QSqlDatabase &db, const QString &code, qint64 no, const QString &col);
/// An amount as a journal row holds it.
QVariant amount(const char *text);
/// The firm's letterhead in the test database's settings, so that vouchers print.
void writeLetterhead(TestDb &t);

inline constexpr qint64 Owner = 601;
/// seed, and owners 601 and 602 "RAJU TRAVELS" (two owners of one name); the operator owes 601 10000.00 for a
/// tour (advice note ANCP04 no 9).
void seedOwners(const QSqlDatabase &db);

/// A label's text ("<none>" when the window has no such label).
QString label(const QWidget *w, const char *name);
QLineEdit *box(const QWidget *w, const char *name);
GridView *grid(const QWidget *w, const char *name);
/// Types into a box and presses Enter, as a user does.
void enter(QWidget *w, const char *name, const QString &text);
/// Shows the window and waits until it is active: its keys (F2, F3, F4, Esc) act only then.
bool showActive(QWidget *w);
/// showActive, failing the test when the window does not become active.
void showActiveOrFail(QWidget *w);

} // namespace FundsFixture
