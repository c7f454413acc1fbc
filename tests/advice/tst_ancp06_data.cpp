#include "advice/ancp06_data.h"
#include "ancp06fixture.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/journal.h"
#include "sheetadvicetest.h"

#include <QSqlQuery>
#include <QTest>

using Ancp05::TourInput;

namespace {

const QDate Posted(2026, 7, 14);

using SheetAdviceTest::count;
using SheetAdviceTest::refusalOf;

qint64 saveRow(const QSqlDatabase &db, const TourInput &in, const QString &by = "ADMINISTRATOR",
               const QDate &on = Posted)
{
    return Ancp05::saveTourRow(db, Ancp06::kind(), in, by, on);
}

Ancp06::PostInput ancp06PostInput(const QSqlDatabase &db, qint64 sheetNo = Ancp06Fixture::Sheet,
                                  const QString &percent = "10.00", const QString &on = "1000.00",
                                  const QString &extra = "50.00")
{
    return SheetAdviceTest::postInput(Ancp06::findSheet(db, sheetNo).value_or(Ancp06::SheetDetails{}),
                                      Ancp06::tourRows(db, sheetNo), Posted, percent, on, extra);
}

QStringList ancp06VoucherTexts(const QSqlDatabase &db, qint64 no)
{
    return SheetAdviceTest::voucherTexts("REPT_ANCP06", Ancp06::ENV_ANCP06(db), no);
}

} // namespace

/// The package-tour advice note's data side on a real database: which sheets it takes, its tour rows
/// priced and recalled, the posting with its refusals (also from two workstations), the balance snapshot
/// and the voucher.
class TestAncp06Data : public QObject
{
    Q_OBJECT
private slots:
    void sheetsTaken_data()
    {
        QTest::addColumn<qint64>("sheet");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("packageTour");
        QTest::newRow("package-tour customer") << Ancp06Fixture::Sheet << "CBPT" << true << true;
        QTest::newRow("any status but cancelled") << Ancp06Fixture::Sheet << "APPRV" << true << true;
        QTest::newRow("cancelled") << Ancp06Fixture::Sheet << "CNCL" << false << false;
        QTest::newRow("corporate customer") << Ancp06Fixture::CorporateSheet << "CBPT" << true << false;
        QTest::newRow("type in small letters") << Ancp06Fixture::SmallLettersSheet << "CBPT" << true << false;
    }
    void sheetsTaken()
    {
        QFETCH(qint64, sheet);
        QFETCH(QString, status);
        TestDb t;
        REQUIRE_DB(t);
        Ancp06Fixture::seed(t.db());
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = ? WHERE DOC_NO = ?", {status, sheet});
        const auto s = Ancp06::findSheet(t.db(), sheet);
        QTEST(s.has_value(), "found");
        QTEST(s && Ancp06::isPackageTour(*s), "packageTour");
        if (s && Ancp06::isPackageTour(*s)) {
            QCOMPARE(s->billParty, QString("MR ANIL PANDA"));
            QCOMPARE(s->voId, qint64(70));
            const auto b = Ancp06::findBooking(t.db(), sheet);
            QVERIFY(b);
            QCOMPARE(b->docNo, Ancp06Fixture::Booking);
            QCOMPARE(b->shortDesc, QString("PURI KONARK 3N"));
        }
    }

    void tourRowsStoredAndRecalled()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp06Fixture::seed(t.db());
        const qint64 local = saveRow(t.db(), Ancp06Fixture::localTour(t.db()));
        const qint64 outstation = saveRow(t.db(), Ancp06Fixture::outstationTour(t.db()));
        const auto rows = Ancp06::tourRows(t.db(), Ancp06Fixture::Sheet);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).tourId, outstation); // latest tour first
        QCOMPARE(rows.at(0).dsTotal.toString(), QString("5150.00"));
        QCOMPARE(rows.at(1).dsTotal.toString(), QString("2049.38"));
        QCOMPARE(rows.at(1).kmAmount2.toString(), QString("39.38"));
        QCOMPARE(rows.at(0).lubeTotQty, QString("0.5"));
        QCOMPARE(rows.at(1).lubeQty, QString("0")); // the chart's empty lube settings are kept as 0
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'ANCP06' AND "
                               "TOUR_CODE = 'ANCP06' AND CUST_ID = 600"),
                 2);

        // Recalled and saved again untouched: every figure stays; only the update stamp moves.
        const auto stored = Ancp05::tourRow(t.db(), Ancp06::kind(), Ancp06Fixture::Sheet, local).value();
        QCOMPARE(saveRow(t.db(), Ancp05::inputOf(stored), "CLERK", Posted.addDays(1)), local);
        const auto again = Ancp05::tourRow(t.db(), Ancp06::kind(), Ancp06Fixture::Sheet, local).value();
        QVariantList before = Ancp05::tourRowValues(stored, 1), after = Ancp05::tourRowValues(again, 1);
        before.removeLast();
        after.removeLast();
        QCOMPARE(after, before);
        QCOMPARE(again.createdBy, QString("ADMINISTRATOR"));
        QCOMPARE(again.updateBy, QString("CLERK"));

        // The rows belong to the sheet: a bill-to customer changed afterwards does not hide them.
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET BILL_CUST_ID = 601 WHERE DOC_NO = ?",
                 {Ancp06Fixture::Sheet});
        QCOMPARE(Ancp06::tourRows(t.db(), Ancp06Fixture::Sheet).size(), 2);

        // A row that is gone is reported as such; the DNRI note's row of the same id stays.
        Db::exec(t.db(),
                 "INSERT INTO M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO, TOUR_CODE, TOUR_ID, TOURTYPE_ID) "
                 "VALUES ('ANCP05', ?, 'ANCP05', ?, 1)",
                 {Ancp06Fixture::Sheet, local});
        QVERIFY(Ancp05::deleteTourRow(t.db(), Ancp06::kind(), Ancp06Fixture::Sheet, local));
        QVERIFY(!Ancp05::deleteTourRow(t.db(), Ancp06::kind(), Ancp06Fixture::Sheet, local));
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE TOUR_ID = ?", {local}), 1);
    }

    void posting()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp06Fixture::seed(t.db());
        saveRow(t.db(), Ancp06Fixture::localTour(t.db()));
        saveRow(t.db(), Ancp06Fixture::outstationTour(t.db()));
        const Ancp06::PostInput in = ancp06PostInput(t.db());
        QCOMPARE(in.shownTotal.toString(), QString("7199.38"));
        QVERIFY(!Ancp06::postRefusal(in, in.shownTotal));
        // 10 % of 1000.00 = 100.00; 50.00 + (7199.38 − 100.00) = 7149.38; made whole 7149.00.
        const qint64 no = Ancp06::postAdvice(t.db(), in, "ADMINISTRATOR", Posted);
        QSqlQuery q = Db::exec(
            t.db(), "SELECT * FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP06' AND DOC_NO = ?", {no});
        QVERIFY(q.next());
        auto m = [&q](const char *c) { return Money::fromVariant(q.value(c)).toString(); };
        auto s = [&q](const char *c) { return q.value(c).toString().trimmed(); };
        QCOMPARE(m("TOTAL_AMOUNT"), QString("7199.38"));
        QCOMPARE(m("DISC_AMOUNT"), QString("100.00"));
        QCOMPARE(m("TOTAL_AMOUNT2"), QString("7149.38"));
        QCOMPARE(m("GRAND_TOTAL"), QString("7149.00"));
        QCOMPARE(m("CR_AMT"), QString("7149.00"));
        QCOMPARE(m("DB_AMT"), QString("0.00"));
        QCOMPARE(s("CRDR"), QString("CR"));
        QCOMPARE(s("SUB_CODE"), QString("ANCP06"));
        QCOMPARE(s("TO_ACC"), QString("ANCP06"));
        QCOMPARE(s("DOC_STATUS"), QString("APPRV"));
        QCOMPARE(q.value("TO_CUSTID").toLongLong(), qint64(70));
        QCOMPARE(q.value("IN_DOCNO").toLongLong(), Ancp06Fixture::Sheet);
        QCOMPARE(s("IN_DOCCODE"), QString("VHS001"));
        QCOMPARE(s("CUSTOMER_NAME"), QString("MR ANIL PANDA"));
        QCOMPARE(s("AMT_INWORDS"), QString("Rupees Seven Thousand One Hundred and Forty Nine Only /-"));
        QCOMPARE(s("DOC_DESC"),
                 QString("CBPT - POSTING RS 7149.00 FOR CBPT NO : 41, DT: 05/07/2026, DS-NO: 902, DT: "
                         "12/07/2026, MDS NO: M-88, VIDE ADV NO : %1, DT : 14/07/2026, 1) TOUR: 4000.00, "
                         "2) K.M: 2274.38, 3) O.T: 200.00, 4) N.H: 300.00, 5) PICK: 200.00, 6) DROP: 0.00, "
                         "7) P.FEE: 50.00")
                     .arg(no));
        QVERIFY(q.value("TOTL_AMTPAID").isNull()); // the snapshot waits for the first print
        QCOMPARE(Journal::balance(t.db(), Journal::VO_DocCodes, "TO_CUSTID", 70).toString(),
                 QString("-7149.00"));
        const auto saved = Ancp06::findLiveAdvice(t.db(), Ancp06Fixture::Sheet);
        QCOMPARE(saved->docNo, no);
        QVERIFY(Ancp06::successText(in.sheet, *saved).endsWith(" GRAND TOTAL : 7149.00"));

        // The rows of a posted note stay as they are.
        QCOMPARE(refusalOf([&] { saveRow(t.db(), Ancp06Fixture::localTour(t.db())); }), Ancp05::RowsLocked);
    }

    void postingRefusals_data()
    {
        QTest::addColumn<qint64>("sheet");
        QTest::addColumn<bool>("withRow");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no tour row, extra charge only") << Ancp06Fixture::Sheet << false << "0.00"
                                                        << "500.00" << Ancp05::NoTourRows;
        QTest::newRow("grand total zero") << Ancp06Fixture::Sheet << true << "100.00"
                                          << "0.00" << Ancp05::GrandTotalZero;
        QTest::newRow("grand total below zero") << Ancp06Fixture::Sheet << true << "300.00"
                                                << "0.00" << Ancp05::GrandTotalNegative;
        QTest::newRow("not a package-tour customer") << Ancp06Fixture::CorporateSheet << false << "0.00"
                                                     << "500.00" << Ancp06::NotPackageTour;
    }
    void postingRefusals()
    {
        QFETCH(qint64, sheet);
        QFETCH(bool, withRow);
        QFETCH(QString, percent);
        QFETCH(QString, extra);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        Ancp06Fixture::seed(t.db());
        if (withRow)
            saveRow(t.db(), Ancp06Fixture::localTour(t.db())); // 2049.38
        // The deduction applies to 2049.38 itself, so 100 % leaves 0.
        const Ancp06::PostInput in = ancp06PostInput(t.db(), sheet, percent, "2049.38", extra);
        QCOMPARE(Ancp06::postRefusal(in, in.shownTotal)->text(), refusal);
        QCOMPARE(refusalOf([&] { Ancp06::postAdvice(t.db(), in, "A", Posted); }), refusal);
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP06'"), 0);
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM MST_COUNTER WHERE CODE = 'ANCP06' AND COUNTER > 0"), 0);
    }

    void doublePostingRefused()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp06Fixture::seed(t.db());
        saveRow(t.db(), Ancp06Fixture::localTour(t.db()));
        const TourInput more = Ancp06Fixture::outstationTour(t.db()); // priced while owner 70 runs the sheet
        QSqlDatabase other = t.second();
        const Ancp06::PostInput mine = ancp06PostInput(t.db());
        const Ancp06::PostInput theirs = ancp06PostInput(other);
        const qint64 no = Ancp06::postAdvice(t.db(), mine, "ADMINISTRATOR", Posted);
        QCOMPARE(refusalOf([&] { Ancp06::postAdvice(other, theirs, "CLERK", Posted); }),
                 Ancp05::AlreadyPosted);

        // By the sheet alone: moved to another owner, the sheet still shows and keeps its live note.
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET VO_ID = 71, VEH_ID = 101, DRV_ID = 301 WHERE DOC_NO = ?",
                 {Ancp06Fixture::Sheet});
        QCOMPARE(Ancp06::findLiveAdvice(other, Ancp06Fixture::Sheet)->ownerId, qint64(70));
        QCOMPARE(refusalOf([&] { Ancp06::postAdvice(other, ancp06PostInput(other), "CLERK", Posted); }),
                 Ancp05::AlreadyPosted);

        // A stale window (rows saved since it showed its total) is refused too, once the note is cancelled.
        QCOMPARE(Journal::cancel(t.db(), {"ANCP06"}, no, "ADMINISTRATOR", "WRONG OWNER"), 1);
        const Ancp06::PostInput stale = ancp06PostInput(other);
        saveRow(t.db(), more);
        QCOMPARE(refusalOf([&] { Ancp06::postAdvice(other, stale, "CLERK", Posted); }), Ancp05::RowsChanged);
        const qint64 second = Ancp06::postAdvice(other, ancp06PostInput(other), "CLERK", Posted);
        QVERIFY(second != no);
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP06' AND "
                               "DOC_STATUS = 'APPRV'"),
                 1);
    }

    void snapshotAndVoucher()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp06Fixture::seed(t.db());
        saveRow(t.db(), Ancp06Fixture::localTour(t.db()));
        TourInput later = Ancp06Fixture::outstationTour(t.db());
        later.currFuelPrice = "96.00"; // two fuel prices: still one voucher, the latest tour's price
        saveRow(t.db(), later);
        const qint64 no = Ancp06::postAdvice(
            t.db(), ancp06PostInput(t.db(), Ancp06Fixture::Sheet, "0.00", "0.00", "500.00"), "ADMINISTRATOR",
            Posted);
        // Grand total 7699.00, owner amount 4000.00; paid 150.50 (80.00 cancelled, 60.00 for another
        // sheet), returned 20.50.
        Db::exec(t.db(),
                 "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
                 "TO_CUSTID, GRAND_TOTAL, DB_AMT, CR_AMT, DOC_STATUS) VALUES "
                 "('FTCR04', 'FTCR04', 1, ?, 'VHS001', 902, 70, 150.50, 0, 150.50, 'APPRV'), "
                 "('FTCR04', 'FTCR04', 2, ?, 'VHS001', 902, 70, 80.00, 0, 80.00, 'CNCL'), "
                 "('FTCR04', 'FTCR04', 4, ?, 'VHS001', 901, 70, 60.00, 0, 60.00, 'APPRV'), "
                 "('FRCR04', 'FRCR04', 3, ?, 'VHS001', 902, 70, 20.50, 0, 20.50, 'APPRV')",
                 {Posted, Posted, Posted, Posted});
        const auto s = Ancp06::Gen_ANCP_Balance(t.db(), no);
        QVERIFY(s);
        QCOMPARE(s->paid.toString(), QString("150.50"));
        QCOMPARE(s->returned.toString(), QString("20.50"));
        QCOMPARE(s->ownerAmount.toString(), QString("4000.00"));
        QCOMPARE(s->balance.toString(), QString("7569.00"));
        // whole(7699 − 4000) − (whole(150.50) − whole(20.50)) = 3699 − (150 − 20) = 3569
        QCOMPARE(s->driverBalance, qint64(3569));
        QCOMPARE(Money::fromVariant(Db::scalar(t.db(),
                                               "SELECT DRV_BALANCE FROM M_TBL_TRANSACTION WHERE DOC_CODE = "
                                               "'ANCP06' AND DOC_NO = ?",
                                               {no}))
                     .toString(),
                 QString("3569.00"));
        QVERIFY(Ancp05::hasRowsToPrint(t.db(), Ancp06::kind(), no));

        const QStringList texts = ancp06VoucherTexts(t.db(), no);
        QCOMPARE(texts.count("ADVICE NOTE FOR CREDIT POSTING ( ANCP06 )"), 1);
        for (const QString &x : {QString("RAMESH TRAVELS ( 70 )"), QString("902"), QString("12/07/2026"),
                                 QString("M-88"), QString("CITY RUN ( LOC ) - DT : 12/07/2026,  KM/LT : 12"),
                                 QString("PURI ( OUT ) - DT : 13/07/2026,  KM/LT : 10"), QString("2049.38"),
                                 QString("5150.00"), QString("7699.00"), QString("96.00"), QString("3569.00"),
                                 QString("Rupees Seven Thousand Six "
                                         "Hundred and Ninety Nine Only /-"),
                                 QString("FOR DELVOR ORBILEX TRAVELS")})
            QVERIFY2(texts.contains(x), qPrintable(x));
        QVERIFY(!texts.contains("95.25"));
        QVERIFY(!texts.contains("CANCELLED ADVICE NOTE"));

        // Cancelled: nothing written, the voucher carries its mark.
        QCOMPARE(Journal::cancel(t.db(), {"ANCP06"}, no, "ADMINISTRATOR", "X"), 1);
        QVERIFY(!Ancp06::Gen_ANCP_Balance(t.db(), no));
        QCOMPARE(ancp06VoucherTexts(t.db(), no).count("CANCELLED ADVICE NOTE"), 1);
    }
};

VORANTIK_TEST(TestAncp06Data)
#include "tst_ancp06_data.moc"
