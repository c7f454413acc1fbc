#include "common/testdb.h"
#include "common/testmain.h"
#include "core/journal.h"

#include <QSqlQuery>
#include <QTest>
#include <optional>

using Journal::JournalRow;

namespace {

Money m(const char *text)
{
    return Money::fromText(QString::fromLatin1(text));
}

// A customer receipt as its two rows: the customer credited, the bank debited.
QList<JournalRow> receipt(qint64 no, qint64 cust, qint64 bank, Money amount)
{
    JournalRow party, bankSide;
    party.set("DOC_CODE", "FRCR03")
        .set("DOC_NO", no)
        .set("DOC_DATE", QDate(2026, 5, 9))
        .set("TO_CUSTID", cust)
        .set("TO_BANKID", bank)
        .set("CR_AMT", amount)
        .set("DB_AMT", Money())
        .set("CRDR", "CR")
        .set("DOC_STATUS", "APPRV");
    bankSide = party;
    bankSide.set("DOC_CODE", "FRDB03").set("CR_AMT", Money()).set("DB_AMT", amount).set("CRDR", "DB");
    return {party, bankSide};
}

// A row with no credit side (nullopt) stores CR_AMT as NULL.
JournalRow row(const QString &code, qint64 no, const QString &partyColumn, qint64 party, Money db,
               std::optional<Money> cr, const QString &status = QStringLiteral("APPRV"))
{
    JournalRow r;
    r.set("DOC_CODE", code)
        .set("DOC_NO", no)
        .set(partyColumn, party)
        .set("DB_AMT", db)
        .set("CR_AMT", cr ? cr->toSql() : QVariant())
        .set("DOC_STATUS", status);
    return r;
}

int rows(const QSqlDatabase &db, const QString &where = QStringLiteral("1 = 1"))
{
    return Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE " + where).toInt();
}

} // namespace

/// The journal: posting a document's rows all or none, cancelling once, and the three balances.
class TestJournal : public QObject
{
    Q_OBJECT
private slots:
    void postAndCancelOnce()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        Journal::post(db, receipt(4, 500, 2, m("1250.50")));
        QCOMPARE(rows(db), 2);
        QCOMPARE(Money::fromVariant(
                     Db::scalar(db, "SELECT CR_AMT FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRCR03'")),
                 m("1250.50"));
        QCOMPARE(Db::scalar(db, "SELECT DOC_DATE FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB03'").toDate(),
                 QDate(2026, 5, 9));
        Journal::post(db, receipt(5, 500, 2, m("10")));

        QCOMPARE(Journal::cancel(db, {"FRCR03", "FRDB03"}, 4, "CLERK", " WRONG AMOUNT "), 2);
        QCOMPARE(rows(db, "DOC_NO = 4 AND DOC_STATUS = 'CNCL' AND CNCL_BY = 'CLERK' AND REASON_CNCL = 'WRONG "
                          "AMOUNT' AND CNCL_ON IS NOT NULL"),
                 2);
        // A second cancel, here or from another workstation, finds nothing left to do and changes nothing.
        const QVariant firstStamp = Db::scalar(db, "SELECT CNCL_ON FROM M_TBL_TRANSACTION WHERE DOC_NO = 4");
        QCOMPARE(Journal::cancel(t.second(), {"FRCR03", "FRDB03"}, 4, "OTHER", "AGAIN"), 0);
        QCOMPARE(rows(db, "DOC_NO = 4 AND CNCL_BY = 'CLERK' AND REASON_CNCL = 'WRONG AMOUNT'"), 2);
        QCOMPARE(Db::scalar(db, "SELECT CNCL_ON FROM M_TBL_TRANSACTION WHERE DOC_NO = 4"), firstStamp);
        // The other receipt and a missing one are untouched.
        QCOMPARE(rows(db, "DOC_NO = 5 AND DOC_STATUS = 'APPRV'"), 2);
        QCOMPARE(Journal::cancel(db, {"FRCR03"}, 99, "CLERK"), 0);
        // Without a reason none is written.
        QCOMPARE(Journal::cancel(db, {"FRDB03"}, 5, "CLERK"), 1);
        QVERIFY(Db::scalar(
                    db, "SELECT REASON_CNCL FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB03' AND DOC_NO = 5")
                    .isNull());
    }

    void postWritesAllOrNone()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        // The second row breaks a NOT NULL column: the first is not kept either.
        QList<JournalRow> broken = receipt(4, 500, 2, m("100"));
        broken[1].set("DOC_STATUS", QVariant());
        QVERIFY_THROWS_EXCEPTION(DbError, Journal::post(db, broken));
        QCOMPARE(rows(db), 0);
        // A column name is never pasted into the statement unchecked.
        QList<JournalRow> injected = receipt(4, 500, 2, m("100"));
        injected[0].values.append(
            QPair<QString, QVariant>("DOC_STATUS) VALUES ('X'); DROP TABLE M_TBL_TRANSACTION; --", "X"));
        QVERIFY_THROWS_EXCEPTION(DbError, Journal::post(db, injected));
        QCOMPARE(rows(db), 0);
        // Inside the caller's transaction the rows go or stay with the rest of its work.
        {
            Transaction tx(db);
            Journal::post(db, receipt(6, 500, 2, m("100")));
        }
        QCOMPARE(rows(db), 0);
        {
            Transaction tx(db);
            Journal::post(db, receipt(6, 500, 2, m("100")));
            tx.commit();
        }
        QCOMPARE(rows(db), 2);
    }

    void balances()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        Journal::post(db, {row("VHS003", 1, "TO_CUSTID", 500, m("1050"), m("0")),
                           row("VHS003", 2, "TO_CUSTID", 500, m("999.99"), m("0"), "CNCL"),
                           row("VHS003", 3, "TO_CUSTID", 501, m("70"), m("0")),
                           row("FAAN03", 1, "TO_CUSTID", 500, m("0"), m("50.25")),
                           // A package booking writes no credit side at all.
                           row("CBPT01", 1, "TO_CUSTID", 500, m("2000"), std::nullopt),
                           row("FRDB03", 9, "TO_CUSTID", 500, m("300"), m("0"))});
        Journal::post(db, receipt(7, 500, 2, m("400")));
        // Invoice 1050 + booking 2000 - adjustment 50.25 - receipt 400; the bank side of the receipt and the
        // cancelled invoice do not count.
        QCOMPARE(Cust_Balance(500, db), m("2599.75"));
        QCOMPARE(Cust_Balance(501, db), m("70"));
        QCOMPARE(Cust_Balance(502, db), Money());
        // Only package bookings, all without CR_AMT: still their amount.
        Journal::post(db, {row("CBPT01", 2, "TO_CUSTID", 503, m("800"), std::nullopt)});
        QCOMPARE(Cust_Balance(503, db), m("800"));

        Journal::post(db, {row("ANCP04", 1, "TO_CUSTID", 10, m("0"), m("3000")),
                           row("FTDB04", 1, "TO_CUSTID", 10, m("2500"), m("0")),
                           row("FRCR04", 1, "TO_CUSTID", 10, m("0"), m("100")),
                           row("FTCR04", 1, "TO_CUSTID", 10, m("0"), m("2450"))});
        QCOMPARE(VO_Balance(10, db), m("-600"));

        Journal::post(db, {row("BCAP01", 1, "TO_BANKID", 2, m("5000"), m("0")),
                           row("FTCR04", 2, "TO_BANKID", 2, m("0"), m("2450")),
                           row("FTCB01", 1, "TO_BANKID", 2, m("0"), m("1000"), "CNCL")});
        // Receipt 400 in, bank credit 5000 in, payment 2450 out; the cancelled transfer does not count.
        QCOMPARE(Bank_Balance(2, db), m("2950"));
        QCOMPARE(Bank_Balance(3, db), Money());
    }
};

VORANTIK_TEST(TestJournal)
#include "tst_journal.moc"
