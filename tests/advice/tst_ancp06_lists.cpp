#include "advice/advicelists_data.h"
#include "advice/frm_CNCL_ANCP06.h"
#include "advice/frm_LstANCP06.h"
#include "advice/frm_LstDSWFANCP06.h"
#include "advice/frm_SearchANCP06.h"
#include "advicefixture.h"
#include "advicelisttest.h"
#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "core/refusal.h"
#include "dutysheets/dutysheet_data.h"
#include "registration/pickers_data.h"
#include "reports/printreport.h"
#include "reports/reportdocument.h"
#include "reports/reportrender.h"
#include "shell/picker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

void sheetNote(const QSqlDatabase &db, qint64 no, const QDate &date, qint64 sheetNo, qint64 voId,
               const char *total, const char *ext, const char *disc, const char *grand,
               const char *status = "APPRV", const char *code = "ANCP06")
{
    AdviceListTest::insertAdvice(db, {code, no, date, "VHS001", sheetNo, QDate(2026, 7, 8), voId, 300,
                                      "MR KAPOOR", total, ext, disc, grand, status});
}

/// Package-tour sheets beside the fixture's invoiced sheet 900, all billed to 510 KALINGA HOLIDAYS (CBPT):
///   920 CBPT 08/07 P-1, owner 70 with vehicle 100 and driver 300, returned;
///   921 CBPT 09/07 P-2, owner 71 with vehicle 101 and driver 301, not returned;
///   922 CBPT 09/07 P-3, owner 72, vehicle 102, driver 302 and bill-to 511, none of them with a row,
///       returned;
///   923 DNRI 09/07 P-4, owner 70: never waits for ANCP06.
void ancp06Sheets(const QSqlDatabase &db)
{
    AdviceFixture::seed(db);
    Db::exec(db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_PHONE1) "
                 "VALUES (510, 'CBPT', 'KALINGA HOLIDAYS', '9437000001')");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID) "
                 "VALUES (101, 71, 1, 'OD02CD5678', 1)");
    Db::exec(db, "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME) VALUES (301, 71, 'RAJU')");
    AdviceListTest::insertSheet(db,
                                {920, QDate(2026, 7, 8), "P-1", 70, 100, 300, 510, "CBPT", "Y", "MR KAPOOR"});
    AdviceListTest::insertSheet(db,
                                {921, QDate(2026, 7, 9), "P-2", 71, 101, 301, 510, "CBPT", "N", "MR KAPOOR"});
    AdviceListTest::insertSheet(db,
                                {922, QDate(2026, 7, 9), "P-3", 72, 102, 302, 511, "CBPT", "Y", "MR KAPOOR"});
    AdviceListTest::insertSheet(db,
                                {923, QDate(2026, 7, 9), "P-4", 70, 100, 300, 510, "DNRI", "N", "MR KAPOOR"});
}

/// The worked set on sheets 920, 921 and 922 (note 3's owner and sheet's masters without rows), billed to 510
/// for MR KAPOOR with driver 300 throughout; both tour rows of 920 are the sheet's, whichever customer they
/// name. Besides, an ANCP05 note 1 (10/07, sheet 923, 999.00), in no ANCP06 grid, and an ANCP05 row of 920 of
/// 5000.00, never counted here.
void ancp06WorkedSet(const QSqlDatabase &db)
{
    ancp06Sheets(db);
    AdviceListTest::insertWorkedSet(db, {"ANCP06", 920, 921, 922, 510, "MR KAPOOR", {300, 300, 300}});
    sheetNote(db, 1, QDate(2026, 7, 10), 923, 70, "999.00", "0", "0", "999.00", "APPRV", "ANCP05");
    AdviceListTest::insertTourRow(
        db, {"ANCP05", 920, 31, 510, QDate(2026, 7, 8), "5000.00", "0", "0", "0", "0", "0", "5000.00"});
}

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

} // namespace

/// The views of the ANCP06 advice notes: the list with its totals, the search, the package-tour duty sheets
/// waiting for one and the cancellation, on a real database and driven through their windows.
class TestAncp06Lists : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 7, 12), QTime(10, 0))); }
    void cleanup()
    {
        Clock::setFixed({});
        Reports::setPreviewHook({});
        Login().SrcANCP06_Caller = Login().SrcDSWFANCP06_Caller = 0;
    }

    void listAndTotalsSelectTheSameNotes_data()
    {
        AdviceListTest::ownerWiseListColumns();
        // Note 3's sheet and owner have no rows: listed and counted all the same. Every ANCP06 tour row of a
        // sheet counts, whichever customer it names.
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
            << "txt_DSNO"
            << "920" << QStringList{"5", "4"}
            << QStringList{"", "CNCL", "1350.00", "0.00", "0.00", "0.00", "1350.00"} << QStringList{"1350.00"}
            << QStringList{"", "1300.00", "800.00", "100.00", "0.00", "0.00", "0.00", "100.00", "2300.00"};
        QTest::newRow("mds in lower case")
            << "APPRV"
            << "txt_MDSNO"
            << "p-1" << QStringList{"1"}
            << QStringList{"", "APPRV", "2000.00", "100.00", "0.00", "50.00", "2050.00"}
            << QStringList{"2050.00"}
            << QStringList{"", "1300.00", "800.00", "100.00", "0.00", "0.00", "0.00", "100.00", "2300.00"};
        AdviceListTest::ownerWiseListRowsOfEveryKind();
    }
    void listAndTotalsSelectTheSameNotes()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp06WorkedSet(t.db());
        frm_LstANCP06 w;
        AdviceListTest::checkOwnerWiseList(w, QDate(2026, 7, 9), QDate(2026, 7, 11));
    }

    void listShowsTheSheetAndTheStamps()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp06WorkedSet(t.db());
        AdviceListTest::stampCancellation(t.db(), "ANCP06", 5);
        frm_LstANCP06 w;
        QCOMPARE(w.windowTitle(), QString("LIST OF ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT"));
        QCOMPARE(w.Grid1->rows()->columnCount(), 24);
        QCOMPARE(w.Grid1->text(0, 15), QString("0.00")); // the blank row before any search
        AdviceListTest::setPeriod(w, QDate(2026, 7, 9), QDate(2026, 7, 11));
        w.Cmd_Show->click();
        QCOMPARE(rowTexts(w.Grid1, 2).mid(1, 19),
                 (QStringList{"3", "10/07/2026", "1", "920", "08/07/2026", "P-1", "70", "RAMESH TRAVELS", "",
                              "KALINGA HOLIDAYS", "MR KAPOOR", "INNOVA CRYSTA", "OD02AB1234", "MOHAN DAS",
                              "2000.00", "100.00", "0.00", "50.00", "2050.00"}));
        QCOMPARE(w.Grid1->text(2, 21), QString("10/07/2026 - CLERK ONE"));
        QCOMPARE(w.Grid1->text(2, 22), QString("-"));
        // A note whose sheet's owner, vehicle, driver and customer have no rows is listed all the same.
        QCOMPARE(rowTexts(w.Grid1, 0).mid(1, 4), (QStringList{"1", "11/07/2026", "3", "922"}));

        AdviceListTest::chooseStatus(w, "CNCL");
        w.Cmd_Show->click();
        QCOMPARE(w.Grid1->text(0, 22), QString("09/07/2026 14:05:00 - CLERK TWO"));
        QCOMPARE(w.Grid1->text(0, 23), QString("WRONG RATES"));
    }

    void reprintOfALiveAndACancelledNote()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp06WorkedSet(t.db());
        QStringList printed;
        AdviceListTest::recordPrints(printed);
        MessageSpy spy;
        frm_LstANCP06 w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 9), QDate(2026, 7, 11));
        w.Cmd_Show->click();
        // The snapshot counts every ANCP06 row of the sheet: 1000.00 and 300.00 of tour.
        QVERIFY(AdviceListTest::reprint(w, "1"));
        QCOMPARE(printed, QStringList{"live"});
        QCOMPARE(AdviceListTest::stored(t.db(), "ANCP06", 1).value("owner").toString(), QString("1300.00"));
        QCOMPARE(AdviceListTest::stored(t.db(), "ANCP06", 1).value("paid").toString(), QString("0.00"));

        // A cancelled note prints with its mark and nothing is written to it.
        AdviceListTest::chooseStatus(w, "CNCL");
        w.Cmd_Show->click();
        QVERIFY(AdviceListTest::reprint(w, "4"));
        QCOMPARE(printed, (QStringList{"live", "cancelled"}));
        QCOMPARE(AdviceListTest::stored(t.db(), "ANCP06", 4).value("owner").toString(), QString("NULL"));
        // The blank row after the list reprints nothing.
        w.Grid1->setCurrentIndex(w.Grid1->rows()->index(2, 3));
        QTest::keyClick(w.Grid1, Qt::Key_Return);
        QCOMPARE(printed.size(), 2);
        QVERIFY(spy.records.isEmpty());
    }

    void ownerPickerCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("rows");
        // The owner found, each window loads at once under the option it has: all owners here. Every CBPT
        // sheet of the worked set has its live note, so none waits.
        QTest::newRow("owner 20: advice-note search") << 20 << "frm_SearchANCP06" << 3;
        QTest::newRow("owner 21: waiting list") << 21 << "frm_LstDSWFANCP06" << 0;
        QTest::newRow("owner 27: advice-note list") << 27 << "frm_LstANCP06" << 3;
    }
    void ownerPickerCodes()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp06WorkedSet(t.db());
        AdviceListTest::checkOwnerCaller();
    }

    void searchListsTheLiveNotes_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("all live") << ""
                                  << "" << QDate(2026, 7, 9) << QStringList{"3", "2", "1"};
        QTest::newRow("one number") << "txt_DocNO"
                                    << "2" << QDate(2026, 7, 9) << QStringList{"2"};
        QTest::newRow("a cancelled number") << "txt_DocNO"
                                            << "4" << QDate(2026, 7, 9) << QStringList{};
        QTest::newRow("number outside the period") << "txt_DocNO"
                                                   << "2" << QDate(2026, 7, 11) << QStringList{};
        QTest::newRow("owner credited") << "txt_VOCode"
                                        << "70" << QDate(2026, 7, 9) << QStringList{"1"};
    }
    void searchListsTheLiveNotes()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QDate, from);
        QFETCH(QStringList, notes);
        TestDb t;
        REQUIRE_DB(t);
        ancp06WorkedSet(t.db());
        MessageSpy spy;
        frm_SearchANCP06 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        AdviceListTest::setPeriod(w, from, QDate(2026, 7, 11));
        if (boxName.isEmpty()) {
            w.Cmd_Show->click();
        } else {
            // Enter in the box runs the search under the box's option.
            typeInto(AdviceListTest::box(w, qPrintable(boxName)), typed);
            QTest::keyClick(AdviceListTest::box(w, qPrintable(boxName)), Qt::Key_Return);
        }
        QCOMPARE(columnTexts(w.Grid1, 3), notes);
        if (notes.size() == 3) {
            QCOMPARE(w.Grid1->rows()->columnCount(), 21);
            QCOMPARE(rowTexts(w.Grid1, 2).mid(1, 18),
                     (QStringList{"3", "10/07/2026", "1", "920", "08/07/2026", "70", "RAMESH TRAVELS",
                                  "KALINGA HOLIDAYS", "MR KAPOOR", "INNOVA CRYSTA", "OD02AB1234", "MOHAN DAS",
                                  "2000.00", "100.00", "0.00", "50.00", "2050.00", "APPRV"}));
            QCOMPARE(w.Grid1->text(2, 20), QString("-"));
        }
        QVERIFY(spy.records.isEmpty());
    }

    void waitingListBeforeAndAfterAnAdviceNote()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp06Sheets(t.db());
        MessageSpy spy;
        frm_LstDSWFANCP06 w;
        QCOMPARE(w.windowTitle(), QString("LIST OF DUTYSHEET - CBPT WAITING FOR ANCP06"));
        AdviceListTest::setPeriod(w, QDate(2026, 7, 1), QDate(2026, 7, 12));
        auto listed = [&] {
            w.Cmd_Show->click();
            return columnTexts(w.Grid1, 3);
        };
        // Only CBPT sheets wait, and not 922, whose owner, vehicle, driver and customer have no rows: the
        // advice window could not load it.
        QCOMPARE(listed(), (QStringList{"921", "920"}));
        QCOMPARE(
            rowTexts(w.Grid1, 1).mid(1, 17),
            (QStringList{"2", "08/07/2026", "920", "P-1", "INNOVA CRYSTA", "OD02AB1234", "MR KAPOOR", "", "",
                         "KALINGA HOLIDAYS", "9437000001", "RAMESH TRAVELS", "MOHAN DAS", "", "", "", "Y"}));
        QCOMPARE(w.Grid1->text(1, 24), QString("CBPT"));
        QCOMPARE(w.Grid1->text(1, 26), QString("-"));
        // Not returned: red bold on white; returned: white.
        const QModelIndex notReturned = w.Grid1->rows()->index(0, 5), returned = w.Grid1->rows()->index(1, 5);
        QCOMPARE(notReturned.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(notReturned.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(notReturned.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(returned.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

        // A live ANCP05 note on a sheet holds nothing back; a live ANCP06 one does, whatever owner it
        // credits, until it is cancelled.
        sheetNote(t.db(), 7, QDate(2026, 7, 10), 921, 70, "10.00", "0", "0", "10.00", "APPRV", "ANCP05");
        sheetNote(t.db(), 8, QDate(2026, 7, 10), 921, 70, "10.00", "0", "0", "10.00");
        QCOMPARE(listed(), (QStringList{"920"}));
        AdviceLists::cancelAdvice(t.db(), "ANCP06", 8, "CLERK ONE", "wrong owner");
        QCOMPARE(listed(), (QStringList{"921", "920"}));
        QVERIFY(spy.records.isEmpty());
    }

    void waitingListNarrows_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sheets");
        QTest::newRow("mds") << "txt_MDSNO"
                             << "p- 2" << QStringList{"921"};
        QTest::newRow("owner") << "txt_VOCode"
                               << "70" << QStringList{"920"};
        QTest::newRow("empty owner") << "txt_VOCode"
                                     << "" << QStringList{};
    }
    void waitingListNarrows()
    {
        TestDb t;
        REQUIRE_DB(t);
        ::ancp06Sheets(t.db());
        frm_LstDSWFANCP06 w;
        AdviceListTest::checkWaitingListNarrows(w);
    }

    void pickHandsTheSheetOver_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("pickedKey"); // the row picked, by its column 3
        QTest::addColumn<QString>("handed");    // "" nothing
        QTest::addColumn<bool>("closes");
        // The search hands over the duty sheet, not the advice note's own number.
        QTest::newRow("search from the menu browses") << "frm_SearchANCP06" << 0 << "2"
                                                      << "" << false;
        QTest::newRow("search for the advice window") << "frm_SearchANCP06" << 1 << "2"
                                                      << "921" << true;
        QTest::newRow("search: the blank row") << "frm_SearchANCP06" << 1 << ""
                                               << "" << false;
        QTest::newRow("search: a code nobody set") << "frm_SearchANCP06" << 5 << "2"
                                                   << "" << true;
        QTest::newRow("waiting list browses") << "frm_LstDSWFANCP06" << 0 << "920"
                                              << "" << false;
        QTest::newRow("waiting list for the advice window") << "frm_LstDSWFANCP06" << 1 << "920"
                                                            << "920" << true;
        QTest::newRow("waiting list: the blank row") << "frm_LstDSWFANCP06" << 1 << ""
                                                     << "" << false;
    }
    void pickHandsTheSheetOver()
    {
        QFETCH(QString, window);
        QFETCH(int, code);
        QFETCH(QString, pickedKey);
        QFETCH(QString, handed);
        QFETCH(bool, closes);
        TestDb t;
        REQUIRE_DB(t);
        ancp06WorkedSet(t.db());
        AdviceLists::cancelAdvice(t.db(), "ANCP06", 1, "CLERK ONE", "X"); // sheet 920 waits again
        MessageSpy spy;
        // The advice-note window's part of the hand-over: it takes the number.
        QObject adviceWindow;
        QString got;
        Picker::registerCaller(window, 1, &adviceWindow, [&](const QString &id) { got = id; });
        std::unique_ptr<ListWindow> w;
        if (window == "frm_SearchANCP06") {
            Login().SrcANCP06_Caller = qint16(code);
            w = std::make_unique<frm_SearchANCP06>();
        } else {
            Login().SrcDSWFANCP06_Caller = qint16(code);
            w = std::make_unique<frm_LstDSWFANCP06>();
        }
        w->show();
        AdviceListTest::setPeriod(*w, QDate(2026, 7, 1), QDate(2026, 7, 11));
        w->Cmd_Show->click();
        if (pickedKey.isEmpty())
            w->Grid1->setCurrentIndex(w->Grid1->rows()->index(w->Grid1->dataRowCount(), 3));
        else
            QVERIFY(selectGridRow(w->Grid1, 3, pickedKey));
        QTest::keyClick(w->Grid1, Qt::Key_Return);
        QCOMPARE(got, handed);
        QCOMPARE(!w->isVisible(), closes);
        QVERIFY(spy.records.isEmpty());
    }

    void cancellationWindowShowsConfirmsAndCancels()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp06WorkedSet(t.db());
        Login().Login_FullName = "CLERK THREE";
        MessageSpy spy;
        frm_CNCL_ANCP06 w;
        QCOMPARE(w.windowTitle(), QString("CANCEL ADVICE NOTE CREDIT POSTING (ANCP06) - CBPT01"));
        QCOMPARE(AdviceListTest::label(w, "lbl_DocCode"), QString(" ANCP06"));
        QCOMPARE(AdviceListTest::label(w, "lbl_VOID"), QString(" 0"));
        QCOMPARE(AdviceListTest::label(w, "lbl_GrandTotal"), QString(" 0.00"));
        QPushButton *cancel = w.findChild<QPushButton *>("Cmd_CNCL");
        QCOMPARE(cancel->text(), QString("&Cancel ANCP06"));
        cancel->click();
        QCOMPARE(spy.last(), QString("PLEASE ENTER DOCUMENT NO PROPERLY ....."));

        QLineEdit *no = AdviceListTest::box(w, "txt_DocNO");
        typeInto(no, "1");
        QTest::keyClick(no, Qt::Key_Return);
        const QStringList shown{"lbl_DocDate",  "lbl_VehBrand", "lbl_VehRegdNO",  "lbl_DrvName",
                                "lbl_VOName",   "lbl_VOID",     "lbl_TotlAmt",    "lbl_ExtAmt",
                                "lbl_DedAmt",   "lbl_TDSAmt",   "lbl_GrandTotal", "lbl_Status",
                                "lbl_CreateBy", "lbl_CncldBy",  "lbl_DSNO",       "lbl_DSDate",
                                "lbl_MDSNO",    "lbl_CustName", "lbl_CustType"};
        QStringList texts;
        for (const QString &name : shown)
            texts << AdviceListTest::label(w, qPrintable(name));
        QCOMPARE(texts, (QStringList{" 10/07/2026", " INNOVA CRYSTA", " OD02AB1234", " MOHAN DAS",
                                     " RAMESH TRAVELS", " 70", " 2000.00", " 100.00", " 50.00", " 0.00",
                                     " 2050.00", " APPRV", " 10/07/2026 - CLERK ONE", " -", " 920",
                                     " 08/07/2026", " P-1", " KALINGA HOLIDAYS", " CBPT"}));

        // Spaces are no reason.
        typeInto(AdviceListTest::box(w, "txt_Reason"), "   ");
        spy.records.clear();
        cancel->click();
        QCOMPARE(spy.last(), QString("PLEASE ENTER REASON FOR CANCELLATION ...."));
        AdviceListTest::box(w, "txt_Reason")->clear();
        typeInto(AdviceListTest::box(w, "txt_Reason"), "owner asked");
        spy.records.clear();
        spy.answers = {true};
        cancel->click();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(
            spy.records.at(0).text,
            QString(" YOU ARE ABOUT TO CANCEL DOCUMENT ...\r\n DOCUMENT NO : 1\r\n DOCUMENT DT : "
                    "10/07/2026\r\n GRAND TOTAL AMOUNT : 2050.00\r\n CANCELLATION IS IR-REVERSIBLE WANT TO "
                    "PROCEED (Y/N) ?"));
        QCOMPARE(spy.last(), QString("CANCELLATION SUCCESSFULLY DONE ...."));
        QCOMPARE(AdviceListTest::label(w, "lbl_Status"), QString(" CNCL"));
        QVERIFY(AdviceListTest::label(w, "lbl_CncldBy").endsWith(" - CLERK THREE"));
        QVERIFY(!cancel->isEnabled());
        QCOMPARE(AdviceListTest::stored(t.db(), "ANCP06", 1).value("reason").toString(),
                 QString("OWNER ASKED"));
        // The ANCP05 note of the same number is another document.
        QCOMPARE(AdviceListTest::stored(t.db(), "ANCP05", 1).value("status").toString(), QString("APPRV"));

        // A second workstation that still shows the note live is refused; the first stamp stays.
        try {
            AdviceLists::cancelAdvice(t.second(), "ANCP06", 1, "CLERK TWO", "again");
            QFAIL("a cancelled advice note was cancelled again");
        } catch (const Refusal &) {
        }
        QCOMPARE(AdviceListTest::stored(t.db(), "ANCP06", 1).value("by").toString(), QString("CLERK THREE"));

        // Note 3's owner, vehicle, driver and customer have no rows: shown and cancellable all the same. The
        // reason shown was note 1's: loading another note clears it.
        no->clear();
        typeInto(no, "3");
        QTest::keyClick(no, Qt::Key_Return);
        QVERIFY(cancel->isEnabled());
        QCOMPARE(AdviceListTest::box(w, "txt_Reason")->text(), QString());
        typeInto(AdviceListTest::box(w, "txt_Reason"), "duplicate");
        QCOMPARE(AdviceListTest::label(w, "lbl_DSNO"), QString(" 922"));
        QCOMPARE(AdviceListTest::label(w, "lbl_MDSNO"), QString(" P-3"));
        QCOMPARE(AdviceListTest::label(w, "lbl_VOID"), QString(" 72"));
        QCOMPARE(AdviceListTest::label(w, "lbl_VOName"), QString(" "));
        QCOMPARE(AdviceListTest::label(w, "lbl_CustType"), QString(" "));
        spy.records.clear();
        spy.answers = {false};
        cancel->click();
        QCOMPARE(AdviceListTest::stored(t.db(), "ANCP06", 3).value("status").toString(), QString("APPRV"));
        spy.answers = {true};
        cancel->click();
        QCOMPARE(AdviceListTest::stored(t.db(), "ANCP06", 3).value("status").toString(), QString("CNCL"));
    }
};

VORANTIK_TEST(TestAncp06Lists)
#include "tst_ancp06_lists.moc"
