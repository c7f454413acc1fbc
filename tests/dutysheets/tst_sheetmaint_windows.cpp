#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "dutysheets/frm_CNCL_DutySheet.h"
#include "dutysheets/frm_CNCL_DutySht_Lnk.h"
#include "dutysheets/frm_Chk_Dutysheet_Status.h"
#include "dutysheets/frm_DutySheet_Link.h"
#include "dutysheets/frm_DutysheetConvToDNRI.h"
#include "dutysheets/frm_Dutysheet_MDSNO.h"
#include "dutysheets/frm_Dutysheet_Modify.h"
#include "dutysheets/sheetmaint_data.h"
#include "hirefixture.h"
#include "sheetcontrols.h"
#include "shell/gridview.h"
#include "shell/menutable.h"
#include "shell/picker.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

void registerDutySheetWindows();

namespace {

qint64 sheetWith(const QSqlDatabase &db, const QString &status, const QString &mds = "M1234")
{
    const qint64 no = HireFixture::storeSheet(db, HireFixture::validForm("DOFE"));
    Db::exec(db, "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = ?, MDS_NO = ? WHERE DOC_NO = ?", {status, mds, no});
    return no;
}

QString statusOf(const QSqlDatabase &db, qint64 no)
{
    return Db::scalar(db, "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?", {no}).toString();
}

QString label(QWidget *w, const char *name)
{
    return ctl<QLabel>(w, name)->text();
}

void enter(QWidget *w, const char *box, const QString &text)
{
    auto *b = ctl<QLineEdit>(w, box);
    b->setText(text);
    QTest::keyClick(b, Qt::Key_Return);
}

QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

class TestSheetMaintWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerDutySheetWindows();
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(10, 15)));
    }
    void cleanupTestCase()
    {
        Clock::setFixed(QDateTime());
        WindowRegistry::setGate(nullptr);
    }

    void menuEntriesOpenTheWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("modify") << "frm_Dutysheet_Modify"
                                << "MODIFY DUTYSHEET";
        QTest::newRow("cancel") << "frm_CNCL_DutySheet"
                                << "CANCEL DUTY SHEET";
        QTest::newRow("convert") << "frm_DutysheetConvToDNRI"
                                 << "CONVERT DUTYSHEET DOFE TO DNRI STATUS";
        QTest::newRow("mds") << "frm_Dutysheet_MDSNO"
                             << "ALLOCATE MDS NO TO DUTYSHEET";
        QTest::newRow("status") << "frm_Chk_Dutysheet_Status"
                                << "CHECK DUTYSHEET STATUS";
        QTest::newRow("link") << "frm_DutySheet_Link"
                              << "DUTYSHEET LINKAGE FORM";
        QTest::newRow("unlink") << "frm_CNCL_DutySht_Lnk"
                                << "CANCEL DUTYSHEET LINKAGE";
    }
    void menuEntriesOpenTheWindows()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        TestDb t;
        REQUIRE_DB(t);
        QVERIFY(MenuTable::findByWindow(window));
        std::unique_ptr<QWidget> w(WindowRegistry::create(window, nullptr));
        QVERIFY(w);
        QCOMPARE(w->objectName(), window);
        QCOMPARE(w->windowTitle(), caption);
    }

    // What the status box offers decides which moves can be saved; the save's own check is in the data tests.
    void modifyOffersOnlyAllowedMoves_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("mayConvert");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("saveOpen");
        QTest::newRow("DOFE") << "DOFE" << true << QStringList{"", "DOFE", "DNRI"} << true;
        QTest::newRow("DOFE, no conversion right") << "DOFE" << false << QStringList{"", "DOFE"} << true;
        QTest::newRow("DNRI never goes back") << "DNRI" << true << QStringList{"", "DNRI"} << true;
        QTest::newRow("CBPT") << "CBPT" << true << QStringList{"", "CBPT"} << true;
        QTest::newRow("APPRV locked") << "APPRV" << true << QStringList{""} << false;
        QTest::newRow("WFTC locked") << "WFTC" << true << QStringList{""} << false;
    }
    void modifyOffersOnlyAllowedMoves()
    {
        QFETCH(QString, stored);
        QFETCH(bool, mayConvert);
        QFETCH(QStringList, offered);
        QFETCH(bool, saveOpen);
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), stored);
        WindowRegistry::setGate([mayConvert](const QString &name) {
            return mayConvert || name != QLatin1String("frm_DutysheetConvToDNRI");
        });
        frm_Dutysheet_Modify w;
        QCOMPARE(Picker::handBack("frm_SearchDutySheet", 6, " " + QString::number(no)),
                 Picker::Outcome::HandedBack);
        WindowRegistry::setGate(nullptr);
        auto *status = ctl<QComboBox>(&w, "Cmb_Status");
        QCOMPARE(items(status), offered);
        QCOMPARE(w.button(3)->isEnabled(), saveOpen);
        if (!saveOpen)
            return;
        status->setCurrentIndex(status->count() - 1);
        MessageSpy spy;
        w.Save_Record();
        QCOMPARE(statusOf(t.db(), no), offered.last());
        QVERIFY(spy.last().startsWith(" MODIFICATION OF DUTYSHEET SUCCESSFULLY DONE ...."));
        // The blank item is never saved.
        status->setCurrentIndex(0);
        w.Save_Record();
        QCOMPARE(spy.last(), QString("PLEASE SELECT DOCUMENT STATUS PROPERLY ....."));
        QCOMPARE(statusOf(t.db(), no), offered.last());
    }

    void modifySaveRefusedWhenInvoicedMeanwhile()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), "DOFE");
        frm_Dutysheet_Modify w;
        Picker::handBack("frm_SearchDutySheet", 6, " " + QString::number(no));
        QCOMPARE(label(&w, "lbl_DrvName"), QString(" SURESH"));
        ctl<QLineEdit>(&w, "txt_CustomerName")->setText("NEW NAME");
        Db::exec(t.second(), "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'APPRV' WHERE DOC_NO = ?", {no});
        MessageSpy spy;
        w.Save_Record();
        QCOMPARE(spy.last(), SheetMaint::ChangedMeanwhileText);
        QCOMPARE(statusOf(t.db(), no), QString("APPRV"));
        QCOMPARE(SheetMaint::findSheet(t.db(), no)->customerName, QString("P K MISHRA"));
    }

    void cancelWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 live = sheetWith(t.db(), "DOFE");
        const qint64 invoiced = sheetWith(t.db(), "APPRV");
        frm_CNCL_DutySheet w;
        auto *button = ctl<QPushButton>(&w, "Cmd_CNCL");
        MessageSpy spy;
        enter(&w, "txt_DocNO", QString::number(live));
        QCOMPARE(label(&w, "lbl_Status"), QString(" DOFE"));
        QVERIFY(button->isEnabled());
        ctl<QLineEdit>(&w, "txt_Reason")->setText("WRONG ENTRY");
        // The number of an invoiced sheet typed without Enter: the cancel reloads it and stops.
        ctl<QLineEdit>(&w, "txt_DocNO")->setText(QString::number(invoiced));
        w.CNCL_Record();
        QCOMPARE(spy.last(), QString("CANNOT PROCEED AS DUTYSHEET IS IN APPRV STATUS ...."));
        QVERIFY(!button->isEnabled());
        QCOMPARE(statusOf(t.db(), invoiced), QString("APPRV"));

        enter(&w, "txt_DocNO", QString::number(live));
        QVERIFY(button->isEnabled());
        QCOMPARE(ctl<QLineEdit>(&w, "txt_Reason")->text(), QString("WRONG ENTRY"));
        spy.clear();
        w.CNCL_Record();
        QCOMPARE(spy.texts().last(), QString("CANCELLATION SUCCESSFULLY DONE ...."));
        QCOMPARE(statusOf(t.db(), live), QString("CNCL"));
        QCOMPARE(label(&w, "lbl_Status"), QString(" CNCL"));
        QVERIFY(!button->isEnabled());
        QVERIFY(ctl<QLineEdit>(&w, "txt_Reason")->isReadOnly());
    }

    void convertWindowRechecksTheSheet()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 open = sheetWith(t.db(), "DOFE");
        const qint64 invoiced = sheetWith(t.db(), "APPRV");
        frm_DutysheetConvToDNRI w;
        MessageSpy spy;
        enter(&w, "txt_DocNO", QString::number(open));
        QVERIFY(ctl<QPushButton>(&w, "Cmd_DNRI")->isEnabled());
        ctl<QLineEdit>(&w, "txt_DocNO")->setText(QString::number(invoiced));
        w.CONV_DOFETODNRI();
        QCOMPARE(spy.last(), SheetMaint::NotDofeText);
        QCOMPARE(statusOf(t.db(), invoiced), QString("APPRV"));
        QCOMPARE(statusOf(t.db(), open), QString("DOFE"));
        enter(&w, "txt_DocNO", QString::number(open));
        w.CONV_DOFETODNRI();
        QCOMPARE(spy.last(), QString("CONVERSION SUCCESSFULLY DONE ...."));
        QCOMPARE(statusOf(t.db(), open), QString("DNRI"));
        QVERIFY(!ctl<QPushButton>(&w, "Cmd_DNRI")->isEnabled());
    }

    void mdsWindowWritesTheSheetShown()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 shownNo = sheetWith(t.db(), "DOFE");
        const qint64 other = sheetWith(t.db(), "CNCL");
        frm_Dutysheet_MDSNO w;
        MessageSpy spy;
        QCOMPARE(Picker::handBack("frm_SearchDutySheet", 3, " " + QString::number(shownNo)),
                 Picker::Outcome::HandedBack);
        auto *mds = ctl<QLineEdit>(&w, "txt_MDSNO");
        QCOMPARE(mds->text(), QString("M1234"));
        mds->setText("mr 07");
        ctl<QLineEdit>(&w, "txt_DocNO")->setText(QString::number(other));
        w.UPDATE_MDSNO();
        QCOMPARE(spy.last(), QString("PLEASE ENTER DOCUMENT NO PROPERLY ...."));
        QCOMPARE(SheetMaint::findSheet(t.db(), other)->mds, QString("M1234"));
        ctl<QLineEdit>(&w, "txt_DocNO")->setText(QString::number(shownNo));
        ctl<QPushButton>(&w, "Cmd_Update")->click();
        QCOMPARE(spy.last(), QString("MDS NO UPDATION SUCCESSFULLY DONE ...."));
        QCOMPARE(SheetMaint::findSheet(t.db(), shownNo)->mds, QString("MR07"));
        QCOMPARE(label(&w, "lbl_UpdateOnBy"), QString(" 06/05/2026 - ADMINISTRATOR"));
        enter(&w, "txt_DocNO", QString::number(other));
        QVERIFY(mds->isReadOnly());
        QVERIFY(!ctl<QPushButton>(&w, "Cmd_Update")->isEnabled());
    }

    void statusViewFindsMonthlySheetsByMds()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), "APPRV", "M-0042");
        Db::exec(
            t.db(),
            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, GRAND_TOTAL, "
            "DOC_STATUS) VALUES ('VHS003', 31, ?, 'VHS001', ?, 4520.50, 'APPRV')",
            {QDate(2026, 5, 5), no});
        Db::exec(
            t.db(),
            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, TOTAL_AMOUNT, "
            "GRAND_TOTAL, DOC_STATUS) VALUES ('ANCP04', 8, ?, 'VHS003', 31, 3000.00, 2900.00, 'APPRV')",
            {QDate(2026, 5, 6)});
        frm_Chk_Dutysheet_Status w;
        QVERIFY(ctl<QRadioButton>(&w, "Option2")->isChecked());
        auto *box = ctl<QLineEdit>(&w, "txt_MDSNO");
        QTest::keyClicks(box, "m-0042");
        QCOMPARE(box->text(), QString("M-0042"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(label(&w, "lbl_DSNO"), " " + QString::number(no));
        QCOMPARE(label(&w, "lbl_InvNO"), QString(" 31"));
        QCOMPARE(label(&w, "lbl_InvAmount"), QString(" 4520.50"));
        QCOMPARE(label(&w, "lbl_AdvNO"), QString(" 8"));
        QCOMPARE(label(&w, "lbl_AdvAmount"), QString(" 3000.00"));
        QCOMPARE(label(&w, "lbl_AdvTDSAmount"), QString(" 0.00"));
        QCOMPARE(label(&w, "lbl_FRDBNO"), QString(" 0"));
    }

    void linkWindowAndLinkCancellation()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 master = sheetWith(t.db(), "DOFE", "M-001");
        const qint64 replacement = sheetWith(t.db(), "DNRI", "MR-001");
        MessageSpy spy;
        {
            frm_DutySheet_Link w;
            Picker::handBack("frm_SearchDutySheet", 8, " " + QString::number(master));
            QVERIFY(!ctl<QLineEdit>(&w, "txt_L_DocNO")->isReadOnly());
            Picker::handBack("frm_SearchDutySheet", 9, " " + QString::number(replacement));
            QVERIFY(w.button(3)->isEnabled());
            w.Save_Record();
            QCOMPARE(spy.last(), SheetMaint::LinkedText);
            QCOMPARE(w.grid()->dataRowCount(), 1);
            QCOMPARE(w.grid()->text(0, 1), QString("1"));
            QCOMPARE(w.grid()->text(0, 4), QString("MR-001"));
            w.Save_Record();
            QCOMPARE(spy.last(), SheetMaint::LinkExistsText);
        }
        {
            frm_CNCL_DutySht_Lnk w;
            auto *button = ctl<QPushButton>(&w, "Cmd_CNCL");
            QVERIFY(!button->isEnabled());
            ctl<QLineEdit>(&w, "txt_M_DocNO")->setText(QString::number(master));
            enter(&w, "txt_L_DocNO", QString::number(replacement));
            QCOMPARE(label(&w, "lbl_DocStatus"), QString(" APPRV"));
            QCOMPARE(label(&w, "lbl_CNCLByOn"), QString("  - ")); // the blank, then " - "
            QCOMPARE(label(&w, "lbl_L_MDSNO"), QString(" MR-001"));
            QVERIFY(button->isEnabled());
            ctl<QLineEdit>(&w, "txt_Reason")->setText("WRONG MASTER");
            w.CNCL_Record();
            QVERIFY(spy.last().startsWith(" YOU ARE ABOUT TO CANCELL DUTYSHEET LINKAGE.... "));
            QCOMPARE(label(&w, "lbl_DocStatus"), QString(" CNCL"));
            QVERIFY(!button->isEnabled());
            QVERIFY(ctl<QLineEdit>(&w, "txt_Reason")->isReadOnly());
        }
        frm_DutySheet_Link w;
        Picker::handBack("frm_SearchDutySheet", 8, " " + QString::number(master));
        Picker::handBack("frm_SearchDutySheet", 9, " " + QString::number(replacement));
        QCOMPARE(w.grid()->dataRowCount(), 0);
        w.Save_Record();
        QCOMPARE(spy.last(), SheetMaint::LinkCancelledText);
        QCOMPARE(w.grid()->dataRowCount(), 0);
    }
};
VORANTIK_TEST(TestSheetMaintWindows)

#include "tst_sheetmaint_windows.moc"
