#include "advice/advice_data.h"
#include "advice/ownerpricing_data.h"
#include "common/testmain.h"

#include <QTest>

namespace {

Money moneyOf(const char *text)
{
    return Money::fromText(QString::fromLatin1(text));
}

} // namespace

// The charges are built by member name only: amounts given by position do not compile.
template <typename... Values> constexpr bool chargesByPosition()
{
    return requires(Values... v)
    {
        OwnerPricing::Charges{v...};
    };
}
static_assert(!chargesByPosition<Money>());
static_assert(!chargesByPosition<Money, Money, Money, Money, Money, Money, Money, Money, Money>());
static_assert(chargesByPosition<>());

/// The owner's pricing of a tour from rate chart 2, the editor's arithmetic and the note's figures, worked by
/// hand.
class TestOwnerPricing : public QObject
{
    Q_OBJECT
private slots:
    void priceTour_data()
    {
        QTest::addColumn<bool>("hasChart");
        QTest::addColumn<QString>("tourRate");
        QTest::addColumn<qint64>("mileageHundredths");
        QTest::addColumn<QString>("kmRate");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("fuelPrice");
        QTest::addColumn<QString>("overtime");
        QTest::addColumn<QString>("nightHold");
        QTest::addColumn<QString>("maintenance");
        QTest::addColumn<QString>("others"); // pickup, drop, parking and driver allowance each
        QTest::addColumn<bool>("priced");
        QTest::addColumn<QString>("km");
        QTest::addColumn<QString>("kmAmount1");
        QTest::addColumn<QString>("total");
        auto row = [](const char *name, bool chart, const char *tourRate, qint64 mileage, const char *kmRate,
                      const char *distance, const char *fuel, const char *ot, const char *nh,
                      const char *maint, const char *others, bool priced, const char *km, const char *km1,
                      const char *total) {
            QTest::newRow(name) << chart << QString(tourRate) << mileage << QString(kmRate)
                                << QString(distance) << QString(fuel) << QString(ot) << QString(nh)
                                << QString(maint) << QString(others) << priced << QString(km) << QString(km1)
                                << QString(total);
        };
        // name, chart, tour rate, mileage (hundredths), km rate, km, fuel price, overtime, night hold,
        // maintenance, each other charge; priced, km amount, km × rate, row total.
        // 100.00 / 12 × 120 = 1000.00; 120 × 9.00 = 1080.00 is shown and not paid.
        row("kilometres: fuel cost of the distance", true, "1000.00", 1200, "9.00", "120", "100.00", "0", "0",
            "0", "0", true, "1000.00", "1080.00", "2000.00");
        // 96.50 / 12 × 45 = 361.875: halves away from zero.
        row("kilometres: half a paisa up", true, "1000.00", 1200, "9.00", "45", "96.50", "0", "0", "0", "0",
            true, "361.88", "405.00", "1361.88");
        // 93.00 / 11.5 × 200 = 1617.3913...
        row("kilometres: mileage with decimals", true, "1200.00", 1150, "8.00", "200", "93.00", "0", "0", "0",
            "0", true, "1617.39", "1600.00", "2817.39");
        row("overtime and night hold", true, "1000.00", 1200, "9.00", "120", "100.00", "250.00", "300.00",
            "0", "0", true, "1000.00", "1080.00", "2550.00");
        row("maintenance", true, "1000.00", 1200, "9.00", "120", "100.00", "0", "0", "75.00", "0", true,
            "1000.00", "1080.00", "2075.00");
        // Every charge of the row is in its total: 1000 + 1000 + 250 + 300 + 75 + 4 × 50.
        row("all charges", true, "1000.00", 1200, "9.00", "120", "100.00", "250.00", "300.00", "75.00",
            "50.00", true, "1000.00", "1080.00", "2825.00");
        row("no distance", true, "800.00", 1200, "9.00", "0", "100.00", "0", "0", "0", "0", true, "0.00",
            "0.00", "800.00");
        // Unpriced: the chart's amounts are 0; the tour line's own charges stay as billed on the sheet.
        row("no chart-2 row", false, "1000.00", 1200, "9.00", "120", "100.00", "250.00", "0", "0", "0", false,
            "0.00", "0.00", "250.00");
        row("mileage 0", true, "1000.00", 0, "9.00", "120", "100.00", "0", "0", "0", "0", false, "0.00",
            "1080.00", "0.00");
    }
    void priceTour()
    {
        QFETCH(bool, hasChart);
        QFETCH(QString, tourRate);
        QFETCH(qint64, mileageHundredths);
        QFETCH(QString, kmRate);
        QFETCH(QString, distance);
        QFETCH(QString, fuelPrice);
        QFETCH(QString, overtime);
        QFETCH(QString, nightHold);
        QFETCH(QString, maintenance);
        QFETCH(QString, others);
        QFETCH(bool, priced);
        QFETCH(QString, km);
        QFETCH(QString, kmAmount1);
        QFETCH(QString, total);

        std::optional<RateCharts::RateRow> chart;
        if (hasChart) {
            RateCharts::RateRow r;
            r.chartId = 61;
            r.tourRate = Money::fromText(tourRate);
            r.mileageHundredths = mileageHundredths;
            r.kiloRate = Money::fromText(kmRate);
            chart = r;
        }
        TourLines::TourLine line;
        line.tourAmount = moneyOf("1500.00"); // what the customer was billed never reaches the owner
        line.distToured = distance;
        line.currFulPrice = Money::fromText(fuelPrice);
        line.otAmount = Money::fromText(overtime);
        line.nhAmount = Money::fromText(nightHold);
        line.maintenanceChrg = Money::fromText(maintenance);
        line.pickAmount = line.dropAmount = line.parkfeeAmount = line.drvAllowance = Money::fromText(others);

        const OwnerPricing::TourPrice p = OwnerPricing::priceTour(chart, line);
        QCOMPARE(p.priced, priced);
        QCOMPARE(p.charges.km.toString(), km);
        QCOMPARE(p.kmAmount1.toString(), kmAmount1);
        QCOMPARE(p.total.toString(), total);
        QCOMPARE(p.total, p.charges.total());
        if (!priced)
            QCOMPARE(p.charges.tour, Money());
    }

    void editor_data()
    {
        QTest::addColumn<QString>("fuelPrice");
        QTest::addColumn<QString>("mileage");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("otHours");
        QTest::addColumn<QString>("otRate");
        QTest::addColumn<QString>("km");       // empty: cannot be computed
        QTest::addColumn<QString>("overtime"); // empty: cannot be computed
        auto row = [](const char *name, const char *fuel, const char *mileage, const char *distance,
                      const char *hours, const char *rate, const char *km, const char *ot) {
            QTest::newRow(name) << QString(fuel) << QString(mileage) << QString(distance) << QString(hours)
                                << QString(rate) << QString(km) << QString(ot);
        };
        row("two hours", "100.00", "12", "120", "2", "125.00", "1000.00", "250.00");
        row("two and a half hours", "100.00", "12.5", "130", "2.5", "125.00", "1040.00", "312.50");
        row("hours times rate rounds", "100.00", "12", "120", "1.25", "99.99", "1000.00", "124.99");
        row("mileage 0", "100.00", "0", "120", "0", "0", "", "0.00");
        row("empty boxes", "", "12", "120", "", "125.00", "", "");
        row("letters", "100.00", "12a", "120", "2", "x", "", "");
    }
    void editor()
    {
        QFETCH(QString, fuelPrice);
        QFETCH(QString, mileage);
        QFETCH(QString, distance);
        QFETCH(QString, otHours);
        QFETCH(QString, otRate);
        QFETCH(QString, km);
        QFETCH(QString, overtime);
        Advice::RowEdit e;
        e.fuelPrice = fuelPrice;
        e.mileage = mileage;
        e.distance = distance;
        e.otHours = otHours;
        e.otRate = otRate;
        const auto k = Advice::editKmAmount(e);
        QCOMPARE(k ? k->toString() : QString(), km);
        const auto o = Advice::editOtAmount(e);
        QCOMPARE(o ? o->toString() : QString(), overtime);
    }

    // The editor writes the same total the pricing makes: an "&Update Record" without typing changes nothing.
    void editorKeepsTheRowTotal()
    {
        Advice::TourRow row;
        row.chartId = 61;
        row.voTourAmount = moneyOf("1000.00");
        row.totalKmAmount = row.kmAmount2 = moneyOf("1000.00");
        row.otHrs = "2";
        row.otRate = moneyOf("125.00");
        row.otAmount = moneyOf("250.00");
        row.nightHold = moneyOf("300.00");
        row.pickup = moneyOf("200.00");
        row.parkFee = moneyOf("50.00");
        row.drvAllowance = moneyOf("100.00");
        row.maintenance = moneyOf("75.00");
        row.mileage = "12";
        row.distance = "120";
        row.currFuelPrice = moneyOf("100.00");
        row.total = row.charges().total();
        QCOMPARE(row.total.toString(), QString("2975.00"));

        Advice::RowEdit e{"1000.00", "100.00", "12",   "120",   "2",      "125.00",
                          "300.00",  "200.00", "0.00", "50.00", "100.00", "75.00"};
        const Money km = *Advice::editKmAmount(e);
        const Money ot = *Advice::editOtAmount(e);
        QCOMPARE(Advice::editTotal(e, km, ot)->toString(), QString("2975.00"));
        Advice::TourRow edited = row;
        QVERIFY(!Advice::applyEdit(edited, e, km, ot));
        QCOMPARE(edited.total, row.total);
        QCOMPARE(edited.otHrs, QString("2.00"));

        // A box that is no number stops the write before any figure of the row changes.
        e.tourAmount = "1200.00";
        e.drvAllowance = "1O0";
        Advice::TourRow refused = row;
        const auto why = Advice::applyEdit(refused, e, km, ot);
        QCOMPARE(why.value_or(QString()), QString("PLEASE ENTER DRV. ALLOWANCE PROPERLY ...."));
        QCOMPARE(refused.voTourAmount, row.voTourAmount);
    }

    void figures_data()
    {
        QTest::addColumn<QString>("rowsTotal");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("onAmount");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("deduction");
        QTest::addColumn<QString>("total2");
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<QString>("words");
        auto row = [](const char *name, const char *total, const char *percent, const char *on,
                      const char *extra, const char *deduction, const char *total2, const char *grand,
                      const char *words) {
            QTest::newRow(name) << QString(total) << QString(percent) << QString(on) << QString(extra)
                                << QString(deduction) << QString(total2) << QString(grand) << QString(words);
        };
        row("deduction and extra charge", "5000.00", "10", "2000.00", "150.00", "200.00", "4950.00",
            "4950.00", " Rupees Four Thousand Nine Hundred and Fifty Only /-");
        row("deduction to paise", "5000.00", "12.50", "100.10", "0.00", "12.51", "4987.49", "4987.00",
            " Rupees Four Thousand Nine Hundred and Eighty Seven Only /-");
        row("1234.50 to even", "1234.50", "0.00", "0.00", "0.00", "0.00", "1234.50", "1234.00",
            " Rupees One Thousand Two Hundred and Thirty Four Only /-");
        row("1235.50 to even", "1235.50", "0.00", "0.00", "0.00", "0.00", "1235.50", "1236.00",
            " Rupees One Thousand Two Hundred and Thirty Six Only /-");
        row("1234.51 up", "1234.51", "0.00", "0.00", "0.00", "0.00", "1234.51", "1235.00",
            " Rupees One Thousand Two Hundred and Thirty Five Only /-");
        row("zero", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", " Rupees Zero Only /-");
        row("deduction above the total", "100.00", "50", "400.00", "0.00", "200.00", "-100.00", "-100.00",
            "");
    }
    void figures()
    {
        QFETCH(QString, rowsTotal);
        QFETCH(QString, percent);
        QFETCH(QString, onAmount);
        QFETCH(QString, extra);
        QFETCH(QString, deduction);
        QFETCH(QString, total2);
        QFETCH(QString, grandTotal);
        QFETCH(QString, words);
        Advice::TourRow row;
        row.voTourAmount = row.total = Money::fromText(rowsTotal);
        const auto f = Advice::figuresOf({row}, percent, onAmount, extra);
        QVERIFY(f);
        QCOMPARE(f->discAmount.toString(), deduction);
        QCOMPARE(f->total2.toString(), total2);
        QCOMPARE(f->grandTotal.toString(), grandTotal);
        QCOMPARE(f->words, words);
    }

    void figuresRefuseWhatIsNoNumber()
    {
        QVERIFY(!Advice::figuresOf({}, "", "0.00", "0.00"));
        QVERIFY(!Advice::figuresOf({}, "10", "abc", "0.00"));
        QVERIFY(!Advice::figuresOf({}, "10", "100", "1.2.3"));
    }

    void driverPayable_data()
    {
        QTest::addColumn<QString>("driverPart");
        QTest::addColumn<QString>("netPaid");
        QTest::addColumn<QString>("payable");
        QTest::newRow("2450.40 paid") << QString("2000.00") << QString("2450.40") << QString("-450.00");
        QTest::newRow("2450.50 to even") << QString("2000.00") << QString("2450.50") << QString("-450.00");
        QTest::newRow("each rounded on its own")
            << QString("1000.50") << QString("0.00") << QString("1000.00");
        QTest::newRow("returned more than paid")
            << QString("1001.50") << QString("-200.00") << QString("1202.00");
    }
    void driverPayable()
    {
        QFETCH(QString, driverPart);
        QFETCH(QString, netPaid);
        QFETCH(QString, payable);
        QCOMPARE(Advice::driverPayable(Money::fromText(driverPart), Money::fromText(netPaid)).toString(),
                 payable);
    }
};

VORANTIK_TEST(TestOwnerPricing)
#include "tst_ownerpricing.moc"
