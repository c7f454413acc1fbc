#include "common/testmain.h"
#include "core/words.h"

#include <QTest>
#include <limits>
#include <stdexcept>

class TestAmountInWords : public QObject
{
    Q_OBJECT
private slots:
    void words_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << 0.0 << "";
        QTest::newRow("20") << 20.0 << "Twenty";
        QTest::newRow("21") << 21.0 << "Twenty One";
        QTest::newRow("40") << 40.0 << "Forty";
        QTest::newRow("49") << 49.0 << "Forty Nine";
        QTest::newRow("forty in every group")
            << 404040440.0 << "Forty Crore Forty Lakh Forty Thousand Four Hundred and Forty";
        QTest::newRow("110") << 110.0 << "One Hundred and Ten";
        QTest::newRow("1050") << 1050.0 << "One Thousand and Fifty";
        QTest::newRow("1500") << 1500.0 << "One Thousand Five Hundred";
        QTest::newRow("100500") << 100500.0 << "One Lakh and Five Hundred";
        QTest::newRow("101000") << 101000.0 << "One Lakh One Thousand";
        QTest::newRow("125410") << 125410.0 << "One Lakh Twenty Five Thousand Four Hundred and Ten";
        QTest::newRow("one crore") << 10000000.0 << "One Crore";
        QTest::newRow("crore and fifty") << 10000050.0 << "One Crore and Fifty";
        QTest::newRow("crore one hundred") << 10000100.0 << "One Crore One Hundred";
        QTest::newRow("int max")
            << 2147483647.0
            << "Two Hundred and Fourteen Crore Seventy Four Lakh Eighty Three Thousand Six "
               "Hundred and Forty Seven";
        // Past the 32-bit whole numbers, up to the largest amount a row stores.
        QTest::newRow("int max + 1")
            << 2147483648.0
            << "Two Hundred and Fourteen Crore Seventy Four Lakh Eighty Three Thousand Six "
               "Hundred and Forty Eight";
        QTest::newRow("largest whole stored")
            << 9999999999.0
            << "Nine Hundred and Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred and "
               "Ninety Nine";
        QTest::newRow("largest stored") << 9999999999.99 << "One Thousand Crore";
        QTest::newRow("thousand crore and fifty") << 10000000050.0 << "One Thousand Crore and Fifty";
        QTest::newRow("crore crore") << 100000000000000.0 << "One Crore Crore";
        QTest::newRow("0.49") << 0.49 << "";
        QTest::newRow("0.51") << 0.51 << "One";
        QTest::newRow("whole before split") << 9999999.5 << "One Crore";
        QTest::newRow("99") << 99.0 << "Ninety Nine";
        QTest::newRow("100 no and") << 100.0 << "One Hundred";
        QTest::newRow("1099") << 1099.0 << "One Thousand and Ninety Nine";
        QTest::newRow("1100") << 1100.0 << "One Thousand One Hundred";
        QTest::newRow("lakh compares with 999") << 100999.0 << "One Lakh and Nine Hundred and Ninety Nine";
        QTest::newRow("101999") << 101999.0 << "One Lakh One Thousand Nine Hundred and Ninety Nine";
        QTest::newRow("2.5 to even") << 2.5 << "Two";
        QTest::newRow("3.5 to even") << 3.5 << "Four";
    }
    void words()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(Amount_InWords(amount), words);
        // The Money road gives the same words.
        QCOMPARE(Amount_InWords(Money::fromPaise(qRound64(amount * 100))), words);
    }

    void outOfRange()
    {
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Amount_InWords(9007199254740992.0));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Amount_InWords(Money::fromPaise(-1)));
        // Every amount of paise has words, the largest included.
        QVERIFY(Amount_InWords(Money::fromPaise(std::numeric_limits<qint64>::max() - 50)).startsWith("Nine"));
    }

    // Each window's wrapping of the words; an amount of no rupees reads "Zero" in the whole-rupee one.
    void wrappings_data()
    {
        QTest::addColumn<QString>("wrapping");
        QTest::addColumn<qint64>("paise");
        QTest::addColumn<QString>("words");
        QTest::newRow("whole, 10.50 to even") << "whole" << 1050LL << " Rupees Ten Only /-";
        QTest::newRow("whole, 11.50 to even") << "whole" << 1150LL << " Rupees Twelve Only /-";
        QTest::newRow("whole, 2940") << "whole" << 294000LL
                                     << " Rupees Two Thousand Nine Hundred and Forty Only /-";
        QTest::newRow("whole, 0.00") << "whole" << 0LL << " Rupees Zero Only /-";
        QTest::newRow("whole, 0.49") << "whole" << 49LL << " Rupees Zero Only /-";
        QTest::newRow("whole, 0.50 to even") << "whole" << 50LL << " Rupees Zero Only /-";
        QTest::newRow("whole, 0.51") << "whole" << 51LL << " Rupees One Only /-";
        QTest::newRow("whole, 1.50 to even") << "whole" << 150LL << " Rupees Two Only /-";
        QTest::newRow("as typed, 10.00") << "as typed" << 1000LL << " Ten Rupees Only /-";
        QTest::newRow("as typed, 10.50") << "as typed" << 1050LL << " Ten Rupees and Fifty Paise Only /-";
        QTest::newRow("as typed, 10.05") << "as typed" << 1005LL << " Ten Rupees and Five Paise Only /-";
        QTest::newRow("as typed, 43.45")
            << "as typed" << 4345LL << " Forty Three Rupees and Forty Five Paise Only /-";
        QTest::newRow("invoice, 118") << "invoice" << 11800LL << "  One Hundred and Eighteen Rupees Only /- ";
        QTest::newRow("invoice, 2940")
            << "invoice" << 294000LL << "  Two Thousand Nine Hundred and Forty Rupees Only /- ";
    }
    void wrappings()
    {
        QFETCH(QString, wrapping);
        QFETCH(qint64, paise);
        QFETCH(QString, words);
        const Money amount = Money::fromPaise(paise);
        const QString said = wrapping == "whole"      ? rupeesWordsWhole(amount)
                             : wrapping == "as typed" ? rupeesWordsAsTyped(amount)
                                                      : rupeesWordsInvoice(amount);
        QCOMPARE(said, words);
    }
};

VORANTIK_TEST(TestAmountInWords)
#include "tst_words.moc"
