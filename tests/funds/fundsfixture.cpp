#include "fundsfixture.h"

#include "common/testdb.h"
#include "core/db.h"
#include "core/money.h"
#include "shell/gridview.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

namespace FundsFixture {

void seed(const QSqlDatabase &db)
{
    for (const auto &c : {std::pair<qint64, const char *>{501, "SUNRISE TOURS"},
                          {502, "SUNRISE TOURS"},
                          {503, "HILL VIEW RESORTS"}})
        Db::exec(db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME) VALUES (?, 'CFDH', ?)",
                 {c.first, QString::fromLatin1(c.second)});
    Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK')");
    Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (2, 'CANARA BANK')");
    Db::exec(db, "INSERT INTO MST_PAYMODE (MODE_ID, PAY_MODE, INST_CL) VALUES (2, 'CHEQUE', 'N')");
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_CUSTID, CRDR, DB_AMT, CR_AMT, "
        "GRAND_TOTAL, DOC_STATUS) VALUES ('VHS003', 40, ?, 501, 'DB', '1000.00', '0.00', '1000.00', 'APPRV')",
        {QDate(2026, 7, 1)});
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_CUSTID, DB_AMT, CR_AMT, GRAND_TOTAL, "
        "DOC_STATUS) VALUES ('CBPT01', 7, ?, 501, '300.00', NULL, '300.00', 'APPRV')",
        {QDate(2026, 7, 2)});
}

qint64 count(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    return Db::scalar(db, sql, values).toLongLong();
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    return Db::scalar(db, sql, values);
}

QString column(const QSqlDatabase &db, const QString &code, qint64 no, const QString &col)
{
    return scalar(
               db,
               QStringLiteral("SELECT %1 FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?").arg(col),
               {code, no})
        .toString()
        .trimmed();
}

QVariant amount(const char *text)
{
    return Money::fromText(text).toSql();
}

void writeLetterhead(TestDb &t)
{
    QSettings s(t.writeSettingsFile(), QSettings::IniFormat);
    s.setValue("letterhead/firm_name", "DELVOR ORBILEX TRAVELS");
    s.setValue("letterhead/address", "12, Harbour Road, Kochi 682001");
}

void seedOwners(const QSqlDatabase &db)
{
    seed(db);
    Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (601, 'RAJU TRAVELS')");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (602, 'RAJU TRAVELS')");
    Db::exec(db,
             "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_CUSTID, CRDR, DB_AMT, CR_AMT, "
             "GRAND_TOTAL, DOC_STATUS) VALUES ('ANCP04', 9, ?, 601, 'CR', '0.00', '10000.00', '10000.00', "
             "'APPRV')",
             {QDate(2026, 7, 3)});
}

QString label(const QWidget *w, const char *name)
{
    const auto *l = w->findChild<QLabel *>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

QLineEdit *box(const QWidget *w, const char *name)
{
    return w->findChild<QLineEdit *>(name);
}

GridView *grid(const QWidget *w, const char *name)
{
    return w->findChild<GridView *>(name);
}

void enter(QWidget *w, const char *name, const QString &text)
{
    QLineEdit *b = box(w, name);
    b->setFocus();
    b->setText(text);
    QTest::keyClick(b, Qt::Key_Return);
}

bool showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

void showActiveOrFail(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

} // namespace FundsFixture
