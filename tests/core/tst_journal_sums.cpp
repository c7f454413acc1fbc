#include "common/testdb.h"
#include "common/testmain.h"
#include "core/db.h"
#include "core/journal.h"
#include "core/schema.h"
#include "funds/ledger_data.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

// Journal rows for three customers, two owners and two banks; every fifth row is cancelled, every seventh has
// no credit amount. They are posted a few hundred at a time, as an office posts them: a statement writing
// thousands of rows through the kept sums updates each sum thousands of times in one transaction, and every
// update walks the versions the ones before it left.
static void postSampleJournal(const QSqlDatabase &db, int rows)
{
    constexpr int Batch = 500;
    for (int first = 1; first <= rows; first += Batch)
        Db::exec(db, QStringLiteral(
                         "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                         "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, TO_CUSTID, TO_BANKID, DB_AMT, "
                         "CR_AMT, DOC_STATUS) "
                         "SELECT CASE i % 4 WHEN 0 THEN 'FRCR03' WHEN 1 THEN 'CBPT01' WHEN 2 THEN "
                         "'ANCP05' ELSE 'BDAP01' END, "
                         "i, 1 + i % 3, 1 + i % 2, (i % 997) + (i % 100) / 100.0, "
                         "CASE WHEN i % 7 = 0 THEN NULL ELSE (i % 89) + (i % 10) / 10.0 END, "
                         "CASE WHEN i % 5 = 0 THEN 'CNCL' ELSE 'APPRV' END FROM n")
                         .arg(first)
                         .arg(std::min(first + Batch - 1, rows)));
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

// A balance summed row by row from the journal itself, the way the kept sums must always agree with.
static Money summedFromRows(const QSqlDatabase &db, const QStringList &codes, const QString &column,
                            qint64 party)
{
    QVariantList values;
    for (const QString &c : codes)
        values << c;
    values << party;
    QSqlQuery q =
        Db::exec(db,
                 QStringLiteral("SELECT %1, %2 FROM M_TBL_TRANSACTION WHERE DOC_CODE IN (%3) AND %4 = ? "
                                "AND DOC_STATUS = 'APPRV'")
                     .arg(Dialect::sumPaise(db, "DB_AMT"), Dialect::sumPaise(db, "CR_AMT"),
                          QStringList(codes.size(), "?").join(", "), column),
                 values);
    q.next();
    return Money::fromPaiseVariant(q.value(0)) - Money::fromPaiseVariant(q.value(1));
}

// A party's ledger balance and how many live rows make it, as "balance / rows": kept by the database, or
// summed from the journal's rows.
static QString keptLedger(const QSqlDatabase &db, const QString &ledger, qint64 party)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT BALANCE_PAISE, LIVE_ROWS FROM M_TBL_LEDGER_BALANCES WHERE LEDGER = ? AND "
                           "PARTY_ID = ?",
                           {ledger, party});
    if (!q.next())
        return Money().toString() + " / 0";
    return Money::fromPaiseVariant(q.value(0)).toString() + " / " + q.value(1).toString();
}

static QString ledgerFromRows(const QSqlDatabase &db, const QStringList &codes, qint64 party)
{
    QVariantList values;
    for (const QString &c : codes)
        values << c;
    values << party;
    const QString count =
        Db::scalar(db,
                   QStringLiteral("SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN "
                                  "(%1) AND TO_CUSTID = ? AND DOC_STATUS = 'APPRV'")
                       .arg(QStringList(codes.size(), "?").join(", ")),
                   values)
            .toString();
    return summedFromRows(db, codes, "TO_CUSTID", party).toString() + " / " + count;
}

// Every customer's, owner's and bank's balance equals the one summed from the rows, and so do the customers'
// and owners' ledger balances with their counts of rows.
static void compareEveryBalance(const QSqlDatabase &db)
{
    for (qint64 party = 1; party <= 3; ++party) {
        QCOMPARE(Cust_Balance(party, db), summedFromRows(db, Journal::Cust_DocCodes, "TO_CUSTID", party));
        QCOMPARE(VO_Balance(party, db), summedFromRows(db, Journal::VO_DocCodes, "TO_CUSTID", party));
        QCOMPARE(Bank_Balance(party, db), summedFromRows(db, Journal::Bank_DocCodes, "TO_BANKID", party));
        QCOMPARE(keptLedger(db, "CUST", party), ledgerFromRows(db, Journal::Cust_DocCodes, party));
        QCOMPARE(keptLedger(db, "VO", party), ledgerFromRows(db, Journal::VO_DocCodes, party));
    }
}

// A test's own (plain) value as an SQL literal.
static QString literalOf(const QVariant &v)
{
    const bool quoted = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QDate;
    return quoted ? "'" + v.toString() + "'" : v.toString();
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
        literals << literalOf(values.at(i));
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

// PostgreSQL's plan of a statement read through a list's cursor (planned for its first rows), its values
// written in as literals.
static QString cursorPlanOf(const QSqlDatabase &db, QString sql, const QVariantList &values)
{
    for (const QVariant &v : values)
        sql.replace(sql.indexOf('?'), 1, literalOf(v));
    Transaction t(db);
    QString plan;
    QSqlQuery q = Db::exec(db, "EXPLAIN DECLARE plan_cursor NO SCROLL CURSOR FOR " + sql);
    while (q.next())
        plan += q.value(0).toString() + '\n';
    return plan;
}

class TestJournalSums : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDb::engineName())); }
    // The large journal goes before any other test makes its own database under the same connection name.
    void init()
    {
        if (qstrcmp(QTest::currentTestFunction(), "balancesReadTheKeptSumsByKey") != 0)
            m_largeJournal.reset();
    }
    void cleanupTestCase() { m_largeJournal.reset(); }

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

    void balancesReadTheKeptSumsByKey_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("column");
        QTest::newRow("customer") << Journal::Cust_DocCodes << "TO_CUSTID";
        QTest::newRow("vehicle owner") << Journal::VO_DocCodes << "TO_CUSTID";
        QTest::newRow("bank") << Journal::Bank_DocCodes << "TO_BANKID";
    }
    // The table's rows read their plans from one journal of 20,000 rows, posted for the first: reading a
    // plan changes nothing, and posting the journal takes PostgreSQL seconds, row by row through its sums.
    void balancesReadTheKeptSumsByKey()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, column);
        if (!m_largeJournal) {
            auto made = std::make_unique<TestDb>();
            REQUIRE_DB(*made);
            postSampleJournal(made->db(), 20000);
            m_largeJournal = std::move(made);
        }
        const TestDb &t = *m_largeJournal;
        const SqlStatement s = Journal::balanceStatement(t.db(), codes, column, 1);
        const QString plan = planOf(t.db(), s.sql, s.values);
        const QString expected =
            TestDb::usingPostgres() ? "m_tbl_journal_sums_pkey" : "M_TBL_JOURNAL_SUMS USING PRIMARY KEY";
        QVERIFY2(plan.contains(expected), qPrintable(plan));
        QVERIFY2(!plan.contains(TestDb::usingPostgres() ? "m_tbl_transaction" : "M_TBL_TRANSACTION"),
                 qPrintable(plan));
    }

    // Whatever writes the journal, and however, the sums the balances read follow it to the paisa.
    void keptSumsFollowEveryWrite_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("cancelled") << "UPDATE M_TBL_TRANSACTION SET DOC_STATUS = 'CNCL' WHERE DOC_NO % 3 = 0";
        QTest::newRow("cancel undone")
            << "UPDATE M_TBL_TRANSACTION SET DOC_STATUS = 'APPRV' WHERE DOC_NO % 10 = 0";
        QTest::newRow("amounts changed, one made NULL")
            << "UPDATE M_TBL_TRANSACTION SET DB_AMT = 12.35, CR_AMT = NULL WHERE DOC_NO % 6 = 1";
        QTest::newRow("party moved, bank taken off")
            << "UPDATE M_TBL_TRANSACTION SET TO_CUSTID = 3, TO_BANKID = NULL WHERE DOC_NO % 7 = 2";
        QTest::newRow("code moved")
            << "UPDATE M_TBL_TRANSACTION SET DOC_CODE = 'FRCR03' WHERE DOC_NO % 4 = 3";
        QTest::newRow("rows deleted") << "DELETE FROM M_TBL_TRANSACTION WHERE DOC_NO % 9 = 4";
        QTest::newRow("unrelated column")
            << "UPDATE M_TBL_TRANSACTION SET REMARKS = 'X' WHERE DOC_NO % 2 = 0";
    }
    void keptSumsFollowEveryWrite()
    {
        QFETCH(QString, sql);
        TestDb t;
        REQUIRE_DB(t);
        postSampleJournal(t.db(), 600);
        compareEveryBalance(t.db());
        Db::exec(t.db(), sql);
        compareEveryBalance(t.db());
        // A cancellation through the journal's own routine, after the change.
        Journal::cancel(t.db(), {"BDAP01", "FRCR03", "CBPT01", "ANCP05"}, 11, "TEST");
        compareEveryBalance(t.db());
    }

    // An office whose journal was written before the ledger balances were kept gets them from its upgrade,
    // and they follow the writes after it.
    void upgradeKeepsTheLedgerBalancesOfAnExistingJournal()
    {
        TestDb t;
        REQUIRE_DB(t);
        postSampleJournal(t.db(), 600);
        const QStringList drops =
            TestDb::usingPostgres()
                ? QStringList{"DROP TRIGGER TR_LEDGER_BALANCES ON M_TBL_TRANSACTION",
                              "DROP FUNCTION LEDGER_BALANCES_KEEP()",
                              "DROP FUNCTION LEDGER_BALANCES_ADD(BIGINT, VARCHAR, NUMERIC, NUMERIC, INTEGER)"}
                : QStringList{"DROP TRIGGER TR_LEDGER_BALANCES_INSERT",
                              "DROP TRIGGER TR_LEDGER_BALANCES_DELETE",
                              "DROP TRIGGER TR_LEDGER_BALANCES_UPDATE"};
        for (const QString &sql :
             drops + QStringList{"DROP TABLE M_TBL_LEDGER_BALANCES", "DROP TABLE M_TBL_LEDGER_CODES",
                                 "DELETE FROM VORANTIK_SCHEMA WHERE VERSION = 42"})
            Db::exec(t.db(), sql);
        QCOMPARE(Schema::upgrade(t.db()), 1);
        compareEveryBalance(t.db());
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET DOC_CODE = 'FRCR03' WHERE DOC_NO % 4 = 2");
        Journal::cancel(t.db(), {"FRCR03", "CBPT01", "ANCP05"}, 13, "TEST");
        compareEveryBalance(t.db());
    }

    // The database's ledgers hold the codes the program sums for each party's balance.
    void ledgerCodesAreTheBalancesCodes_data()
    {
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("customers") << "CUST" << Journal::Cust_DocCodes;
        QTest::newRow("vehicle owners") << "VO" << Journal::VO_DocCodes;
    }
    void ledgerCodesAreTheBalancesCodes()
    {
        QFETCH(QString, ledger);
        QFETCH(QStringList, codes);
        TestDb t;
        REQUIRE_DB(t);
        QStringList kept;
        QSqlQuery q = Db::exec(t.db(), "SELECT DOC_CODE FROM M_TBL_LEDGER_CODES WHERE LEDGER = ?", {ledger});
        while (q.next())
            kept << q.value(0).toString();
        kept.sort();
        codes.sort();
        QCOMPARE(kept, codes);
    }

    // The balances list reads the kept balances in their index's order and, of the journal, only the rows
    // dated after the day or without a date, by code and date: it never sums the journal nor sorts the list.
    void balancesListReadsTheKeptOrder_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("all") << "%";
        QTest::newRow("debit") << "DB";
        QTest::newRow("credit") << "CR";
    }
    void balancesListReadsTheKeptOrder()
    {
        QFETCH(QString, choice);
        TestDb t;
        REQUIRE_DB(t);
        postSampleJournal(t.db(), 2000);
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET DOC_DATE = ? WHERE DOC_NO % 50 <> 0",
                 {QDate(2026, 6, 1)});
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET DOC_DATE = ? WHERE DOC_NO % 50 = 1",
                 {QDate(2026, 8, 1)});
        const SqlStatement s =
            CustLedger::balancesStatement(t.db(), *CustLedger::sideOf(choice), {2026, 7, 10}).statement;
        const QString plan = planOf(t.db(), s.sql, s.values);
        if (TestDb::usingPostgres()) {
            QVERIFY2(plan.contains("ix_trans_code_date"), qPrintable(plan));
            for (const QString &line : plan.split('\n'))
                if (line.contains("on m_tbl_transaction"))
                    QVERIFY2(line.contains("using ix_trans_code_date"), qPrintable(plan));
            // The list's cursor merges the kept balances' index walk with the changed few, sorted, rather
            // than sorting the whole list before its first row.
            const QString cursor = cursorPlanOf(t.db(), s.sql, s.values);
            QVERIFY2(cursor.contains("Merge Append") && !cursor.startsWith("Sort"), qPrintable(cursor));
            QVERIFY2(cursor.section("Merge Append", 1).contains("ix_ledger_balances_listed"),
                     qPrintable(cursor));
            return;
        }
        QVERIFY2(plan.contains("IX_TRANS_CODE_DATE (DOC_CODE=? AND DOC_DATE>?)"), qPrintable(plan));
        QVERIFY2(plan.contains("IX_TRANS_CODE_DATE (DOC_CODE=? AND DOC_DATE=?)"), qPrintable(plan));
        for (const QString &line : plan.split('\n'))
            if (line.contains("M_TBL_TRANSACTION"))
                QVERIFY2(line.contains("USING INDEX IX_TRANS_CODE_DATE"), qPrintable(plan));
        // The parties come in the index's order; only those with later rows are sorted, after them.
        QVERIFY2(plan.contains("COVERING INDEX IX_LEDGER_BALANCES_LISTED"), qPrintable(plan));
        const QString kept = plan.section("RIGHT\n", 0, 0);
        QVERIFY2(plan.startsWith("MERGE (UNION ALL)") && !kept.contains("TEMP B-TREE FOR ORDER BY"),
                 qPrintable(plan));
    }

    // Workstations posting transfers between the same two banks in opposite directions, with customer rows
    // beside them and documents of the same two customers in opposite orders, and cancelling some, all at
    // once: no posting fails and the sums and ledger balances come out exact.
    void concurrentPostingsAndCancellationsAddUp()
    {
        TestDb t;
        REQUIRE_DB(t);
        constexpr int Workers = 4, Documents = 30;
        std::vector<std::thread> workers;
        std::vector<QString> errors(Workers);
        for (int w = 0; w < Workers; ++w) {
            workers.emplace_back([&, w] {
                const QString name = QStringLiteral("sums_worker_%1").arg(w);
                {
                    QString error;
                    if (!Db::open(t.settings(), name, &error)) {
                        errors[w] = error;
                        return;
                    }
                    const QSqlDatabase db = QSqlDatabase::database(name, false);
                    const qint64 from = 1 + w % 2, to = 2 - w % 2;
                    try {
                        for (int i = 1; i <= Documents; ++i) {
                            const qint64 no = w * 1000 + i;
                            const Money amount = Money::fromPaise(10001 * i + w);
                            Journal::JournalRow out, in;
                            out.set("DOC_CODE", "FTCB01").set("DOC_NO", no).set("TO_BANKID", from);
                            out.set("TO_CUSTID", 1 + i % 3).set("CR_AMT", amount).set("DOC_STATUS", "APPRV");
                            in.set("DOC_CODE", "FTCB01").set("DOC_NO", no).set("TO_BANKID", to);
                            in.set("DB_AMT", amount).set("DOC_STATUS", "APPRV");
                            Journal::post(db, {out, in});
                            Journal::JournalRow receipt;
                            receipt.set("DOC_CODE", "FRCR03").set("DOC_NO", no).set("TO_CUSTID", 1 + i % 3);
                            receipt.set("TO_BANKID", to).set("CR_AMT", amount).set("DOC_STATUS", "APPRV");
                            Journal::post(db, {receipt});
                            // A receipt and an adjustment of two customers, in one order on half the
                            // workstations and the other on the rest: their ledger balances are taken in one.
                            const qint64 first = 1 + w % 2, second = 2 - w % 2;
                            Journal::JournalRow paid, adjusted;
                            paid.set("DOC_CODE", "FRCR03").set("DOC_NO", no + 500).set("TO_CUSTID", first);
                            paid.set("CR_AMT", amount).set("DOC_STATUS", "APPRV");
                            adjusted.set("DOC_CODE", "FAAN03")
                                .set("DOC_NO", no + 500)
                                .set("TO_CUSTID", second);
                            adjusted.set("DB_AMT", amount).set("DOC_STATUS", "APPRV");
                            Journal::post(db, {paid, adjusted});
                            if (i % 3 == 0) {
                                Journal::cancelDocument(db, {"FTCB01"}, no - 1, "TEST", "");
                                Journal::cancelDocument(db, {"FRCR03"}, no - 2, "TEST", "");
                            }
                        }
                    } catch (const std::exception &e) {
                        errors[w] = QString::fromStdString(e.what());
                    }
                }
                QSqlDatabase::database(name, false).close();
                QSqlDatabase::removeDatabase(name);
            });
        }
        for (std::thread &w : workers)
            w.join();
        for (const QString &e : errors)
            QVERIFY2(e.isEmpty(), qPrintable(e));
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toInt(),
                 Workers * Documents * 5);
        compareEveryBalance(t.db());
    }

    // A receipt's or payment's row names its banks and pay mode, the instrument's bank row 0 as any other,
    // and is found with masters that are gone.
    void moneyRowNamesItsBanksAndMode_data()
    {
        QTest::addColumn<qint64>("toBank");
        QTest::addColumn<qint64>("instrBank");
        QTest::addColumn<qint64>("mode");
        QTest::addColumn<QStringList>("names"); // DEP_BANK, INSTR_BANKNAME, PAY_MODE
        QTest::newRow("cheque") << qint64(1) << qint64(2) << qint64(2)
                                << QStringList{"STATE BANK", "CANARA BANK", "CHEQUE"};
        QTest::newRow("cash, no instrument bank")
            << qint64(2) << qint64(0) << qint64(1) << QStringList{"CANARA BANK", ".", "CASH"};
        QTest::newRow("masters gone") << qint64(91) << qint64(92) << qint64(93) << QStringList{"", "", ""};
    }
    void moneyRowNamesItsBanksAndMode()
    {
        QFETCH(qint64, toBank);
        QFETCH(qint64, instrBank);
        QFETCH(qint64, mode);
        QFETCH(QStringList, names);
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(),
                 "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK'), (2, 'CANARA BANK')");
        Db::exec(t.db(), "INSERT INTO MST_PAYMODE (MODE_ID, PAY_MODE, INST_CL) VALUES (2, 'CHEQUE', 'N')");
        Db::exec(
            t.db(),
            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, TO_BANKID, BANK_ID, PAY_MODEID, CUSTOMER_NAME, "
            "DOC_STATUS) VALUES ('FRDB03', 7, ?, ?, ?, 'SUNRISE', 'APPRV'), ('FRDB03', 8, 1, 1, 1, 'OTHER', "
            "'APPRV')",
            {toBank, instrBank, mode});
        QSqlQuery q = Journal::moneyRow(t.db(), "FRDB03", 7, "k.BANK_NAME AS OWN_BANK",
                                        "LEFT JOIN MST_BANK k ON k.BANK_ID = a.TO_BANKID");
        QVERIFY(q.next());
        QCOMPARE((QStringList{q.value("DEP_BANK").toString().trimmed(),
                              q.value("INSTR_BANKNAME").toString().trimmed(),
                              q.value("PAY_MODE").toString().trimmed()}),
                 names);
        QCOMPARE(q.value("OWN_BANK").toString().trimmed(), names.at(0));
        QCOMPARE(q.value("CUSTOMER_NAME").toString(), QString("SUNRISE"));
        QVERIFY(!q.next());
        QVERIFY(!Journal::moneyRow(t.db(), "FRDB03", 9).next());
        QVERIFY(!Journal::moneyRow(t.db(), "FTDB04", 7).next());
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

    // A status box offers what grouping the codes' rows gives, found by stepping through the index.
    void statusesStepThroughTheirIndex()
    {
        TestDb t;
        REQUIRE_DB(t);
        postSampleJournal(t.db(), 2000);
        Db::exec(t.db(),
                 "UPDATE M_TBL_TRANSACTION SET DOC_STATUS = 'NC' WHERE DOC_CODE = 'CBPT01' AND DOC_NO < 40");
        QCOMPARE(Journal::statuses(t.db(), {"CBPT01"}), (QStringList{"APPRV", "CNCL", "NC"}));
        QCOMPARE(Journal::statuses(t.db(), {"FRCR03", "CBPT01", "NONE"}),
                 (QStringList{"APPRV", "CNCL", "NC"}));
        QCOMPARE(Journal::statuses(t.db(), {"NONE"}), QStringList());
        const QString status = Dialect::statusOrder(t.db(), "DOC_STATUS");
        const QString plan =
            planOf(t.db(),
                   QString("SELECT MIN(%1) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND %1 > ?").arg(status),
                   {"CBPT01", "APPRV"});
        QVERIFY2(plan.contains(TestDb::usingPostgres() ? "ix_trans_code_status" : "IX_TRANS_CODE_STATUS"),
                 qPrintable(plan));
    }

    // The status index never takes the place of a number's: SQLite, planning without measured figures, rated
    // a code and status as narrow as a code and number and read a note's rows among all its code's.
    void numberLookupsKeepTheirIndex_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("index");
        QTest::newRow("document number") << "DOC_NO = 7"
                                         << "IX_TRANS_DOC";
        QTest::newRow("batch of numbers") << "DOC_NO IN (7, 8, 9)"
                                          << "IX_TRANS_DOC";
        QTest::newRow("number it belongs to") << "IN_DOCNO = 7"
                                              << "IX_TRANS_CODE_INDOCNO";
        QTest::newRow("account") << "TO_ACC = 'ACC1'"
                                 << "IX_TRANS_ACC";
    }
    void numberLookupsKeepTheirIndex()
    {
        QFETCH(QString, where);
        QFETCH(QString, index);
        TestDb t;
        REQUIRE_DB(t);
        if (Db::isPostgres(t.db()))
            QSKIP("PostgreSQL plans from the figures it measures itself");
        const QString plan = planOf(t.db(),
                                    "SELECT DOC_DATE FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND " + where +
                                        " AND DOC_STATUS = ?",
                                    {"ANCP04", "APPRV"});
        QVERIFY2(plan.contains("INDEX " + index + " ("), qPrintable(plan));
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

private:
    std::unique_ptr<TestDb> m_largeJournal;
};

VORANTIK_TEST(TestJournalSums)
#include "tst_journal_sums.moc"
