#include "advice/advice_data.h"
#include "advicefixture.h"
#include "common/layoutcheck.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/counters.h"
#include "core/journal.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"
#include "sheetadvicetest.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>

namespace {

using SheetAdviceTest::count;

QString refusalText(const std::optional<Refusal> &r)
{
    return r ? r->text() : QString();
}

Advice::AdviceInput inputFor(const QSqlDatabase &db, qint64 invoiceNo = AdviceFixture::Invoice)
{
    Advice::AdviceInput in;
    in.invoice = Advice::findInvoice(db, invoiceNo).value_or(Advice::InvoiceDetails{});
    in.docDate = QDate(2026, 7, 10);
    in.discPercent = "10.00";
    in.discOnAmount = "2000.00";
    in.extCharge = "150.00";
    in.rows = Advice::newTourRows(db, invoiceNo);
    return in;
}

QVariantMap journalRow(const QSqlDatabase &db, qint64 adviceNo)
{
    QSqlQuery q =
        Db::exec(db, "SELECT * FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP04' AND DOC_NO = ?", {adviceNo});
    QVariantMap row;
    if (q.next())
        for (const char *c :
             {"DOC_DESC", "DISC_DESC", "AMT_INWORDS", "CRDR", "DOC_STATUS", "IN_DOCCODE", "CREATED_BY"})
            row.insert(c, q.value(c).toString().trimmed());
    if (q.isValid())
        for (const char *c :
             {"GRAND_TOTAL", "CR_AMT", "DB_AMT", "TOTAL_AMOUNT", "TOTAL_AMOUNT2", "DISC_AMOUNT",
              "TOTL_AMTPAID", "TOTL_AMTRET", "TOTL_BALAMT", "DRV_BALANCE", "OWNER_BALANCE"})
            row.insert(c, Money::fromVariant(q.value(c)).toString());
    if (q.isValid())
        for (const char *c : {"IN_DOCNO", "TO_CUSTID", "DRV_ID"})
            row.insert(c, q.value(c).toLongLong());
    return row;
}

} // namespace

/// The advice note's data side on a real database: lookup, rows from rate chart 2, save, refusals, the
/// balance snapshot and the voucher.
class TestAdviceData : public QObject
{
    Q_OBJECT
private slots:
    void lookupFindsTheInvoiceAndItsSheet()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        // The driver has since joined another owner: the invoice is still found, with the driver who drove.
        Db::exec(t.db(), "UPDATE M_TBL_VO_DRIVER SET VO_ID = 71 WHERE DRV_ID = 300");
        const auto inv = Advice::findInvoice(t.db(), AdviceFixture::Invoice);
        QVERIFY(inv);
        QCOMPARE(inv->sheetNo, AdviceFixture::Sheet);
        QCOMPARE(inv->sheetDate, QDate(2026, 7, 4));
        QCOMPARE(inv->invoiceDate, QDate(2026, 7, 6));
        QCOMPARE(inv->invoiceAmount.toString(), QString("5000.00"));
        QCOMPARE(inv->mdsNo, QString("M-55"));
        QCOMPARE(inv->voId, AdviceFixture::Owner);
        QCOMPARE(inv->voName, QString("RAMESH TRAVELS"));
        QCOMPARE(inv->billParty, QString("ODISHA MINING CORP"));
        QCOMPARE(inv->customerName, QString("MR ANIL"));
        QCOMPARE(inv->drvId, qint64(300));
        QCOMPARE(inv->drvName, QString("MOHAN DAS"));
        QCOMPARE(inv->brand, QString("INNOVA CRYSTA"));
        QCOMPARE(inv->fulType, QString("DIESEL"));

        QVERIFY(!Advice::findInvoice(t.db(), 41));
        // An invoice whose sheet was released by its cancellation finds nothing.
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET IN_DOCCODE = NULL, IN_DOCNO = 0, DOC_STATUS = 'DOFE'");
        QVERIFY(!Advice::findInvoice(t.db(), AdviceFixture::Invoice));
    }

    void newRowsArePricedFromChart2()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        const QList<Advice::TourRow> rows = Advice::newTourRows(t.db(), AdviceFixture::Invoice);
        QCOMPARE(rows.size(), 2);
        // Latest tour first.
        const Advice::TourRow &airport = rows.at(0);
        const Advice::TourRow &city = rows.at(1);
        QCOMPARE(airport.tourId, qint64(12));
        QCOMPARE(city.tourId, qint64(11));

        const QStringList c = Advice::tourRowCells(city, 2);
        QCOMPARE(c.size(), Advice::TourColumns);
        QCOMPARE(c.mid(1, 10), (QStringList{"2", "11", "04/07/2026", "LOC", "CITY RUN", "1500.00", "1500.00",
                                            "0.00", "N", "1000.00"}));
        QCOMPARE(c.mid(13, 4), (QStringList{"2", "125.00", "250.00", "DIESEL"}));
        QCOMPARE(c.mid(17, 13), (QStringList{"12", "120", "N", "0", "120", "9.00", "1080.00", "Y", "90.00",
                                             "100.00", "100.00", "1000.00", "1000.00"}));
        QCOMPARE(c.mid(30, 7),
                 (QStringList{"200.00", "0.00", "300.00", "50.00", "100.00", "75.00", "2975.00"}));
        QCOMPARE(c.mid(39, 3), (QStringList{"61", "1", "500"}));

        // Billed 1800.00 against a chart-1 rate of 1500.00: the difference is marked.
        QCOMPARE(airport.diffFlag, QString("Y"));
        QCOMPARE(airport.difference->toString(), QString("-300.00"));
        QCOMPARE(airport.totalKmAmount.toString(), QString("361.88"));
        QCOMPARE(airport.total.toString(), QString("1361.88"));

        const Advice::ColumnTotals tot = Advice::sumTourRows(rows);
        QCOMPARE(Advice::totalsCells(tot),
                 (QStringList{"", "1", "2000.00", "1361.88", "250.00", "300.00", "200.00", "0.00", "50.00",
                              "100.00", "75.00", "4336.88"}));
        QCOMPARE(tot.driverPart().toString(), QString("2336.88"));
    }

    // The row's named columns and the grid's headers are one list: a header put in or taken out without its
    // column shows every later value under the wrong header.
    void tourColumnsStandUnderTheirHeaders_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("header");
        QTest::newRow("tour id") << int(Advice::TourColumn::TourId) << "TOUR ID";
        QTest::newRow("owner's tour amount") << int(Advice::TourColumn::VoTourAmount) << "VO TOUR AMOUNT";
        QTest::newRow("overtime amount") << int(Advice::TourColumn::OtAmount) << "O.T AMOUNT /-";
        QTest::newRow("fuel price difference") << int(Advice::TourColumn::FuelPriceDiff) << "D.F.P";
        QTest::newRow("night holding") << int(Advice::TourColumn::NightHold) << "NIGHT HOLD /-";
        QTest::newRow("maintenance") << int(Advice::TourColumn::Maintenance) << "MAIN. CHRG /-";
        QTest::newRow("row total") << int(Advice::TourColumn::Total) << "TOTAL AMOUNT /-";
        QTest::newRow("last") << int(Advice::TourColumn::CustId) << "CUST ID";
    }
    void tourColumnsStandUnderTheirHeaders()
    {
        QFETCH(int, column);
        QFETCH(QString, header);
        const auto headers = Advice::tourGridColumns();
        QCOMPARE(headers.size(), Advice::TourColumns);
        QCOMPARE(headers.at(column).first, header);
    }

    void aTourWithoutOwnerRateIsKeptAndStopsTheSave()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        AdviceFixture::addUnpricedLine(t.db());
        Advice::AdviceInput in = inputFor(t.db());
        QCOMPARE(in.rows.size(), 3);
        const Advice::TourRow &puri = in.rows.at(0);
        QCOMPARE(puri.tourId, qint64(13));
        QCOMPARE(puri.voTourAmount, Money());
        QCOMPARE(puri.total, Money());
        QCOMPARE(puri.chart1Rate->toString(), QString("3000.00"));
        QCOMPARE(Advice::unpricedReason(puri), QString("NO OWNER RATE IN RATE CHART 2"));
        QVERIFY(Advice::unpricedReason(in.rows.at(1)).isEmpty());

        const QString expected = "SORRY CANNOT PROCEED AS THESE TOURS ARE NOT PRICED FOR THE OWNER ....\r\n"
                                 " TOUR ID : 13, DT : 06/07/2026, OUT - NO OWNER RATE IN RATE CHART 2";
        QCOMPARE(refusalText(Advice::saveRefusal(in)), expected);
        try {
            Advice::saveAdvice(t.db(), in, 5, "ADMINISTRATOR", QDate(2026, 7, 10));
            QFAIL("saved a note with an unpriced tour");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), expected);
        }
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP04'"), 0);

        // A chart-2 row whose mileage is 0 cannot price the km amount either.
        Db::exec(t.db(), "UPDATE M_TBL_CHART_2 SET MILEAGE_DIST = 0");
        const QList<Advice::TourRow> rows = Advice::newTourRows(t.db(), AdviceFixture::Invoice);
        QCOMPARE(Advice::unpricedReason(rows.at(1)), QString("MILEAGE IS ZERO IN RATE CHART 2"));
        QCOMPARE(rows.at(1).totalKmAmount, Money());
    }

    void saveAndReload()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        Db::exec(t.db(), "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES ('ANCP04', 96)");
        const Advice::AdviceInput in = inputFor(t.db());
        QVERIFY(!Advice::saveRefusal(in));
        const qint64 no = Advice::drawAdviceNumber(t.db());
        QCOMPARE(no, qint64(97));
        Advice::saveAdvice(t.db(), in, no, "ADMINISTRATOR", QDate(2026, 7, 10));

        // 4336.88 less 10 % of 2000.00, plus 150.00: 4286.88, made whole 4287.00.
        const QVariantMap j = journalRow(t.db(), no);
        QCOMPARE(j.value("TOTAL_AMOUNT").toString(), QString("4336.88"));
        QCOMPARE(j.value("DISC_AMOUNT").toString(), QString("200.00"));
        QCOMPARE(j.value("TOTAL_AMOUNT2").toString(), QString("4286.88"));
        QCOMPARE(j.value("GRAND_TOTAL").toString(), QString("4287.00"));
        QCOMPARE(j.value("CR_AMT").toString(), QString("4287.00"));
        QCOMPARE(j.value("DB_AMT").toString(), QString("0.00"));
        QCOMPARE(j.value("CRDR").toString(), QString("CR"));
        QCOMPARE(j.value("IN_DOCCODE").toString(), QString("VHS003"));
        QCOMPARE(j.value("IN_DOCNO").toLongLong(), AdviceFixture::Invoice);
        QCOMPARE(j.value("TO_CUSTID").toLongLong(), AdviceFixture::Owner);
        QCOMPARE(j.value("DRV_ID").toLongLong(), qint64(300));
        QCOMPARE(j.value("DISC_DESC").toString(), QString("10.00 % DEDUCTION RS 2000.00 / -"));
        QCOMPARE(j.value("AMT_INWORDS").toString(),
                 QString("Rupees Four Thousand Two Hundred and Eighty Seven Only /-"));
        QCOMPARE(
            j.value("DOC_DESC").toString(),
            QString("POSTING RS 4287.00 FOR INV NO : 40, DT: 06/07/2026, DS-NO: 900, DT: 04/07/2026, "
                    "MDS NO: M-55, VIDE ADV NO : 97, DT : 10/07/2026, 1) TOUR: 2000.00, 2) K.M: 1361.88, "
                    "3) O.T: 250.00, 4) N.H: 300.00, 5) PICK: 200.00, 6) DROP: 0.00, 7) P.FEE: 50.00"));
        QCOMPARE(VO_Balance(AdviceFixture::Owner, t.db()).toString(), QString("-4287.00"));

        // The charge flags of the stored lines: above 0 ticked, 0 not.
        QSqlQuery flags =
            Db::exec(t.db(),
                     "SELECT CUST_PICKUP_YN, CUST_DROP_YN, NIGHT_HOLD_YN, NOOF_NH, PARKFEE_YN, TOUR_CODE "
                     "FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'ANCP04' AND DOC_NO = ? AND TOUR_ID = 11",
                     {no});
        QVERIFY(flags.next());
        QCOMPARE(flags.value(0).toString(), QString("Y"));
        QCOMPARE(flags.value(1).toString(), QString("N"));
        QCOMPARE(flags.value(2).toString(), QString("Y"));
        QCOMPARE(flags.value(3).toInt(), 1);
        QCOMPARE(flags.value(4).toString(), QString("Y"));
        QCOMPARE(flags.value(5).toString(), QString("ANCP04"));

        // Reloaded, the rows show what the new note showed: the owner's figures as saved, and beside them the
        // customer's rate and what the customer was billed, from the duty sheet's line.
        const auto saved = Advice::findLiveAdvice(t.db(), AdviceFixture::Invoice);
        QVERIFY(saved);
        QCOMPARE(saved->docNo, no);
        QCOMPARE(saved->status, QString("APPRV"));
        QCOMPARE(saved->docDate, QDate(2026, 7, 10));
        QCOMPARE(saved->discPercent.toString(), QString("10.00"));
        QCOMPARE(saved->createdOnBy, QString("10/07/2026 - ADMINISTRATOR"));
        QCOMPARE(saved->cancelledOnBy, QString(" - "));
        const QList<Advice::TourRow> rows = Advice::savedTourRows(t.db(), no);
        QCOMPARE(rows.size(), 2);
        for (int i = 0; i < rows.size(); ++i) {
            QStringList fresh = Advice::tourRowCells(in.rows.at(i), i + 1);
            QStringList back = Advice::tourRowCells(rows.at(i), i + 1);
            QVERIFY(in.rows.at(i).chart1Rate && in.rows.at(i).billedAmount &&
                    !in.rows.at(i).billedAmount->isZero());
            QCOMPARE(back.at(37), QString("10/07/2026 - ADMINISTRATOR"));
            for (int c : {37, 38})
                fresh[c] = back[c] = QString();
            QCOMPARE(back, fresh);
        }
        QCOMPARE(Advice::sumTourRows(rows).total, Advice::sumTourRows(in.rows).total);
    }

    void saveRefusals()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        Advice::AdviceInput none;
        QCOMPARE(refusalText(Advice::saveRefusal(none)), Advice::NoInvoice);
        QCOMPARE(Advice::saveRefusal(none)->focus(), QString("txt_InvNO"));

        Advice::AdviceInput in = inputFor(t.db());
        in.extCharge = "12x";
        QCOMPARE(refusalText(Advice::saveRefusal(in)), Advice::AmountsNotNumbers);
        in.extCharge = "0.00";
        in.discPercent = "100";
        in.discOnAmount = "4336.88";
        QCOMPARE(refusalText(Advice::saveRefusal(in)), Advice::GrandTotalZero);
        in.discOnAmount = "5000.00";
        QCOMPARE(refusalText(Advice::saveRefusal(in)), Advice::GrandTotalNegative);

        // An invoice that is no longer live cannot be credited, whatever the window still shows.
        in = inputFor(t.db());
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET DOC_STATUS = 'CNCL' WHERE DOC_CODE = 'VHS003'");
        try {
            Advice::saveAdvice(t.db(), in, Advice::drawAdviceNumber(t.db()), "ADMINISTRATOR",
                               QDate(2026, 7, 10));
            QFAIL("credited a cancelled invoice");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), Advice::InvoiceNotLive);
        }
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'ANCP04'"), 0);
    }

    // Two workstations look the same invoice up; the second save is refused and nothing of it stays.
    void secondCreditRefusedOnAnotherConnection()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        QSqlDatabase other = t.second();
        const Advice::AdviceInput mine = inputFor(t.db());
        const Advice::AdviceInput theirs = inputFor(other);
        const qint64 first = Advice::drawAdviceNumber(t.db());
        const qint64 second = Advice::drawAdviceNumber(other);
        QVERIFY(first != second);
        Advice::saveAdvice(t.db(), mine, first, "ADMINISTRATOR", QDate(2026, 7, 10));
        try {
            Advice::saveAdvice(other, theirs, second, "CLERK", QDate(2026, 7, 10));
            QFAIL("the invoice was credited twice");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), Advice::AlreadyCredited);
        }
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP04'"), 1);
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'ANCP04' AND DOC_NO = ?",
                       {second}),
                 0);

        // Once cancelled, the invoice waits for an advice note again and can be credited anew.
        QCOMPARE(Journal::cancel(t.db(), {"ANCP04"}, first, "ADMINISTRATOR", "WRONG RATE"), 1);
        QVERIFY(!Advice::findLiveAdvice(other, AdviceFixture::Invoice));
        Advice::saveAdvice(other, theirs, second, "CLERK", QDate(2026, 7, 11));
        QCOMPARE(Advice::findLiveAdvice(t.db(), AdviceFixture::Invoice)->docNo, second);
    }

    void balanceSnapshot_data()
    {
        QTest::addColumn<bool>("withPayments");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("driver");
        QTest::newRow("no payments") << false << "0.00"
                                     << "0.00"
                                     << "4000.00"
                                     << "1000.00";
        // 1500 paid (a cancelled and a not cleared payment left out), 200 back: 4000 − 1300 = 2700;
        // whole(4000 − 3000.50) − (1500 − 200) = 1000 − 1300.
        QTest::newRow("after payments") << true << "1500.00"
                                        << "200.00"
                                        << "2700.00"
                                        << "-300.00";
    }
    void balanceSnapshot()
    {
        QFETCH(bool, withPayments);
        QFETCH(QString, paid);
        QFETCH(QString, returned);
        QFETCH(QString, balance);
        QFETCH(QString, driver);
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        // Owner's tour amounts 2000.00 and 1000.50; the row totals make a grand total of 4000.00.
        Advice::AdviceInput in = inputFor(t.db());
        in.discPercent = in.discOnAmount = in.extCharge = "0.00";
        in.rows[0].voTourAmount = Money::fromText("1000.50");
        in.rows[0].totalKmAmount = Money::fromText("999.50");
        in.rows[1].voTourAmount = Money::fromText("2000.00");
        in.rows[1].totalKmAmount = Money();
        for (Advice::TourRow &r : in.rows) {
            r.otAmount = r.nightHold = r.pickup = r.drop = r.parkFee = r.drvAllowance = r.maintenance =
                Money();
            r.total = r.charges().total();
        }
        const qint64 no = Advice::drawAdviceNumber(t.db());
        Advice::saveAdvice(t.db(), in, no, "ADMINISTRATOR", QDate(2026, 7, 10));
        if (withPayments) {
            AdviceFixture::pay(t.db(), 1, "1000.00");
            AdviceFixture::pay(t.db(), 2, "500.00");
            AdviceFixture::pay(t.db(), 3, "700.00", "CNCL");
            AdviceFixture::receive(t.db(), 4, "200.00");
            AdviceFixture::receive(t.db(), 5, "80.00", "IWFC");
        }

        const Advice::BalanceSnapshot s = Advice::Gen_ANCP_Balance(t.db(), no);
        QCOMPARE(s.grandTotal.toString(), QString("4000.00"));
        QCOMPARE(s.ownerShare.toString(), QString("3000.50"));
        const QVariantMap j = journalRow(t.db(), no);
        QCOMPARE(j.value("TOTL_AMTPAID").toString(), paid);
        QCOMPARE(j.value("TOTL_AMTRET").toString(), returned);
        QCOMPARE(j.value("TOTL_BALAMT").toString(), balance);
        QCOMPARE(j.value("DRV_BALANCE").toString(), driver);
        QCOMPARE(j.value("OWNER_BALANCE").toString(), QString("3000.50"));
        if (withPayments) {
            // The window counts every payment not cancelled, the not cleared receipt too.
            QCOMPARE(Advice::DS_AmtPaid(t.db(), AdviceFixture::Sheet).toString(), QString("1500.00"));
            QCOMPARE(Advice::DS_AmtReturn(t.db(), AdviceFixture::Sheet).toString(), QString("280.00"));
        }
    }

    void snapshotNeedsALiveNote()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        const qint64 no = Advice::drawAdviceNumber(t.db());
        Advice::saveAdvice(t.db(), inputFor(t.db()), no, "ADMINISTRATOR", QDate(2026, 7, 10));
        Journal::cancel(t.db(), {"ANCP04"}, no, "ADMINISTRATOR", "X");
        for (qint64 n : {qint64(0), no}) {
            try {
                Advice::Gen_ANCP_Balance(t.db(), n);
                QFAIL("a snapshot without a live note");
            } catch (const Refusal &e) {
                QCOMPARE(e.text(), QString("NO LIVE ADVICE NOTE NO : %1 ....").arg(n));
            }
        }
        QCOMPARE(journalRow(t.db(), no).value("TOTL_BALAMT").toString(), QString("0.00"));
    }

    void voucher()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        Advice::AdviceInput in = inputFor(t.db());
        in.rows[0].currFuelPrice = Money::fromText("96.50"); // two fuel prices: still one voucher
        const qint64 no = Advice::drawAdviceNumber(t.db());
        Advice::saveAdvice(t.db(), in, no, "ADMINISTRATOR", QDate(2026, 7, 10));
        AdviceFixture::pay(t.db(), 1, "1000.00");
        Advice::Gen_ANCP_Balance(t.db(), no);

        Reports::ReportOptions options;
        options.letterhead = Letterhead{};
        options.letterhead->firmName = "DELVOR ORBILEX TRAVELS";
        QString error;
        auto doc = Reports::buildReport("REPT_ANCP04", Advice::ENV_ANCP04(t.db()), {{"Param1", no}}, &error,
                                        options);
        QVERIFY2(doc, qPrintable(error));
        QCOMPARE(doc->caption, QString("ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )"));
        QCOMPARE(doc->name, QStringLiteral("ANCP04-%1").arg(no));
        QVERIFY2(LayoutCheck::faults(*doc).isEmpty(), qPrintable(LayoutCheck::faults(*doc).join('\n')));
        Reports::RecordingDevice dev(doc->paperTwips);
        Reports::renderRecording(*doc, dev);
        const QStringList texts = dev.texts();
        QCOMPARE(texts.count("ADVICE NOTE FOR CREDIT POSTING ( ANCP04 )"), 1);
        for (const QString &s : {QString("RAMESH TRAVELS ( 70 )"),
                                 QString::number(no),
                                 QString("10/07/2026"),
                                 QString("TST/2026-27/1"),
                                 QString("06/07/2026"),
                                 QString("M-55"),
                                 QString("900"),
                                 QString("04/07/2026"),
                                 QString("INNOVA CRYSTA"),
                                 QString("OD02AB1234"),
                                 QString("MOHAN DAS"),
                                 QString("100"),
                                 QString("CITY RUN ( LOC ) - DT : 04/07/2026,  KM/LT : 12"),
                                 QString("AIRPORT ( LOC ) - DT : 05/07/2026,  KM/LT : 12"),
                                 QString("2975.00"),
                                 QString("1361.88"),
                                 QString("120"),
                                 QString("4336.88"),
                                 QString("150.00"),
                                 QString("10.00 % DEDUCTION RS 2000.00 / -"),
                                 QString("200.00"),
                                 QString("4287.00"),
                                 QString("1000.00"),
                                 QString("2000.00"),
                                 QString("Rupees Four Thousand Two Hundred and Eighty Seven Only /-"),
                                 QString("FOR DELVOR ORBILEX TRAVELS")})
            QVERIFY2(texts.contains(s), qPrintable(s));
        // Lines by tour date: the city run of the 4th before the airport run of the 5th.
        QVERIFY(texts.indexOf("CITY RUN ( LOC ) - DT : 04/07/2026,  KM/LT : 12") <
                texts.indexOf("AIRPORT ( LOC ) - DT : 05/07/2026,  KM/LT : 12"));
        QVERIFY(!texts.contains("CANCELLED ADVICE NOTE"));
        // The invoice by its number, not by its serial; every date day first.
        QVERIFY(!texts.contains("40"));
        QVERIFY(std::none_of(texts.begin(), texts.end(), [](const QString &s) {
            return s.contains(QRegularExpression("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ?\\d"));
        }));
        // AMOUNT PAID TO DRIVER and DRIVER BALANCE: whole(4287 − 2000) − 1000 = 1287.
        QVERIFY(texts.contains("1287.00"));
        QVERIFY(std::any_of(texts.begin(), texts.end(),
                            [](const QString &s) { return s.startsWith("Print taken on"); }));

        Journal::cancel(t.db(), {"ANCP04"}, no, "ADMINISTRATOR", "X");
        doc = Reports::buildReport("REPT_ANCP04", Advice::ENV_ANCP04(t.db()), {{"Param1", no}}, &error,
                                   options);
        QVERIFY(doc);
        Reports::RecordingDevice dev2(doc->paperTwips);
        Reports::renderRecording(*doc, dev2);
        QCOMPARE(dev2.texts().count("CANCELLED ADVICE NOTE"), 1);

        if (qEnvironmentVariableIsSet("ADVICE_PDF"))
            QVERIFY(Reports::renderPdf(*doc, qEnvironmentVariable("ADVICE_PDF")));
    }
};

VORANTIK_TEST(TestAdviceData)
#include "tst_advice_data.moc"
