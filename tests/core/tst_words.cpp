#include "common/testmain.h"
#include "core/words.h"

#include <QTest>
#include <limits>
#include <stdexcept>

static Money parsedMoney(const char *text)
{
    const std::optional<Money> v = Money::parse(QString::fromLatin1(text));
    if (!v)
        qFatal("no amount: %s", text);
    return *v;
}

class TestAmountInWords : public QObject
{
    Q_OBJECT
private slots:
    void words_data()
    {
        QTest::addColumn<Money>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << parsedMoney("0") << "";
        QTest::newRow("20") << parsedMoney("20") << "Twenty";
        QTest::newRow("21") << parsedMoney("21") << "Twenty One";
        QTest::newRow("40") << parsedMoney("40") << "Forty";
        QTest::newRow("49") << parsedMoney("49") << "Forty Nine";
        QTest::newRow("forty in every group")
            << parsedMoney("404040440") << "Forty Crore Forty Lakh Forty Thousand Four Hundred and Forty";
        QTest::newRow("110") << parsedMoney("110") << "One Hundred and Ten";
        QTest::newRow("1050") << parsedMoney("1050") << "One Thousand and Fifty";
        QTest::newRow("1500") << parsedMoney("1500") << "One Thousand Five Hundred";
        QTest::newRow("100500") << parsedMoney("100500") << "One Lakh and Five Hundred";
        QTest::newRow("101000") << parsedMoney("101000") << "One Lakh One Thousand";
        QTest::newRow("125410") << parsedMoney("125410")
                                << "One Lakh Twenty Five Thousand Four Hundred and Ten";
        QTest::newRow("one crore") << parsedMoney("10000000") << "One Crore";
        QTest::newRow("crore and fifty") << parsedMoney("10000050") << "One Crore and Fifty";
        QTest::newRow("crore one hundred") << parsedMoney("10000100") << "One Crore One Hundred";
        QTest::newRow("int max")
            << parsedMoney("2147483647")
            << "Two Hundred and Fourteen Crore Seventy Four Lakh Eighty Three Thousand Six "
               "Hundred and Forty Seven";
        // Past the 32-bit whole numbers, up to the largest amount a row stores.
        QTest::newRow("int max + 1")
            << parsedMoney("2147483648")
            << "Two Hundred and Fourteen Crore Seventy Four Lakh Eighty Three Thousand Six "
               "Hundred and Forty Eight";
        QTest::newRow("largest whole stored")
            << parsedMoney("9999999999")
            << "Nine Hundred and Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred and "
               "Ninety Nine";
        QTest::newRow("largest stored") << parsedMoney("9999999999.99") << "One Thousand Crore";
        QTest::newRow("thousand crore and fifty")
            << parsedMoney("10000000050") << "One Thousand Crore and Fifty";
        QTest::newRow("crore crore") << parsedMoney("100000000000000") << "One Crore Crore";
        QTest::newRow("0.49") << parsedMoney("0.49") << "";
        QTest::newRow("0.51") << parsedMoney("0.51") << "One";
        QTest::newRow("whole before split") << parsedMoney("9999999.5") << "One Crore";
        QTest::newRow("99") << parsedMoney("99") << "Ninety Nine";
        QTest::newRow("100 no and") << parsedMoney("100") << "One Hundred";
        QTest::newRow("1099") << parsedMoney("1099") << "One Thousand and Ninety Nine";
        QTest::newRow("1100") << parsedMoney("1100") << "One Thousand One Hundred";
        QTest::newRow("lakh compares with 999")
            << parsedMoney("100999") << "One Lakh and Nine Hundred and Ninety Nine";
        QTest::newRow("101999") << parsedMoney("101999")
                                << "One Lakh One Thousand Nine Hundred and Ninety Nine";
        QTest::newRow("2.5 to even") << parsedMoney("2.5") << "Two";
        QTest::newRow("3.5 to even") << parsedMoney("3.5") << "Four";
    }
    void words()
    {
        QFETCH(Money, amount);
        QFETCH(QString, words);
        QCOMPARE(Amount_InWords(amount), words);
    }

    void outOfRange()
    {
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
        QTest::newRow("rounded, 150.50 to even")
            << "rounded" << 15050LL << " One Hundred and Fifty Rupees Only /-";
        QTest::newRow("rounded, 0.00") << "rounded" << 0LL << "  Rupees Only /-";
        QTest::newRow("as typed, 10.00") << "as typed" << 1000LL << " Ten Rupees Only /-";
        QTest::newRow("as typed, 10.50") << "as typed" << 1050LL << " Ten Rupees and Fifty Paise Only /-";
        QTest::newRow("as typed, 10.05") << "as typed" << 1005LL << " Ten Rupees and Five Paise Only /-";
        QTest::newRow("as typed, 0.05 names no rupees")
            << "as typed" << 5LL << " Zero Rupees and Five Paise Only /-";
        QTest::newRow("as typed, 0.99") << "as typed" << 99LL << " Zero Rupees and Ninety Nine Paise Only /-";
        QTest::newRow("as typed, 43.45")
            << "as typed" << 4345LL << " Forty Three Rupees and Forty Five Paise Only /-";
        QTest::newRow("rupees first as typed, 2940")
            << "rupees first as typed" << 294000LL << " Rupees Two Thousand Nine Hundred and Forty Only /-";
        QTest::newRow("rupees first as typed, 1940.50")
            << "rupees first as typed" << 194050LL
            << " Rupees One Thousand Nine Hundred and Forty and Paise Fifty Only /-";
        QTest::newRow("rupees first as typed, 0.25 names no rupees")
            << "rupees first as typed" << 25LL << " Rupees Zero and Paise Twenty Five Only /-";
        QTest::newRow("rupees first as typed, 0.00")
            << "rupees first as typed" << 0LL << " Rupees Zero Only /-";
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
        const QString said = wrapping == "whole"                   ? rupeesThenWords(amount)
                             : wrapping == "rounded"               ? wordsThenRupees(amount)
                             : wrapping == "as typed"              ? rupeesWordsAsTyped(amount)
                             : wrapping == "rupees first as typed" ? rupeesThenWordsAsTyped(amount)
                                                                   : rupeesWordsInvoice(amount);
        QCOMPARE(said, words);
    }
};

VORANTIK_TEST(TestAmountInWords)
#include "tst_words.moc"
