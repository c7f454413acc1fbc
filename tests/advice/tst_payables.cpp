#include "advice/frm_LstNHOT_ANCP.h"
#include "advice/frm_LstVO_HiringBetweenDates.h"
#include "advice/frm_VO_Payable_ANCPWise.h"
#include "advice/payables_data.h"
#include "advicelisttest.h"
#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "payablesfixture.h"
#include "shell/windowregistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

void registerAdviceWindows();

namespace {

// The advice note's snapshot as stored: paid, returned, balance, driver, owner.
QStringList snapshotTexts(const QSqlDatabase &db, const QString &code, qint64 no)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT TOTL_AMTPAID, TOTL_AMTRET, TOTL_BALAMT, DRV_BALANCE, OWNER_BALANCE FROM "
                           "M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?",
                           {code, no});
    QStringList out;
    if (q.next())
        for (int i = 0; i < 5; ++i)
            out << (q.value(i).isNull() ? QString("NULL") : Money::fromVariant(q.value(i)).toString());
    return out;
}

// A grid by its name: the summaries stand where each window's layout puts them.
GridView *grid(QWidget &w, const char *name)
{
    return w.findChild<GridView *>(name);
}

void retypeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
}

} // namespace

/// The advice-note payables reports on a worked set of advice notes of all three kinds: the night-holding and
/// overtime lines, an owner's tour amounts between dates, and the owner's and driver's payables with the
/// regeneration of the balance snapshots.
class TestPayables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!WindowRegistry::has("frm_VO_Payable_ANCPWise"))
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
        Login().SrcVO_Caller = 0;
    }

    void comparisonsComeFromTheFixedList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        for (const char *op : {">", ">=", "=", "<=", "<"})
            QTest::newRow(op) << op << true;
        QTest::newRow("not equal") << "<>" << false;
        QTest::newRow("padded") << " >" << false;
        QTest::newRow("pasted condition") << "> 0 OR 1 = 1 --" << false;
        QTest::newRow("empty") << "" << false;
    }
    void comparisonsComeFromTheFixedList()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(Payables::compareOf(text).has_value(), accepted);
        if (accepted)
            QCOMPARE(Payables::compareTexts().at(int(*Payables::compareOf(text))), text);
    }

    void nightHoldAndOvertimeLines_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("descs");
        QTest::addColumn<QStringList>("notes");
        const QDate first(2026, 7, 4), last(2026, 7, 11);
        // Line 51's driver is another owner's; line 23's note is cancelled; the cancelled ANCP05 note of
        // sheet 901 does not list line 31 twice.
        QTest::newRow("night holding above 0")
            << "Option1"
            << ">"
            << "0" << first << last << QStringList{"CITY RUN", "PURI"} << QStringList{"7001", "8001"};
        QTest::newRow("overtime from 100")
            << "Option2"
            << ">="
            << "100" << first << last << QStringList{"CITY RUN", "TEMPLE RUN", "TEMPLE RUN"}
            << QStringList{"7001", "9001", "9001"};
        QTest::newRow("all lines, newest line number first")
            << "Option3"
            << ">"
            << "99999" << first << last
            << QStringList{"AIRPORT", "CITY RUN", "TEMPLE RUN", "TEMPLE RUN", "PURI"}
            << QStringList{"7001", "7001", "9001", "9001", "8001"};
        QTest::newRow("night holding equal to 0 on the to-date")
            << "Option1"
            << "="
            << "0" << QDate(2026, 7, 10) << QDate(2026, 7, 10) << QStringList{"TEMPLE RUN", "TEMPLE RUN"}
            << QStringList{"9001", "9001"};
        QTest::newRow("below 0") << "Option1"
                                 << "<"
                                 << "0" << first << last << QStringList{} << QStringList{};
        QTest::newRow("from after to") << "Option3"
                                       << ">"
                                       << "0" << last << first << QStringList{} << QStringList{};
    }
    void nightHoldAndOvertimeLines()
    {
        QFETCH(QString, option);
        QFETCH(QString, op);
        QFETCH(QString, value);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, descs);
        QFETCH(QStringList, notes);
        TestDb t;
        REQUIRE_DB(t);
        PayablesFixture::seed(t.db());
        MessageSpy spy;
        frm_LstNHOT_ANCP w;
        AdviceListTest::setPeriod(w, from, to);
        w.findChild<QRadioButton *>(qPrintable(option))->setChecked(true);
        for (QComboBox *c : {w.Cmb_NHOpt, w.Cmb_OTOpt})
            c->setCurrentIndex(c->findText(op));
        w.txt_NH->setText(value);
        w.txt_OT->setText(value);
        w.Cmd_Show->click();

        QCOMPARE(columnTexts(w.Grid1, 4), descs);
        QCOMPARE(columnTexts(w.Grid1, 8), notes);
        QCOMPARE(w.Grid1->rows()->rowCount(), int(descs.size()) + 1);
        QStringList serials;
        for (int i = 1; i <= descs.size(); ++i)
            serials << QString::number(i);
        QCOMPARE(columnTexts(w.Grid1, 1), serials);
        QVERIFY(spy.records.isEmpty());
    }

    // Of the notes and sheets a line reaches, the row shows the latest sheet's (then the highest note
    // number's) among those whose partner rows are all there, once; lines of one number are listed by date,
    // newest first, then code, then tour id, highest first.
    void nightHoldLinePicksOneNoteAndKeepsTheOrder_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("descs");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QStringList>("mdsNos");
        const QDate day(2026, 7, 8);
        const auto note = [](const char *code, int no, const char *inCode, int inNo) {
            return QString(
                       "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, "
                       "IN_DOCNO, TO_CUSTID, GRAND_TOTAL, CR_AMT, DB_AMT, DOC_STATUS) VALUES ('%1', '%1', "
                       "%2, '2026-07-09', '%3', %4, 70, 100.00, 100.00, 0, 'APPRV')")
                .arg(code)
                .arg(no)
                .arg(inCode)
                .arg(inNo);
        };
        const auto sheet = [](const char *code, int no, const char *date, const char *mds, int driver) {
            return QString(
                       "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CUSTOMER_NAME, "
                       "BILL_CUST_ID, VO_ID, VEH_ID, DRV_ID, MDS_NO, NOOF_DAYS, DOC_STATUS) VALUES ('%1', "
                       "'%2', %3, 'MR ROY', 500, 70, 100, %4, '%5', 1, 'DNRI')")
                .arg(code, date)
                .arg(no)
                .arg(driver)
                .arg(mds);
        };
        const auto line = [](int docNo, int tourId, const char *date, const char *desc) {
            return QString(
                       "INSERT INTO M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO, TOUR_CODE, TOUR_ID, TOUR_DATE, "
                       "TOURTYPE_ID, TOUR_DESC, CUST_ID, VEH_ID, VEH_BRANDID, TOUR_AMOUNT, NH_AMOUNT, "
                       "OT_AMOUNT, DS_TOTAL) VALUES ('ANCP04', %1, 'ANCP04', %2, '%3', 1, '%4', 500, 100, 1, "
                       "100.00, 0.00, 0.00, 100.00)")
                .arg(docNo)
                .arg(tourId)
                .arg(date, desc);
        };
        QTest::newRow("second live note of the sheet")
            << QStringList{note("ANCP05", 8003, "VHS001", 901)} << day << day << QStringList{"PURI"}
            << QStringList{"8003"} << QStringList{"M-77"};
        QTest::newRow("lower note of the sheet, posted later")
            << QStringList{note("ANCP05", 7995, "VHS001", 901)} << day << day << QStringList{"PURI"}
            << QStringList{"8001"} << QStringList{"M-77"};
        QTest::newRow("later sheet of the number, lower note")
            << QStringList{sheet("VHS002", 901, "2026-07-09", "M-99", 300),
                           note("ANCP05", 7990, "VHS002", 901)}
            << day << day << QStringList{"PURI"} << QStringList{"7990"} << QStringList{"M-99"};
        QTest::newRow("later sheet driven by another owner's driver")
            << QStringList{sheet("VHS002", 901, "2026-07-09", "M-99", 301),
                           note("ANCP05", 7990, "VHS002", 901)}
            << day << day << QStringList{"PURI"} << QStringList{"8001"} << QStringList{"M-77"};
        QTest::newRow("note naming no sheet")
            << QStringList{note("ANCP05", 8003, "VHS002", 901)} << day << day << QStringList{"PURI"}
            << QStringList{"8001"} << QStringList{"M-77"};
        // An ANCP04 note whose document has two rows, each naming a sheet.
        const QStringList twoRows{note("ANCP04", 7002, "VHS004", 77),
                                  line(7002, 24, "2026-07-08", "TWO ROWS")};
        QTest::newRow("two rows naming two sheets")
            << twoRows + QStringList{note("VHS004", 77, "VHS001", 900), note("VHS004", 77, "VHS001", 901)}
            << day << day << QStringList{"TWO ROWS", "PURI"} << QStringList{"7002", "8001"}
            << QStringList{"M-77", "M-77"};
        QTest::newRow("two rows naming one sheet")
            << twoRows + QStringList{note("VHS004", 77, "VHS001", 900), note("VHS004", 77, "VHS001", 900)}
            << day << day << QStringList{"TWO ROWS", "PURI"} << QStringList{"7002", "8001"}
            << QStringList{"M-55", "M-77"};
        // ANCP04 note 902 shares its number with the ANCP06 sheet 902, whose lines 41 and 42 are of 10/07.
        QTest::newRow("one number, two kinds")
            << QStringList{"INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, "
                           "IN_DOCNO, TO_CUSTID, GRAND_TOTAL, DB_AMT, CR_AMT, DOC_STATUS) VALUES ('VHS003', "
                           "'VHS003', 41, '2026-07-06', 'VHS001', 900, 500, 10.00, 10.00, 0, 'APPRV')",
                           note("ANCP04", 902, "VHS003", 41), line(902, 61, "2026-07-10", "NOTE A"),
                           line(902, 62, "2026-07-11", "NOTE B"), line(902, 63, "2026-07-10", "NOTE C")}
            << QDate(2026, 7, 10) << QDate(2026, 7, 11)
            << QStringList{"NOTE B", "NOTE C", "NOTE A", "TEMPLE RUN", "TEMPLE RUN"}
            << QStringList{"902", "902", "902", "9001", "9001"}
            << QStringList{"M-55", "M-55", "M-55", "P-9", "P-9"};
    }
    void nightHoldLinePicksOneNoteAndKeepsTheOrder()
    {
        QFETCH(QStringList, rows);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, descs);
        QFETCH(QStringList, notes);
        QFETCH(QStringList, mdsNos);
        TestDb t;
        REQUIRE_DB(t);
        PayablesFixture::seed(t.db());
        for (const QString &row : rows)
            Db::exec(t.db(), row);
        frm_LstNHOT_ANCP w;
        AdviceListTest::setPeriod(w, from, to);
        w.Option3->setChecked(true);
        w.Cmd_Show->click();
        QCOMPARE(columnTexts(w.Grid1, 4), descs);
        QCOMPARE(columnTexts(w.Grid1, 8), notes);
        QCOMPARE(columnTexts(w.Grid1, 10), mdsNos);
    }

    void nightHoldLineShowsItsNoteAndSheet()
    {
        TestDb t;
        REQUIRE_DB(t);
        PayablesFixture::seed(t.db());
        frm_LstNHOT_ANCP w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 8), QDate(2026, 7, 8));
        w.Cmd_Show->click();
        QCOMPARE(w.Grid1->dataRowCount(), 1);
        QCOMPARE(rowTexts(w.Grid1, 0), (QStringList{"",
                                                    "1",
                                                    "08/07/2026",
                                                    "OUT",
                                                    "PURI",
                                                    "150.00",
                                                    "0.00",
                                                    "ANCP05",
                                                    "8001",
                                                    "09/07/2026",
                                                    "M-77",
                                                    "901",
                                                    "INNOVA CRYSTA",
                                                    "OD02AB1234",
                                                    "MOHAN DAS",
                                                    "9876500000",
                                                    "RAMESH TRAVELS",
                                                    "MRS GITA",
                                                    "ODISHA MINING CORP",
                                                    "CLERK ONE - 09/07/2026"}));
        // The ANCP04 line reaches its sheet through the note's invoice.
        AdviceListTest::setPeriod(w, QDate(2026, 7, 4), QDate(2026, 7, 4));
        w.Cmd_Show->click();
        QCOMPARE(rowTexts(w.Grid1, 0).mid(7, 5),
                 (QStringList{"ANCP04", "7001", "07/07/2026", "M-55", "900"}));
    }

    void valueBoxesAndOptions()
    {
        TestDb t;
        REQUIRE_DB(t);
        frm_LstNHOT_ANCP w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.Cmb_NHOpt->count(), 5);
        QCOMPARE(w.Cmb_OTOpt->currentText(), QString(">"));
        QVERIFY(!w.Cmb_NHOpt->isEditable());
        QCOMPARE(w.txt_NH->text(), QString("0.00"));
        QVERIFY(w.Option1->isChecked());

        retypeInto(w.txt_OT, "15.0"); // whole: the point moves into the paise, where zeros are taken
        QVERIFY(w.Option2->isChecked());
        w.txt_NH->setFocus();
        QCOMPARE(w.txt_OT->text(), QString("15.00"));
        QVERIFY(w.Option1->isChecked());
        w.txt_NH->clear();
        w.txt_OT->setFocus();
        QCOMPARE(w.txt_NH->text(), QString("0.00"));

        // A value that is no number (pasted) lists nothing.
        PayablesFixture::seed(t.db());
        AdviceListTest::setPeriod(w, QDate(2026, 7, 4), QDate(2026, 7, 11));
        w.Option3->setChecked(true);
        w.Cmd_Show->click();
        QCOMPARE(w.Grid1->dataRowCount(), 5);
        w.Option1->setChecked(true);
        w.txt_NH->setText("1; DROP TABLE M_TBL_TRANSACTION");
        w.Cmd_Show->click();
        QCOMPARE(w.Grid1->dataRowCount(), 0);
        QCOMPARE(w.Grid1->rows()->rowCount(), 1);
    }

    // A value box that refuses paise names itself by the option it stands beside, the focus back in it.
    void valueBoxRefusalNamesItsOption_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("night holding") << "txt_NH"
                                       << "NIGHT HOLDING MUST BE A WHOLE NUMBER ....";
        QTest::newRow("overtime") << "txt_OT"
                                  << "OVER TIME MUST BE A WHOLE NUMBER ....";
    }
    void valueBoxRefusalNamesItsOption()
    {
        QFETCH(QString, box);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        frm_LstNHOT_ANCP w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *b = w.findChild<QLineEdit *>(box);
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        b->selectAll();
        QTest::keyClicks(b, "15.5");
        QTest::keyClick(b, Qt::Key_Tab);
        QTRY_COMPARE(spy.texts(), QStringList{refusal});
        QTRY_VERIFY(b->hasFocus());
        QCOMPARE(b->text(), QString("15.50")); // the figure typed, in the box's form
    }

    void ownerTourAmounts()
    {
        TestDb t;
        REQUIRE_DB(t);
        PayablesFixture::seed(t.db());
        MessageSpy spy;
        frm_LstVO_HiringBetweenDates w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 4), QDate(2026, 7, 11));
        w.txt_VOCode->setText("70");
        w.Cmd_Show->click();

        // Lines of the cancelled ANCP04 note are left out; the two alike ANCP06 lines both show.
        QCOMPARE(columnTexts(w.Grid1, 6),
                 (QStringList{"BEACH", "TEMPLE RUN", "TEMPLE RUN", "PURI", "AIRPORT", "CITY RUN"}));
        QCOMPARE(rowTexts(w.Grid1, 3),
                 (QStringList{"", "4", "ANCP05", "8001", "INNOVA CRYSTA", "08/07/2026", "PURI", "OUTSTATION",
                              "300.00", "901", "08/07/2026", "M-77"}));
        QCOMPARE(rowTexts(w.Grid1, 5).mid(8), (QStringList{"1000.00", "900", "04/07/2026", "M-55"}));
        QCOMPARE(rowTexts(w.Grid1, 1).mid(8), (QStringList{"1200.00", "902", "10/07/2026", "P-9"}));

        QCOMPARE(rowTexts(grid(w, "Grid2"), 0),
                 (QStringList{"", "1", "ANCP04", "INNOVA CRYSTA", "LOCAL TRIP", "2", "2000.00"}));
        QCOMPARE(columnTexts(grid(w, "Grid2"), 4),
                 (QStringList{"LOCAL TRIP", "LOCAL TRIP", "OUTSTATION", "LOCAL TRIP"}));
        QCOMPARE(columnTexts(grid(w, "Grid2"), 5), (QStringList{"2", "1", "1", "2"}));
        QCOMPARE(columnTexts(grid(w, "Grid2"), 6), (QStringList{"2000.00", "700.00", "300.00", "2400.00"}));
        QCOMPARE(columnTexts(grid(w, "Grid3"), 1), (QStringList{"ANCP04", "ANCP05", "ANCP06"}));
        QCOMPARE(columnTexts(grid(w, "Grid3"), 2), (QStringList{"2000.00", "1000.00", "2400.00"}));
        QCOMPARE(grid(w, "Grid3")->rows()->total(2), w.Grid1->rows()->total(8));
        QVERIFY(spy.records.isEmpty());

        // Another owner's code: the name shows and the lines empty, the summaries stay until the next Show.
        retypeInto(w.txt_VOCode, "71");
        QTest::keyClick(w.txt_VOCode, Qt::Key_Return);
        QCOMPARE(w.lbl_VOName->text(), QString(" SURESH MOTORS"));
        QCOMPARE(w.Grid1->dataRowCount(), 0);
        QCOMPARE(grid(w, "Grid3")->dataRowCount(), 3);
        w.Cmd_Show->click();
        QCOMPARE(grid(w, "Grid3")->dataRowCount(), 0);
        QCOMPARE(rowTexts(grid(w, "Grid3"), 0), (QStringList{"", "", "0.00"}));
        QCOMPARE(rowTexts(grid(w, "Grid2"), 0).last(), QString("0.00"));

        // No code: nothing is read, no message.
        w.txt_VOCode->clear();
        w.Cmd_Show->click();
        QCOMPARE(w.Grid1->dataRowCount(), 0);
        QVERIFY(spy.records.isEmpty());
    }

    void payablesRegenerateLiveNotesAndList()
    {
        TestDb t;
        REQUIRE_DB(t);
        PayablesFixture::seed(t.db());
        MessageSpy spy;
        frm_VO_Payable_ANCPWise w;
        // Statuses of ANCP04 and ANCP05 rows only: the ANCP06 "NC" is not offered.
        QStringList statuses;
        for (int i = 0; i < w.Cmb_Status->count(); ++i)
            statuses << w.Cmb_Status->itemText(i);
        QCOMPARE(statuses, (QStringList{"APPRV", "CNCL"}));
        QCOMPARE(rowTexts(w.Grid1, 0).mid(7, 3), (QStringList{"0.00", "0.00", "0.00"}));

        AdviceListTest::setPeriod(w, QDate(2026, 7, 1), QDate(2026, 7, 12));
        retypeInto(w.txt_VOCode, "70");
        QTest::keyClick(w.txt_VOCode, Qt::Key_Return);
        QCOMPARE(w.lbl_VOName->text(), QString(" RAMESH TRAVELS"));

        // 200.50 made whole is 200, paid 150.50 is 150, returned 21.50 is 22: 200 - (150 - 22) = 72.
        QCOMPARE(snapshotTexts(t.db(), "ANCP05", 8001),
                 (QStringList{"150.50", "21.50", "371.50", "72.00", "300.00"}));
        // ANCP04 finds its sheet, and the payment against it, through its invoice.
        QCOMPARE(snapshotTexts(t.db(), "ANCP04", 7001),
                 (QStringList{"1000.00", "0.00", "3000.50", "1000.00", "2000.00"}));
        QCOMPARE(snapshotTexts(t.db(), "ANCP05", 8002),
                 (QStringList{"0.00", "0.00", "1000.00", "300.00", "700.00"}));
        // Package-tour notes are not this window's.
        QCOMPARE(snapshotTexts(t.db(), "ANCP06", 9001),
                 (QStringList{"NULL", "NULL", "NULL", "NULL", "NULL"}));

        QCOMPARE(columnTexts(w.Grid1, 4), (QStringList{"8002", "8001", "7001"}));
        QCOMPARE(rowTexts(w.Grid1, 1),
                 (QStringList{"", "2", "ANCP05", "09/07/2026", "8001", "70", "RAMESH TRAVELS", "500.50",
                              "72.00", "300.00", "APPRV", "CLERK ONE - 09/07/2026", "-", ""}));
        QCOMPARE(rowTexts(grid(w, "Grid2"), 0), (QStringList{"", "APPRV", "5501.00", "1372.00", "3000.00"}));
        QVERIFY(!w.prg_Regen->isVisible());
        QVERIFY(w.lbl_Msg->text().isEmpty());
        QVERIFY(spy.records.isEmpty());
    }

    void payablesLeaveCancelledNotesAsStored()
    {
        TestDb t;
        REQUIRE_DB(t);
        PayablesFixture::seed(t.db());
        MessageSpy spy;
        frm_VO_Payable_ANCPWise w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 1), QDate(2026, 7, 12));
        AdviceListTest::chooseStatus(w, "CNCL");
        w.txt_VOCode->setText("70");
        w.Show();
        QCOMPARE(columnTexts(w.Grid1, 4), (QStringList{"8000", "7000"}));
        QCOMPARE(rowTexts(grid(w, "Grid2"), 0), (QStringList{"", "CNCL", "1399.00", "11.00", "22.00"}));
        QCOMPARE(snapshotTexts(t.db(), "ANCP05", 8001),
                 (QStringList{"NULL", "NULL", "NULL", "NULL", "NULL"}));
        QVERIFY(spy.records.isEmpty());
    }

    // The report's figures of a posted note come from the rows it was posted with, whoever its sheet bills
    // today and whether or not the sheet's row is still there.
    void payablesKeepAPostedNotesRows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("bill-to customer changed")
            << "UPDATE M_TBL_DUTYSHEET SET BILL_CUST_ID = 501 WHERE DOC_NO = 901";
        QTest::newRow("sheet row gone") << "DELETE FROM M_TBL_DUTYSHEET WHERE DOC_NO = 901";
    }
    void payablesKeepAPostedNotesRows()
    {
        QFETCH(QString, change);
        TestDb t;
        REQUIRE_DB(t);
        PayablesFixture::seed(t.db());
        Db::exec(t.db(), change);
        const Payables::Regeneration r = Payables::regenerate(t.db(), {{"ANCP05", 8001}});
        QCOMPARE(r.written, 1);
        QCOMPARE(snapshotTexts(t.db(), "ANCP05", 8001),
                 (QStringList{"150.50", "21.50", "371.50", "72.00", "300.00"}));
    }

    void payablesEmptyShowEmptiesTheGrids()
    {
        TestDb t;
        REQUIRE_DB(t);
        PayablesFixture::seed(t.db());
        frm_VO_Payable_ANCPWise w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 1), QDate(2026, 7, 12));
        w.txt_VOCode->setText("70");
        w.Show();
        QCOMPARE(w.Grid1->dataRowCount(), 3);
        w.txt_VOCode->setText("71");
        w.Show();
        QCOMPARE(w.Grid1->dataRowCount(), 0);
        QCOMPARE(grid(w, "Grid2")->dataRowCount(), 0);
        QCOMPARE(rowTexts(grid(w, "Grid2"), 0), (QStringList{"", "", "0.00", "0.00", "0.00"}));
    }

    void regenerationReadsOnceAKindAndWritesOnceANote()
    {
        TestDb t;
        REQUIRE_DB(t);
        PayablesFixture::seed(t.db());
        const QList<Payables::AdviceRef> notes =
            Payables::liveNotes(t.db(), {QDate(2026, 7, 1), QDate(2026, 7, 12), "APPRV", 70});
        QCOMPARE(notes.size(), 3);
        const int before = Db::statementsRun(t.db());
        const Payables::Regeneration r = Payables::regenerate(t.db(), notes);
        QCOMPARE(r.written, 3);
        // The figures of each kind's notes in one read, then one write a note.
        QCOMPARE(Db::statementsRun(t.db()) - before, 2 + 3);
        QCOMPARE(snapshotTexts(t.db(), "ANCP05", 8001),
                 (QStringList{"150.50", "21.50", "371.50", "72.00", "300.00"}));
    }

    // A regeneration writes only the snapshots that change: none when every note holds its own already.
    void regenerationWritesOnlyChangedSnapshots()
    {
        TestDb t;
        REQUIRE_DB(t);
        PayablesFixture::seed(t.db());
        const QList<Payables::AdviceRef> notes =
            Payables::liveNotes(t.db(), {QDate(2026, 7, 1), QDate(2026, 7, 12), "APPRV", 70});
        QCOMPARE(Payables::regenerate(t.db(), notes).written, 3);

        int before = Db::statementsRun(t.db());
        Payables::Regeneration r = Payables::regenerate(t.db(), notes);
        QCOMPARE(Db::statementsRun(t.db()) - before, 2);
        QCOMPARE(r.written, 0);
        QCOMPARE(r.unchanged, 3);

        // A further payment against sheet 901 changes note 8001's snapshot; a figure gone from note 7001's
        // row is written again.
        Db::exec(t.db(), "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, "
                         "IN_DOCNO, TO_CUSTID, GRAND_TOTAL, DB_AMT, CR_AMT, DOC_STATUS) VALUES ('FTCR04', "
                         "'FTCR04', 4, '2026-07-10', 'VHS001', 901, 70, 49.50, 0, 0, 'APPRV')");
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET DRV_BALANCE = NULL WHERE DOC_CODE = 'ANCP04' AND "
                         "DOC_NO = 7001");
        before = Db::statementsRun(t.db());
        r = Payables::regenerate(t.db(), notes);
        QCOMPARE(Db::statementsRun(t.db()) - before, 2 + 2);
        QCOMPARE(r.written, 2);
        QCOMPARE(r.unchanged, 1);
        // 200.50 made whole is 200, paid 200.00, returned 21.50 is 22: 200 - (200 - 22) = 22.
        QCOMPARE(snapshotTexts(t.db(), "ANCP05", 8001),
                 (QStringList{"200.00", "21.50", "322.00", "22.00", "300.00"}));
        QCOMPARE(snapshotTexts(t.db(), "ANCP04", 7001),
                 (QStringList{"1000.00", "0.00", "3000.50", "1000.00", "2000.00"}));
    }

    void payablesReportAFailingNoteAndGoOn()
    {
        TestDb t;
        REQUIRE_DB(t);
        PayablesFixture::seed(t.db());
        // A driver balance beyond the 32-bit range cannot be written.
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET GRAND_TOTAL = 3000000000.00 WHERE DOC_CODE = 'ANCP05' "
                         "AND DOC_NO = 8002");
        MessageSpy spy;
        frm_VO_Payable_ANCPWise w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 1), QDate(2026, 7, 12));
        w.txt_VOCode->setText("70");
        QList<int> seen;
        const Payables::Regeneration r = Payables::regenerate(
            t.db(), Payables::liveNotes(t.db(), {QDate(2026, 7, 1), QDate(2026, 7, 12), "APPRV", 70}),
            [&](int done, int total) {
                seen << done;
                return total == 3;
            });
        QCOMPARE(seen, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(r.written, 2);
        QCOMPARE(r.failures, (QStringList{"ANCP Print : Overflow"}));
        QCOMPARE(snapshotTexts(t.db(), "ANCP05", 8002),
                 (QStringList{"NULL", "NULL", "NULL", "NULL", "NULL"}));
        QCOMPARE(snapshotTexts(t.db(), "ANCP04", 7001).at(3), QString("1000.00"));

        w.Show();
        QCOMPARE(spy.texts(), (QStringList{"ANCP Print : Overflow"}));
        QCOMPARE(w.Grid1->dataRowCount(), 3);
        QVERIFY(w.Frame1->isEnabled());
    }
};

VORANTIK_TEST(TestPayables)

#include "tst_payables.moc"
