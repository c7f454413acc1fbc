#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "registration/frm_LstCustomers.h"
#include "registration/frm_LstDrivers.h"
#include "registration/frm_LstVO.h"
#include "registration/frm_LstVehicles.h"
#include "shell/picker.h"
#include "tst_lists_fixtures.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

/// The lists of customers, owners, vehicles and drivers registered between two dates: the period's bounds,
/// the summaries and counts, the owner scope, the export file and a query that fails.
class TestLists : public QObject
{
    Q_OBJECT

    static QDate d() { return QDate(2026, 5, 10); }

    static std::unique_ptr<ListWindow> make(const QString &name)
    {
        if (name == "frm_LstCustomers")
            return std::make_unique<frm_LstCustomers>();
        if (name == "frm_LstVO")
            return std::make_unique<frm_LstVO>();
        if (name == "frm_LstVehicles")
            return std::make_unique<frm_LstVehicles>();
        return std::make_unique<frm_LstDrivers>();
    }

    static void show(ListWindow &w, const QDate &from, const QDate &to)
    {
        w.txt_FrmDate->setDate(from);
        w.txt_ToDate->setDate(to);
        w.Cmd_Show->click();
    }

    // Four records of each register, made the day before d, on d and on the two days after.
    static void registered()
    {
        RegFixture::partyType(1, "CORPORATE");
        RegFixture::brand(1, "INNOVA");
        RegFixture::fuel(1, "DIESEL");
        RegFixture::color(1, "WHITE");
        RegFixture::owner(100, "FLEET OWNER", 1, d().addDays(-30));
        for (int i = 1; i <= 4; ++i) {
            const QDate on = d().addDays(i - 2);
            RegFixture::customer(i, "CUSTOMER " + QString::number(i), 1, on);
            RegFixture::owner(i, "OWNER " + QString::number(i), 1, on);
            RegFixture::vehicle(i, 100, "KA01AA000" + QString::number(i), 1, 1, 1, "Y", on);
            RegFixture::driver(i, 100, "DRIVER " + QString::number(i), "970000000" + QString::number(i), on);
        }
    }

private slots:
    void init() { Clock::setFixed(QDateTime(d(), QTime(9, 0))); }
    void cleanup() { Clock::setFixed(QDateTime()); }

    void periodBounds_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("idColumn");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("ids");
        const QList<QPair<QString, int>> lists = {
            {"frm_LstCustomers", 2}, {"frm_LstVO", 2}, {"frm_LstVehicles", 4}, {"frm_LstDrivers", 4}};
        for (const auto &[name, col] : lists) {
            const QByteArray n = name.toLatin1();
            QTest::newRow(n + ": both days included") << name << col << 0 << 1 << QStringList{"3", "2"};
            QTest::newRow(n + ": one day") << name << col << 0 << 0 << QStringList{"2"};
            QTest::newRow(n + ": from after to") << name << col << 1 << 0 << QStringList{};
            QTest::newRow(n + ": latest first") << name << col << -1 << 2 << QStringList{"4", "3", "2", "1"};
        }
    }
    void periodBounds()
    {
        QFETCH(QString, window);
        QFETCH(int, idColumn);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, ids);
        TestDb t;
        REQUIRE_DB(t);
        registered();
        auto w = make(window);
        QCOMPARE(w->txt_FrmDate->date(), d());
        QCOMPARE(w->txt_ToDate->date(), d());
        MessageSpy spy;
        show(*w, d().addDays(from), d().addDays(to));
        QCOMPARE(RegFixture::column(w->Grid1, idColumn), ids);
        QVERIFY(spy.records.isEmpty());
    }

    void customerSummaryAndTotal()
    {
        TestDb t;
        REQUIRE_DB(t);
        RegFixture::partyType(1, "CORPORATE");
        RegFixture::partyType(2, "INDIVIDUAL");
        RegFixture::customer(1, "A", 1, d());
        RegFixture::customer(2, "B", 1, d().addDays(1));
        RegFixture::customer(3, "C", 2, d());
        RegFixture::customer(4, "D", 9, d(), "9000000004", "CBPT"); // its party type row is gone
        RegFixture::customer(5, "E", 1, d().addDays(2));
        frm_LstCustomers w;
        QCOMPARE(w.lbl_TotlNOs->text(),
                 QString(" TOTAL NOS OF CUSTOMER BETWEEN 10/05/2026 - 10/05/2026 : 0"));
        QCOMPARE(RegFixture::column(w.Grid2, 2), QStringList{});
        QCOMPARE(w.Grid2->text(0, 2), QString("0"));
        show(w, d(), d().addDays(1));
        QCOMPARE(RegFixture::column(w.Grid2, 1), (QStringList{"", "CORPORATE", "INDIVIDUAL"}));
        QCOMPARE(RegFixture::column(w.Grid2, 2), (QStringList{"1", "2", "1"}));
        QCOMPARE(w.lbl_TotlNOs->text(),
                 QString(" TOTAL NOS OF CUSTOMER BETWEEN 10/05/2026 - 11/05/2026 : 4"));
        QCOMPARE(RegFixture::column(w.Grid1, 3), (QStringList{"B", "D", "C", "A"}));
        QCOMPARE(w.Grid1->text(1, 12), QString(" - "));
        QCOMPARE(w.Grid1->text(1, 11), QString("10/05/2026 - CLERK"));
        show(w, d().addDays(5), d().addDays(6));
        QCOMPARE(w.Grid1->rowCount(), 1);
        QCOMPARE(w.Grid2->text(0, 2), QString("0"));
        QCOMPARE(w.lbl_TotlNOs->text(),
                 QString(" TOTAL NOS OF CUSTOMER BETWEEN 15/05/2026 - 16/05/2026 : 0"));
    }

    void ownerCounts()
    {
        TestDb t;
        REQUIRE_DB(t);
        RegFixture::partyType(1, "CORPORATE");
        RegFixture::brand(1, "INNOVA");
        RegFixture::owner(1, "RAVI MOTORS", 1, d());
        RegFixture::owner(2, "SRI CABS", 1, d());
        RegFixture::owner(3, "NO TYPE", 5, d());
        RegFixture::vehicle(1, 1, "KA01", 1, 1, 1, "Y", d().addDays(-9));
        RegFixture::vehicle(2, 1, "KA02", 1, 1, 1, "N", d().addDays(-9)); // inactive vehicles count too
        RegFixture::driver(1, 1, "A", "9700000001", d().addDays(-9));
        RegFixture::driver(2, 1, "B", "9700000002", d().addDays(-9));
        RegFixture::driver(3, 1, "C", "9700000003", d().addDays(-9));
        frm_LstVO w;
        show(w, d(), d());
        QCOMPARE(RegFixture::column(w.Grid1, 1), (QStringList{"1", "2", "3"}));
        QCOMPARE(RegFixture::column(w.Grid1, 3), (QStringList{"NO TYPE", "SRI CABS", "RAVI MOTORS"}));
        QCOMPARE(RegFixture::column(w.Grid1, 6), (QStringList{"0", "0", "2"}));
        QCOMPARE(RegFixture::column(w.Grid1, 7), (QStringList{"0", "0", "3"}));
        QCOMPARE(RegFixture::column(w.Grid2, 1), (QStringList{"", "CORPORATE"}));
        QCOMPARE(RegFixture::column(w.Grid2, 2), (QStringList{"1", "2"}));
    }

    void vehicleOwnerScope()
    {
        TestDb t;
        REQUIRE_DB(t);
        RegFixture::partyType(1, "CORPORATE");
        RegFixture::brand(1, "INNOVA");
        RegFixture::brand(2, "DZIRE");
        RegFixture::fuel(1, "DIESEL");
        RegFixture::color(1, "WHITE");
        RegFixture::owner(1, "RAVI MOTORS", 1, d());
        RegFixture::owner(2, "SRI CABS", 1, d());
        RegFixture::vehicle(1, 1, "KA01", 1, 1, 1, "Y", d());
        RegFixture::vehicle(2, 2, "KA02", 2, 1, 1, "N", d());
        RegFixture::vehicle(3, 2, "KA03", 2, 8, 1, "Y", d()); // its fuel row is gone
        frm_LstVehicles w;
        QCOMPARE(w.lbl_TotlNOs->text(),
                 QString(" TOTAL NOS OF VEHICLE REGISTERED BETWEEN 10/05/2026 - 10/05/2026 : 0"));
        // Picked in the owner picker: the owner's id and name arrive, the list waits for "&Show Record".
        QCOMPARE(Picker::handBack("frm_Search_VehicleOwner", frm_LstVehicles::OwnerPickerCode, " 2"),
                 Picker::Outcome::HandedBack);
        QCOMPARE(w.txt_VOID->text(), QString(" 2"));
        QCOMPARE(w.lbl_VOName->text(), QString(" SRI CABS"));
        QCOMPARE(w.Grid1->rowCount(), 1);
        show(w, d(), d());
        QCOMPARE(RegFixture::column(w.Grid1, 4),
                 (QStringList{"3", "2", "1"})); // Option1 still selected: every owner
        w.Option2->setChecked(true);
        w.Cmd_Show->click();
        QCOMPARE(RegFixture::column(w.Grid1, 4), (QStringList{"3", "2"}));
        QCOMPARE(w.Grid1->rowCount(), 3);
        QCOMPARE(w.Grid1->text(2, 4), QString()); // the last row is blank again after a longer list
        QCOMPARE(w.Grid1->text(0, 7), QString());
        QCOMPARE(w.Grid1->text(0, 13), QString(" BY "));
        QCOMPARE(RegFixture::column(w.Grid2, 1), QStringList{"DZIRE"});
        QCOMPARE(RegFixture::column(w.Grid2, 2), QStringList{"2"});
        QCOMPARE(w.lbl_TotlNOs->text(),
                 QString(" TOTAL NOS OF VEHICLE REGISTERED BETWEEN 10/05/2026 - 10/05/2026 : 2"));
        w.txt_VOID->setText("");
        w.Cmd_Show->click();
        QCOMPARE(w.Grid1->rowCount(), 1);
        QCOMPARE(w.lbl_TotlNOs->text(),
                 QString(" TOTAL NOS OF VEHICLE REGISTERED BETWEEN 10/05/2026 - 10/05/2026 : 0"));
        w.txt_VOID->setText("1");
        QTest::keyClick(w.txt_VOID, Qt::Key_Return);
        QCOMPARE(w.lbl_VOName->text(), QString(" RAVI MOTORS"));
        w.txt_VOID->setText("77");
        QTest::keyClick(w.txt_VOID, Qt::Key_Return);
        QCOMPARE(w.lbl_VOName->text(), QString());
    }

    void driversPerOwnerName()
    {
        TestDb t;
        REQUIRE_DB(t);
        RegFixture::owner(1, "RAVI MOTORS", 1, d());
        RegFixture::owner(2, "RAVI MOTORS", 1, d()); // two owners of one name share a summary row
        RegFixture::owner(3, "SRI CABS", 1, d());
        RegFixture::driver(1, 1, "A", "9700000001", d());
        RegFixture::driver(2, 2, "B", "9700000002", d());
        RegFixture::driver(3, 3, "C", "9700000003", d());
        RegFixture::driver(4, 55, "D", "9700000004", d()); // its owner row is gone
        frm_LstDrivers w;
        QCOMPARE(w.lbl_TotlNOs->text(),
                 QString(" TOTAL NOS OF DRIVERS REGISTERED BETWEEN 10/05/2026 - 10/05/2026 : 0 "));
        show(w, d(), d());
        QCOMPARE(RegFixture::column(w.Grid1, 4), (QStringList{"4", "3", "2", "1"}));
        QCOMPARE(RegFixture::column(w.Grid2, 1), (QStringList{"", "RAVI MOTORS", "SRI CABS"}));
        QCOMPARE(RegFixture::column(w.Grid2, 2), (QStringList{"1", "2", "1"}));
        QCOMPARE(w.lbl_TotlNOs->text(),
                 QString(" TOTAL NOS OF DRIVERS REGISTERED BETWEEN 10/05/2026 - 10/05/2026 : 4"));
        QCOMPARE(Picker::handBack("frm_Search_VehicleOwner", frm_LstDrivers::OwnerPickerCode, " 3"),
                 Picker::Outcome::HandedBack);
        QCOMPARE(w.lbl_VOName->text(), QString(" SRI CABS"));
        w.Option2->setChecked(true);
        w.Cmd_Show->click();
        QCOMPARE(RegFixture::column(w.Grid1, 4), QStringList{"3"});
    }

    void customerExportBytes()
    {
        TestDb t;
        REQUIRE_DB(t);
        RegFixture::partyType(1, "CORPORATE");
        RegFixture::customer(1, "ALPHA \"A\" TRAVELS", 1, d(), "9000000001");
        frm_LstCustomers w;
        const QString path = t.dir() + "/customers.xls";
        const QByteArray header =
            "\"\"\t\"REGD DT\"\t\"CUSTOMER NO\"\t\"CUSTOMER NAME\"\t\"CATEGORY\"\t\"PHONE - 1\"\t"
            "\"PHONE - 2\"\t\"CONT PERSON\"\t\"PHONE - 1\"\t\"PHONE - 2\"\t\"EMAIL ADDRESS\"\t"
            "\"CREATED ON - BY\"\t\"LST UPDATE ON - BY\"\r\n";
        const QByteArray blank = QByteArray("\"\"\t").repeated(12) + "\"\"\r\n";
        FileDialogAnswer answer(path);
        MessageSpy spy;
        w.Cmd_ExpXls->click(); // before any show: the header and one line of empty cells
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), header + blank);
        f.close();
        QCOMPARE(answer.lastTitle, QString("SELECT PATH TO SAVE SPREADSHEET"));
        QCOMPARE(answer.lastFilter, QString("EXCEL SHEET (*.xls)|*.xls"));
        show(w, d(), d());
        w.Cmd_ExpXls->click();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(
            f.readAll(),
            header +
                "\"\"\t\"10/05/2026\"\t\"1\"\t\"ALPHA \"\"A\"\" TRAVELS\"\t\"CORPORATE\"\t\"9000000001\"\t"
                "\"\"\t\"CONTACT 1\"\t\"\"\t\"\"\t\"c1@mail.in\"\t\"10/05/2026 - CLERK\"\t\" - \"\r\n" +
                blank);
        QCOMPARE(spy.texts(),
                 (QStringList{"Successfully Export to " + path, "Successfully Export to " + path}));
    }

    void exportLines_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("owners")
            << "frm_LstVO"
            << QByteArray("\"\"\t\"SLNO\"\t\"OWNER CODE\"\t\"OWNER NAME\"\t\"PANCARD NO\"\t\"CATEGORY\"\t"
                          "\"NOOF VEHICLE\"\t\"NOOF DRIVERS\"\t\"PHONE - 1\"\t\"PHONE - 2\"\t"
                          "\"CONT PERSON\"\t\"PHONE - 1\"\t\"PHONE - 2\"\t\"CREATED ON - BY\"\t"
                          "\"LST UPDATE ON - BY\"");
        QTest::newRow("vehicles") << "frm_LstVehicles"
                                  << QByteArray(
                                         "\"\"\t\"REGD DT\"\t\"VO ID\"\t\"OWNER NAME\"\t\"VEHICLE ID\"\t"
                                         "\"VECHILE BRAND\"\t\"REGISTRATION NO\"\t\"FUEL TYPE\"\t\"COLOR\"\t"
                                         "\"INSURANCE NO\"\t\"FITNESS CERT\"\t\"POLLUTION CERT\"\t"
                                         "\"CREATED DT - BY\"\t\"LST UPDATE DT - BY\"");
        QTest::newRow("drivers")
            << "frm_LstDrivers"
            << QByteArray("\"\"\t\"REGD DT\"\t\"OWNER ID\"\t\"OWNER NAME\"\t\"DRV ID\"\t"
                          "\"DRIVER NAME\"\t\"LICENSE NO\"\t\"MOBILE NO\"\t\"CREATED ON - BY\"\t"
                          "\"UPDATE ON - BY\"");
    }
    void exportLines()
    {
        QFETCH(QString, window);
        QFETCH(QByteArray, header);
        TestDb t;
        REQUIRE_DB(t);
        registered();
        auto w = make(window);
        show(*w, d().addDays(-1), d().addDays(2));
        const QString path = t.dir() + "/list.xls";
        FileDialogAnswer answer(path);
        MessageSpy spy;
        w->Cmd_ExpXls->click();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 4 + 2 + 1); // n + 2 lines, each ended by CR LF
        QCOMPARE(lines.first(), header + "\r");
        const int columns = header.count('\t') + 1;
        QCOMPARE(lines.at(5), QByteArray("\"\"\t").repeated(columns - 1) + "\"\"\r");
        QVERIFY(lines.at(1).contains("\"4\""));
    }

    void exportCancelled()
    {
        TestDb t;
        REQUIRE_DB(t);
        frm_LstVO w;
        FileDialogAnswer answer("");
        MessageSpy spy;
        w.Cmd_ExpXls->click();
        QVERIFY(spy.records.isEmpty());
    }

    // A list whose query fails says so, and shows no count as if nothing had been registered.
    void failedQuerySaysSo_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::newRow("customers") << "frm_LstCustomers"
                                   << "MST_PARTYTYPE";
        QTest::newRow("owners") << "frm_LstVO"
                                << "MST_PARTYTYPE";
        QTest::newRow("vehicles") << "frm_LstVehicles"
                                  << "MST_FUEL";
        QTest::newRow("drivers") << "frm_LstDrivers"
                                 << "M_TBL_VEHICLEOWNER";
    }
    void failedQuerySaysSo()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        TestDb t;
        REQUIRE_DB(t);
        registered();
        auto w = make(window);
        Db::exec(Db::main(), "DROP TABLE " + table);
        MessageSpy spy;
        show(*w, d().addDays(-1), d().addDays(2));
        QCOMPARE(spy.records.size(), 1);
        QVERIFY(!spy.last().isEmpty());
        QCOMPARE(w->Grid1->rowCount(), 1);
        QCOMPARE(w->Grid2->text(0, 2), QString());
        if (w->lbl_TotlNOs)
            QVERIFY(w->lbl_TotlNOs->text().endsWith(" : "));
    }
};

VORANTIK_TEST(TestLists)
#include "tst_lists.moc"
