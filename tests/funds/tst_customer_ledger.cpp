#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/db.h"
#include "core/refusal.h"
#include "funds/frm_LDOC03.h"
#include "funds/frm_LstCustBalances.h"
#include "funds/ledger_data.h"
#include "fundsfixture.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/picker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

using FundsFixture::amount;
using FundsFixture::label;
using FundsFixture::Today;

void addCustomer(const QSqlDatabase &db, qint64 id, const QString &name, const QString &type = "CFDH")
{
    Db::exec(db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME) VALUES (?, ?, ?)",
             {id, type, name});
}

// One journal row as older data may hold it: an amount or CRDR may be missing (NULL).
struct CustomerJournalRow
{
    QString code;
    qint64 no;
    QDate date;
    qint64 custId;
    QVariant debit;
    QVariant credit;
    QVariant crdr;
    QString status = "APPRV";
    QString description = {};
};

void postCustomerRow(const QSqlDatabase &db, const CustomerJournalRow &r)
{
    Db::exec(db,
             "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_CUSTID, DB_AMT, CR_AMT, CRDR, "
             "DOC_STATUS, DOC_DESC, CREATED_ON, CREATED_BY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {r.code, r.no, r.date, r.custId, r.debit, r.credit, r.crdr, r.status, r.description,
              QDateTime(r.date, QTime(0, 0)).toString("yyyy-MM-dd HH:mm:ss"), "CLERK"});
}

// The ledger worked through by hand: customer 1 owes 600.00 before 01/07/2026; in the period an invoice, a
// package booking written without CRDR or credit, an adjustment on the same day, a package receipt on the
// last day; outside it an invoice dated after the to-date, a cancelled invoice and an uncleared receipt; and
// a row of another customer.
void seedLedger(const QSqlDatabase &db)
{
    addCustomer(db, 1, "ACME TRAVELS");
    addCustomer(db, 2, "OTHER PARTY");
    const QVariant none;
    for (const CustomerJournalRow &r : QList<CustomerJournalRow>{
             {"VHS003", 101, {2026, 6, 1}, 1, amount("1000"), amount("0"), "DB"},
             {"FRCR03", 5, {2026, 6, 15}, 1, amount("0"), amount("400"), "CR"},
             {"VHS003", 102, {2026, 7, 2}, 1, amount("2500"), amount("0"), "DB", "APPRV", "INVOICE 102"},
             {"CBPT01", 7, {2026, 7, 5}, 1, amount("800"), none, none, "APPRV", "PACKAGE TOUR BOOKING 7"},
             {"FAAN03", 3, {2026, 7, 5}, 1, amount("0"), amount("150"), "CR"},
             {"FRCR03", 6, {2026, 7, 8}, 1, amount("0"), amount("1000"), "CR", "IWFC"},
             {"VHS003", 103, {2026, 7, 9}, 1, amount("500"), amount("0"), "DB", "CNCL"},
             {"FRCR06", 2, {2026, 7, 10}, 1, amount("0"), amount("250"), "CR"},
             {"VHS003", 104, {2026, 7, 20}, 1, amount("400"), amount("0"), "DB"},
             {"VHS003", 105, {2026, 7, 3}, 2, amount("999"), amount("0"), "DB"},
         })
        postCustomerRow(db, r);
}

void enterCode(frm_LDOC03 &w, const QString &code)
{
    w.txt_CustCode->setFocus();
    w.txt_CustCode->setText(code);
    QTest::keyClick(w.txt_CustCode, Qt::Key_Return);
}

void grabLedger(QWidget *w, const QString &name)
{
    if (!qEnvironmentVariableIsSet("LEDGER_GRAB"))
        return;
    w->show();
    QTest::qWait(50);
    w->grab().save(qEnvironmentVariable("LEDGER_GRAB") + "/" + name + ".png");
}

} // namespace

Q_DECLARE_METATYPE(CustomerJournalRow)

/// The customer ledger: the running balance of a worked example, and what the window says for a code or a
/// date it cannot use.
class TestCustomerLedger : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDb::engineName())); }
    void init() { Clock::setFixed(QDateTime(Today, QTime(9, 30))); }
    void cleanup() { Clock::setFixed({}); }

    void ledgerWalksThePeriodFromTheBalanceBeforeIt()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedLedger(t.db());
        MessageSpy spy;
        frm_LDOC03 w;
        QCOMPARE(label(&w, "lbl_ToDate"), QString(" 10/07/2026"));
        w.txt_FrmDate->setDate({2026, 7, 1});
        enterCode(w, "1");
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        QCOMPARE(label(&w, "lbl_CustName"), QString(" ACME TRAVELS"));
        // The focus moved on from the code box after the lookup.
        QVERIFY(!w.txt_CustCode->hasFocus());

        // Newest first; the two rows of 05/07 by number. Every row: CL = OP + DB - CR, and each older row
        // closes where the newer one opens, from 600.00 owed before 01/07. The booking without CRDR or credit
        // counts by its amount; the invoice of 20/07 (after the to-date) moves no balance shown.
        const QList<QStringList> expected = {
            {"", "1", "FRCR06", "10/07/2026", "2", "", "3750.00", "0.00", "250.00", "3500.00",
             "10/07/2026 - CLERK"},
            {"", "2", "CBPT01", "05/07/2026", "7", "PACKAGE TOUR BOOKING 7", "2950.00", "800.00", "0.00",
             "3750.00", "05/07/2026 - CLERK"},
            {"", "3", "FAAN03", "05/07/2026", "3", "", "3100.00", "0.00", "150.00", "2950.00",
             "05/07/2026 - CLERK"},
            {"", "4", "VHS003", "02/07/2026", "102", "INVOICE 102", "600.00", "2500.00", "0.00", "3100.00",
             "02/07/2026 - CLERK"},
        };
        QCOMPARE(w.Grid1->dataRowCount(), int(expected.size()));
        for (int r = 0; r < expected.size(); ++r)
            QCOMPARE(rowTexts(w.Grid1, r), expected.at(r));
        QCOMPARE(rowTexts(w.Grid1, 4), QStringList(11, QString())); // the blank row after the last
        // The totals are the customer's over all dates, the invoice after the to-date included.
        QCOMPARE(rowTexts(w.Grid2, 0), (QStringList{"", "4700.00", "800.00", "3900.00"}));
        QCOMPARE(w.Grid2->rowCount(), 1);
        grabLedger(&w, "frm_LDOC03_listed");

        // The same sums from the data side, and the closing balance as on the to-date.
        const Ledger::Listing l = CustLedger::load(t.db(), 1, {2026, 7, 1}, Today);
        QCOMPARE(l.beforeFrom, Money::fromText("600"));
        QCOMPARE(l.allTime.balance(), Money::fromText("3900"));
        QCOMPARE(l.rows.first().closing, Money::fromText("3500"));

        // A from-date after the to-date lists nothing; the totals still stand.
        w.txt_FrmDate->setDate({2026, 7, 11});
        w.Cmd_Show->click();
        QCOMPARE(w.Grid1->dataRowCount(), 0);
        QCOMPARE(rowTexts(w.Grid1, 0),
                 (QStringList{"", "", "", "", "", "", "0.00", "0.00", "0.00", "0.00", ""}));
        QCOMPARE(rowTexts(w.Grid2, 0), (QStringList{"", "4700.00", "800.00", "3900.00"}));

        // The picker hands a customer over under code 11 and the ledger follows at once.
        w.txt_FrmDate->setDate({2026, 7, 1});
        QCOMPARE(Picker::handBack("frm_SearchCustomer", frm_LDOC03::PickerCode, " 2"),
                 Picker::Outcome::HandedBack);
        QCOMPARE(label(&w, "lbl_CustName"), QString(" OTHER PARTY"));
        QCOMPARE(columnTexts(w.Grid1, 4), QStringList{"105"});
        QCOMPARE(rowTexts(w.Grid2, 0), (QStringList{"", "999.00", "0.00", "999.00"}));
        QVERIFY(spy.records.isEmpty());
    }

    void longLedgerArrivingLaterKeepsTheWalkedBalances()
    {
        // Three rows a day for 250 days (more than the first screen, so the older rows come from the event
        // loop), some amounts missing; a row without a date counts in the totals only.
        TestDb t;
        REQUIRE_DB(t);
        addCustomer(t.db(), 1, "ACME TRAVELS");
        {
            Transaction tx(t.db());
            const QVariant none;
            for (int day = 0; day < 250; ++day) {
                const QDate date = QDate(2025, 11, 1).addDays(day);
                postCustomerRow(
                    t.db(), {"VHS003", day, date, 1, day % 7 ? amount("1000.25") : none, amount("0"), "DB"});
                postCustomerRow(
                    t.db(), {"FRCR03", day, date, 1, amount("0"), day % 11 ? amount("300.10") : none, "CR"});
                postCustomerRow(t.db(),
                                {"CBPT01", day, date, 1, day % 5 ? amount("45.05") : none, none, none});
            }
            postCustomerRow(t.db(), {"VHS003", 9999, QDate(), 1, amount("123"), amount("0"), "DB"});
            tx.commit();
        }
        const QDate from(2025, 12, 1);
        const Ledger::Listing walked = CustLedger::load(t.db(), 1, from, Today);
        QVERIFY(walked.rows.size() > 600);

        const qint64 pressMs = ListWindows::pressReadMs();
        ListWindows::setPressReadMs(0);
        MessageSpy spy;
        frm_LDOC03 w;
        w.txt_FrmDate->setDate(from);
        enterCode(w, "1");
        ListWindows::setPressReadMs(pressMs);
        QVERIFY(w.Grid1->rows()->isFilling());
        QCOMPARE(w.Grid1->dataRowCount(), 200);
        QTRY_VERIFY(!w.Grid1->rows()->isFilling());
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));

        QCOMPARE(w.Grid1->dataRowCount(), int(walked.rows.size()));
        const GridModel &g = *w.Grid1->rows();
        for (int r = 0; r < walked.rows.size(); ++r) {
            const Ledger::Row &row = walked.rows.at(r);
            const auto at = QString("row %1").arg(r).toLatin1();
            QVERIFY2(g.whole(r, 1) == r + 1 && g.text(r, 2) == row.code && g.whole(r, 4) == row.no, at);
            QVERIFY2(g.amount(r, 6) == row.opening && g.amount(r, 9) == row.closing, at);
            QVERIFY2(g.amount(r, 7) == row.debit && g.amount(r, 8) == row.credit, at);
        }
        QCOMPARE(walked.rows.last().opening, walked.beforeFrom);
        QCOMPARE(rowTexts(w.Grid2, 0).at(3), walked.allTime.balance().toString());

        // An export asked for while the older rows are still to come holds every row.
        const QByteArray whole = g.exportText("\t", "\"");
        ListWindows::setPressReadMs(0);
        w.Cmd_Show->click();
        ListWindows::setPressReadMs(pressMs);
        QVERIFY(w.Grid1->rows()->isFilling());
        QTemporaryDir dir;
        FileDialogAnswer answer(dir.filePath("ledger.xls"));
        w.Cmd_ExpXls->click();
        QVERIFY(!w.Grid1->rows()->isFilling());
        QFile file(dir.filePath("ledger.xls"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), whole);
    }

    void codeThatNamesNobodyIsSaid_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("enter");
        QTest::newRow("no customer, Enter") << "999" << true;
        QTest::newRow("no customer, Show Record") << "999" << false;
        QTest::newRow("empty, Show Record") << "" << false;
        // Pasted or handed text that is no whole number never reaches the database.
        QTest::newRow("not a number") << "1 OR 1=1" << false;
        QTest::newRow("too long") << "99999999999999999999" << true;
    }
    void codeThatNamesNobodyIsSaid()
    {
        QFETCH(QString, code);
        QFETCH(bool, enter);
        TestDb t;
        REQUIRE_DB(t);
        seedLedger(t.db());
        MessageSpy spy;
        frm_LDOC03 w;
        w.txt_FrmDate->setDate({2026, 6, 1});
        enterCode(w, "1");
        QCOMPARE(w.Grid1->dataRowCount(), 6);
        w.txt_CustCode->setText(code);
        if (enter)
            QTest::keyClick(w.txt_CustCode, Qt::Key_Return);
        else
            w.Cmd_Show->click();
        QCOMPARE(spy.texts(), QStringList{"PLEASE ENTER CUSTOMER CODE PROPERLY...."});
        // Nothing of the customer listed before stays under a code that names nobody.
        QCOMPARE(label(&w, "lbl_CustName"), QString());
        QCOMPARE(w.Grid1->dataRowCount(), 0);
        QCOMPARE(rowTexts(w.Grid2, 0), (QStringList{"", "0.00", "0.00", "0.00"}));
    }

    void fromDateThatIsNoDateIsRefused()
    {
        // The date picker holds only dates; what reaches the ledger is checked again all the same.
        TestDb t;
        REQUIRE_DB(t);
        seedLedger(t.db());
        try {
            CustLedger::load(t.db(), 1, QDate(), Today);
            QFAIL("an invalid from-date was listed");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), QString("PLEASE ENTER FROM DATE PROPERLY ( DD/MM/YYYY )...."));
            QCOMPARE(r.focus(), QString("txt_FrmDate"));
        }
    }
};

/// The list of customer balances: NULL-safe sums grouped by customer id, and the three choices.
class TestCustomerBalances : public QObject
{
    Q_OBJECT

    // 1 owes 700.00; 2 paid 500.00 ahead; 3 is square; 4 has only package bookings, written without a credit
    // amount or CRDR; 5 has only a cancelled and an uncleared row; 6 owes as much as 1 under the same name;
    // 99 is no customer. A row dated after today (customer 4's second booking) waits for its day.
    static void seed(const QSqlDatabase &db)
    {
        addCustomer(db, 1, "ACME TRAVELS");
        addCustomer(db, 2, "BHARAT TOURS");
        addCustomer(db, 3, "CITY HOTEL");
        addCustomer(db, 4, "DEEPA RAO", "CBPT");
        addCustomer(db, 5, "EAST LINE");
        addCustomer(db, 6, "ACME TRAVELS");
        const QVariant none;
        for (const CustomerJournalRow &r : QList<CustomerJournalRow>{
                 {"VHS003", 1, {2026, 6, 1}, 1, amount("1000"), amount("0"), "DB"},
                 {"FRCR03", 1, {2026, 6, 2}, 1, amount("0"), amount("300"), "CR"},
                 {"FRCR03", 2, {2026, 6, 3}, 2, amount("0"), amount("500"), "CR"},
                 {"VHS003", 2, {2026, 6, 4}, 3, amount("200.50"), amount("0"), "DB"},
                 {"FAAN03", 1, {2026, 6, 5}, 3, amount("0"), amount("200.50"), "CR"},
                 {"CBPT01", 1, {2026, 6, 6}, 4, amount("800"), none, none},
                 {"CBPT01", 2, {2026, 8, 6}, 4, amount("200"), none, none},
                 {"VHS003", 3, {2026, 6, 7}, 5, amount("900"), amount("0"), "DB", "CNCL"},
                 {"FRCR03", 3, {2026, 6, 8}, 5, amount("0"), amount("100"), "CR", "IWFC"},
                 {"VHS003", 4, {2026, 6, 9}, 6, amount("700"), amount("0"), "DB"},
                 {"VHS003", 5, {2026, 6, 9}, 99, amount("5000"), amount("0"), "DB"},
                 {"FTDB04", 1, {2026, 6, 9}, 1, amount("5000"), amount("0"), "DB"},
             })
            postCustomerRow(db, r);
    }

private slots:
    void init() { Clock::setFixed(QDateTime(Today, QTime(9, 30))); }
    void cleanup() { Clock::setFixed({}); }

    void listsTheChosenBalances_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("balances");
        QTest::addColumn<QString>("total");
        QTest::newRow("all") << "%" << QStringList{"4", "1", "6", "3", "2"}
                             << QStringList{"800.00", "700.00", "700.00", "0.00", "-500.00"} << "1700.00";
        QTest::newRow("debit") << "DB" << QStringList{"4", "1", "6"}
                               << QStringList{"800.00", "700.00", "700.00"} << "2200.00";
        QTest::newRow("credit") << "CR" << QStringList{"2"} << QStringList{"-500.00"} << "-500.00";
    }
    void listsTheChosenBalances()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, balances);
        QFETCH(QString, total);
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        MessageSpy spy;
        frm_LstCustBalances w;
        QCOMPARE(label(&w, "lbl_TotalBalance"), QString(" AS ON DATE : 10/07/2026 TOTAL BALANCE : 0"));
        QCOMPARE(w.Cmb_DrCr->currentText(), QString("%"));
        w.Cmb_DrCr->setCurrentText(choice);
        w.Cmd_Show->click();
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        QCOMPARE(w.Grid1->rows()->headerData(5, Qt::Horizontal).toString(),
                 QString("BALANCE AS ON 10/07/2026"));
        QCOMPARE(columnTexts(w.Grid1, 3), codes);
        QCOMPARE(columnTexts(w.Grid1, 5), balances);
        QCOMPARE(label(&w, "lbl_TotalBalance"), " AS ON DATE : 10/07/2026 TOTAL BALANCE : " + total);
        QCOMPARE(w.Grid1->text(w.Grid1->dataRowCount(), 5), QString()); // the blank row after the last
        if (choice == "%") {
            QCOMPARE(rowTexts(w.Grid1, 0), (QStringList{"", "1", "CBPT", "4", "DEEPA RAO", "800.00"}));
            grabLedger(&w, "frm_LstCustBalances_all");
        }
    }

    // The list as on today for a choice, as "customer balance" lines, read from the statement itself.
    static QStringList listed(const QSqlDatabase &db, CustLedger::Side side)
    {
        const SqlStatement s = CustLedger::balancesStatement(db, side, Today).statement;
        QSqlQuery q = Db::exec(db, s.sql, s.values);
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + " " + Money::fromPaiseVariant(q.value(3)).toString();
        return out;
    }

    // The list reads the balances the database keeps with every journal write, less the rows dated after
    // today or without a date: each case writes customer 1's rows (and changes them), beside customer 2, who
    // owes 100.00 throughout.
    void balancesAsOnTodayFollowTheJournal_data()
    {
        QTest::addColumn<QList<CustomerJournalRow>>("rows");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("all");
        QTest::addColumn<QStringList>("debit");
        QTest::addColumn<QStringList>("credit");
        const QString steady = "2 100.00";
        const auto invoice = [](qint64 no, QDate date, const char *debit, qint64 cust = 1) {
            return CustomerJournalRow{"VHS003", no, date, cust, amount(debit), amount("0"), "DB"};
        };
        const auto receipt = [](qint64 no, QDate date, const char *credit) {
            return CustomerJournalRow{"FRCR03", no, date, 1, amount("0"), amount(credit), "CR"};
        };
        const QDate june(2026, 6, 2), tomorrow = Today.addDays(1);
        const QString onInvoice2 = " WHERE DOC_CODE = 'VHS003' AND DOC_NO = 2";
        QTest::newRow("cancelled after posting")
            << QList<CustomerJournalRow>{invoice(2, june, "300")}
            << "UPDATE M_TBL_TRANSACTION SET DOC_STATUS = 'CNCL'" + onInvoice2 << QStringList{steady}
            << QStringList{steady} << QStringList{};
        QTest::newRow("rows summing to nothing")
            << QList<CustomerJournalRow>{invoice(2, june, "300"), receipt(1, june, "300")} << QString()
            << QStringList{steady, "1 0.00"} << QStringList{steady} << QStringList{};
        QTest::newRow("a row of no amount")
            << QList<CustomerJournalRow>{receipt(1, june, "0")} << QString() << QStringList{steady, "1 0.00"}
            << QStringList{steady} << QStringList{};
        QTest::newRow("dated today") << QList<CustomerJournalRow>{invoice(2, Today, "300")} << QString()
                                     << QStringList{"1 300.00", steady} << QStringList{"1 300.00", steady}
                                     << QStringList{};
        QTest::newRow("only a row dated tomorrow")
            << QList<CustomerJournalRow>{invoice(2, tomorrow, "300")} << QString() << QStringList{steady}
            << QStringList{steady} << QStringList{};
        QTest::newRow("only a row without a date")
            << QList<CustomerJournalRow>{invoice(2, june, "300")}
            << "UPDATE M_TBL_TRANSACTION SET DOC_DATE = NULL" + onInvoice2 << QStringList{steady}
            << QStringList{steady} << QStringList{};
        QTest::newRow("a credit of tomorrow leaves a debit")
            << QList<CustomerJournalRow>{invoice(2, june, "200"), receipt(1, tomorrow, "500")} << QString()
            << QStringList{"1 200.00", steady} << QStringList{"1 200.00", steady} << QStringList{};
        QTest::newRow("a debit of tomorrow leaves a credit")
            << QList<CustomerJournalRow>{receipt(1, june, "200"), invoice(2, tomorrow, "900")} << QString()
            << QStringList{steady, "1 -200.00"} << QStringList{steady} << QStringList{"1 -200.00"};
        QTest::newRow("equal balances by customer, one less a later row")
            << QList<CustomerJournalRow>{invoice(2, june, "100"), invoice(3, tomorrow, "40"),
                                         invoice(4, june, "100", 3)}
            << QString() << QStringList{"1 100.00", steady, "3 100.00"}
            << QStringList{"1 100.00", steady, "3 100.00"} << QStringList{};
        QTest::newRow("moved to an owner's code")
            << QList<CustomerJournalRow>{invoice(2, june, "300")}
            << "UPDATE M_TBL_TRANSACTION SET DOC_CODE = 'FTDB04'" + onInvoice2 << QStringList{steady}
            << QStringList{steady} << QStringList{};
        QTest::newRow("moved to another customer")
            << QList<CustomerJournalRow>{invoice(2, june, "300")}
            << "UPDATE M_TBL_TRANSACTION SET TO_CUSTID = 3" + onInvoice2 << QStringList{"3 300.00", steady}
            << QStringList{"3 300.00", steady} << QStringList{};
        QTest::newRow("deleted") << QList<CustomerJournalRow>{invoice(2, june, "300")}
                                 << "DELETE FROM M_TBL_TRANSACTION" + onInvoice2 << QStringList{steady}
                                 << QStringList{steady} << QStringList{};
        QTest::newRow("no such customer, a row of it waiting")
            << QList<CustomerJournalRow>{invoice(2, june, "300", 99), invoice(3, tomorrow, "50", 99)}
            << QString() << QStringList{steady} << QStringList{steady} << QStringList{};
    }
    void balancesAsOnTodayFollowTheJournal()
    {
        QFETCH(QList<CustomerJournalRow>, rows);
        QFETCH(QString, change);
        QFETCH(QStringList, all);
        QFETCH(QStringList, debit);
        QFETCH(QStringList, credit);
        TestDb t;
        REQUIRE_DB(t);
        addCustomer(t.db(), 1, "ACME TRAVELS");
        addCustomer(t.db(), 2, "BHARAT TOURS");
        addCustomer(t.db(), 3, "CITY HOTEL");
        postCustomerRow(t.db(), {"VHS003", 1, {2026, 6, 1}, 2, amount("100"), amount("0"), "DB"});
        for (const CustomerJournalRow &r : rows)
            postCustomerRow(t.db(), r);
        if (!change.isEmpty())
            Db::exec(t.db(), change);
        QCOMPARE(listed(t.db(), CustLedger::Side::All), all);
        QCOMPARE(listed(t.db(), CustLedger::Side::Debit), debit);
        QCOMPARE(listed(t.db(), CustLedger::Side::Credit), credit);
    }

    void noBalanceLeavesTheEmptyLayout()
    {
        TestDb t;
        REQUIRE_DB(t);
        addCustomer(t.db(), 1, "ACME TRAVELS");
        postCustomerRow(t.db(), {"VHS003", 1, {2026, 6, 1}, 1, amount("100"), amount("0"), "DB"});
        MessageSpy spy;
        frm_LstCustBalances w;
        w.Cmb_DrCr->setCurrentText("CR");
        w.Cmd_Show->click();
        QVERIFY(spy.records.isEmpty());
        QCOMPARE(w.Grid1->dataRowCount(), 0);
        QCOMPARE(rowTexts(w.Grid1, 0), (QStringList{"", "", "", "", "", "0.00"}));
        QCOMPARE(label(&w, "lbl_TotalBalance"), QString(" AS ON DATE : 10/07/2026 TOTAL BALANCE : 0"));
    }
};

VORANTIK_TEST(TestCustomerLedger)
VORANTIK_TEST(TestCustomerBalances)
#include "tst_customer_ledger.moc"
