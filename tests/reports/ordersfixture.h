#pragma once

#include "core/money.h"
#include "reports/report_data.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

/// The orders and order lines that the report tests print, in two tables of the test database.
namespace OrdersFixture {

void createTables(const QSqlDatabase &db);
/// An order with its lines; line n carries amountOf(order, n).
void addOrder(const QSqlDatabase &db, int orderNo, const QDate &date, const QVariant &customer,
              const QVariant &remarks, int lines);
Money amountOf(int orderNo, int lineNo);
QString descriptionOf(int orderNo, int lineNo);

/// Orders from :FromDate with their lines related by ORDER_NO.
ReportCommand command();
/// The tests' layout that lists command()'s orders with their lines (a resource of reports_test.qrc).
inline constexpr const char *Listing = ":/tests/layouts/TEST_LISTING.json";

/// A letterhead whose logo is a small picture written into the folder.
Letterhead letterhead(const QString &dir);

} // namespace OrdersFixture
