#include "ptmoneyfixture.h"

#include "common/testdb.h"
#include "core/db.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

namespace PtMoneyFixture {

void seed(const QSqlDatabase &db)
{
    Db::exec(db,
             "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, PARTY_ID, CUST_PHONE1) VALUES "
             "(801, 'CBPT', 'ASHA NAIR', 4, '9847000001')");
    Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'FEDERAL BANK'), (2, 'CANARA BANK')");
    Db::exec(db, "INSERT INTO MST_PAYMODE (MODE_ID, PAY_MODE, INST_CL) VALUES (2, 'CHEQUE', 'N')");
    Db::exec(db, "INSERT INTO M_TBL_DOCUMENTACCOUNT_COMB (DOC_CODE, ACC_CODE, ACCOUNT_DESC) VALUES "
                 "('PAPT01', 'HOTEL', 'HOTEL STAY'), ('PAPT01', 'GUIDE', 'GUIDE FEES')");
    const QList<std::tuple<qint64, QString, QString>> bookings{{Munnar, "MUNNAR 3 NIGHTS", "1000.00"},
                                                               {Thekkady, "THEKKADY 2 NIGHTS", "2000.00"}};
    for (const auto &[no, tour, total] : bookings) {
        Db::exec(
            db,
            "INSERT INTO M_TBL_PACKAGE_BOOKINGS (DOC_CODE, DOC_NO, DOC_DATE, CUST_ID, TOUR_SHORTDESC, "
            "TOUR_STRT_DT, TOUR_END_DT, MEAL_PLAN, DS_NO, DOC_STATUS) VALUES ('CBPT01', ?, ?, 801, ?, ?, ?, "
            "'MAP', 0, 'PTWA')",
            {no, QDate(2026, 7, 1), tour, QDate(2026, 7, 15), QDate(2026, 7, 18)});
        Db::exec(
            db,
            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, TO_CUSTID, CRDR, DB_AMT, "
            "GRAND_TOTAL, DOC_STATUS) VALUES ('CBPT01', 'CBPT01', ?, ?, 801, 'DB', ?, ?, 'APPRV')",
            {no, QDate(2026, 7, 1), total, total});
    }
}

BookingContext booking(qint64 docNo)
{
    BookingContext c;
    c.docNo = docNo;
    c.docDate = QDate(2026, 7, 1);
    c.custId = Customer;
    c.custName = "ASHA NAIR";
    c.status = scalar("SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = ?", {docNo}).toString();
    c.grandTotal = Money::fromVariant(scalar(
        "SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT01' AND DOC_NO = ?", {docNo}));
    return c;
}

qint64 count(const QString &sql, const QVariantList &values)
{
    return Db::scalar(Db::main(), sql, values).toLongLong();
}

QVariant scalar(const QString &sql, const QVariantList &values)
{
    return Db::scalar(Db::main(), sql, values);
}

void writeLetterhead(TestDb &t)
{
    QSettings s(t.writeSettingsFile(), QSettings::IniFormat);
    s.setValue("letterhead/firm_name", "DELVOR ORBILEX TRAVELS");
    s.setValue("letterhead/address", "12, Harbour Road, Kochi 682001");
}

QString label(const QWidget *w, const char *name)
{
    const auto *l = w->findChild<QLabel *>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

QLineEdit *box(const QWidget *w, const char *name)
{
    auto *b = w->findChild<QLineEdit *>(name);
    if (!b)
        qFatal("no box %s", name);
    return b;
}

bool showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace PtMoneyFixture
