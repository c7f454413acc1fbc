#include "common/testdb.h"
#include "common/testmain.h"
#include "dutysheets/tourlines_data.h"
#include "tst_tourlines_fixture.h"

#include <QTest>

using namespace TourLines;

namespace {

QVariant cell(const QSqlDatabase &db, const QString &column, qint64 tourId)
{
    return Db::scalar(
        db, "SELECT " + column + " FROM M_TBL_DUTYSHEETDETAILS WHERE TOUR_CODE = 'VHS002' AND TOUR_ID = ?",
        {tourId});
}

Money amount(const QSqlDatabase &db, const QString &column, qint64 tourId)
{
    return Money::fromVariant(cell(db, column, tourId));
}

qint64 lineCount(const QSqlDatabase &db)
{
    return Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS").toLongLong();
}

QString refusal(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Refusal &r) {
        return r.text();
    }
    return QString();
}

} // namespace

/// Tour lines stored, called back and deleted; the sheet's status checked inside the write; deposition and
/// miscellaneous information of the sheet.
class TestTourLineData : public QObject
{
    Q_OBJECT
private slots:
    void saveRecallChangeDelete()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        TourLineEntry e = TourLineFixture::entry(db, sheet);
        e.tourId = drawTourId(db);
        const TourCharges c = writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 4));
        QCOMPARE(c.dsTotal, Money::fromPaise(297455));

        QCOMPARE(amount(db, "DS_TOTAL", e.tourId), Money::fromPaise(297455));
        QCOMPARE(amount(db, "TOTAL_KM_AMOUNT", e.tourId), Money::fromPaise(92455));
        QCOMPARE(amount(db, "KM_AMOUNT_2", e.tourId), Money::fromPaise(455));
        QCOMPARE(cell(db, "CHART_ID", e.tourId).toLongLong(), qint64(41));
        QCOMPARE(cell(db, "DOC_NO", e.tourId).toLongLong(), sheet);
        QCOMPARE(cell(db, "CUST_PICKUP_YN", e.tourId).toString(), QString("N"));
        QCOMPARE(amount(db, "PICK_AMOUNT", e.tourId), Money()); // unticked: 0 whatever the box held
        QCOMPARE(cell(db, "NOOF_NH", e.tourId).toLongLong(), qint64(0));

        // Called back exactly as stored.
        const auto line = loadTourLine(db, e.tourId);
        QVERIFY(line);
        QCOMPARE(line->tourType, QString("LOCAL"));
        QCOMPARE(line->tourDesc, QString("CITY RUN"));
        QCOMPARE(quantityText(line->charges.otHours), QString("2"));
        QCOMPARE(line->charges.consDist, qint64(100));
        QCOMPARE(line->charges.excessDist, qint64(30));
        QCOMPARE(line->rates.chartId, qint64(41));
        QCOMPARE(quantityText(line->rates.mileage), QString("11"));
        QCOMPARE(line->inputs.hoursWorked, 10 * QuantityScale);
        QCOMPARE(line->charges.dsTotal, c.dsTotal);
        QCOMPARE(line->createdBy, QString("FIRST USER"));

        // The one list of the sheet's lines shows it.
        const auto listed = DutySheet::sheetTourLines(db, sheet);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().tourId, e.tourId);

        // A second save changes the same row in place: created stamps kept, update stamps renewed.
        e.inputs.hoursWorked = 85000;
        e.inputs.nightHold = true;
        writeTourLine(db, e, "SECOND USER", QDate(2026, 5, 6));
        QCOMPARE(lineCount(db), qint64(1));
        QCOMPARE(cell(db, "CREATED_BY", e.tourId).toString(), QString("FIRST USER"));
        QCOMPARE(cell(db, "UPDATE_BY", e.tourId).toString(), QString("SECOND USER"));
        QCOMPARE(DutySheet::readDateTime(cell(db, "CREATED_ON", e.tourId)).date(), QDate(2026, 5, 4));
        QCOMPARE(DutySheet::readDateTime(cell(db, "UPDATE_ON", e.tourId)).date(), QDate(2026, 5, 6));
        QCOMPARE(amount(db, "OT_AMOUNT", e.tourId), Money::fromPaise(7500));
        QCOMPARE(cell(db, "NOOF_NH", e.tourId).toLongLong(), qint64(1));
        QCOMPARE(amount(db, "DS_TOTAL", e.tourId),
                 Money::fromPaise(92455 + 150000 + 7500 + 50000 + 20000 + 5000));

        // A second line draws the next id; deleting the first leaves the second.
        TourLineEntry second = TourLineFixture::entry(db, sheet);
        second.tourId = drawTourId(db);
        QCOMPARE(second.tourId, e.tourId + 1);
        writeTourLine(db, second, "FIRST USER", QDate(2026, 5, 4));
        deleteTourLine(db, sheet, e.tourId);
        QVERIFY(!loadTourLine(db, e.tourId));
        QVERIFY(loadTourLine(db, second.tourId));
    }

    void statusCheckedInsideTheWrite_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("invoiced meanwhile") << "APPRV";
        QTest::newRow("cancelled meanwhile") << "CNCL";
        QTest::newRow("converted to DNRI meanwhile") << "DNRI";
    }
    void statusCheckedInsideTheWrite()
    {
        QFETCH(QString, status);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        TourLineEntry e = TourLineFixture::entry(db, sheet);
        e.tourId = drawTourId(db);
        writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 4));

        // Another workstation moves the sheet on while the window is open.
        Db::exec(t.second(), "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = ? WHERE DOC_NO = ?", {status, sheet});
        QCOMPARE(refusalBeforeSave(db, e).value_or(QString()), NotOpen);
        e.inputs.distToured = 500;
        QCOMPARE(refusal([&] { writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 5)); }), NotOpen);
        QCOMPARE(cell(db, "DIST_TOURED", e.tourId).toLongLong(), qint64(130));
        TourLineEntry fresh = TourLineFixture::entry(db, sheet);
        fresh.tourId = drawTourId(db);
        QCOMPARE(refusal([&] { writeTourLine(db, fresh, "FIRST USER", QDate(2026, 5, 5)); }), NotOpen);
        QCOMPARE(refusal([&] { deleteTourLine(db, sheet, e.tourId); }), NotOpen);
        QCOMPARE(lineCount(db), qint64(1));
    }

    void lineWithoutChartRowRefused()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        TourLineEntry e = TourLineFixture::entry(db, sheet);
        // The sheet's vehicle were a DZIRE <AC>: customer 500 has no chart row for that brand.
        e.vehId = 200;
        e.brandId = 2;
        e.brand = "DZIRE <AC>";
        const QString missing = "SORRY RATE CHART FORMAT - 1 NOT PREPARED FOR ....\r\n"
                                " PARTY NAME : ODISHA MINING CORP\r\n TOUR TYPE : LOCAL\r\n"
                                " VEHICLE BRAND :DZIRE <AC>\r\n FUEL TYPE : DIESEL\r\n"
                                " KINDLY PREPARE RATE CHART AND THEN PROCEED ...";
        QCOMPARE(refusalBeforeSave(db, e).value_or(QString()), missing);
        e.tourId = drawTourId(db);
        QCOMPARE(refusal([&] { writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 4)); }), missing);
        // No tour type chosen at all (the list was empty): the same message, without a tour type.
        e.tourTypeId = 0;
        e.tourType.clear();
        QVERIFY(refusalBeforeSave(db, e)->contains(" TOUR TYPE : \r\n"));
        QCOMPARE(lineCount(db), qint64(0));
    }

    void chartTwoCustomerTypesItsCharges()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        TourLineEntry e = TourLineFixture::entry(db, sheet);
        e.chart1 = false; // nothing is priced: the typed charges alone
        e.inputs.pickup = true;
        e.tourId = drawTourId(db);
        writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 4));
        QCOMPARE(cell(db, "CHART_ID", e.tourId).toLongLong(), qint64(0));
        QCOMPARE(amount(db, "OT_AMOUNT", e.tourId), Money());
        QCOMPARE(amount(db, "TOTAL_KM_AMOUNT", e.tourId), Money());
        QCOMPARE(amount(db, "DS_TOTAL", e.tourId), Money::fromRupees(1500 + 300 + 200 + 50));
        // A line of no known tour type would drop out of every list and invoice.
        e.tourTypeId = 0;
        QCOMPARE(refusalBeforeSave(db, e).value_or(QString()), NoTourType);
    }

    void entryChecks_data()
    {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<bool>("parkFee");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("refusal"); // the control that takes the focus, empty when accepted
        QTest::newRow("description of blanks") << "   " << false << "0"
                                               << "txt_TourDesc";
        QTest::newRow("parking ticked, fee 0.50") << "CITY" << true << "0.50"
                                                  << "txt_ParkFee";
        QTest::newRow("parking ticked, no fee") << "CITY" << true << "0"
                                                << "txt_ParkFee";
        QTest::newRow("parking ticked, fee 0.51") << "CITY" << true << "0.51"
                                                  << "";
        QTest::newRow("parking not ticked") << "CITY" << false << "0"
                                            << "";
    }
    void entryChecks()
    {
        QFETCH(QString, desc);
        QFETCH(bool, parkFee);
        QFETCH(QString, fee);
        QFETCH(QString, refusal);
        TourLineEntry e;
        e.tourDesc = desc;
        e.inputs.parkFee = parkFee;
        e.inputs.parkFeeAmount = *Money::parse(fee);
        const auto r = checkEntry(e);
        QCOMPARE(r ? r->focus() : QString(), refusal);
        if (r)
            QCOMPARE(r->text(), refusal == "txt_TourDesc" ? NoDescription : NoParkFee);
    }

    void billToChangeRefusedWhileLinesExist()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        QVERIFY(!billToChangeRefusal(db, sheet, 502));
        TourLineEntry e = TourLineFixture::entry(db, sheet);
        e.tourId = drawTourId(db);
        writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 4));
        QVERIFY(sheetHasTourLines(db, sheet));
        QVERIFY(billToChangeRefusal(db, sheet, 502));
        QVERIFY(!billToChangeRefusal(db, sheet, 500));
        QVERIFY(!sheetHasTourLines(db, sheet + 1));
    }

    void deposition()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        QCOMPARE(Deposition::load(db, sheet)->sheetReturn, QString("N"));
        Deposition::save(db, sheet, true, QDate(2026, 5, 3), "TESTER", QDate(2026, 5, 6));
        auto s = Deposition::load(db, sheet);
        QCOMPARE(s->sheetReturn, QString("Y"));
        QCOMPARE(s->returnDate, QDate(2026, 5, 3));
        Deposition::save(db, sheet, false, QDate(2026, 5, 3), "TESTER", QDate(2026, 5, 6));
        s = Deposition::load(db, sheet);
        QCOMPARE(s->sheetReturn, QString("N"));
        QVERIFY(!s->returnDate.isValid());
        QVERIFY(Db::scalar(db, "SELECT RETURN_DATE FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?", {sheet}).isNull());
        QVERIFY(!Deposition::load(db, sheet + 1));
        QVERIFY(!refusal([&] {
                     Deposition::save(db, sheet + 1, true, QDate(2026, 5, 3), "T", QDate());
                 }).isEmpty());

        const Deposition::Header h{" 7", " 04/05/2026", " P K MISHRA", " ODISHA MINING CORP"};
        QCOMPARE(
            Deposition::question(h, true, QDate(2026, 5, 3)),
            QString(
                " YOU ARE ABOUT UPDATE DUTY SHEET FOR ....\r\n DOCUMNT NO : 7\r\n DOCUMNT DT : 04/05/2026\r\n"
                " CUTOMER NAME : P K MISHRA\r\n PARTY NAME : ODISHA MINING CORP\r\n SHEET RETURN : YES \r\n"
                " RETURN DT : 03/05/2026\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(Deposition::doneText(h, false, QDate(2026, 5, 3)),
                 QString(" UPDATION OF DUTY SHEET SUCCESSFULLY DONE FOR ....\r\n DOCUMNT NO : 7\r\n"
                         " DOCUMNT DT : 04/05/2026\r\n CUTOMER NAME : P K MISHRA\r\n PARTY NAME : ODISHA "
                         "MINING CORP\r\n"
                         " SHEET RETURN : NO "));
    }

    void miscInformation()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        auto s = MiscInfo::load(db, sheet);
        QVERIFY(s->totalKm.isNull());
        QVERIFY(s->meterStart.isNull());

        const QDateTime at(QDate(2026, 5, 6), QTime(17, 45, 10));
        QCOMPARE(MiscInfo::save(db, sheet, {2, 1200, 1350, "PHONE"}, "TESTER", at), qint64(150));
        s = MiscInfo::load(db, sheet);
        QCOMPARE(s->totalKm.toLongLong(), qint64(150));
        QCOMPARE(s->daysToured.toLongLong(), qint64(2));
        QCOMPARE(s->bookingMode, QString("PHONE"));
        QCOMPARE(s->status, QString("DOFE"));
        QCOMPARE(DutySheet::dateCaption(s->updateOn), QString("06/05/2026 17:45:10"));

        // An end reading below the start is refused and changes nothing.
        QCOMPARE(refusal([&] {
                     MiscInfo::save(db, sheet, {2, 1350, 1200, "PHONE"}, "TESTER", at);
                 }),
                 MiscInfo::MeterBackwards);
        QCOMPARE(MiscInfo::load(db, sheet)->meterEnd.toLongLong(), qint64(1350));

        QCOMPARE(MiscInfo::totalKmCaption("1200", "1350"), QString(" 150"));
        QCOMPARE(MiscInfo::totalKmCaption("1350", "1200"), QString(" -150"));
        QCOMPARE(MiscInfo::totalKmCaption("", "5"), QString(" 5"));
        QCOMPARE(MiscInfo::totalKmCaption("1x", "5"), QString(" 0"));
    }
};
VORANTIK_TEST(TestTourLineData)
#include "tst_tourlines.moc"
