#include "advice/ancp05_data.h"
#include "advice/frm_ANCP04_Details.h"
#include "advice/frm_ANCP05_Details.h"
#include "advice/frm_ANCP06_Details.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "packagetours/bookinglink.h"
#include "packagetours/frm_CBPT_Invoice.h"
#include "packagetours/frm_CFPT01.h"
#include "packagetours/frm_FRDB06.h"
#include "packagetours/frm_PAPT01.h"
#include "ratecharts/frm_RateChart_1_Details.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/menutable.h"
#include "shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

namespace {

/// The windows another window opens for the record it shows, made as that window makes them, for an empty
/// record (a booking owing more than any amount typed here).
std::unique_ptr<QWidget> makeOpened(const QString &name, BookingLink *link)
{
    if (name == "frm_ANCP04_Details")
        return std::make_unique<frm_ANCP04_Details>(QList<Advice::TourRow>{Advice::TourRow{}}, 1);
    if (name == "frm_ANCP05_Details")
        return std::make_unique<frm_ANCP05_Details>(Ancp05::SheetDetails{}, QDate(2026, 7, 1));
    if (name == "frm_ANCP06_Details")
        return std::make_unique<frm_ANCP06_Details>(Ancp05::SheetDetails{}, QDate(2026, 7, 1));
    if (name == "frm_RateChart_1_Details")
        return std::make_unique<frm_RateChart_1_Details>(RateChartParty{1, "A PARTY"}, nullptr);
    if (name == "frm_FRDB06")
        return std::make_unique<frm_FRDB06>(link);
    if (name == "frm_PAPT01")
        return std::make_unique<frm_PAPT01>(link);
    if (name == "frm_CFPT01")
        return std::make_unique<frm_CFPT01>(link);
    if (name == "frm_CBPT_Invoice")
        return std::make_unique<frm_CBPT_Invoice>(nullptr, 0);
    return nullptr;
}

const MenuTable::Item *menuItemOpening(const QString &window)
{
    for (const MenuTable::Item &item : MenuTable::items())
        if (item.kind == MenuTable::Kind::Window && window == QLatin1String(item.window))
            return &item;
    return nullptr;
}

} // namespace

/// Every amount, rate and percent box as its window has it: the keys it takes, the form it takes when the
/// focus leaves it, and the point of that form kept while the box is edited again.
class TestAmountBoxes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    QPointer<MDI_VORANTIK> m_main;
    BookingLink m_link;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
        QApplication::setQuitOnLastWindowClosed(false);
        m_main = new MDI_VORANTIK();
        m_main->show();
        m_link.booking.docNo = 1;
        m_link.booking.docDate = QDate(2026, 7, 1);
        m_link.booking.custId = 1;
        m_link.booking.custName = "A CUSTOMER";
        m_link.booking.grandTotal = Money::fromText("100000");
    }
    void cleanupTestCase()
    {
        ShellFixture::closeMain(m_main);
        m_db.reset();
    }

    void typedAndLeft_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");   // typed over the box's whole text
        QTest::addColumn<QString>("typed");  // what the box then holds
        QTest::addColumn<QString>("left");   // what it holds once the focus has left it
        QTest::addColumn<QString>("edit");   // then typed at the end of its text ("\b" is Backspace)
        QTest::addColumn<QString>("edited"); // what it then holds
        auto row = [](const char *window, const char *box, const char *keys, const char *typed,
                      const char *left, const char *edit = "", const char *edited = "") {
            QTest::addRow("%s %s \"%s\"", window, box, keys)
                << QString(window) << QString(box) << QString(keys) << QString(typed) << QString(left)
                << QString(edit) << QString(edited);
        };
        // Money typed in whole rupees: a point typed is dropped, two decimals once left, and that point kept
        // while the amount is edited again.
        for (const char *w : {"frm_FRN003", "frm_FRDB04", "frm_FTCR04", "frm_FAAN03", "frm_FAAN04",
                              "frm_FRDM01", "frm_APCM01", "frm_BCAP01", "frm_BDAP01", "frm_FTCB01",
                              "frm_FRDB06", "frm_PAPT01", "frm_CFPT01"})
            row(w, "txt_Amount", "12.5", "125", "125.00", "\b\b1", "125.1");
        row("frm_FAAN04", "txt_Amount", "7a.5", "75", "75.00");
        row("frm_FRN003", "txt_Amount", "", "", "0.00");
        row("frm_FTCR04", "txt_Amount", "-40", "40", "40.00");
        // The TDS percent takes one point, not as its first key, and two decimals once left.
        row("frm_FTCR04", "txt_TDSPer", ".1.5.5", "1.55", "1.55");
        row("frm_FTCR04", "txt_TDSPer", "10", "10", "10.00");
        row("frm_FTCR04", "txt_TDSPer", "", "", "0.00");
        // The night-holding and overtime values of their list.
        row("frm_LstNHOT_ANCP", "txt_NH", "15.0", "150", "150.00", "\b", "150.0");
        row("frm_LstNHOT_ANCP", "txt_OT", "", "", "0.00");
        // The charge boxes of the duty sheet and of the advice notes: one point, two decimals once left.
        for (const char *w : {"frm_DutySheet", "frm_ANCP04", "frm_ANCP05", "frm_ANCP06"})
            for (const char *b : {"txt_ExtChrg", "txt_Disc_Per", "txt_Disc_OnAmt"})
                row(w, b, ".12.5", "12.5", "12.50");
        row("frm_DutySheet", "txt_ST_Per", "", "", "0.00");
        // Invoice regeneration: a whole discount percent, GST percents with a point; blank becomes 0.
        row("frm_Regenerate_VHS003", "txt_Disc", "1.5", "15", "15");
        row("frm_Regenerate_VHS003", "txt_Disc", "", "", "0");
        row("frm_Regenerate_VHS003", "txt_CGST_Per", "2.5", "2.5", "2.5");
        row("frm_Regenerate_VHS003", "txt_IGST_Per", "", "", "0");
        // The advice row editor of ANCP04: whole figures keep the two decimals of the row's form; the fuel
        // price, the mileage and the driver allowance take a point.
        for (const char *b : {"txt_TourAmt", "txt_OT", "txt_OTRate", "txt_NH_Amt", "txt_AP_Amt", "txt_AD_Amt",
                              "txt_PF_Amt", "txt_MainChrg"})
            row("frm_ANCP04_Details", b, "12.5", "125", "125.00", "\b", "125.0");
        row("frm_ANCP04_Details", "txt_DistKM", "12.5", "125", "125");
        row("frm_ANCP04_Details", "txt_DistKM", "", "", "0.00");
        row("frm_ANCP04_Details", "txt_FuelPrice", "98.5", "98.5", "98.5");
        row("frm_ANCP04_Details", "txt_Mileage", "", "", "0");
        row("frm_ANCP04_Details", "txt_DrvAllowance", "2.5", "2.5", "2.50");
        // The tour-row editors of ANCP05 and ANCP06.
        for (const char *w : {"frm_ANCP05_Details", "frm_ANCP06_Details"}) {
            for (const char *b : {"txt_OTRate", "txt_TourRate", "txt_P_Rate", "txt_D_Rate"})
                row(w, b, "12.5", "125", "125.00", "\b\b7", "125.7");
            row(w, "txt_ParkFee", "", "", "0.00", "\b3", "0.03");
            row(w, "txt_HrsWrkd", "1.5", "15", "15");
            row(w, "txt_FuelPrice_Curr", ".9.5", "9.5", "9.50");
        }
        // Rate chart 1: amounts take a point and stay as typed; the maintenance charge takes none.
        row("frm_RateChart_1_Details", "txt_KMRate", "12.5", "12.5", "12.5");
        row("frm_RateChart_1_Details", "txt_MChrg", "12.5", "125", "125");
        row("frm_RateChart_1_Details", "txt_MChrg", "", "", "0");
        row("frm_RateChart_1_Details", "txt_Distance", "1.5", "15", "15");
        // The masters: GST rates take a point, the package rate is typed whole; two decimals once left.
        row("frm_GSTMaintenance", "txt_CGST", ".2.5", "2.5", "2.50");
        row("frm_Package_Master", "txt_Rate", "75.0", "750", "750.00", "\b", "750.0");
        // The package-tour invoice line: a point, not first, at most two decimals.
        row("frm_CBPT_Invoice", "txt_Amount", ".12.555", "12.55", "12.55");
    }
    void typedAndLeft()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(QString, edit);
        QFETCH(QString, edited);
        MessageSpy spy;
        std::unique_ptr<QWidget> opened = makeOpened(window, &m_link);
        QPointer<QWidget> w = opened.get();
        if (!w) {
            const MenuTable::Item *item = menuItemOpening(window);
            QVERIFY2(item, qPrintable("no menu entry opens " + window));
            m_main->controlAction(QString::fromLatin1(item->control))->trigger();
            const QList<QWidget *> found = m_main->findChildren<QWidget *>(window);
            QVERIFY2(!found.isEmpty(), qPrintable(window + " did not open"));
            w = found.last();
        }
        QWidget *top = w->window();
        top->show();
        top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(top));
        QLineEdit *b = w->findChild<QLineEdit *>(box);
        QVERIFY2(b, qPrintable(box));
        // A charge box behind its tick box (the parking fee) opens when it is ticked.
        if (auto *tick = w->findChild<QCheckBox *>("Chk_" + box.mid(4)); tick && b->isReadOnly())
            tick->click();
        QVERIFY(b->isEnabled() && !b->isReadOnly());

        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        QCoreApplication::processEvents();
        b->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(b, Qt::Key_Delete);
        else
            QTest::keyClicks(b, keys);
        QCOMPARE(b->text(), typed);
        b->clearFocus();
        QCOMPARE(b->text(), left);
        if (!edit.isEmpty()) {
            b->setFocus();
            QTRY_VERIFY(b->hasFocus());
            QCoreApplication::processEvents();
            b->end(false);
            QTest::keyClicks(b, edit);
            QCOMPARE(b->text(), edited);
        }

        if (opened) {
            opened.reset();
        } else if (w) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                sub->close();
            else
                w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

VORANTIK_TEST(TestAmountBoxes)
#include "tst_amountboxes.moc"
