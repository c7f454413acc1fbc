#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/db.h"
#include "funds/frm_LDOV04.h"
#include "funds/frm_LstVOBalances.h"
#include "funds/ledger_data.h"
#include "fundsfixture.h"
#include "shell/gridview.h"
#include "shell/picker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using FundsFixture::amount;
using FundsFixture::label;
using FundsFixture::Today;

void addOwnerWithPhone(const QSqlDatabase &db, qint64 id, const QString &name,
                       const QString &phone = "9800000000")
{
    Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME, VO_PHONE1) VALUES (?, ?, ?)",
             {id, name, phone});
}

struct OwnerJournalRow
{
    QString code;
    qint64 no;
    QDate date;
    qint64 ownerId;
    QVariant debit;
    QVariant credit;
    QVariant crdr;
    QString status = "APPRV";
    QString description = {};
};

void postOwnerRow(const QSqlDatabase &db, const OwnerJournalRow &r)
{
    Db::exec(db,
             "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_CUSTID, DB_AMT, CR_AMT, CRDR, "
             "DOC_STATUS, DOC_DESC, CREATED_ON, CREATED_BY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {r.code, r.no, r.date, r.ownerId, r.debit, r.credit, r.crdr, r.status, r.description,
              QDateTime(r.date, QTime(0, 0)).toString("yyyy-MM-dd HH:mm:ss"), "CLERK"});
}

} // namespace

/// The owner ledger: the running balance of a worked example over the owner-side codes only.
class TestOwnerLedger : public QObject
{
    Q_OBJECT

    // Owner 7 is owed 900.00 before 01/07/2026 (a hire credit of 1000.00 less a payment of 100.00). In the
    // period: a payment of 400.00 with its bank-side twin (not an owner row), a hire credit written without a
    // debit amount, an adjustment each way on one day, a night-holding credit; outside it a payment dated
    // after the to-date, a cancelled and an uncleared row, and a row of another owner.
    static void seed(const QSqlDatabase &db)
    {
        addOwnerWithPhone(db, 7, "RAVI KUMAR");
        addOwnerWithPhone(db, 8, "SITA DEVI");
        const QVariant none;
        for (const OwnerJournalRow &r : QList<OwnerJournalRow>{
                 {"ANCP04", 11, {2026, 6, 1}, 7, amount("0"), amount("1000"), "CR"},
                 {"FTDB04", 1, {2026, 6, 20}, 7, amount("100"), amount("0"), "DB"},
                 {"FTDB04", 2, {2026, 7, 2}, 7, amount("400"), amount("0"), "DB", "APPRV", "PAID BY CHEQUE"},
                 {"FTCR04", 2, {2026, 7, 2}, 7, amount("0"), amount("400"), "CR"},
                 {"ANCP05", 12, {2026, 7, 4}, 7, none, amount("250"), "CR"},
                 {"FAAN04", 3, {2026, 7, 5}, 7, amount("0"), amount("75.50"), "CR"},
                 {"FAAN04", 4, {2026, 7, 5}, 7, amount("20"), amount("0"), "DB"},
                 {"ANCP06", 1, {2026, 7, 8}, 7, amount("0"), amount("60"), "CR", "CNCL"},
                 {"FTDB04", 3, {2026, 7, 9}, 7, amount("50"), amount("0"), "DB", "IWFC"},
                 {"ANCP06", 2, {2026, 7, 10}, 7, amount("0"), amount("30"), "CR"},
                 {"FTDB04", 4, {2026, 7, 20}, 7, amount("300"), amount("0"), "DB"},
                 {"ANCP04", 13, {2026, 7, 3}, 8, amount("0"), amount("999"), "CR"},
             })
            postOwnerRow(db, r);
    }

private slots:
    void init() { Clock::setFixed(QDateTime(Today, QTime(9, 30))); }
    void cleanup() { Clock::setFixed({}); }

    void ledgerWalksThePeriodFromTheBalanceBeforeIt()
    {
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        MessageSpy spy;
        frm_LDOV04 w;
        QCOMPARE(w.windowTitle(), QString("LEDGER DETAILS OF VEHICLE OWNER"));
        QCOMPARE(label(&w, "lbl_ToDate"), QString(" 10/07/2026"));
        w.txt_FrmDate->setDate({2026, 7, 1});
        w.txt_VOCode->setFocus();
        w.txt_VOCode->setText("7");
        QTest::keyClick(w.txt_VOCode, Qt::Key_Return);
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        QCOMPARE(label(&w, "lbl_VOName"), QString(" RAVI KUMAR"));

        // From -900.00 before 01/07: each row closes at its opening plus its debit less its credit; the bank
        // twin, the cancelled and uncleared rows and the payment after the to-date move nothing shown.
        const QList<QStringList> expected = {
            {"", "1", "ANCP06", "10/07/2026", "2", "", "-805.50", "0.00", "30.00", "-835.50",
             "10/07/2026 - CLERK"},
            {"", "2", "FAAN04", "05/07/2026", "4", "", "-825.50", "20.00", "0.00", "-805.50",
             "05/07/2026 - CLERK"},
            {"", "3", "FAAN04", "05/07/2026", "3", "", "-750.00", "0.00", "75.50", "-825.50",
             "05/07/2026 - CLERK"},
            {"", "4", "ANCP05", "04/07/2026", "12", "", "-500.00", "0.00", "250.00", "-750.00",
             "04/07/2026 - CLERK"},
            {"", "5", "FTDB04", "02/07/2026", "2", "PAID BY CHEQUE", "-900.00", "400.00", "0.00", "-500.00",
             "02/07/2026 - CLERK"},
        };
        QCOMPARE(w.Grid1->dataRowCount(), int(expected.size()));
        for (int r = 0; r < expected.size(); ++r)
            QCOMPARE(rowTexts(w.Grid1, r), expected.at(r));
        QCOMPARE(w.Grid1->rows()->headerData(6, Qt::Horizontal).toString(), QString("OP BALANCE /-"));
        // The strip: all dates, the payment of 20/07 included (VO_Balance -535.50).
        QCOMPARE(rowTexts(w.Grid2, 0), (QStringList{"", "820.00", "1355.50", "-535.50"}));

        const Ledger::Listing l = OwnerLedger::load(t.db(), 7, {2026, 7, 1}, Today);
        QCOMPARE(l.beforeFrom, Money::fromText("-900"));
        QCOMPARE(l.allTime.balance(), Money::fromText("-535.50"));

        // The owner picker hands an owner over under code 8 and the ledger follows at once.
        QCOMPARE(Picker::handBack("frm_Search_VehicleOwner", frm_LDOV04::PickerCode, " 8"),
                 Picker::Outcome::HandedBack);
        QCOMPARE(label(&w, "lbl_VOName"), QString(" SITA DEVI"));
        QCOMPARE(columnTexts(w.Grid1, 4), QStringList{"13"});
        QCOMPARE(rowTexts(w.Grid2, 0), (QStringList{"", "0.00", "999.00", "-999.00"}));

        // An id no owner has clears what was listed.
        w.txt_VOCode->setText("99");
        w.Cmd_Show->click();
        QCOMPARE(spy.texts(), QStringList{"PLEASE ENTER VEHICLE OWNER PROPERLY ...."});
        QCOMPARE(label(&w, "lbl_VOName"), QString());
        QCOMPARE(w.Grid1->dataRowCount(), 0);
        QCOMPARE(rowTexts(w.Grid2, 0), (QStringList{"", "0.00", "0.00", "0.00"}));
    }
};

/// The list of owner balances: NULL-safe sums grouped by owner id, as on today, and the three choices.
class TestOwnerBalances : public QObject
{
    Q_OBJECT

    // 1 is owed 700.00 (credit); 2 owes 150.00 after an adjustment; 3 is square; 4 has only a hire credit
    // written without a debit amount and one dated after today (which waits); 5 has only a cancelled row; 6
    // is owed as much as 1 under the same name; 99 is no owner; a bank-side FTCR04 row of owner 2 is no owner
    // row.
    static void seed(const QSqlDatabase &db)
    {
        addOwnerWithPhone(db, 1, "RAVI KUMAR", "9811111111");
        addOwnerWithPhone(db, 2, "SITA DEVI");
        addOwnerWithPhone(db, 3, "ARUN");
        addOwnerWithPhone(db, 4, "MEENA");
        addOwnerWithPhone(db, 5, "GOPAL");
        addOwnerWithPhone(db, 6, "RAVI KUMAR");
        const QVariant none;
        for (const OwnerJournalRow &r : QList<OwnerJournalRow>{
                 {"ANCP04", 1, {2026, 6, 1}, 1, amount("0"), amount("1000"), "CR"},
                 {"FTDB04", 1, {2026, 6, 2}, 1, amount("300"), amount("0"), "DB"},
                 {"FTDB04", 2, {2026, 6, 3}, 2, amount("100"), amount("0"), "DB"},
                 {"FTCR04", 2, {2026, 6, 3}, 2, amount("0"), amount("100"), "CR"},
                 {"FAAN04", 1, {2026, 6, 4}, 2, amount("50"), amount("0"), "DB"},
                 {"ANCP05", 1, {2026, 6, 5}, 3, amount("0"), amount("200.50"), "CR"},
                 {"FRCR04", 1, {2026, 6, 5}, 3, amount("0"), amount("0"), "CR"},
                 {"FAAN04", 2, {2026, 6, 6}, 3, amount("200.50"), amount("0"), "DB"},
                 {"ANCP06", 1, {2026, 6, 6}, 4, none, amount("800"), "CR"},
                 {"ANCP06", 2, {2026, 8, 6}, 4, none, amount("200"), "CR"},
                 {"ANCP04", 2, {2026, 6, 7}, 5, amount("0"), amount("900"), "CR", "CNCL"},
                 {"ANCP04", 3, {2026, 6, 9}, 6, amount("0"), amount("700"), "CR"},
                 {"ANCP04", 4, {2026, 6, 9}, 99, amount("0"), amount("5000"), "CR"},
                 {"VHS003", 1, {2026, 6, 9}, 1, amount("5000"), amount("0"), "DB"},
             })
            postOwnerRow(db, r);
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
        QTest::newRow("all") << "%" << QStringList{"2", "3", "1", "6", "4"}
                             << QStringList{"150.00", "0.00", "-700.00", "-700.00", "-800.00"} << "-2050.00";
        QTest::newRow("debit") << "DB" << QStringList{"2"} << QStringList{"150.00"} << "150.00";
        QTest::newRow("credit") << "CR" << QStringList{"1", "6", "4"}
                                << QStringList{"-700.00", "-700.00", "-800.00"} << "-2200.00";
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
        frm_LstVOBalances w;
        QCOMPARE(w.windowTitle(), QString("LIST OF VEHICLE OWNER BALANCES"));
        QCOMPARE(label(&w, "lbl_TotalBalance"), QString(" AS ON DATE : 10/07/2026 TOTAL BALANCE : 0"));
        w.Cmb_DrCr->setCurrentText(choice);
        w.Cmd_Show->click();
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        QCOMPARE(columnTexts(w.Grid1, 2), codes);
        QCOMPARE(columnTexts(w.Grid1, 5), balances);
        QCOMPARE(label(&w, "lbl_TotalBalance"), " AS ON DATE : 10/07/2026 TOTAL BALANCE : " + total);
        if (choice == "CR")
            QCOMPARE(rowTexts(w.Grid1, 0),
                     (QStringList{"", "1", "1", "RAVI KUMAR", "9811111111", "-700.00"}));
    }
};

VORANTIK_TEST(TestOwnerLedger)
VORANTIK_TEST(TestOwnerBalances)
#include "tst_owner_ledger.moc"
