#include "common/testdb.h"
#include "common/testmain.h"
#include "ordersfixture.h"
#include "reports/report_data.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

/// The data side of the reports: value formats, the data command's hierarchy and the letterhead settings.
class TestReportData : public QObject
{
    Q_OBJECT
private slots:
    void formats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QVariant() << "0.00"
                              << "";
        QTest::newRow("null text") << QVariant(QMetaType(QMetaType::QString)) << ""
                                   << "";
        QTest::newRow("blank text") << QVariant("   ") << "0.00"
                                    << "";
        QTest::newRow("amount as text") << QVariant("1234.5") << "0.00"
                                        << "1234.50";
        QTest::newRow("whole number") << QVariant(qlonglong(150)) << "0.00"
                                      << "150.00";
        QTest::newRow("half away from zero") << QVariant("2.675") << "0.00"
                                             << "2.68";
        QTest::newRow("double half") << QVariant(2.675) << "0.00"
                                     << "2.68";
        QTest::newRow("double sum") << QVariant(0.1 + 0.2) << "0.00"
                                    << "0.30";
        QTest::newRow("carry") << QVariant("999.995") << "0.00"
                               << "1000.00";
        QTest::newRow("negative") << QVariant("-12.5") << "0.00"
                                  << "-12.50";
        QTest::newRow("no minus zero") << QVariant("-0.004") << "0.00"
                                       << "0.00";
        QTest::newRow("whole, half up") << QVariant("2.5") << "0"
                                        << "3";
        QTest::newRow("whole, negative half") << QVariant("-2.5") << "0"
                                              << "-3";
        QTest::newRow("three places") << QVariant("1.2") << "0.000"
                                      << "1.200";
        QTest::newRow("text that is no number") << QVariant("N") << "0.00"
                                                << "N";
        QTest::newRow("plain amount as stored") << QVariant("1234.50") << ""
                                                << "1234.50";
        QTest::newRow("plain double") << QVariant(12.5) << "text"
                                      << "12.5";
        QTest::newRow("plain date") << QVariant(QDate(2026, 3, 5)) << ""
                                    << "05/03/2026";
        QTest::newRow("plain ISO text date") << QVariant("2026-03-05") << ""
                                             << "05/03/2026";
        QTest::newRow("plain midnight") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))) << ""
                                        << "05/03/2026";
        QTest::newRow("plain date-time") << QVariant("2026-03-05 14:05:09") << ""
                                         << "05/03/2026 14:05:09";
        QTest::newRow("plain code that looks odd") << QVariant("2026-27") << ""
                                                   << "2026-27";
        QTest::newRow("date format") << QVariant("2026-03-05T00:00:00") << "dd/MM/yyyy"
                                     << "05/03/2026";
        QTest::newRow("date month first") << QVariant(QDate(2024, 3, 5)) << "MM/dd/yyyy"
                                          << "03/05/2024";
        QTest::newRow("date shown form") << QVariant("05/03/2026") << "dd/MM/yyyy"
                                         << "05/03/2026";
        QTest::newRow("integer plain") << QVariant(42) << ""
                                       << "42";
    }
    void formats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QVERIFY(isReportFormat(format));
        QCOMPARE(formatReportValue(value, format), text);
    }

    void placeholders()
    {
        QCOMPARE(sqlPlaceholders("SELECT * FROM T WHERE A = :Param1 AND B >= :From AND C <= :From"),
                 QStringList({"Param1", "From"}));
        QCOMPARE(sqlPlaceholders("SELECT ':NotOne', X::text, '10:30' FROM T WHERE D = :Day"),
                 QStringList({"Day"}));
    }

    void hierarchy()
    {
        TestDb t;
        REQUIRE_DB(t);
        OrdersFixture::createTables(t.db());
        OrdersFixture::addOrder(t.db(), 1, QDate(2026, 3, 1), "ALPHA", QVariant(), 2);
        OrdersFixture::addOrder(t.db(), 2, QDate(2026, 3, 2), "BETA", QVariant(), 0);
        OrdersFixture::addOrder(t.db(), 3, QDate(2026, 3, 3), "GAMMA", QVariant(), 3);
        // A line of no order of the period belongs to nobody.
        OrdersFixture::addOrder(t.db(), 9, QDate(2026, 1, 1), "OLD", QVariant(), 1);

        const ReportData data =
            runReportCommand(OrdersFixture::command(), {{":FromDate", QDate(2026, 3, 1)}});
        QCOMPARE(data.levelNames, QStringList({"Com_Orders", "Com_Lines"}));
        QCOMPARE(data.columns.at(1), QStringList({"ORDER_NO", "LINE_NO", "DESCRIPTION", "QTY", "AMOUNT"}));
        QCOMPARE(data.rows.size(), 3);
        QCOMPARE(data.rows.at(0).children.size(), 2);
        QCOMPARE(data.rows.at(1).children.size(), 0);
        QCOMPARE(data.rows.at(2).children.size(), 3);
        QCOMPARE(data.rows.at(2).children.at(1).value("description").toString(), QString("ITEM 3-02"));
        QCOMPARE(Money::fromVariant(data.rows.at(2).children.at(1).value("AMOUNT")),
                 OrdersFixture::amountOf(3, 2));
        QVERIFY(data.rows.at(0).value("REMARKS").isNull());
        QCOMPARE(data.levelWith("amount"), 1);
        QCOMPARE(data.levelWith("ORDER_NO", 1), 1);
        QCOMPARE(data.levelWith("NOPE"), -1);
    }

    void commandFaults_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("relateTo");
        QTest::addColumn<QString>("message");
        QTest::newRow("parameter not given")
            << "SELECT ORDER_NO FROM RPT_TEST_LINE WHERE QTY > :MinQty"
            << "ORDER_NO"
            << "The command Com_Lines needs the parameter MinQty, which was not given.";
        QTest::newRow("failing SQL") << "SELECT ORDER_NO FROM RPT_NO_SUCH_TABLE"
                                     << "ORDER_NO"
                                     << "The command Com_Lines failed: ";
        QTest::newRow("relation column missing")
            << "SELECT LINE_NO FROM RPT_TEST_LINE"
            << "ORDER_NO"
            << "The command Com_Lines relates by ORDER_NO, which is none of its "
               "columns.";
        QTest::newRow("parent column missing")
            << "SELECT ORDER_NO FROM RPT_TEST_LINE"
            << "ORDER_ID"
            << "relates by ORDER_ID, which is no column of the level above.";
    }
    void commandFaults()
    {
        QFETCH(QString, sql);
        QFETCH(QString, relateTo);
        QFETCH(QString, message);
        TestDb t;
        REQUIRE_DB(t);
        OrdersFixture::createTables(t.db());
        ReportCommand c = OrdersFixture::command();
        c.levels[1].sql = sql;
        c.levels[1].relate = {{relateTo, "ORDER_NO"}};
        QString error;
        try {
            runReportCommand(c, {{"FromDate", QDate(2026, 3, 1)}});
        } catch (const ReportError &e) {
            error = e.text();
        } catch (const DbError &e) {
            error = e.text();
        }
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void letterheadFromSettings()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("vorantik.ini");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Written as an office would: an unquoted address with commas, a logo beside the file.
            f.write("[letterhead]\nfirm_name=DELVOR ORBILEX TRAVELS\naddress=12, Harbour Road, Kochi 682001\n"
                    "web=www.example.in\nemail=office@example.in\ngstin=32ABCDE1234F1Z5\npan=ABCDE1234F\n"
                    "city=Kochi\nlogo=images/logo.png\nbackground=/srv/letterhead/watermark.png\n");
        }
        const Letterhead l = readLetterhead(QSettings(file, QSettings::IniFormat));
        QCOMPARE(l.field("FIRM_NAME"), QString("DELVOR ORBILEX TRAVELS"));
        QCOMPARE(l.field("address"), QString("12, Harbour Road, Kochi 682001"));
        QCOMPARE(l.field("WEB_EMAIL"), QString("Web : www.example.in   E-mail : office@example.in"));
        QCOMPARE(l.field("TAX_NUMBERS"), QString("GSTIN : 32ABCDE1234F1Z5   PAN : ABCDE1234F"));
        QCOMPARE(l.field("SIGNATURE"), QString("DELVOR ORBILEX TRAVELS"));
        QCOMPARE(l.field("CONTACTS"), QString());
        QCOMPARE(l.field("LOGO"), QDir(dir.path()).filePath("images/logo.png"));
        QCOMPARE(l.field("BACKGROUND"), QString("/srv/letterhead/watermark.png"));
        QVERIFY(l.field("NOPE").isNull());
    }
};

VORANTIK_TEST(TestReportData)
#include "tst_reportdata.moc"
