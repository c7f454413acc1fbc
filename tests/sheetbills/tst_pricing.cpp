#include "common/testmain.h"
#include "sheetbills/tourlines_data.h"

#include <QMap>
#include <QTest>

namespace {

// "key=value key=value" into a map.
QMap<QString, QString> pairs(const QString &spec)
{
    QMap<QString, QString> m;
    for (const QString &p : spec.split(' ', Qt::SkipEmptyParts)) {
        const int eq = p.indexOf('=');
        m.insert(p.left(eq), p.mid(eq + 1));
    }
    return m;
}

Money money(const QString &t)
{
    return Money::parse(t).value();
}

} // namespace

/// Hire charges of one tour line from a chart-1 row: distance rules, overtime, fuel escalation, night holds.
class TestTourPricing : public QObject
{
    Q_OBJECT
private slots:
    // Every row: tour charge 1000.00, driver allowance 150.00 and maintenance 25.00 typed (1175.00 together);
    // the pickup, drop, night-hold and parking boxes hold 300.00, 350.00, 500.00 and 40.00 and count only
    // when ticked ("ticks": P, D, N, F). Chart defaults: flags N/N, 8 working hours at 150.00, fuel at 90.00.
    // Expected figures not named are 0.
    void price_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expect");

        QTest::newRow("fixed distance: 80 km inside 100") << "rule=YN upto=100 km=12.00 dist=80"
                                                          << "ds=1175.00";
        QTest::newRow("fixed distance: exactly 100 km") << "rule=YN upto=100 km=12.00 dist=100"
                                                        << "ds=1175.00";
        QTest::newRow("fixed distance: 130 km charge 30")
            << "rule=YN upto=100 km=12.00 dist=130"
            << "cons=30 A=360.00 km1=360.00 tot=360.00 ds=1535.00";
        QTest::newRow("slab: 100 km all at the km rate")
            << "rule=NY upto=100 km=5.00 exc=14.00 dist=100"
            << "cons=100 A=500.00 km1=500.00 tot=500.00 ds=1675.00";
        QTest::newRow("slab: 30 km beyond at the excess rate")
            << "rule=NY upto=100 km=5.00 exc=14.00 dist=130"
            << "cons=100 ex=30 A=500.00 C=420.00 km1=920.00 tot=920.00 ds=2095.00";
        QTest::newRow("every km: 120 km with fuel excess cost 1.50")
            << "rule=NN km=5.00 fec=1.50 dist=120"
            << "cons=120 A=600.00 B=180.00 km1=780.00 tot=780.00 ds=1955.00";
        QTest::newRow("every km: no distance") << "rule=NN km=5.00 fec=1.50 dist=0"
                                               << "ds=1175.00";

        QTest::newRow("fuel escalation: 5.50 a litre at 11 km a litre")
            << "km=5.00 wpfd=Y tender=90.00 cur=95.50 mil=11 dist=110"
            << "cons=110 A=550.00 km1=550.00 fd=5.50 km2=55.00 tot=605.00 ds=1780.00";
        QTest::newRow("fuel escalation rounded to the paisa") // 37 x 2.75 / 12 = 8.479
            << "km=5.00 wpfd=Y tender=92.75 cur=95.50 mil=12 dist=37"
            << "cons=37 A=185.00 km1=185.00 fd=2.75 km2=8.48 tot=193.48 ds=1368.48";
        QTest::newRow("fuel escalation on a fractional mileage") // 100 x 4.00 / 12.5
            << "km=5.00 wpfd=Y tender=90.00 cur=94.00 mil=12.5 dist=100"
            << "cons=100 A=500.00 km1=500.00 fd=4.00 km2=32.00 tot=532.00 ds=1707.00";
        QTest::newRow("fuel price fell: no difference")
            << "km=5.00 wpfd=Y tender=90.00 cur=88.00 mil=11 dist=110"
            << "cons=110 A=550.00 km1=550.00 tot=550.00 ds=1725.00";
        QTest::newRow("fuel rise without the escalation clause")
            << "km=5.00 wpfd=N tender=90.00 cur=95.50 mil=11 dist=110"
            << "cons=110 A=550.00 km1=550.00 fd=5.50 tot=550.00 ds=1725.00";
        QTest::newRow("fuel escalation on the slab only")
            << "rule=NY upto=100 km=5.00 exc=14.00 wpfd=Y tender=90.00 cur=95.50 mil=11 dist=130"
            << "cons=100 ex=30 A=500.00 C=420.00 km1=920.00 fd=5.50 km2=50.00 tot=970.00 ds=2145.00";
        QTest::newRow("fuel escalation without a mileage")
            << "km=5.00 wpfd=Y tender=90.00 cur=95.50 mil=0 dist=110"
            << "cons=110 A=550.00 km1=550.00 fd=5.50 tot=550.00 ds=1725.00";

        QTest::newRow("overtime: 10 hours of 8") << "hrs=10"
                                                 << "ot=2 otA=300.00 ds=1475.00";
        QTest::newRow("overtime: 8 hours of 8") << "hrs=8"
                                                << "ds=1175.00";
        QTest::newRow("overtime: 6 hours of 8") << "hrs=6"
                                                << "ds=1175.00";
        QTest::newRow("overtime: 8.6 hours") << "hrs=8.6"
                                             << "ot=0.6 otA=90.00 ds=1265.00";
        QTest::newRow("overtime: 8.7 hours, exactly") << "hrs=8.7"
                                                      << "ot=0.7 otA=105.00 ds=1280.00";
        QTest::newRow("overtime: 8.4 hours count too") << "hrs=8.4"
                                                       << "ot=0.4 otA=60.00 ds=1235.00";
        QTest::newRow("overtime: 9.5 hours of 9") << "wrk=9 hrs=9.5"
                                                  << "ot=0.5 otA=75.00 ds=1250.00";
        QTest::newRow("overtime: half a paisa goes up") << "ot=100.25 hrs=8.5"
                                                        << "ot=0.5 otA=50.13 ds=1225.13";

        QTest::newRow("night hold ticked") << "ticks=N"
                                           << "nh=500.00 holds=1 ds=1675.00";
        QTest::newRow("pickup and drop ticked") << "ticks=PD"
                                                << "pick=300.00 drop=350.00 ds=1825.00";
        QTest::newRow("parking fee ticked") << "ticks=F"
                                            << "park=40.00 ds=1215.00";
        QTest::newRow("everything ticked")
            << "ticks=PDNF"
            << "pick=300.00 drop=350.00 nh=500.00 holds=1 park=40.00 ds=2365.00";
        QTest::newRow("outstation day: 300 km on 250 free, 12 hours, night hold")
            << "rule=YN upto=250 km=11.00 wrk=12 hrs=12 dist=300 ticks=N"
            << "cons=50 A=550.00 km1=550.00 tot=550.00 nh=500.00 holds=1 ds=2225.00";
        QTest::newRow("outstation days over their hours: 14 of 12 at 200.00")
            << "rule=YN upto=250 km=11.00 wrk=12 ot=200.00 hrs=14 dist=250"
            << "ot=2 otA=400.00 ds=1575.00";

        QTest::newRow("flags Y and Y: no distance rule, overtime still")
            << "rule=YY upto=100 km=12.00 fec=1.00 wpfd=Y tender=90.00 cur=95.50 mil=11 dist=300 hrs=10"
            << "fd=5.50 ot=2 otA=300.00 ds=1475.00";
        QTest::newRow("no chart row: nothing priced")
            << "rule=none km=12.00 wpfd=Y tender=90.00 cur=95.50 mil=11 dist=300 hrs=10 ticks=N"
            << "nh=500.00 holds=1 ds=1675.00";
    }

    void price()
    {
        QFETCH(QString, setup);
        QFETCH(QString, expect);
        const auto s = pairs(setup);
        auto in = [&s](const char *key, const char *dflt) { return s.value(key, dflt); };

        TourLines::ChartRates r;
        const QString rule = in("rule", "NN");
        r.chartId = rule == "none" ? 0 : 41;
        r.distFixed = rule == "none" ? QString() : rule.left(1);
        r.rateDistFixed = rule == "none" ? QString() : rule.mid(1, 1);
        r.distUpto = in("upto", "0").toLongLong();
        r.kmRate = money(in("km", "0"));
        r.excessRate = money(in("exc", "0"));
        r.wrkHrs = *TourLines::readQuantity(in("wrk", "8"));
        r.otRate = money(in("ot", "150.00"));
        r.tenderFuelPrice = money(in("tender", "90.00"));
        r.payFuelDiff = in("wpfd", "N");
        r.mileage = *TourLines::readQuantity(in("mil", "0"));
        r.lubeQty = 2 * TourLines::QuantityScale; // the chart's lubricant figures never make a charge
        r.lubeKm = 1000;
        r.lubeRate = money("300.00");

        TourLines::TourInputs i;
        i.distToured = in("dist", "0").toLongLong();
        i.hoursWorked = *TourLines::readQuantity(in("hrs", "0"));
        i.fecRate = money(in("fec", "0"));
        i.currentFuelPrice = money(in("cur", "90.00"));
        i.tourAmount = money("1000.00");
        i.drvAllowance = money("150.00");
        i.maintenance = money("25.00");
        const QString ticks = in("ticks", "");
        i.pickup = ticks.contains('P');
        i.pickupAmount = money("300.00");
        i.drop = ticks.contains('D');
        i.dropAmount = money("350.00");
        i.nightHold = ticks.contains('N');
        i.nightHoldAmount = money("500.00");
        i.parkFee = ticks.contains('F');
        i.parkFeeAmount = money("40.00");

        const TourLines::TourCharges c = TourLines::priceTourLine(r, i);
        const auto e = pairs(expect);
        QVERIFY2(e.contains("ds"), "every case states its line total");
        auto amount = [&e](const char *key) { return money(e.value(key, "0.00")); };
        QCOMPARE(c.consDist, e.value("cons", "0").toLongLong());
        QCOMPARE(c.excessDist, e.value("ex", "0").toLongLong());
        QCOMPARE(c.kmConsDist, amount("A"));
        QCOMPARE(c.fecAmount, amount("B"));
        QCOMPARE(c.kmExcessDist, amount("C"));
        QCOMPARE(c.kmAmount1, amount("km1"));
        QCOMPARE(c.fuelDiff, amount("fd"));
        QCOMPARE(c.kmAmount2, amount("km2"));
        QCOMPARE(c.totalKmAmount, amount("tot"));
        QCOMPARE(TourLines::quantityText(c.otHours), e.value("ot", "0"));
        QCOMPARE(c.otAmount, amount("otA"));
        QCOMPARE(c.pickAmount, amount("pick"));
        QCOMPARE(c.dropAmount, amount("drop"));
        QCOMPARE(c.nhAmount, amount("nh"));
        QCOMPARE(c.nightHolds, e.value("holds", "0").toInt());
        QCOMPARE(c.parkFeeAmount, amount("park"));
        QCOMPARE(c.lubeAmount, Money());
        QCOMPARE(c.lubeTotQty, qint64(0));
        QCOMPARE(c.dsTotal, amount("ds"));
    }

    void quantities_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // "?" = no number
        QTest::newRow("whole") << "8"
                               << "8";
        QTest::newRow("fraction") << "8.50"
                                  << "8.5";
        QTest::newRow("point first") << ".25"
                                     << "0.25";
        QTest::newRow("fifth decimal rounds") << "0.33335"
                                              << "0.3334";
        QTest::newRow("letters") << "8a"
                                 << "?";
        QTest::newRow("empty") << " "
                               << "?";
    }
    void quantities()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const auto q = TourLines::readQuantity(typed);
        QCOMPARE(q ? TourLines::quantityText(*q) : QString("?"), shown);
    }
};
VORANTIK_TEST(TestTourPricing)
#include "tst_pricing.moc"
