#include "common/testmain.h"
#include "core/figures.h"
#include "core/keyfilters.h"
#include "core/money.h"
#include "core/passwords.h"

#include <QTest>
#include <limits>

class TestSharedRoutines : public QObject
{
    Q_OBJECT
private slots:
    void scramble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty text") << ""
                                    << "K"
                                    << "";
        QTest::newRow("empty key returns text") << "secret"
                                                << ""
                                                << "secret";
        QTest::newRow("one-char key adds its code") << "AB"
                                                    << "!" << QString("bc");
        QTest::newRow("small key scrambles as capital") << "ab"
                                                        << "k" << Scramble_Text("ab", "K");
        QTest::newRow("wraps past 255") << QString(QChar(0xFF)) << "B" << QString(QChar(0x41));
        // With a longer key, position i takes key character (i mod L) + 1: for L = 2 that is 2, 1, 2 ...
        QTest::newRow("longer key order") << "aaa"
                                          << "AB" << QString::fromLatin1("\xA3\xA2\xA3");
    }
    void scramble()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QString out = Scramble_Text(text, key);
        QCOMPARE(out, expected);
        QCOMPARE(out.size(), text.size());
    }

    void passwordHash()
    {
        const QString h = Passwords::hash("s3cret");
        QVERIFY(Passwords::isHash(h));
        QVERIFY(Passwords::verifyHash(h, "s3cret"));
        QVERIFY(!Passwords::verifyHash(h, "S3cret"));
        QVERIFY(!Passwords::verifyHash(Scramble_Text("s3cret", "K"), "s3cret"));
    }

    void keyFilters_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("numDot");
        QTest::addColumn<int>("upper");
        QTest::newRow("0") << int('0') << int('0') << int('0') << int('0');
        QTest::newRow("9") << int('9') << int('9') << int('9') << int('9');
        QTest::newRow("backspace") << 8 << 8 << 8 << 8;
        QTest::newRow("point") << int('.') << 0 << int('.') << int('.');
        QTest::newRow("minus") << int('-') << 0 << 0 << int('-');
        QTest::newRow("letter a") << int('a') << 0 << 0 << int('A');
        QTest::newRow("letter z") << int('z') << 0 << 0 << int('Z');
        QTest::newRow("capital Q") << int('Q') << 0 << 0 << int('Q');
        QTest::newRow("ctrl+V") << 22 << 0 << 0 << 22;
        QTest::newRow("blank") << int(' ') << 0 << 0 << int(' ');
        QTest::newRow("accented e") << 0xE9 << 0 << 0 << 0xE9;
    }
    void keyFilters()
    {
        QFETCH(int, key);
        QFETCH(int, digits);
        QFETCH(int, numDot);
        QFETCH(int, upper);
        QCOMPARE(Allow_Digits(key), digits);
        QCOMPARE(Allow_NumDot(key), numDot);
        int k = key;
        Upper_Case(k);
        QCOMPARE(k, upper);
    }

    void allowDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("passes");
        QTest::newRow("empty box refuses point") << "" << int('.') << false;
        QTest::newRow("empty box takes digit") << "" << int('5') << true;
        QTest::newRow("digits then point") << "12" << int('.') << true;
        QTest::newRow("no point: any key passes") << "12" << int('x') << true;
        QTest::newRow("second point refused") << "12.5" << int('.') << false;
        QTest::newRow("digit after point") << "12.5" << int('0') << true;
        QTest::newRow("backspace after point") << "12.5" << 8 << true;
    }
    void allowDecimal()
    {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(bool, passes);
        QCOMPARE(Allow_Decimal(text, key) != 0, passes);
    }

    // Whole rupees: digits in the rupees wherever the cursor stands, two places at most behind the point
    // (paise other than zeros stay as typed, for the box to refuse by name).
    void allowWholeAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("passes");
        QTest::newRow("digit in the rupees of an amount with paise") << "125.00" << 1 << int('7') << true;
        QTest::newRow("digit right before the point") << "125.00" << 3 << int('7') << true;
        QTest::newRow("paise other than zero kept for the refusal") << "125." << 4 << int('5') << true;
        QTest::newRow("zero paise taken") << "125.0" << 5 << int('0') << true;
        QTest::newRow("no third zero") << "125.00" << 6 << int('0') << false;
        QTest::newRow("no third place") << "125.50" << 6 << int('5') << false;
        QTest::newRow("the point is never typed in") << "125" << 3 << int('.') << false;
        QTest::newRow("backspace in the paise") << "125.00" << 6 << 8 << true;
    }
    void allowWholeAmount()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, key);
        QFETCH(bool, passes);
        QCOMPARE(Allow_WholeAmount(text, position, key) != 0, passes);
    }

    void textRules()
    {
        QVERIFY(isDigitsText("0123") && isDigitsText(""));
        QVERIFY(!isDigitsText("12a") && !isDigitsText("1.5"));
        QVERIFY(isDecimalText("12.50") && isDecimalText("7"));
        QVERIFY(!isDecimalText(".5") && !isDecimalText("1.2.3") && !isDecimalText("1e5"));
    }

    void money_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("paise");
        QTest::newRow("whole") << "1234" << qint64(123400);
        QTest::newRow("one decimal") << "1234.5" << qint64(123450);
        QTest::newRow("blanks") << " 7.05 " << qint64(705);
        QTest::newRow("negative") << "-12.05" << qint64(-1205);
        QTest::newRow("third decimal half to even down") << "0.125" << qint64(12);
        QTest::newRow("third decimal half to even up") << "0.135" << qint64(14);
        QTest::newRow("beyond half") << "0.1251" << qint64(13);
    }
    void money()
    {
        QFETCH(QString, text);
        QFETCH(qint64, paise);
        QCOMPARE(Money::parse(text)->paise(), paise);
        QCOMPARE(Money::parse(Money::fromPaise(paise).toString())->paise(), paise);
    }

    void moneyRefusesJunk()
    {
        for (const char *junk : {"", "abc", "1.2.3", "12a", "--1"})
            QVERIFY2(!Money::parse(junk), junk);
    }

    // A typed figure read by its box's rule: two places at most, 15 digits of rupees at most, a whole
    // quantity whole (zeros behind its point go); a blank box holds no figure unless read as zero.
    void typedFigures_data()
    {
        using R = TypedFigures::Rule;
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read"); // empty: no figure
        QTest::newRow("amount") << int(R::Amount) << " 1940.5 "
                                << "1940.50";
        QTest::newRow("amount, point first") << int(R::Amount) << ".75"
                                             << "0.75";
        QTest::newRow("amount, point last") << int(R::Amount) << "12."
                                            << "12.00";
        QTest::newRow("amount, three places") << int(R::Amount) << "12.555"
                                              << "";
        QTest::newRow("amount, sign") << int(R::Amount) << "-5"
                                      << "";
        QTest::newRow("amount, blank") << int(R::Amount) << " "
                                       << "";
        QTest::newRow("amount, lone point") << int(R::Amount) << "."
                                            << "";
        QTest::newRow("amount, 15 digits") << int(R::Amount) << "999999999999999"
                                           << "999999999999999.00";
        QTest::newRow("amount, 16 digits") << int(R::Amount) << "1234567890123456"
                                           << "";
        QTest::newRow("whole rupees keep paise put there") << int(R::WholeAmount) << "17.70"
                                                           << "17.70";
        QTest::newRow("quantity") << int(R::Quantity) << "2.5"
                                  << "2.50";
        QTest::newRow("whole quantity") << int(R::WholeQuantity) << "45"
                                        << "45.00";
        QTest::newRow("whole quantity, zeros behind") << int(R::WholeQuantity) << "45.00"
                                                      << "45.00";
        QTest::newRow("whole quantity, fraction") << int(R::WholeQuantity) << "45.5"
                                                  << "";
        QTest::newRow("whole quantity, point alone") << int(R::WholeQuantity) << "."
                                                     << "";
    }
    void typedFigures()
    {
        QFETCH(int, rule);
        QFETCH(QString, text);
        QFETCH(QString, read);
        const auto m = TypedFigures::read(TypedFigures::Rule(rule), text);
        QCOMPARE(m ? m->toString() : QString(), read);
        const auto zero = TypedFigures::readOrZero(TypedFigures::Rule(rule), text);
        QCOMPARE(zero ? zero->toString() : QString(),
                 text.trimmed().isEmpty() ? QStringLiteral("0.00") : read);
    }

    // Whichever window makes a document, its amount is typed under its kind's rule: the duty sheet's owner
    // payment and receipt as the menu's.
    void documentAmountRules()
    {
        for (const auto &[sheet, menu] : {std::pair{u"frm_Dutysheet_FTCR04", u"frm_FTCR04"},
                                          std::pair{u"frm_Dutysheet_FRDB04", u"frm_FRDB04"}}) {
            const auto rule = TypedFigures::ofBox(sheet, u"txt_Amount");
            QVERIFY(rule);
            QCOMPARE(rule, TypedFigures::ofBox(menu, u"txt_Amount"));
        }
        QCOMPARE(TypedFigures::ofBox(u"frm_FRN003", u"txt_CustCode"), std::nullopt);
    }

    void moneyRounding()
    {
        using R = Money::Rounding;
        QCOMPARE(Money::fromPaise(250).roundedToRupee(R::HalfEven), Money::fromRupees(2));
        QCOMPARE(Money::fromPaise(350).roundedToRupee(R::HalfEven), Money::fromRupees(4));
        QCOMPARE(Money::fromPaise(250).roundedToRupee(R::HalfUp), Money::fromRupees(3));
        QCOMPARE(Money::fromPaise(-250).roundedToRupee(R::HalfEven), Money::fromRupees(-2));
        // 2.5% of 10.10 = 0.2525 → 0.25
        QCOMPARE(Money::fromPaise(1010).percent(250), Money::fromPaise(25));
        QCOMPARE(Money::fromRupees(400).mulDiv(1, 3), Money::fromPaise(13333));
        QCOMPARE(Money::fromVariant(QVariant(12.35)), Money::fromPaise(1235));
        QCOMPARE(Money::fromVariant(QVariant(QString("980.00"))), Money::fromRupees(980));
        QCOMPARE(Money::fromVariant(QVariant()), Money());
    }

    // Every rule the program rounds money by, through both divisions: a 64-bit numerator, and the wide one
    // that the products of an amount and typed quantities go through. "expected" empty: beyond 64 bits.
    void moneyRoundingModes_data()
    {
        using R = Money::Rounding;
        QTest::addColumn<qint64>("numerator");
        QTest::addColumn<qint64>("denominator");
        QTest::addColumn<int>("scaleUp"); // the numerator times 10^scaleUp, past 64 bits when large
        QTest::addColumn<int>("modeNumber");
        QTest::addColumn<QString>("expected");
        const qint64 max = std::numeric_limits<qint64>::max();
        const qint64 min = std::numeric_limits<qint64>::min();
        struct Row
        {
            const char *name;
            qint64 n, d;
            int scaleUp;
            R mode;
            const char *expected;
        };
        const Row rows[] = {
            {"half even: 2.5 down to 2", 25, 10, 0, R::HalfEven, "2"},
            {"half even: 3.5 up to 4", 35, 10, 0, R::HalfEven, "4"},
            {"half even: -2.5 to -2", -25, 10, 0, R::HalfEven, "-2"},
            {"half even: -3.5 to -4", -35, 10, 0, R::HalfEven, "-4"},
            {"half even: 2.51 to 3", 251, 100, 0, R::HalfEven, "3"},
            {"half up: 2.5 away to 3", 25, 10, 0, R::HalfUp, "3"},
            {"half up: -2.5 away to -3", -25, 10, 0, R::HalfUp, "-3"},
            {"half up: 2.49 to 2", 249, 100, 0, R::HalfUp, "2"},
            {"half up: -2.49 to -2", -249, 100, 0, R::HalfUp, "-2"},
            {"half up: negative denominator", 25, -10, 0, R::HalfUp, "-3"},
            {"down: 2.9 to 2", 29, 10, 0, R::Down, "2"},
            {"down: -2.9 toward zero to -2", -29, 10, 0, R::Down, "-2"},
            {"exact quotient", -300, 3, 0, R::HalfUp, "-100"},
            {"largest quotient", max, 1, 0, R::HalfEven, "9223372036854775807"},
            {"smallest quotient", min, 1, 0, R::HalfUp, "-9223372036854775808"},
            {"wide product, quotient fits", max / 10, 1000, 3, R::HalfUp, "922337203685477580"},
            {"wide product, half away", 25, 2'000'000'000'000'000'000, 18, R::HalfUp, "13"},
            {"wide product, half to even", 25, 2'000'000'000'000'000'000, 18, R::HalfEven, "12"},
            {"wide product, rest dropped", -39, 2'000'000'000'000'000'000, 18, R::Down, "-19"},
            {"quotient past 64 bits", max, 1, 1, R::HalfEven, ""},
            {"negative quotient past 64 bits", min, 1, 1, R::HalfUp, ""},
            {"smallest by -1", min, -1, 0, R::Down, ""},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.n << r.d << r.scaleUp << int(r.mode)
                                  << QString::fromLatin1(r.expected);
    }
    void moneyRoundingModes()
    {
        QFETCH(qint64, numerator);
        QFETCH(qint64, denominator);
        QFETCH(int, scaleUp);
        QFETCH(int, modeNumber);
        const auto mode = Money::Rounding(modeNumber);
        QFETCH(QString, expected);
        __int128 wide = numerator;
        for (int i = 0; i < scaleUp; ++i)
            wide *= 10;
        const std::optional<std::int64_t> q = roundedDivideWide(wide, denominator, mode);
        if (expected.isEmpty()) {
            QVERIFY(!q);
        } else {
            QVERIFY(q);
            QCOMPARE(QString::number(*q), expected);
        }
        if (scaleUp != 0)
            return;
        if (expected.isEmpty())
            QVERIFY_THROWS_EXCEPTION(AmountOutOfRange, roundedDivide(numerator, denominator, mode));
        else
            QCOMPARE(QString::number(roundedDivide(numerator, denominator, mode)), expected);
    }

    void moneyDivisionByZeroThrows()
    {
        QVERIFY_THROWS_EXCEPTION(AmountOutOfRange, roundedDivide(1, 0, Money::Rounding::HalfEven));
        QVERIFY_THROWS_EXCEPTION(AmountOutOfRange, roundedDivideWide(1, 0, Money::Rounding::HalfUp));
    }

    void moneyOutOfRangeThrows_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("sum past 64 bits") << 0;
        QTest::newRow("difference past 64 bits") << 1;
        QTest::newRow("negating the most negative amount") << 2;
        QTest::newRow("product past 64 bits") << 3;
        QTest::newRow("rupees past 64-bit paise") << 4;
        QTest::newRow("mulDiv result past 64 bits") << 5;
        QTest::newRow("percent past 64 bits") << 6;
        QTest::newRow("mulDiv by zero") << 7;
        QTest::newRow("running total past 64 bits") << 9;
    }
    void moneyOutOfRangeThrows()
    {
        QFETCH(int, operation);
        const std::int64_t max = std::numeric_limits<std::int64_t>::max();
        const std::int64_t min = std::numeric_limits<std::int64_t>::min();
        auto run = [&]() -> Money {
            switch (operation) {
            case 0:
                return Money::fromPaise(max) + Money::fromPaise(1);
            case 1:
                return Money::fromPaise(min) - Money::fromPaise(1);
            case 2:
                return -Money::fromPaise(min);
            case 3:
                return Money::fromPaise(max / 2) * 3;
            case 4:
                return Money::fromRupees(max / 50);
            case 5:
                return Money::fromPaise(max / 2).mulDiv(3, 1);
            case 6:
                return Money::fromPaise(max / 10).percent(200000);
            case 7:
                return Money::fromPaise(100).mulDiv(1, 0);
            case 8:
                return Money::fromPaise(max).roundedToRupee(Money::Rounding::HalfUp);
            default: {
                Money m = Money::fromPaise(max - 5);
                m += Money::fromPaise(10);
                return m;
            }
            }
        };
        QVERIFY_THROWS_EXCEPTION(AmountOutOfRange, run());
    }

    void moneyWideProductsStayExact()
    {
        // The product needs more than 64 bits, the quotient does not: it is exact, not wrapped.
        const Money big = Money::fromPaise(4'000'000'000'000'000'000);
        QCOMPARE(big.mulDiv(3, 4), Money::fromPaise(3'000'000'000'000'000'000));
        QCOMPARE(big.percent(5000), Money::fromPaise(2'000'000'000'000'000'000));
        QCOMPARE(Money::fromPaise(std::numeric_limits<std::int64_t>::min()).toString(),
                 QString("-92233720368547758.08"));
    }

    void moneyStoredRange()
    {
        QCOMPARE(Money::maxStored().toString(), QString("9999999999.99"));
        QCOMPARE(Money::maxStored().toSql().toString(), QString("9999999999.99"));
        QCOMPARE((-Money::maxStored()).toSql().toString(), QString("-9999999999.99"));
        QVERIFY_THROWS_EXCEPTION(AmountOutOfRange, (Money::maxStored() + Money::fromPaise(1)).toSql());
        QVERIFY_THROWS_EXCEPTION(AmountOutOfRange, (-Money::maxStored() - Money::fromPaise(1)).toSql());
    }

    void moneyFromStoredValue_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("paise");
        QTest::newRow("null") << QVariant() << true << qint64(0);
        QTest::newRow("empty text") << QVariant(QString("")) << true << qint64(0);
        QTest::newRow("NUMERIC text") << QVariant(QString("980.50")) << true << qint64(98050);
        QTest::newRow("15 digits of rupees")
            << QVariant(QString("999999999999999.99")) << true << qint64(99999999999999999);
        QTest::newRow("16 digits of rupees")
            << QVariant(QString("9999999999999999.99")) << false << qint64(0);
        QTest::newRow("REAL written with an exponent") << QVariant(QString("1.0e+15")) << false << qint64(0);
        QTest::newRow("junk text") << QVariant(QString("12,50")) << false << qint64(0);
        QTest::newRow("whole number") << QVariant(qlonglong(1200)) << true << qint64(120000);
        QTest::newRow("whole number past paise")
            << QVariant(qlonglong(std::numeric_limits<qint64>::max() / 10)) << false << qint64(0);
        QTest::newRow("double from ODBC") << QVariant(12.35) << true << qint64(1235);
        QTest::newRow("double past its exact digits") << QVariant(12345678901234.56) << false << qint64(0);
        QTest::newRow("not a number")
            << QVariant(std::numeric_limits<double>::quiet_NaN()) << false << qint64(0);
    }
    void moneyFromStoredValue()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, readable);
        QFETCH(qint64, paise);
        if (readable)
            QCOMPARE(Money::fromVariant(stored), Money::fromPaise(paise));
        else
            QVERIFY_THROWS_EXCEPTION(AmountOutOfRange, Money::fromVariant(stored));
    }

    void moneyFromPaiseSum()
    {
        QCOMPARE(Money::fromPaiseVariant(QVariant(qlonglong(-1205))), Money::fromPaise(-1205));
        QCOMPARE(Money::fromPaiseVariant(QVariant(QString("499950000000"))), Money::fromPaise(499950000000));
        QCOMPARE(Money::fromPaiseVariant(QVariant()), Money());
        QVERIFY_THROWS_EXCEPTION(AmountOutOfRange, Money::fromPaiseVariant(QVariant(QString("12.5"))));
        QVERIFY_THROWS_EXCEPTION(AmountOutOfRange,
                                 Money::fromPaiseVariant(QVariant(QString("99999999999999999999"))));
    }
};

VORANTIK_TEST(TestSharedRoutines)
#include "tst_routines.moc"
