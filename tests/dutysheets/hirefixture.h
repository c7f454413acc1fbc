#pragma once

#include "dutysheets/dutysheet_data.h"

#include <QSqlDatabase>

/// Registers, masters and customers for a hire: owners 10 and 20 with their vehicles and drivers, customers
/// 500 (registered, SMS template 7) and 501 (package tour), tour types 1 and 2.
namespace HireFixture {

void seed(const QSqlDatabase &db);

/// A form that passes every check for vehicle 100, driver 1000 and customer 500 (the lookups' captions
/// filled).
DutySheet::SheetForm validForm(const QString &status = QStringLiteral("DOFE"));

/// Stores a sheet straight away (number drawn, written) and returns its number.
qint64 storeSheet(const QSqlDatabase &db, const DutySheet::SheetForm &form);

/// One tour line of a sheet with the given amounts (tour charge, line total) and tour type.
void addTourLine(const QSqlDatabase &db, qint64 docNo, qint64 tourId, const QDate &date, qint64 tourType,
                 const QString &tourAmount, const QString &dsTotal, qint64 custId = 500);

/// A package booking of customer 501.
void addBooking(const QSqlDatabase &db, qint64 no, const QDate &start, const QString &status,
                qint64 dsNo = 0);

} // namespace HireFixture
