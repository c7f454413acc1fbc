#include "common/testmain.h"
#include "core/gst_data.h"

#include <QTest>

static Money m(const char *text)
{
    return Money::fromText(QString::fromLatin1(text));
}

/// The per-line and per-invoice GST arithmetic, worked by hand from the rules: exact paise, half-even whole
/// rupees, two-decimal figures with halves away from zero.
class TestGstArithmetic : public QObject
{
    Q_OBJECT
private slots:
    void line_data()
    {
        QTest::addColumn<Money>("amount");
        QTest::addColumn<qint64>("discount"); // basis points
        QTest::addColumn<bool>("homeState");
        QTest::addColumn<QString>("roundGst");
        QTest::addColumn<QString>("reverseCharge");
        QTest::addColumn<Money>("discAmt");
        QTest::addColumn<Money>("taxable");
        QTest::addColumn<Money>("cgst");
        QTest::addColumn<Money>("sgst");
        QTest::addColumn<Money>("igst");
        QTest::addColumn<Money>("total");
        // 125 less 20%: 100 taxable; 2.5% is 2.50, which goes to the even 2 when rounded.
        QTest::newRow("discount, rounded half to even")
            << m("125") << qint64(2000) << true << "Y"
            << "N" << m("25") << m("100") << m("2") << m("2") << m("0") << m("104");
        QTest::newRow("discount, not rounded")
            << m("125") << qint64(2000) << true << "N"
            << "N" << m("25") << m("100") << m("2.50") << m("2.50") << m("0") << m("105");
        QTest::newRow("3.5 rounds up to even 4")
            << m("140") << qint64(0) << true << "Y"
            << "N" << m("0") << m("140") << m("4") << m("4") << m("0") << m("148");
        // 3.08625 is written 3.09, but the total takes the exact taxes: 123.45 + 6.1725 = 129.6225.
        QTest::newRow("total from exact taxes")
            << m("123.45") << qint64(0) << true << "N"
            << "N" << m("0") << m("123.45") << m("3.09") << m("3.09") << m("0") << m("129.62");
        QTest::newRow("other state: IGST alone")
            << m("1000") << qint64(0) << false << "Y"
            << "N" << m("0") << m("1000") << m("0") << m("0") << m("50") << m("1050");
        QTest::newRow("reverse charge: taxes written, not added")
            << m("1000") << qint64(0) << true << "Y"
            << "Y" << m("0") << m("1000") << m("25") << m("25") << m("0") << m("1000");
        // The discount is exact until written: 10.05 at 50% is 5.025 off, both halves written 5.03.
        QTest::newRow("half paisa of discount")
            << m("10.05") << qint64(5000) << true << "N"
            << "N" << m("5.03") << m("5.03") << m("0.13") << m("0.13") << m("0") << m("5.28");
        QTest::newRow("whole discount") << m("800") << qint64(10000) << false << "Y"
                                        << "N" << m("800") << m("0") << m("0") << m("0") << m("0") << m("0");
        // 2.5% off 1000 is 25 off: a fraction of a percent is no tenfold discount.
        QTest::newRow("fraction of a percent")
            << m("1000") << qint64(250) << true << "N"
            << "N" << m("25") << m("975") << m("24.38") << m("24.38") << m("0") << m("1023.75");
        QTest::newRow("blank flags count as N")
            << m("123.45") << qint64(0) << true << ""
            << "" << m("0") << m("123.45") << m("3.09") << m("3.09") << m("0") << m("129.62");
    }
    void line()
    {
        QFETCH(Money, amount);
        QFETCH(qint64, discount);
        QFETCH(bool, homeState);
        QFETCH(QString, roundGst);
        QFETCH(QString, reverseCharge);
        const Gst::Rates rates =
            Gst::applicableRates({250, 250, 500}, homeState ? "32" : " 29 ", homeState ? " 32" : "32");
        QVERIFY(rates.igst == 0 || (rates.cgst == 0 && rates.sgst == 0));
        const Gst::LineFigures f = Gst::lineFigures(amount, discount, rates, roundGst, reverseCharge);
        QTEST(f.discount, "discAmt");
        QTEST(f.taxable, "taxable");
        QTEST(f.cgst, "cgst");
        QTEST(f.sgst, "sgst");
        QTEST(f.igst, "igst");
        QTEST(f.total, "total");
    }

    void panel_data()
    {
        QTest::addColumn<Money>("taxable");
        QTest::addColumn<Money>("cgst");
        QTest::addColumn<Money>("sgst");
        QTest::addColumn<QString>("roundGst");
        QTest::addColumn<QString>("reverseCharge");
        QTest::addColumn<QString>("roundTotal");
        QTest::addColumn<Money>("gst");
        QTest::addColumn<Money>("grandTotal");
        QTest::addColumn<QString>("words");
        QTest::newRow("tax sums rounded: 12.50 to 12, 13.50 to 14")
            << m("1000") << m("12.50") << m("13.50") << "Y"
            << "N"
            << "N" << m("26") << m("1026") << "  One Thousand and Twenty Six Rupees Only /- ";
        QTest::newRow("tax sums kept")
            << m("1000") << m("12.50") << m("13.50") << "N"
            << "N"
            << "N" << m("26") << m("1026") << "  One Thousand and Twenty Six Rupees Only /- ";
        QTest::newRow("reverse charge, rounded total")
            << m("1234.50") << m("30.86") << m("30.87") << "N"
            << "Y"
            << "Y" << m("61.73") << m("1234") << "  One Thousand Two Hundred and Thirty Four Rupees Only /- ";
        QTest::newRow("tax added, kept") << m("1234.50") << m("30.86") << m("30.87") << "N"
                                         << "N"
                                         << "N" << m("61.73") << m("1296.23")
                                         << "  One Thousand Two Hundred and Ninety Six Rupees Only /- ";
        QTest::newRow("1295.50 rounds up to 1296")
            << m("1234.50") << m("30.50") << m("30.50") << "N"
            << "N"
            << "Y" << m("61") << m("1296") << "  One Thousand Two Hundred and Ninety Six Rupees Only /- ";
        QTest::newRow("1294.50 rounds down to 1294")
            << m("1233.50") << m("30.50") << m("30.50") << "N"
            << "N"
            << "Y" << m("61") << m("1294") << "  One Thousand Two Hundred and Ninety Four Rupees Only /- ";
        QTest::newRow("other rounding flag: no tax figures")
            << m("1000") << m("25") << m("25") << "y"
            << "N"
            << "N" << m("0") << m("1000") << "  One Thousand Rupees Only /- ";
        QTest::newRow("other total flag: nothing to post") << m("1000") << m("25") << m("25") << "Y"
                                                           << "N"
                                                           << "" << m("50") << m("0") << "   Rupees Only /- ";
    }
    void panel()
    {
        QFETCH(Money, taxable);
        QFETCH(Money, cgst);
        QFETCH(Money, sgst);
        QFETCH(QString, roundGst);
        QFETCH(QString, reverseCharge);
        QFETCH(QString, roundTotal);
        Gst::LineSums s;
        s.amount = taxable;
        s.taxable = taxable;
        s.cgst = cgst;
        s.sgst = sgst;
        const Gst::InvoiceFigures f = Gst::invoiceFigures(s, roundGst, reverseCharge, roundTotal);
        QTEST(f.gst, "gst");
        QTEST(f.grandTotal, "grandTotal");
        QTEST(f.words, "words");
    }

    void texts()
    {
        QCOMPARE(Gst::figure(m("1234.5")), QString(" 1234.50"));
        QCOMPARE(Gst::figure(m("-5")), QString(" -5.00"));
        QCOMPARE(Gst::rateText(250), QString("2.5"));
        QCOMPARE(Gst::rateText(900), QString("9"));
        QCOMPARE(Gst::rateText(0), QString("0"));
        QCOMPARE(Gst::plainNumber(m("133.30")), QString("133.3"));
        QCOMPARE(Gst::readDiscount(" 20 "), std::optional<qint64>(2000));
        QCOMPARE(Gst::readDiscount("2.5"), std::optional<qint64>(250));
        QCOMPARE(Gst::readDiscount("12.75"), std::optional<qint64>(1275));
        QVERIFY(!Gst::readDiscount("2.555"));
        QVERIFY(!Gst::readDiscount(".5"));
        QVERIFY(!Gst::readDiscount(""));
    }
};

VORANTIK_TEST(TestGstArithmetic)
#include "tst_gst.moc"
