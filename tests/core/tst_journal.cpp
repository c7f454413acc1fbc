#include "common/testdb.h"
#include "common/testmain.h"
#include "core/journal.h"
#include "core/refusal.h"
#include "core/textbounds.h"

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

// One case of amend(): the key and which of its rows it may write, the changes, and what comes of them.
struct AmendCase
{
    QString code;
    qint64 no = 0;
    qint64 party = 0; // 0: any
    qint64 sheet = 0; // 0: any
    Journal::Amending which = Journal::Amending::LiveRows;
    QVariantMap changes;
    int changed = 0; // the rows changed; -1: refused, as a Refusal with that text, else as a DbError
    QString refusal;
    QString holds;   // the one row that then holds it
    QString balance; // customer 500's
};

} // namespace

Q_DECLARE_METATYPE(AmendCase)

/// The journal: posting a document's rows all or none, cancelling once, writing over in place, and the three
/// balances.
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

    // What amend() writes over: which of the key's rows, which columns, and texts bounded before anything is
    // written. Customer 500 owes the live invoice 1 (100); invoice 2 (200) is cancelled. Booking 3 names two
    // sheets, 7 (cancelled) and 8.
    void amendWritesOnlyWhatItMay_data()
    {
        QTest::addColumn<AmendCase>("amend");
        const auto live = Journal::Amending::LiveRows, any = Journal::Amending::AnyStatus,
                   madeLive = Journal::Amending::MadeLive;
        const QString name201(201, QLatin1Char('N'));
        QTest::newRow("live row: the balance follows")
            << AmendCase{.code = "VHS003",
                         .no = 1,
                         .which = live,
                         .changes = {{"DB_AMT", "150.00"}},
                         .changed = 1,
                         .holds = "DOC_NO = 1 AND DB_AMT = 150 AND DOC_STATUS = 'APPRV'",
                         .balance = "150"};
        QTest::newRow("cancelled row kept")
            << AmendCase{.code = "VHS003",
                         .no = 2,
                         .which = live,
                         .changes = {{"DB_AMT", "50.00"}},
                         .changed = 0,
                         .holds = "DOC_NO = 2 AND DB_AMT = 200 AND DOC_STATUS = 'CNCL'",
                         .balance = "100"};
        QTest::newRow("another party's row kept") << AmendCase{.code = "VHS003",
                                                               .no = 1,
                                                               .party = 501,
                                                               .which = live,
                                                               .changes = {{"DB_AMT", "150.00"}},
                                                               .changed = 0,
                                                               .holds = "DOC_NO = 1 AND DB_AMT = 100",
                                                               .balance = "100"};
        QTest::newRow("its party's row") << AmendCase{.code = "VHS003",
                                                      .no = 1,
                                                      .party = 500,
                                                      .which = live,
                                                      .changes = {{"DB_AMT", "150.00"}},
                                                      .changed = 1,
                                                      .holds = "DOC_NO = 1 AND DB_AMT = 150",
                                                      .balance = "150"};
        QTest::newRow("any status: a cancelled row's remarks, still cancelled")
            << AmendCase{.code = "VHS003",
                         .no = 2,
                         .which = any,
                         .changes = {{"REMARKS", "SEEN"}},
                         .changed = 1,
                         .holds = "DOC_NO = 2 AND REMARKS = 'SEEN' AND DOC_STATUS = 'CNCL'",
                         .balance = "100"};
        QTest::newRow("made live: a cancelled row counts again")
            << AmendCase{.code = "VHS003",
                         .no = 2,
                         .which = madeLive,
                         .changes = {{"DB_AMT", "50.00"}},
                         .changed = 1,
                         .holds = "DOC_NO = 2 AND DB_AMT = 50 AND DOC_STATUS = 'APPRV'",
                         .balance = "150"};
        QTest::newRow("the row naming one sheet only") << AmendCase{
            .code = "VBPT01",
            .no = 3,
            .sheet = 7,
            .which = madeLive,
            .changes = {{"UPDATE_BY", "CLERK"}},
            .changed = 1,
            .holds = "DOC_CODE = 'VBPT01' AND UPDATE_BY = 'CLERK' AND IN_DOCNO = 7 AND DOC_STATUS = 'APPRV'",
            .balance = "100"};
        QTest::newRow("text too long: nothing written")
            << AmendCase{.code = "VHS003",
                         .no = 1,
                         .which = live,
                         .changes = {{"CUSTOMER_NAME", name201}, {"DB_AMT", "150.00"}},
                         .changed = -1,
                         .refusal = TextBounds::tooLongText("CUSTOMER &NAME", 200),
                         .holds = "DOC_NO = 1 AND DB_AMT = 100",
                         .balance = "100"};
        QTest::newRow("control characters taken out")
            << AmendCase{.code = "VHS003",
                         .no = 1,
                         .which = live,
                         .changes = {{"CUSTOMER_NAME", QString("A%1B").arg(QChar(1))}},
                         .changed = 1,
                         .holds = "DOC_NO = 1 AND CUSTOMER_NAME = 'AB'",
                         .balance = "100"};
        QTest::newRow("the status is no column to write over")
            << AmendCase{.code = "VHS003",
                         .no = 1,
                         .which = live,
                         .changes = {{"DOC_STATUS", "CNCL"}},
                         .changed = -1,
                         .holds = "DOC_NO = 1 AND DOC_STATUS = 'APPRV'",
                         .balance = "100"};
        QTest::newRow("nor a number") << AmendCase{.code = "VHS003",
                                                   .no = 1,
                                                   .which = live,
                                                   .changes = {{"DB_AMT", "150.00"}, {"DOC_NO", 9}},
                                                   .changed = -1,
                                                   .holds = "DOC_NO = 1 AND DB_AMT = 100",
                                                   .balance = "100"};
        QTest::newRow("a column name never pasted in")
            << AmendCase{.code = "VHS003",
                         .no = 1,
                         .which = live,
                         .changes = {{"REMARKS = 'X', DOC_STATUS", "CNCL"}},
                         .changed = -1,
                         .holds = "DOC_NO = 1 AND DOC_STATUS = 'APPRV' AND REMARKS IS NULL",
                         .balance = "100"};
    }
    void amendWritesOnlyWhatItMay()
    {
        QFETCH(AmendCase, amend);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        Journal::post(db, {row("VHS003", 1, "TO_CUSTID", 500, m("100"), m("0")),
                           row("VHS003", 2, "TO_CUSTID", 500, m("200"), m("0"), "CNCL")});
        for (const auto &[sheetNo, status] : {std::pair{7, "CNCL"}, std::pair{8, "APPRV"}}) {
            JournalRow attached;
            attached.set("DOC_CODE", "VBPT01")
                .set("DOC_NO", 3)
                .set("IN_DOCCODE", "VHS001")
                .set("IN_DOCNO", sheetNo)
                .set("DOC_STATUS", status);
            Journal::post(db, {attached});
        }
        Journal::RowKey key(amend.code, amend.no);
        if (amend.party)
            key.ofParty(amend.party);
        if (amend.sheet)
            key.naming("VHS001", amend.sheet);
        JournalRow r;
        for (auto it = amend.changes.cbegin(); it != amend.changes.cend(); ++it)
            if (it.key() == "CUSTOMER_NAME")
                r.set(it.key(), it.value().toString(), {"CUSTOMER &NAME", "txt_CustomerName"});
            else
                r.values.append({it.key(), it.value()});
        const auto amending = amend.which;
        if (amend.changed >= 0) {
            QCOMPARE(Journal::amend(db, key, r, amending), amend.changed);
        } else if (!amend.refusal.isEmpty()) {
            try {
                Journal::amend(db, key, r, amending);
                QFAIL("not refused");
            } catch (const Refusal &e) {
                QCOMPARE(e.text(), amend.refusal);
                QCOMPARE(e.focus(), QString("txt_CustomerName"));
            }
        } else {
            QVERIFY_THROWS_EXCEPTION(DbError, Journal::amend(db, key, r, amending));
        }
        QCOMPARE(rows(db, amend.holds), 1);
        // The sheet no case names is as it was.
        QCOMPARE(
            rows(db, "DOC_CODE = 'VBPT01' AND IN_DOCNO = 8 AND DOC_STATUS = 'APPRV' AND UPDATE_BY IS NULL"),
            1);
        QCOMPARE(Cust_Balance(500, db), m(amend.balance.toLatin1().constData()));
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
