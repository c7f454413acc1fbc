#include "advice/advicelists_data.h"
#include "advice/ancp05_data.h"
#include "advice/ancp05lists_data.h"
#include "advice/frm_ANCP05.h"
#include "advice/frm_CNCL_ANCP05.h"
#include "advice/frm_LstANCP05.h"
#include "advice/frm_LstDSWFANCP05.h"
#include "advice/frm_SearchANCP05.h"
#include "advicelisttest.h"
#include "ancp05fixture.h"
#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "registration/pickers_data.h"
#include "reports/printreport.h"
#include "reports/reportdocument.h"
#include "reports/reportrender.h"
#include "shell/picker.h"
#include "shell/windowregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

namespace {

using Ancp05Fixture::Sheet;

/// Beside the fixture's DNRI sheet 901 (08/07, M-77, owner 70, driver 300):
///   902 DSPC 09/07 MR-7, owner 71 with vehicle 101 and driver 301, returned;
///   903 DNRI 09/07 M-90, owner 72, vehicle 102, driver 302 and bill-to 501, none of them with a row.
void ancp05Sheets(const QSqlDatabase &db)
{
    Ancp05Fixture::seed(db);
    AdviceListTest::insertSheet(db,
                                {902, QDate(2026, 7, 9), "MR-7", 71, 101, 301, 500, "DSPC", "Y", "MS RITA"});
    AdviceListTest::insertSheet(db,
                                {903, QDate(2026, 7, 9), "M-90", 72, 102, 302, 501, "DNRI", "N", "MS RITA"});
}

/// The worked set on sheets 901, 902 and 903 (note 3's owner and driver without rows), billed to 500 for
/// MRS GITA; the tour row of customer 999 is the sheet's all the same and totalled with its notes.
void ancp05WorkedSet(const QSqlDatabase &db)
{
    ancp05Sheets(db);
    AdviceListTest::insertWorkedSet(db, {"ANCP05", Sheet, 902, 903, 500, "MRS GITA"});
}

QVariantMap stored(const QSqlDatabase &db, qint64 no)
{
    return AdviceListTest::stored(db, "ANCP05", no);
}

} // namespace

/// The views of the ANCP05 advice notes: the list with its totals and reprint, the search, the duty sheets
/// waiting for one and the cancellation, on a real database and driven through their windows.
class TestAncp05Lists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The advice-note window's search and waiting-list buttons act once these windows are part of the
        // program.
        if (!WindowRegistry::has("frm_SearchANCP05"))
            registerAdviceWindows();
    }
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2026, 7, 12), QTime(10, 0)));
        Login().Login_FullName = "CLERK ONE";
    }
    void cleanup()
    {
        Clock::setFixed({});
        Reports::setPreviewHook({});
        WindowRegistry::setGate({});
        Login().SrcANCP05_Caller = Login().SrcDSWFANCP05_Caller = 0;
    }

    void listAndTotalsSelectTheSameNotes_data()
    {
        AdviceListTest::ownerWiseListColumns();
        // Note 3's sheet names an owner, vehicle and driver without rows: listed and counted all the same.
        // The tour rows behind a note are every row of its sheet, whoever the sheet bills.
        QTest::newRow("all live") << "APPRV"
                                  << ""
                                  << "" << QStringList{"3", "2", "1"}
                                  << QStringList{"", "APPRV", "3500.50", "100.00", "0.00", "50.00", "3551.00"}
                                  << QStringList{"500.00", "2050.00", "1001.00"}
                                  << QStringList{"",     "2100.00", "1000.50", "100.00", "0.00",
                                                 "0.00", "0.00",    "100.00",  "3300.50"};
        // Two cancelled notes on one sheet: its tour rows count once.
        QTest::newRow("cancelled twice on one sheet")
            << "CNCL"
            << ""
            << "" << QStringList{"5", "4"}
            << QStringList{"", "CNCL", "1350.00", "0.00", "0.00", "0.00", "1350.00"} << QStringList{"1350.00"}
            << QStringList{"", "1300.00", "800.00", "100.00", "0.00", "0.00", "0.00", "100.00", "2300.00"};
        QTest::newRow("one sheet") << "CNCL"
                                   << "txt_DSNO"
                                   << "901" << QStringList{"5", "4"}
                                   << QStringList{"", "CNCL", "1350.00", "0.00", "0.00", "0.00", "1350.00"}
                                   << QStringList{"1350.00"}
                                   << QStringList{"",     "1300.00", "800.00", "100.00", "0.00",
                                                  "0.00", "0.00",    "100.00", "2300.00"};
        // MDS numbers carry letters and "-": typed in lower case with blanks, found in capitals without.
        QTest::newRow("mds letters") << "APPRV"
                                     << "txt_MDSNO"
                                     << " mr-7" << QStringList{"2"}
                                     << QStringList{"", "APPRV", "1000.50", "0.00", "0.00", "0.00", "1001.00"}
                                     << QStringList{"1001.00"}
                                     << QStringList{"",     "800.00", "200.50", "0.00",   "0.00",
                                                    "0.00", "0.00",   "0.00",   "1000.50"};
        AdviceListTest::ownerWiseListRowsOfEveryKind();
    }
    void listAndTotalsSelectTheSameNotes()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp05WorkedSet(t.db());
        frm_LstANCP05 w;
        AdviceListTest::checkOwnerWiseList(w, QDate(2026, 7, 9), QDate(2026, 7, 11));
    }

    void listShowsTheSheetAndTheStamps()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp05WorkedSet(t.db());
        AdviceListTest::stampCancellation(t.db(), "ANCP05", 5);
        frm_LstANCP05 w;
        // The statuses of the whole journal, ascending; the first is chosen.
        QCOMPARE(w.findChild<QComboBox *>("Cmb_Status")->currentText(), QString("APPRV"));
        QCOMPARE(w.Grid1->text(0, 15), QString("0.00")); // the blank row before any search
        AdviceListTest::setPeriod(w, QDate(2026, 7, 9), QDate(2026, 7, 11));
        w.Cmd_Show->click();
        QCOMPARE(rowTexts(w.Grid1, 2).mid(1, 15),
                 (QStringList{"3", "10/07/2026", "1", "901", "08/07/2026", "M-77", "70", "RAMESH TRAVELS", "",
                              "ODISHA MINING CORP", "MRS GITA", "INNOVA CRYSTA", "OD02AB1234", "MOHAN DAS",
                              "2000.00"}));
        QCOMPARE(w.Grid1->text(2, 17), QString("0.00")); // TDS, which the posting leaves empty
        QCOMPARE(w.Grid1->text(2, 21), QString("10/07/2026 - CLERK ONE"));
        QCOMPARE(w.Grid1->text(2, 22), QString("-"));

        AdviceListTest::chooseStatus(w, "CNCL");
        w.Cmd_Show->click();
        QCOMPARE(w.Grid1->text(0, 22), QString("09/07/2026 14:05:00 - CLERK TWO"));
        QCOMPARE(w.Grid1->text(0, 23), QString("WRONG RATES"));
    }

    void reprintOfALiveAndACancelledNote()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp05WorkedSet(t.db());
        QStringList printed;
        AdviceListTest::recordPrints(printed);
        MessageSpy spy;
        frm_LstANCP05 w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 9), QDate(2026, 7, 11));

        // Without the advice-note window's right the stored figures print as they are.
        WindowRegistry::setGate([](const QString &name) { return name != "frm_ANCP05"; });
        frm_LstANCP05::Print_ANCP(&w, 1);
        QCOMPARE(printed, QStringList{"live"});
        QCOMPARE(stored(t.db(), 1).value("paid").toString(), QString("NULL"));

        WindowRegistry::setGate({});
        w.Cmd_Show->click();
        QVERIFY(AdviceListTest::reprint(w, "1"));
        QCOMPARE(printed, (QStringList{"live", "live"}));
        QCOMPARE(stored(t.db(), 1).value("paid").toString(), QString("0.00"));

        // A cancelled note prints with its mark and nothing is written to it.
        AdviceListTest::chooseStatus(w, "CNCL");
        w.Cmd_Show->click();
        QVERIFY(AdviceListTest::reprint(w, "4"));
        QCOMPARE(printed, (QStringList{"live", "live", "cancelled"}));
        QCOMPARE(stored(t.db(), 4).value("paid").toString(), QString("NULL"));
        // The blank row after the list reprints nothing.
        w.Grid1->setCurrentIndex(w.Grid1->rows()->index(2, 3));
        QTest::keyClick(w.Grid1, Qt::Key_Return);
        QCOMPARE(printed.size(), 3);
        QVERIFY(spy.records.isEmpty());
    }

    void waitingListBeforeAndAfterPostingAndCancelling()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp05Sheets(t.db());
        MessageSpy spy;
        frm_LstDSWFANCP05 w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 1), QDate(2026, 7, 12));
        auto listed = [&] {
            w.Cmd_Show->click();
            return columnTexts(w.Grid1, 3);
        };
        // The invoiced sheet 900 never waits, nor 903, whose owner, vehicle and driver have no rows: the
        // advice window could not load it.
        QCOMPARE(listed(), (QStringList{"902", "901"}));
        QCOMPARE(rowTexts(w.Grid1, 1).mid(1, 14),
                 (QStringList{"2", "08/07/2026", "901", "M-77", "INNOVA CRYSTA", "OD02AB1234", "MRS GITA", "",
                              "", "ODISHA MINING CORP", "", "RAMESH TRAVELS", "MOHAN DAS", ""}));
        QCOMPARE(w.Grid1->text(1, 24), QString("DNRI"));
        QCOMPARE(w.Grid1->text(1, 26), QString("-"));
        QCOMPARE(w.Grid1->text(1, 23), QString("")); // no receipt amount: blank, not 0.00

        Ancp05::TourInput row = Ancp05Fixture::newRow(t.db(), 1);
        row.description = "CITY RUN";
        Ancp05::saveTourRow(t.db(), row, "CLERK ONE", QDate(2026, 7, 10));
        Ancp05::PostInput in;
        in.sheet = Ancp05::findSheet(t.db(), Sheet).value();
        in.docDate = QDate(2026, 7, 10);
        in.discPercent = in.discOnAmount = in.extCharge = "0";
        in.shownTotal = DutySheet::sumTourLines(Ancp05::tourRows(t.db(), Sheet, in.sheet.custId)).total;
        const qint64 no = Ancp05::postAdvice(t.db(), in, "CLERK ONE", QDate(2026, 7, 10));
        QCOMPARE(listed(), (QStringList{"902"}));

        AdviceLists::cancelAdvice(t.db(), "ANCP05", no, "CLERK ONE", "wrong rates");
        QCOMPARE(listed(), (QStringList{"902", "901"}));
        QVERIFY(spy.records.isEmpty());
    }

    // A sheet whose vehicle or driver is another owner's is not offered: the owner's must be both.
    void waitingListOffersOnlyTheOwnersVehicleAndDriver_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("offered");
        QTest::newRow("the owner's own") << "" << true;
        QTest::newRow("vehicle of another owner")
            << "UPDATE M_TBL_DUTYSHEET SET VEH_ID = 101 WHERE DOC_NO = 901" << false;
        QTest::newRow("driver of another owner")
            << "UPDATE M_TBL_DUTYSHEET SET DRV_ID = 301 WHERE DOC_NO = 901" << false;
    }
    void waitingListOffersOnlyTheOwnersVehicleAndDriver()
    {
        QFETCH(QString, change);
        QFETCH(bool, offered);
        TestDb t;
        REQUIRE_DB(t);
        Ancp05Fixture::seed(t.db());
        if (!change.isEmpty())
            Db::exec(t.db(), change);
        frm_LstDSWFANCP05 w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 1), QDate(2026, 7, 12));
        w.Cmd_Show->click();
        QCOMPARE(columnTexts(w.Grid1, 3), offered ? QStringList{"901"} : QStringList{});
    }

    void listTidiesTheMdsNumberWhenLeft()
    {
        TestDb t;
        REQUIRE_DB(t);
        frm_LstANCP05 w;
        auto *mds = w.findChild<QLineEdit *>("txt_MDSNO");
        QVERIFY(mds);
        mds->setText(" 5 0 ");
        emit mds->editingFinished();
        QCOMPARE(mds->text(), QString("50"));
    }

    void waitingListNarrows_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sheets");
        QTest::newRow("mds letters") << "txt_MDSNO"
                                     << "mr- 7" << QStringList{"902"};
        QTest::newRow("owner") << "txt_VOCode"
                               << "70" << QStringList{"901"};
        QTest::newRow("owner letters dropped") << "txt_VOCode"
                                               << "7a1" << QStringList{"902"};
        QTest::newRow("empty owner") << "txt_VOCode"
                                     << "" << QStringList{};
    }
    void waitingListNarrows()
    {
        TestDb t;
        REQUIRE_DB(t);
        ::ancp05Sheets(t.db());
        frm_LstDSWFANCP05 w;
        AdviceListTest::checkWaitingListNarrows(w);
    }

    void cancellationTwiceOnTwoConnections()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp05WorkedSet(t.db());
        QSqlDatabase other = t.second();
        AdviceLists::cancelAdvice(t.db(), "ANCP05", 1, "CLERK ONE", "wrong rates");
        try {
            AdviceLists::cancelAdvice(other, "ANCP05", 1, "CLERK TWO", "again");
            QFAIL("a cancelled advice note was cancelled again");
        } catch (const Refusal &) {
        }
        const QVariantMap m = stored(t.db(), 1);
        QCOMPARE(m.value("status").toString(), QString("CNCL"));
        QCOMPARE(m.value("by").toString(), QString("CLERK ONE"));
        QCOMPARE(m.value("reason").toString(), QString("WRONG RATES"));
    }

    void cancellationWindowShowsConfirmsAndCancels()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp05WorkedSet(t.db());
        MessageSpy spy;
        frm_CNCL_ANCP05 w;
        QCOMPARE(AdviceListTest::label(w, "lbl_DocCode"), QString(" ANCP05"));
        QCOMPARE(AdviceListTest::label(w, "lbl_Amount"), QString(" 0.00"));
        QPushButton *cancel = w.findChild<QPushButton *>("Cmd_CNCL");
        cancel->click();
        QCOMPARE(spy.last(), QString("PLEASE ENTER DOCUMENT NO PROPERLY ....."));

        // Note 3's sheet has no owner, vehicle or driver rows: shown and cancellable all the same.
        QLineEdit *no = AdviceListTest::box(w, "txt_DocNO");
        QTest::keyClicks(no, "3");
        QTest::keyClick(no, Qt::Key_Return);
        QCOMPARE(AdviceListTest::label(w, "lbl_InDocNO"), QString(" 903"));
        QCOMPARE(AdviceListTest::label(w, "lbl_MDSNO"), QString(" M-90"));
        QCOMPARE(AdviceListTest::label(w, "lbl_DrvName"), QString(" "));
        QCOMPARE(AdviceListTest::label(w, "lbl_UpdateOnBy"), QString(" -"));
        QTest::keyClicks(AdviceListTest::box(w, "txt_Reason"), "owner asked");
        spy.records.clear();
        spy.answers = {true};
        cancel->click();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(
            spy.records.at(0).text,
            QString(
                " YOU ARE ABOUT TO CANCEL DOCUMENT ...\r\n DOCUMENT NO : 3\r\n DOCUMENT DT : 11/07/2026\r\n"
                " ADVICE AMOUNT : 500.00\r\n CANCELLATION IS IR-REVERSIBLE WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(spy.last(), QString("CANCELLATION SUCCESSFULLY DONE ...."));
        QCOMPARE(AdviceListTest::label(w, "lbl_Status"), QString(" CNCL"));
        QVERIFY(!cancel->isEnabled());
        QCOMPARE(stored(t.db(), 3).value("reason").toString(), QString("OWNER ASKED"));

        // A cancelled number typed over a shown live one: the reload shows it cancelled, nothing is written.
        no->clear();
        QTest::keyClicks(no, "2");
        QTest::keyClick(no, Qt::Key_Return);
        QVERIFY(cancel->isEnabled());
        no->clear();
        QTest::keyClicks(no, "4");
        spy.records.clear();
        cancel->click();
        QVERIFY(!cancel->isEnabled());
        QCOMPARE(stored(t.db(), 4).value("by").toString(), QString(""));
        QCOMPARE(stored(t.db(), 2).value("status").toString(), QString("APPRV"));
    }

    void pickerCallerCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("rows");
        // The owner found, each window loads at once under the option it has (all owners here; every sheet of
        // the worked set has its live note, so none waits).
        QTest::newRow("owner 17: waiting list") << 17 << "frm_LstDSWFANCP05" << 0;
        QTest::newRow("owner 18: advice-note list") << 18 << "frm_LstANCP05" << 3;
        QTest::newRow("owner 19: advice-note search") << 19 << "frm_SearchANCP05" << 3;
    }
    void pickerCallerCodes()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp05WorkedSet(t.db());
        AdviceListTest::checkOwnerCaller();
    }

    void searchAndWaitingListHandTheSheetToTheAdviceWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp05WorkedSet(t.db());
        MessageSpy spy;

        // From the menu (code 0) a pick only browses.
        frm_SearchANCP05 browse;
        browse.show();
        AdviceListTest::setPeriod(browse, QDate(2026, 7, 10), QDate(2026, 7, 10));
        browse.Cmd_Show->click();
        QCOMPARE(columnTexts(browse.Grid1, 2), (QStringList{"2", "1"}));
        QVERIFY(selectGridRow(browse.Grid1, 2, "2"));
        QTest::keyClick(browse.Grid1, Qt::Key_Return);
        QVERIFY(browse.isVisible());

        // F4 of the advice-note window opens the search under code 1: the duty sheet, not the advice
        // note's number, goes over and the search closes.
        frm_ANCP05 target;
        QLineEdit *sheetBox = AdviceListTest::box(target, "txt_DSNO");
        target.button(4)->trigger();
        QCOMPARE(Login().SrcANCP05_Caller, frm_ANCP05::PickerCode);
        auto *search = target.findChild<frm_SearchANCP05 *>();
        QVERIFY(search && search->isVisible());
        AdviceListTest::setPeriod(*search, QDate(2026, 7, 10), QDate(2026, 7, 10));
        search->Cmd_Show->click();
        QVERIFY(selectGridRow(search->Grid1, 2, "2"));
        QTest::keyClick(search->Grid1, Qt::Key_Return);
        QTRY_VERIFY(!target.findChild<frm_SearchANCP05 *>() || !search->isVisible());
        QCOMPARE(sheetBox->text(), QString("902"));
        QCOMPARE(AdviceListTest::label(target, "lbl_DSType"), QString(" DSPC"));

        // F6 opens the waiting list: cancelling note 1 frees sheet 901; the blank row hands nothing over.
        AdviceLists::cancelAdvice(t.db(), "ANCP05", 1, "CLERK ONE", "X");
        target.button(6)->trigger();
        QCOMPARE(Login().SrcDSWFANCP05_Caller, frm_ANCP05::PickerCode);
        auto *waiting = target.findChild<frm_LstDSWFANCP05 *>();
        QVERIFY(waiting && waiting->isVisible());
        AdviceListTest::setPeriod(*waiting, QDate(2026, 7, 1), QDate(2026, 7, 12));
        waiting->Cmd_Show->click();
        QCOMPARE(columnTexts(waiting->Grid1, 3), QStringList{"901"});
        waiting->Grid1->setCurrentIndex(waiting->Grid1->rows()->index(1, 3));
        QTest::keyClick(waiting->Grid1, Qt::Key_Return);
        QVERIFY(waiting->isVisible());
        QVERIFY(selectGridRow(waiting->Grid1, 3, "901"));
        QTest::keyClick(waiting->Grid1, Qt::Key_Return);
        QTRY_VERIFY(!target.findChild<frm_LstDSWFANCP05 *>() || !waiting->isVisible());
        QCOMPARE(sheetBox->text(), QString("901"));
        QCOMPARE(AdviceListTest::label(target, "lbl_DSType"), QString(" DNRI"));
        QVERIFY(spy.records.isEmpty());
    }
};

VORANTIK_TEST(TestAncp05Lists)
#include "tst_ancp05_lists.moc"
