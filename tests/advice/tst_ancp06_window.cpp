#include "advice/frm_ANCP06.h"
#include "advice/frm_ANCP06_Details.h"
#include "ancp06fixture.h"
#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/fields.h"
#include "reports/printreport.h"
#include "sheetadvicetest.h"
#include "shell/gridview.h"
#include "shell/picker.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using SheetAdviceTest::box;
using SheetAdviceTest::label;

void bringUpSheet(frm_ANCP06 &w, qint64 sheet)
{
    SheetAdviceTest::bringUp(w, QString::number(sheet));
}

// The local trip of the fixture typed into the editor and saved: 2049.38.
qint64 enterLocalTrip(frm_ANCP06 &w)
{
    frm_ANCP06_Details e(*w.sheet(), w.adviceDate(), &w);
    SheetAdviceTest::follow(e, w);
    SheetAdviceTest::enter(e, SheetAdviceTest::LocalTrip);
    e.button(3)->trigger();
    return FieldValues::readId(label(&e, "lbl_SerialID")).value_or(0);
}

} // namespace

/// The package-tour advice window and its tour-row editor driven as a user would.
class TestAncp06Window : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 7, 14), QTime(11, 0))); }
    void cleanup()
    {
        Clock::setFixed({});
        Reports::setPreviewHook({});
    }

    void sheetsLoadedAndRefused()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp06Fixture::seed(t.db());
        MessageSpy spy;
        frm_ANCP06 w;
        QCOMPARE(w.windowTitle(), QString("ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT "));
        QCOMPARE(label(&w, "lbl_DocCode"), QString(" ANCP06"));
        QCOMPARE(label(&w, "lbl_CBPTNo"), QString(" 0"));

        // A corporate customer's sheet: the message, then an empty window without the number.
        bringUpSheet(w, Ancp06Fixture::CorporateSheet);
        QCOMPARE(spy.last(), Ancp06::NotPackageTour);
        QVERIFY(box(&w, "txt_DSNO")->text().isEmpty());
        QVERIFY(label(&w, "lbl_BillParty").isEmpty());
        QVERIFY(!w.button(3)->isEnabled());

        // A cancelled sheet: quietly nothing, the number stays.
        spy.clear();
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'CNCL' WHERE DOC_NO = ?",
                 {Ancp06Fixture::SmallLettersSheet});
        bringUpSheet(w, Ancp06Fixture::SmallLettersSheet);
        QVERIFY(spy.records.isEmpty());
        QCOMPARE(box(&w, "txt_DSNO")->text(), QString("904"));
        QVERIFY(!w.button(5)->isEnabled());

        // The package-tour sheet, with the booking it was made for.
        bringUpSheet(w, Ancp06Fixture::Sheet);
        QVERIFY(spy.records.isEmpty());
        QCOMPARE(label(&w, "lbl_CustType"), QString(" CBPT"));
        QCOMPARE(label(&w, "lbl_DSType"), QString(" CBPT"));
        QCOMPARE(label(&w, "lbl_BillParty"), QString(" MR ANIL PANDA"));
        QCOMPARE(label(&w, "lbl_CBPTNo"), QString(" 41"));
        QCOMPARE(label(&w, "lbl_CBPTDt"), QString(" 05/07/2026"));
        QCOMPARE(label(&w, "lbl_Desc"), QString(" PURI KONARK 3N"));
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 0"));
        QVERIFY(w.button(3)->isEnabled());
        QVERIFY(w.button(5)->isEnabled());
        QVERIFY(!w.button(7)->isEnabled());

        // Handed in by the waiting list under this window's caller code.
        w.Load_Init(true);
        QVERIFY(Picker::handBack("frm_LstDSWFANCP06", frm_ANCP06::PickerCode, " 902") ==
                Picker::Outcome::HandedBack);
        QCOMPARE(label(&w, "lbl_VOName"), QString(" RAMESH TRAVELS"));
    }

    void tourRowsFollowTheTotals()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp06Fixture::seed(t.db());
        MessageSpy spy;
        frm_ANCP06 w;
        bringUpSheet(w, Ancp06Fixture::Sheet);
        const qint64 id = enterLocalTrip(w);
        QVERIFY2(id > 0, qPrintable(spy.texts().join("|")));
        QVERIFY(spy.texts().join("|").contains("SUCCESSFULLY UPDATE DUTY SHEET DETAILS ...."));
        QCOMPARE(label(&w, "lbl_TotalAmount"), QString(" 2049.38"));
        QCOMPARE(label(&w, "lbl_GrandTotal"), QString(" 2049.00"));
        QCOMPARE(columnTexts(w.findChild<GridView *>("Grid1"), 35).first(), QString("2049.38"));

        // Deleted in the editor: the totals follow to nothing; deleted again (gone meanwhile): no success.
        frm_ANCP06_Details e(*w.sheet(), w.adviceDate(), &w);
        SheetAdviceTest::follow(e, w);
        QCOMPARE(e.windowTitle(), QString("ADD DETAILS ( ANCP06 )"));
        emit e.findChild<GridView *>("Grid1")->picked(0);
        QCOMPARE(label(&e, "lbl_SerialID"), " " + QString::number(id));
        Db::exec(t.db(), "DELETE FROM M_TBL_DUTYSHEETDETAILS WHERE TOUR_ID = ?", {id});
        e.button(4)->trigger();
        QCOMPARE(spy.last(), Ancp05::NotFoundForDeletion);
        QCOMPARE(label(&w, "lbl_TotalAmount"), QString(" 0.00"));
        QCOMPARE(label(&w, "lbl_GrandTotal"), QString(" 0.00"));
        QCOMPARE(label(&w, "lbl_AmtPayable"), QString(" 0.00"));

        // An extra charge alone credits nothing: the sheet has no tour row.
        box(&w, "txt_ExtChrg")->setText("500");
        spy.clear();
        w.button(3)->trigger();
        QCOMPARE(spy.last(), Ancp05::NoTourRows);
        QCOMPARE(
            Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP06'").toInt(),
            0);
    }

    void postLocksThenPrints()
    {
        TestDb t;
        REQUIRE_DB(t);
        Ancp06Fixture::seed(t.db());
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        MessageSpy spy;
        frm_ANCP06 w;
        frm_ANCP06 other; // a second workstation with the same sheet
        bringUpSheet(w, Ancp06Fixture::Sheet);
        enterLocalTrip(w);
        bringUpSheet(other, Ancp06Fixture::Sheet);
        box(&w, "txt_Disc_Per")->setText("10");
        box(&w, "txt_Disc_OnAmt")->setText("1000");
        box(&w, "txt_ExtChrg")->setText("50");
        // 2049.38 − 100.00 + 50.00 = 1999.38, made whole 1999.00; the driver's part 1999 − 1000.
        QCOMPARE(label(&w, "lbl_TotalAmount2"), QString(" 1999.38"));
        QCOMPARE(label(&w, "lbl_GrandTotal"), QString(" 1999.00"));
        QCOMPARE(label(&w, "lbl_DrvBalance"), QString(" 999.00"));

        spy.clear();
        w.button(3)->trigger();
        QVERIFY2(spy.records.size() == 2, qPrintable(spy.texts().join("|")));
        QVERIFY(
            spy.records.at(0).text.startsWith("ARE YOU ABOUT GENERATE ADVICE NOTE CREDIT POSTING ( ANCP06 ) "
                                              "FOR CBPT ....\r\n DUTYSHEET NO : 902\r\n"));
        QVERIFY(spy.records.at(0).text.contains("\r\n CUSTOMER NAME : MR ANIL PANDA\r\n"));
        QVERIFY(spy.last().startsWith(Ancp06::Saved));
        QVERIFY(spy.last().endsWith(" GRAND TOTAL : 1999.00"));
        QCOMPARE(label(&w, "lbl_DocStatus"), QString(" APPRV"));
        QVERIFY(label(&w, "lbl_DocNO") != " 0");
        QVERIFY(!w.button(3)->isEnabled());
        QVERIFY(!w.button(5)->isEnabled());
        QVERIFY(w.button(7)->isEnabled());
        QVERIFY(box(&w, "txt_DSNO")->isReadOnly());
        QVERIFY(box(&w, "txt_ExtChrg")->isReadOnly());
        QVERIFY(printed.isEmpty()); // printing is its own step

        // F7: the snapshot is written and the voucher comes up.
        w.Print_ANCP06();
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed.first().texts().contains("ADVICE NOTE FOR CREDIT POSTING ( ANCP06 )"));
        QVERIFY(printed.first().texts().contains("1999.00"));
        QCOMPARE(Money::fromVariant(Db::scalar(t.db(), "SELECT OWNER_BALANCE FROM M_TBL_TRANSACTION WHERE "
                                                       "DOC_CODE = 'ANCP06'"))
                     .toString(),
                 QString("1000.00"));

        // The other workstation loaded the sheet before the posting: its save is refused.
        spy.clear();
        other.button(3)->trigger();
        QCOMPARE(spy.last(), Ancp05::AlreadyPosted);
        QCOMPARE(
            Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP06'").toInt(),
            1);
    }
};

VORANTIK_TEST(TestAncp06Window)
#include "tst_ancp06_window.moc"
