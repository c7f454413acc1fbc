#include "advice/frm_ANCP05.h"
#include "advice/frm_ANCP05_Details.h"
#include "ancp05fixture.h"
#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "common/typedamount.h"
#include "core/clock.h"
#include "core/fields.h"
#include "reports/printreport.h"
#include "sheetadvicetest.h"
#include "shell/gridview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

namespace {

using SheetAdviceTest::box;
using SheetAdviceTest::bringUp;
using SheetAdviceTest::enter;
using SheetAdviceTest::Entry;
using SheetAdviceTest::follow;
using SheetAdviceTest::label;

QVariantList storedAmounts(const QSqlDatabase &db, qint64 tourId)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT TOUR_AMOUNT, OT_HRS, OT_AMOUNT, CONS_DIST, KM_AMOUNT_1, FUL_PRIC_DIFF, KM_AMOUNT_2, "
                 "TOTAL_KM_AMOUNT, PICK_AMOUNT, DROP_AMOUNT, NH_AMOUNT, PARKFEE_AMOUNT, LUBE_QTY, "
                 "LUBE_KM_UPTO, LUBE_TOT_QTY, LUBE_RATE, LUBE_AMOUNT, DS_TOTAL, CHART_ID, WRK_HRS, KM_RATE "
                 "FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'ANCP05' AND TOUR_ID = ?",
                 {tourId});
    QVariantList out;
    if (q.next())
        for (int i = 0; i < 21; ++i)
            out << q.value(i).toString();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(SheetAdviceTest::Entry)

/// The DNRI advice window and its tour-row editor driven as a user would.
class TestAncp05Window : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 7, 10), QTime(11, 0))); }
    void cleanup()
    {
        Clock::setFixed({});
        Reports::setPreviewHook({});
    }

    void lookupStates()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        MessageSpy spy;
        frm_ANCP05 w;
        QCOMPARE(w.windowTitle(), QString("ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )"));
        QCOMPARE(label(&w, "lbl_DocCode"), QString(" ANCP05"));
        // The invoiced sheet 900 is no DNRI sheet: the window stays empty and keeps the number.
        bringUp(w, "900");
        QCOMPARE(box(&w, "txt_DSNO")->text(), QString("900"));
        QVERIFY(label(&w, "lbl_BillParty").isEmpty());
        QVERIFY(!w.button(3)->isEnabled());
        QVERIFY(!w.button(5)->isEnabled());
        bringUp(w, "901");
        QCOMPARE(label(&w, "lbl_DSType"), QString(" DNRI"));
        QCOMPARE(label(&w, "lbl_CustName"), QString(" MRS GITA"));
        QCOMPARE(label(&w, "lbl_VOID"), QString(" 70"));
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 0"));
        QVERIFY(w.button(3)->isEnabled());
        QVERIFY(w.button(5)->isEnabled());
        QVERIFY(!w.button(7)->isEnabled());
        // The payments view lands later: its button waits.
        QVERIFY(!w.button(8)->isEnabled());
        QVERIFY(spy.records.isEmpty());
    }

    void keysAndTheSheetBox()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        MessageSpy spy;
        frm_ANCP05 w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit *ds = box(&w, "txt_DSNO");
        ds->setFocus();
        QTest::keyClicks(ds, "9a0.1!");
        QCOMPARE(ds->text(), QString("901"));
        QTest::keyClick(ds, Qt::Key_Return);
        QCOMPARE(label(&w, "lbl_MDSNO"), QString(" M-77"));
        // F7 while the note is not posted prints nothing; F2 starts afresh whatever the state.
        QTest::keyClick(ds, Qt::Key_F7);
        QVERIFY(printed.isEmpty());
        QTest::keyClick(ds, Qt::Key_F2);
        QVERIFY(ds->text().isEmpty());
        QCOMPARE(label(&w, "lbl_TotalAmount"), QString(" 0.00"));
        QCOMPARE(box(&w, "txt_ExtChrg")->text(), QString("0.00"));
        QVERIFY(!w.button(3)->isEnabled());
        QVERIFY(spy.records.isEmpty());
    }

    void tourRowsEnteredRecalledAndResaved_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QStringList>(
            "figures"); // OT hrs, OT amount, cons km, km 1, diff, km 2, km total, lube l, lube
        QTest::addColumn<QString>("total");
        QTest::newRow("local, overtime and fuel difference")
            << SheetAdviceTest::LocalTrip
            << QStringList{" 2", " 200.00", " 90", " 810.00", " 5.25", " 39.38", " 849.38", "0", " 0.00"}
            << "2049.38";
        QTest::newRow("outstation, km included, extras and lube")
            << Entry{"PURI", 1, "8", "250", "90.00", true, true, true, "50.00"}
            << QStringList{" 0", " 0.00", " 150", " 1425.00", " 0.00", " 0.00", " 1425.00", "0.5", " 175.00"}
            << "5150.00";
    }
    void tourRowsEnteredRecalledAndResaved()
    {
        QFETCH(Entry, entry);
        QFETCH(QStringList, figures);
        QFETCH(QString, total);
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        MessageSpy spy;
        frm_ANCP05 w;
        bringUp(w, "901");
        frm_ANCP05_Details e(*w.sheet(), w.adviceDate(), &w);
        follow(e, w);
        QCOMPARE(e.windowTitle(), QString("ADD DETAILS ( ANCP05 )"));
        QCOMPARE(label(&e, "lbl_ChartType"), QString(" CHART-2"));
        QCOMPARE(label(&e, "lbl_DocNO"), QString(" 901"));
        QCOMPARE(label(&e, "lbl_SerialID"), QString(" 0"));
        enter(e, entry);
        const char *names[] = {"lbl_OTHrs",          "lbl_OTAmount", "lbl_CondDist",
                               "lbl_KMAmount",       "lbl_FD",       "lbl_KMAmount2",
                               "lbl_KMAmount_Total", "lbl_TotlLube", "lbl_LubeAmount"};
        for (int i = 0; i < figures.size(); ++i)
            QCOMPARE(label(&e, names[i]), figures.at(i));

        e.button(3)->trigger();
        QVERIFY2(spy.last().startsWith("SUCCESSFULLY UPDATE DUTY SHEET DETAILS ....\r\n"),
                 qPrintable(spy.last()));
        const qint64 id = FieldValues::readId(label(&e, "lbl_SerialID")).value_or(0);
        QVERIFY(id > 0);
        const QVariantList stored = storedAmounts(t.db(), id);
        QCOMPARE(Money::fromText(stored.at(17).toString()).toString(), total);
        // The advice window follows: its rows and TOTAL AMOUNT.
        QCOMPARE(label(&w, "lbl_TotalAmount"), " " + total);
        QCOMPARE(columnTexts(w.findChild<GridView *>("Grid1"), 35).first(), total);

        // A new row, then the saved one recalled from the list: every field as stored, the figures unchanged.
        e.button(2)->trigger();
        QCOMPARE(label(&e, "lbl_SerialID"), QString(" 0"));
        emit e.findChild<GridView *>("Grid1")->picked(0);
        QCOMPARE(label(&e, "lbl_SerialID"), " " + QString::number(id));
        QCOMPARE(box(&e, "txt_TourDesc")->text(), entry.desc);
        QCOMPARE(e.findChild<QCheckBox *>("Chk_ParkFee")->isChecked(), entry.parking);
        QCOMPARE(e.findChild<QCheckBox *>("Chk_NH_Rate")->isChecked(), entry.nightHold);
        for (int i = 0; i < figures.size(); ++i)
            QCOMPARE(label(&e, names[i]), figures.at(i));

        // The chart changes meanwhile; saving the recalled row untouched keeps what it stored.
        Db::exec(t.db(), "UPDATE M_TBL_CHART_2 SET TOUR_RATE = 9999, KILO_RATE = 99, PICKUP_RATE = 1");
        e.button(3)->trigger();
        QCOMPARE(storedAmounts(t.db(), id), stored);
        QCOMPARE(FieldValues::readId(label(&e, "lbl_SerialID")).value_or(0), id);
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'ANCP05'")
                     .toInt(),
                 1);

        // Deleted: both lists empty again.
        e.button(4)->trigger();
        QCOMPARE(spy.last(), Ancp05::Deleted);
        QCOMPARE(label(&e, "lbl_SerialID"), QString(" 0"));
        QCOMPARE(label(&w, "lbl_TotalAmount"), QString(" 0.00"));
        e.button(4)->trigger();
        QCOMPARE(spy.last(), Ancp05::NothingToDelete);
    }

    // A tour row brought in with paise from its sheet, recalled and saved again: the paise stand unless the
    // clerk types into the box, whose amount then takes the rule of whole rupees (paise refused by its
    // caption, nothing written).
    void rowBroughtInWithPaise_data()
    {
        QTest::addColumn<QString>("keys");   // typed into TOUR CHARGES, none when untouched
        QTest::addColumn<QString>("stored"); // TOUR_AMOUNT then
        QTest::addColumn<QString>("refusal");
        QTest::newRow("untouched") << ""
                                   << "1500.25"
                                   << "";
        QTest::newRow("typed whole") << "1940"
                                     << "1940.00"
                                     << "";
        QTest::newRow("typed with zero paise") << "3086.00"
                                               << "3086.00"
                                               << "";
        QTest::newRow("typed with paise") << "17.70"
                                          << "1500.25"
                                          << "TOUR CHARGES MUST BE A WHOLE NUMBER ....";
    }
    void rowBroughtInWithPaise()
    {
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        MessageSpy spy;
        frm_ANCP05 w;
        bringUp(w, "901");
        frm_ANCP05_Details e(*w.sheet(), w.adviceDate(), &w);
        follow(e, w);
        enter(e, SheetAdviceTest::LocalTrip);
        e.button(3)->trigger();
        const qint64 id = FieldValues::readId(label(&e, "lbl_SerialID")).value_or(0);
        QVERIFY(id > 0);
        const QString amount = "SELECT TOUR_AMOUNT FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'ANCP05' AND "
                               "TOUR_ID = ?";
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEETDETAILS SET TOUR_AMOUNT = 1500.25 WHERE TOUR_ID = ?", {id});
        e.button(2)->trigger();
        emit e.findChild<GridView *>("Grid1")->picked(0);
        e.show();
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        QLineEdit *b = box(&e, "txt_TourRate");
        QCOMPARE(b->text(), QString("1500.25"));
        if (!keys.isEmpty()) {
            b->setFocus();
            QTRY_VERIFY(b->hasFocus());
            b->selectAll();
            QTest::keyClicks(b, keys);
        }
        spy.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        if (refusal.isEmpty())
            QVERIFY2(spy.last().startsWith("SUCCESSFULLY UPDATE DUTY SHEET DETAILS"), qPrintable(spy.last()));
        else
            QCOMPARE(spy.texts(), QStringList{refusal});
        QCOMPARE(Money::fromVariant(Db::scalar(t.db(), amount, {id})).toString(), stored);
    }

    // The night-holding charge and the fuel price of a tour row typed key by key with paise, left and saved:
    // the amount shown and stored is the amount typed.
    void amountTypedIntoATourRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed"); // what the box holds before it is left
        for (const char *keys : TypedAmount::Keys) {
            const QString typed = TypedAmount::shown(keys);
            QTest::addRow("txt_NH_Rate \"%s\"", keys) << "txt_NH_Rate"
                                                      << "NH_AMOUNT" << keys << typed;
            QTest::addRow("txt_FuelPrice_Curr \"%s\"", keys) << "txt_FuelPrice_Curr"
                                                             << "CURR_FULPRICE" << keys << typed;
        }
    }
    void amountTypedIntoATourRow()
    {
        QFETCH(QString, name);
        QFETCH(QString, column);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        const QString amount = Money::parse(typed)->toString();
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        MessageSpy spy;
        frm_ANCP05 w;
        bringUp(w, "901");
        frm_ANCP05_Details e(*w.sheet(), w.adviceDate(), &w);
        follow(e, w);
        Entry nightHeld = SheetAdviceTest::LocalTrip;
        nightHeld.nightHold = true;
        enter(e, nightHeld);
        e.show();
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        QLineEdit *b = box(&e, qPrintable(name));
        TypedAmount::typeAndLeave(b, keys);
        if (QTest::currentTestFailed())
            return;
        e.button(3)->trigger();
        QVERIFY2(spy.last().startsWith("SUCCESSFULLY UPDATE DUTY SHEET DETAILS ....\r\n"),
                 qPrintable(spy.last()));
        const qint64 id = FieldValues::readId(label(&e, "lbl_SerialID")).value_or(0);
        QCOMPARE(Money::fromVariant(Db::scalar(t.db(),
                                               "SELECT " + column +
                                                   " FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'ANCP05' "
                                                   "AND TOUR_ID = ?",
                                               {id}))
                     .toString(),
                 amount);
    }

    void postLocksAndPrints()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        MessageSpy spy;
        frm_ANCP05 w;
        bringUp(w, "901");
        {
            frm_ANCP05_Details e(*w.sheet(), w.adviceDate(), &w);
            follow(e, w);
            enter(e, SheetAdviceTest::LocalTrip);
            e.button(3)->trigger();
        }
        box(&w, "txt_Disc_Per")->setText("10");
        box(&w, "txt_Disc_OnAmt")->setText("1000");
        box(&w, "txt_ExtChrg")->setText("50");
        // 2049.38 − 100.00 + 50.00 = 1999.38, made whole 1999.00; nothing paid: the driver gets 1999 − 1000.
        QCOMPARE(label(&w, "lbl_Disc_Amount"), QString(" 100.00"));
        QCOMPARE(label(&w, "lbl_TotalAmount2"), QString(" 1999.38"));
        QCOMPARE(label(&w, "lbl_GrandTotal"), QString(" 1999.00"));
        QCOMPARE(label(&w, "lbl_DrvBalance"), QString(" 999.00"));
        const QList<QString> summary = rowTexts(w.findChild<GridView *>("Grid2"), 0);
        QCOMPARE(summary.mid(1, 3), (QStringList{"1000.00", "849.38", "200.00"}));

        spy.clear();
        w.button(3)->trigger();
        QVERIFY2(spy.records.size() >= 2, qPrintable(spy.texts().join("|")));
        QVERIFY(spy.records.at(0).text.startsWith("ARE YOU ABOUT GENERATE ADVICE NOTE CREDIT POSTING ( "
                                                  "ANCP05 ) FOR DNRI ....\r\n DUTYSHEET NO : 901\r\n"));
        QVERIFY(spy.records.at(0).text.endsWith(
            " GRAND TOTAL : 1999.00\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?"));
        QVERIFY(spy.last().startsWith(Ancp05::Saved));
        QCOMPARE(label(&w, "lbl_DocStatus"), QString(" APPRV"));
        QVERIFY(label(&w, "lbl_DocNO") != " 0");
        QVERIFY(!w.button(3)->isEnabled());
        QVERIFY(!w.button(5)->isEnabled());
        QVERIFY(w.button(7)->isEnabled());
        QVERIFY(box(&w, "txt_ExtChrg")->isReadOnly());
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed.first().texts().contains("1999.00"));
        QCOMPARE(label(&w, "lbl_DrvBalance"), QString(" 999.00"));

        // Another window on the same sheet, loaded before the posting, is refused.
        frm_ANCP05 other;
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET DOC_STATUS = 'CNCL' WHERE DOC_CODE = 'ANCP05'");
        bringUp(other, "901");
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET DOC_STATUS = 'APPRV' WHERE DOC_CODE = 'ANCP05'");
        spy.clear();
        other.button(3)->trigger();
        QCOMPARE(spy.last(), Ancp05::AlreadyPosted);
    }

    // A posted note shows the rows it stands on, whoever the sheet bills today.
    void postedNoteShowsItsRowsAfterTheBillToChanges()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        Ancp05::saveTourRow(t.db(), Ancp05Fixture::localTour(t.db()), "A", QDate(2026, 7, 10));
        const Ancp05::SheetDetails sheet = Ancp05::findSheet(t.db(), Ancp05Fixture::Sheet).value();
        Ancp05::postAdvice(t.db(),
                           SheetAdviceTest::postInput(sheet,
                                                      Ancp05::tourRows(t.db(), sheet.sheetNo, sheet.custId),
                                                      QDate(2026, 7, 10), "0.00", "0.00", "0.00"),
                           "A", QDate(2026, 7, 10));
        Db::exec(t.db(),
                 "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME) VALUES (501, 'CORP', "
                 "'KALINGA STEEL')");
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET BILL_CUST_ID = 501 WHERE DOC_NO = ?",
                 {Ancp05Fixture::Sheet});
        MessageSpy spy;
        frm_ANCP05 w;
        bringUp(w, "901");
        QCOMPARE(label(&w, "lbl_DocStatus"), QString(" APPRV"));
        QCOMPARE(w.findChild<GridView *>("Grid1")->dataRowCount(), 1);
        QCOMPARE(label(&w, "lbl_TotalAmount"), QString(" 2049.38"));
    }
};

VORANTIK_TEST(TestAncp05Window)
#include "tst_ancp05_window.moc"
