#include "advice/frm_ANCP04.h"
#include "advice/frm_ANCP04_Details.h"
#include "advicefixture.h"
#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "common/typedamount.h"
#include "core/clock.h"
#include "reports/printreport.h"
#include "sheetadvicetest.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using SheetAdviceTest::box;

QString labelText(const QWidget *w, const char *name)
{
    const auto *l = w->findChild<QLabel *>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

QString cell(const QWidget *w, const char *grid, int row, int column)
{
    const auto *g = w->findChild<GridView *>(grid);
    return g ? g->text(row, column) : QStringLiteral("<none>");
}

void lookUp(frm_ANCP04 &w, const QString &number)
{
    QLineEdit *inv = box(&w, "txt_InvNO");
    inv->setFocus();
    inv->setText(number);
    QTest::keyClick(inv, Qt::Key_Return);
}

void grab(QWidget *w, const QString &name)
{
    if (!qEnvironmentVariableIsSet("ADVICE_GRAB"))
        return;
    w->show();
    QTest::qWait(50);
    w->grab().save(qEnvironmentVariable("ADVICE_GRAB") + "/" + name + ".png");
}

} // namespace

/// The advice-note window and its row editor driven as a user would: lookup, figures, editing, save and
/// print.
class TestAdviceWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 7, 10), QTime(11, 0))); }
    void cleanup()
    {
        Clock::setFixed({});
        Reports::setPreviewHook({});
    }

    void lookupShowsTheOwnersRowsAndFigures()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        AdviceFixture::pay(t.db(), 1, "3000.00");
        AdviceFixture::receive(t.db(), 2, "500.00");
        MessageSpy spy;
        frm_ANCP04 w;
        lookUp(w, "40");
        QVERIFY(spy.records.isEmpty());
        QCOMPARE(labelText(&w, "lbl_InvDate"), QString(" 06/07/2026"));
        QCOMPARE(labelText(&w, "lbl_InvAmount"), QString(" 5000.00"));
        QCOMPARE(labelText(&w, "lbl_DSNO"), QString(" 900"));
        QCOMPARE(labelText(&w, "lbl_VOName"), QString(" RAMESH TRAVELS"));
        QCOMPARE(labelText(&w, "lbl_DrvName"), QString(" MOHAN DAS"));
        QCOMPARE(labelText(&w, "lbl_DocNO"), QString(" 0"));
        QCOMPARE(labelText(&w, "lbl_DocStatus"), QString());

        const auto *grid = w.findChild<GridView *>("Grid1");
        QCOMPARE(grid->rowCount(), 3); // two tours and the empty row after them
        QCOMPARE(grid->columns().size(), 42);
        // Typed cells: the tour date is a date, the row total an amount.
        QCOMPARE(grid->rows()->value(0, 3).toDate(), w.tourRow(1).tourDate);
        QVERIFY(w.tourRow(1).tourDate.isValid());
        QCOMPARE(grid->rows()->total(36), Money::fromText("4336.88"));
        QCOMPARE(cell(&w, "Grid1", 0, 2), QString("12"));
        QCOMPARE(cell(&w, "Grid1", 0, 9), QString("Y"));
        QCOMPARE(cell(&w, "Grid1", 1, 36), QString("2975.00"));
        QCOMPARE(cell(&w, "Grid1", 2, 2), QString());
        QCOMPARE(cell(&w, "Grid2", 0, 1), QString("1"));
        QCOMPARE(cell(&w, "Grid2", 0, 11), QString("4336.88"));
        QCOMPARE(labelText(&w, "lbl_TotalAmt"), QString(" 4336.88"));
        QCOMPARE(labelText(&w, "lbl_GrandTotal"), QString(" 4337.00"));

        // Each change of an amount box carries through to the grand total and what is still payable.
        box(&w, "txt_Disc_Per")->setText("10");
        box(&w, "txt_Disc_OnAmt")->setText("2000");
        box(&w, "txt_ExtChrg")->setText("150");
        QCOMPARE(labelText(&w, "lbl_Disc_Amount"), QString(" 200.00"));
        QCOMPARE(labelText(&w, "lbl_TotalAmt2"), QString(" 4286.88"));
        QCOMPARE(labelText(&w, "lbl_GrandTotal"), QString(" 4287.00"));
        QCOMPARE(labelText(&w, "lbl_AmtInWords"),
                 QString(" Rupees Four Thousand Two Hundred and Eighty Seven Only /-"));
        QCOMPARE(labelText(&w, "lbl_AmtPaid"), QString(" 3000.00"));
        QCOMPARE(labelText(&w, "lbl_AmtReturn"), QString(" 500.00"));
        QCOMPARE(labelText(&w, "lbl_AmtPayable"), QString(" 1787.00"));
        // whole(4336.88 − 2000.00) − whole(2500.00) = 2337 − 2500.
        QCOMPARE(labelText(&w, "lbl_DrvBalance"), QString(" -163.00"));
        grab(&w, "frm_ANCP04_new");

        // A number that finds nothing says so and leaves the window reset.
        lookUp(w, "41");
        QCOMPARE(spy.last(), QString("INVOICE NO : 41 NOT FOUND ...."));
        QCOMPARE(labelText(&w, "lbl_InvDate"), QString());
        QCOMPARE(w.findChild<GridView *>("Grid1")->rowCount(), 1);
        QCOMPARE(cell(&w, "Grid1", 0, 2), QString("0"));
    }

    // The row editor's O.T HRS and DISTANCE (KM) typed key by key, left and confirmed with Update: the hours
    // are taken as typed (two places) and price the overtime at the row's 125.00 an hour; the distance is
    // whole km, and a fraction is refused by its caption with the row left as it was.
    void rowEditorTakesTheTypedHoursAndDistance_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("column");      // of the window's grid
        QTest::addColumn<QString>("written"); // what that cell then shows; empty: refused
        QTest::addColumn<QString>("overtime");
        const std::pair<const char *, const char *> hours[] = {{"1.5", "187.50"},
                                                               {"3.5", "437.50"},
                                                               {"45.5", "5687.50"},
                                                               {"2.5", "312.50"},
                                                               {"455", "56875.00"}};
        for (const auto &[keys, overtime] : hours)
            QTest::addRow("O.T HRS \"%s\"", keys)
                << "txt_OT" << keys << 13 << Money::parse(keys)->toString() << overtime;
        for (const char *keys : {"1.5", "3.5", "45.5", "2.5"})
            QTest::addRow("DISTANCE (KM) \"%s\"", keys) << "txt_DistKM" << keys << 18 << ""
                                                        << "250.00";
        QTest::newRow("DISTANCE (KM) \"455\"") << "txt_DistKM"
                                               << "455" << 18 << "455.00"
                                               << "250.00";
    }
    void rowEditorTakesTheTypedHoursAndDistance()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(int, column);
        QFETCH(QString, written);
        QFETCH(QString, overtime);
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        MessageSpy spy;
        frm_ANCP04 w;
        lookUp(w, "40");
        const QString before = cell(&w, "Grid1", 1, column);
        frm_ANCP04_Details editor({w.tourRow(1), w.tourRow(2)}, 2);
        connect(&editor, &frm_ANCP04_Details::rowConfirmed, &w, &frm_ANCP04::setTourRow);
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        spy.clear();
        QLineEdit *b = box(&editor, qPrintable(field));
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        b->selectAll();
        QTest::keyClicks(b, keys);
        QTest::keyClick(b, Qt::Key_Tab);
        editor.findChild<QPushButton *>("Cmd_Update")->click();
        QCOMPARE(labelText(&editor, "lbl_OTAmount"), " " + overtime);
        if (written.isEmpty()) {
            QTRY_COMPARE(spy.texts(), QStringList{"DISTANCE (KM) MUST BE A WHOLE NUMBER ...."});
            QTRY_VERIFY(b->hasFocus());
            QCOMPARE(b->text(), keys);
            QCOMPARE(cell(&w, "Grid1", 1, column), before);
            return;
        }
        QVERIFY2(spy.last().startsWith(" TOUR DETAILS MODIFICATION SUCCESSFULLY UPDATED ...."),
                 qPrintable(spy.texts().join(" | ")));
        QCOMPARE(cell(&w, "Grid1", 1, column), written);
    }

    void rowEditorWritesTheRowBack()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        MessageSpy spy;
        frm_ANCP04 w;
        lookUp(w, "40");

        // A double-click opens the editor on that row, telling it which row of how many.
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (auto *editor = qobject_cast<frm_ANCP04_Details *>(QApplication::activeModalWidget())) {
                opened = labelText(editor, "lbl_RecNO") + "/" + labelText(editor, "lbl_TotlRec") + "/" +
                         labelText(editor, "lbl_TourID");
                editor->reject();
            }
        });
        emit w.findChild<GridView *>("Grid1")->picked(1);
        QCOMPARE(opened, QString(" 2/ 2/ 11"));

        // The editor works on the rows it is handed; what it confirms goes back to the window.
        frm_ANCP04_Details editor({w.tourRow(1), w.tourRow(2)}, 2);
        connect(&editor, &frm_ANCP04_Details::rowConfirmed, &w, &frm_ANCP04::setTourRow);
        editor.show();
        QCOMPARE(labelText(&editor, "lbl_TourID"), QString(" 11"));
        QCOMPARE(box(&editor, "txt_TourAmt")->text(), QString(" 1000.00"));
        QCOMPARE(labelText(&editor, "lbl_KMAmount"), QString(" 1000.00"));
        QCOMPARE(labelText(&editor, "lbl_TotalAmount"), QString(" 2975.00"));
        grab(&editor, "frm_ANCP04_Details");
        // Each box in its form: amounts after a blank, the fuel price, mileage and distance as they stand.
        const QList<std::pair<const char *, QString>> forms = {{"txt_TourAmt", " 1000.00"},
                                                               {"txt_FuelPrice", "100.00"},
                                                               {"txt_Mileage", "12"},
                                                               {"txt_DistKM", "120"},
                                                               {"txt_OT", " 2"},
                                                               {"txt_OTRate", " 125.00"},
                                                               {"txt_NH_Amt", " 300.00"},
                                                               {"txt_AP_Amt", " 200.00"},
                                                               {"txt_AD_Amt", " 0.00"},
                                                               {"txt_PF_Amt", " 50.00"},
                                                               {"txt_DrvAllowance", " 100.00"},
                                                               {"txt_MainChrg", " 75.00"}};
        for (const auto &[name, text] : forms)
            QCOMPARE(box(&editor, name)->text(), text);
        QCOMPARE(labelText(&editor, "lbl_TourDate"), QString(" 04/07/2026"));
        QCOMPARE(labelText(&editor, "lbl_OTAmount"), QString(" 250.00"));
        // The grid: distances plain, money with two decimals.
        const QStringList row = rowTexts(w.findChild<GridView *>("Grid1"), 1);
        QCOMPARE(row.mid(17, 6), (QStringList{"12", "120", "N", "0", "120", "9.00"}));

        // NEXT on the last row stays there, and drops what was typed.
        box(&editor, "txt_TourAmt")->setText("5");
        editor.findChild<QPushButton *>("Cmd_Next")->click();
        QCOMPARE(labelText(&editor, "lbl_RecNO"), QString(" 2"));
        QCOMPARE(box(&editor, "txt_TourAmt")->text(), QString(" 1000.00"));

        // A new tour amount, mileage and overtime hours follow into km, overtime and the total.
        box(&editor, "txt_TourAmt")->setText("1100.00");
        box(&editor, "txt_Mileage")->setText("12.5");
        box(&editor, "txt_OT")->setText("3");
        QCOMPARE(labelText(&editor, "lbl_KMAmount"), QString(" 960.00"));
        QCOMPARE(labelText(&editor, "lbl_OTAmount"), QString(" 375.00"));
        QCOMPARE(labelText(&editor, "lbl_TotalAmount"), QString(" 3160.00"));
        editor.findChild<QPushButton *>("Cmd_Update")->click();
        QCOMPARE(spy.records.size(), 2); // the question, then the report
        QVERIFY(spy.records.at(0).text.startsWith(
            " YOU ARE ABOUT MODIFY TOUR DETAILS FOR ....\r\n TOUR ID : 11"));
        QVERIFY(spy.last().startsWith(" TOUR DETAILS MODIFICATION SUCCESSFULLY UPDATED ...."));
        QCOMPARE(cell(&w, "Grid1", 1, 10), QString("1100.00"));
        QCOMPARE(cell(&w, "Grid1", 1, 13), QString("3.00"));
        QCOMPARE(cell(&w, "Grid1", 1, 17), QString("12.5"));
        QCOMPARE(cell(&w, "Grid1", 1, 29), QString("960.00"));
        QCOMPARE(cell(&w, "Grid1", 1, 36), QString("3160.00"));
        QCOMPARE(cell(&w, "Grid2", 0, 11), QString("4521.88"));
        QCOMPARE(labelText(&w, "lbl_TotalAmt"), QString(" 4521.88"));
        // The distance goes back with two decimals, and the editor takes it again as the grid holds it.
        QCOMPARE(cell(&w, "Grid1", 1, 18), QString("120.00"));
        editor.findChild<QPushButton *>("Cmb_Last")->click();
        QCOMPARE(box(&editor, "txt_DistKM")->text(), QString("120.00"));
        spy.clear();
        editor.findChild<QPushButton *>("Cmd_Update")->click();
        QVERIFY(spy.last().startsWith(" TOUR DETAILS MODIFICATION SUCCESSFULLY UPDATED ...."));
        QCOMPARE(cell(&w, "Grid1", 1, 18), QString("120.00"));

        // FIRST shows row 1; answering No writes nothing.
        editor.findChild<QPushButton *>("Cmd_First")->click();
        QCOMPARE(labelText(&editor, "lbl_TourID"), QString(" 12"));
        box(&editor, "txt_TourAmt")->setText("1.00");
        spy.answers = {false};
        editor.findChild<QPushButton *>("Cmd_Update")->click();
        QCOMPARE(cell(&w, "Grid1", 0, 10), QString("1000.00"));
    }

    // The row editor's driver allowance typed key by key with paise, left and updated: the amount shown and
    // the row the window takes back hold the amount typed.
    void rowEditorAmountTyped_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed"); // what the box holds before it is left
        for (const char *keys : TypedAmount::Keys)
            QTest::newRow(keys) << QString(keys) << TypedAmount::shown(keys);
    }
    void rowEditorAmountTyped()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        const QString amount = Money::parse(typed)->toString();
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        MessageSpy spy;
        frm_ANCP04 w;
        lookUp(w, "40");
        frm_ANCP04_Details editor({w.tourRow(1), w.tourRow(2)}, 2);
        connect(&editor, &frm_ANCP04_Details::rowConfirmed, &w, &frm_ANCP04::setTourRow);
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QLineEdit *b = box(&editor, "txt_DrvAllowance");
        TypedAmount::typeAndLeave(b, keys);
        if (QTest::currentTestFailed())
            return;
        editor.findChild<QPushButton *>("Cmd_Update")->click();
        QVERIFY2(spy.last().startsWith(" TOUR DETAILS MODIFICATION SUCCESSFULLY UPDATED ...."),
                 qPrintable(spy.texts().join(" | ")));
        QCOMPARE(w.tourRow(2).drvAllowance.toString(), amount);
    }

    // The note's charge and the amount its deduction is on, typed key by key, left and saved: the amount
    // shown and stored is the amount typed, paise and all.
    void amountTypedAndSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed"); // what the box holds before it is left
        for (const char *keys : TypedAmount::Keys) {
            const QString typed = TypedAmount::shown(keys);
            QTest::addRow("txt_ExtChrg \"%s\"", keys) << "txt_ExtChrg"
                                                      << "EXT_AMOUNT" << keys << typed;
            QTest::addRow("txt_Disc_OnAmt \"%s\"", keys) << "txt_Disc_OnAmt"
                                                         << "DISC_ONAMOUNT" << keys << typed;
        }
    }
    void amountTypedAndSaved()
    {
        QFETCH(QString, name);
        QFETCH(QString, column);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        const QString amount = Money::parse(typed)->toString();
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        Reports::setPreviewHook([](const Reports::ReportDocument &) {});
        MessageSpy spy;
        frm_ANCP04 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        lookUp(w, "40");
        QLineEdit *b = box(&w, qPrintable(name));
        TypedAmount::typeAndLeave(b, keys);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(b->text(), amount); // written as the note prints it
        spy.clear();
        w.button(3)->trigger();
        QVERIFY2(spy.last().startsWith("GENERATION OF ADVICE NOTE CREDIT POSTING SUCCESSFULLY DONE ...."),
                 qPrintable(spy.texts().join(" | ")));
        QCOMPARE(
            Money::fromVariant(Db::scalar(t.db(), "SELECT " + column +
                                                      " FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP04' "
                                                      "AND IN_DOCNO = 40"))
                .toString(),
            amount);
    }

    void saveLocksPrintsAndRefusesASecondCredit()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        MessageSpy spy;
        frm_ANCP04 w;
        frm_ANCP04 other; // another workstation's window on the same invoice, looked up first
        lookUp(other, "40");
        lookUp(w, "40");
        box(&w, "txt_ExtChrg")->setText("150");
        const auto *grid = w.findChild<GridView *>("Grid1");
        const QList<QStringList> shownBefore = {rowTexts(grid, 0), rowTexts(grid, 1)};
        QCOMPARE(shownBefore.at(0).mid(6, 4), (QStringList{"1500.00", "1800.00", "-300.00", "Y"}));
        // The box is changed without Enter: the note is still made for the invoice the lookup found.
        box(&w, "txt_InvNO")->setText("41");
        w.button(3)->trigger();
        QVERIFY2(spy.records.size() >= 2, qPrintable(spy.texts().join("|")));
        QVERIFY(
            spy.records.at(0).text.startsWith("ARE YOU ABOUT GENERATE ADVICE NOTE CREDIT POSTING FOR ....\r\n"
                                              " INVOICE NO : 40\r\n"));
        QVERIFY(spy.records.at(0).text.contains(" GRAND TOTAL : 4487.00\r\n"));
        QCOMPARE(spy.last(),
                 QString("GENERATION OF ADVICE NOTE CREDIT POSTING SUCCESSFULLY DONE ....\r\n"
                         " INVOICE NO : 40\r\n INVOICE DT : 06/07/2026\r\n INVOICE AMOUNT : 5000.00\r\n"
                         " TOTAL AMOUNT : 4336.88\r\n EXT AMOUNT : 150.00\r\n"
                         " DEDUCTION AMOUNT : 0.00\r\n GRAND TOTAL : 4487.00"));
        QCOMPARE(box(&w, "txt_InvNO")->text(), QString("40"));
        QCOMPARE(labelText(&w, "lbl_DocNO"), QString(" 1"));
        QCOMPARE(labelText(&w, "lbl_DocStatus"), QString(" APPRV"));
        QVERIFY(!w.button(3)->isEnabled());
        QVERIFY(w.button(6)->isEnabled());
        QVERIFY(box(&w, "txt_ExtChrg")->isReadOnly());
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed.first().texts().contains("4487.00"));
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP04' "
                                    "AND IN_DOCNO = 40 AND TOTL_BALAMT IS NOT NULL")
                     .toInt(),
                 1);
        grab(&w, "frm_ANCP04_saved");

        // The other window still shows the invoice as new; its save is refused and writes nothing.
        spy.clear();
        other.button(3)->trigger();
        QCOMPARE(spy.last(), Advice::AlreadyCredited);
        QCOMPARE(
            Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP04'").toInt(),
            1);

        // New: unlocked and empty, the invoice number kept; Enter brings the saved note back, locked.
        w.button(2)->trigger();
        QCOMPARE(labelText(&w, "lbl_DocStatus"), QString());
        QVERIFY(w.button(3)->isEnabled());
        QVERIFY(!box(&w, "txt_ExtChrg")->isReadOnly());
        QCOMPARE(box(&w, "txt_InvNO")->text(), QString("40"));
        lookUp(w, "40");
        QCOMPARE(labelText(&w, "lbl_DocStatus"), QString(" APPRV"));
        QCOMPARE(box(&w, "txt_ExtChrg")->text(), QString("150.00"));
        // The saved note shows what it showed before the save: the customer's rate and what was billed too.
        for (int r = 0; r < 2; ++r)
            QCOMPARE(rowTexts(grid, r).mid(1, 36), shownBefore.at(r).mid(1, 36));
        QCOMPARE(cell(&w, "Grid2", 0, 1), QString("1"));
        QCOMPARE(labelText(&w, "lbl_GrandTotal"), QString(" 4487.00"));
    }

    void saveRefusesUnpricedTours()
    {
        TestDb t;
        REQUIRE_DB(t);
        AdviceFixture::seed(t.db());
        AdviceFixture::addUnpricedLine(t.db());
        MessageSpy spy;
        frm_ANCP04 w;
        w.button(3)->trigger();
        QCOMPARE(spy.last(), Advice::NoInvoice);
        QVERIFY(box(&w, "txt_InvNO")->hasFocus() || !w.isVisible());
        lookUp(w, "40");
        const auto *grid = w.findChild<GridView *>("Grid1");
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->rows()->data(grid->rows()->index(0, 2), Qt::ToolTipRole).toString(),
                 QString("NO OWNER RATE IN RATE CHART 2"));
        QCOMPARE(grid->rows()->data(grid->rows()->index(0, 2), Qt::BackgroundRole).value<QColor>(),
                 colorFromBgr(0x8080FF));
        spy.clear();
        w.button(3)->trigger();
        QCOMPARE(spy.records.size(), 1); // refused before the question
        QVERIFY(spy.last().contains(" TOUR ID : 13, DT : 06/07/2026, OUT - NO OWNER RATE IN RATE CHART 2"));
        QCOMPARE(labelText(&w, "lbl_DocNO"), QString(" 0"));
    }
};

VORANTIK_TEST(TestAdviceWindow)
#include "tst_advice_window.moc"
