#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/counters.h"
#include "core/settings.h"
#include "dutysheets/frm_DutySheet.h"
#include "invoicefixture.h"
#include "invoices/frm_Dutysheet_GSTVHS003.h"
#include "reports/printreport.h"
#include "shell/picker.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

void registerInvoiceWindows();

using InvoiceFixture::cell;
using InvoiceFixture::text;

namespace {

/// Sheet 7 as the duty-sheet window hands it over.
Invoice::SheetDetails sheet7(qint64 custId, const QString &remarks)
{
    Invoice::SheetDetails s;
    s.docNo = 7;
    s.docDate = QDate(2026, 5, 5);
    s.paxName = "ANIL KUMAR";
    s.desig = "MANAGER";
    s.mobile = "9847012345";
    s.billCustId = custId;
    s.billCustName = QStringLiteral("CUSTOMER %1").arg(custId);
    s.vehId = 100;
    s.drvId = 1000;
    s.brand = "INNOVA CRYSTA";
    s.regdNo = "KL07AB1234";
    s.mds = "M7";
    s.remarks = remarks;
    return s;
}

void seedSheet(const QSqlDatabase &db, const QVariant &state = 1)
{
    InvoiceFixture::seed(db);
    InvoiceFixture::addCustomer(db, 500, state, "N", "Y", "Y");
    InvoiceFixture::addSheet(db, 7, 500);
    InvoiceFixture::addTourLine(db, 7, 1, 1, {{"TOUR_AMOUNT", "2000"}, {"PARKFEE_AMOUNT", "60"}});
    InvoiceFixture::addTourLine(db, 7, 2, 1, {{"TOUR_AMOUNT", "2000"}});
}

} // namespace

/// The invoice window over a duty sheet: set-up, generation, figures, numbering and posting, the state guard.
class TestInvoiceWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 5, 9), QTime(10, 15))); }
    void cleanup() { Clock::setFixed(QDateTime()); }

    // Opened from its typed context alone, with no duty-sheet window in existence: it shows, computes and
    // posts.
    void generateAndPostFromItsContext()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedSheet(t.db());
        MessageSpy spy;
        frm_Dutysheet_GSTVHS003 w(sheet7(500, "AC CAR, NOT YET SAVED"));
        QSignalSpy posted(&w, &frm_Dutysheet_GSTVHS003::posted);
        QCOMPARE(w.windowTitle(), QString("GENERATE GST INVOICE"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(spy.texts(), QStringList());
        QCOMPARE(text(&w, "lbl_BilltoParty"), QString(" CUSTOMER 500"));
        QCOMPARE(text(&w, "lbl_PartyCode"), QString(" 500"));
        QCOMPARE(text(&w, "lbl_DSNO"), QString(" 7"));
        QCOMPARE(text(&w, "lbl_MDSNO"), QString(" M7"));
        QCOMPARE(text(&w, "lbl_StateCode"), QString(" 32"));
        QCOMPARE(text(&w, "lbl_DefStateCode"), QString(" 32"));
        QCOMPARE(text(&w, "lbl_RevChrg") + text(&w, "lbl_RoundGST") + text(&w, "lbl_RoundTotal"),
                 QString(" N Y Y"));
        QCOMPARE(text(&w, "lbl_InvoiceNO"), QString(" 0"));
        QCOMPARE(text(&w, "txt_Disc"), QString("0"));
        QCOMPARE(w.findChild<QDateEdit *>("txt_InvDate")->date(), QDate(2026, 5, 9));
        QVERIFY(w.findChild<QLineEdit *>("txt_InvoiceNO2")->isReadOnly());
        auto *grid1 = w.findChild<GridView *>("Grid1");
        auto *grid2 = w.findChild<GridView *>("Grid2");
        QCOMPARE(grid1->columns().size(), 17);
        QCOMPARE(grid1->columns().at(9).caption, QString("TAX AMOUNT"));
        QCOMPARE(rowTexts(grid1, 0), (QStringList{"", "", "", "", "", "0", "0.00", "0.00", "0", "0.00", "",
                                                  "0.00", "0", "0.00", "0", "0.00", "0.00"}));
        QCOMPARE(grid2->columns().size(), 8);
        QCOMPARE(text(&w, "lbl_TotlAmount"), QString(" 0.00"));

        // F2 with 10% typed: the lines, their sums and the invoice figures.
        auto *disc = w.findChild<QLineEdit *>("txt_Disc");
        disc->clear();
        QTest::keyClicks(disc, "1x0");
        QCOMPARE(disc->text(), QString("10"));
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(spy.texts(), QStringList());
        QCOMPARE(grid1->rowCount(), 3);
        QCOMPARE(rowTexts(grid1, 0),
                 (QStringList{"", "1", "LOCAL (L8)", "996601", "NOS", "2", "2000.00", "4000.00", "10",
                              "3600.00", "2.5", "90.00", "2.5", "90.00", "0", "0.00", "3780.00"}));
        QCOMPARE(rowTexts(grid1, 1).mid(1, 3), (QStringList{"2", "PARKING / TOLL FEE", "996601"}));
        QCOMPARE(rowTexts(grid1, 2), QStringList(17));
        // The sums are worked from the lines' values.
        QCOMPARE(grid1->rows()->total(7), Money::fromText("4060"));
        QCOMPARE(rowTexts(grid2, 0),
                 (QStringList{"", "4060.00", "400.00", "3660.00", "92.00", "92.00", "0.00", "3844.00"}));
        QCOMPARE(text(&w, "lbl_Amount"), QString(" 4060.00"));
        QCOMPARE(text(&w, "lbl_DiscAmt"), QString(" 400.00"));
        QCOMPARE(text(&w, "lbl_TaxibleAmt"), QString(" 3660.00"));
        QCOMPARE(text(&w, "lbl_TaxibleAmt2"), QString(" 3660.00"));
        QCOMPARE(text(&w, "lbl_CGST"), QString(" 92.00"));
        QCOMPARE(text(&w, "lbl_GST"), QString(" 184.00"));
        QCOMPARE(text(&w, "lbl_TotlAmount"), QString(" 3844.00"));
        QCOMPARE(w.findChild<QLabel *>("lbl_InWords")->text(),
                 QString("  Three Thousand Eight Hundred and Forty Four Rupees Only /- "));
        // Typing another percent moves nothing until the next generation; the posting takes the lines'
        // percent.
        disc->setText("0");
        if (qEnvironmentVariableIsSet("VORANTIK_GRAB_DIR")) {
            w.resize(1200, 720);
            w.grab().save(qEnvironmentVariable("VORANTIK_GRAB_DIR") + "/frm_Dutysheet_GSTVHS003.png");
        }

        // F3: the question, the numbers, the posting, the report; the window closes.
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).kind == Msg::Kind::Question);
        QVERIFY(spy.records.at(0).text.startsWith("YOU ARE ABOUT GENERATE INVOICE FOR DUTYSHEET ....\r\n"));
        QVERIFY(spy.records.at(0).text.contains("\r\n CUSTOMER NAME : ANIL KUMAR\r\n"));
        QVERIFY(spy.records.at(0).text.endsWith(
            " TOTAL AMOUNT : 3844.00\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ? "));
        QVERIFY(spy.records.at(1).text.startsWith(
            "INVOICE SUCCESSFULLY GENERATED FOR DUTYSHEET ....\r\n INVOICE NO : 1\r\n"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().first().toLongLong(), qint64(1));
        QCOMPARE(text(&w, "lbl_InvoiceNO"), QString(" 1"));
        QCOMPARE(text(&w, "txt_InvoiceNO2"), QString("TST/2026-27/1"));
        QSqlQuery q =
            Db::exec(t.db(), "SELECT GRAND_TOTAL, DISC_PER, REMARKS, CUSTOMER_NAME, DOC_DATE, CREATED_BY, "
                             "IN_DOCDATE, DRV_ID FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'");
        QVERIFY(q.next());
        QCOMPARE(Money::fromVariant(q.value(0)), Money::fromText("3844"));
        QCOMPARE(Money::fromVariant(q.value(1)), Money::fromText("10"));
        QCOMPARE(q.value(2).toString(), QString("AC CAR, NOT YET SAVED"));
        QCOMPARE(q.value(3).toString(), QString("ANIL KUMAR"));
        QCOMPARE(q.value(4).toDate(), QDate(2026, 5, 9));
        QCOMPARE(q.value(5).toString(), QString("ADMINISTRATOR"));
        QCOMPARE(q.value(6).toDate(), QDate(2026, 5, 5));
        QCOMPARE(q.value(7).toLongLong(), qint64(1000));
        QCOMPARE(cell(t.db(), "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7").toString(),
                 QString("APPRV"));
    }

    // DISC(%) ON TOUR typed key by key and left, the lines generated (F2) and posted (F3): the percent shown,
    // applied and stored is the one typed, a fraction of a percent included; one over 100 is refused.
    void discountTypedGeneratedAndPosted_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("discount"); // off the 4000.00 of the tour charges; empty: refused
        QTest::newRow("1.5") << "1.5"
                             << "60.00";
        QTest::newRow("3.5") << "3.5"
                             << "140.00";
        QTest::newRow("45.5") << "45.5"
                              << "1820.00";
        QTest::newRow("2.5") << "2.5"
                             << "100.00";
        QTest::newRow("455") << "455"
                             << "";
    }
    void discountTypedGeneratedAndPosted()
    {
        QFETCH(QString, keys);
        QFETCH(QString, discount);
        TestDb t;
        REQUIRE_DB(t);
        seedSheet(t.db());
        MessageSpy spy;
        frm_Dutysheet_GSTVHS003 w(sheet7(500, ""));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *disc = w.findChild<QLineEdit *>("txt_Disc");
        disc->setFocus();
        disc->selectAll();
        QTest::keyClicks(disc, keys);
        QTest::keyClick(disc, Qt::Key_Tab);
        QCOMPARE(disc->text(), keys);
        QTest::keyClick(&w, Qt::Key_F2);
        if (discount.isEmpty()) {
            QCOMPARE(spy.texts(), QStringList{"CANNOT PROCEED AS DISC(%) ON TOUR IS MORE THAN 100 ...."});
            QCOMPARE(cell(t.db(), "SELECT COUNT(*) FROM M_TBL_GST_DETAILS").toLongLong(), qint64(0));
            return;
        }
        QCOMPARE(spy.texts(), QStringList());
        const QStringList line = rowTexts(w.findChild<GridView *>("Grid1"), 0);
        QCOMPARE(line.at(8), keys);
        QCOMPARE(Money::fromVariant(cell(t.db(), "SELECT DISC_PER FROM M_TBL_GST_DETAILS WHERE SLNO = 1")),
                 Money::fromText(keys));
        QCOMPARE(Money::fromVariant(cell(t.db(), "SELECT DISC_AMT FROM M_TBL_GST_DETAILS WHERE SLNO = 1")),
                 Money::fromText(discount));
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY2(spy.last().startsWith("INVOICE SUCCESSFULLY GENERATED"),
                 qPrintable(spy.texts().join(" | ")));
        QCOMPARE(Money::fromVariant(
                     cell(t.db(), "SELECT DISC_PER FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'")),
                 Money::fromText(keys));
        QCOMPARE(Money::fromVariant(
                     cell(t.db(), "SELECT DISC_AMOUNT FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'")),
                 Money::fromText(discount));
    }

    void refusalsLeaveNumbersAlone()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedSheet(t.db());
        MessageSpy spy;
        frm_Dutysheet_GSTVHS003 w(sheet7(500, ""));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // No lines yet: the grand total is zero.
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.texts(), QStringList{"CANNOT PROCEED AS GRAND TOTAL IS ZERO ...."});
        QTest::keyClick(&w, Qt::Key_F2);
        // "&KEEP OLD INVOICE NO": the box opens, empty; an empty number is refused before anything is drawn.
        w.findChild<QRadioButton *>("Option2")->click();
        auto *kept = w.findChild<QLineEdit *>("txt_InvoiceNO2");
        QVERIFY(!kept->isReadOnly());
        spy.clear();
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.texts(), QStringList{"PLEASE ENTER INVOICE NO-2 ...."});
        QVERIFY(kept->hasFocus());
        // A No to the question draws nothing either.
        QTest::keyClicks(kept, "old/9");
        QCOMPARE(kept->text(), QString("OLD/9"));
        spy.clear();
        spy.answers = {false};
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(text(&w, "lbl_InvoiceNO"), QString(" 0"));
        QCOMPARE(Get_Counter("VHS003"), qint64(1));
        // Switching back locks and empties the box.
        w.findChild<QRadioButton *>("Option1")->click();
        QVERIFY(kept->isReadOnly());
        QCOMPARE(kept->text(), QString());
        // A discount over 100 is refused, and the lines stay.
        auto *disc = w.findChild<QLineEdit *>("txt_Disc");
        disc->setText("150");
        spy.clear();
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(spy.texts(), QStringList{"CANNOT PROCEED AS DISC(%) ON TOUR IS MORE THAN 100 ...."});
        QCOMPARE(text(&w, "lbl_TotlAmount"), QString(" 4264.00"));
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void missingStatesDisableGeneratingAndSaving_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("customer's state unknown")
            << "UPDATE M_TBL_CUSTOMER SET SYS_CODE = 99"
            << QStringList{"CANNOT PROCEED AS STATE CODE IS NOT GIVEN ...."};
        QTest::newRow("no home state")
            << "UPDATE M_TBL_STATE SET STATE_DEFAULT = 'N'"
            << QStringList{"CANNOT PROCEED AS DEFAULT STATE CODE IS NOT GIVEN ...."};
        QTest::newRow("no such customer")
            << "DELETE FROM M_TBL_CUSTOMER" << QStringList{"CANNOT PROCEED AS STATE CODE IS NOT GIVEN ...."};
    }
    void missingStatesDisableGeneratingAndSaving()
    {
        QFETCH(QString, setup);
        TestDb t;
        REQUIRE_DB(t);
        seedSheet(t.db());
        Db::exec(t.db(), setup);
        MessageSpy spy;
        frm_Dutysheet_GSTVHS003 w(sheet7(500, ""));
        QTEST(spy.texts(), "messages");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(!w.button(2)->isEnabled());
        QVERIFY(!w.button(3)->isEnabled());
        QVERIFY(w.button(1)->isEnabled());
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(cell(t.db(), "SELECT COUNT(*) FROM M_TBL_GST_DETAILS").toInt(), 0);
        if (setup.startsWith("DELETE"))
            QCOMPARE(text(&w, "lbl_RevChrg") + text(&w, "lbl_RoundGST") + text(&w, "lbl_RoundTotal"),
                     QString(" N Y Y"));
    }

    // From the duty-sheet window: its invoice button opens this window, its refresh follows the posting, and
    // its print button prints the invoice with the layout of the invoice's flag.
    void withTheDutySheetWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedSheet(t.db());
        registerInvoiceWindows();
        MessageSpy spy;
        frm_DutySheet ds;
        QCOMPARE(Picker::handBack("frm_SearchDutySheet", 1, " 7"), Picker::Outcome::HandedBack);
        QVERIFY(ds.button(DutySheet::BtnPrepareInvoice)->isEnabled());
        QVERIFY(!ds.button(DutySheet::BtnPrint)->isEnabled());
        spy.clear();
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            auto *w = qobject_cast<frm_Dutysheet_GSTVHS003 *>(QApplication::activeModalWidget());
            if (!w)
                return;
            opened = text(w, "lbl_BilltoParty") == " CUSTOMER 500" && text(w, "lbl_MDSNO") == " M7" &&
                     text(w, "lbl_DSNO") == " 7";
            w->Generate_List();
            w->Prepare_Invoice();
            if (w->isVisible())
                w->reject();
        });
        ds.button(DutySheet::BtnPrepareInvoice)->trigger();
        QVERIFY(opened);
        QCOMPARE(ds.findChild<QComboBox *>("Cmb_DocStatus")->currentText(), QString("APPRV"));
        QCOMPARE(text(&ds, "lbl_InvoiceNO").trimmed(), QString("1"));
        QVERIFY(!ds.button(DutySheet::BtnPrepareInvoice)->isEnabled());
        QVERIFY(ds.button(DutySheet::BtnPrint)->isEnabled());

        // The invoice prints the supplier from the letterhead settings.
        const QString settingsBefore = AppSettings::filePath();
        {
            QSettings s(t.writeSettingsFile(), QSettings::IniFormat);
            s.setValue("letterhead/firm_name", "DELVOR ORBILEX TRAVELS");
            s.setValue("letterhead/address", "12, Harbour Road, Kochi 682001");
            s.setValue("letterhead/gstin", "32ABCDE1234F1Z5");
            s.setValue("letterhead/city", "Kochi");
        }
        QList<Reports::ReportDocument> taken;
        Reports::setPreviewHook([&taken](const Reports::ReportDocument &d) { taken << d; });
        ds.button(DutySheet::BtnPrint)->trigger();
        Reports::setPreviewHook({});
        AppSettings::setFilePath(settingsBefore);
        QCOMPARE(taken.size(), 1);
        QCOMPARE(taken.first().layoutName, QString("REPT_VHS003_GST"));
        QVERIFY(taken.first().texts().contains("TST/2026-27/1"));
    }
};

VORANTIK_TEST(TestInvoiceWindow)
#include "tst_invoice_window.moc"
