#include "common/testmain.h"
#include "dutysheets/sms_data.h"
#include "localgateway.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

static Sms::Settings gatewaySettings(const QString &address)
{
    Sms::Settings s;
    s.address = address;
    s.account = "bexlowun";
    s.password = "s3cr&t+pw";
    s.entityId = "1201159143618371234";
    s.senderId = "QORVEN";
    s.templateBooking = "1207161000000000001";
    s.templateAssignment = "1207161000000000002";
    s.templateDocNo = "1207161000000000003";
    s.contact1 = "9437011111";
    s.contact2 = "9437022222";
    s.timeoutSeconds = 5;
    return s;
}

static Sms::SheetValues sheetValues()
{
    Sms::SheetValues v;
    v.regdNo = "OD02/AB+1234";
    v.brand = "DZIRE <AC>";
    v.drvName = "SURESH";
    v.drvMobile = "9437000001";
    v.billPhone = "9437100100";
    v.paxName = "P K <MISHRA> 100%";
    v.paxMobile = "9861012345";
    v.docDate = "04/05/2026";
    v.docNo = "17";
    return v;
}

class TestSms : public QObject
{
    Q_OBJECT
private slots:
    void texts()
    {
        const auto s = gatewaySettings("sms.example.in");
        const auto v = sheetValues();
        QCOMPARE(Sms::bookingText(v, s),
                 QString("Dear Guest Vehicle Regd NO : OD02/AB+1234(DZIRE <AC>) is Booked, Driver Name : "
                         "SURESH(9437000001) - PEDRIS TOURS & TRAVELS (9437011111,9437022222)"));
        QCOMPARE(Sms::assignmentText(v, s),
                 QString("Your are Assigned with Passenger Name : P K <MISHRA> 100%(9861012345), Travel DT : "
                         "04/05/2026 - PEDRIS TOURS & TRAVELS (9437011111,9437022222)"));
        QCOMPARE(
            Sms::docNoText(v, s),
            QString("Your DocNO is 17 for Passenger Name : P K <MISHRA> 100%(9861012345) - PEDRIS TOURS & "
                    "TRAVELS (9437011111,9437022222)"));
        Sms::SheetValues noDriver = v;
        noDriver.drvName.clear();
        noDriver.drvMobile.clear();
        QVERIFY(Sms::bookingText(noDriver, s).contains(" is Booked, Driver Name : () - PEDRIS"));
    }

    void settingsAndAddress()
    {
        QTemporaryDir dir;
        QSettings empty(dir.filePath("sms.ini"), QSettings::IniFormat);
        qunsetenv("VORANTIK_SMS_PASSWORD");
        Sms::Settings s = Sms::readSettings(empty);
        QCOMPARE(s.account, QString("bexlowun"));
        QCOMPARE(s.senderId, QString("QORVEN"));
        QCOMPARE(s.password, QString());
        QCOMPARE(Sms::addressProblem(s).value_or(QString()),
                 QString("SMS GATEWAY ADDRESS IS NOT SET IN THE SETTINGS ...."));
        empty.setValue("sms/password", "from-file");
        qputenv("VORANTIK_SMS_PASSWORD", "from-env");
        QCOMPARE(Sms::readSettings(empty).password, QString("from-env"));
        qunsetenv("VORANTIK_SMS_PASSWORD");
        QCOMPARE(Sms::readSettings(empty).password, QString("from-file"));

        s = gatewaySettings("sms.example.in");
        QVERIFY(!Sms::addressProblem(s));
        QCOMPARE(Sms::requestUrl(s, {"T", "9861012345", "x"}).scheme(), QString("https"));
        s.address = "http://sms.example.in";
        QCOMPARE(Sms::addressProblem(s).value_or(QString()),
                 QString("SMS GATEWAY ADDRESS MUST BEGIN WITH https:// ...."));
        s.address = "http://127.0.0.1:8080";
        QVERIFY(!Sms::addressProblem(s));
    }

    void recipients_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("sent");
        QTest::newRow("blank") << "   " << Sms::BlankNumbers << "";
        QTest::newRow("one number") << " 9861012345 "
                                    << ""
                                    << "9861012345";
        QTest::newRow("two numbers") << "9861012345, 9437000001"
                                     << ""
                                     << "9861012345,9437000001";
        QTest::newRow("empty entry dropped") << ",9861012345,,"
                                             << ""
                                             << "9861012345";
        QTest::newRow("nine digits") << "986101234"
                                     << "CANNOT SEND SMS AS MOBILE NO 986101234 IS NOT OF 10 DIGITS ...."
                                     << "";
        QTest::newRow("eleven digits") << "98610123456"
                                       << "CANNOT SEND SMS AS MOBILE NO 98610123456 IS NOT OF 10 DIGITS ...."
                                       << "";
        QTest::newRow("a key smuggled in")
            << "9861012345&senderid=EVIL"
            << "CANNOT SEND SMS AS MOBILE NO 9861012345&senderid=EVIL IS NOT OF 10 "
               "DIGITS ...."
            << "";
    }
    void recipients()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, sent);
        QCOMPARE(Sms::checkRecipients(typed).value_or(QString()), refusal);
        if (refusal.isEmpty())
            QCOMPARE(Sms::normalisedRecipients(typed), sent);
    }

    // Snd_SMS through a gateway on this computer: three requests, each with the seven keys in order and every
    // value arriving exactly as built.
    void allTextsThroughTheGateway()
    {
        LocalGateway gw;
        QVERIFY(gw.listening());
        const auto s = gatewaySettings(gw.address());
        Sms::SheetValues v = sheetValues();
        v.paxName = "RAVI & CO =1+1 #7?"; // a typed "&" must not add a key
        const auto outcome = Sms::send(s, Sms::allTexts(v, s));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(gw.targets.size(), 3);
        const QStringList order{"user", "password", "entityid", "tempid", "mobiles", "sms", "senderid"};
        for (const QString &t : gw.targets) {
            QVERIFY(t.startsWith("/sendsms.jsp?user="));
            QCOMPARE(LocalGateway::keys(t), order);
            QCOMPARE(LocalGateway::value(t, "user"), QString("bexlowun"));
            QCOMPARE(LocalGateway::value(t, "password"), QString("s3cr&t+pw"));
            QCOMPARE(LocalGateway::value(t, "entityid"), QString("1201159143618371234"));
            QCOMPARE(LocalGateway::value(t, "senderid"), QString("QORVEN"));
            QVERIFY(!t.contains(' '));
        }
        QCOMPARE(LocalGateway::value(gw.targets.at(0), "tempid"), s.templateBooking);
        QCOMPARE(LocalGateway::value(gw.targets.at(0), "mobiles"),
                 QString("9861012345,9437100100,9437022222"));
        QCOMPARE(LocalGateway::value(gw.targets.at(0), "sms"), Sms::bookingText(v, s));
        QCOMPARE(LocalGateway::value(gw.targets.at(1), "tempid"), s.templateAssignment);
        QCOMPARE(LocalGateway::value(gw.targets.at(1), "mobiles"), QString("9437000001"));
        QCOMPARE(
            LocalGateway::value(gw.targets.at(1), "sms"),
            QString("Your are Assigned with Passenger Name : RAVI & CO =1+1 #7?(9861012345), Travel DT : "
                    "04/05/2026 - PEDRIS TOURS & TRAVELS (9437011111,9437022222)"));
        QCOMPARE(LocalGateway::value(gw.targets.at(2), "tempid"), s.templateDocNo);
        QCOMPARE(LocalGateway::value(gw.targets.at(2), "sms"), Sms::docNoText(v, s));
        // On the wire the escapes of the system's table, and blanks as %20.
        const QString booking = gw.targets.at(0);
        QVERIFY(booking.contains("OD02%2FAB%2B1234"));
        QVERIFY(booking.contains("PEDRIS%20TOURS%20%26%20TRAVELS"));
        QVERIFY(gw.targets.at(1).contains("RAVI%20%26%20CO%20%3D1%2B1%20%237%3F"));
        QVERIFY(booking.contains("password=s3cr%26t%2Bpw&"));
    }

    void gatewayFailures()
    {
        LocalGateway gw;
        auto s = gatewaySettings(gw.address());
        const auto v = sheetValues();

        gw.status = 500;
        auto outcome = Sms::send(s, Sms::bookingToSheet(v, s));
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.error, QString("SMS NOT SENT : THE SMS GATEWAY ANSWERED HTTP 500 Failed"));

        // The first text goes, the second is refused: the message says which.
        gw.targets.clear();
        gw.status = 200;
        Sms::Settings badTemplate = s;
        auto messages = Sms::passengerTo("9437000001", v, badTemplate);
        messages[1].mobiles = "12345";
        outcome = Sms::send(badTemplate, messages);
        QVERIFY(!outcome.ok);
        QCOMPARE(gw.targets.size(), 1);
        QVERIFY(outcome.error.endsWith("(TEXT 2 OF 2; THE TEXTS BEFORE IT WERE SENT)"));

        gw.answer = false;
        s.timeoutSeconds = 1;
        outcome = Sms::send(s, Sms::bookingTo("9861012345", v, s));
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.error, QString("SMS NOT SENT : THE SMS GATEWAY DID NOT ANSWER WITHIN 1 SECONDS"));

        // A gateway that is down: the reason is told, the password and the query never.
        QString downAddress;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            downAddress = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
        }
        s = gatewaySettings(downAddress);
        outcome = Sms::send(s, Sms::bookingToSheet(v, s));
        QVERIFY(!outcome.ok);
        QVERIFY(outcome.error.startsWith("SMS NOT SENT : THE SMS GATEWAY COULD NOT BE REACHED : "));
        QVERIFY(!outcome.error.contains("s3cr"));
        QVERIFY(!outcome.error.contains("password"));

        s.address = "http://sms.example.in";
        outcome = Sms::send(s, Sms::bookingToSheet(v, s));
        QCOMPARE(outcome.error, QString("SMS GATEWAY ADDRESS MUST BEGIN WITH https:// ...."));
    }
};

VORANTIK_TEST(TestSms)
#include "tst_sms.moc"
