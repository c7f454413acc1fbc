#include "advice/advice_data.h"
#include "advice/advicelists_data.h"
#include "advice/frm_ANCP04.h"
#include "advice/frm_CNCL_ANCP04.h"
#include "advice/frm_LstANCP04.h"
#include "advice/frm_LstANCP04_DRV.h"
#include "advice/frm_LstWIFANCP04.h"
#include "advice/frm_SearchANCP04.h"
#include "advicefixture.h"
#include "advicelisttest.h"
#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "registration/pickers_data.h"
#include "reports/printreport.h"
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

using AdviceFixture::Invoice;

void invoiceNote(const QSqlDatabase &db, qint64 no, const QDate &date, qint64 invoiceNo, qint64 voId,
                 qint64 drvId, const char *total, const char *ext, const char *disc, const char *grand,
                 const char *status = "APPRV")
{
    AdviceListTest::insertAdvice(db, {"ANCP04", no, date, "VHS003", invoiceNo, QDate(2026, 7, 6), voId, drvId,
                                      "MR ANIL", total, ext, disc, grand, status});
}

// One line of an advice note: tour, km, overtime, night hold, pickup, parking and the line's total.
void line(const QSqlDatabase &db, qint64 no, qint64 tourId, const char *tour, const char *km, const char *ot,
          const char *nh, const char *pick, const char *park, const char *total)
{
    AdviceListTest::insertTourRow(
        db, {"ANCP04", no, tourId, 0, QDate(2026, 7, 4), tour, km, ot, nh, pick, park, total});
}

// A second invoice, 41 on sheet 901 (MDS "MR-7"), for owner 71's vehicle 101 and driver 301.
void secondInvoice(const QSqlDatabase &db)
{
    Db::exec(db, "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID) "
                 "VALUES (101, 71, 1, 'OD05XY9', 1)");
    Db::exec(db, "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME) VALUES (301, 71, 'ABDUL KHAN')");
    Db::exec(db,
             "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CUSTOMER_NAME, BILL_CUST_ID, VO_ID, "
             "VEH_ID, DRV_ID, MDS_NO, DOC_STATUS, IN_DOCCODE, IN_DOCNO) VALUES ('VHS001', ?, 901, 'MS RITA', "
             "500, 71, 101, 301, 'MR-7', 'APPRV', 'VHS003', 41)",
             {QDate(2026, 7, 5)});
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
        "IN_DOCDATE, TO_CUSTID, CUSTOMER_NAME, VEH_ID, DRV_ID, GRAND_TOTAL, DB_AMT, CR_AMT, DOC_STATUS) "
        "VALUES ('VHS003', 'VHS003', 41, ?, 'VHS001', 901, ?, 500, 'MS RITA', 101, 301, 1200.00, 1200.00, "
        "0, 'APPRV')",
        {QDate(2026, 7, 7), QDate(2026, 7, 5)});
}

/// The worked set of the lists, dated 09/07 to 11/07/2026:
///   1  10/07  invoice 40  owner 70 RAMESH TRAVELS  driver 300  4336.88 + 150.00 - 200.00 = 4287.00  APPRV
///      lines 2975.00 (tour 1000, km 1000, ot 250, nh 300, pick 200, park 50) and 1361.88 (1000 + 361.88)
///   2  10/07  invoice 41  owner 71 SURESH MOTORS   driver 301  1000.50 = 1001.00                  APPRV
///      line 1000.50 (tour 800, km 200.50)
///   3  11/07  invoice 42 (08/07, no duty sheet)  owner 72 (no owner row)  driver 302 (no driver row)  500.00
///   APPRV, no lines 4  09/07  invoice 40  owner 70                 driver 300  700.00  CNCL, line 700.00
///   (tour 700)
void ancp04WorkedSet(const QSqlDatabase &db)
{
    AdviceFixture::seed(db);
    secondInvoice(db);
    invoiceNote(db, 1, QDate(2026, 7, 10), Invoice, 70, 300, "4336.88", "150.00", "200.00", "4287.00");
    line(db, 1, 11, "1000.00", "1000.00", "250.00", "300.00", "200.00", "50.00", "2975.00");
    line(db, 1, 12, "1000.00", "361.88", "0", "0", "0", "0", "1361.88");
    invoiceNote(db, 2, QDate(2026, 7, 10), 41, 71, 301, "1000.50", "0", "0", "1001.00");
    line(db, 2, 21, "800.00", "200.50", "0", "0", "0", "0", "1000.50");
    Db::exec(db,
             "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_CUSTID, GRAND_TOTAL, DOC_STATUS) "
             "VALUES ('VHS003', 42, ?, 500, 600.00, 'APPRV')",
             {QDate(2026, 7, 8)});
    invoiceNote(db, 3, QDate(2026, 7, 11), 42, 72, 302, "500.00", "0", "0", "500.00");
    invoiceNote(db, 4, QDate(2026, 7, 9), Invoice, 70, 300, "700.00", "0", "0", "700.00", "CNCL");
    line(db, 4, 11, "700.00", "0", "0", "0", "0", "0", "700.00");
}

Money columnSum(const GridView *g, int column)
{
    return g->rows()->total(column);
}

QVariantMap snapshot(const QSqlDatabase &db, qint64 no)
{
    return AdviceListTest::stored(db, "ANCP04", no);
}

// PostgreSQL's plan of a statement with its values (an EXPLAIN cannot be prepared: the statement is, under a
// name), with whole-table scans closed: on a handful of rows a scan looks as cheap, and the question is
// whether an index alone can answer.
QString postgresPlan(const QSqlDatabase &db, SqlStatement s)
{
    QStringList literals;
    for (int i = 0; i < s.values.size(); ++i) {
        s.sql.replace(s.sql.indexOf('?'), 1, QStringLiteral("$%1").arg(i + 1));
        const QVariant &v = s.values.at(i);
        if (v.typeId() == QMetaType::QDate)
            literals << "'" + v.toDate().toString(Qt::ISODate) + "'";
        else
            literals << (v.typeId() == QMetaType::QString ? "'" + v.toString() + "'" : v.toString());
    }
    // Freshly written rows are not yet all-visible; a vacuum does what autovacuum would.
    Db::exec(db, "VACUUM ANALYZE M_TBL_DUTYSHEETDETAILS");
    Db::exec(db, "SET enable_seqscan = off");
    Db::exec(db, "SET enable_bitmapscan = off");
    Db::exec(db, "PREPARE plan_probe AS " + s.sql);
    QString plan;
    QSqlQuery q = Db::exec(db, "EXPLAIN EXECUTE plan_probe(" + literals.join(", ") + ")");
    while (q.next())
        plan += q.value(0).toString() + '\n';
    Db::exec(db, "DEALLOCATE plan_probe");
    Db::exec(db, "RESET enable_seqscan");
    Db::exec(db, "RESET enable_bitmapscan");
    return plan;
}

} // namespace

/// The views of the advice notes: the invoices waiting for one, the search, the cancellation and the two
/// lists with their totals, on a real database and driven through their windows.
class TestAdviceLists : public QObject
{
    Q_OBJECT
private slots:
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
        Login().SrcANCP04_Caller = Login().SrcWIFANCP04_Caller = 0;
    }

    void waitingListFollowsTheAdviceNote()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        // A live advice row that names no invoice must not hide every waiting invoice.
        Db::exec(t.db(), "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, DOC_STATUS) "
                         "VALUES ('ANCP04', 90, '2026-07-01', 'VHS003', 'APPRV')");
        MessageSpy spy;
        frm_LstWIFANCP04 w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 1), QDate(2026, 7, 6));
        auto listed = [&] {
            w.showRecords();
            return columnTexts(w.Grid1, 3);
        };
        QCOMPARE(w.Grid1->text(0, 18), QString("0.00")); // the blank row before any search
        QCOMPARE(listed(), QStringList{"40"});
        QCOMPARE(w.Grid1->text(0, 7), QString("ODISHA MINING CORP"));
        QCOMPARE(w.Grid1->text(0, 14), QString("RAMESH TRAVELS"));
        QCOMPARE(w.Grid1->text(0, 24), QString("5000.00"));
        QCOMPARE(w.Grid1->text(0, 27), QString("-"));

        Advice::AdviceInput in;
        in.invoice = *Advice::findInvoice(t.db(), Invoice);
        in.docDate = QDate(2026, 7, 10);
        in.discPercent = "0";
        in.discOnAmount = "0";
        in.extCharge = "0";
        in.rows = Advice::newTourRows(t.db(), Invoice);
        Advice::saveAdvice(t.db(), in, 7, "CLERK ONE", QDate(2026, 7, 10));
        QCOMPARE(listed(), QStringList{});

        AdviceLists::cancelAdvice(t.db(), 7, "CLERK ONE", "wrong rates");
        QCOMPARE(listed(), QStringList{"40"});
        // A cancelled invoice never waits.
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET DOC_STATUS = 'CNCL' WHERE DOC_CODE = 'VHS003'");
        QCOMPARE(listed(), QStringList{});
        QVERIFY(spy.records.isEmpty());
    }

    void waitingListNarrowsByOwnerMdsAndSheet_data()
    {
        QTest::addColumn<QString>("optionName");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("invoices");
        QTest::newRow("all") << "Option1"
                             << ""
                             << "" << QStringList{"41", "40"};
        QTest::newRow("owner") << "Option2"
                               << "txt_VOCode"
                               << "71" << QStringList{"41"};
        QTest::newRow("unknown owner") << "Option2"
                                       << "txt_VOCode"
                                       << "99" << QStringList{};
        QTest::newRow("empty owner") << "Option2"
                                     << "txt_VOCode"
                                     << "" << QStringList{};
        // MDS numbers carry letters and "-": typed in lower case, they are found in capitals.
        QTest::newRow("mds letters") << "Option3"
                                     << "txt_MDSNO"
                                     << "mr-7" << QStringList{"41"};
        QTest::newRow("mds") << "Option3"
                             << "txt_MDSNO"
                             << "M-55" << QStringList{"40"};
        QTest::newRow("sheet") << "Option4"
                               << "txt_DSNO"
                               << "900" << QStringList{"40"};
        QTest::newRow("sheet letters dropped") << "Option4"
                                               << "txt_DSNO"
                                               << "9a0b1" << QStringList{"41"};
    }
    void waitingListNarrowsByOwnerMdsAndSheet()
    {
        QFETCH(QString, optionName);
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QStringList, invoices);
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        secondInvoice(t.db());
        // The driver of invoice 40 has left for another owner and the brand row is gone: still listed.
        Db::exec(t.db(), "UPDATE M_TBL_VO_DRIVER SET VO_ID = 71 WHERE DRV_ID = 300");
        Db::exec(t.db(), "DELETE FROM MST_VEHICLEBRANDTYPE");
        MessageSpy spy;
        frm_LstWIFANCP04 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        AdviceListTest::setPeriod(w, QDate(2026, 7, 1), QDate(2026, 7, 7));
        if (!boxName.isEmpty()) {
            QLineEdit *b = AdviceListTest::box(w, qPrintable(boxName));
            b->setFocus();
            QTest::keyClicks(b, typed);
            QVERIFY(AdviceListTest::option(w, qPrintable(optionName))->isChecked());
        }
        w.showRecords();
        QCOMPARE(columnTexts(w.Grid1, 3), invoices);
    }

    void listTotalsAgreeWithTheDetail()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp04WorkedSet(t.db());
        MessageSpy spy;
        frm_LstANCP04 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        AdviceListTest::setPeriod(w, QDate(2026, 7, 9), QDate(2026, 7, 11));
        QCOMPARE(w.findChild<QComboBox *>("Cmb_Status")->currentText(), QString("APPRV"));
        w.Cmd_Show->click();

        QCOMPARE(columnTexts(w.Grid1, 3), (QStringList{"3", "2", "1"}));
        // Advice note 3 names an owner and driver with no rows of their own: listed and counted all the same.
        QCOMPARE(w.Grid1->text(2, 6), QString("900"));
        QCOMPARE(w.Grid1->text(2, 8), QString("M-55"));
        QCOMPARE(w.Grid1->text(2, 10), QString("RAMESH TRAVELS"));
        QCOMPARE(w.Grid1->text(0, 19), QString("0.00")); // TDS, which the save leaves empty
        QCOMPARE(w.Grid1->text(2, 24), QString("-"));

        QCOMPARE(rowTexts(w.Grid2, 0),
                 (QStringList{"", "APPRV", "5837.38", "150.00", "0.00", "200.00", "5788.00"}));
        QCOMPARE(w.Grid2->dataRowCount(), 1);
        QCOMPARE(w.Grid2->rows()->total(6), columnSum(w.Grid1, 21));
        QCOMPARE(w.Grid2->rows()->total(2), columnSum(w.Grid1, 17));

        QCOMPARE(columnTexts(w.Grid3, 2), (QStringList{"72", "70", "71"}));
        QCOMPARE(columnTexts(w.Grid3, 3), (QStringList{"", "RAMESH TRAVELS", "SURESH MOTORS"}));
        QCOMPARE(columnTexts(w.Grid3, 4), (QStringList{"500.00", "4287.00", "1001.00"}));
        QCOMPARE(columnSum(w.Grid3, 4), columnSum(w.Grid1, 21));

        QCOMPARE(rowTexts(w.Grid4, 0), (QStringList{"", "2800.00", "1562.38", "250.00", "300.00", "200.00",
                                                    "0.00", "50.00", "5337.38"}));

        // The cancelled one, with the duty sheet it was made for.
        Db::exec(t.db(),
                 "UPDATE M_TBL_TRANSACTION SET CNCL_ON = ?, CNCL_BY = 'CLERK TWO' WHERE DOC_CODE = "
                 "'ANCP04' AND DOC_NO = 4",
                 {FieldValues::dateTimeParam(QDateTime(QDate(2026, 7, 9), QTime(14, 5)))});
        AdviceListTest::chooseStatus(w, "CNCL");
        w.Cmd_Show->click();
        QCOMPARE(columnTexts(w.Grid1, 3), QStringList{"4"});
        QCOMPARE(w.Grid1->text(0, 23), QString("09/07/2026 - CLERK ONE"));
        QCOMPARE(w.Grid1->text(0, 24), QString("09/07/2026 14:05:00 - CLERK TWO"));
        QCOMPARE(w.Grid1->text(0, 6), QString("900"));
        QCOMPARE(rowTexts(w.Grid2, 0).at(6), QString("700.00"));
        QCOMPARE(rowTexts(w.Grid4, 0).at(8), QString("700.00"));

        // One owner, one sheet, one MDS number: every grid selects the same advice notes.
        AdviceListTest::chooseStatus(w, "APPRV");
        AdviceListTest::box(w, "txt_MDSNO")->setFocus();
        QTest::keyClicks(AdviceListTest::box(w, "txt_MDSNO"), "mr-7");
        w.Cmd_Show->click();
        QCOMPARE(columnTexts(w.Grid1, 3), QStringList{"2"});
        QCOMPARE(rowTexts(w.Grid2, 0).at(6), QString("1001.00"));
        QCOMPARE(columnTexts(w.Grid3, 4), QStringList{"1001.00"});
        QCOMPARE(rowTexts(w.Grid4, 0).at(8), QString("1000.50"));

        AdviceListTest::box(w, "txt_VOCode")->setFocus();
        QTest::keyClicks(AdviceListTest::box(w, "txt_VOCode"), "70");
        QTest::keyClick(AdviceListTest::box(w, "txt_VOCode"), Qt::Key_Return);
        QCOMPARE(AdviceListTest::label(w, "lbl_VOName"), QString(" RAMESH TRAVELS"));
        QCOMPARE(columnTexts(w.Grid1, 3), QStringList{"1"});
        QCOMPARE(columnTexts(w.Grid3, 2), QStringList{"70"});
        QVERIFY(spy.records.isEmpty());
    }

    void reprintWritesTheSnapshotOnlyWithTheRight()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp04WorkedSet(t.db());
        AdviceFixture::pay(t.db(), 60, "1000.00");
        int printed = 0;
        Reports::setPreviewHook([&](const auto &) { ++printed; });
        MessageSpy spy;
        frm_LstANCP04 w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 9), QDate(2026, 7, 11));

        // Without the advice-note window's right the stored figures print as they are.
        WindowRegistry::setGate([](const QString &name) { return name != "frm_ANCP04"; });
        frm_LstANCP04::Print_ANCP(&w, 1);
        QCOMPARE(printed, 1);
        QCOMPARE(snapshot(t.db(), 1).value("paid").toString(), QString("NULL"));

        WindowRegistry::setGate({});
        w.Cmd_Show->click();
        QVERIFY(selectGridRow(w.Grid1, 3, "1"));
        QTest::keyClick(w.Grid1, Qt::Key_Return);
        QCOMPARE(printed, 2);
        QCOMPARE(snapshot(t.db(), 1).value("paid").toString(), QString("1000.00"));
        QCOMPARE(snapshot(t.db(), 1).value("owner").toString(), QString("2000.00"));
        QVERIFY(spy.records.isEmpty());

        // A cancelled advice note prints as it stands (with its cancelled mark): nothing is written to it.
        frm_LstANCP04::Print_ANCP(&w, 4);
        QCOMPARE(printed, 3);
        QVERIFY(spy.records.isEmpty());
        QCOMPARE(snapshot(t.db(), 4).value("paid").toString(), QString("NULL"));
    }

    void driverWiseListCountsEachAdviceNoteUnderItsOwnDriver()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp04WorkedSet(t.db());
        // Advice note 2 was saved for driver 300 although its invoice names driver 301.
        Db::exec(t.db(),
                 "UPDATE M_TBL_TRANSACTION SET DRV_ID = 300 WHERE DOC_CODE = 'ANCP04' AND DOC_NO = 2");
        int printed = 0;
        Reports::setPreviewHook([&](const auto &) { ++printed; });
        MessageSpy spy;
        frm_LstANCP04_DRV w;
        AdviceListTest::setPeriod(w, QDate(2026, 7, 9), QDate(2026, 7, 11));
        QCOMPARE(w.findChild<QComboBox *>("Cmb_Status")->count(), 2); // APPRV and CNCL: the advice notes' own
        w.Cmd_Show->click();
        QCOMPARE(columnTexts(w.Grid1, 3), (QStringList{"3", "2", "1"}));
        QCOMPARE(columnTexts(w.Grid1, 8), (QStringList{"302", "300", "300"}));
        QCOMPARE(w.Grid1->text(1, 9), QString("MOHAN DAS"));
        QCOMPARE(w.Grid1->text(1, 16), QString("MOHAN DAS"));
        QCOMPARE(w.Grid1->text(1, 6), QString("901"));
        QCOMPARE(rowTexts(w.Grid2, 0).at(6), QString("5788.00"));
        QCOMPARE(columnTexts(w.Grid3, 2), (QStringList{"302", "300"}));
        QCOMPARE(columnTexts(w.Grid3, 4), (QStringList{"500.00", "5288.00"}));
        QCOMPARE(columnSum(w.Grid3, 4), columnSum(w.Grid1, 21));
        QCOMPARE(columnTexts(w.Grid4, 1), QStringList{"300"});
        QCOMPARE(rowTexts(w.Grid4, 0).at(10), QString("5337.38"));

        // One driver: the same advice notes in every grid.
        AdviceListTest::option(w, "Option2")->setChecked(true);
        AdviceListTest::box(w, "txt_DRVCode")->setText("300");
        QTest::keyClick(AdviceListTest::box(w, "txt_DRVCode"), Qt::Key_Return);
        QCOMPARE(AdviceListTest::label(w, "lbl_DRVName"), QString(" MOHAN DAS"));
        QCOMPARE(columnTexts(w.Grid1, 3), (QStringList{"2", "1"}));
        QCOMPARE(rowTexts(w.Grid2, 0).at(6), QString("5288.00"));
        QCOMPARE(columnTexts(w.Grid3, 4), QStringList{"5288.00"});

        // The print reads the stored figures and writes nothing.
        QVERIFY(selectGridRow(w.Grid1, 3, "2"));
        QTest::keyClick(w.Grid1, Qt::Key_Return);
        QCOMPARE(printed, 1);
        QCOMPARE(snapshot(t.db(), 2).value("paid").toString(), QString("NULL"));
        QVERIFY(spy.records.isEmpty());
    }

    // A year's line totals read each note's tour rows by its number from the index alone: ten years of the
    // code's tour rows are not read to sum a year's.
    void lineTotalsReadTheTourRowsFromTheirIndex_data()
    {
        QTest::addColumn<bool>("driverWise");
        QTest::newRow("owner-wise") << false;
        QTest::newRow("driver-wise") << true;
    }
    void lineTotalsReadTheTourRowsFromTheirIndex()
    {
        QFETCH(bool, driverWise);
        if (!TestDb::usingPostgres())
            QSKIP("PostgreSQL's plan; SQLite reads the rows by UX_DSDETAILS_ROW");
        TestDb t;
        REQUIRE_DB(t);
        ancp04WorkedSet(t.db());
        AdviceLists::Filter f;
        f.from = QDate(2026, 7, 9);
        f.to = QDate(2026, 7, 11);
        f.status = QStringLiteral("APPRV");
        const QString plan =
            postgresPlan(t.db(), driverWise ? AdviceLists::driverLineTotals(f) : AdviceLists::lineTotals(f));
        QVERIFY2(plan.contains("Index Only Scan using ix_dsdetails_sums on m_tbl_dutysheetdetails"),
                 qPrintable(plan));
    }

    void cancellationTwiceOnTwoConnections()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp04WorkedSet(t.db());
        QSqlDatabase other = t.second();
        AdviceLists::cancelAdvice(t.db(), 1, "CLERK ONE", "wrong rates");
        try {
            AdviceLists::cancelAdvice(other, 1, "CLERK TWO", "again");
            QFAIL("a cancelled advice note was cancelled again");
        } catch (const Refusal &) {
        }
        const QVariantMap m = snapshot(t.db(), 1);
        QCOMPARE(m.value("status").toString(), QString("CNCL"));
        QCOMPARE(m.value("by").toString(), QString("CLERK ONE"));
        QCOMPARE(m.value("reason").toString(), QString("WRONG RATES"));
    }

    void cancellationWindowShowsConfirmsAndCancels()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp04WorkedSet(t.db());
        MessageSpy spy;
        frm_CNCL_ANCP04 w;
        QCOMPARE(AdviceListTest::label(w, "lbl_GrandTotal"), QString(" 0.00"));
        QLineEdit *no = AdviceListTest::box(w, "txt_DocNO");
        QTest::keyClicks(no, "1");
        QTest::keyClick(no, Qt::Key_Return);
        QCOMPARE(AdviceListTest::label(w, "lbl_DSNO"), QString(" 900"));
        QCOMPARE(AdviceListTest::label(w, "lbl_VOName"), QString(" RAMESH TRAVELS"));
        QCOMPARE(AdviceListTest::label(w, "lbl_TDSAmt"), QString(" 0.00"));
        QCOMPARE(AdviceListTest::label(w, "lbl_CncldBy"), QString(" -"));
        QTest::keyClicks(AdviceListTest::box(w, "txt_Reason"), "owner asked");
        spy.answers = {true};
        w.findChild<QPushButton *>("Cmd_CNCL")->click();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(
            spy.records.at(0).text,
            QString(
                " YOU ARE ABOUT TO CANCEL DOCUMENT ...\r\n DOCUMENT NO : 1\r\n DOCUMENT DT : 10/07/2026\r\n"
                " GRNAD TOTAL AMOUNT : 4287.00\r\n CANCELLATION IS IR-REVERSIBLE WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(spy.last(), QString("CANCELLATION SUCCESSFULLY DONE ...."));
        QCOMPARE(AdviceListTest::label(w, "lbl_Status"), QString(" CNCL"));
        QVERIFY(!w.findChild<QPushButton *>("Cmd_CNCL")->isEnabled());
        QCOMPARE(snapshot(t.db(), 1).value("reason").toString(), QString("OWNER ASKED"));
    }

    void pickerCallerCodes_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("handed");
        QTest::addColumn<QString>("nameLabel");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rows");
        // The names found, each list loads at once (the waiting list finds every invoice credited).
        QTest::newRow("owner 10: owner-wise list") << "frm_Search_VehicleOwner" << 10 << "frm_LstANCP04"
                                                   << " 70"
                                                   << "lbl_VOName"
                                                   << " RAMESH TRAVELS" << 3;
        QTest::newRow("owner 13: waiting list") << "frm_Search_VehicleOwner" << 13 << "frm_LstWIFANCP04"
                                                << " 70"
                                                << "lbl_VOName"
                                                << " RAMESH TRAVELS" << 0;
        QTest::newRow("owner 26: advice-note search") << "frm_Search_VehicleOwner" << 26 << "frm_SearchANCP04"
                                                      << "70"
                                                      << "lbl_VOName"
                                                      << " RAMESH TRAVELS" << 3;
        QTest::newRow("driver 1: driver-wise list") << "frm_Search_Driver" << 1 << "frm_LstANCP04_DRV"
                                                    << "300"
                                                    << "lbl_DRVName"
                                                    << " MOHAN DAS" << 3;
    }
    void pickerCallerCodes()
    {
        QFETCH(QString, picker);
        QFETCH(int, code);
        QFETCH(QString, window);
        QFETCH(QString, handed);
        QFETCH(QString, nameLabel);
        QFETCH(QString, name);
        QFETCH(int, rows);
        TestDb t;
        REQUIRE_DB(t);
        ancp04WorkedSet(t.db());
        const auto &table =
            picker == "frm_Search_Driver" ? PickerSearch::driverCallers() : PickerSearch::ownerCallers();
        QCOMPARE(PickerSearch::handOverText(table, qint16(code), handed.trimmed().toLongLong()).value_or(""),
                 handed);
        QCOMPARE(QString(PickerSearch::findCaller(table, qint16(code))->window), window);

        MessageSpy spy;
        std::unique_ptr<ListWindow> w;
        if (window == "frm_LstANCP04")
            w = std::make_unique<frm_LstANCP04>();
        else if (window == "frm_LstWIFANCP04")
            w = std::make_unique<frm_LstWIFANCP04>();
        else if (window == "frm_SearchANCP04")
            w = std::make_unique<frm_SearchANCP04>();
        else
            w = std::make_unique<frm_LstANCP04_DRV>();
        ListWindow *list = w.get();
        AdviceListTest::setPeriod(*list, QDate(2026, 7, 1), QDate(2026, 7, 11));
        QVERIFY(Picker::handBack(picker, qint16(code), handed) == Picker::Outcome::HandedBack);
        QCOMPARE(AdviceListTest::label(*w, qPrintable(nameLabel)), name);
        QCOMPARE(list->Grid1->dataRowCount(), rows);
        QVERIFY(spy.records.isEmpty());
    }

    void searchAndWaitingListHandTheInvoiceToTheAdviceWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        ancp04WorkedSet(t.db());
        MessageSpy spy;
        frm_ANCP04 target;
        auto *invoiceBox = AdviceListTest::box(target, "txt_InvNO");

        // From the menu (code 0) a pick only browses.
        auto search = std::make_unique<frm_SearchANCP04>();
        search->show();
        AdviceListTest::setPeriod(*search, QDate(2026, 7, 10), QDate(2026, 7, 10));
        search->Cmd_Show->click();
        QCOMPARE(columnTexts(search->Grid1, 3), (QStringList{"2", "1"}));
        QVERIFY(selectGridRow(search->Grid1, 3, "2"));
        QTest::keyClick(search->Grid1, Qt::Key_Return);
        QVERIFY(search->isVisible());
        QVERIFY(invoiceBox->text().isEmpty());

        // From the advice-note window (code 1) the invoice, not the advice note's number, goes over.
        Login().SrcANCP04_Caller = frm_ANCP04::PickerCode;
        QTest::keyClick(search->Grid1, Qt::Key_Return);
        QVERIFY(!search->isVisible());
        QCOMPARE(invoiceBox->text(), QString("41"));

        // The waiting list: invoice 41 has a live advice note, invoice 40 too; cancelling 1 and 3 frees 40.
        AdviceLists::cancelAdvice(t.db(), 1, "CLERK ONE", "X");
        AdviceLists::cancelAdvice(t.db(), 3, "CLERK ONE", "X");
        Login().SrcWIFANCP04_Caller = frm_ANCP04::PickerCode;
        frm_LstWIFANCP04 waiting;
        waiting.show();
        AdviceListTest::setPeriod(waiting, QDate(2026, 7, 1), QDate(2026, 7, 7));
        waiting.Cmd_Show->click();
        QCOMPARE(columnTexts(waiting.Grid1, 3), QStringList{"40"});
        // The blank row after the list hands nothing over.
        waiting.Grid1->setCurrentIndex(waiting.Grid1->rows()->index(1, 3));
        QTest::keyClick(waiting.Grid1, Qt::Key_Return);
        QVERIFY(waiting.isVisible());
        QVERIFY(selectGridRow(waiting.Grid1, 3, "40"));
        QTest::keyClick(waiting.Grid1, Qt::Key_Return);
        QVERIFY(!waiting.isVisible());
        QCOMPARE(invoiceBox->text(), QString("40"));
    }
};

VORANTIK_TEST(TestAdviceLists)
#include "tst_advice_lists.moc"
