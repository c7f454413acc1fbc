#include "common/testmain.h"
#include "shell/picker.h"

#include <QTest>
#include <memory>

class TestPicker : public QObject
{
    Q_OBJECT
private slots:
    void protocol()
    {
        QString got;
        auto caller = std::make_unique<QObject>();
        Picker::registerCaller("frm_Search_VehicleOwner", 1, caller.get(), [&got](const QString &id) { got = id; });
        QCOMPARE(Picker::handBack("frm_Search_VehicleOwner", 0, "7"), Picker::Outcome::Browse);
        QVERIFY(got.isEmpty());
        QCOMPARE(Picker::handBack("frm_Search_VehicleOwner", 2, "7"), Picker::Outcome::NoCaller);
        QCOMPARE(Picker::handBack("frm_SearchCustomer", 1, "7"), Picker::Outcome::NoCaller);
        QCOMPARE(Picker::handBack("frm_Search_VehicleOwner", 1, "7"), Picker::Outcome::HandedBack);
        QCOMPARE(got, QString("7"));
        caller.reset();
        QCOMPARE(Picker::handBack("frm_Search_VehicleOwner", 1, "8"), Picker::Outcome::NoCaller);
        QCOMPARE(got, QString("7"));
    }
};

VORANTIK_TEST(TestPicker)
#include "tst_picker.moc"
