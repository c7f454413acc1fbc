#include "common/testdb.h"
#include "common/testmain.h"
#include "core/db.h"
#include "core/journal.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>

// Journal rows for three customers, two owners and two banks; every fifth row is cancelled, every seventh has
// no credit amount.
static void postSampleJournal(const QSqlDatabase &db, int rows)
{
    Db::exec(db,
             QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, TO_CUSTID, TO_BANKID, DB_AMT, "
                            "CR_AMT, DOC_STATUS) "
                            "SELECT CASE i % 4 WHEN 0 THEN 'FRCR03' WHEN 1 THEN 'CBPT01' WHEN 2 THEN "
                            "'ANCP05' ELSE 'BDAP01' END, "
                            "i, 1 + i % 3, 1 + i % 2, (i % 997) + (i % 100) / 100.0, "
                            "CASE WHEN i % 7 = 0 THEN NULL ELSE (i % 89) + (i % 10) / 10.0 END, "
                            "CASE WHEN i % 5 = 0 THEN 'CNCL' ELSE 'APPRV' END FROM n")
                 .arg(rows));
}

// The same balance summed in C++ from the generator's own rule.
static Money expectedBalance(int rows, const QStringList &codes, bool bank, int party)
{
    const QStringList byRest = {"FRCR03", "CBPT01", "ANCP05", "BDAP01"};
    std::int64_t paise = 0;
    for (int i = 1; i <= rows; ++i) {
        if (!codes.contains(byRest.at(i % 4)) || i % 5 == 0)
            continue;
        if ((bank ? 1 + i % 2 : 1 + i % 3) != party)
            continue;
        paise += (i % 997) * 100 + (i % 100);
        if (i % 7 != 0)
            paise -= (i % 89) * 100 + (i % 10) * 10;
    }
    return Money::fromPaise(paise);
}

// The plan of a statement with its values: SQLite explains it bound; PostgreSQL cannot prepare an EXPLAIN, so
// the statement is prepared under a name and its execution with the (test's own, plain) values explained.
static QString planOf(const QSqlDatabase &db, QString sql, const QVariantList &values)
{
    QString plan;
    if (!Db::isPostgres(db)) {
        QSqlQuery q = Db::exec(db, "EXPLAIN QUERY PLAN " + sql, values);
        while (q.next())
            plan += q.value(3).toString() + '\n';
        return plan;
    }
    QStringList literals;
    for (int i = 0; i < values.size(); ++i) {
        sql.replace(sql.indexOf('?'), 1, QStringLiteral("$%1").arg(i + 1));
        literals << (values.at(i).typeId() == QMetaType::QString ? "'" + values.at(i).toString() + "'"
                                                                 : values.at(i).toString());
    }
    // Freshly written rows are not yet marked all-visible; a vacuum does what autovacuum would.
    Db::exec(db, "VACUUM ANALYZE M_TBL_TRANSACTION");
    // On a small table a scan of it looks as cheap; the question is whether the index alone can answer, so
    // those roads are closed for the probe.
    Db::exec(db, "SET enable_bitmapscan = off");
    Db::exec(db, "SET enable_seqscan = off");
    Db::exec(db, "PREPARE plan_probe AS " + sql);
    QSqlQuery q = Db::exec(db, "EXPLAIN EXECUTE plan_probe(" + literals.join(", ") + ")");
    while (q.next())
        plan += q.value(0).toString() + '\n';
    Db::exec(db, "DEALLOCATE plan_probe");
    Db::exec(db, "RESET enable_bitmapscan");
    Db::exec(db, "RESET enable_seqscan");
    return plan;
}

class TestJournalSums : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDb::engineName())); }

    void balancesSumLiveRowsExactly()
    {
        TestDb t;
        REQUIRE_DB(t);
        const int rows = 3000;
        postSampleJournal(t.db(), rows);
        for (int party = 1; party <= 3; ++party)
            QCOMPARE(Cust_Balance(party, t.db()),
                     expectedBalance(rows, Journal::Cust_DocCodes, false, party));
        for (int party = 1; party <= 3; ++party)
            QCOMPARE(VO_Balance(party, t.db()), expectedBalance(rows, Journal::VO_DocCodes, false, party));
        for (int bank = 1; bank <= 2; ++bank)
            QCOMPARE(Bank_Balance(bank, t.db()), expectedBalance(rows, Journal::Bank_DocCodes, true, bank));
        QCOMPARE(Cust_Balance(99, t.db()), Money());
    }

    void balancesReadOnlyTheirIndex_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("index");
        QTest::newRow("customer") << Journal::Cust_DocCodes << "TO_CUSTID"
                                  << "IX_TRANS_PARTY_DATE_AMT";
        QTest::newRow("vehicle owner") << Journal::VO_DocCodes << "TO_CUSTID"
                                       << "IX_TRANS_PARTY_DATE_AMT";
        QTest::newRow("bank") << Journal::Bank_DocCodes << "TO_BANKID"
                              << "IX_TRANS_BANK_AMT";
    }
    void balancesReadOnlyTheirIndex()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, column);
        QFETCH(QString, index);
        TestDb t;
        REQUIRE_DB(t);
        postSampleJournal(t.db(), 20000);
        const SqlStatement s = Journal::balanceStatement(t.db(), codes, column, 1);
        const QString plan = planOf(t.db(), s.sql, s.values);
        const QString expected = TestDb::usingPostgres() ? "Index Only Scan using " + index.toLower()
                                                         : "USING COVERING INDEX " + index;
        QVERIFY2(plan.contains(expected), qPrintable(plan));
    }

    void accountUseCheckFindsItsIndex()
    {
        TestDb t;
        REQUIRE_DB(t);
        postSampleJournal(t.db(), 2000);
        const QString plan = planOf(
            t.db(), "SELECT 1 FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND TO_ACC = ?", {"FRCR03", "ACC1"});
        QVERIFY2(plan.contains(TestDb::usingPostgres() ? "ix_trans_acc"
                                                       : "IX_TRANS_ACC (DOC_CODE=? AND TO_ACC=?)"),
                 qPrintable(plan));
    }

    void millionAmountsSumToThePaisa()
    {
        TestDb t;
        REQUIRE_DB(t);
        QElapsedTimer timer;
        timer.start();
        // Amounts near a hundred crore: a million of them add up past what a double holds to the paisa.
        const int rows = 1000000;
        Db::exec(t.db(), "CREATE TABLE SUM_PROBE (AMT NUMERIC(18,2))");
        {
            Transaction tx(t.db());
            Db::exec(t.db(),
                     QStringLiteral(
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                         "INSERT INTO SUM_PROBE (AMT) SELECT 999999999 - (i % 1000) + (i % 100) / 100.0 "
                         "FROM n")
                         .arg(rows));
            tx.commit();
        }
        std::int64_t expected = 0;
        for (int i = 1; i <= rows; ++i)
            expected += (std::int64_t(999999999) - i % 1000) * 100 + i % 100;
        const QString sum = "SELECT " + Dialect::sumPaise(t.db(), "AMT") + " FROM SUM_PROBE";
        QCOMPARE(Money::fromPaiseVariant(Db::scalar(t.db(), sum)), Money::fromPaise(expected));
        QCOMPARE(Money::fromPaiseVariant(Db::scalar(t.db(), sum + " WHERE AMT < 0")), Money());
        qInfo("a million amounts written and summed in %lld ms", timer.elapsed());
    }
};

VORANTIK_TEST(TestJournalSums)
#include "tst_journal_sums.moc"
