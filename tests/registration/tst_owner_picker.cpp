#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/counters.h"
#include "core/loginstate.h"
#include "registration/frm_Search_VehicleOwner.h"
#include "registration/frm_VehicleOwner.h"
#include "registration/owners_data.h"
#include "shell/listwindow.h"
#include "shell/picker.h"
#include "shell/windowroutines.h"
#include "tst_lists_fixtures.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using RegFixture::setCurrentRow;

namespace {

/// Four owners: two whose names begin alike, one whose party type row is gone, one without a PAN number.
void seedOwners()
{
    const QSqlDatabase db = Db::main();
    Db::exec(db, "INSERT INTO MST_PARTYTYPE (PARTYTYPE_ID, PARTY_CATEGORY) VALUES (?, ?)", {1, "INDIVIDUAL"});
    auto add = [](const QString &name, const QString &mobile, const QString &pan, qint64 type,
                  const QString &address) {
        Owners::OwnerInput in;
        in.name = name;
        in.phone1 = mobile;
        in.panNo = pan;
        in.partyTypeId = type;
        in.address = address;
        Owners::saveOwner(Get_Counter(Owners::OwnerCounter), in, "ADMINISTRATOR", QDate(2026, 6, 1),
                          Db::main());
    };
    add("RAVI TRAVELS", "9845123456", "ABCDE1234F", 1,
        "NO 14, 3RD CROSS, GANDHI NAGAR, NEAR THE OLD BUS STAND, MYSORE ROAD, BENGALURU 560018");
    add("RAVI", "9000000000", "", 1, "");
    add("SHYAM RAVI TOURS", "9111111111", "PQRSX9876Z", 77, "MG ROAD");
    add("TARA CABS", "9222222222", "", 1, "");
    Db::exec(db, "UPDATE M_TBL_VEHICLEOWNER SET VO_PANNO = NULL, ADDRESS = NULL WHERE VO_ID = ?", {4});
}

QStringList listedIds(const GridView *grid)
{
    return columnTexts(grid, 1);
}

} // namespace

class TestOwnerPicker : public QObject
{
    Q_OBJECT
private slots:
    void search_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("owner id") << "Option1"
                                  << "3" << QStringList{"3"};
        QTest::newRow("owner id empty finds nothing") << "Option1"
                                                      << "" << QStringList{};
        QTest::newRow("a name without wildcard is the exact name") << "Option2"
                                                                   << "RAVI" << QStringList{"2"};
        QTest::newRow("a name followed by % begins with it") << "Option2"
                                                             << "RAVI%" << QStringList{"2", "1"};
        QTest::newRow("a name between % contains it, gone party type too")
            << "Option2"
            << "%RAVI%" << QStringList{"2", "1", "3"};
        QTest::newRow("the user's _ wildcard") << "Option2"
                                               << "RAV_" << QStringList{"2"};
        QTest::newRow("phone 1") << "Option3"
                                 << "9111111111" << QStringList{"3"};
        QTest::newRow("PAN number") << "Option4"
                                    << "ABCDE1234F" << QStringList{"1"};
        QTest::newRow("an empty PAN box lists empty PAN numbers, not missing ones") << "Option4"
                                                                                    << "" << QStringList{"2"};
    }

    void search()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QStringList, ids);
        TestDb t;
        REQUIRE_DB(t);
        seedOwners();
        MessageSpy spy;
        frm_Search_VehicleOwner p;
        QLineEdit *box = option == "Option1"   ? p.txt_VOCode
                         : option == "Option2" ? p.txt_SrcOwner
                         : option == "Option3" ? p.txt_Phone1
                                               : p.txt_PANNO;
        p.findChild<QRadioButton *>(option)->setChecked(true);
        box->setText(value);
        p.Cmd_Search->click();
        QCOMPARE(listedIds(p.Grid1), ids);
        QCOMPARE(spy.texts(), ids.isEmpty() ? QStringList{ListWindows::NoRecordFound} : QStringList{});
    }

    void rowsFitTheirAddress()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedOwners();
        frm_Search_VehicleOwner p;
        p.Option2->setChecked(true);
        p.txt_SrcOwner->setText("%");
        p.Load_Grid1();
        QCOMPARE(listedIds(p.Grid1), (QStringList{"2", "1", "3", "4"}));
        QCOMPARE(p.Grid1->rowHeight(0), twips(255));     // empty address
        QVERIFY(p.Grid1->rowHeight(1) > 2 * twips(255)); // a long address wraps over several lines
        QCOMPARE(p.Grid1->text(2, 7), QString(""));      // party type row gone: listed all the same
        QCOMPARE(p.Grid1->text(1, 4), QString("9845123456"));
    }

    void handsTheOwnerToTheOwnerWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedOwners();
        MessageSpy spy;
        frm_VehicleOwner w;
        Login().SrcVO_Caller = frm_Search_VehicleOwner::OwnerWindowCode;
        frm_Search_VehicleOwner p;
        p.show();
        p.txt_VOCode->setText("1");
        p.Load_Grid1();
        setCurrentRow(p.Grid1, 1); // the blank row after the owner: nothing happens
        p.handOver();
        QVERIFY(p.isVisible());
        QCOMPARE(w.lbl_VO_ID->text(), QString(" 0"));

        setCurrentRow(p.Grid1, 0);
        QTest::keyClick(p.Grid1, Qt::Key_Return);
        QVERIFY(!p.isVisible());
        QCOMPARE(w.lbl_VO_ID->text(), QString(" 1"));
        QCOMPARE(w.txt_VO_Name->text(), QString("RAVI TRAVELS"));
        QCOMPARE(w.txt_PANCardNO->text(), QString("ABCDE1234F"));
        QVERIFY(w.button(5)->isEnabled());
        QVERIFY(spy.texts().isEmpty());
    }

    void handOverByCallerCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("0, from the menu: browses") << 0 << true << "" << true;
        QTest::newRow("4: a blank before the id") << 4 << true << " 3" << false;
        QTest::newRow("16: the id alone") << 16 << true << "3" << false;
        QTest::newRow("21: the id alone") << 21 << true << "3" << false;
        QTest::newRow("25: a blank before the id") << 25 << true << " 3" << false;
        QTest::newRow("3, no such window open: closes") << 3 << false << "" << false;
        QTest::newRow("28, not in the table: closes without handing back") << 28 << true << "" << false;
    }

    void handOverByCallerCode()
    {
        QFETCH(int, code);
        QFETCH(bool, registered);
        QFETCH(QString, written);
        QFETCH(bool, staysOpen);
        TestDb t;
        REQUIRE_DB(t);
        seedOwners();
        QObject caller;
        QString got;
        if (registered)
            Picker::registerCaller(frm_Search_VehicleOwner::PickerName, qint16(code), &caller,
                                   [&got](const QString &text) { got = text; });
        Login().SrcVO_Caller = qint16(code);
        frm_Search_VehicleOwner p;
        p.show();
        p.txt_VOCode->setText("3");
        p.Load_Grid1();
        setCurrentRow(p.Grid1, 0);
        emit p.Grid1->doubleClicked(p.Grid1->rows()->index(0, 1));
        QCOMPARE(got, written);
        QCOMPARE(p.isVisible(), staysOpen);
    }
};

VORANTIK_TEST(TestOwnerPicker)
#include "tst_owner_picker.moc"
