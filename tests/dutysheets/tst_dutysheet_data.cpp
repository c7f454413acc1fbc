#include "common/testdb.h"
#include "common/testmain.h"
#include "core/counters.h"
#include "core/fields.h"
#include "dutysheets/dutysheet_data.h"
#include "hirefixture.h"

#include <QSqlQuery>
#include <QTest>

static QVariant queryValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    return Db::scalar(db, sql, values);
}

class TestDutySheetData : public QObject
{
    Q_OBJECT
private slots:
    // Stamps come back as text, as dates or as date-times depending on the engine; each reads the same.
    void stampCaptions_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("caption");
        QTest::newRow("date text") << QVariant("2026-07-10") << "10/07/2026";
        QTest::newRow("date-time text") << QVariant("2026-07-10 09:05:03") << "10/07/2026 09:05:03";
        QTest::newRow("with T and milliseconds")
            << QVariant("2026-07-10T23:59:59.250") << "10/07/2026 23:59:59";
        QTest::newRow("microseconds") << QVariant("2026-07-10 09:05:03.123456") << "10/07/2026 09:05:03";
        QTest::newRow("padded") << QVariant(" 2026-07-10 00:00:00 ") << "10/07/2026";
        QTest::newRow("no such day") << QVariant("2026-02-30") << "";
        QTest::newRow("not a date") << QVariant("10/07/2026") << "";
        QTest::newRow("date value") << QVariant(QDate(2026, 7, 10)) << "10/07/2026";
        QTest::newRow("date-time value")
            << QVariant(QDateTime(QDate(2026, 7, 10), QTime(8, 1, 2))) << "10/07/2026 08:01:02";
        QTest::newRow("early year") << QVariant(QDate(987, 1, 2)) << "02/01/0987";
        QTest::newRow("null") << QVariant() << "";
    }

    void stampCaptions()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, caption);
        QCOMPARE(FieldValues::dateCaption(stored), caption);
    }

    void amountBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left"); // "?" = kept as typed
        QTest::newRow("empty puts zero back") << "  "
                                              << "0.00";
        QTest::newRow("one decimal") << "12.5"
                                     << "12.50";
        QTest::newRow("point first") << ".5"
                                     << "0.50";
        QTest::newRow("whole") << "18"
                               << "18.00";
        QTest::newRow("half away from zero") << "21.725"
                                             << "21.73";
        QTest::newRow("just below half") << "21.72499"
                                         << "21.72";
        QTest::newRow("negative") << "-3"
                                  << "-3.00";
        QTest::newRow("negative half away from zero") << "-21.725"
                                                      << "-21.73";
        QTest::newRow("pasted text") << "12a"
                                     << "?";
        QTest::newRow("lone point") << "."
                                    << "?";
    }
    void amountBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        const auto got = FieldValues::amountBoxForm(typed);
        QCOMPARE(got.value_or("?"), left);
    }

    void fieldRules()
    {
        QCOMPARE(FieldValues::mdsForm("  M 12 34 "), QString("M1234"));
        QCOMPARE(DutySheet::tourDaysForm(""), QString("1"));
        QCOMPARE(DutySheet::tourDaysForm("0"), QString("1"));
        QCOMPARE(DutySheet::tourDaysForm("x"), QString("1"));
        QCOMPARE(DutySheet::tourDaysForm("3"), QString("3"));
        QCOMPARE(DutySheet::endDate(QDate(2026, 12, 30), "3"), QDate(2027, 1, 1));
        QCOMPARE(DutySheet::endDate(QDate(2026, 12, 30), "1"), QDate(2026, 12, 30));
        QVERIFY(!DutySheet::endDate(QDate(2026, 12, 30), "99999999999").isValid());
        QCOMPARE(FieldValues::readId(" 500"), std::optional<qint64>(500));
        QVERIFY(!FieldValues::readId("5O0"));
    }

    void grandTotal_data()
    {
        QTest::addColumn<QString>("total1");
        QTest::addColumn<QString>("discPer");
        QTest::addColumn<QString>("discOn");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("stPer");
        QTest::addColumn<QString>("stOn");
        QTest::addColumn<QStringList>("expected"); // tax, discount, total2, grand, words
        QTest::newRow("worked example: 886.50 goes to the even 886")
            << " 800.00"
            << "10.00"
            << "800.00"
            << "124.00"
            << "5.00"
            << "850.00"
            << QStringList{" 42.50", " 80.00", " 844.00", " 886.00",
                           "  Rupees Eight Hundred and Eighty Six Only /-"};
        QTest::newRow("887.50 goes to the even 888")
            << " 800.00"
            << "0.00"
            << "0.00"
            << "87.50"
            << "0.00"
            << "0.00"
            << QStringList{" 0.00", " 0.00", " 887.50", " 888.00",
                           "  Rupees Eight Hundred and Eighty Eight Only /-"};
        QTest::newRow("tax of half a paisa goes up in its label")
            << " 434.50"
            << "0.00"
            << "0.00"
            << "0.00"
            << "5.00"
            << "434.50"
            << QStringList{" 21.73", " 0.00", " 434.50", " 456.00",
                           "  Rupees Four Hundred and Fifty Six Only /-"};
        QTest::newRow("discount needs its base")
            << " 500.00"
            << "10"
            << "0.00"
            << "0.00"
            << "0.00"
            << "0.00" << QStringList{" 0.00", " 0.00", " 500.00", " 500.00", "  Rupees Five Hundred Only /-"};
        QTest::newRow("empty tax percent: no tax")
            << " 500.00"
            << "0.00"
            << "0.00"
            << "0.00"
            << ""
            << "500.00"
            << QStringList{" 0.00", " 0.00", " 500.00", " 500.00", "  Rupees Five Hundred Only /-"};
        QTest::newRow("unreadable extra charge: the grand total is the tax alone")
            << " 500.00"
            << "0.00"
            << "0.00"
            << "1x"
            << "10.00"
            << "500.00" << QStringList{" 50.00", " 0.00", " 0.00", " 50.00", "  Rupees Fifty Only /-"};
        QTest::newRow("zero") << " 0.00"
                              << "0.00"
                              << "0.00"
                              << "0.00"
                              << "0.00"
                              << "0.00"
                              << QStringList{" 0.00", " 0.00", " 0.00", " 0.00", "  Rupees Zero Only /-"};
        QTest::newRow("negative grand total gets no words")
            << " 100.00"
            << "50.00"
            << "1000.00"
            << "0.00"
            << "0.00"
            << "0.00" << QStringList{" 0.00", " 500.00", " -400.00", " -400.00", ""};
    }
    void grandTotal()
    {
        QFETCH(QString, total1);
        QFETCH(QString, discPer);
        QFETCH(QString, discOn);
        QFETCH(QString, ext);
        QFETCH(QString, stPer);
        QFETCH(QString, stOn);
        QFETCH(QStringList, expected);
        const DutySheet::TotalsOutput out =
            DutySheet::calcGrandTotal({total1, ext, stPer, stOn, discPer, discOn});
        QCOMPARE((QStringList{out.tax, out.discount, out.total2, out.grandTotal, out.words}), expected);
    }

    void lookups()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const auto v = DutySheet::findVehicle(t.db(), "100");
        QVERIFY(v);
        QCOMPARE(v->regdNo, QString("OD02/AB+1234"));
        QCOMPARE(v->brand, QString("INNOVA CRYSTA"));
        QCOMPARE(v->color, QString("WHITE"));
        QCOMPARE(v->fuel, QString("DIESEL"));
        QCOMPARE(v->ownerName, QString("RAMESH SAHU"));
        QCOMPARE(v->voId, 10);
        QVERIFY(DutySheet::findVehicle(t.db(),
                                       "101")); // inactive: the lookup accepts it, only the picker refuses
        QVERIFY(!DutySheet::findVehicle(t.db(), "102")); // its colour has no row
        QVERIFY(!DutySheet::findVehicle(t.db(), "0"));
        QVERIFY(!DutySheet::findVehicle(t.db(), ""));

        const auto own = DutySheet::findDriver(t.db(), "1000");
        const auto other = DutySheet::findDriver(t.db(), "1001");
        QVERIFY(own && other);
        QVERIFY(DutySheet::driverOfOwner(*own, " 10"));
        QVERIFY(!DutySheet::driverOfOwner(*other, " 10"));
        QVERIFY(!DutySheet::driverOfOwner(*own, " 0"));
        QCOMPARE(DutySheet::driverRefusalText(" RAMESH SAHU"),
                 QString("SORRY CANNOT PROCEED AS DRIVER DONOT BELONGS TO ...\r\nOWNER NAME : RAMESH SAHU"));

        const auto c = DutySheet::findCustomer(t.db(), " 500");
        QVERIFY(c);
        QCOMPARE(c->name, QString("ODISHA MINING CORP"));
        QCOMPARE(c->chartFormat, QString("CHART-1"));
        QCOMPARE(c->smsTemplate, QString("WELCOME ABOARD"));
        QCOMPARE(DutySheet::findCustomer(t.db(), "501")->type, QString("CBPT"));
        QCOMPARE(DutySheet::findCustomer(t.db(), "502")->smsTemplate, QString()); // template 9 has no row
    }

    // The save's checks run in their fixed order: the first failing one speaks.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no customer name") << "customerName"
                                          << ""
                                          << "DOFE"
                                          << "PLEASE ENTER CUSTOMER NAME ...."
                                          << "txt_CustomerName";
        QTest::newRow("DOFE without MDS") << "mds"
                                          << ""
                                          << "DOFE"
                                          << "PLEASE ENTER MANUAL DUTYSHEET NO ..., ITS ESSENTIAL ..."
                                          << "txt_MDS";
        QTest::newRow("DNRI without MDS") << "mds"
                                          << ""
                                          << "DNRI"
                                          << "PLEASE ENTER MANUAL DUTYSHEET NO ..., ITS ESSENTIAL ..."
                                          << "txt_MDS";
        QTest::newRow("no designation") << "desig"
                                        << ""
                                        << "DOFE"
                                        << "PLEASE ENTER DESIGNATION OF CUSTOMER ....."
                                        << "txt_CustDesig";
        QTest::newRow("no mobile") << "mobile"
                                   << ""
                                   << "DOFE"
                                   << "CANNOT PROCEED, CUSTOMER MOBILE NO IS ESSENTIAL ...."
                                   << "txt_CustMobile";
        QTest::newRow("9 characters") << "mobile"
                                      << "986101234"
                                      << "DOFE"
                                      << "CANNOT PROCEED, CUSTOMER MOBILE NO SHOULD BE 10 DIGITS ...."
                                      << "txt_CustMobile";
        QTest::newRow("no place") << "place"
                                  << ""
                                  << "DOFE"
                                  << "PLEASE ENTER REPORTING PLACE ...."
                                  << "txt_Place";
        QTest::newRow("no vehicle") << "regdNo"
                                    << ""
                                    << "DOFE"
                                    << "PLEASE SELECT VEHICLE PROPERLY FOR BOOKING ...."
                                    << "txt_VehID";
        QTest::newRow("APPRV without vehicle: vehicle first")
            << "regdNo"
            << ""
            << "APPRV"
            << "PLEASE SELECT VEHICLE PROPERLY FOR BOOKING ...."
            << "txt_VehID";
        QTest::newRow("no driver") << "drvName"
                                   << ""
                                   << ""
                                   << "PLEASE SELECT DRIVERS PROPERLY FOR BOOKING ....."
                                   << "txt_DrvID";
        QTest::newRow("W.F.C driver") << "drvName"
                                      << "W.F.C"
                                      << "DOFE"
                                      << "PLEASE SELECT DRIVERS PROPERLY FOR BOOKING ....."
                                      << "txt_DrvID";
        QTest::newRow("APPRV") << ""
                               << ""
                               << "APPRV"
                               << "SORRY CANNOT SELECT STATUS APPROVED OR CANCEL "
                               << "";
        QTest::newRow("CNCL") << ""
                              << ""
                              << "CNCL"
                              << "SORRY CANNOT SELECT STATUS APPROVED OR CANCEL "
                              << "";
        QTest::newRow("no bill-to customer") << "billCustName"
                                             << ""
                                             << "WFTC"
                                             << "PLEASE SELECT CUSTOMER FOR BILLING ....."
                                             << "txt_BillCustID";
        QTest::newRow("WFTC without vehicle or driver passes") << "regdNo"
                                                               << ""
                                                               << "WFTC"
                                                               << ""
                                                               << "";
        QTest::newRow("letters in a long mobile pass") << "mobile"
                                                       << "98610ABCDE12"
                                                       << "DOFE"
                                                       << ""
                                                       << "";
        QTest::newRow("DSPC without MDS passes") << "mds"
                                                 << ""
                                                 << "DSPC"
                                                 << ""
                                                 << "";
    }
    void saveChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, status);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        DutySheet::SheetForm f = HireFixture::validForm(status);
        if (field == "customerName")
            f.customerName = value;
        else if (field == "mds")
            f.mds = value;
        else if (field == "desig")
            f.desig = value;
        else if (field == "mobile")
            f.mobile = value;
        else if (field == "place")
            f.place = value;
        else if (field == "regdNo")
            f.regdNo = value;
        else if (field == "drvName")
            f.drvName = value;
        else if (field == "billCustName")
            f.billCustName = value;
        auto refusal = DutySheet::checkBeforeLookups(f);
        if (!refusal)
            refusal = DutySheet::checkAfterLookups(f);
        QCOMPARE(refusal ? refusal->text() : QString(), message);
        QCOMPARE(refusal ? refusal->focus() : QString(), focus);
    }

    void saveTexts()
    {
        DutySheet::SheetForm f = HireFixture::validForm();
        f.docNo = 42;
        QCOMPARE(DutySheet::saveConfirmText(f),
                 QString("YOU ARE ABOUT BOOK VEHICLE FOR CUSTOMER, PLEASE READ INFORMATION \r\n"
                         " CAREFULLY THIS WON'T BE EDITABLE LATER .....\r\n"
                         " MANUAL DUTYSHEET NO : M1234\r\n DOCUMENT DATE : 04/05/2026\r\n"
                         " CUSTOMER NAME : P K MISHRA\r\n DESIGNATION : GENERAL MANAGER\r\n"
                         " CUST-MOBILE : 9861012345\r\n BILL TO CUST : ODISHA MINING CORP\r\n"
                         " VEHICLE REGD NO : OD02/AB+1234\r\n VEHICLE BRAND : INNOVA CRYSTA\r\n"
                         " OWNER NAME : RAMESH SAHU\r\n DRIVER NAME : SURESH\r\n"
                         " ARE YOU SURE WANT TO PROCEED WITH BOOKING (Y/N) ? "));
        QVERIFY(
            DutySheet::savedText(f).startsWith("BOOKING OF VEHICLE FOR CUSTOMER SUCCESSFULLY DONE ... \r\n"
                                               " DOCUMENT NO : 42 DOCUMENT DATE : 04/05/2026\r\n"
                                               " MANUAL DUTYSHEET NO : M1234\r\n"));
        QVERIFY(DutySheet::savedText(f).endsWith(" DRIVER NAME : SURESH"));
    }

    // Save, reload, change: a WFTC sheet is stored without vehicle and driver, then completed as DOFE under
    // the same number and creation stamps; after that it is no longer open for changes.
    void saveReloadChange()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        DutySheet::SheetForm f = HireFixture::validForm("WFTC");
        f.vehIdText = "0";
        f.drvIdText = "0";
        f.voIdText = "0";
        f.regdNo = f.brand = f.ownerName = f.drvName = QString();
        f.docNo = DutySheet::drawSheetNumber(t.db());
        QCOMPARE(f.docNo, 1);
        DutySheet::writeSheet(t.db(), DutySheet::recordFromForm(f, false, false), "CLERK ONE",
                              QDate(2026, 5, 1));

        auto s = DutySheet::loadSheet(t.db(), f.docNo);
        QVERIFY(s);
        QCOMPARE(s->status, QString("WFTC"));
        QCOMPARE(s->vehId.toLongLong(), 0);
        QCOMPARE(s->drvId.toLongLong(), 0);
        QCOMPARE(s->voId.toLongLong(), 0);
        QCOMPARE(s->sheetReturn, QString("N"));
        QCOMPARE(s->docDate, QDate(2026, 5, 4));
        QCOMPARE(FieldValues::readDateTime(s->endDate).date(), QDate(2026, 5, 5));
        QCOMPARE(FieldValues::readDateTime(s->reportTime), QDateTime(QDate(2026, 5, 4), QTime(9, 30)));
        QVERIFY(!s->inDocNo);
        QCOMPARE(DutySheet::stampCaption(s->createdOn, s->createdBy), QString("01/05/2026-CLERK ONE"));

        // Completed two days later, with the date moved: the number and creation stamps stay, the date
        // follows.
        DutySheet::SheetForm done = HireFixture::validForm("DOFE");
        done.docNo = f.docNo;
        done.docDate = QDate(2026, 5, 6);
        done.endDate = QDate(2026, 5, 7);
        DutySheet::writeSheet(t.db(), DutySheet::recordFromForm(done, true, true), "CLERK TWO",
                              QDate(2026, 5, 3));
        s = DutySheet::loadSheet(t.db(), f.docNo);
        QCOMPARE(s->status, QString("DOFE"));
        QCOMPARE(s->vehId.toLongLong(), 100);
        QCOMPARE(s->drvId.toLongLong(), 1000);
        QCOMPARE(s->voId.toLongLong(), 10);
        QCOMPARE(s->docDate, QDate(2026, 5, 6));
        QCOMPARE(DutySheet::stampCaption(s->createdOn, s->createdBy), QString("01/05/2026-CLERK ONE"));
        QCOMPARE(DutySheet::stampCaption(s->updateOn, s->updateBy), QString("03/05/2026-CLERK TWO"));
        QCOMPARE(queryValue(t.db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEET").toInt(), 1);

        // A DOFE sheet is locked: a late save from a window that still held it is refused.
        done.customerName = "SOMEONE ELSE";
        QVERIFY_THROWS_EXCEPTION(Refusal,
                                 DutySheet::writeSheet(t.db(), DutySheet::recordFromForm(done, true, true),
                                                       "CLERK TWO", QDate(2026, 5, 3)));
        QCOMPARE(DutySheet::loadSheet(t.db(), f.docNo)->customerName, QString("P K MISHRA"));
    }

    // A vehicle id that matches nothing and a driver of another owner are stored as 0, also under WFTC.
    void waitingSheetKeepsNoForeignIds()
    {
        DutySheet::SheetForm f = HireFixture::validForm("WFTC");
        f.vehIdText = "999";
        f.drvIdText = "1001";
        f.voIdText = "0";
        const DutySheet::SheetRecord r = DutySheet::recordFromForm(f, false, false);
        QCOMPARE(r.vehId, 0);
        QCOMPARE(r.drvId, 0);
        QCOMPARE(r.voId, 0);
        const DutySheet::SheetRecord ok = DutySheet::recordFromForm(HireFixture::validForm(), true, true);
        QCOMPARE(ok.vehId, 100);
        QCOMPARE(ok.drvId, 1000);
        QCOMPARE(ok.voId, 10);
        QCOMPARE(ok.status, QString("DOFE"));
    }

    // A number drawn by a save whose write failed is used by the next save; the counter moves once.
    void drawnNumberSurvivesAFailedWrite()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        DutySheet::SheetForm f = HireFixture::validForm();
        f.docNo = DutySheet::drawSheetNumber(t.db());
        DutySheet::SheetRecord bad = DutySheet::recordFromForm(f, true, true);
        bad.docDate = QDate(); // a value the table refuses
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 DutySheet::writeSheet(t.db(), bad, "ADMINISTRATOR", QDate(2026, 5, 1)));
        QVERIFY(!DutySheet::loadSheet(t.db(), f.docNo));
        f.mds = "M9";
        DutySheet::writeSheet(t.db(), DutySheet::recordFromForm(f, true, true), "ADMINISTRATOR",
                              QDate(2026, 5, 1));
        QCOMPARE(DutySheet::loadSheet(t.db(), f.docNo)->mds, QString("M9"));
        QCOMPARE(queryValue(t.db(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'VHS001'").toLongLong(),
                 f.docNo);
    }

    void bookingLink_data()
    {
        QTest::addColumn<QString>("bookings"); // status:startOffset:dsNo per booking, numbers 1, 2, ...
        QTest::addColumn<int>("linked");       // booking number linked, 0 for none
        QTest::newRow("waiting booking on the sheet date") << "PTWA:0:0" << 1;
        QTest::newRow("settled booking is never taken") << "APPRV:0:0" << 0;
        QTest::newRow("cancelled booking is not taken") << "CNCL:0:0" << 0;
        QTest::newRow("booking starting the next day") << "PTWA:1:0" << 0;
        QTest::newRow("booking that has its sheet") << "PTWC:0:77" << 0;
        QTest::newRow("PTWC without a sheet") << "PTWC:0:0" << 1;
        QTest::newRow("lowest waiting number") << "APPRV:0:0,PTWA:0:0,PTWA:0:0" << 2;
    }
    void bookingLink()
    {
        QFETCH(QString, bookings);
        QFETCH(int, linked);
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const QDate day(2026, 5, 4);
        int n = 0;
        for (const QString &b : bookings.split(',')) {
            const QStringList p = b.split(':');
            HireFixture::addBooking(t.db(), ++n, day.addDays(p.at(1).toInt()), p.at(0), p.at(2).toLongLong());
        }
        DutySheet::SheetForm f = HireFixture::validForm("CBPT");
        f.billCustIdText = "501";
        f.billCustName = "PACKAGE GUEST";
        f.custType = "CBPT";
        f.docNo = DutySheet::drawSheetNumber(t.db());
        QCOMPARE(
            DutySheet::writeSheet(t.db(), DutySheet::recordFromForm(f, true, true), "ADMINISTRATOR", day),
            qint64(linked));
        const int withSheet =
            queryValue(t.db(), "SELECT COUNT(*) FROM M_TBL_PACKAGE_BOOKINGS WHERE DS_NO = ?", {f.docNo})
                .toInt();
        QCOMPARE(withSheet, linked ? 1 : 0);
        if (linked) {
            QCOMPARE(
                queryValue(t.db(), "SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = ?", {linked})
                    .toString(),
                QString("PTWC"));
            QCOMPARE(FieldValues::readDateTime(
                         queryValue(t.db(), "SELECT DS_DATE FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = ?",
                                    {linked}))
                         .date(),
                     day);
        }
        QCOMPARE(queryValue(
                     t.db(),
                     "SELECT COUNT(*) FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_STATUS = 'APPRV' AND DS_NO <> 0")
                     .toInt(),
                 0);
    }

    // One definition of the sheet's tour lines for the grid, the totals and the invoice: by sheet number and
    // known tour type, latest date first, then the higher tour id; a line saved under another bill-to
    // customer is still the sheet's.
    void tourLinesAndTotals()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = HireFixture::storeSheet(t.db(), HireFixture::validForm());
        HireFixture::addTourLine(t.db(), no, 11, QDate(2026, 5, 4), 1, "1000.00", "1500.25");
        HireFixture::addTourLine(t.db(), no, 12, QDate(2026, 5, 5), 2, "2000.00", "2500.50", 502);
        HireFixture::addTourLine(t.db(), no, 13, QDate(2026, 5, 5), 1, "300.00", "400.00");
        HireFixture::addTourLine(t.db(), no, 14, QDate(2026, 5, 6), 9, "999.00", "999.00");   // unknown type
        HireFixture::addTourLine(t.db(), no + 1, 15, QDate(2026, 5, 6), 1, "50.00", "50.00"); // another sheet
        const QList<TourLines::TourLine> lines = TourLines::sheetTourLines(t.db(), no);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).tourId, 13);
        QCOMPARE(lines.at(1).tourId, 12);
        QCOMPARE(lines.at(2).tourId, 11);
        QCOMPARE(lines.at(0).shortCode, QString("LCL"));
        QCOMPARE(lines.at(1).shortCode, QString("OST"));
        QCOMPARE(lines.at(0).hrsWrkd, QString("9.5"));
        QCOMPARE(lines.at(0).otHrs, QString("1.5"));
        QCOMPARE(lines.at(0).milPerLt, QString("12.5"));
        QCOMPARE(lines.at(0).distToured, QString("80"));
        QCOMPARE(lines.at(0).tourDate, QDate(2026, 5, 5));
        const DutySheet::TourTotals tt = DutySheet::sumTourLines(lines);
        QCOMPARE(tt.tour, Money::fromText("3300.00"));
        QCOMPARE(tt.total, Money::fromText("4400.75"));
        QCOMPARE(tt.pickup, Money::fromText("750.00"));
        QCOMPARE(tt.km, Money::fromText("2640.00"));
        QVERIFY(TourLines::sheetTourLines(t.db(), no + 5).isEmpty());
    }

    void remarks()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 open = HireFixture::storeSheet(t.db(), HireFixture::validForm("DOFE"));
        DutySheet::saveRemarks(t.db(), open, "  LATE BY 1 HOUR ", "CLERK TWO", QDate(2026, 5, 9));
        QCOMPARE(DutySheet::loadSheet(t.db(), open)->remarks, QString("LATE BY 1 HOUR"));
        DutySheet::saveRemarks(t.db(), open, "", "CLERK TWO", QDate(2026, 5, 9));
        QCOMPARE(
            queryValue(t.db(), "SELECT REMARKS FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?", {open}).toString(),
            QString(""));
        QVERIFY(!queryValue(t.db(), "SELECT REMARKS FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?", {open}).isNull());

        const qint64 waiting = HireFixture::storeSheet(t.db(), HireFixture::validForm("WFTC"));
        QVERIFY_THROWS_EXCEPTION(Refusal,
                                 DutySheet::saveRemarks(t.db(), waiting, "X", "CLERK", QDate(2026, 5, 9)));
        QVERIFY_THROWS_EXCEPTION(Refusal,
                                 DutySheet::saveRemarks(t.db(), 999, "X", "CLERK", QDate(2026, 5, 9)));

        // Invoiced: the invoice row takes the remarks too; without its row nothing is written.
        Db::exec(t.db(),
                 "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'APPRV', IN_DOCCODE = 'VHS003', IN_DOCNO = 31 "
                 "WHERE DOC_NO = ?",
                 {open});
        QVERIFY_THROWS_EXCEPTION(Refusal,
                                 DutySheet::saveRemarks(t.db(), open, "NEW", "CLERK", QDate(2026, 5, 9)));
        QCOMPARE(DutySheet::loadSheet(t.db(), open)->remarks, QString(""));
        Db::exec(t.db(), "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_STATUS, REMARKS) "
                         "VALUES ('VHS003', 31, 'APPRV', 'OLD')");
        DutySheet::saveRemarks(t.db(), open, "NEW", "CLERK", QDate(2026, 5, 9));
        QCOMPARE(DutySheet::loadSheet(t.db(), open)->remarks, QString("NEW"));
        QCOMPARE(queryValue(t.db(), "SELECT REMARKS FROM M_TBL_TRANSACTION WHERE DOC_NO = 31").toString(),
                 QString("NEW"));
    }

    void invoiceFigures()
    {
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(
            t.db(),
            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_STATUS, TOTAL_AMOUNT2, ST_AMOUNT, "
            "GRAND_TOTAL, AMT_INWORDS, REVERSE_CHRG) VALUES ('VHS003', 5, 'CNCL', 844.00, 42.50, 886.00, "
            "'Eight Hundred and Eighty Six Rupees Only /-', 'Y')");
        const auto f = DutySheet::loadInvoiceFigures(t.db(), 5);
        QVERIFY(f);
        QCOMPARE(*f->total2, Money::fromText("844.00"));
        QCOMPARE(*f->grandTotal, Money::fromText("886.00"));
        QVERIFY(!f->ext);
        QVERIFY(!f->remarks);
    }
};

VORANTIK_TEST(TestDutySheetData)
#include "tst_dutysheet_data.moc"
