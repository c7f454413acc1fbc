#include "common/refusaltext.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/fields.h"
#include "dutysheets/tst_tourlines_fixture.h"
#include "sheetbills/tourlines_data.h"

#include <QTest>

namespace {

QVariant tourLineCell(const QSqlDatabase &db, const QString &column, qint64 tourId)
{
    return Db::scalar(
        db, "SELECT " + column + " FROM M_TBL_DUTYSHEETDETAILS WHERE TOUR_CODE = 'VHS002' AND TOUR_ID = ?",
        {tourId});
}

Money amount(const QSqlDatabase &db, const QString &column, qint64 tourId)
{
    return Money::fromVariant(tourLineCell(db, column, tourId));
}

qint64 lineCount(const QSqlDatabase &db)
{
    return Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS").toLongLong();
}

} // namespace

/// Tour lines stored, called back and deleted; the sheet's status checked inside the write.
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
        TourLines::TourLineEntry e = TourLineFixture::entry(db, sheet);
        e.tourId = TourLines::drawTourId(db);
        const TourLines::TourCharges c = TourLines::writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 4));
        QCOMPARE(c.dsTotal, Money::fromPaise(297455));

        QCOMPARE(amount(db, "DS_TOTAL", e.tourId), Money::fromPaise(297455));
        QCOMPARE(amount(db, "TOTAL_KM_AMOUNT", e.tourId), Money::fromPaise(92455));
        QCOMPARE(amount(db, "KM_AMOUNT_2", e.tourId), Money::fromPaise(455));
        QCOMPARE(tourLineCell(db, "CHART_ID", e.tourId).toLongLong(), qint64(41));
        QCOMPARE(tourLineCell(db, "DOC_NO", e.tourId).toLongLong(), sheet);
        QCOMPARE(tourLineCell(db, "CUST_PICKUP_YN", e.tourId).toString(), QString("N"));
        QCOMPARE(amount(db, "PICK_AMOUNT", e.tourId), Money()); // unticked: 0 whatever the box held
        QCOMPARE(tourLineCell(db, "NOOF_NH", e.tourId).toLongLong(), qint64(0));

        // Called back exactly as stored.
        const auto line = TourLines::loadTourLine(db, e.tourId);
        QVERIFY(line);
        QCOMPARE(line->tourType, QString("LOCAL"));
        QCOMPARE(line->tourDesc, QString("CITY RUN"));
        QCOMPARE(TourLines::quantityText(line->charges.otHours), QString("2"));
        QCOMPARE(line->charges.consDist, qint64(100));
        QCOMPARE(line->charges.excessDist, qint64(30));
        QCOMPARE(line->rates.chartId, qint64(41));
        QCOMPARE(TourLines::quantityText(line->rates.mileage), QString("11"));
        QCOMPARE(line->inputs.hoursWorked, 10 * TourLines::QuantityScale);
        QCOMPARE(line->charges.dsTotal, c.dsTotal);
        QCOMPARE(line->createdBy, QString("FIRST USER"));

        // The one list of the sheet's lines shows it.
        const auto listed = TourLines::sheetTourLines(db, sheet);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().tourId, e.tourId);

        // A second save changes the same row in place: created stamps kept, update stamps renewed.
        e.inputs.hoursWorked = 85000;
        e.inputs.nightHold = true;
        TourLines::writeTourLine(db, e, "SECOND USER", QDate(2026, 5, 6));
        QCOMPARE(lineCount(db), qint64(1));
        QCOMPARE(tourLineCell(db, "CREATED_BY", e.tourId).toString(), QString("FIRST USER"));
        QCOMPARE(tourLineCell(db, "UPDATE_BY", e.tourId).toString(), QString("SECOND USER"));
        QCOMPARE(FieldValues::readDateTime(tourLineCell(db, "CREATED_ON", e.tourId)).date(),
                 QDate(2026, 5, 4));
        QCOMPARE(FieldValues::readDateTime(tourLineCell(db, "UPDATE_ON", e.tourId)).date(),
                 QDate(2026, 5, 6));
        QCOMPARE(amount(db, "OT_AMOUNT", e.tourId), Money::fromPaise(7500));
        QCOMPARE(tourLineCell(db, "NOOF_NH", e.tourId).toLongLong(), qint64(1));
        QCOMPARE(amount(db, "DS_TOTAL", e.tourId),
                 Money::fromPaise(92455 + 150000 + 7500 + 50000 + 20000 + 5000));

        // A second line draws the next id; deleting the first leaves the second.
        TourLines::TourLineEntry second = TourLineFixture::entry(db, sheet);
        second.tourId = TourLines::drawTourId(db);
        QCOMPARE(second.tourId, e.tourId + 1);
        TourLines::writeTourLine(db, second, "FIRST USER", QDate(2026, 5, 4));
        TourLines::deleteTourLine(db, sheet, e.tourId);
        QVERIFY(!TourLines::loadTourLine(db, e.tourId));
        QVERIFY(TourLines::loadTourLine(db, second.tourId));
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
        TourLines::TourLineEntry e = TourLineFixture::entry(db, sheet);
        e.tourId = TourLines::drawTourId(db);
        TourLines::writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 4));

        // Another workstation moves the sheet on while the window is open.
        Db::exec(t.second(), "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = ? WHERE DOC_NO = ?", {status, sheet});
        QCOMPARE(TourLines::refusalBeforeSave(db, e).value_or(QString()), TourLines::NotOpen);
        e.inputs.distToured = 500;
        QCOMPARE(refusalText([&] { TourLines::writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 5)); }),
                 TourLines::NotOpen);
        QCOMPARE(tourLineCell(db, "DIST_TOURED", e.tourId).toLongLong(), qint64(130));
        TourLines::TourLineEntry fresh = TourLineFixture::entry(db, sheet);
        fresh.tourId = TourLines::drawTourId(db);
        QCOMPARE(refusalText([&] { TourLines::writeTourLine(db, fresh, "FIRST USER", QDate(2026, 5, 5)); }),
                 TourLines::NotOpen);
        QCOMPARE(refusalText([&] { TourLines::deleteTourLine(db, sheet, e.tourId); }), TourLines::NotOpen);
        QCOMPARE(lineCount(db), qint64(1));
    }

    void lineWithoutChartRowRefused()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        TourLines::TourLineEntry e = TourLineFixture::entry(db, sheet);
        // The sheet's vehicle were a DZIRE <AC>: customer 500 has no chart row for that brand.
        e.vehId = 200;
        e.brandId = 2;
        e.brand = "DZIRE <AC>";
        const QString missing = "SORRY RATE CHART FORMAT - 1 NOT PREPARED FOR ....\r\n"
                                " PARTY NAME : ODISHA MINING CORP\r\n TOUR TYPE : LOCAL\r\n"
                                " VEHICLE BRAND :DZIRE <AC>\r\n FUEL TYPE : DIESEL\r\n"
                                " KINDLY PREPARE RATE CHART AND THEN PROCEED ...";
        QCOMPARE(TourLines::refusalBeforeSave(db, e).value_or(QString()), missing);
        e.tourId = TourLines::drawTourId(db);
        QCOMPARE(refusalText([&] { TourLines::writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 4)); }),
                 missing);
        // No tour type chosen at all (the list was empty): the same message, without a tour type.
        e.tourTypeId = 0;
        e.tourType.clear();
        QVERIFY(TourLines::refusalBeforeSave(db, e)->contains(" TOUR TYPE : \r\n"));
        QCOMPARE(lineCount(db), qint64(0));
    }

    void chartTwoCustomerTypesItsCharges()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        TourLines::TourLineEntry e = TourLineFixture::entry(db, sheet);
        e.chart1 = false; // nothing is priced: the typed charges alone
        e.inputs.pickup = true;
        e.tourId = TourLines::drawTourId(db);
        TourLines::writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 4));
        QCOMPARE(tourLineCell(db, "CHART_ID", e.tourId).toLongLong(), qint64(0));
        QCOMPARE(amount(db, "OT_AMOUNT", e.tourId), Money());
        QCOMPARE(amount(db, "TOTAL_KM_AMOUNT", e.tourId), Money());
        QCOMPARE(amount(db, "DS_TOTAL", e.tourId), Money::fromRupees(1500 + 300 + 200 + 50));
        // A line of no known tour type would drop out of every list and invoice.
        e.tourTypeId = 0;
        QCOMPARE(TourLines::refusalBeforeSave(db, e).value_or(QString()), TourLines::NoTourType);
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
        TourLines::TourLineEntry e;
        e.tourDesc = desc;
        e.inputs.parkFee = parkFee;
        e.inputs.parkFeeAmount = *Money::parse(fee);
        const auto r = TourLines::checkEntry(e);
        QCOMPARE(r ? r->focus() : QString(), refusal);
        if (r)
            QCOMPARE(r->text(), refusal == "txt_TourDesc" ? TourLines::NoDescription : TourLines::NoParkFee);
    }

    void billToChangeRefusedWhileLinesExist()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        QVERIFY(!TourLines::billToChangeRefusal(db, sheet, 502));
        TourLines::TourLineEntry e = TourLineFixture::entry(db, sheet);
        e.tourId = TourLines::drawTourId(db);
        TourLines::writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 4));
        QVERIFY(TourLines::sheetHasTourLines(db, sheet));
        QVERIFY(TourLines::billToChangeRefusal(db, sheet, 502));
        QVERIFY(!TourLines::billToChangeRefusal(db, sheet, 500));
        QVERIFY(!TourLines::sheetHasTourLines(db, sheet + 1));
    }
};
VORANTIK_TEST(TestTourLineData)
#include "tst_tourlines.moc"
