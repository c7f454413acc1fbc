#include "advice/ancp05_data.h"
#include "advice/frm_ANCP04_Details.h"
#include "advice/frm_ANCP05_Details.h"
#include "advice/frm_ANCP06_Details.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "common/typedamount.h"
#include "core/clock.h"
#include "dutysheets/dutysheet_data.h"
#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/frm_DutySheet_Dep.h"
#include "dutysheets/frm_DutySheet_Details.h"
#include "dutysheets/frm_DutySheet_MiscInfo.h"
#include "dutysheets/tst_tourlines_fixture.h"
#include "invoices/frm_Dutysheet_GSTVHS003.h"
#include "packagetours/bookinglink.h"
#include "packagetours/frm_CBPT_Invoice.h"
#include "packagetours/frm_CFPT01.h"
#include "packagetours/frm_FRDB06.h"
#include "packagetours/frm_PAPT01.h"
#include "ratecharts/frm_RateChart_1_Details.h"
#include "ratecharts/frm_RateChart_2_Details.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/inputrules.h"
#include "shell/menutable.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"
#include "shell_fixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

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
    if (name == "frm_DutySheet_Details")
        return std::make_unique<frm_DutySheet_Details>(DutySheetContext{});
    if (name == "frm_DutySheet_MiscInfo")
        return std::make_unique<frm_DutySheet_MiscInfo>(DutySheetContext{});
    if (name == "frm_DutySheet_Dep")
        return std::make_unique<frm_DutySheet_Dep>(DutySheetContext{});
    if (name == "frm_RateChart_2_Details")
        return std::make_unique<frm_RateChart_2_Details>(RateChartParty{1, "A PARTY"}, nullptr);
    if (name == "frm_Dutysheet_GSTVHS003")
        return std::make_unique<frm_Dutysheet_GSTVHS003>(Invoice::SheetDetails{});
    return nullptr;
}

/// The windows makeOpened makes.
const QStringList OpenedWindows = {"frm_ANCP04_Details",
                                   "frm_ANCP05_Details",
                                   "frm_ANCP06_Details",
                                   "frm_RateChart_1_Details",
                                   "frm_RateChart_2_Details",
                                   "frm_FRDB06",
                                   "frm_PAPT01",
                                   "frm_CFPT01",
                                   "frm_CBPT_Invoice",
                                   "frm_DutySheet_Details",
                                   "frm_DutySheet_MiscInfo",
                                   "frm_DutySheet_Dep",
                                   "frm_Dutysheet_GSTVHS003"};

/// A box's zero in any form a window shows it: "", "0", "0.00".
bool isZero(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || (Money::parse(t) && Money::parse(t)->isZero());
}

/// Records every message, each shown as a real modal box that closes itself once it holds the focus: the
/// focus leaves the window for the message and comes back, as it does for a clerk.
class ShownMessages
{
public:
    ShownMessages()
    {
        Msg::setHook([this](const Msg::Record &r) {
            texts << r.text;
            QPointer<QWidget> was = QApplication::activeWindow();
            QDialog message(was);
            message.setModal(true);
            QTimer::singleShot(0, &message, [&message] {
                (void)QTest::qWaitForWindowActive(&message);
                message.accept();
            });
            message.exec();
            if (was) // as the window manager gives the window its focus back
                was->activateWindow();
            return true;
        });
    }
    ~ShownMessages() { Msg::setHook({}); }
    QStringList texts;
};

/// A message shown over the box's window as a clerk meets one, closed again, and the focus given back to the
/// box as the program gives it back.
void messageShownAndClosed(QLineEdit *box)
{
    QDialog message(box->window());
    message.setModal(true);
    message.show();
    if (!QTest::qWaitForWindowActive(&message))
        QTest::qFail("the message did not take the focus", __FILE__, __LINE__);
    message.close();
    box->window()->activateWindow();
    box->setFocus();
    if (!QTest::qWaitFor([box] { return box->hasFocus(); }))
        QTest::qFail("the focus did not come back to the box", __FILE__, __LINE__);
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
        Clock::setFixed(QDateTime());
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
        // Money typed in whole rupees: a typed point moves into the paise, which stand as typed; two decimals
        // once left, and that point kept while the amount is edited again (paise refused: wholeRupeesTyped).
        for (const char *w :
             {"frm_FRN003", "frm_FRDM01", "frm_APCM01", "frm_FRDB06", "frm_PAPT01", "frm_CFPT01"}) {
            row(w, "txt_Amount", "3086.00", "3086.00", "3086.00");
            row(w, "txt_Amount", "12.", "12.", "12.00", "\b\b10", "12.10");
            row(w, "txt_Amount", "125", "125", "125.00");
        }
        row("frm_FRN003", "txt_Amount", "5.000", "5.00", "5.00");
        row("frm_FAAN04", "txt_Amount", "7a.5", "7.5", "7.50");
        row("frm_FRN003", "txt_Amount", ".00", "0.00", "0.00");
        row("frm_FRN003", "txt_Amount", "", "", "0.00");
        row("frm_FTCR04", "txt_Amount", "-40", "40", "40.00");
        // The TDS percent: a point typed first is "0.", two places at most, and two decimals once left.
        row("frm_FTCR04", "txt_TDSPer", ".1.5.5", "0.15", "0.15");
        row("frm_FTCR04", "txt_TDSPer", "10", "10", "10.00");
        row("frm_FTCR04", "txt_TDSPer", "", "", "0.00");
        // The night-holding and overtime values of their list.
        row("frm_LstNHOT_ANCP", "txt_NH", "15.0", "15.0", "15.00", "\b", "15.0");
        row("frm_LstNHOT_ANCP", "txt_OT", "", "", "0.00");
        // The charge boxes of the duty sheet and of the advice notes keep paise: a point typed first is "0.";
        // so is one typed first into the discount percent (two places). Two decimals once left.
        for (const char *w : {"frm_DutySheet", "frm_ANCP04", "frm_ANCP05", "frm_ANCP06"}) {
            for (const char *b : {"txt_ExtChrg", "txt_Disc_OnAmt"})
                row(w, b, ".12.5", "0.12", "0.12");
            row(w, "txt_Disc_Per", ".12.5", "0.12", "0.12");
        }
        row("frm_DutySheet", "txt_ST_Per", "", "", "0.00");
        // Invoice regeneration: the discount percent with a point and two places; blank becomes 0. (Its
        // rate boxes only show the rate table's rates.)
        row("frm_Regenerate_VHS003", "txt_Disc", "1.5", "1.5", "1.5");
        row("frm_Regenerate_VHS003", "txt_Disc", "", "", "0");
        // The advice row editor of ANCP04: whole figures keep the two decimals of the row's form; the fuel
        // price, the mileage, the overtime hours and the driver allowance take a point; the distance is
        // whole.
        for (const char *b : {"txt_TourAmt", "txt_OTRate", "txt_NH_Amt", "txt_AP_Amt", "txt_AD_Amt",
                              "txt_PF_Amt", "txt_MainChrg"})
            row("frm_ANCP04_Details", b, "12.", "12.", "12.00", "\b", "12.0");
        row("frm_ANCP04_Details", "txt_OT", "1.5", "1.5", "1.50", "\b", "1.5");
        row("frm_ANCP04_Details", "txt_DistKM", "125.00", "125.00", "125");
        row("frm_ANCP04_Details", "txt_DistKM", "12.", "12.", "12");
        row("frm_ANCP04_Details", "txt_DistKM", "125", "125", "125");
        row("frm_ANCP04_Details", "txt_DistKM", "", "", "0.00");
        row("frm_ANCP04_Details", "txt_FuelPrice", "98.5", "98.5", "98.5");
        row("frm_ANCP04_Details", "txt_Mileage", "", "", "0");
        row("frm_ANCP04_Details", "txt_DrvAllowance", "2.5", "2.5", "2.50");
        // The tour-row editors of ANCP05 and ANCP06.
        for (const char *w : {"frm_ANCP05_Details", "frm_ANCP06_Details"}) {
            for (const char *b : {"txt_OTRate", "txt_TourRate", "txt_P_Rate", "txt_D_Rate"})
                row(w, b, "12.", "12.", "12.00", "\b\b7", "12.7");
            row(w, "txt_ParkFee", "", "", "0.00", "\b3", "0.03");
            row(w, "txt_HrsWrkd", "1.5", "1.5", "1.5");
            row(w, "txt_FuelPrice_Curr", ".9.5", "0.95", "0.95");
        }
        // Rate chart 1: amounts take a point and stay as typed; the maintenance charge takes none.
        row("frm_RateChart_1_Details", "txt_KMRate", "12.5", "12.5", "12.5");
        row("frm_RateChart_1_Details", "txt_MChrg", "12.", "12.", "12");
        row("frm_RateChart_1_Details", "txt_MChrg", "125", "125", "125");
        row("frm_RateChart_1_Details", "txt_MChrg", "", "", "0");
        row("frm_RateChart_1_Details", "txt_Distance", "15.0", "15.0", "15");
        // The masters: GST rates take a point, typed first as "0."; two decimals once left.
        row("frm_GSTMaintenance", "txt_CGST", ".2.5", "0.25", "0.25");
        row("frm_GSTMaintenance", "txt_CGST", "2.5", "2.5", "2.50");
        // Amounts in rupees and paise (the package rate, the tour line's charges): a point typed first is
        // "0.", one typed again in the rupees moves behind the point held, two places at most.
        row("frm_Package_Master", "txt_Rate", "75.0", "75.0", "75.00", "\b", "75.0");
        row("frm_Package_Master", "txt_Rate", ".75", "0.75", "0.75");
        row("frm_Package_Master", "txt_Rate", "7a5.505", "75.50", "75.50", "\b\b\b\b.2", "7.2");
        row("frm_Package_Master", "txt_Rate", "12.3.4", "12.34", "12.34");
        row("frm_Package_Master", "txt_Rate", "1940", "1940", "1940.00", "\b\b\b\b\b\b\b.5", "0.5");
        row("frm_DutySheet_Details", "txt_TourRate", ".5", "0.5", "0.50", "\b\b\b\b1.", "1.");
        // The package-tour invoice line: rupees and paise, at most two decimals.
        row("frm_CBPT_Invoice", "txt_Amount", ".12.555", "0.12", "0.12");
        row("frm_CBPT_Invoice", "txt_Amount", "12.555", "12.55", "12.55");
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
        OpenBox o(this, window, box);
        QLineEdit *b = o.box;
        if (!b)
            return;
        spy.clear(); // what the window said on opening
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
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
    }

    // Every box that keeps paise, of the windows that have one: the amount typed key by key is the amount it
    // shows once left, in whatever form the window gives it; a percent beside them keeps its own rule.
    void typedAmountLeft_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed"); // what the box holds before it is left
        const std::pair<const char *, const char *> boxes[] = {
            {"frm_DutySheet", "txt_ExtChrg"},
            {"frm_DutySheet", "txt_ST_OnAmt"},
            {"frm_DutySheet", "txt_Disc_OnAmt"},
            {"frm_ANCP04", "txt_ExtChrg"},
            {"frm_ANCP05", "txt_Disc_OnAmt"},
            {"frm_ANCP06", "txt_ExtChrg"},
            {"frm_ANCP04_Details", "txt_FuelPrice"},
            {"frm_ANCP04_Details", "txt_DrvAllowance"},
            {"frm_ANCP05_Details", "txt_FuelPrice_Curr"},
            {"frm_ANCP05_Details", "txt_NH_Rate"},
            {"frm_ANCP06_Details", "txt_NH_Rate"},
            {"frm_DutySheet_Details", "txt_FuelPrice_Curr"},
            {"frm_DutySheet_Details", "txt_FECRate"},
            {"frm_RateChart_1_Details", "txt_TourRate"},
            {"frm_RateChart_1_Details", "txt_LubeRate"},
            {"frm_CBPT_Invoice", "txt_Amount"},
            {"frm_BookPackageTour", "txt_TourCost"},
            {"frm_BookPackageTour", "txt_GST_OnAmt"},
            {"frm_FRDB05", "txt_Amount"},
            {"frm_FTCR04", "txt_Amount"},
            {"frm_FRDB04", "txt_Amount"},
            {"frm_FAAN03", "txt_Amount"},
            {"frm_FAAN04", "txt_Amount"},
            {"frm_BCAP01", "txt_Amount"},
            {"frm_BDAP01", "txt_Amount"},
            {"frm_FTCB01", "txt_Amount"},
        };
        for (const char *keys : TypedAmount::Keys) {
            const QString typed = TypedAmount::shown(keys);
            for (const auto &[window, box] : boxes)
                QTest::addRow("%s %s \"%s\"", window, box, keys) << window << box << keys << typed;
        }
        QTest::newRow("booking GST percent") << "frm_BookPackageTour"
                                             << "txt_GST_Per"
                                             << "5.25"
                                             << "5.25";
        QTest::newRow("TDS percent") << "frm_FTCR04"
                                     << "txt_TDSPer"
                                     << ".25"
                                     << "0.25";
    }
    void typedAmountLeft()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        MessageSpy spy;
        OpenBox o(this, window, box);
        if (!o.box)
            return;
        spy.clear(); // what the window said on opening
        o.box->selectAll();
        QTest::keyClicks(o.box, keys);
        QCOMPARE(o.box->text(), typed);
        o.box->clearFocus();
        const std::optional<Money> shown = Money::parse(o.box->text().remove(QLatin1Char(',')));
        QVERIFY2(shown, qPrintable(o.box->text()));
        QCOMPARE(shown->toString(), Money::parse(typed)->toString());
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
    }

    // Paise pasted into a whole-rupee box are refused by the box's caption when it is left, and the focus
    // goes back to the box; a pasted whole amount is taken.
    void pastedAndLeft_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("left");    // what it holds once left
        QTest::addColumn<QString>("refusal"); // the message on leaving, empty for none
        auto row = [](const char *name, const char *window, const char *box, const char *pasted,
                      const char *left, const char *refusal) {
            QTest::newRow(name) << QString(window) << QString(box) << QString(pasted) << QString(left)
                                << QString(refusal);
        };
        row("receipt, paise", "frm_FRN003", "txt_Amount", "3086.50", "3086.50",
            "AMOUNT INR /- MUST BE A WHOLE NUMBER ....");
        row("receipt, no paise", "frm_FRN003", "txt_Amount", "3086.00", "3086.00", "");
        row("bank transfer, paise", "frm_FTCB01", "txt_Amount", "10.5", "10.50", "");
        row("package payment, paise", "frm_PAPT01", "txt_Amount", "99.99", "99.99",
            "AMOUNT INR /- MUST BE A WHOLE NUMBER ....");
        row("advice row, paise", "frm_ANCP04_Details", "txt_TourAmt", "415.25", "415.25",
            "TOUR AMT / - MUST BE A WHOLE NUMBER ....");
        row("tour row, behind its tick box", "frm_ANCP05_Details", "txt_P_Rate", "75.5", "75.50",
            "AIRPORT PICKUP (Y/N) MUST BE A WHOLE NUMBER ....");
        row("rate chart, paise", "frm_RateChart_1_Details", "txt_MChrg", "50.50", "50.50",
            "MAINTENACE CHRG MUST BE A WHOLE NUMBER ....");
        row("rate chart, zero paise", "frm_RateChart_1_Details", "txt_MChrg", "50.0", "50.0", "");
    }
    void pastedAndLeft()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, left);
        QFETCH(QString, refusal);
        MessageSpy spy;
        OpenBox o(this, window, box);
        QLineEdit *b = o.box;
        if (!b)
            return;
        spy.clear(); // what the window said on opening
        b->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        b->paste();
        QCOMPARE(b->text(), pasted);
        b->clearFocus();
        if (refusal.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        } else {
            QTRY_COMPARE(spy.texts(), QStringList{refusal});
            QTRY_VERIFY(b->hasFocus());
        }
        QCOMPARE(b->text(), left);
    }

    // A whole-rupee box typed key by key as a clerk types, and left by Tab: paise other than zeros are
    // refused by the box's caption, the focus back in the box and the text as typed; the window's save (its
    // F-key or its button, the focus still in the box) refuses them again before anything is asked or
    // written. Whole amounts, zeros behind the point among them, are taken as typed.
    void wholeRupeesTyped_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("refusal"); // on leaving and on saving; empty for a whole amount
        QTest::addColumn<QString>("save");    // the key or button that saves
        struct Box
        {
            const char *window, *box, *caption, *save;
        };
        const Box boxes[] = {
            {"frm_FRN003", "txt_Amount", "AMOUNT INR /-", "F3"},
            {"frm_FRDB06", "txt_Amount", "AMOUNT INR /-", "F3"},
            {"frm_FRDM01", "txt_Amount", "AMOUNT INR /-", "F3"},
            {"frm_APCM01", "txt_Amount", "AMOUNT INR /-", "F3"},
            {"frm_PAPT01", "txt_Amount", "AMOUNT INR /-", "F3"},
            {"frm_ANCP04_Details", "txt_TourAmt", "TOUR AMT / -", "Cmd_Update"},
            {"frm_ANCP04_Details", "txt_NH_Amt", "N. HOLDING /-", "Cmd_Update"},
            {"frm_ANCP04_Details", "txt_AP_Amt", "A. PICKUP /-", "Cmd_Update"},
            {"frm_ANCP04_Details", "txt_AD_Amt", "A. DROPING /-", "Cmd_Update"},
            {"frm_ANCP04_Details", "txt_PF_Amt", "PARKING FEE /-", "Cmd_Update"},
            {"frm_ANCP04_Details", "txt_OTRate", "O.T RATE /-", "Cmd_Update"},
            {"frm_ANCP04_Details", "txt_MainChrg", "MAINTENANCE CHRG /-", "Cmd_Update"},
            {"frm_ANCP05_Details", "txt_TourRate", "TOUR CHARGES", "F3"},
            {"frm_RateChart_1_Details", "txt_MChrg", "MAINTENACE CHRG", "F3"},
        };
        for (const Box &b : boxes) {
            const QString refusal = QString(b.caption) + " MUST BE A WHOLE NUMBER ....";
            for (const char *keys : {"1940.50", "17.70", "0.75"})
                QTest::addRow("%s %s \"%s\"", b.window, b.box, keys)
                    << b.window << b.box << keys << refusal << b.save;
            for (const char *keys : {"1940", "3086.00"})
                QTest::addRow("%s %s \"%s\"", b.window, b.box, keys)
                    << b.window << b.box << keys << "" << b.save;
        }
    }
    void wholeRupeesTyped()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, refusal);
        QFETCH(QString, save);
        MessageSpy spy;
        OpenBox o(this, window, box);
        QLineEdit *b = o.box;
        if (!b)
            return;
        spy.clear(); // what the window said on opening
        b->selectAll();
        QTest::keyClicks(b, keys);
        QCOMPARE(b->text(), keys);
        QTest::keyClick(b, Qt::Key_Tab);
        if (refusal.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
            const std::optional<Money> shown = Money::parse(b->text().trimmed());
            QVERIFY2(shown, qPrintable(b->text()));
            QCOMPARE(shown->toString(), Money::parse(keys)->toString());
            return;
        }
        QTRY_COMPARE(spy.texts(), QStringList{refusal});
        QTRY_VERIFY(b->hasFocus());
        QCOMPARE(b->text(), keys);
        // The amount in words beside the box names no other amount: not the rupees rounded ("Eighteen" for
        // 17.70).
        for (const QLabel *words : o.w->findChildren<QLabel *>(QRegularExpression("^lbl_Am.*InWords$")))
            QVERIFY2(words->text().trimmed().isEmpty() || words->text().contains("Paise"),
                     qPrintable(words->objectName() + ": " + words->text()));
        spy.clear();
        const qint64 written = writtenRows();
        if (save == "F3")
            QTest::keyClick(b, Qt::Key_F3);
        else
            o.w->findChild<QAbstractButton *>(save)->click();
        QCOMPARE(spy.texts(), QStringList{refusal}); // nothing asked
        QVERIFY(b->hasFocus());
        QCOMPARE(b->text(), keys);
        QCOMPARE(writtenRows(), written);
        // Typed again and saved at once, each message a real box over the window, so that the focus leaves
        // the box for the message (the box not left before) and comes back: the refusal is said once.
        b->selectAll();
        QTest::keyClicks(b, keys);
        ShownMessages shown;
        if (save == "F3")
            QTest::keyClick(b, Qt::Key_F3);
        else
            o.w->findChild<QAbstractButton *>(save)->click();
        QTRY_VERIFY(b->hasFocus());
        QCoreApplication::processEvents();
        QCOMPARE(shown.texts, QStringList{refusal});
        QCOMPARE(b->text(), keys);
        QCOMPARE(writtenRows(), written);
    }

    // A figure its box refuses, typed key by key with the focus still in the box, stands in nothing worked
    // out from the box: the figure beside it shows what it showed before the figure was typed, or nothing.
    void refusedFigureCountsNowhere_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("derived");
        QTest::newRow("advice row total") << "frm_ANCP04_Details"
                                          << "txt_TourAmt"
                                          << "1940.50"
                                          << "lbl_TotalAmount";
        QTest::newRow("advice row distance") << "frm_ANCP04_Details"
                                             << "txt_DistKM"
                                             << "12.5"
                                             << "lbl_KMAmount";
        QTest::newRow("sheet return date") << "frm_DutySheet"
                                           << "txt_NoOfDays"
                                           << "2.5"
                                           << "lbl_EndDate";
        QTest::newRow("tour row distance") << "frm_ANCP05_Details"
                                           << "txt_DistToured"
                                           << "45.5"
                                           << "lbl_KMAmount_Total";
        QTest::newRow("tour row overtime rate") << "frm_ANCP06_Details"
                                                << "txt_OTRate"
                                                << "150.50"
                                                << "lbl_OTAmount";
        QTest::newRow("meter total") << "frm_DutySheet_MiscInfo"
                                     << "txt_MEnd"
                                     << "125.5"
                                     << "lbl_TotlKM";
        QTest::newRow("booking travellers") << "frm_BookPackageTour"
                                            << "txt_Adults"
                                            << "2.5"
                                            << "lbl_TotlNOs";
        QTest::newRow("receipt words") << "frm_FRN003"
                                       << "txt_Amount"
                                       << "1940.50"
                                       << "lbl_AmtInWords";
        QTest::newRow("package-tour receipt words") << "frm_FRDB06"
                                                    << "txt_Amount"
                                                    << "1940.50"
                                                    << "lbl_AmtInWords";
    }
    void refusedFigureCountsNowhere()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, derived);
        MessageSpy spy;
        OpenBox o(this, window, box);
        if (!o.box)
            return;
        auto *label = o.w->findChild<QLabel *>(derived);
        QVERIFY(label);
        const QString before = label->text();
        o.box->selectAll();
        QTest::keyClicks(o.box, keys);
        QCOMPARE(o.box->text(), keys);
        QVERIFY2(label->text().trimmed().isEmpty() || label->text() == before,
                 qPrintable(derived + ": " + label->text() + ", before " + before));
    }

    // An advice row brought in with paise from its sheet and confirmed: the paise stand in every box the
    // clerk did not change, walked through by Tab or not; a box the clerk types into takes the rule of whole
    // rupees.
    void adviceRowBroughtInWithPaise_data()
    {
        QTest::addColumn<QString>("box");  // typed into, none when untouched
        QTest::addColumn<QString>("keys"); // typed over its whole text
        QTest::addColumn<QString>("tour"); // TOUR AMT confirmed, empty when refused
        QTest::addColumn<QString>("pickup");
        QTest::addColumn<QString>("nightHold");
        QTest::newRow("untouched") << ""
                                   << ""
                                   << "415.25"
                                   << "75.50"
                                   << "120.75";
        QTest::newRow("walked through") << "txt_TourAmt"
                                        << "\t"
                                        << "415.25"
                                        << "75.50"
                                        << "120.75";
        QTest::newRow("another box typed whole") << "txt_AP_Amt"
                                                 << "80"
                                                 << "415.25"
                                                 << "80.00"
                                                 << "120.75";
        QTest::newRow("the box typed whole") << "txt_TourAmt"
                                             << "3086.00"
                                             << "3086.00"
                                             << "75.50"
                                             << "120.75";
        QTest::newRow("the box typed with paise") << "txt_TourAmt"
                                                  << "1940.50"
                                                  << ""
                                                  << ""
                                                  << "";
        QTest::newRow("the box typed as it was") << "txt_TourAmt"
                                                 << "415.25"
                                                 << ""
                                                 << ""
                                                 << "";
    }
    void adviceRowBroughtInWithPaise()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, tour);
        QFETCH(QString, pickup);
        QFETCH(QString, nightHold);
        Advice::TourRow brought;
        brought.tourId = 7;
        brought.voTourAmount = Money::fromText("415.25");
        brought.pickup = Money::fromText("75.50");
        brought.nightHold = Money::fromText("120.75");
        brought.total = brought.charges().total();
        MessageSpy spy;
        frm_ANCP04_Details w({brought}, 1);
        std::optional<Advice::TourRow> confirmed;
        connect(&w, &frm_ANCP04_Details::rowConfirmed, this,
                [&confirmed](int, const Advice::TourRow &r) { confirmed = r; });
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.findChild<QLineEdit *>("txt_TourAmt")->text().trimmed(), QString("415.25"));
        if (!box.isEmpty()) {
            auto *b = w.findChild<QLineEdit *>(box);
            b->setFocus();
            QTRY_VERIFY(b->hasFocus());
            if (keys == "\t") {
                for (int i = 0; i < 12; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            } else {
                b->selectAll();
                QTest::keyClicks(b, keys);
                QTest::keyClick(b, Qt::Key_Tab);
            }
            QCoreApplication::processEvents();
        }
        const QString refusal = "TOUR AMT / - MUST BE A WHOLE NUMBER ....";
        spy.clear();
        w.findChild<QAbstractButton *>("Cmd_Update")->click();
        if (tour.isEmpty()) {
            QCOMPARE(spy.texts(), QStringList{refusal});
            QVERIFY(!confirmed);
            QCOMPARE(w.findChild<QLineEdit *>("txt_TourAmt")->text(), keys);
            return;
        }
        QVERIFY2(confirmed, qPrintable(spy.texts().join(" | ")));
        QCOMPARE(confirmed->voTourAmount.toString(), tour);
        QCOMPARE(confirmed->pickup.toString(), pickup);
        QCOMPARE(confirmed->nightHold.toString(), nightHold);
    }

    // A window destroyed while shown, the focus in an amount box being typed into: nothing of the window runs
    // once its destruction has begun (the box's leave handling would reckon the totals of a window half
    // gone).
    void destroyedWithFocusInBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::newRow("advice note, other charges") << "frm_ANCP04"
                                                    << "txt_ExtChrg";
        QTest::newRow("advice note, discount") << "frm_ANCP05"
                                               << "txt_Disc_OnAmt";
        QTest::newRow("advice note, discount percent") << "frm_ANCP06"
                                                       << "txt_Disc_Per";
    }
    void destroyedWithFocusInBox()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        MessageSpy spy;
        OpenBox o(this, window, box);
        if (!o.box)
            return;
        spy.clear();
        QTest::keyClicks(o.box, "12.5");
        QPointer<QLineEdit> typed = o.box;
        if (o.opened)
            o.opened.reset();
        else if (auto *sub = qobject_cast<QMdiSubWindow *>(o.w->parentWidget()))
            delete sub;
        else
            delete o.w.data();
        QVERIFY(!typed);
        QCoreApplication::processEvents();
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
    }

    // A money box typed key by key, left and saved by its window: the amount it shows and the amount stored
    // are the amount typed.
    void typedLeftAndSaved_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown"); // once left
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("saved");
        const std::pair<const char *, const char *> charges[] = {
            {"txt_TourRate", "TOUR_AMOUNT"},   {"txt_P_Rate", "PICK_AMOUNT"},
            {"txt_D_Rate", "DROP_AMOUNT"},     {"txt_NH_Rate", "NH_AMOUNT"},
            {"txt_ParkFee", "PARKFEE_AMOUNT"}, {"txt_DrvAllowance", "DRV_ALLOWANCE"},
            {"txt_MChrg", "MAINTENANCE_CHRG"}, {"txt_FuelPrice_Curr", "CURR_FULPRICE"},
            {"txt_FECRate", "FEC_RATE"}};
        for (const char *keys : {"1940.50", "1940", "0.75", "1234567.89"}) {
            const QString amount = Money::parse(QString::fromLatin1(keys))->toString();
            for (const auto &[box, column] : charges) {
                // The parking fee is left as typed; the other charges take their two decimals.
                const QString shown = box == std::string_view("txt_ParkFee") ? QString(keys) : amount;
                QTest::addRow("tour line %s \"%s\"", box, keys)
                    << "frm_DutySheet_Details" << box << keys << shown << column << amount;
            }
            QTest::addRow("package rate \"%s\"", keys)
                << "frm_Package_Master"
                << "txt_Rate" << keys << amount << "PACK_RATE" << amount;
        }
    }
    void typedLeftAndSaved()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, column);
        QFETCH(QString, saved);
        MessageSpy spy;
        if (window == "frm_Package_Master") {
            OpenBox o(this, window, box);
            if (!o.box)
                return;
            QTest::keyClicks(o.w->findChild<QLineEdit *>("txt_SubCode"), "KL01");
            QTest::keyClicks(o.w->findChild<QLineEdit *>("txt_Desc"), "MUNNAR 3 DAYS");
            QCOMPARE(typeAndLeave(o.box, keys), shown);
            QVERIFY(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
            const QString code = o.w->findChild<QLabel *>("lbl_PackCode")->text().trimmed();
            QCOMPARE(stored("SELECT " + column + " FROM M_TBL_PACKAGE WHERE PACK_CODE = ?", code), saved);
            QVERIFY2(spy.texts().join("\n").contains("PACKAGE RATE /- : " + saved + "\r\n ARE YOU SURE"),
                     qPrintable(spy.texts().join(" | ")));
        } else {
            QString left, tourId;
            tourLineTyped(box, keys, left, tourId);
            QCOMPARE(left, shown);
            QCOMPARE(stored("SELECT " + column + " FROM M_TBL_DUTYSHEETDETAILS WHERE TOUR_ID = ?", tourId),
                     saved);
        }
        QVERIFY2(spy.last().contains("SUCCESSFULLY"), qPrintable(spy.texts().join(" | ")));
    }

    // A quantity of the tour line typed key by key, left and saved with F3: the hours worked are kept as
    // typed and price the overtime from them (8 hours in the chart, 150.00 an hour); the distance is whole
    // km, and a fraction typed there is refused by the box's caption with nothing saved.
    void quantityTypedLeftAndSaved_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("overtime"); // OT_AMOUNT saved
        for (const char *keys : {"1.5", "3.5", "45.5", "2.5"})
            QTest::addRow("distance \"%s\"", keys)
                << "txt_DistToured" << keys << "DISTANCE TOURED MUST BE A WHOLE NUMBER ...."
                << ""
                << ""
                << "";
        QTest::newRow("distance \"455\"") << "txt_DistToured"
                                          << "455"
                                          << ""
                                          << "DIST_TOURED"
                                          << "455.00"
                                          << "0.00";
        const std::pair<const char *, const char *> hours[] = {
            {"1.5", "0.00"}, {"3.5", "0.00"}, {"45.5", "5625.00"}, {"2.5", "0.00"}, {"455", "67050.00"}};
        for (const auto &[keys, overtime] : hours)
            QTest::addRow("hours worked \"%s\"", keys)
                << "txt_HrsWrkd" << keys << ""
                << "HRS_WRKD" << Money::parse(keys)->toString() << overtime;
    }
    void quantityTypedLeftAndSaved()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, refusal);
        QFETCH(QString, column);
        QFETCH(QString, saved);
        QFETCH(QString, overtime);
        MessageSpy spy;
        const auto lines = [this] {
            return Db::scalar(m_db->db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS").toLongLong();
        };
        const qint64 before = m_sheet ? lines() : 0;
        QString left, tourId;
        tourLineTyped(box, keys, left, tourId);
        QCOMPARE(left, keys);
        if (!refusal.isEmpty()) {
            QCOMPARE(spy.texts(), QStringList{refusal});
            QCOMPARE(lines(), before);
            return;
        }
        QVERIFY2(spy.last().contains("SUCCESSFULLY"), qPrintable(spy.texts().join(" | ")));
        QCOMPARE(stored("SELECT " + column + " FROM M_TBL_DUTYSHEETDETAILS WHERE TOUR_ID = ?", tourId),
                 saved);
        QCOMPARE(stored("SELECT OT_AMOUNT FROM M_TBL_DUTYSHEETDETAILS WHERE TOUR_ID = ?", tourId), overtime);
    }

    // Every one-line box of every window the menu and its windows open is on the rule the table of figure
    // boxes gives it, and a box the table does not name holds no figure. Typed key by key into the box's
    // zero, with the caret before it, after it, after a message has closed and given the focus back, and
    // after the window has put its zero back in the box the user was typing in, "1940" is 1,940 and "17.70"
    // is 17.70, or refused in words by a whole box; a typed point never lets the digits behind it join the
    // number, and a figure holds no more digits before its point than a figure reads.
    void everyFigureBoxTakesWhatIsTyped_data()
    {
        QTest::addColumn<QString>("window");
        QSet<QString> seen;
        for (const MenuTable::Item &item : ShellFixture::menuWindows()) {
            seen.insert(QString::fromLatin1(item.window));
            QTest::newRow(item.window) << QString::fromLatin1(item.window);
        }
        for (const QString &window : OpenedWindows)
            if (!seen.contains(window))
                QTest::newRow(qPrintable(window)) << window;
    }
    void everyFigureBoxTakesWhatIsTyped()
    {
        QFETCH(QString, window);
        MessageSpy spy;
        std::unique_ptr<QWidget> opened = makeOpened(window, &m_link);
        QPointer<QWidget> w = opened ? opened.get() : openFromMenu(this, window);
        if (!w)
            return;
        QWidget *top = w->window();
        top->show();
        top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(top));
        const auto close = qScopeGuard([&] {
            if (opened)
                opened.reset();
            else if (auto *sub = w ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr)
                sub->close();
            else if (w)
                w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        });
        QStringList faults;
        QSet<QString> named;
        for (QLineEdit *b : w->findChildren<QLineEdit *>()) {
            if (!w)
                break;
            if (qobject_cast<QAbstractSpinBox *>(b->parentWidget()) ||
                qobject_cast<QComboBox *>(b->parentWidget()))
                continue;
            const std::optional<InputRule> rule = inputRuleOf(b);
            const std::optional<TypedFigures::Rule> table = TypedFigures::ofBox(window, b->objectName());
            const QString boxName = window + ": " + b->objectName();
            if (table)
                named.insert(b->objectName());
            if (!table) {
                if (rule && isFigureRule(*rule))
                    faults << boxName + " holds a figure the table does not name";
                continue;
            }
            if (rule != inputRuleFor(*table)) {
                faults << boxName + " is not on the rule the table gives it";
                continue;
            }
            if (auto *tick = w->findChild<QCheckBox *>("Chk_" + b->objectName().mid(4));
                tick && b->isReadOnly())
                tick->click();
            if (!b->isVisible() || !b->isEnabled() || b->isReadOnly())
                continue; // locked until a record is loaded: its rule is what it will take
            const QString before = b->text();
            const QString zero = isZero(before) ? before : QStringLiteral("0");
            const bool whole =
                *table == TypedFigures::Rule::WholeAmount || *table == TypedFigures::Rule::WholeQuantity;
            for (const char *keys : {"1940", "17.70", "1.5", ".5"}) {
                for (const char *where : {"before", "after", "given back", "set anew"}) {
                    {
                        QSignalBlocker quiet(b);
                        b->setText(zero);
                    }
                    b->clearFocus();
                    b->setFocus();
                    QTRY_VERIFY(b->hasFocus());
                    if (QString(where) == "given back")
                        messageShownAndClosed(b);
                    QCoreApplication::processEvents();  // a box that selects its text on entry has done so
                    if (QString(where) == "set anew") { // typed into, then the window puts its zero back
                        QTest::keyClick(b, Qt::Key_5);
                        b->setText(zero);
                        if (!isZero(b->text()))
                            continue; // the window holds no zero there (a tour of no days is one day)
                    }
                    b->deselect();
                    b->setCursorPosition(QString(where) == "before" ? 0 : int(b->text().size()));
                    spy.clear();
                    QTest::keyClicks(b, keys);
                    const QString typed = b->text();
                    b->clearFocus();
                    QCoreApplication::processEvents();
                    if (whole && !Money::parse(keys)->isWholeRupees())
                        (void)QTest::qWaitFor([&spy] { return !spy.records.isEmpty(); }, 1000);
                    const auto held = Money::parse(b->text().trimmed().remove(QLatin1Char(',')));
                    const Money meant = *Money::parse(keys);
                    const QString at =
                        boxName + " \"" + keys + "\" typed " + where + " its zero \"" + zero + "\": ";
                    if (whole && !meant.isWholeRupees()) {
                        if (spy.texts().filter("MUST BE A WHOLE NUMBER").size() != 1)
                            faults << at + typed + ", said " + spy.texts().join(" | ");
                        else if (!held || *held != meant)
                            faults << at + "refused as " + b->text();
                    } else if (!held || *held != meant || !spy.records.isEmpty()) {
                        faults << at + typed + ", left as " + b->text() + " " + spy.texts().join(" | ");
                    }
                }
            }
            b->setFocus();
            b->selectAll();
            QTest::keyClicks(b, "1234567890123456");
            if (b->text().trimmed().size() > 15)
                faults << boxName + " holds more digits than a figure reads: " + b->text();
            QSignalBlocker quiet(b);
            b->setText(before);
        }
        for (const TypedFigures::Box &entry : TypedFigures::boxes())
            if (entry.window == window && !named.contains(entry.box.toString()))
                faults << window + ": " + entry.box.toString() + " of the table is no box of the window";
        spy.clear();
        QCoreApplication::processEvents();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n   ")));
    }

private:
    qint64 m_sheet = 0;

    /// The rows the money documents and the rate charts hold.
    qint64 writtenRows() const
    {
        qint64 n = 0;
        for (const char *table : {"M_TBL_TRANSACTION", "M_TBL_CHART_1"})
            n += Db::scalar(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
        return n;
    }

    QString stored(const QString &sql, const QString &key) const
    {
        const QVariant v = Db::scalar(m_db->db(), sql, {key.toLongLong()});
        return v.isNull() ? QStringLiteral("(nothing)") : Money::fromVariant(v).toString();
    }

    /// Typed over the box's whole text, then left by Tab: what the box then shows.
    static QString typeAndLeave(QLineEdit *b, const QString &keys)
    {
        b->selectAll();
        QTest::keyClicks(b, keys);
        QTest::keyClick(b, Qt::Key_Tab);
        return b->text();
    }

    /// A line of the duty sheet typed in its tour-line window, opened from the sheet shown in the duty-sheet
    /// window as its toolbar opens it: the charge typed into the box (behind its tick box ticked) and left,
    /// then the line saved with F3. Gives what the box showed once left and the id of the line saved.
    void tourLineTyped(const QString &box, const QString &keys, QString &left, QString &tourId)
    {
        if (!m_sheet) {
            Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(10, 0)));
            m_sheet = TourLineFixture::seed(m_db->db());
        }
        auto *sheet = qobject_cast<frm_DutySheet *>(openFromMenu(this, "frm_DutySheet"));
        QVERIFY(sheet);
        sheet->findChild<QLabel *>("lbl_DocNO")->setText(" " + QString::number(m_sheet));
        sheet->Show_Record();
        bool typed = false;
        // Timers of this call alone: neither reaches a later row's window.
        QTimer typing, closing;
        typing.setSingleShot(true);
        closing.setSingleShot(true);
        connect(&typing, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<frm_DutySheet_Details *>(QApplication::activeModalWidget());
            if (!d)
                return;
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d))
                return;
            QTest::keyClicks(d->findChild<QLineEdit *>("txt_TourDesc"), "CITY RUN");
            auto *b = d->findChild<QLineEdit *>(box);
            if (auto *tick = d->findChild<QCheckBox *>("Chk_" + box.mid(4)))
                tick->click();
            b->setFocus();
            if (!QTest::qWaitFor([b] { return b->hasFocus(); }))
                return;
            QCoreApplication::processEvents();
            left = typeAndLeave(b, keys);
            typed = true;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_F3);
            tourId = d->findChild<QLabel *>("lbl_SerialID")->text().trimmed();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        connect(&closing, &QTimer::timeout, this, [] {
            if (QWidget *m = QApplication::activeModalWidget())
                m->close();
        });
        typing.start(0);
        closing.start(10000);
        sheet->button(DutySheet::BtnAddDetails)->trigger();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(sheet->parentWidget()))
            sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(typed, "the tour-line window did not open for typing");
    }

    /// The window as its menu entry opens it in the main window; null (the test failed) when it does not.
    static QWidget *openFromMenu(TestAmountBoxes *test, const QString &window)
    {
        const MenuTable::Item *item = menuItemOpening(window);
        if (!item) {
            QTest::qFail(qPrintable("no menu entry opens " + window), __FILE__, __LINE__);
            return nullptr;
        }
        test->m_main->controlAction(QString::fromLatin1(item->control))->trigger();
        const QList<QWidget *> found = test->m_main->findChildren<QWidget *>(window);
        if (found.isEmpty()) {
            QTest::qFail(qPrintable(window + " did not open"), __FILE__, __LINE__);
            return nullptr;
        }
        return found.last();
    }

    /// The window holding the box, shown and active, the focus in the box (open for typing); closed again
    /// when this goes. box stays null when the window or the box cannot be had (the test has failed then).
    struct OpenBox
    {
        std::unique_ptr<QWidget> opened;
        QPointer<QWidget> w;
        QLineEdit *box = nullptr;

        OpenBox(TestAmountBoxes *test, const QString &window, const QString &name)
        {
            opened = makeOpened(window, &test->m_link);
            w = opened.get();
            if (!w && !(w = openFromMenu(test, window)))
                return;
            QWidget *top = w->window();
            top->show();
            top->activateWindow();
            if (!QTest::qWaitForWindowActive(top)) {
                QTest::qFail("window not active", __FILE__, __LINE__);
                return;
            }
            auto *b = w->findChild<QLineEdit *>(name);
            if (!b) {
                QTest::qFail(qPrintable("no box " + name), __FILE__, __LINE__);
                return;
            }
            // A charge box behind its tick box (the parking fee) opens when it is ticked.
            if (auto *tick = w->findChild<QCheckBox *>("Chk_" + name.mid(4)); tick && b->isReadOnly())
                tick->click();
            if (!b->isEnabled() || b->isReadOnly()) {
                QTest::qFail(qPrintable(name + " is locked"), __FILE__, __LINE__);
                return;
            }
            b->setFocus();
            const bool focused = QTest::qWaitFor([b] { return b->hasFocus(); });
            QCoreApplication::processEvents();
            if (!focused) {
                QTest::qFail(qPrintable(name + " takes no focus"), __FILE__, __LINE__);
                return;
            }
            box = b;
        }
        ~OpenBox()
        {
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
};

VORANTIK_TEST(TestAmountBoxes)
#include "tst_amountboxes.moc"
