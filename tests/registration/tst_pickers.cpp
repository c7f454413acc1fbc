#include "../shell/shell_fixture.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/loginstate.h"
#include "registration/frm_Customer.h"
#include "registration/frm_SearchCustomer.h"
#include "registration/frm_SearchDriver.h"
#include "registration/frm_SearchVO_VehBrandWise.h"
#include "registration/frm_SearchVehicle.h"
#include "registration/frm_Search_Driver.h"
#include "registration/frm_Search_VehicleOwner.h"
#include "registration/frm_ShowDriverListVO.h"
#include "registration/pickers_data.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/listwindow.h"
#include "shell/picker.h"
#include "shell/windowroutines.h"
#include "tst_lists_fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

/// A window of another area that has not landed yet: it only records what a picker hands it.
struct TestCaller
{
    TestCaller(const QString &picker, qint16 code)
    {
        Picker::registerCaller(picker, code, &object, [this](const QString &id) { received << id; });
    }
    QObject object;
    QStringList received;
};

/// The customer, vehicle and driver pickers and the two searches: what each finds, and what a pick hands to
/// whom under each kind of caller code.
class TestPickers : public QObject
{
    Q_OBJECT

    static QDate day() { return QDate(2026, 3, 1); }

    static void customers()
    {
        RegFixture::partyType(1, "CORPORATE");
        RegFixture::customer(1, "ALPHA TRAVELS", 1, day(), "9000000001");
        RegFixture::customer(2, "BETA TOURS", 1, day(), "9000000002");
        RegFixture::customer(3, "DELTA 50% CLUB", 1, day(), "9000000003");
        RegFixture::customer(4, "GAMMA LINES", 9, day(), "9000000004"); // its party type row is gone
    }

    static void fleet()
    {
        RegFixture::partyType(1, "CORPORATE");
        RegFixture::owner(5, "RAVI MOTORS", 1, day());
        RegFixture::owner(6, "SRI CABS", 1, day());
        RegFixture::brand(1, "INNOVA");
        RegFixture::brand(2, "DZIRE");
        RegFixture::fuel(1, "DIESEL");
        RegFixture::color(1, "WHITE");
        RegFixture::vehicle(1, 5, "KA01AB1234", 1, 1, 1, "Y", day());
        RegFixture::vehicle(2, 5, "KA01AB1234", 1, 1, 1, "Y", day());
        RegFixture::vehicle(3, 6, "KA02CD5678", 2, 1, 1, "N", day());
        RegFixture::vehicle(4, 6, "MH12ZZ0001", 1, 1, 7, "Y", day()); // its colour row is gone
        RegFixture::driver(11, 5, "RAMESH", "9700000011", day());
        RegFixture::driver(12, 5, "RAJU", "9700000012", day());
        RegFixture::driver(13, 5, "SURESH", "9700000013", day());
        RegFixture::driver(14, 6, "RAMAN", "9700000014", day());
        RegFixture::driver(15, 99, "ORPHAN", "9700000015", day()); // its owner row is gone
    }

private slots:
    void customerSearch_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("code") << 1 << " 2 " << QStringList{"2"};
        QTest::newRow("code that is no number") << 1 << "2A" << QStringList{};
        QTest::newRow("empty code") << 1 << "" << QStringList{};
        QTest::newRow("name in small letters, anywhere") << 2 << "a t" << QStringList{"1", "2"};
        QTest::newRow("percent sign taken literally") << 2 << "50%" << QStringList{"3"};
        QTest::newRow("lone percent sign") << 2 << "%" << QStringList{"3"};
        QTest::newRow("underscore taken literally") << 2 << "_" << QStringList{};
        QTest::newRow("missing party type still listed") << 2 << "gamma" << QStringList{"4"};
        QTest::newRow("whole first phone") << 3 << "9000000002" << QStringList{"2"};
        QTest::newRow("part of a phone") << 3 << "90000" << QStringList{};
    }
    void customerSearch()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        TestDb t;
        REQUIRE_DB(t);
        customers();
        frm_SearchCustomer p;
        QCOMPARE(p.Grid1->rowCount(), 1); // opening runs no search
        (option == 1 ? p.Option1 : option == 2 ? p.Option2 : p.Option3)->setChecked(true);
        p.txt_SrcCustomer->setText(text);
        MessageSpy spy;
        p.Cmd_Show->click();
        QCOMPARE(RegFixture::column(p.Grid1, 1), ids);
        QCOMPARE(p.Grid1->rowCount(), ids.size() + 1);
        // A search that finds nothing says so; one that finds rows says nothing.
        QCOMPARE(spy.texts(), ids.isEmpty() ? QStringList{ListWindows::NoRecordFound} : QStringList{});
        if (ids == QStringList{"4"})
            QCOMPARE(p.Grid1->text(0, 3), QString());
    }

    void customerHandedToCustomerWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        customers();
        frm_Customer w; // registers itself as caller 1 of the picker
        Login().SrcCust_Caller = frm_Customer::PickerCode;
        frm_SearchCustomer p;
        p.show();
        p.Option2->setChecked(true);
        p.txt_SrcCustomer->setText("beta");
        QTest::keyClick(p.txt_SrcCustomer, Qt::Key_Return); // Enter searches, it hands nothing over
        QVERIFY(p.isVisible());
        QVERIFY(RegFixture::selectRow(p.Grid1, 1, "2"));
        QTest::keyClick(p.Grid1, Qt::Key_Return);
        QVERIFY(!p.isVisible());
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(w.lbl_CustomerID->text(), QString(" 2"));
        QCOMPARE(w.txt_CustomerName->text(), QString("BETA TOURS"));
        QCOMPARE(w.txt_CustPhone1->text(), QString("9000000002"));
    }

    void customerPickedWhileTheRestArrives()
    {
        // More matches than the first screen: the rest comes from the event loop, and a row is handed over
        // whether it was picked before the rest arrived or came with it.
        TestDb t;
        REQUIRE_DB(t);
        RegFixture::partyType(1, "CORPORATE");
        {
            Transaction tx(t.db());
            for (int id = 1; id <= 250; ++id)
                RegFixture::customer(id, QString("PARTY %1").arg(id, 3, 10, QChar('0')), 1, day(),
                                     "9000000000");
            tx.commit();
        }
        TestCaller caller("frm_SearchCustomer", 12);
        Login().SrcCust_Caller = 12;
        const qint64 pressMs = ListWindows::pressReadMs();
        ListWindows::setPressReadMs(0);
        MessageSpy spy;
        QStringList picked;
        for (const int row : {150, 240}) {
            frm_SearchCustomer p;
            p.show();
            p.Option2->setChecked(true);
            p.txt_SrcCustomer->setText("party");
            p.Load_Grid1();
            QVERIFY(p.Grid1->rows()->isFilling());
            QCOMPARE(p.Grid1->dataRowCount(), 200);
            if (row >= 200)
                QTRY_COMPARE(p.Grid1->dataRowCount(), 250);
            RegFixture::setCurrentRow(p.Grid1, row, 1);
            picked << p.Grid1->text(row, 1);
            p.handOver();
            QVERIFY(!p.isVisible());
        }
        ListWindows::setPressReadMs(pressMs);
        QCOMPARE(picked, (QStringList{"151", "241"}));
        QCOMPARE(caller.received, picked);
        QVERIFY(spy.records.isEmpty());
    }

    void customerCallerCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("0 browses") << 0 << false << QStringList{} << true;
        QTest::newRow("4 with a blank before the id") << 4 << true << QStringList{" 2"} << false;
        QTest::newRow("12 the id alone") << 12 << true << QStringList{"2"} << false;
        QTest::newRow("15 the id alone") << 15 << true << QStringList{"2"} << false;
        QTest::newRow("20 with a blank") << 20 << true << QStringList{" 2"} << false;
        QTest::newRow("5 whose window is not open") << 5 << false << QStringList{} << false;
        QTest::newRow("3 with a blank") << 3 << true << QStringList{" 2"} << false;
        QTest::newRow("21, given to nobody") << 21 << true << QStringList{} << false;
    }
    void customerCallerCodes()
    {
        QFETCH(int, code);
        QFETCH(bool, registered);
        QFETCH(QStringList, received);
        QFETCH(bool, staysOpen);
        TestDb t;
        REQUIRE_DB(t);
        customers();
        std::unique_ptr<TestCaller> caller;
        if (registered)
            caller = std::make_unique<TestCaller>("frm_SearchCustomer", qint16(code));
        Login().SrcCust_Caller = qint16(code);
        frm_SearchCustomer p;
        p.show();
        p.txt_SrcCustomer->setText("2");
        p.Load_Grid1();
        RegFixture::setCurrentRow(p.Grid1, 1, 1); // the blank row under the result: nothing happens
        p.handOver();
        QVERIFY(p.isVisible());
        RegFixture::setCurrentRow(p.Grid1, 0, 1);
        p.handOver();
        QCOMPARE(p.isVisible(), staysOpen);
        if (caller)
            QCOMPARE(caller->received, received);
    }

    // Through the main window: the ":::" of a window opens the picker under the window's own code, and the
    // pick arrives in the window's box as that code says, with a leading blank or the id alone.
    void pickArrivesAsTheCallerCodeSays_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("arrived");
        QTest::newRow("customer receipt, code 7") << "frm_FRN003"
                                                  << "Cmd_SrcCust"
                                                  << "txt_CustCode"
                                                  << " 2";
        QTest::newRow("customer duty sheets, code 12") << "frm_LstDutySheet_Cust"
                                                       << "Cmd_SrcCust"
                                                       << "txt_CustCode"
                                                       << "2";
        QTest::newRow("package-tour receipts, code 14") << "frm_LstFRDB06"
                                                        << "Cmd_SrcCust"
                                                        << "txt_CustCode"
                                                        << "2";
        QTest::newRow("package-tour charges, code 15") << "frm_LstCFPT01"
                                                       << "Cmd_SrcCust"
                                                       << "txt_CustCode"
                                                       << "2";
        QTest::newRow("owner payment, code 4") << "frm_FTCR04"
                                               << "Cmd_SrcVO"
                                               << "txt_VOCode"
                                               << " 5";
        QTest::newRow("owner duty sheets, code 16") << "frm_LstDutySheet_VO"
                                                    << "Cmd_SrcVO"
                                                    << "txt_VOCode"
                                                    << "5";
    }
    void pickArrivesAsTheCallerCodeSays()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(QString, arrived);
        TestDb t;
        REQUIRE_DB(t);
        customers();
        RegFixture::owner(5, "RAVI MOTORS", 1, day());
        MessageSpy spy;
        QApplication::setQuitOnLastWindowClosed(false);
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK();
        main->show();
        QWidget *w = main->openWindow(window);
        QVERIFY(w);
        auto *b = w->findChild<QPushButton *>(button);
        QVERIFY(b);
        b->setEnabled(true);
        const bool owner = button == "Cmd_SrcVO";
        bool picked = false;
        // The picker runs modal: the pick is made from inside its loop, and the picker closed whatever came.
        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *p = qobject_cast<frm_Search_VehicleOwner *>(modal); p && owner) {
                p->txt_VOCode->setText("5");
                p->Load_Grid1();
                RegFixture::setCurrentRow(p->Grid1, 0, 1);
                p->handOver();
                picked = true;
            } else if (auto *c = qobject_cast<frm_SearchCustomer *>(modal); c && !owner) {
                c->txt_SrcCustomer->setText("2");
                c->Load_Grid1();
                RegFixture::setCurrentRow(c->Grid1, 0, 1);
                c->handOver();
                picked = true;
            }
            if (QWidget *still = QApplication::activeModalWidget(); still == modal && modal)
                modal->close();
        });
        b->click();
        QVERIFY(picked);
        QCOMPARE(w->findChild<QLineEdit *>(box)->text(), arrived);
        ShellFixture::closeMain(main);
    }

    void vehicleSearchAndColours()
    {
        TestDb t;
        REQUIRE_DB(t);
        fleet();
        frm_SearchVehicle p;
        p.txt_SrcVehicle->setText("ka0");
        p.Cmd_Search->click();
        QCOMPARE(RegFixture::column(p.Grid1, 1), (QStringList{"2", "1", "3"}));
        QCOMPARE(p.Grid1->text(2, 8), QString("N"));
        QCOMPARE(RegFixture::backColor(p.Grid1, 2, 3), colorFromBgr(0x80C0FF));
        QCOMPARE(RegFixture::backColor(p.Grid1, 0, 3), colorFromBgr(0xFFFFC0));
        QVERIFY(
            !RegFixture::backColor(p.Grid1, 2, 0).isValid()); // the blank first cell keeps the grid's colour
        QCOMPARE(p.Grid1->currentDataRow(), 2);               // the last vehicle listed is current
        p.txt_SrcVehicle->setText("mh12");
        p.Cmd_Search->click();
        QCOMPARE(RegFixture::column(p.Grid1, 1), QStringList{"4"});
        QCOMPARE(p.Grid1->text(0, 6), QString()); // listed without its colour
        MessageSpy spy;
        p.txt_SrcVehicle->setText("KA01%");
        p.Cmd_Search->click();
        QCOMPARE(p.Grid1->rowCount(), 1);
        QCOMPARE(spy.texts(), QStringList{ListWindows::NoRecordFound});
    }

    void vehicleRowsArrivingLater()
    {
        // More vehicles than the first screen: the rest comes from the event loop, coloured as it is read,
        // and the cursor goes to the last vehicle once every row is in.
        TestDb t;
        REQUIRE_DB(t);
        fleet();
        {
            Transaction tx(t.db());
            for (int id = 10; id < 260; ++id)
                RegFixture::vehicle(id, 6, QString("TN%1").arg(id, 4, 10, QChar('0')), 1, 1, 1,
                                    id % 2 ? "N" : "Y", day());
            tx.commit();
        }
        const qint64 pressMs = ListWindows::pressReadMs();
        ListWindows::setPressReadMs(0);
        frm_SearchVehicle p;
        p.show();
        p.txt_SrcVehicle->setText("TN");
        p.Load_Grid1();
        QVERIFY(p.Grid1->rows()->isFilling());
        QCOMPARE(p.Grid1->currentDataRow(), -1);
        QTRY_COMPARE(p.Grid1->dataRowCount(), 250);
        ListWindows::setPressReadMs(pressMs);
        QTRY_COMPARE(p.Grid1->currentDataRow(), 249);
        QCOMPARE(p.Grid1->text(249, 2), QString("TN0259"));
        QCOMPARE(RegFixture::backColor(p.Grid1, 249, 3), colorFromBgr(0x80C0FF));
        QCOMPARE(RegFixture::backColor(p.Grid1, 248, 3), colorFromBgr(0xFFFFC0));
        QVERIFY(!RegFixture::backColor(p.Grid1, 249, 0).isValid());
    }

    void vehicleHandOver_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("active vehicle to the duty sheet")
            << 1 << "1" << QStringList{"1"} << QStringList{} << false;
        QTest::newRow("active vehicle to the modification")
            << 2 << "4" << QStringList{"4"} << QStringList{} << false;
        QTest::newRow("inactive vehicle refused")
            << 1 << "3" << QStringList{} << QStringList{"CANNOT SELECT AS VEHICLE IS IN-ACTIVE....."} << true;
        QTest::newRow("browsing, inactive vehicle") << 0 << "3" << QStringList{} << QStringList{} << true;
        QTest::newRow("unknown code") << 7 << "3" << QStringList{} << QStringList{} << false;
    }
    void vehicleHandOver()
    {
        QFETCH(int, code);
        QFETCH(QString, vehicle);
        QFETCH(QStringList, received);
        QFETCH(QStringList, messages);
        QFETCH(bool, staysOpen);
        TestDb t;
        REQUIRE_DB(t);
        fleet();
        TestCaller caller("frm_SearchVehicle", qint16(code));
        Login().SrcVeh_Caller = qint16(code);
        frm_SearchVehicle p;
        p.show();
        p.Load_Grid1();
        QVERIFY(RegFixture::selectRow(p.Grid1, 1, vehicle));
        MessageSpy spy;
        p.handOver();
        QCOMPARE(caller.received, received);
        QCOMPARE(spy.texts(), messages);
        QCOMPARE(p.isVisible(), staysOpen);
    }

    // The owner's driver picker lists the drivers of the owner its opener hands it, with no other window
    // open.
    void ownerDriverPicker()
    {
        TestDb t;
        REQUIRE_DB(t);
        fleet();
        TestCaller caller("frm_ShowDriverListVO", 1);
        Login().SrcDrvList_Caller = 0; // the context, not the login state, names the caller
        frm_ShowDriverListVO p(DriverListContext{1, 5, " RAVI MOTORS "});
        p.show();
        QCOMPARE(p.lbl_VOID->text(), QString(" 5"));
        QCOMPARE(p.lbl_OwnerName->text(), QString(" RAVI MOTORS"));
        QCOMPARE(p.Grid1->rowCount(), 1);
        p.txt_DrvName->setText("ra");
        p.Cmd_Show->click(); // all of the owner's drivers: the name box is ignored
        QCOMPARE(RegFixture::column(p.Grid1, 2), (QStringList{"RAJU", "RAMESH", "SURESH"}));
        QTest::keyClick(p.txt_DrvName, Qt::Key_Return);
        QVERIFY(p.Option2->isChecked());
        QCOMPARE(RegFixture::column(p.Grid1, 2), (QStringList{"RAJU", "RAMESH"}));
        QCOMPARE(p.Grid1->currentDataRow(), 0);
        QTest::keyClick(p.Grid1, Qt::Key_Return);
        QCOMPARE(caller.received, QStringList{"12"});
        QVERIFY(!p.isVisible());
    }

    // Opened by name, the picker asks the opener registered under the caller code for the owner at that
    // moment; without one (or once the opener is gone) it lists nothing.
    void ownerDriverPickerOpenedByName()
    {
        TestDb t;
        REQUIRE_DB(t);
        fleet();
        Login().SrcDrvList_Caller = 2;
        {
            QObject opener;
            qint64 shown = 6;
            frm_ShowDriverListVO::registerOpener(2, &opener, [&shown] {
                return DriverListContext{0, shown, "SRI CABS"};
            });
            shown = 5;
            frm_ShowDriverListVO p;
            QCOMPARE(p.context().callerCode, qint16(2));
            QCOMPARE(p.lbl_VOID->text(), QString(" 5"));
            p.Load_Grid1();
            QCOMPARE(RegFixture::column(p.Grid1, 1), (QStringList{"12", "11", "13"}));
        }
        frm_ShowDriverListVO p;
        QVERIFY(p.lbl_VOID->text().isEmpty());
        MessageSpy spy;
        p.Load_Grid1();
        QCOMPARE(p.Grid1->rowCount(), 1);
        QCOMPARE(spy.texts(), QStringList{ListWindows::NoRecordFound});
    }

    void driverPicker_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("code") << 1 << "13" << QStringList{"13"};
        QTest::newRow("code that is no number") << 1 << "x" << QStringList{};
        QTest::newRow("name anywhere") << 2 << " ra " << QStringList{"12", "14", "11"};
        QTest::newRow("empty name lists all, missing owner too")
            << 2 << "" << QStringList{"15", "12", "14", "11", "13"};
        QTest::newRow("apostrophe matched literally") << 2 << "O'" << QStringList{};
        QTest::newRow("whole mobile") << 3 << "9700000014" << QStringList{"14"};
        QTest::newRow("part of a mobile") << 3 << "97000" << QStringList{};
    }
    void driverPicker()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        TestDb t;
        REQUIRE_DB(t);
        fleet();
        frm_Search_Driver p;
        (option == 1 ? p.Option1 : option == 2 ? p.Option2 : p.Option3)->setChecked(true);
        p.txt_SrcDrv->setText(text);
        MessageSpy spy;
        p.Cmd_Search->click();
        QCOMPARE(RegFixture::column(p.Grid1, 1), ids);
        QCOMPARE(spy.texts(), ids.isEmpty() ? QStringList{ListWindows::NoRecordFound} : QStringList{});
    }

    void driverPickerHandOver()
    {
        TestDb t;
        REQUIRE_DB(t);
        fleet();
        TestCaller caller("frm_Search_Driver", 1);
        frm_Search_Driver p;
        p.show();
        p.Option1->setChecked(true);
        p.txt_SrcDrv->setText("14");
        p.Load_Grid1();
        QCOMPARE(p.Grid1->text(0, 5), QString("SRI CABS"));
        QCOMPARE(p.Grid1->text(0, 7), QString("01/03/2026-CLERK"));
        QCOMPARE(p.Grid1->text(0, 8), QString("-"));
        RegFixture::setCurrentRow(p.Grid1, 0, 1);
        Login().SrcDrv_Caller = 0;
        p.handOver();
        QVERIFY(p.isVisible());
        Login().SrcDrv_Caller = 1;
        p.handOver();
        QCOMPARE(caller.received, QStringList{"14"});
        QVERIFY(!p.isVisible());
        frm_Search_Driver other;
        other.show();
        other.txt_SrcDrv->setText("14");
        other.Load_Grid1();
        RegFixture::setCurrentRow(other.Grid1, 0, 1);
        Login().SrcDrv_Caller = 2;
        other.handOver();
        QVERIFY(!other.isVisible());
        QCOMPARE(caller.received, QStringList{"14"});
    }

    // The last run counts live sheets of the driver under its own owner, on a vehicle not marked as blocked.
    void driverSearchLastRun()
    {
        TestDb t;
        REQUIRE_DB(t);
        fleet();
        RegFixture::vehicle(9, 5, "BLOCKED-01", 1, 1, 1, "Y", day());
        RegFixture::dutySheet(1, QDate(2026, 4, 1), 5, 1, 11, "APPRV");
        RegFixture::dutySheet(2, QDate(2026, 4, 5), 5, 2, 11, "DOFE");   // the last one that counts
        RegFixture::dutySheet(3, QDate(2026, 4, 9), 5, 1, 11, "CNCL");   // cancelled
        RegFixture::dutySheet(4, QDate(2026, 4, 10), 5, 9, 11, "APPRV"); // a blocked vehicle
        RegFixture::dutySheet(5, QDate(2026, 4, 11), 5, 0, 11, "WFTC");  // no vehicle yet
        RegFixture::dutySheet(6, QDate(2026, 4, 12), 6, 3, 11, "APPRV"); // under another owner
        RegFixture::dutySheet(7, QDate(2026, 4, 2), 6, 3, 14, "CNCL");   // Raman: only a cancelled sheet
        frm_SearchDriver s;
        s.Option1->setChecked(true);
        s.txt_DrvName->setText("RA");
        MessageSpy spy;
        s.Cmd_Show->click();
        QVERIFY(spy.records.isEmpty());
        QCOMPARE(RegFixture::column(s.Grid1, 3), (QStringList{"RAJU", "RAMAN", "RAMESH"}));
        QCOMPARE(RegFixture::column(s.Grid1, 1), (QStringList{"1", "2", "3"}));
        QCOMPARE(s.Grid1->text(2, 5), QString("KA01AB1234"));
        QCOMPARE(s.Grid1->text(2, 6), QString("INNOVA"));
        QCOMPARE(s.Grid1->text(2, 7), QString("05/04/2026"));
        QCOMPARE(s.Grid1->text(2, 9), QString("RAVI MOTORS"));
        QCOMPARE(s.Grid1->text(1, 5), QString());
        QCOMPARE(s.Grid1->text(1, 7), QString());
        s.Option2->setChecked(true);
        s.txt_DrvMobNO->setText("9700000015");
        s.Cmd_Show->click();
        QCOMPARE(RegFixture::column(s.Grid1, 3), QStringList{"ORPHAN"});
        QCOMPARE(s.Grid1->text(0, 8), QString("99"));
        QCOMPARE(s.Grid1->text(0, 9), QString());
    }

    void ownersByBrand()
    {
        TestDb t;
        REQUIRE_DB(t);
        fleet();
        RegFixture::owner(7, "BLOCKED KUMAR", 1, day());
        RegFixture::vehicle(10, 7, "KA05XY0001", 1, 1, 1, "Y", day());
        RegFixture::dutySheet(1, QDate(2026, 4, 1), 5, 1, 11, "APPRV");
        RegFixture::dutySheet(2, QDate(2026, 4, 3), 5, 1, 11, "CNCL");
        RegFixture::dutySheet(3, QDate(2026, 4, 2), 5, 2, 12, "CNCL");
        RegFixture::dutySheet(4, QDate(2026, 4, 4), 5, 1, 14,
                              "APPRV"); // driver of another owner: does not count
        frm_SearchVO_VehBrandWise w;
        QCOMPARE(w.Cmb_VehBrand->currentText(), QString("DZIRE"));
        QCOMPARE(w.lbl_VehBrandID->text(), QString(" 2"));
        w.Cmb_VehBrand->setCurrentIndex(w.Cmb_VehBrand->findText("INNOVA"));
        QCOMPARE(w.lbl_VehBrandID->text(), QString(" 1"));
        w.Cmd_Show->click();
        QCOMPARE(RegFixture::column(w.Grid1, 3), (QStringList{"RAVI MOTORS", "SRI CABS"}));
        QCOMPARE(RegFixture::column(w.Grid1, 1), (QStringList{"1", "2"}));
        QVERIFY(RegFixture::selectRow(w.Grid1, 2, "5"));
        QTest::keyClick(w.Grid1, Qt::Key_Return);
        QCOMPARE(RegFixture::column(w.Grid2, 3), (QStringList{"RAJU", "RAMESH"}));
        QCOMPARE(RegFixture::column(w.Grid2, 5), (QStringList{"KA01AB1234", "KA01AB1234"}));
        QCOMPARE(RegFixture::column(w.Grid2, 6), (QStringList{"02/04/2026", "03/04/2026"}));
        w.Cmd_Show->click(); // reloads the owners, keeps the pairs
        QCOMPARE(w.Grid2->rowCount(), 3);
        w.Cmb_VehBrand->setCurrentIndex(w.Cmb_VehBrand->findText("DZIRE"));
        QCOMPARE(w.Grid1->rowCount(), 1);
        QCOMPARE(w.Grid2->rowCount(), 1);
    }
};

VORANTIK_TEST(TestPickers)
#include "tst_pickers.moc"
