#include "common/testmain.h"
#include "core/keyfilters.h"
#include "core/money.h"
#include "core/passwords.h"

#include <QTest>

class TestSharedRoutines : public QObject
{
    Q_OBJECT
private slots:
    void scramble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty text") << "" << "K" << "";
        QTest::newRow("empty key returns text") << "secret" << "" << "secret";
        QTest::newRow("one-char key adds its code") << "AB" << "!" << QString("bc");
        QTest::newRow("small key scrambles as capital") << "ab" << "k" << Scramble_Text("ab", "K");
        QTest::newRow("wraps past 255") << QString(QChar(0xFF)) << "B" << QString(QChar(0x41));
        // With a longer key, position i takes key character (i mod L) + 1: for L = 2 that is 2, 1, 2 ...
        QTest::newRow("longer key order") << "aaa" << "AB" << QString::fromLatin1("\xA3\xA2\xA3");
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
};

VORANTIK_TEST(TestSharedRoutines)
#include "tst_routines.moc"
