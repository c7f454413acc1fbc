#pragma once

#include "packagetours/bookinglink.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class QLineEdit;
class QWidget;
class TestDb;

/// A package-tour customer with two bookings, the banks, modes and account heads their money uses.
///
/// Customer 801 "ASHA NAIR" (mobile 9847000001) booked tour 12 "MUNNAR 3 NIGHTS" (booked 01/07/2026, starts
/// 15/07/2026, grand total 1000.00, "PTWA", no duty sheet) and tour 13 "THEKKADY 2 NIGHTS" (2000.00). Banks 1
/// "FEDERAL BANK" and 2 "CANARA BANK" beside the schema's row 0 "."; modes 1 "CASH" and 2 "CHEQUE"; the heads
/// of "PAPT01": "GUIDE" "GUIDE FEES" and "HOTEL" "HOTEL STAY". Today is 10/07/2026.
namespace PtMoneyFixture {

inline constexpr qint64 Customer = 801;
inline constexpr qint64 Munnar = 12;
inline constexpr qint64 Thekkady = 13;
inline const QDate Today(2026, 7, 10);

void seed(const QSqlDatabase &db);
/// The booking as the booking window hands it to the windows it opens.
BookingContext booking(qint64 docNo);
qint64 count(const QString &sql, const QVariantList &values = {});
QVariant scalar(const QString &sql, const QVariantList &values = {});
/// The firm's letterhead in the test database's settings, so that vouchers print.
void writeLetterhead(TestDb &t);

QString label(const QWidget *w, const char *name);
QLineEdit *box(const QWidget *w, const char *name);
/// Shows the window and waits until it is active: its keys act only then.
bool showActive(QWidget *w);

} // namespace PtMoneyFixture
