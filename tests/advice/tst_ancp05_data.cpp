#include "advice/ancp05_data.h"
#include "advice/ancp05lists_data.h"
#include "ancp05fixture.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/journal.h"
#include "sheetadvicetest.h"

#include <QSqlQuery>
#include <QTest>

namespace {

using Ancp05Fixture::localTour;
using Ancp05Fixture::outstationTour;
using SheetAdviceTest::count;
using SheetAdviceTest::refusalOf;

Ancp05::PostInput ancp05PostInput(const QSqlDatabase &db, const QString &percent = "10.00",
                                  const QString &on = "1000.00", const QString &extra = "50.00")
{
    const Ancp05::SheetDetails sheet =
        Ancp05::findSheet(db, Ancp05Fixture::Sheet).value_or(Ancp05::SheetDetails{});
    return SheetAdviceTest::postInput(sheet, Ancp05::tourRows(db, sheet.sheetNo, sheet.custId),
                                      QDate(2026, 7, 10), percent, on, extra);
}

QStringList ancp05VoucherTexts(const QSqlDatabase &db, qint64 no)
{
    return SheetAdviceTest::voucherTexts("REPT_ANCP05", Ancp05::ENV_ANCP05(db), no);
}

} // namespace

/// The DNRI advice note's data side on a real database: tour rows priced from chart 2, saved and recalled,
/// the posting and its refusals, the balance snapshot and the voucher.
class TestAncp05Data : public QObject
{
    Q_OBJECT
private slots:
    void tourRowsPricedByHand_data()
    {
        QTest::addColumn<int>("tour");
        QTest::addColumn<QString>("otAmount");
        QTest::addColumn<QString>("kmAmount1");
        QTest::addColumn<QString>("kmAmount2");
        QTest::addColumn<QString>("lubeQty");
        QTest::addColumn<QString>("lubeAmount");
        QTest::addColumn<QString>("total");
        QTest::newRow("local") << 1 << "200.00"
                               << "810.00"
                               << "39.38"
                               << "0"
                               << "0.00"
                               << "2049.38";
        QTest::newRow("outstation") << 2 << "0.00"
                                    << "1425.00"
                                    << "0.00"
                                    << "0.5"
                                    << "175.00"
                                    << "5150.00";
    }
    void tourRowsPricedByHand()
    {
        QFETCH(int, tour);
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        const Ancp05::TourInput in = tour == 1 ? localTour(t.db()) : outstationTour(t.db());
        const qint64 id = Ancp05::saveTourRow(t.db(), in, "ADMINISTRATOR", QDate(2026, 7, 10));
        QVERIFY(id > 0);
        const auto stored = Ancp05::tourRow(t.db(), Ancp05Fixture::Sheet, id);
        QVERIFY(stored);
        QTEST(stored->otAmount.toString(), "otAmount");
        QTEST(stored->kmAmount1.toString(), "kmAmount1");
        QTEST(stored->kmAmount2.toString(), "kmAmount2");
        QCOMPARE(stored->totalKmAmount, stored->kmAmount1 + stored->kmAmount2);
        QTEST(stored->lubeTotQty, "lubeQty");
        QTEST(stored->lubeAmount.toString(), "lubeAmount");
        QTEST(stored->dsTotal.toString(), "total");
        QCOMPARE(stored->custId, qint64(500));

        // Recalled and saved again untouched (on another day): every stored figure stays.
        const qint64 again =
            Ancp05::saveTourRow(t.db(), Ancp05::inputOf(*stored), "CLERK", QDate(2026, 7, 11));
        QCOMPARE(again, id);
        const auto resaved = Ancp05::tourRow(t.db(), Ancp05Fixture::Sheet, id);
        QVariantList before = Ancp05::tourRowValues(*stored, 1), after = Ancp05::tourRowValues(*resaved, 1);
        before.removeLast();
        after.removeLast(); // the update stamp
        QCOMPARE(after, before);
        QCOMPARE(resaved->updateBy, QString("CLERK"));
        QCOMPARE(resaved->createdBy, QString("ADMINISTRATOR"));
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'ANCP05'"), 1);
    }

    void tourRowRefusals()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        Ancp05::TourInput in = localTour(t.db());
        in.description = "  ";
        QCOMPARE(Ancp05::tourRefusal(in)->text(), Ancp05::NoDescription);
        in = outstationTour(t.db());
        in.parkFee = "0.50";
        QCOMPARE(Ancp05::tourRefusal(in)->focus(), QString("txt_ParkFee"));
        in.parkFee = "0.51";
        QVERIFY(!Ancp05::tourRefusal(in));
        in.tourTypeId = 0;
        QCOMPARE(Ancp05::tourRefusal(in)->text(), Ancp05::NoTourType);
        in = localTour(t.db());
        in.chartId = 0;
        QCOMPARE(Ancp05::tourRefusal(in)->text(), Ancp05::NoChartRow);
        QCOMPARE(refusalOf([&] { Ancp05::saveTourRow(t.db(), in, "A", QDate(2026, 7, 10)); }),
                 Ancp05::NoChartRow);
        QCOMPARE(refusalOf([&] { Ancp05::deleteTourRow(t.db(), Ancp05Fixture::Sheet, 0); }),
                 Ancp05::NothingToDelete);
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'ANCP05'"), 0);
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM MST_COUNTER WHERE CODE = 'CBPT002'"), 0);
    }

    void postingWithTotalsAndDeduction()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        Ancp05::saveTourRow(t.db(), localTour(t.db()), "ADMINISTRATOR", QDate(2026, 7, 10));
        Ancp05::saveTourRow(t.db(), outstationTour(t.db()), "ADMINISTRATOR", QDate(2026, 7, 10));
        const Ancp05::PostInput in = ancp05PostInput(t.db());
        QCOMPARE(in.shownTotal.toString(), QString("7199.38"));
        // 10 % of 1000.00 = 100.00; 50.00 + (7199.38 − 100.00) = 7149.38; made whole 7149.00.
        const qint64 no = Ancp05::postAdvice(t.db(), in, "ADMINISTRATOR", QDate(2026, 7, 10));
        QSqlQuery q = Db::exec(
            t.db(), "SELECT * FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP05' AND DOC_NO = ?", {no});
        QVERIFY(q.next());
        auto m = [&q](const char *c) { return Money::fromVariant(q.value(c)).toString(); };
        QCOMPARE(m("TOTAL_AMOUNT"), QString("7199.38"));
        QCOMPARE(m("DISC_AMOUNT"), QString("100.00"));
        QCOMPARE(m("TOTAL_AMOUNT2"), QString("7149.38"));
        QCOMPARE(m("GRAND_TOTAL"), QString("7149.00"));
        QCOMPARE(m("CR_AMT"), QString("7149.00"));
        QCOMPARE(m("DB_AMT"), QString("0.00"));
        QCOMPARE(q.value("TO_CUSTID").toLongLong(), qint64(70));
        QCOMPARE(q.value("IN_DOCNO").toLongLong(), Ancp05Fixture::Sheet);
        QCOMPARE(q.value("IN_DOCCODE").toString().trimmed(), QString("VHS001"));
        QCOMPARE(q.value("CUSTOMER_NAME").toString().trimmed(), QString("MRS GITA"));
        QCOMPARE(q.value("DISC_DESC").toString().trimmed(), QString("10.00 % DEDUCTION RS 1000.00 / -"));
        QCOMPARE(q.value("AMT_INWORDS").toString().trimmed(),
                 QString("Rupees Seven Thousand One Hundred and Forty Nine Only /-"));
        QCOMPARE(
            q.value("DOC_DESC").toString(),
            QString("DNRI - POSTING RS 7149.00, DS-NO: 901, DT: 08/07/2026, MDS NO: M-77, VIDE ADV NO : %1, "
                    "DT : 10/07/2026, 1) TOUR: 4000.00, 2) K.M: 2274.38, 3) O.T: 200.00, 4) N.H: 300.00, "
                    "5) PICK: 200.00, 6) DROP: 0.00, 7) P.FEE: 50.00")
                .arg(no));
        QCOMPARE(Journal::balance(t.db(), Journal::VO_DocCodes, "TO_CUSTID", 70).toString(),
                 QString("-7149.00"));
        QCOMPARE(Ancp05::findLiveAdvice(t.db(), Ancp05Fixture::Sheet)->docNo, no);

        // The rows of a posted note stay as they are.
        const qint64 rowId = Ancp05::tourRows(t.db(), Ancp05Fixture::Sheet, 500).first().tourId;
        QCOMPARE(refusalOf([&] { Ancp05::deleteTourRow(t.db(), Ancp05Fixture::Sheet, rowId); }),
                 Ancp05::RowsLocked);
        QCOMPARE(refusalOf([&] { Ancp05::saveTourRow(t.db(), localTour(t.db()), "A", QDate(2026, 7, 10)); }),
                 Ancp05::RowsLocked);
    }

    void postingRefusals()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        // Nothing to credit, or less than nothing.
        QCOMPARE(refusalOf([&] {
                     Ancp05::postAdvice(t.db(), ancp05PostInput(t.db(), "0.00", "0.00", "0.00"), "A", {});
                 }),
                 Ancp05::GrandTotalZero);
        QCOMPARE(refusalOf([&] {
                     Ancp05::postAdvice(t.db(), ancp05PostInput(t.db(), "10.00", "1000.00", "0.00"), "A", {});
                 }),
                 Ancp05::GrandTotalNegative);
        // Rows saved after the window showed its total.
        Ancp05::PostInput stale = ancp05PostInput(t.db(), "0.00", "0.00", "100.00");
        Ancp05::saveTourRow(t.db(), localTour(t.db()), "A", QDate(2026, 7, 10));
        QCOMPARE(refusalOf([&] { Ancp05::postAdvice(t.db(), stale, "A", {}); }), Ancp05::RowsChanged);
        // The sheet left DNRI meanwhile.
        const Ancp05::PostInput in = ancp05PostInput(t.db());
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'APPRV' WHERE DOC_NO = ?",
                 {Ancp05Fixture::Sheet});
        QCOMPARE(refusalOf([&] { Ancp05::postAdvice(t.db(), in, "A", {}); }), Ancp05::SheetNotDnri);
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP05'"), 0);
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM MST_COUNTER WHERE CODE = 'ANCP05' AND COUNTER > 0"), 0);
    }

    void doublePostingRefused()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        Ancp05::saveTourRow(t.db(), localTour(t.db()), "A", QDate(2026, 7, 10));
        QSqlDatabase other = t.second();
        const Ancp05::PostInput mine = ancp05PostInput(t.db());
        const Ancp05::PostInput theirs = ancp05PostInput(other);
        const qint64 no = Ancp05::postAdvice(t.db(), mine, "ADMINISTRATOR", QDate(2026, 7, 10));
        QCOMPARE(refusalOf([&] { Ancp05::postAdvice(other, theirs, "CLERK", QDate(2026, 7, 10)); }),
                 Ancp05::AlreadyPosted);

        // The sheet moves to another owner: its live note still stands in the way, for rows and posting
        // alike.
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET VO_ID = 71, VEH_ID = 101, DRV_ID = 301 WHERE DOC_NO = ?",
                 {Ancp05Fixture::Sheet});
        const Ancp05::PostInput moved = ancp05PostInput(other);
        QCOMPARE(moved.sheet.voId, qint64(71));
        QCOMPARE(Ancp05::findLiveAdvice(other, Ancp05Fixture::Sheet)->ownerId, qint64(70));
        QCOMPARE(refusalOf([&] { Ancp05::postAdvice(other, moved, "CLERK", QDate(2026, 7, 10)); }),
                 Ancp05::AlreadyPosted);
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP05'"), 1);

        // Once cancelled, the sheet takes a new note for its present owner.
        QCOMPARE(Journal::cancel(t.db(), {"ANCP05"}, no, "ADMINISTRATOR", "WRONG OWNER"), 1);
        const qint64 second = Ancp05::postAdvice(other, moved, "CLERK", QDate(2026, 7, 11));
        QVERIFY(second != no);
        QCOMPARE(Ancp05::findLiveAdvice(t.db(), Ancp05Fixture::Sheet)->ownerId, qint64(71));
    }

    void balanceSnapshot()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        Ancp05::saveTourRow(t.db(), localTour(t.db()), "A", QDate(2026, 7, 10));
        const qint64 no = Ancp05::postAdvice(t.db(), ancp05PostInput(t.db(), "0.00", "0.00", "0.00"), "A",
                                             QDate(2026, 7, 10));
        // Grand total 2049.00, owner amount 1000.00; paid 150.50 (and 80.00 cancelled), returned 20.50.
        Db::exec(t.db(),
                 "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
                 "TO_CUSTID, GRAND_TOTAL, DB_AMT, CR_AMT, DOC_STATUS) VALUES "
                 "('FTCR04', 'FTCR04', 1, ?, 'VHS001', 901, 70, 150.50, 0, 150.50, 'APPRV'), "
                 "('FTCR04', 'FTCR04', 2, ?, 'VHS001', 901, 70, 80.00, 0, 80.00, 'CNCL'), "
                 "('FRCR04', 'FRCR04', 3, ?, 'VHS001', 901, 70, 20.50, 0, 20.50, 'APPRV')",
                 {QDate(2026, 7, 11), QDate(2026, 7, 11), QDate(2026, 7, 11)});
        const auto s = Ancp05::Gen_ANCP_Balance(t.db(), no);
        QVERIFY(s);
        QCOMPARE(s->paid.toString(), QString("150.50"));
        QCOMPARE(s->returned.toString(), QString("20.50"));
        QCOMPARE(s->ownerAmount.toString(), QString("1000.00"));
        QCOMPARE(s->balance.toString(), QString("1919.00"));
        // whole(2049 − 1000) − (whole(150.50) − whole(20.50)) = 1049 − (150 − 20) = 919
        QCOMPARE(s->driverBalance, qint64(919));
        QCOMPARE(Ancp05::driverBalance(s->grandTotal, s->ownerAmount, s->paid, s->returned), qint64(919));
        QCOMPARE(Ancp05::findLiveAdvice(t.db(), Ancp05Fixture::Sheet)->driverBalance->toString(),
                 QString("919.00"));

        QCOMPARE(Journal::cancel(t.db(), {"ANCP05"}, no, "A", "X"), 1);
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET TOTL_AMTPAID = 1 WHERE DOC_CODE = 'ANCP05'");
        QVERIFY(!Ancp05::Gen_ANCP_Balance(t.db(), no));
        QCOMPARE(
            count(t.db(),
                  "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP05' AND TOTL_AMTPAID = 1"),
            1);
    }

    // A posted note stands on the rows it was posted with: a bill-to customer changed on the sheet later, or
    // the sheet's row gone, takes nothing from its snapshot, its voucher or the list's tour-row totals.
    void postedNoteKeepsItsRows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("bill-to customer changed")
            << "UPDATE M_TBL_DUTYSHEET SET BILL_CUST_ID = 501 WHERE DOC_NO = ?";
        QTest::newRow("sheet row gone") << "DELETE FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?";
    }
    void postedNoteKeepsItsRows()
    {
        QFETCH(QString, change);
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        Ancp05::saveTourRow(t.db(), localTour(t.db()), "A", QDate(2026, 7, 10));
        const qint64 no = Ancp05::postAdvice(t.db(), ancp05PostInput(t.db(), "0.00", "0.00", "0.00"), "A",
                                             QDate(2026, 7, 10));
        Db::exec(t.db(), change, {Ancp05Fixture::Sheet});

        // Grand total 2049.00, owner amount 1000.00, nothing paid: whole(1049.00) = 1049.
        const auto s = Ancp05::Gen_ANCP_Balance(t.db(), no);
        QVERIFY(s);
        QCOMPARE(s->ownerAmount.toString(), QString("1000.00"));
        QCOMPARE(s->driverBalance, qint64(1049));
        QSqlQuery q = Db::exec(t.db(),
                               "SELECT OWNER_BALANCE, DRV_BALANCE FROM M_TBL_TRANSACTION WHERE DOC_CODE = "
                               "'ANCP05' AND DOC_NO = ?",
                               {no});
        QVERIFY(q.next());
        QCOMPARE(Money::fromVariant(q.value(0)).toString(), QString("1000.00"));
        QCOMPARE(Money::fromVariant(q.value(1)).toString(), QString("1049.00"));

        const QStringList texts = ancp05VoucherTexts(t.db(), no);
        QVERIFY(texts.contains("CITY RUN ( LOC ) - DT : 08/07/2026,  KM/LT : 12"));
        QVERIFY(texts.contains("2049.38"));

        AdviceLists::Filter f;
        f.from = QDate(2026, 7, 10);
        f.to = QDate(2026, 7, 10);
        f.status = QString("APPRV");
        const SqlStatement totals = Ancp05Lists::lineTotals(f);
        QSqlQuery sums = Db::exec(t.db(), totals.sql, totals.values);
        QVERIFY(sums.next());
        QCOMPARE(Money::fromPaiseVariant(sums.value("TOTL_TOURAMT")).toString(), QString("1000.00"));
        QCOMPARE(Money::fromPaiseVariant(sums.value("DS_TOTAL")).toString(), QString("2049.38"));
    }

    void voucher_data()
    {
        QTest::addColumn<bool>("withRows");
        QTest::newRow("tour rows") << true;
        QTest::newRow("extra charge only") << false;
    }
    void voucher()
    {
        QFETCH(bool, withRows);
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        if (withRows) {
            Ancp05::saveTourRow(t.db(), localTour(t.db()), "A", QDate(2026, 7, 10));
            Ancp05::TourInput later = outstationTour(t.db());
            later.currFuelPrice = "96.00"; // the latest tour's price is the one printed
            Ancp05::saveTourRow(t.db(), later, "A", QDate(2026, 7, 10));
        }
        const qint64 no = Ancp05::postAdvice(t.db(), ancp05PostInput(t.db(), "0.00", "0.00", "500.00"),
                                             "ADMINISTRATOR", QDate(2026, 7, 10));
        QVERIFY(Ancp05::Gen_ANCP_Balance(t.db(), no));

        const QStringList texts = ancp05VoucherTexts(t.db(), no);
        QCOMPARE(texts.count("ADVICE NOTE FOR CREDIT POSTING ( ANCP05 )"), 1);
        for (const QString &s :
             {QString("RAMESH TRAVELS ( 70 )"), QString::number(no), QString("10/07/2026"), QString("901"),
              QString("08/07/2026"), QString("M-77"), QString("INNOVA CRYSTA"), QString("OD02AB1234"),
              QString("MOHAN DAS"), QString("500.00"), QString("0.00 % DEDUCTION RS 0.00 / -"),
              QString("FOR DELVOR ORBILEX TRAVELS")})
            QVERIFY2(texts.contains(s), qPrintable(s));
        if (withRows) {
            QVERIFY(texts.contains("CITY RUN ( LOC ) - DT : 08/07/2026,  KM/LT : 12"));
            QVERIFY(texts.contains("PURI ( OUT ) - DT : 09/07/2026,  KM/LT : 10"));
            QVERIFY(texts.contains("2049.38"));
            QVERIFY(texts.contains("5150.00"));
            QVERIFY(texts.contains("7699.00")); // 7199.38 + 500.00 made whole
            QVERIFY(texts.contains("96.00"));
            QVERIFY(!texts.contains("95.25"));
        } else {
            QVERIFY(texts.contains("Rupees Five Hundred Only /-"));
            QVERIFY(!texts.contains("TOUR AMT /-"));
        }
        QVERIFY(!texts.contains("CANCELLED ADVICE NOTE"));

        Journal::cancel(t.db(), {"ANCP05"}, no, "ADMINISTRATOR", "X");
        QCOMPARE(ancp05VoucherTexts(t.db(), no).count("CANCELLED ADVICE NOTE"), 1);
    }
};

VORANTIK_TEST(TestAncp05Data)
#include "tst_ancp05_data.moc"
