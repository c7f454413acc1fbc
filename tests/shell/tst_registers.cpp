#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/db.h"
#include "dutysheets/frm_DutySheet_Details.h"
#include "ratecharts/frm_RateChart_2_Details.h"
#include "registration/frm_Customer.h"
#include "registration/frm_Vehicle_Registration.h"

#include <QTest>
#include <functional>
#include <memory>

/// A window whose pick lists come from master registers says, when it opens on a new database, which of them
/// are still empty, and opens all the same.
class TestRegisters : public QObject
{
    Q_OBJECT

    using Make = std::function<QWidget *()>;

    static QString brand() { return QStringLiteral(" MASTER -> VEHICLE BRAND ( AC / NON-AC ) TYPE"); }
    static QString fuel() { return QStringLiteral(" MASTER -> FUEL MASTER"); }
    static QString colour() { return QStringLiteral(" MASTER -> VEHICLE COLORS"); }
    static QString tourType() { return QStringLiteral(" MASTER -> TOUR TYPE"); }

private slots:
    void emptyRegistersNamed_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QStringList>("fill");
        QTest::addColumn<QStringList>("named");
        const Make vehicle = [] { return new frm_Vehicle_Registration(1, "RAVI MOTORS"); };
        const Make chart2 = [] {
            return new frm_RateChart_2_Details(RateChartParty{1, "RAVI MOTORS"}, nullptr);
        };
        const Make tourLine = [] { return new frm_DutySheet_Details(DutySheetContext{}); };
        const Make customer = [] { return new frm_Customer; };
        const QString addFuel = "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE) VALUES (1, 'DIESEL')";
        const QString addColour = "INSERT INTO MST_VEHICLECOLOR (COLOR_ID, COLOR_NAME) VALUES (1, 'WHITE')";
        const QString addBrand =
            "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (1, 'INNOVA')";
        const QString addTour =
            "INSERT INTO MST_TOURTYPE (TOURTYPE_ID, TOUR_TYPE, SHORT_CODE) VALUES (1, 'LOCAL', 'LOC')";
        QTest::newRow("vehicle, new database")
            << vehicle << QStringList{} << QStringList{brand(), fuel(), colour()};
        QTest::newRow("vehicle, fuel filled")
            << vehicle << QStringList{addFuel} << QStringList{brand(), colour()};
        QTest::newRow("vehicle, all filled")
            << vehicle << QStringList{addFuel, addColour, addBrand} << QStringList{};
        QTest::newRow("rate chart entry")
            << chart2 << QStringList{addColour} << QStringList{brand(), fuel(), tourType()};
        QTest::newRow("tour line") << tourLine << QStringList{} << QStringList{tourType()};
        QTest::newRow("tour line, filled") << tourLine << QStringList{addTour} << QStringList{};
        // The party type has its assumed row; the states and the invoice accounts start empty.
        QTest::newRow("customer") << customer << QStringList{}
                                  << QStringList{" MASTER -> STATE MAINTENANCE",
                                                 " MASTER -> BANK DETAILS FOR INVOICE"};
    }
    void emptyRegistersNamed()
    {
        QFETCH(Make, make);
        QFETCH(QStringList, fill);
        QFETCH(QStringList, named);
        TestDb t;
        REQUIRE_DB(t);
        for (const QString &sql : fill)
            Db::exec(t.db(), sql);
        MessageSpy spy;
        std::unique_ptr<QWidget> w(make());
        QVERIFY(spy.records.isEmpty()); // said when it shows, not while it is built
        w->show();
        QVERIFY(w->isVisible());
        if (qEnvironmentVariableIsSet("VORANTIK_GRAB_DIR"))
            w->grab().save(qEnvironmentVariable("VORANTIK_GRAB_DIR") + "/" + w->objectName() + ".png");
        if (named.isEmpty()) {
            QVERIFY2(spy.records.isEmpty(), qPrintable(spy.texts().join("|")));
            return;
        }
        QCOMPARE(spy.records.size(), 1);
        QStringList lines = spy.last().split("\r\n");
        QCOMPARE(lines.takeFirst(),
                 QString("THE LISTS OF THIS WINDOW ARE EMPTY UNTIL THESE MASTERS ARE FILLED ...."));
        QCOMPARE(lines, named);
        // Once: showing the window again says nothing more.
        w->hide();
        w->show();
        QCOMPARE(spy.records.size(), 1);
    }
};

VORANTIK_TEST(TestRegisters)
#include "tst_registers.moc"
