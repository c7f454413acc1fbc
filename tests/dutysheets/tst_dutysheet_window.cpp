#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "core/settings.h"
#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/frm_DutySheet_ResendSMS.h"
#include "dutysheets/frm_SearchDutySheet.h"
#include "hirefixture.h"
#include "localgateway.h"
#include "reports/printreport.h"
#include "sheetcontrols.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/picker.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

void registerDutySheetWindows();

namespace {

QString sheetText(QWidget *w, const char *name)
{
    if (auto *l = w->findChild<QLabel *>(name))
        return l->text();
    if (auto *e = w->findChild<QLineEdit *>(name))
        return e->text();
    if (auto *p = w->findChild<QPlainTextEdit *>(name))
        return p->toPlainText();
    qFatal("control %s not found", name);
}

void typeSheetBox(QWidget *w, const char *name, const QString &value)
{
    auto *box = ctl<QLineEdit>(w, name);
    box->clear();
    QTest::keyClicks(box, value);
}

// "Y" for an enabled button, "N" for a disabled one, buttons 1 to 13.
QString buttonMask(frm_DutySheet &w)
{
    QString mask;
    for (int i = 1; i <= DutySheet::ButtonCount; ++i)
        mask += w.button(i)->isEnabled() ? 'Y' : 'N';
    return mask;
}

void load(frm_DutySheet &, qint64 no)
{
    QCOMPARE(Picker::handBack("frm_SearchDutySheet", 1, " " + QString::number(no)),
             Picker::Outcome::HandedBack);
}

qint64 storeWithStatus(const QSqlDatabase &db, const QString &status)
{
    const qint64 no = HireFixture::storeSheet(db, HireFixture::validForm("DOFE"));
    Db::exec(db, "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = ? WHERE DOC_NO = ?", {status, no});
    return no;
}

QStringList g_opened;

// The windows that later work adds, standing in so that the doors can open.
void registerLaterWindows()
{
    for (const char *name :
         {"frm_DutySheet_Details", "frm_Dutysheet_GSTVHS003", "REPT_VHS003_GST", "REPT_VHS003_GST2",
          "frm_DutySheet_Dep", "frm_Dutysheet_FTCR04", "frm_Dutysheet_FRDB04", "frm_DutySheet_MiscInfo",
          "frm_SearchVehicle", "frm_ShowDriverListVO", "frm_SearchCustomer"}) {
        const QString n = QString::fromLatin1(name);
        WindowRegistry::add(n, WindowRegistry::Mode::Modal, [n](QWidget *) -> QWidget * {
            g_opened << n;
            return nullptr;
        });
    }
}

} // namespace

// Runs before the later windows are stood in: their doors stay shut whatever the status allows.
class TestDutySheetDoors : public QObject
{
    Q_OBJECT
private slots:
    void doorsClosedUntilTheirWindowsExist()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        registerDutySheetWindows();
        if (WindowRegistry::has("frm_DutySheet_Details"))
            QSKIP("the later windows are registered already");
        const qint64 no = storeWithStatus(t.db(), "DOFE");
        frm_DutySheet w;
        load(w, no);
        QCOMPARE(buttonMask(w), QString("YYNYYNNNNYNNN"));
    }
};
VORANTIK_TEST(TestDutySheetDoors)

class TestDutySheetWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerDutySheetWindows();
        registerLaterWindows();
        Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(10, 15)));
    }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void opening()
    {
        TestDb t;
        REQUIRE_DB(t);
        frm_DutySheet w;
        QCOMPARE(w.windowTitle(), QString("DUTY SHEET FOR VEHICLE HIRE"));
        QCOMPARE(sheetText(&w, "lbl_DocNO"), QString(" 0"));
        QCOMPARE(sheetText(&w, "lbl_DocCode"), QString(" VHS001"));
        QCOMPARE(sheetText(&w, "lbl_FinYr"), QString(" 2026-27"));
        QCOMPARE(ctl<QComboBox>(&w, "Cmb_DocStatus")->currentText(), QString(" "));
        QCOMPARE(ctl<QComboBox>(&w, "Cmb_DocStatus")->count(), 8);
        QCOMPARE(sheetText(&w, "txt_NoOfDays"), QString("1"));
        QCOMPARE(sheetText(&w, "lbl_EndDate"), QString(" 04/05/2026"));
        QCOMPARE(sheetText(&w, "lbl_VOID"), QString(" 0"));
        for (const char *box :
             {"txt_ExtChrg", "txt_ST_Per", "txt_ST_OnAmt", "txt_Disc_Per", "txt_Disc_OnAmt"})
            QCOMPARE(sheetText(&w, box), QString("0.00"));
        for (const char *label : {"lbl_TotalAmount", "lbl_TotalAmount2", "lbl_Tax2_Amount", "lbl_GrandTotal"})
            QCOMPARE(sheetText(&w, label), QString(" 0.00"));
        QCOMPARE(sheetText(&w, "lbl_AmtInWords"), QString());
        QVERIFY(!ctl<QCheckBox>(&w, "Check1")->isChecked());
        QVERIFY(!ctl<QCheckBox>(&w, "Check2")->isChecked());
        QCOMPARE(buttonMask(w), QString("YYYYNNNNNNNNN"));
        for (int i = 1; i <= 13; ++i)
            QCOMPARE(w.button(i)->toolTip(), DutySheet::buttonToolTip(i));
        // The empty grids: one row of defaults under the headers, no data row.
        auto *grid1 = ctl<GridView>(&w, "Grid1");
        QCOMPARE(grid1->rows()->columnCount(), 46);
        QCOMPARE(grid1->rowCount(), 1);
        QCOMPARE(grid1->dataRowCount(), 0);
        QCOMPARE(grid1->text(0, 2), QString("0"));
        QCOMPARE(grid1->text(0, 15), QString("N"));
        QCOMPARE(grid1->rows()->headerData(43, Qt::Horizontal).toString(), QString("TOTAL AMOUNT /-"));
        auto *grid2 = ctl<GridView>(&w, "Grid2");
        QCOMPARE(grid2->rows()->columnCount(), 12);
        QCOMPARE(grid2->rowCount(), 1);
        QCOMPARE(grid2->text(0, 11), QString("0.00"));
    }

    void fieldRules()
    {
        TestDb t;
        REQUIRE_DB(t);
        frm_DutySheet w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *days = ctl<QLineEdit>(&w, "txt_NoOfDays");
        days->setText("0");
        QCOMPARE(days->text(), QString("1"));
        days->setText("3");
        ctl<QDateEdit>(&w, "txt_DocDate")->setDate(QDate(2026, 12, 30));
        QCOMPARE(sheetText(&w, "lbl_EndDate"), QString(" 01/01/2027"));
        days->clear();
        QCOMPARE(days->text(), QString("1"));

        typeSheetBox(&w, "txt_CustomerName", "p k mishra");
        QCOMPARE(sheetText(&w, "txt_CustomerName"), QString("P K MISHRA"));
        auto *mds = ctl<QLineEdit>(&w, "txt_MDS");
        mds->setFocus();
        QTest::keyClicks(mds, " m 12 34 ");
        QTest::keyClick(mds, Qt::Key_Tab);
        QCOMPARE(mds->text(), QString("M1234"));

        auto *per = ctl<QLineEdit>(&w, "txt_ST_Per");
        per->setFocus();
        per->clear();
        QTest::keyClicks(per, "18.5.2");
        QCOMPARE(per->text(), QString("18.52")); // a second point cannot be typed
        per->clear();
        QTest::keyClick(per, Qt::Key_Tab);
        QCOMPARE(per->text(), QString("0.00"));
        per->setFocus();
        QCoreApplication::processEvents(); // the whole text is selected on entry: typing replaces it
        QTest::keyClicks(per, "18");
        QTest::keyClick(per, Qt::Key_Tab);
        QCOMPARE(per->text(), QString("18.00"));

        // F1 opens the picker of its id box while the search button is enabled; a pick fills the box and runs
        // the lookup.
        g_opened.clear();
        QTest::keyClick(ctl<QLineEdit>(&w, "txt_DrvID"), Qt::Key_F1);
        QTest::keyClick(ctl<QLineEdit>(&w, "txt_CustomerName"), Qt::Key_F1);
        QCOMPARE(g_opened, QStringList{"frm_ShowDriverListVO"});
        QCOMPARE(Login().SrcDrvList_Caller, qint16(1));
        HireFixture::seed(t.db());
        QCOMPARE(Picker::handBack("frm_SearchVehicle", 1, "100"), Picker::Outcome::HandedBack);
        QCOMPARE(sheetText(&w, "lbl_OwnerName"), QString(" RAMESH SAHU"));
        QCOMPARE(Picker::handBack("frm_SearchCustomer", 4, "500"), Picker::Outcome::HandedBack);
        QCOMPARE(sheetText(&w, "txt_BillCustID"), QString(" 500"));
        QCOMPARE(sheetText(&w, "lbl_ChartFormat"), QString(" CHART-1"));
        load(w, HireFixture::storeSheet(t.db(), HireFixture::validForm("DOFE")));
        g_opened.clear();
        QTest::keyClick(ctl<QLineEdit>(&w, "txt_VehID"), Qt::Key_F1);
        QTest::keyClick(&w, Qt::Key_F3); // save is shut for a DOFE sheet
        QVERIFY(g_opened.isEmpty());
    }

    // Status × toolbar: which buttons a loaded sheet offers, and what its inputs allow.
    void statusRules_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<bool>("headerOpen");
        QTest::addColumn<bool>("chargesOpen");
        QTest::addColumn<bool>("remarksOpen");
        QTest::addColumn<bool>("sendSms");
        QTest::newRow("blank") << ""
                               << "YYYYNNNNNNNNN" << true << true << true << false;
        QTest::newRow("WFTC") << "WFTC"
                              << "YYYYNNNNNNNNN" << true << true << true << false;
        QTest::newRow("DOFE") << "DOFE"
                              << "YYNYYYYNYYYYY" << false << true << true << true;
        QTest::newRow("DNRI") << "DNRI"
                              << "YYNYYNNYYNYYY" << false << false << false << true;
        QTest::newRow("DSPC") << "DSPC"
                              << "YYNYYNNYYNYYY" << false << false << false << false;
        QTest::newRow("CBPT") << "CBPT"
                              << "YYNYYNNYYNYYY" << false << false << false << true;
        QTest::newRow("APPRV") << "APPRV"
                               << "YYNYNNNYYYYYY" << false << false << true << false;
        QTest::newRow("CNCL") << "CNCL"
                              << "YYNYNNNYYYYYY" << false << false << true << false;
        QTest::newRow("unknown status: as reset") << "XYZ"
                                                  << "YYYYNNNNNNNNN" << true << true << true << false;
    }
    void statusRules()
    {
        QFETCH(QString, status);
        QFETCH(QString, buttons);
        QFETCH(bool, headerOpen);
        QFETCH(bool, chargesOpen);
        QFETCH(bool, remarksOpen);
        QFETCH(bool, sendSms);
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = storeWithStatus(t.db(), status);
        frm_DutySheet w;
        load(w, no);
        QCOMPARE(sheetText(&w, "lbl_DocNO"), " " + QString::number(no));
        QCOMPARE(sheetText(&w, "txt_CustomerName"), QString("P K MISHRA"));
        QCOMPARE(buttonMask(w), buttons);
        QCOMPARE(!ctl<QLineEdit>(&w, "txt_CustomerName")->isReadOnly(), headerOpen);
        QCOMPARE(ctl<QDateEdit>(&w, "txt_DocDate")->isEnabled(), headerOpen);
        QCOMPARE(ctl<QPushButton>(&w, "Cmd_SrcVehicle")->isEnabled(), headerOpen);
        QCOMPARE(!ctl<QLineEdit>(&w, "txt_ExtChrg")->isReadOnly(), chargesOpen);
        QCOMPARE(!ctl<QPlainTextEdit>(&w, "txt_Remarks")->isReadOnly(), remarksOpen);
        QCOMPARE(ctl<QCheckBox>(&w, "Check1")->isChecked(), sendSms);
    }

    // One sheet through its statuses, by the window's own controls and keys.
    void throughStatuses()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        MessageSpy spy;
        frm_DutySheet w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // Blank → WFTC: booked without vehicle and driver.
        typeSheetBox(&w, "txt_CustomerName", "P K MISHRA");
        typeSheetBox(&w, "txt_CustDesig", "GM");
        typeSheetBox(&w, "txt_CustMobile", "9861012345");
        typeSheetBox(&w, "txt_Place", "AIRPORT");
        typeSheetBox(&w, "txt_BillCustID", "500");
        QTest::keyClick(ctl<QLineEdit>(&w, "txt_BillCustID"), Qt::Key_Return);
        QCOMPARE(sheetText(&w, "lbl_BillCustName"), QString(" ODISHA MINING CORP"));
        QCOMPARE(w.SMSMsg, QString("WELCOME ABOARD"));
        QVERIFY(ctl<QLineEdit>(&w, "txt_MDS")->hasFocus()); // Enter moved on after the lookup
        auto *status = ctl<QComboBox>(&w, "Cmb_DocStatus");
        status->setCurrentIndex(status->findText("WFTC"));
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.startsWith("YOU ARE ABOUT BOOK VEHICLE FOR CUSTOMER"));
        QVERIFY(spy.records.at(1).text.startsWith("BOOKING OF VEHICLE FOR CUSTOMER SUCCESSFULLY DONE ... \r\n"
                                                  " DOCUMENT NO : 1 DOCUMENT DATE : 04/05/2026"));
        QCOMPARE(sheetText(&w, "lbl_DocNO"), QString(" 1"));
        QCOMPARE(status->currentText(), QString("WFTC"));
        QCOMPARE(buttonMask(w), QString("YYYYNNNNNNNNN"));
        QCOMPARE(sheetText(&w, "lbl_CreatedOn"), QString(" 04/05/2026-ADMINISTRATOR"));
        QCOMPARE(Db::scalar(t.db(), "SELECT VEH_ID FROM M_TBL_DUTYSHEET WHERE DOC_NO = 1").toInt(), 0);

        // F5 is shut while the sheet waits; the sheet is listed by the picker all the same.
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(spy.records.size(), 2);
        const auto listed = DutySheetSearch::search(t.db(), {QDate(2026, 5, 4), QDate(2026, 5, 4)});
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.at(0).status, QString("WFTC"));

        // WFTC → DOFE: vehicle, driver and MDS number, then saved again under the same number.
        spy.clear();
        typeSheetBox(&w, "txt_VehID", "100");
        QTest::keyClick(ctl<QLineEdit>(&w, "txt_VehID"), Qt::Key_Return);
        QCOMPARE(sheetText(&w, "lbl_VehRegdNO"), QString(" OD02/AB+1234"));
        QCOMPARE(sheetText(&w, "lbl_VOID"), QString(" 10"));
        typeSheetBox(&w, "txt_DrvID", "1000");
        QTest::keyClick(ctl<QLineEdit>(&w, "txt_DrvID"), Qt::Key_Return);
        QCOMPARE(sheetText(&w, "lbl_DrvName"), QString(" SURESH"));
        typeSheetBox(&w, "txt_MDS", "M77");
        status->setCurrentIndex(status->findText("DOFE"));
        QVERIFY(ctl<QCheckBox>(&w, "Check1")->isChecked());
        QCOMPARE(buttonMask(w), QString("YYYYNNNNNNNNN")); // a pick alone changes no button
        w.button(DutySheet::BtnSave)->trigger();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(sheetText(&w, "lbl_DocNO"), QString(" 1"));
        QCOMPARE(status->currentText(), QString("DOFE"));
        QCOMPARE(buttonMask(w), QString("YYNYYYYNYYYYY"));
        QVERIFY(ctl<QLineEdit>(&w, "txt_VehID")->isReadOnly());
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEET").toInt(), 1);
        QCOMPARE(Db::scalar(t.db(), "SELECT DRV_ID FROM M_TBL_DUTYSHEET WHERE DOC_NO = 1").toInt(), 1000);

        // Tour lines arrive: the grid, TOTAL AMOUNT - 1, the charge totals and the grand total follow.
        HireFixture::addTourLine(t.db(), 1, 1, QDate(2026, 5, 4), 1, "700.00", "800.00");
        w.Load_Grid1();
        auto *lines = ctl<GridView>(&w, "Grid1");
        QCOMPARE(lines->rowCount(), 2);
        QCOMPARE(lines->text(0, 1), QString("1"));
        QCOMPARE(lines->text(0, 43), QString("800.00"));
        QCOMPARE(lines->rows()->value(0, 3), QVariant(QDate(2026, 5, 4)));
        QCOMPARE(ctl<GridView>(&w, "Grid2")->text(0, 11), QString("800.00"));
        QCOMPARE(ctl<GridView>(&w, "Grid2")->rows()->amount(0, 11), Money::fromRupees(800));
        QCOMPARE(sheetText(&w, "lbl_TotalAmount"), QString(" 800.00"));
        QCOMPARE(sheetText(&w, "lbl_GrandTotal"), QString(" 800.00"));
        ctl<QLineEdit>(&w, "txt_ST_Per")->setText("5.00");
        ctl<QLineEdit>(&w, "txt_ST_OnAmt")->setText("800.00");
        QCOMPARE(sheetText(&w, "lbl_GrandTotal"), QString(" 840.00"));
        QCOMPARE(sheetText(&w, "lbl_AmtInWords"), QString("  Rupees Eight Hundred and Forty Only /-"));

        // Remarks of an open sheet, then the one-step invoice: APPRV with its stored figures.
        spy.clear();
        ctl<QPlainTextEdit>(&w, "txt_Remarks")->setPlainText("AC REQUIRED");
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(spy.texts(), (QStringList{DutySheet::RemarksQuestion, DutySheet::RemarksDone}));
        // The one-step invoice is the GST invoice: the states and rates it is worked with.
        Db::exec(t.db(), "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT) "
                         "VALUES (1, 21, 'ODISHA', 'Y')");
        Db::exec(t.db(), "UPDATE M_TBL_CUSTOMER SET SYS_CODE = 1, REVERSE_CHRG = 'N', ROUND_GST = 'Y', "
                         "ROUND_GRNDTOTAL = 'Y' WHERE CUST_ID = 500");
        Db::exec(t.db(), "UPDATE M_TBL_GST SET CGST = 2.5, SGST = 2.5, IGST = 5 WHERE SLNO BETWEEN 1 AND 9");
        spy.clear();
        w.Prepare_Invoice();
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(1).text.startsWith(
            "INVOICE SUCCESSFULLY GENERATED FOR DUTYSHEET ....\r\n INVOICE NO : 1"));
        QCOMPARE(status->currentText(), QString("APPRV"));
        QCOMPARE(sheetText(&w, "lbl_InvoiceNO"), QString(" 1"));
        const Money grand = Money::fromVariant(
            Db::scalar(t.db(), "SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'"));
        QVERIFY(grand > Money());
        QCOMPARE(sheetText(&w, "lbl_GrandTotal"), " " + grand.toString());
        QCOMPARE(buttonMask(w), QString("YYNYNNNYYYYYY"));
        // Once invoiced, the one-step invoice is refused before anything is asked, also on a sheet put back
        // to DOFE while its invoice stands.
        for (const auto &[sheetStatus, refusal] :
             {std::pair{"APPRV", "CANNOT PROCEED AS DUTYSHEET IS NOT IN DOFE STATUS ...."},
              std::pair{"DOFE", "CANNOT PROCEED AS DUTYSHEET IS ALREADY INVOICED ...."}}) {
            Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = ?", {QString(sheetStatus)});
            spy.clear();
            w.Prepare_Invoice();
            QCOMPARE(spy.texts(), QStringList{refusal});
        }
        QCOMPARE(
            Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'").toInt(),
            1);

        // Print (F8) chooses the layout by the invoice's reverse-charge flag; a tax invoice needs the
        // letterhead.
        const QString settingsBefore = AppSettings::filePath();
        {
            QSettings s(t.writeSettingsFile(), QSettings::IniFormat);
            s.setValue("letterhead/firm_name", "DELVOR ORBILEX TRAVELS");
            s.setValue("letterhead/address", "12, Harbour Road, Kochi 682001");
            s.setValue("letterhead/gstin", "32ABCDE1234F1Z5");
            s.setValue("letterhead/city", "Kochi");
        }
        const auto restore = qScopeGuard([settingsBefore] { AppSettings::setFilePath(settingsBefore); });
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET REVERSE_CHRG = 'Y' WHERE DOC_CODE = 'VHS003'");
        QTest::keyClick(&w, Qt::Key_F8);
        Reports::setPreviewHook({});
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.first().layoutName, QString("REPT_VHS003_GST2"));
        if (qEnvironmentVariableIsSet("VORANTIK_GRAB_DIR"))
            w.grab().save(qEnvironmentVariable("VORANTIK_GRAB_DIR") + "/frm_DutySheet.png");

        // New record (F2) forgets it all; Esc closes.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(sheetText(&w, "lbl_DocNO"), QString(" 0"));
        QCOMPARE(sheetText(&w, "txt_CustomerName"), QString());
        QCOMPARE(ctl<GridView>(&w, "Grid1")->text(0, 1), QString());
        QCOMPARE(ctl<GridView>(&w, "Grid1")->text(0, 2), QString("0")); // the empty grid's defaults
        QCOMPARE(ctl<GridView>(&w, "Grid2")->text(0, 11), QString("0.00"));
        QCOMPARE(buttonMask(w), QString("YYYYNNNNNNNNN"));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void saveRefusals()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        MessageSpy spy;
        frm_DutySheet w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.button(DutySheet::BtnSave)->trigger();
        QCOMPARE(spy.texts(), QStringList{"PLEASE ENTER CUSTOMER NAME ...."});
        QVERIFY(ctl<QLineEdit>(&w, "txt_CustomerName")->hasFocus());

        // A driver of another owner: refused under the application's title, then the save stops at the
        // driver.
        spy.clear();
        typeSheetBox(&w, "txt_CustomerName", "A");
        typeSheetBox(&w, "txt_CustDesig", "B");
        typeSheetBox(&w, "txt_CustMobile", "9861012345");
        typeSheetBox(&w, "txt_Place", "C");
        typeSheetBox(&w, "txt_VehID", "100");
        typeSheetBox(&w, "txt_DrvID", "1001");
        typeSheetBox(&w, "txt_BillCustID", "500");
        w.button(DutySheet::BtnSave)->trigger();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(spy.records.at(0).title, QString("VORANTIK"));
        QCOMPARE(spy.records.at(0).text,
                 QString("SORRY CANNOT PROCEED AS DRIVER DONOT BELONGS TO ...\r\nOWNER NAME : RAMESH SAHU"));
        QCOMPARE(spy.records.at(1).text, QString("PLEASE SELECT DRIVERS PROPERLY FOR BOOKING ....."));
        QCOMPARE(sheetText(&w, "lbl_DrvName"), QString());
        QCOMPARE(sheetText(&w, "txt_DrvID"), QString("1001"));

        // Under WFTC the refused driver and an unknown vehicle are not stored.
        spy.clear();
        typeSheetBox(&w, "txt_VehID", "999");
        auto *status = ctl<QComboBox>(&w, "Cmb_DocStatus");
        status->setCurrentIndex(status->findText("WFTC"));
        w.button(DutySheet::BtnSave)->trigger();
        QCOMPARE(spy.records.size(), 3); // the driver refusal, the confirmation, the success
        QCOMPARE(Db::scalar(t.db(), "SELECT VEH_ID FROM M_TBL_DUTYSHEET").toInt(), 0);
        QCOMPARE(Db::scalar(t.db(), "SELECT DRV_ID FROM M_TBL_DUTYSHEET").toInt(), 0);

        // No at the confirmation draws no number.
        spy.clear();
        QTest::keyClick(&w, Qt::Key_F2);
        typeSheetBox(&w, "txt_CustomerName", "A");
        typeSheetBox(&w, "txt_CustDesig", "B");
        typeSheetBox(&w, "txt_CustMobile", "9861012345");
        typeSheetBox(&w, "txt_Place", "C");
        typeSheetBox(&w, "txt_BillCustID", "500");
        status->setCurrentIndex(status->findText("WFTC"));
        spy.answers << false;
        w.button(DutySheet::BtnSave)->trigger();
        QCOMPARE(sheetText(&w, "lbl_DocNO"), QString(" 0"));
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'VHS001'").toInt(), 1);
    }

    // A package-tour customer forces CBPT on a sheet being typed, never on a stored sheet being loaded.
    void packageTourCustomer()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        frm_DutySheet w;
        auto *status = ctl<QComboBox>(&w, "Cmb_DocStatus");
        status->setCurrentIndex(status->findText("WFTC"));
        ctl<QLineEdit>(&w, "txt_BillCustID")->setText(" 501");
        w.Show_BillCust_Details();
        QCOMPARE(status->currentText(), QString("CBPT"));
        QVERIFY(ctl<QCheckBox>(&w, "Check1")->isChecked());
        // An unknown customer clears the chart format with the other labels.
        ctl<QLineEdit>(&w, "txt_BillCustID")->setText("999");
        w.Show_BillCust_Details();
        QCOMPARE(sheetText(&w, "lbl_ChartFormat"), QString());

        const qint64 no = HireFixture::storeSheet(t.db(), HireFixture::validForm("DOFE"));
        Db::exec(t.db(),
                 "UPDATE M_TBL_DUTYSHEET SET BILL_CUST_ID = 501, DOC_STATUS = 'CNCL' WHERE DOC_NO = ?", {no});
        load(w, no);
        QCOMPARE(status->currentText(), QString("CNCL"));
        QCOMPARE(buttonMask(w), QString("YYNYNNNYYYYYY"));
        QCOMPARE(sheetText(&w, "lbl_CustType"), QString(" CBPT"));
    }

    // A loaded sheet shows its invoice's figures as stored, even with a discount percent among them.
    void storedInvoiceFigures()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = storeWithStatus(t.db(), "APPRV");
        Db::exec(
            t.db(),
            "UPDATE M_TBL_DUTYSHEET SET IN_DOCCODE = 'VHS003', IN_DOCNO = 9, INVOICE_NO = 'TST/2026-27/9', "
            "IN_DOCDATE = ?, SHEET_RETURN = 'Y' WHERE DOC_NO = ?",
            {QDate(2026, 5, 8), no});
        Db::exec(t.db(),
                 "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_STATUS, TOTAL_AMOUNT2, ST_AMOUNT, "
                 "DISC_PER, DISC_AMOUNT, GRAND_TOTAL, AMT_INWORDS, REMARKS) VALUES ('VHS003', 9, 'APPRV', "
                 "720.00, 36.00, 10.00, 80.00, 756.00, 'Seven Hundred and Fifty Six Rupees Only /-', '')");
        HireFixture::addTourLine(t.db(), no, 1, QDate(2026, 5, 4), 1, "700.00", "800.00");
        frm_DutySheet w;
        load(w, no);
        QCOMPARE(sheetText(&w, "lbl_TotalAmount"), QString(" 800.00"));
        QCOMPARE(sheetText(&w, "txt_Disc_Per"), QString("10.00"));
        QCOMPARE(sheetText(&w, "txt_Disc_OnAmt"), QString("0.00"));
        QCOMPARE(sheetText(&w, "lbl_TotalAmount2"), QString(" 720.00"));
        QCOMPARE(sheetText(&w, "lbl_Tax2_Amount"), QString(" 36.00"));
        QCOMPARE(sheetText(&w, "lbl_Disc_Amount"), QString(" 80.00"));
        QCOMPARE(sheetText(&w, "lbl_GrandTotal"), QString(" 756.00"));
        QCOMPARE(sheetText(&w, "lbl_AmtInWords"), QString(" Seven Hundred and Fifty Six Rupees Only /-"));
        QCOMPARE(sheetText(&w, "txt_Remarks"),
                 QString("PICK UP AT GATE 2")); // the invoice's empty remarks leave the sheet's
        QCOMPARE(sheetText(&w, "lbl_InvoiceNO"), QString(" 9"));
        QCOMPARE(sheetText(&w, "lbl_InvoiceNO2"), QString(" TST/2026-27/9"));
        QCOMPARE(sheetText(&w, "lbl_InvoiceDt"), QString(" 08/05/2026"));
        QVERIFY(ctl<QCheckBox>(&w, "Check2")->isChecked());

        // A number with no sheet: the window is left as the reset made it.
        load(w, 999);
        QCOMPARE(sheetText(&w, "txt_CustomerName"), QString());
        QCOMPARE(sheetText(&w, "lbl_DocNO"), QString(" 999"));
        QVERIFY(!ctl<QCheckBox>(&w, "Check2")->isChecked());
        QCOMPARE(sheetText(&w, "lbl_InvoiceNO"), QString(" 0"));
    }

    // The picker: outer joins list a waiting sheet; each caller code gets the number as its table says.
    void pickerSearch()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        DutySheet::SheetForm waiting = HireFixture::validForm("WFTC");
        waiting.vehIdText = waiting.drvIdText = waiting.voIdText = "0";
        waiting.regdNo = waiting.drvName = QString();
        const qint64 wftc = HireFixture::storeSheet(t.db(), waiting);
        const qint64 dnri = storeWithStatus(t.db(), "DNRI");
        DutySheet::SheetForm old = HireFixture::validForm("DOFE");
        old.docDate = QDate(2026, 4, 20);
        old.mds = "M-120";
        HireFixture::storeSheet(t.db(), old);

        Login().SrcDutySheet_Caller = 0;
        frm_SearchDutySheet p;
        QCOMPARE(p.windowTitle(), QString("SEARCH DUTY SHEET"));
        QCOMPARE(ctl<QComboBox>(&p, "Cmb_Retrun")->currentText(), QString("N"));
        QCOMPARE(ctl<QComboBox>(&p, "Cmb_Status")->currentText(), QString("%"));
        auto *grid = ctl<GridView>(&p, "Grid1");
        QCOMPARE(grid->rowCount(), 1); // nothing listed before a search
        ctl<QPushButton>(&p, "Cmd_Show")->click();
        QVERIFY(!grid->rows()->isFilling()); // three rows fit in the first screenful
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->text(0, 1), QString::number(dnri));
        QCOMPARE(grid->rows()->value(0, 1), QVariant(dnri));
        QCOMPARE(grid->rows()->value(0, 2), QVariant(QDate(2026, 5, 4)));
        QCOMPARE(grid->text(1, 1), QString::number(wftc));
        QCOMPARE(grid->text(1, 13), QString("WFTC"));
        QCOMPARE(grid->text(1, 9), QString()); // no vehicle yet
        QCOMPARE(grid->text(0, 9), QString("OD02/AB+1234"));
        const QModelIndex dnriCell = grid->rows()->index(0, 1);
        QCOMPARE(dnriCell.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0x80, 0)); // DNRI not returned
        QCOMPARE(dnriCell.data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xC0));
        QVERIFY(dnriCell.data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!grid->rows()->index(0, 0).data(Qt::BackgroundRole).isValid()); // column 0 keeps its look
        QCOMPARE(grid->rows()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(0xFF, 0xC0, 0xFF));
        QVERIFY(!grid->rows()->index(1, 1).data(Qt::FontRole).isValid()); // WFTC: plain text
        if (qEnvironmentVariableIsSet("VORANTIK_GRAB_DIR"))
            p.grab().save(qEnvironmentVariable("VORANTIK_GRAB_DIR") + "/frm_SearchDutySheet.png");

        ctl<QDateEdit>(&p, "txt_FrmDate")->setDate(QDate(2026, 4, 1));
        ctl<QRadioButton>(&p, "Option7")->setChecked(true);
        ctl<QLineEdit>(&p, "txt_MDSNO")->setText("12");
        MessageSpy spy;
        p.Load_Grid1();
        QCOMPARE(grid->rowCount(), 1); // M-120 does not end in 12
        QCOMPARE(spy.texts(), QStringList{ListWindows::NoRecordFound});
        spy.clear();
        ctl<QLineEdit>(&p, "txt_MDSNO")->setText("120");
        p.Load_Grid1();
        QCOMPARE(grid->rowCount(), 2);
        auto *docNo = ctl<QLineEdit>(&p, "txt_DocNO");
        docNo->setText(QString::number(wftc));
        QTest::keyClick(docNo, Qt::Key_Return);
        QVERIFY(ctl<QRadioButton>(&p, "Option2")->isChecked());
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->text(0, 1), QString::number(wftc));
        auto *custId = ctl<QLineEdit>(&p, "txt_CustID");
        custId->setText("500");
        QTest::keyClick(custId, Qt::Key_Return);
        QCOMPARE(sheetText(&p, "lbl_CustName"), QString(" ODISHA MINING CORP"));
        QCOMPARE(grid->rowCount(), 4);
        QVERIFY(spy.records.isEmpty()); // searches that find sheets say nothing

        // Browse only: a double-click hands nothing over and the picker stays.
        QVERIFY(selectGridRow(grid, 1, QString::number(dnri)));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(p.result(), int(QDialog::Rejected));
    }

    // Opened from the main window's menu, the picker lists a sheet only with its vehicle and driver both of
    // the sheet's own owner, whatever the search; sheets still saved without them (WFTC, the blank status)
    // are listed as they are.
    void pickerListsSheetsOfTheirOwnOwner()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 own = storeWithStatus(t.db(), "DNRI");
        const qint64 foreignVehicle = storeWithStatus(t.db(), "DNRI");
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET VEH_ID = 200 WHERE DOC_NO = ?", {foreignVehicle});
        const qint64 foreignDriver = storeWithStatus(t.db(), "DOFE");
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET DRV_ID = 1001 WHERE DOC_NO = ?", {foreignDriver});
        const qint64 noOwner = storeWithStatus(t.db(), "DSPC");
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET VO_ID = 0, VEH_ID = 0, DRV_ID = 0 WHERE DOC_NO = ?",
                 {noOwner});
        DutySheet::SheetForm waiting = HireFixture::validForm("WFTC");
        waiting.vehIdText = waiting.drvIdText = waiting.voIdText = "0";
        waiting.regdNo = waiting.drvName = QString();
        const qint64 wftc = HireFixture::storeSheet(t.db(), waiting);
        waiting.status = "";
        const qint64 blank = HireFixture::storeSheet(t.db(), waiting);

        QApplication::setQuitOnLastWindowClosed(false);
        Login().SrcDutySheet_Caller = 0;
        auto main = std::make_unique<MDI_VORANTIK>();
        main->show();
        main->controlAction("mnu_SrcDutySheet")->trigger();
        QWidget *p = QApplication::activeModalWidget();
        QVERIFY(p);
        QCOMPARE(p->objectName(), QString("frm_SearchDutySheet"));
        auto *grid = ctl<GridView>(p, "Grid1");
        const auto listed = [grid] {
            QStringList nos;
            for (int r = 0; r < grid->dataRowCount(); ++r)
                nos << grid->text(r, 1);
            nos.sort();
            return nos;
        };
        const auto nos = [](std::initializer_list<qint64> list) {
            QStringList out;
            for (qint64 n : list)
                out << QString::number(n);
            out.sort();
            return out;
        };
        ctl<QRadioButton>(p, "Option1")->setChecked(true);
        ctl<QPushButton>(p, "Cmd_Show")->click();
        QCOMPARE(listed(), nos({own, wftc, blank}));
        ctl<QRadioButton>(p, "Option6")->setChecked(true);
        auto *status = ctl<QComboBox>(p, "Cmb_Status");
        for (const auto &[item, want] :
             {std::pair(QString("%"), nos({own, wftc, blank})), std::pair(QString("DNRI"), nos({own})),
              std::pair(QString("WFTC"), nos({wftc})), std::pair(QString("DSPC"), QStringList())}) {
            status->setCurrentIndex(status->findText(item));
            QCOMPARE(status->currentText(), item);
            MessageSpy spy;
            ctl<QPushButton>(p, "Cmd_Show")->click();
            QCOMPARE(listed(), want);
            QCOMPARE(spy.texts(), want.isEmpty() ? QStringList{ListWindows::NoRecordFound} : QStringList());
        }
        QTest::keyClick(p, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    void pickerHandOver_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("received"); // "" when nothing is handed over
        QTest::addColumn<bool>("closes");
        QTest::newRow("0 browses") << 0 << "" << false;
        QTest::newRow("2 cancel, with a blank") << 2 << " N" << true;
        QTest::newRow("3 MDS number, with a blank") << 3 << " N" << true;
        QTest::newRow("4 DNRI receipt, bare") << 4 << "N" << true;
        QTest::newRow("5 status check, bare") << 5 << "N" << true;
        QTest::newRow("6 modify, with a blank") << 6 << " N" << true;
        QTest::newRow("7 package vehicle, bare") << 7 << "N" << true;
        QTest::newRow("8 link master, with a blank") << 8 << " N" << true;
        QTest::newRow("9 linked sheet, with a blank") << 9 << " N" << true;
        QTest::newRow("10 DNRI conversion, with a blank") << 10 << " N" << true;
        QTest::newRow("unknown code closes") << 11 << "" << true;
        QTest::newRow("negative code closes") << -3 << "" << true;
    }
    void pickerHandOver()
    {
        QFETCH(int, code);
        QFETCH(QString, received);
        QFETCH(bool, closes);
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = HireFixture::storeSheet(t.db(), HireFixture::validForm("DOFE"));
        received.replace("N", QString::number(no));
        QObject caller;
        QString got;
        for (const auto &c : DutySheetSearch::callers())
            if (c.code != 1)
                Picker::registerCaller("frm_SearchDutySheet", c.code, &caller,
                                       [&got](const QString &id) { got = id; });
        Login().SrcDutySheet_Caller = qint16(code);
        frm_SearchDutySheet p;
        p.Load_Grid1();
        auto *grid = ctl<GridView>(&p, "Grid1");
        grid->setCurrentIndex(grid->rows()->index(1, 1)); // the blank row: nothing happens
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(got.isEmpty());
        QCOMPARE(p.result(), int(QDialog::Rejected));
        grid->setCurrentIndex(grid->rows()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(got, received);
        QCOMPARE(p.result() == QDialog::Accepted, closes);
    }

    // Code 1: the duty-sheet window shows the chosen sheet and the picker closes.
    void pickerToDutySheet()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = HireFixture::storeSheet(t.db(), HireFixture::validForm("DOFE"));
        frm_DutySheet w;
        Login().SrcDutySheet_Caller = 1;
        frm_SearchDutySheet p(&w);
        p.Load_Grid1();
        auto *grid = ctl<GridView>(&p, "Grid1");
        emit grid->doubleClicked(grid->rows()->index(0, 1));
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(sheetText(&w, "lbl_DocNO"), " " + QString::number(no));
        QCOMPARE(sheetText(&w, "txt_CustomerName"), QString("P K MISHRA"));
        QCOMPARE(sheetText(&w, "lbl_VehBrand"), QString(" INNOVA CRYSTA"));
    }

    // The resend window sends through the gateway with the sheet's values at the moment of sending.
    void resendSms()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        LocalGateway gw;
        const QString ini = t.writeSettingsFile();
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("sms/address", gw.address());
            s.setValue("sms/password", "pw&1");
            s.setValue("sms/entity_id", "1201159143618371234");
            s.setValue("sms/template_booking", "T1");
            s.setValue("sms/template_assignment", "T2");
            s.setValue("sms/template_docno", "T3");
            s.setValue("sms/contact1", "9437011111");
            s.setValue("sms/contact2", "9437022222");
            s.setValue("sms/timeout_seconds", 5);
        }
        const qint64 no = storeWithStatus(t.db(), "DOFE");
        frm_DutySheet w;
        load(w, no);
        QVERIFY(w.button(DutySheet::BtnResendSms)->isEnabled());
        MessageSpy spy;
        frm_DutySheet_ResendSMS r(&w);
        QCOMPARE(r.windowTitle(), QString("RESEND SMS"));
        QVERIFY(ctl<QRadioButton>(&r, "Option1")->isChecked());
        auto *send = ctl<QPushButton>(&r, "Cmd_SndSMS");

        send->click();
        QCOMPARE(spy.texts(), (QStringList{Sms::ResendQuestion, Sms::SentMessage}));
        QCOMPARE(gw.targets.size(), 1);
        QCOMPARE(LocalGateway::value(gw.targets.at(0), "mobiles"),
                 QString("9861012345,9437100100,9437022222"));
        QCOMPARE(LocalGateway::value(gw.targets.at(0), "tempid"), QString("T1"));
        QCOMPARE(LocalGateway::value(gw.targets.at(0), "sms"),
                 QString("Dear Guest Vehicle Regd NO : OD02/AB+1234(INNOVA CRYSTA) is Booked, Driver Name : "
                         "SURESH(9437000001) - PEDRIS TOURS & TRAVELS (9437011111,9437022222)"));
        QCOMPARE(LocalGateway::value(gw.targets.at(0), "senderid"), QString("QORVEN"));

        // The passenger texts to typed numbers: a blank box is refused before any question.
        spy.clear();
        ctl<QRadioButton>(&r, "Option3")->setChecked(true);
        send->click();
        QCOMPARE(spy.texts(), QStringList{Sms::BlankNumbers});
        ctl<QLineEdit>(&r, "txt_Mob2")->setText("9437000009, 9437000008");
        send->click();
        QCOMPARE(gw.targets.size(), 3);
        QCOMPARE(
            LocalGateway::value(gw.targets.at(1), "sms"),
            QString(
                "Your are Assigned with Passenger Name : P K MISHRA(9861012345), Travel DT : 04/05/2026 - "
                "PEDRIS TOURS & TRAVELS (9437011111,9437022222)"));
        QCOMPARE(LocalGateway::value(gw.targets.at(2), "sms"),
                 "Your DocNO is " + QString::number(no) +
                     " for Passenger Name : P K MISHRA(9861012345) - PEDRIS TOURS & TRAVELS "
                     "(9437011111,9437022222)");
        QCOMPARE(LocalGateway::value(gw.targets.at(2), "mobiles"), QString("9437000009,9437000008"));

        // No at the question sends nothing; a gateway error is told, not reported as sent.
        spy.clear();
        spy.answers << false;
        send->click();
        QCOMPARE(gw.targets.size(), 3);
        QCOMPARE(spy.records.size(), 1);
        gw.status = 503;
        spy.clear();
        ctl<QRadioButton>(&r, "Option2")->setChecked(true);
        ctl<QLineEdit>(&r, "txt_Mob1")->setText("9437000009");
        send->click();
        QCOMPARE(spy.last(), QString("SMS NOT SENT : THE SMS GATEWAY ANSWERED HTTP 503 Failed"));
        QVERIFY(send->isEnabled());
        if (qEnvironmentVariableIsSet("VORANTIK_GRAB_DIR"))
            r.grab().save(qEnvironmentVariable("VORANTIK_GRAB_DIR") + "/frm_DutySheet_ResendSMS.png");
    }
};
VORANTIK_TEST(TestDutySheetWindow)

#include "tst_dutysheet_window.moc"
