#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/counters.h"
#include "core/loginstate.h"
#include "core/passwords.h"
#include "registration/frm_VehicleOwner.h"
#include "registration/frm_VehicleOwner_WebAccess.h"
#include "registration/frm_Vehicle_Driver_Registration.h"
#include "registration/frm_Vehicle_Registration.h"
#include "registration/owners_data.h"
#include "shell/gridview.h"
#include "shell/windowroutines.h"
#include "tst_lists_fixtures.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>
#include <memory>

using RegFixture::backColor;
using RegFixture::setCurrentRow;

namespace {

const QDate FirstDay(2026, 6, 1);
const QDate LaterDay(2026, 6, 5);

void seedMasters()
{
    const QSqlDatabase db = Db::main();
    Db::exec(db, "INSERT INTO MST_PARTYTYPE (PARTYTYPE_ID, PARTY_CATEGORY) VALUES (?, ?)", {1, "INDIVIDUAL"});
    Db::exec(db, "INSERT INTO MST_PARTYTYPE (PARTYTYPE_ID, PARTY_CATEGORY) VALUES (?, ?)",
             {2, "TRAVEL AGENCY"});
    Db::exec(db, "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (?, ?)",
             {11, "SWIFT DZIRE"});
    Db::exec(db, "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (?, ?)", {12, "INNOVA"});
    Db::exec(db, "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE) VALUES (?, ?)", {21, "DIESEL"});
    Db::exec(db, "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE) VALUES (?, ?)", {22, "PETROL"});
    Db::exec(db, "INSERT INTO MST_VEHICLECOLOR (COLOR_ID, COLOR_NAME) VALUES (?, ?)", {31, "WHITE"});
    Db::exec(db, "INSERT INTO MST_VEHICLECOLOR (COLOR_ID, COLOR_NAME) VALUES (?, ?)", {32, "SILVER"});
}

QVariant counter(const QString &code)
{
    return Db::scalar(Db::main(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = ?", {code});
}

int rowCount(const QString &table)
{
    return Db::scalar(Db::main(), "SELECT COUNT(*) FROM " + table).toInt();
}

QDate dateOf(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate ? v.toDate()
                                          : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

/// The stored row as a map of its columns (upper-case names).
QVariantMap storedRow(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = Db::exec(Db::main(), sql, values);
    QVariantMap m;
    if (!q.next())
        return m;
    for (int i = 0; i < q.record().count(); ++i)
        m.insert(q.record().fieldName(i).toUpper(), q.value(i));
    return m;
}

qint64 addOwner(const QString &name, const QString &mobile, qint64 partyType = 1)
{
    const qint64 id = Get_Counter(Owners::OwnerCounter);
    Owners::OwnerInput in;
    in.name = name;
    in.phone1 = mobile;
    in.partyTypeId = partyType;
    Owners::saveOwner(id, in, "ADMINISTRATOR", FirstDay, Db::main());
    return id;
}

QString cell(const GridView *grid, int row, int column)
{
    return grid->text(row, column);
}

QString header(const GridView *grid, int column)
{
    return grid->rows()->headerData(column, Qt::Horizontal).toString();
}

void select(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

/// Shows the owner in a fresh owner window, as the picker does for it.
void showOwner(frm_VehicleOwner &w, qint64 id)
{
    w.lbl_VO_ID->setText(" " + QString::number(id));
    w.Show_Record();
}

} // namespace

class TestOwners : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(FirstDay, QTime(10, 0))); }
    void cleanup() { Clock::setFixed(QDateTime()); }

    void ownerSavedReloadedAndChanged()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMasters();
        MessageSpy spy;
        frm_VehicleOwner w;
        QCOMPARE(w.lbl_VO_ID->text(), QString(" 0"));
        QCOMPARE(w.Cmb_PartyType->currentText(), QString("INDIVIDUAL"));
        QCOMPARE(w.lbl_PartyTypeID->text(), QString(" 1"));
        QVERIFY(!w.button(5)->isEnabled() && !w.button(6)->isEnabled() && !w.button(7)->isEnabled());

        QTest::keyClicks(w.txt_VO_Name, "ravi travels");
        QTest::keyClicks(w.txt_VO_Phone1, "98x45123456789"); // no letter, no eleventh digit
        QTest::keyClicks(w.txt_VO_Phone2, "080-2233");
        QTest::keyClicks(w.txt_VO_Email, "Ravi@Mail.in");
        select(w.Cmb_PartyType, "TRAVEL AGENCY");
        QTest::keyClicks(w.txt_ContPerson, "Mohan Rao");
        QTest::keyClicks(w.txt_ContPerson_Phone1, "9000011111");
        QTest::keyClicks(w.txt_PANCardNO, "abcde1234f");
        QTest::keyClicks(w.txt_Address, "mg road");
        QCOMPARE(w.txt_VO_Name->text(), QString("RAVI TRAVELS"));
        QCOMPARE(w.txt_VO_Phone1->text(), QString("9845123456"));
        QCOMPARE(w.txt_VO_Phone2->text(), QString("0802233"));
        QCOMPARE(w.lbl_PartyTypeID->text(), QString(" 2"));

        w.button(3)->trigger();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(spy.records.at(0).kind, Msg::Kind::Question);
        QCOMPARE(spy.records.at(0).text,
                 QString("YOU ABOUT TO UPDATE VEHICLE OWNER ....\r\n" + QString(50, '-') +
                         "\r\n OWNER NAME : RAVI TRAVELS\r\n PHONE 1 : 9845123456\r\n"
                         " PHONE 2 : 0802233\r\n PAN CARD : ABCDE1234F\r\n"
                         " EMAIL ADD : Ravi@Mail.in\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ? "));
        QCOMPARE(spy.records.at(1).text,
                 QString("UPDATION SUCCESSFULLY DONE ....\r\n VEHICLE OWNER ID : 1\r\n"
                         " VEHICLE OWNER NAME : RAVI TRAVELS"));
        // The owner window's report is a plain box under the program's own name, unlike the other registers'.
        QCOMPARE(spy.records.at(1).kind, Msg::Kind::Plain);
        QCOMPARE(spy.records.at(1).title, QString("VORANTIK"));
        QCOMPARE(counter("VO").toLongLong(), 1);
        QCOMPARE(w.lbl_VO_ID->text(), QString(" 1"));
        QVERIFY(w.button(5)->isEnabled() && w.button(6)->isEnabled() && w.button(7)->isEnabled());

        QVariantMap r = storedRow("SELECT * FROM M_TBL_VEHICLEOWNER WHERE VO_ID = ?", {1});
        QCOMPARE(r.value("VO_NAME").toString(), QString("RAVI TRAVELS"));
        QCOMPARE(r.value("VO_EMAIL").toString(), QString("Ravi@Mail.in"));
        QCOMPARE(r.value("VO_TYPEID").toLongLong(), 2);
        QCOMPARE(r.value("CONT_PERSON").toString(), QString("Mohan Rao"));
        QCOMPARE(r.value("CONT_PERSON_PHONE1").toString(), QString("9000011111"));
        QCOMPARE(r.value("VO_PANNO").toString(), QString("ABCDE1234F"));
        QCOMPARE(r.value("ADDRESS").toString(), QString("MG ROAD"));
        QCOMPARE(dateOf(r.value("CREATED_ON")), FirstDay);
        QCOMPARE(dateOf(r.value("UPDATE_ON")), FirstDay);
        QCOMPARE(r.value("CREATED_BY").toString(), QString("ADMINISTRATOR"));
        QCOMPARE(r.value("UPDATE_BY").toString(), QString("ADMINISTRATOR"));
        QCOMPARE(w.lbl_CreationDT->text(), QString(" 01/06/2026 BY ADMINISTRATOR"));
        QCOMPARE(w.lbl_LstUpdDT->text(), w.lbl_CreationDT->text());
        QCOMPARE(w.txt_ContPerson->text(), QString("Mohan Rao"));

        // A second save of the shown owner changes the same row: no new id, the creation stamps stay.
        Clock::setFixed(QDateTime(LaterDay, QTime(9, 0)));
        Login().Login_FullName = "CLERK";
        w.txt_VO_Phone2->setText("0804455");
        spy.clear();
        w.button(3)->trigger();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(counter("VO").toLongLong(), 1);
        QCOMPARE(rowCount("M_TBL_VEHICLEOWNER"), 1);
        r = storedRow("SELECT * FROM M_TBL_VEHICLEOWNER WHERE VO_ID = ?", {1});
        QCOMPARE(r.value("VO_PHONE2").toString(), QString("0804455"));
        QCOMPARE(r.value("CONT_PERSON").toString(), QString("Mohan Rao"));
        QCOMPARE(dateOf(r.value("CREATED_ON")), FirstDay);
        QCOMPARE(r.value("CREATED_BY").toString(), QString("ADMINISTRATOR"));
        QCOMPARE(dateOf(r.value("UPDATE_ON")), LaterDay);
        QCOMPARE(r.value("UPDATE_BY").toString(), QString("CLERK"));
        QCOMPARE(w.lbl_LstUpdDT->text(), QString(" 05/06/2026 BY CLERK"));

        // An owner with the same name, mobile and PAN is a second owner.
        w.button(2)->trigger();
        QCOMPARE(w.lbl_VO_ID->text(), QString(" 0"));
        QVERIFY(w.txt_VO_Name->text().isEmpty() && w.lbl_CreationDT->text().isEmpty());
        QCOMPARE(w.Cmb_PartyType->currentText(), QString("TRAVEL AGENCY")); // button 2 keeps the party type
        QVERIFY(!w.button(5)->isEnabled());
        w.txt_VO_Name->setText("RAVI TRAVELS");
        w.txt_VO_Phone1->setText("9845123456");
        w.txt_PANCardNO->setText("ABCDE1234F");
        w.button(3)->trigger();
        QCOMPARE(w.lbl_VO_ID->text(), QString(" 2"));
        QCOMPARE(rowCount("M_TBL_VEHICLEOWNER"), 2);
    }

    void checksRefuseAndWriteNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QVariantMap>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");

        const QString name = "PLEASE ENTER VEHICLE OWNER NAME ....";
        const QString mobile = "PLEASE ENTER OWNER NAME MOBILE NO ....";
        const QString digits = "PLEASE ENTER OWNER NAME MOBILE NO CORRECTLY OF 10 DIGITS ....";
        QTest::newRow("owner: name and mobile empty, the name comes first")
            << "owner" << QVariantMap{} << name << "txt_VO_Name";
        QTest::newRow("owner: name of blanks")
            << "owner" << QVariantMap{{"txt_VO_Name", "   "}, {"txt_VO_Phone1", "9845123456"}} << name
            << "txt_VO_Name";
        QTest::newRow("owner: mobile empty")
            << "owner" << QVariantMap{{"txt_VO_Name", "A"}} << mobile << "txt_VO_Phone1";
        QTest::newRow("owner: mobile of 9 digits")
            << "owner" << QVariantMap{{"txt_VO_Name", "A"}, {"txt_VO_Phone1", "984512345"}} << digits
            << "txt_VO_Phone1";
        QTest::newRow("owner: mobile text that is not digits")
            << "owner" << QVariantMap{{"txt_VO_Name", "A"}, {"txt_VO_Phone1", "98451 2345"}} << digits
            << "txt_VO_Phone1";

        QTest::newRow("vehicle: blank brand")
            << "vehicle" << QVariantMap{{"txt_VehRegdNO", "KA01"}} << "PLEASE SELECT VEHICLE BRAND...."
            << "Cmb_VehBrand";
        QTest::newRow("vehicle: registration of blanks")
            << "vehicle" << QVariantMap{{"Cmb_VehBrand", "INNOVA"}, {"txt_VehRegdNO", "   "}}
            << "PLEASE ENTER VEHICLE REGISTRATION NO ...."
            << "txt_VehRegdNO";
        QTest::newRow("vehicle: no fuel type")
            << "vehicle"
            << QVariantMap{{"Cmb_VehBrand", "INNOVA"}, {"txt_VehRegdNO", "KA01"}, {"Cmb_VehColor", "WHITE"}}
            << "PLEASE SELECT VEHICLE FUEL TYPE ...."
            << "Cmb_FuelType";
        QTest::newRow("vehicle: no colour")
            << "vehicle"
            << QVariantMap{{"Cmb_VehBrand", "INNOVA"}, {"txt_VehRegdNO", "KA01"}, {"Cmb_FuelType", "DIESEL"}}
            << "PLEASE SELECT VEHICLE COLOR ...."
            << "Cmb_VehColor";
        QTest::newRow("vehicle: owner not registered") << "vehicle of nobody"
                                                       << QVariantMap{{"Cmb_VehBrand", "INNOVA"},
                                                                      {"txt_VehRegdNO", "KA01"},
                                                                      {"Cmb_FuelType", "DIESEL"},
                                                                      {"Cmb_VehColor", "WHITE"}}
                                                       << "VEHICLE OWNER 999 IS NOT REGISTERED ...."
                                                       << "";

        QTest::newRow("driver: name of blanks")
            << "driver" << QVariantMap{{"txt_DriverName", "  "}, {"txt_MobileNO", "9845123456"}}
            << "PLEASE ENTER DRIVER NAME...."
            << "txt_DriverName";
        QTest::newRow("driver: mobile empty")
            << "driver" << QVariantMap{{"txt_DriverName", "RAJU"}} << "PLEASE ENTER DRIVER MOBILE NO...."
            << "txt_MobileNO";
        QTest::newRow("driver: mobile of 9 digits")
            << "driver" << QVariantMap{{"txt_DriverName", "RAJU"}, {"txt_MobileNO", "984512345"}}
            << "PLEASE ENTER DRIVER MOBILE NO CORRECTLY OF 10 DIGITS ...."
            << "txt_MobileNO";
        QTest::newRow("driver: owner not registered")
            << "driver of nobody" << QVariantMap{{"txt_DriverName", "RAJU"}, {"txt_MobileNO", "9845123456"}}
            << "VEHICLE OWNER 999 IS NOT REGISTERED ...."
            << "";
    }

    void checksRefuseAndWriteNothing()
    {
        QFETCH(QString, window);
        QFETCH(QVariantMap, inputs);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestDb t;
        REQUIRE_DB(t);
        seedMasters();
        const qint64 owner = addOwner("RAVI TRAVELS", "9845123456");
        const QVariant ownersBefore = counter("VO");

        std::unique_ptr<QWidget> w;
        QString table, counterCode;
        std::function<void()> save;
        if (window == "owner") {
            auto *o = new frm_VehicleOwner;
            save = [o] { o->button(3)->trigger(); };
            w.reset(o);
            table = "M_TBL_VEHICLEOWNER";
            counterCode = "VO";
        } else if (window.startsWith("vehicle")) {
            auto *v = new frm_Vehicle_Registration(window == "vehicle" ? owner : 999, "RAVI TRAVELS");
            save = [v] { v->button(3)->trigger(); };
            w.reset(v);
            table = "M_TBL_VEHICLE_OWNER";
            counterCode = "VEHREG";
        } else {
            auto *d = new frm_Vehicle_Driver_Registration(window == "driver" ? owner : 999, "RAVI TRAVELS");
            save = [d] { d->button(3)->trigger(); };
            w.reset(d);
            table = "M_TBL_VO_DRIVER";
            counterCode = "DRIVER";
        }
        w->show();
        for (auto it = inputs.begin(); it != inputs.end(); ++it) {
            if (auto *box = w->findChild<QLineEdit *>(it.key()))
                box->setText(it.value().toString()); // as a paste past the key filters would leave it
            else if (auto *combo = w->findChild<QComboBox *>(it.key()))
                select(combo, it.value().toString());
            else
                QFAIL(qPrintable("no control " + it.key()));
        }
        const int rowsBefore = rowCount(table);

        MessageSpy spy;
        save();
        QCOMPARE(spy.texts(), QStringList{message});
        QCOMPARE(spy.records.first().kind, Msg::Kind::Information);
        if (!focus.isEmpty()) {
            QVERIFY(w->focusWidget());
            QCOMPARE(w->focusWidget()->objectName(), focus);
        }
        QCOMPARE(rowCount(table), rowsBefore);
        if (counterCode == "VO")
            QCOMPARE(counter("VO"), ownersBefore);
        else
            QVERIFY2(!counter(counterCode).isValid(), "a refused save draws no number");
    }

    void answeringNoWritesNothing()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMasters();
        MessageSpy spy;
        spy.answers = {false};
        frm_VehicleOwner w;
        w.txt_VO_Name->setText("RAVI");
        w.txt_VO_Phone1->setText("9845123456");
        w.button(3)->trigger();
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().kind, Msg::Kind::Question);
        QCOMPARE(w.lbl_VO_ID->text(), QString(" 0"));
        QVERIFY(!counter("VO").isValid());
        QCOMPARE(rowCount("M_TBL_VEHICLEOWNER"), 0);
    }

    void vehicleSavedReloadedAndChanged()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMasters();
        const qint64 owner = addOwner("RAVI TRAVELS", "9845123456");
        frm_VehicleOwner w;
        showOwner(w, owner);
        frm_Vehicle_Registration *v = w.makeVehicleWindow();
        QCOMPARE(v->lbl_OwnerID->text(), QString(" 1"));
        QCOMPARE(v->lbl_OwnerName->text(), QString(" RAVI TRAVELS"));
        QCOMPARE(v->lbl_VehicleID->text(), QString(" 0"));
        QCOMPARE(v->Cmb_Active->currentText(), QString("Y"));
        QCOMPARE(v->Cmb_VehBrand->currentText(), QString(" "));
        QCOMPARE(v->lbl_VehBrandID->text(), QString(" 0"));
        QCOMPARE(v->Grid1->rowCount(), 1);

        MessageSpy spy;
        select(v->Cmb_VehBrand, "SWIFT DZIRE");
        QCOMPARE(v->lbl_VehBrandID->text(), QString(" 11"));
        QTest::keyClicks(v->txt_VehRegdNO, "ka01ab1234");
        select(v->Cmb_FuelType, "DIESEL");
        select(v->Cmb_VehColor, "WHITE");
        QTest::keyClicks(v->txt_InsuranceCertNO, "ins-77");
        v->button(3)->trigger();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(
            spy.records.at(0).text,
            QString("YOU ARE ABOUT TO UPDATE VEHICLE DETAILS FOR ...\r\n OWNER NAME : RAVI TRAVELS\r\n"
                    " VEHICLE BRAND : SWIFT DZIRE\r\n REGISTRATION NO : KA01AB1234\r\n FUEL TYPE : DIESEL\r\n"
                    " VEHICLE COLOR : WHITE\r\n ACTIVE (Y/N) Y\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(
            spy.records.at(1).text,
            QString("UPDATION SUCCESSFULLY DONE ....\r\n OWNER NAME : RAVI TRAVELS\r\n VEHICLE BRAND : SWIFT "
                    "DZIRE"
                    "\r\n REGISTRATION NO : KA01AB1234\r\n FUEL TYPE : DIESEL\r\n VEHICLE COLOR : WHITE"));
        QCOMPARE(spy.records.at(1).kind, Msg::Kind::Information);
        QCOMPARE(spy.records.at(1).title, QString("Delvor Orbilex"));
        QCOMPARE(counter("VEHREG").toLongLong(), 1);
        QCOMPARE(v->lbl_VehicleID->text(), QString(" 1"));
        QVariantMap r = storedRow("SELECT * FROM M_TBL_VEHICLE_OWNER WHERE VEH_ID = ?", {1});
        QCOMPARE(r.value("VO_ID").toLongLong(), owner);
        QCOMPARE(r.value("VEH_BRANDID").toLongLong(), 11);
        QCOMPARE(r.value("FUL_ID").toLongLong(), 21);
        QCOMPARE(r.value("COLOR_ID").toLongLong(), 31);
        QCOMPARE(r.value("VEH_REGDNO").toString(), QString("KA01AB1234"));
        QCOMPARE(r.value("VEH_INSURANCENO").toString(), QString("INS-77"));
        QCOMPARE(r.value("VEH_FITNESSCERTNO").toString(), QString("")); // empty text, not NULL
        QVERIFY(!r.value("VEH_FITNESSCERTNO").isNull());
        QCOMPARE(r.value("ACTIVE").toString(), QString("Y"));
        QCOMPARE(dateOf(r.value("CREATED_ON")), FirstDay);
        QCOMPARE(dateOf(r.value("UPDATE_ON")), FirstDay);
        // The owner window's grid shows the vehicle at once, before the vehicle window closes.
        QCOMPARE(cell(w.Grid2, 0, 2), QString("1"));
        QCOMPARE(cell(w.Grid2, 0, 3), QString("SWIFT DZIRE"));
        QCOMPARE(cell(w.Grid2, 0, 11), QString("01/06/2026 BY ADMINISTRATOR"));

        // A second vehicle: the vehicle window lists the newest first, the owner window by brand.
        v->button(2)->trigger();
        QCOMPARE(v->lbl_VehicleID->text(), QString(" 0"));
        select(v->Cmb_VehBrand, "INNOVA");
        v->txt_VehRegdNO->setText("KA01AB1234"); // the same number as another vehicle is allowed
        select(v->Cmb_FuelType, "PETROL");
        select(v->Cmb_VehColor, "SILVER");
        v->button(3)->trigger();
        QCOMPARE(counter("VEHREG").toLongLong(), 2);
        QCOMPARE(cell(v->Grid1, 0, 2), QString("2"));
        QCOMPARE(cell(v->Grid1, 1, 2), QString("1"));
        QCOMPARE(cell(w.Grid2, 0, 3), QString("INNOVA"));
        QCOMPARE(cell(w.Grid2, 1, 3), QString("SWIFT DZIRE"));
        QCOMPARE(header(w.Grid2, 10), QString("ACTIVE"));
        QCOMPARE(header(v->Grid1, 10), QString("ACTIVE (Y/N)"));
        QCOMPARE(v->Grid1->rowCount(), 3); // one blank row after the last vehicle

        // The blank last row loads nothing; a vehicle's row loads it, and a save changes that row only.
        setCurrentRow(v->Grid1, 2, 2);
        v->pickFromGrid();
        QCOMPARE(v->lbl_VehicleID->text(), QString(" 2"));
        setCurrentRow(v->Grid1, 1, 2);
        v->pickFromGrid();
        QCOMPARE(v->lbl_VehicleID->text(), QString(" 1"));
        QCOMPARE(v->txt_VehRegdNO->text(), QString("KA01AB1234"));
        QCOMPARE(v->Cmb_VehBrand->currentText(), QString("SWIFT DZIRE"));
        QCOMPARE(v->lbl_VehBrandID->text(), QString(" 11"));
        QCOMPARE(v->lbl_VehFuelTypeID->text(), QString(" 21"));
        QCOMPARE(v->lbl_CreatedOn->text(), QString(" 01/06/2026 BY ADMINISTRATOR"));

        Clock::setFixed(QDateTime(LaterDay, QTime(9, 0)));
        select(v->Cmb_Active, "N");
        v->button(3)->trigger();
        QCOMPARE(counter("VEHREG").toLongLong(), 2);
        r = storedRow("SELECT * FROM M_TBL_VEHICLE_OWNER WHERE VEH_ID = ?", {1});
        QCOMPARE(r.value("ACTIVE").toString(), QString("N"));
        QCOMPARE(dateOf(r.value("CREATED_ON")), FirstDay);
        QCOMPARE(dateOf(r.value("UPDATE_ON")), LaterDay);
        const QColor outOfService = colorFromBgr(0x80C0FF);
        QCOMPARE(backColor(v->Grid1, 1, 3), outOfService);
        QCOMPARE(backColor(w.Grid2, 1, 3), outOfService);
        QVERIFY(backColor(w.Grid2, 0, 3) != outOfService);
    }

    void driverSavedReloadedAndChanged()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMasters();
        const qint64 owner = addOwner("RAVI TRAVELS", "9845123456");
        const qint64 other = addOwner("SHYAM TOURS", "9000000000");
        frm_VehicleOwner w;
        showOwner(w, owner);
        frm_Vehicle_Driver_Registration *d = w.makeDriverWindow();
        QCOMPARE(d->lbl_DriverID->text(), QString(" 0"));
        QCOMPARE(d->lbl_OwnerName->text(), QString(" RAVI TRAVELS"));

        MessageSpy spy;
        QTest::keyClicks(d->txt_DriverName, "suresh kumar");
        QTest::keyClicks(d->txt_LicenseNO, "ka-0120");
        QTest::keyClicks(d->txt_MobileNO, "9845x0000011");
        d->txt_Address->setPlainText("No 5,\nMg Road");
        QCOMPARE(d->txt_MobileNO->text(), QString("9845000001"));
        d->button(3)->trigger();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(spy.records.at(0).text,
                 QString("YOU ARE ABOUT TO ADD OR UPDATE DRIVER DETAILS ...\r\n"
                         " DRIVER NAME : SURESH KUMAR\r\n LICENSE NO : KA-0120\r\n"
                         " MOBILE NO : 9845000001\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(spy.records.at(1).text,
                 QString("UPDATION SUCCESSFULLY DONE  ...\r\n DRIVER NAME : SURESH KUMAR\r\n"
                         " LICENSE NO : KA-0120\r\n MOBILE NO : 9845000001"));
        QCOMPARE(counter("DRIVER").toLongLong(), 1);
        QCOMPARE(d->lbl_DriverID->text(), QString(" 1"));
        QVariantMap r = storedRow("SELECT * FROM M_TBL_VO_DRIVER WHERE DRV_ID = ?", {1});
        QCOMPARE(r.value("VO_ID").toLongLong(), owner);
        QCOMPARE(r.value("DRV_NAME").toString(), QString("SURESH KUMAR"));
        QCOMPARE(r.value("DRV_ADDRESS").toString(), QString("No 5,\nMg Road"));
        QCOMPARE(dateOf(r.value("CREATED_ON")), FirstDay);
        QCOMPARE(dateOf(r.value("UPDATE_ON")), FirstDay);
        QCOMPARE(d->lbl_CreatedOn->text(), QString(" 01/06/2026 BY ADMINISTRATOR"));
        QCOMPARE(d->lbl_UpdatedOn->text(), d->lbl_CreatedOn->text());
        QCOMPARE(d->txt_Address->toPlainText(), QString("No 5,\nMg Road"));
        // Both grids show the driver at once.
        QCOMPARE(cell(d->Grid1, 0, 3), QString("SURESH KUMAR"));
        QCOMPARE(cell(w.Grid1, 0, 2), QString("1"));
        QCOMPARE(w.Grid1->columnWidth(3), twips(2500));
        QCOMPARE(d->Grid1->columnWidth(3), twips(3000));

        // The driver counter is one for all owners.
        frm_Vehicle_Driver_Registration elsewhere(other, "SHYAM TOURS");
        elsewhere.txt_DriverName->setText("ANIL");
        elsewhere.txt_MobileNO->setText("9000000001");
        elsewhere.button(3)->trigger();
        QCOMPARE(elsewhere.lbl_DriverID->text(), QString(" 2"));
        QCOMPARE(w.Grid1->rowCount(), 2); // the other owner's driver is not in this owner's grid

        // A second driver of the owner: listed by name, numbered from 1.
        d->button(2)->trigger();
        QCOMPARE(d->lbl_DriverID->text(), QString(" 0"));
        QVERIFY(d->txt_DriverName->text().isEmpty() && d->lbl_CreatedOn->text().isEmpty());
        QCOMPARE(d->Grid1->rowCount(), 2); // button 2 keeps the list
        d->txt_DriverName->setText("ANAND");
        d->txt_MobileNO->setText("9000000002");
        d->button(3)->trigger();
        QCOMPARE(d->lbl_DriverID->text(), QString(" 3"));
        QCOMPARE(cell(w.Grid1, 0, 1), QString("1"));
        QCOMPARE(cell(w.Grid1, 0, 3), QString("ANAND"));
        QCOMPARE(cell(w.Grid1, 1, 3), QString("SURESH KUMAR"));

        // Loading from the grid and saving again renews only the update stamps.
        setCurrentRow(d->Grid1, 1, 2);
        d->pickFromGrid();
        QCOMPARE(d->lbl_DriverID->text(), QString(" 1"));
        QCOMPARE(d->txt_LicenseNO->text(), QString("KA-0120"));
        Clock::setFixed(QDateTime(LaterDay, QTime(9, 0)));
        Login().Login_FullName = "CLERK";
        d->txt_LicenseNO->setText("KA-0999");
        d->button(3)->trigger();
        QCOMPARE(counter("DRIVER").toLongLong(), 3);
        r = storedRow("SELECT * FROM M_TBL_VO_DRIVER WHERE DRV_ID = ?", {1});
        QCOMPARE(r.value("DRV_LICENSE_NO").toString(), QString("KA-0999"));
        QCOMPARE(r.value("VO_ID").toLongLong(), owner);
        QCOMPARE(dateOf(r.value("CREATED_ON")), FirstDay);
        QCOMPARE(r.value("CREATED_BY").toString(), QString("ADMINISTRATOR"));
        QCOMPARE(dateOf(r.value("UPDATE_ON")), LaterDay);
        QCOMPARE(r.value("UPDATE_BY").toString(), QString("CLERK"));
        QCOMPARE(cell(w.Grid1, 1, 4), QString("KA-0999"));
    }

    void webAccessStoresAHashAndTheFlag()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMasters();
        const qint64 owner = addOwner("RAVI TRAVELS", "9845123456");
        frm_VehicleOwner w;
        showOwner(w, owner);
        MessageSpy spy;
        {
            frm_VehicleOwner_WebAccess *a = w.makeWebAccessWindow();
            QCOMPARE(a->lbl_VOCode->text(), QString(" 1"));
            QCOMPARE(a->lbl_VOName->text(), QString(" RAVI TRAVELS"));
            QVERIFY(a->lbl_CurrPasswd->text().isEmpty());
            QCOMPARE(a->Cmb_Blocked->currentText(), QString("N"));
            QCOMPARE(a->txt_NewPasswd->echoMode(), QLineEdit::Password);

            a->Cmb_Blocked->setCurrentIndex(a->Cmb_Blocked->findText("Y"));
            a->txt_NewPasswd->setText("   ");
            a->button(2)->trigger();
            QCOMPARE(spy.texts(), QStringList{"SORRY PASSWORD CANNOT BE BLANK ....."});
            QVERIFY(
                Db::scalar(Db::main(), "SELECT VO_PASSWORD FROM M_TBL_VEHICLEOWNER WHERE VO_ID = ?", {owner})
                    .isNull());

            spy.clear();
            a->txt_NewPasswd->setText("  open sesame ");
            a->button(2)->trigger();
            QCOMPARE(spy.texts(),
                     (QStringList{" YOU ARE ABOUT UPDATE WEB ACCESS RIGHTS FOR \r\n V.O CODE : 1\r\n"
                                  " V.O NAME : RAVI TRAVELS\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ? ",
                                  "UPDATION SUCCESSFULLY DONE....."}));
            QVERIFY(a->txt_NewPasswd->text().isEmpty());
            QCOMPARE(a->lbl_CurrPasswd->text(), QString("********"));
            delete a;
        }
        const QVariantMap r = storedRow("SELECT * FROM M_TBL_VEHICLEOWNER WHERE VO_ID = ?", {owner});
        const QString stored = r.value("VO_PASSWORD").toString();
        QVERIFY2(stored.startsWith("$argon2id$"), qPrintable(stored));
        QVERIFY(Passwords::verifyHash(stored, "open sesame"));
        QVERIFY(!Passwords::verifyHash(stored, "  open sesame "));
        QCOMPARE(r.value("VO_BLOCKED").toString(), QString("Y"));
        QCOMPARE(dateOf(r.value("UPDATE_ON")), FirstDay); // web access writes no stamps
        for (const QString &text : spy.texts())
            QVERIFY(!text.contains("sesame"));

        // Opened again: a password is stored (never shown) and the flag is "Y".
        std::unique_ptr<frm_VehicleOwner_WebAccess> again(w.makeWebAccessWindow());
        QCOMPARE(again->lbl_CurrPasswd->text(), QString("********"));
        QCOMPARE(again->Cmb_Blocked->currentText(), QString("Y"));
    }

    // Another workstation saves the owner, vehicle or driver after this one loaded it: this save is refused
    // naming who and when, and the other user's change stays; a record removed meanwhile is refused too.
    void anotherUsersSaveIsNotOverwritten_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("otherSave");
        QTest::addColumn<QString>("refusal");
        const QString changed =
            "THIS RECORD WAS CHANGED BY ANOTHER USER (SUNIL ON 01/06/2026) SINCE IT WAS "
            "LOADED.\r\nYOUR CHANGES ARE NOT SAVED; LOAD THE RECORD AGAIN AND MAKE THEM ONCE "
            "MORE ....";
        QTest::newRow("owner")
            << "owner"
            << "UPDATE M_TBL_VEHICLEOWNER SET VO_PHONE2 = '9000012345', UPDATE_BY = 'SUNIL', "
               "UPDATE_ON = ? WHERE VO_ID = 1"
            << changed;
        QTest::newRow("vehicle")
            << "vehicle"
            << "UPDATE M_TBL_VEHICLE_OWNER SET VEH_INSURANCENO = 'INS-9', UPDATE_BY = 'SUNIL', "
               "UPDATE_ON = ? WHERE VEH_ID = 1"
            << changed;
        QTest::newRow("driver") << "driver"
                                << "UPDATE M_TBL_VO_DRIVER SET DRV_LICENSE_NO = 'DL-9', UPDATE_BY = 'SUNIL', "
                                   "UPDATE_ON = ? WHERE DRV_ID = 1"
                                << changed;
        QTest::newRow("driver removed") << "driver"
                                        << "DELETE FROM M_TBL_VO_DRIVER WHERE DRV_ID = 1 AND CREATED_ON <= ?"
                                        << "THIS RECORD WAS REMOVED BY ANOTHER USER SINCE IT WAS LOADED.\r\n"
                                           "YOUR CHANGES ARE NOT SAVED ....";
    }

    void anotherUsersSaveIsNotOverwritten()
    {
        QFETCH(QString, record);
        QFETCH(QString, otherSave);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        seedMasters();
        const qint64 owner = addOwner("RAVI TRAVELS", "9845123456");
        RegFixture::vehicle(1, owner, "KA01AB1234", 11, 21, 31, "Y", FirstDay);
        RegFixture::driver(1, owner, "RAJU", "9000000001", FirstDay);
        frm_VehicleOwner w;
        showOwner(w, owner);
        std::function<void()> save;
        QString nameSql;
        QString before;
        if (record == "owner") {
            w.txt_VO_Name->setText("RAVI TOURS");
            save = [&w] { w.Save_Record(); };
            nameSql = "SELECT VO_NAME FROM M_TBL_VEHICLEOWNER WHERE VO_ID = 1";
            before = "RAVI TRAVELS";
        } else if (record == "vehicle") {
            frm_Vehicle_Registration *v = w.makeVehicleWindow();
            v->lbl_VehicleID->setText(" 1");
            v->Show_Record();
            v->txt_VehRegdNO->setText("KA01AB9999");
            save = [v] { v->Save_Record(); };
            nameSql = "SELECT VEH_REGDNO FROM M_TBL_VEHICLE_OWNER WHERE VEH_ID = 1";
            before = "KA01AB1234";
        } else {
            frm_Vehicle_Driver_Registration *d = w.makeDriverWindow();
            d->lbl_DriverID->setText(" 1");
            d->Show_Record();
            d->txt_DriverName->setText("RAJU K");
            save = [d] { d->Save_Record(); };
            nameSql = "SELECT DRV_NAME FROM M_TBL_VO_DRIVER WHERE DRV_ID = 1";
            before = "RAJU";
        }
        Db::exec(t.second(), otherSave, {FirstDay});
        MessageSpy spy;
        save();
        QCOMPARE(spy.last(), refusal);
        const QVariant stored = Db::scalar(Db::main(), nameSql);
        if (record == "driver" && otherSave.startsWith("DELETE"))
            QVERIFY(!stored.isValid());
        else
            QCOMPARE(stored.toString(), before);
    }

    void recordNotFoundReturnsToNew()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMasters();
        const qint64 owner = addOwner("RAVI TRAVELS", "9845123456");
        Owners::saveDriver(owner, Get_Counter("DRIVER"), {"RAJU", "", "9000000001", ""}, "ADMINISTRATOR",
                           FirstDay, Db::main());
        MessageSpy spy;
        frm_VehicleOwner w;
        showOwner(w, owner);
        QCOMPARE(w.Grid1->rowCount(), 2);

        showOwner(w, 999);
        QCOMPARE(spy.texts(), QStringList{"VEHICLE OWNER ID 999 NOT FOUND ...."});
        QCOMPARE(w.lbl_VO_ID->text(), QString(" 0"));
        QVERIFY(!w.button(5)->isEnabled());
        QCOMPARE(w.Grid1->rowCount(), 1);
        // What is typed now is a new owner; owner 999 is never written.
        w.txt_VO_Name->setText("NEW OWNER");
        w.txt_VO_Phone1->setText("9111111111");
        w.button(3)->trigger();
        QCOMPARE(w.lbl_VO_ID->text(), QString(" 2"));
        QCOMPARE(rowCount("M_TBL_VEHICLEOWNER"), 2);
        QCOMPARE(Db::scalar(Db::main(), "SELECT VO_NAME FROM M_TBL_VEHICLEOWNER WHERE VO_ID = ?", {owner})
                     .toString(),
                 QString("RAVI TRAVELS"));

        spy.clear();
        frm_Vehicle_Driver_Registration d(owner, "RAVI TRAVELS");
        d.lbl_DriverID->setText(" 77");
        d.Show_Record();
        QCOMPARE(spy.texts(), QStringList{"DRIVER ID 77 NOT FOUND ...."});
        QCOMPARE(d.lbl_DriverID->text(), QString(" 0"));
    }

    // A refusal from the write itself (the data side re-checks inside its transaction) is shown like a
    // check's, and nothing is written.
    void refusalAtWriteIsShown()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMasters();
        const qint64 ravi = addOwner("RAVI TRAVELS", "9845123456");
        const qint64 sri = addOwner("SRI CABS", "9845000000");
        Owners::VehicleInput in;
        in.brand = {12, "INNOVA"};
        in.regdNo = "KA01";
        in.fuel = {21, "DIESEL"};
        in.color = {31, "WHITE"};
        const qint64 vehicle = Get_Counter("VEHREG");
        Owners::saveVehicle(sri, vehicle, in, "ADMINISTRATOR", FirstDay, Db::main());

        frm_Vehicle_Registration v(ravi, "RAVI TRAVELS");
        v.lbl_VehicleID->setText(" " +
                                 QString::number(vehicle)); // another owner's vehicle, never loaded here
        select(v.Cmb_VehBrand, "SWIFT DZIRE");
        v.txt_VehRegdNO->setText("KA99");
        select(v.Cmb_FuelType, "PETROL");
        select(v.Cmb_VehColor, "SILVER");
        MessageSpy spy;
        spy.answers << true;
        v.button(3)->trigger();
        QCOMPARE(spy.last(), QString("VEHICLE %1 BELONGS TO ANOTHER OWNER ....").arg(vehicle));
        QCOMPARE(
            storedRow("SELECT * FROM M_TBL_VEHICLE_OWNER WHERE VEH_ID = ?", {vehicle}).value("VEH_REGDNO"),
            QVariant("KA01"));
    }

    void goneMasterRowsStillShow()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMasters();
        const qint64 owner = addOwner("RAVI TRAVELS", "9845123456", 2);
        Owners::VehicleInput in;
        in.brand = {12, "INNOVA"};
        in.regdNo = "KA01";
        in.fuel = {21, "DIESEL"};
        in.color = {31, "WHITE"};
        Owners::saveVehicle(owner, Get_Counter("VEHREG"), in, "ADMINISTRATOR", FirstDay, Db::main());
        Db::exec(Db::main(), "DELETE FROM MST_PARTYTYPE WHERE PARTYTYPE_ID = ?", {2});
        Db::exec(Db::main(), "DELETE FROM MST_VEHICLEBRANDTYPE WHERE VEH_BRANDID = ?", {12});

        MessageSpy spy;
        frm_VehicleOwner w;
        showOwner(w, owner);
        QVERIFY(spy.texts().isEmpty());
        QCOMPARE(w.txt_VO_Name->text(), QString("RAVI TRAVELS"));
        QCOMPARE(w.lbl_PartyTypeID->text(), QString(" 0"));
        QCOMPARE(cell(w.Grid2, 0, 4), QString("KA01"));
        QCOMPARE(cell(w.Grid2, 0, 3), QString(""));

        // The vehicle shows without its brand; saving asks for one instead of storing a wrong id.
        frm_Vehicle_Registration *v = w.makeVehicleWindow();
        setCurrentRow(v->Grid1, 0, 2);
        v->pickFromGrid();
        QCOMPARE(v->lbl_VehicleID->text(), QString(" 1"));
        QCOMPARE(v->txt_VehRegdNO->text(), QString("KA01"));
        QCOMPARE(v->lbl_VehBrandID->text(), QString(" 0"));
        v->button(3)->trigger();
        QCOMPARE(spy.last(), QString("PLEASE SELECT VEHICLE BRAND...."));
    }
};

VORANTIK_TEST(TestOwners)
#include "tst_owners.moc"
