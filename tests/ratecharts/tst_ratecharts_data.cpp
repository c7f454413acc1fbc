#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "ratechart_fixture.h"
#include "ratecharts/ratecharts_data.h"

#include <QTest>

static qint64 counterValue(const QSqlDatabase &db, const QString &code)
{
    return Db::scalar(db, "SELECT COUNTER FROM MST_COUNTER WHERE CODE = ?", {code}).toLongLong();
}

/// The two charts as rows of a table, so that every case runs through the one implementation for both.
static void addCharts()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("partyColumn");
    QTest::addColumn<QString>("counter");
    QTest::newRow("chart 1, customers") << 1 << "M_TBL_CHART_1"
                                        << "CUST_ID"
                                        << "CHART-1";
    QTest::newRow("chart 2, vehicle owners") << 2 << "M_TBL_CHART_2"
                                             << "VO_ID"
                                             << "CHART-2";
}

class TestRateChartData : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Clock::setFixed(QDateTime()); }

    void saveShowChange_data() { addCharts(); }
    void saveShowChange()
    {
        QFETCH(int, chart);
        QFETCH(QString, table);
        QFETCH(QString, partyColumn);
        QFETCH(QString, counter);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        const RateCharts::ChartKind &kind = RateCharts::chartKind(chart);

        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        Login().Login_FullName = "ASHA K";
        RateCharts::RateRow row = ChartFixture::makeRow(chart, 1, 1, 1);
        row.payFuelDiff = "Y";
        row.mileageHundredths = 1250;
        row.distFixed = "Y";
        row.distUpto = 100;
        row.lubeLt = 2;
        row.lubeDist = 5000;
        row.lubeRate = Money::fromText("150");
        RateCharts::SaveResult r = RateCharts::saveRow(kind, row, t.db());
        QCOMPARE(int(r.status), int(RateCharts::SaveResult::Status::Saved));
        QVERIFY(r.inserted);
        QCOMPARE(r.chartId, qint64(1)); // each chart counts on its own: both start at 1
        QCOMPARE(row.chartId, qint64(1));
        QCOMPARE(counterValue(t.db(), counter), qint64(1));

        std::optional<RateCharts::RateRow> shown = RateCharts::loadRow(kind, 1, t.db());
        QVERIFY(shown);
        QCOMPARE(shown->partyId, ChartFixture::partyOf(chart));
        QCOMPARE(shown->tourRate, Money::fromText("1500"));
        QCOMPARE(shown->kiloRate, Money::fromText("12.50"));
        QCOMPARE(shown->mileageHundredths, qint64(1250));
        QCOMPARE(shown->payFuelDiff, QString("Y"));
        QCOMPARE(shown->distUpto, qint64(100));
        QCOMPARE(shown->brand, QString("INNOVA AC"));
        QCOMPARE(shown->fuelType, QString("DIESEL"));
        QCOMPARE(shown->tourType, QString("LOCAL"));
        QCOMPARE(shown->shortCode, QString("LOC"));
        QCOMPARE(shown->createdOn, QDate(2024, 3, 5));
        QCOMPARE(shown->createdBy, QString("ASHA K"));
        QCOMPARE(shown->updateOn, QDate(2024, 3, 5));
        QCOMPARE(shown->updateBy, QString("ASHA K"));
        // Chart 2 keeps no lubricant figures; chart 1 stores them.
        const QVariant lube =
            Db::scalar(t.db(), QStringLiteral("SELECT LUBE_RATE FROM %1 WHERE CHART_ID = 1").arg(table));
        if (chart == 2)
            QVERIFY(lube.isNull());
        else
            QCOMPARE(Money::fromVariant(lube), Money::fromText("150"));

        // A later save of the same row: every rate again, new update stamps, creation stamps kept.
        Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(9, 0)));
        Login().Login_FullName = "RAJ";
        row.tourRate = Money::fromText("1750.25");
        row.payFuelDiff = "N";
        r = RateCharts::saveRow(kind, row, t.db());
        QCOMPARE(int(r.status), int(RateCharts::SaveResult::Status::Saved));
        QVERIFY(!r.inserted);
        shown = RateCharts::loadRow(kind, 1, t.db());
        QCOMPARE(shown->tourRate, Money::fromText("1750.25"));
        QCOMPARE(shown->payFuelDiff, QString("N"));
        QCOMPARE(shown->createdOn, QDate(2024, 3, 5));
        QCOMPARE(shown->createdBy, QString("ASHA K"));
        QCOMPARE(shown->updateOn, QDate(2024, 3, 9));
        QCOMPARE(shown->updateBy, QString("RAJ"));

        // Saved with a tour type that has no row yet, the row moves there under its own id.
        row.tourTypeId = 2;
        r = RateCharts::saveRow(kind, row, t.db());
        QCOMPARE(r.chartId, qint64(1));
        QCOMPARE(RateCharts::loadRow(kind, 1, t.db())->shortCode, QString("AIR"));
        QCOMPARE(ChartFixture::rowCount(chart, t.db()), 1);
        QCOMPARE(counterValue(t.db(), counter), qint64(1));
        QCOMPARE(Db::scalar(t.db(), QStringLiteral("SELECT %1 FROM %2").arg(partyColumn, table)).toLongLong(),
                 ChartFixture::partyOf(chart));
    }

    void existingCombination_data() { addCharts(); }
    void existingCombination()
    {
        QFETCH(int, chart);
        QFETCH(QString, table);
        QFETCH(QString, partyColumn);
        QFETCH(QString, counter);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        const RateCharts::ChartKind &kind = RateCharts::chartKind(chart);
        RateCharts::RateRow a = ChartFixture::makeRow(chart, 1, 1, 1, "1500");
        RateCharts::RateRow b = ChartFixture::makeRow(chart, 2, 1, 1, "1800");
        RateCharts::saveRow(kind, a, t.db());
        RateCharts::saveRow(kind, b, t.db());

        // A new row for a combination that has one: nothing is written and no number is drawn.
        RateCharts::RateRow fresh = ChartFixture::makeRow(chart, 1, 1, 1, "999");
        RateCharts::SaveResult r = RateCharts::saveRow(kind, fresh, t.db());
        QCOMPARE(int(r.status), int(RateCharts::SaveResult::Status::Conflict));
        QCOMPARE(r.existingId, a.chartId);
        QCOMPARE(counterValue(t.db(), counter), qint64(2));
        QCOMPARE(RateCharts::loadRow(kind, a.chartId, t.db())->tourRate, Money::fromText("1500"));
        // Saved again under that row's id (the user said so), it replaces that row's rates.
        fresh.chartId = r.existingId;
        QCOMPARE(int(RateCharts::saveRow(kind, fresh, t.db()).status),
                 int(RateCharts::SaveResult::Status::Saved));
        QCOMPARE(RateCharts::loadRow(kind, a.chartId, t.db())->tourRate, Money::fromText("999"));

        // A shown row pointed at another row's combination overwrites neither.
        RateCharts::RateRow moved = a;
        moved.brandId = 2;
        r = RateCharts::saveRow(kind, moved, t.db());
        QCOMPARE(int(r.status), int(RateCharts::SaveResult::Status::Conflict));
        QCOMPARE(r.existingId, b.chartId);
        QCOMPARE(RateCharts::loadRow(kind, b.chartId, t.db())->tourRate, Money::fromText("1800"));
        QCOMPARE(RateCharts::loadRow(kind, a.chartId, t.db())->brandId, qint64(1));

        // Another workstation meets the same refusal.
        RateCharts::RateRow elsewhere = ChartFixture::makeRow(chart, 2, 1, 1, "10");
        QCOMPARE(int(RateCharts::saveRow(kind, elsewhere, t.second()).status),
                 int(RateCharts::SaveResult::Status::Conflict));
        QCOMPARE(ChartFixture::rowCount(chart, t.db()), 2);

        // The database holds the row identity too.
        bool refused = false;
        try {
            Db::exec(t.db(),
                     QStringLiteral("INSERT INTO %1 (CHART_ID, %2, VEH_BRANDID, FUL_ID, TOURTYPE_ID) "
                                    "VALUES (99, ?, 1, 1, 1)")
                         .arg(table, partyColumn),
                     {ChartFixture::partyOf(chart)});
        } catch (const DbError &) {
            refused = true;
        }
        QVERIFY(refused);
    }

    void partyMustExist_data() { addCharts(); }
    void partyMustExist()
    {
        QFETCH(int, chart);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        RateCharts::RateRow row = ChartFixture::makeRow(chart, 1, 1, 1);
        row.partyId = 999;
        QString refusal;
        try {
            RateCharts::saveRow(RateCharts::chartKind(chart), row, t.db());
        } catch (const Refusal &e) {
            refusal = e.text();
        } catch (const DbError &) {
            // a failure of the database is no refusal: refusal stays empty
        }
        QCOMPARE(refusal,
                 chart == 1
                     ? QString("SORRY CANNOT PROCEED AS CUSTOMER CODE 999 IS NOT REGISTERED ....")
                     : QString("SORRY CANNOT PROCEED AS VEHICLE OWNER CODE 999 IS NOT REGISTERED ...."));
        QCOMPARE(ChartFixture::rowCount(chart, t.db()), 0);
        QCOMPARE(row.chartId, qint64(1)); // the number drawn stays used
    }

    // A kind made elsewhere could name any table for saveRow to write: the journal is refused however it is
    // written, and so is any table but the two charts', before the counter is drawn or a row written.
    void journalNeverAChartsTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<qint64>("chartId");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a new row in the journal") << "M_TBL_TRANSACTION" << qint64(0) << "is the journal";
        QTest::newRow("over a row, in small letters") << "m_tbl_transaction" << qint64(1) << "is the journal";
        QTest::newRow("quoted, with its schema")
            << "main.\"M_TBL_TRANSACTION\"" << qint64(0) << "is the journal";
        QTest::newRow("a table of no chart") << "MST_FUEL" << qint64(0) << "is no rate chart's table";
    }
    void journalNeverAChartsTable()
    {
        QFETCH(QString, table);
        QFETCH(qint64, chartId);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        RateCharts::ChartKind kind = RateCharts::chartKind(1);
        kind.table = table;
        RateCharts::RateRow row = ChartFixture::makeRow(1, 1, 1, 1);
        row.chartId = chartId;
        try {
            RateCharts::saveRow(kind, row, t.db());
            QFAIL("saved");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(refusal), qPrintable(e.text()));
        }
        QCOMPARE(row.chartId, chartId);
        QCOMPARE(counterValue(t.db(), "CHART-1"), qint64(0));
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toInt(), 0);
    }

    void checks_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<qint64>("brand");
        QTest::addColumn<qint64>("fuel");
        QTest::addColumn<qint64>("tourType");
        QTest::addColumn<QString>("tourRate");
        QTest::addColumn<QString>("wpfd");
        QTest::addColumn<qint64>("mileage");
        QTest::addColumn<bool>("mileageBlank");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("message");
        const QString brand = "PLEASE SELECT VEHICLE BRAND FROM THE LIST ....";
        const QString tourRate = "PLEASE ENTER TOUR RATE ....";
        const QString mileage = "IF WPFD IS TRUE THEN MILEAGE IS NECESSARY ...";
        QTest::newRow("no brand comes first") << 2 << 0LL << 0LL << 0LL << "0"
                                              << "Y" << 0LL << false << "Cmb_VehBrand" << brand;
        QTest::newRow("no fuel") << 1 << 1LL << 0LL << 0LL << "10"
                                 << "N" << 0LL << false << "Cmb_FuelType"
                                 << "PLEASE SELECT FUEL TYPE OF THE VEHICLE FROM THE LIST ....";
        QTest::newRow("no tour type") << 1 << 1LL << 1LL << 0LL << "10"
                                      << "N" << 0LL << false << "Cmb_TourType"
                                      << "PLEASE SELECT TOUR TYPE FROM THE LIST ....";
        QTest::newRow("chart 1 takes a tour rate of 0") << 1 << 1LL << 1LL << 1LL << "0"
                                                        << "N" << 0LL << false << ""
                                                        << "";
        QTest::newRow("chart 2 refuses 0.00") << 2 << 1LL << 1LL << 1LL << "0.00"
                                              << "N" << 0LL << false << "txt_TourRate" << tourRate;
        QTest::newRow("chart 2 refuses 0.50") << 2 << 1LL << 1LL << 1LL << "0.50"
                                              << "N" << 0LL << false << "txt_TourRate" << tourRate;
        QTest::newRow("chart 2 takes 0.51") << 2 << 1LL << 1LL << 1LL << "0.51"
                                            << "N" << 0LL << false << ""
                                            << "";
        QTest::newRow("tour rate before mileage") << 2 << 1LL << 1LL << 1LL << "0"
                                                  << "Y" << 0LL << false << "txt_TourRate" << tourRate;
        QTest::newRow("WPFD with mileage 0") << 1 << 1LL << 1LL << 1LL << "10"
                                             << "Y" << 0LL << false << "txt_Mileage" << mileage;
        QTest::newRow("WPFD with mileage blank") << 2 << 1LL << 1LL << 1LL << "10"
                                                 << "Y" << 0LL << true << "txt_Mileage" << mileage;
        QTest::newRow("WPFD with mileage") << 1 << 1LL << 1LL << 1LL << "10"
                                           << "Y" << 1250LL << false << ""
                                           << "";
        QTest::newRow("mileage 0 without WPFD") << 2 << 1LL << 1LL << 1LL << "10"
                                                << "N" << 0LL << false << ""
                                                << "";
    }
    void checks()
    {
        QFETCH(int, chart);
        QFETCH(qint64, brand);
        QFETCH(qint64, fuel);
        QFETCH(qint64, tourType);
        QFETCH(QString, tourRate);
        QFETCH(QString, wpfd);
        QFETCH(qint64, mileage);
        QFETCH(bool, mileageBlank);
        QFETCH(QString, control);
        QFETCH(QString, message);
        RateCharts::RateRow row = ChartFixture::makeRow(chart, brand, fuel, tourType, qPrintable(tourRate));
        row.payFuelDiff = wpfd;
        row.mileageHundredths = mileage;
        const auto failure = RateCharts::checkRow(RateCharts::chartKind(chart), row, mileageBlank);
        QCOMPARE(failure ? failure->text() : QString(), message);
        QCOMPARE(failure ? failure->focus() : QString(), control);
    }

    void listsOrderAndFilter_data() { addCharts(); }
    void listsOrderAndFilter()
    {
        QFETCH(int, chart);
        QFETCH(QString, table);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        const RateCharts::ChartKind &kind = RateCharts::chartKind(chart);
        struct Combo
        {
            qint64 brand, tour;
        };
        for (Combo c : {Combo{3, 1}, Combo{1, 2}, Combo{2, 2}, Combo{1, 1}, Combo{2, 1}}) {
            RateCharts::RateRow r = ChartFixture::makeRow(chart, c.brand, 1, c.tour);
            RateCharts::saveRow(kind, r, t.db());
        }
        RateCharts::RateRow other = ChartFixture::makeRow(chart, 1, 1, 1);
        other.partyId = ChartFixture::partyOf(chart) + 1;
        RateCharts::saveRow(kind, other, t.db());
        // A row whose brand has left the master is no longer listed (nor shown).
        Db::exec(t.db(), "DELETE FROM MST_VEHICLEBRANDTYPE WHERE VEH_BRANDID = 2");

        QStringList order;
        for (const RateCharts::RateRow &r : RateCharts::listRows(kind, ChartFixture::partyOf(chart), t.db()))
            order << r.shortCode + " " + r.brand;
        QCOMPARE(order, QStringList({"AIR INNOVA AC", "LOC INNOVA AC", "LOC TEMPO"}));
        QCOMPARE(ChartFixture::rowCount(chart, t.db()), 6);
        const qint64 hidden =
            Db::scalar(t.db(),
                       QStringLiteral("SELECT CHART_ID FROM %1 WHERE VEH_BRANDID = 2 AND TOURTYPE_ID = 2")
                           .arg(table))
                .toLongLong();
        QVERIFY(!RateCharts::loadRow(kind, hidden, t.db()));
        QVERIFY(RateCharts::listRows(kind, 999, t.db()).isEmpty());
    }

    void shownForms_data()
    {
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<QString>("plain");
        QTest::newRow("whole") << 1200LL << "12";
        QTest::newRow("one decimal") << 1250LL << "12.5";
        QTest::newRow("two decimals") << 1205LL << "12.05";
        QTest::newRow("under one") << 5LL << "0.05";
        QTest::newRow("zero") << 0LL << "0";
    }
    void shownForms()
    {
        QFETCH(qint64, hundredths);
        QFETCH(QString, plain);
        QCOMPARE(RateCharts::plainDecimal(hundredths), plain);
        QCOMPARE(RateCharts::stamp(QDate(2024, 3, 5), " ASHA K "), QString("05/03/2024 - ASHA K"));
        QCOMPARE(RateCharts::stamp(QDate(), QString()), QString(" - "));
    }
};

VORANTIK_TEST(TestRateChartData)
#include "tst_ratecharts_data.moc"
