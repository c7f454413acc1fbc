#include "ordersfixture.h"

#include "core/db.h"

namespace OrdersFixture {

void createTables(const QSqlDatabase &db)
{
    Db::exec(db,
             "CREATE TABLE RPT_TEST_ORDER (ORDER_NO INTEGER NOT NULL, ORDER_DATE DATE, CUSTOMER VARCHAR(60), "
             "REMARKS VARCHAR(400), TOTAL NUMERIC(18,2))");
    Db::exec(db, "CREATE TABLE RPT_TEST_LINE (ORDER_NO INTEGER NOT NULL, LINE_NO INTEGER NOT NULL, "
                 "DESCRIPTION VARCHAR(100), QTY INTEGER, AMOUNT NUMERIC(18,2))");
}

Money amountOf(int orderNo, int lineNo)
{
    return Money::fromPaise(lineNo * 1234 + orderNo * 7 + 1);
}

QString descriptionOf(int orderNo, int lineNo)
{
    return QStringLiteral("ITEM %1-%2").arg(orderNo).arg(lineNo, 2, 10, QChar('0'));
}

void addOrder(const QSqlDatabase &db, int orderNo, const QDate &date, const QVariant &customer,
              const QVariant &remarks, int lines)
{
    Db::exec(
        db,
        "INSERT INTO RPT_TEST_ORDER (ORDER_NO, ORDER_DATE, CUSTOMER, REMARKS, TOTAL) VALUES (?, ?, ?, ?, ?)",
        {orderNo, date, customer, remarks, QStringLiteral("999.99")});
    for (int n = 1; n <= lines; ++n)
        Db::exec(
            db,
            "INSERT INTO RPT_TEST_LINE (ORDER_NO, LINE_NO, DESCRIPTION, QTY, AMOUNT) VALUES (?, ?, ?, ?, ?)",
            {orderNo, n, descriptionOf(orderNo, n), n % 4 + 1, amountOf(orderNo, n).toSql()});
}

ReportCommand command()
{
    ReportCommand c;
    c.name = "ENV_TEST_ORDERS";
    c.levels << CommandLevel{"Com_Orders",
                             "SELECT ORDER_NO, ORDER_DATE, CUSTOMER, REMARKS, TOTAL FROM RPT_TEST_ORDER "
                             "WHERE ORDER_DATE >= :FromDate ORDER BY ORDER_NO",
                             {}};
    c.levels << CommandLevel{"Com_Lines",
                             "SELECT ORDER_NO, LINE_NO, DESCRIPTION, QTY, AMOUNT FROM RPT_TEST_LINE "
                             "ORDER BY ORDER_NO, LINE_NO",
                             {{"ORDER_NO", "ORDER_NO"}}};
    return c;
}

} // namespace OrdersFixture
