#include "common/testdb.h"
#include "common/testmain.h"
#include "core/journal.h"
#include "core/textbounds.h"

#include <QSqlQuery>
#include <QTest>

namespace {

Journal::JournalRow row(qint64 no, const QString &column, const QString &text)
{
    Journal::JournalRow r;
    r.set("DOC_CODE", "FAAN03").set("DOC_NO", no).set("DOC_STATUS", Journal::Live).set(column, text);
    return r;
}

QVariant stored(const QSqlDatabase &db, const QString &column, qint64 no)
{
    QSqlQuery q =
        Db::exec(db, QStringLiteral("SELECT %1 FROM M_TBL_TRANSACTION WHERE DOC_NO = ?").arg(column), {no});
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

/// Texts pasted or typed past what a column holds are cleaned and refused by the data side alike on both
/// engines: PostgreSQL would fail on a NUL or a long text with its own words where SQLite stores them.
class TestTextBounds : public QObject
{
    Q_OBJECT
private slots:
    void widthsFromTheSchema()
    {
        TestDb t;
        REQUIRE_DB(t);
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "CUSTOMER_NAME"), 200);
        QCOMPARE(TextBounds::width(t.db(), "m_tbl_transaction", "crdr"), 2);
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "REASON_CNCL"), 100);
        // Texts without a width, numbers and dates, and a column the table lacks.
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "DOC_DESC"), 0);
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "GRAND_TOTAL"), 0);
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "DOC_DATE"), 0);
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "NO_SUCH_COLUMN"), 0);
    }

    void journalTexts_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");    // what is stored; null: refused
        QTest::addColumn<QString>("refusal"); // the refusal's text
        const QString nul(QChar(0));
        QTest::newRow("NUL in a description") << "DOC_DESC"
                                              << "AB" + nul + "CD"
                                              << "ABCD" << QString();
        QTest::newRow("bell and escape in a name") << "CUSTOMER_NAME"
                                                   << "A\aB\x1b" + QString("C") << "ABC" << QString();
        QTest::newRow("line breaks and tabs stay") << "DOC_DESC"
                                                   << "A\r\nB\tC"
                                                   << "A\r\nB\tC" << QString();
        QTest::newRow("name at its width")
            << "CUSTOMER_NAME" << QString(200, 'X') << QString(200, 'X') << QString();
        QTest::newRow("name at its width once the NUL is out")
            << "CUSTOMER_NAME" << QString(200, 'X') + nul << QString(200, 'X') << QString();
        QTest::newRow("name past its width") << "CUSTOMER_NAME" << QString(201, 'X') << QString()
                                             << "CUSTOMER NAME CAN HOLD AT MOST 200 CHARACTERS ....";
        // Characters outside the 16-bit range take two UTF-16 units but count once, as the engines count.
        const QString twoWide = QString::fromUtf8("\xf0\x9f\x98\x80\xf0\x9f\x98\x80");
        QTest::newRow("wide characters count once") << "CRDR" << twoWide << twoWide << QString();
        QTest::newRow("two-letter column past its width")
            << "CRDR"
            << "DBX" << QString() << "CRDR CAN HOLD AT MOST 2 CHARACTERS ....";
    }
    void journalTexts()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        try {
            Journal::post(t.db(), {row(1, "DOC_DESC", "FIRST"), row(2, column, text)});
            QVERIFY2(refusal.isEmpty(), "posted");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), refusal);
        }
        if (refusal.isEmpty()) {
            QCOMPARE(stored(t.db(), column, 2).toString(), kept);
        } else {
            // Refused before anything was written: the first row too.
            QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toInt(), 0);
        }
    }

    // A cancellation's reason and stamp are cleaned and measured the same way.
    void cancellationTexts()
    {
        TestDb t;
        REQUIRE_DB(t);
        Journal::post(t.db(), {row(1, "DOC_DESC", "A"), row(2, "DOC_DESC", "B")});
        const QString nul(QChar(0));
        QCOMPARE(Journal::cancel(t.db(), {"FAAN03"}, 1, "CLERK" + nul, "WRONG" + nul + " PARTY"), 1);
        QCOMPARE(stored(t.db(), "REASON_CNCL", 1).toString().trimmed(), QString("WRONG PARTY"));
        QCOMPARE(stored(t.db(), "CNCL_BY", 1).toString().trimmed(), QString("CLERK"));
        try {
            Journal::cancel(t.db(), {"FAAN03"}, 2, "CLERK", QString(101, 'R'));
            QFAIL("a reason past its column was stored");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), QString("REASON CNCL CAN HOLD AT MOST 100 CHARACTERS ...."));
        }
        QCOMPARE(stored(t.db(), "DOC_STATUS", 2).toString(), Journal::Live);
    }
};

VORANTIK_TEST(TestTextBounds)
#include "tst_textbounds.moc"
