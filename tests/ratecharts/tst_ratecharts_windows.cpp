#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "common/typedamount.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "ratechart_fixture.h"
#include "ratecharts/frm_RateChart_1_Customer.h"
#include "ratecharts/frm_RateChart_2_Customer.h"
#include "ratecharts/frm_RateChart_2_Details.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/gridview.h"
#include "shell/picker.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

static std::unique_ptr<RateChartPartyWindow> partyWindow(int chart)
{
    if (chart == 2)
        return std::make_unique<frm_RateChart_2_Customer>();
    return std::make_unique<frm_RateChart_1_Customer>();
}

/// The party window of the chart with its party looked up, and its entry window opened by button 2.
struct OpenChart
{
    std::unique_ptr<RateChartPartyWindow> party;
    RateChartDetailsWindow *details = nullptr;

    explicit OpenChart(int chart)
    {
        party = partyWindow(chart);
        party->show();
        party->txt_CustID->setText(QString::number(ChartFixture::partyOf(chart)));
        party->Show_CustomerRecord();
        party->button(2)->trigger();
        details = party->detailsWindow();
    }
    void choose(QComboBox *list, const QString &text) const { list->setCurrentIndex(list->findText(text)); }
    void chooseCombination(const QString &brand, const QString &fuel, const QString &tour) const
    {
        choose(details->Cmb_VehBrand, brand);
        choose(details->Cmb_FuelType, fuel);
        choose(details->Cmb_TourType, tour);
    }
    QString cell(const GridView *grid, int row, int column) const { return grid->text(row, column); }
};

static void addCharts()
{
    QTest::addColumn<int>("chart");
    QTest::newRow("chart 1") << 1;
    QTest::newRow("chart 2") << 2;
}

class TestRateChartWindows : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0))); }
    void cleanup() { Clock::setFixed(QDateTime()); }

    // What the windows of the two charts differ in, from the one implementation.
    void chartDifferences_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<QString>("partyName");
        QTest::addColumn<QString>("partyCaption");
        QTest::addColumn<QString>("detailsCaption");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("partyColumns");
        QTest::addColumn<int>("entryColumns");
        QTest::addColumn<QString>("partyColumn7");
        QTest::addColumn<QString>("distFixedCaption");
        QTest::addColumn<bool>("slabInputs");
        QTest::newRow("chart 1") << 1 << "frm_RateChart_1_Customer"
                                 << "HIRING RATE CHART - 1 FOR CUSTOMER"
                                 << "RATE CHART - 1 DETAILS"
                                 << " ACME TRAVELS"
                                 << " " << 27 << 27 << "MILEAGE"
                                 << "FREE DISTANCE UPTO" << true;
        QTest::newRow("chart 2") << 2 << "frm_RateChart_2_Customer"
                                 << "HIRING RATE CHART - 2  FOR VEHICLE OWNER"
                                 << "RATE CHART - 2  DETAILS"
                                 << " RAVI MOTORS"
                                 << " ravi@example.in" << 19 << 20 << "TOUR RATE /-"
                                 << "RATE IS FIXED FOR DISTANCE UPTO " << false;
    }
    void chartDifferences()
    {
        QFETCH(int, chart);
        QFETCH(QString, partyName);
        QFETCH(QString, partyCaption);
        QFETCH(QString, detailsCaption);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(int, partyColumns);
        QFETCH(int, entryColumns);
        QFETCH(QString, partyColumn7);
        QFETCH(QString, distFixedCaption);
        QFETCH(bool, slabInputs);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        OpenChart w(chart);
        QCOMPARE(w.party->objectName(), partyName);
        QCOMPARE(w.party->windowTitle(), partyCaption);
        QCOMPARE(w.party->lbl_CustName->text(), name);
        QCOMPARE(w.party->lbl_EmailAddress->text(), email); // a null e-mail shows a single blank
        QCOMPARE(w.party->Grid1->columns().size(), partyColumns);
        QCOMPARE(w.party->Grid1->columns().at(7).caption, partyColumn7);
        QVERIFY(w.details);
        QCOMPARE(w.details->windowTitle(), detailsCaption);
        QCOMPARE(w.details->Grid1->columns().size(), entryColumns);
        QCOMPARE(w.details->Chk_DF->text(), distFixedCaption);
        QCOMPARE(w.details->Chk_DFR != nullptr, slabInputs);
        for (const char *box :
             {"txt_KMRate2", "txt_DrvAllowance", "txt_MChrg", "txt_LubeLT", "txt_LubeKM", "txt_LubeRate"})
            QCOMPARE(w.details->box(box) != nullptr, slabInputs);

        // A fresh entry window: the party with a leading blank, a new row, nothing chosen, the reset values.
        QCOMPARE(w.details->lbl_CustID->text(), " " + QString::number(ChartFixture::partyOf(chart)));
        QCOMPARE(w.details->lbl_CustName->text(), name);
        QCOMPARE(w.details->lbl_ChartID->text(), QString(" 0"));
        QCOMPARE(w.details->lbl_BrandID->text(), QString(" 0"));
        QCOMPARE(w.details->lbl_FuelID->text(), QString(" 0"));
        QCOMPARE(w.details->lbl_TourTypeID->text(), QString("0"));
        QCOMPARE(w.details->lbl_ShortCode->text(), QString());
        QCOMPARE(w.details->box("txt_FuelRate")->text(), QString("0.00"));
        QCOMPARE(w.details->box("txt_Mileage")->text(), QString("0"));
        QCOMPARE(w.details->box("txt_Distance")->text(), QString("0"));
        QVERIFY(!w.details->Chk_WPFD->isChecked());
        // The empty list: one line of default texts under the headers.
        QCOMPARE(w.details->Grid1->rowCount(), 1);
        QCOMPARE(w.cell(w.details->Grid1, 0, 6), QString("0.00"));
        QCOMPARE(w.cell(w.details->Grid1, 0, 9), QString("N"));
        QCOMPARE(w.cell(w.details->Grid1, 0, 2), QString());
    }

    void partyLookup()
    {
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        RateCharts::RateRow row = ChartFixture::makeRow(1, 1, 1, 1);
        RateCharts::saveRow(RateCharts::chartKind(1), row, t.db());
        frm_RateChart_1_Customer w;
        MessageSpy spy;
        w.button(2)->trigger(); // before any lookup: nothing
        QVERIFY(!w.detailsWindow());

        w.txt_CustID->setText(" 101");
        QTest::keyClick(w.txt_CustID, Qt::Key_Return);
        QCOMPARE(w.lbl_CustName->text(), QString(" ACME TRAVELS"));
        QCOMPARE(w.lbl_Phone1->text(), QString(" 9876543210"));
        QCOMPARE(w.lbl_Address->text(), QString(" 12 MG ROAD, PUNE"));
        QVERIFY(w.button(2)->isEnabled());
        QCOMPARE(w.Grid1->dataRowCount(), 1);

        // An unknown or empty code: labels blank, no entry window, the rows of before stay, no message.
        for (const QString &code : {QString("999"), QString()}) {
            w.txt_CustID->setText(code);
            w.Show_CustomerRecord();
            QCOMPARE(w.lbl_CustName->text(), QString());
            QVERIFY(!w.button(2)->isEnabled());
            QCOMPARE(w.Grid1->dataRowCount(), 1);
        }
        QVERIFY(spy.records.isEmpty());

        // The entry window works on the party that was looked up: a changed code has to be looked up first.
        w.txt_CustID->setText("101");
        w.Show_CustomerRecord();
        w.show();
        QTest::keyClick(w.txt_CustID, Qt::Key_End);
        QTest::keyClicks(w.txt_CustID, "2");
        QVERIFY(!w.button(2)->isEnabled());
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY(!w.detailsWindow());
    }

    void pickerHandsBack_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("code");
        QTest::newRow("customer picker") << 1 << "frm_SearchCustomer" << 2;
        QTest::newRow("owner picker") << 2 << "frm_Search_VehicleOwner" << 9;
    }
    void pickerHandsBack()
    {
        QFETCH(int, chart);
        QFETCH(QString, picker);
        QFETCH(int, code);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        RateCharts::RateRow row = ChartFixture::makeRow(chart, 1, 1, 1);
        RateCharts::saveRow(RateCharts::chartKind(chart), row, t.db());
        auto w = partyWindow(chart);
        w->Cmd_Src->click(); // the picker is not in this test: only its caller code is set
        QCOMPARE(int(chart == 1 ? Login().SrcCust_Caller : Login().SrcVO_Caller), code);
        QCOMPARE(Picker::handBack(picker, qint16(code), QString::number(ChartFixture::partyOf(chart))),
                 Picker::Outcome::HandedBack);
        QVERIFY(!w->lbl_CustName->text().trimmed().isEmpty());
        QVERIFY(w->button(2)->isEnabled());
        QCOMPARE(w->Grid1->dataRowCount(), 1);
        QCOMPARE(w->Grid1->text(0, RateChartGrid::CodeColumn), QString("1"));
    }

    void saveShowChange_data() { addCharts(); }
    void saveShowChange()
    {
        QFETCH(int, chart);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        OpenChart w(chart);
        RateChartDetailsWindow *d = w.details;
        QVERIFY(QTest::qWaitForWindowActive(d));
        w.chooseCombination("INNOVA AC", "DIESEL", "AIRPORT");
        QCOMPARE(d->lbl_BrandID->text(), QString(" 1"));
        QCOMPARE(d->lbl_FuelID->text(), QString(" 1"));
        QCOMPARE(d->lbl_TourTypeID->text(), QString(" 2"));
        QCOMPARE(d->lbl_ShortCode->text(), QString(" AIR"));
        d->box("txt_TourRate")->setText("1500");
        d->box("txt_KMRate")->setText("12.5");
        d->box("txt_Mileage")->setText("11.5");
        if (chart == 1)
            d->box("txt_LubeRate")->setText("150");

        const QString party = chart == 1 ? " CUSTOMER : ACME TRAVELS" : " VO NAME : RAVI MOTORS";
        const QString combination =
            party + "\r\n VEHICLE : INNOVA AC\r\n FUEL TYPE : DIESEL\r\n TOUR TYPE : AIRPORT";
        {
            MessageSpy spy;
            QTest::keyClick(d, Qt::Key_F3);
            QCOMPARE(
                spy.texts(),
                QStringList(
                    {QString("YOU ARE ABOUT TO UPDATE CHART - %1 FORMAT FOR ...\r\n").arg(chart) +
                         combination + "\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?",
                     QString("UPDATION OF CHART - %1 FORMAT SUCCESSFULLY DONE FOR ...\r\n CHART ID : 1\r\n")
                             .arg(chart) +
                         combination}));
            QCOMPARE(int(spy.records.first().kind), int(Msg::Kind::Question));
        }
        // The saved row is shown again, and both lists hold it.
        QCOMPARE(d->lbl_ChartID->text(), QString(" 1"));
        QCOMPARE(d->box("txt_TourRate")->text(), QString("1500.00"));
        QCOMPARE(d->box("txt_KMRate")->text(), QString("12.50"));
        QCOMPARE(d->box("txt_Mileage")->text(), QString("11.5"));
        if (chart == 1)
            QCOMPARE(d->box("txt_LubeRate")->text(), QString("150")); // as stored, unlike the other amounts
        QCOMPARE(d->lbl_CreatedOn->text(), QString(" 05/03/2024 - ADMINISTRATOR"));
        QCOMPARE(d->lbl_UpdateOn->text(), QString(" 05/03/2024 - ADMINISTRATOR"));
        for (GridView *grid : {d->Grid1, w.party->Grid1}) {
            QCOMPARE(grid->rowCount(), 2);
            QCOMPARE(w.cell(grid, 0, 1), QString("1"));
            QCOMPARE(w.cell(grid, 0, 3), QString("AIR"));
            QCOMPARE(w.cell(grid, 1, 2), QString()); // the empty last line
        }

        // New Record, then the row brought back from the list and changed.
        QTest::keyClick(d, Qt::Key_F2);
        QCOMPARE(d->lbl_ChartID->text(), QString(" 0"));
        QCOMPARE(d->box("txt_TourRate")->text(), QString("0.00"));
        QCOMPARE(d->Grid1->rowCount(), 2);
        d->pickGridRow(1); // the empty line holds no row
        QCOMPARE(d->lbl_ChartID->text(), QString(" 0"));
        d->pickGridRow(0);
        QCOMPARE(d->lbl_ChartID->text(), QString(" 1"));
        QCOMPARE(d->Cmb_VehBrand->currentText(), QString("INNOVA AC"));
        QCOMPARE(d->lbl_TourTypeID->text(), QString(" 2"));
        QCOMPARE(d->box("txt_TourRate")->text(), QString("1500.00"));
        Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
        d->box("txt_TourRate")->setText("1750");
        {
            MessageSpy spy;
            d->Save_Record();
            QCOMPARE(spy.records.size(), 2);
        }
        QCOMPARE(Money::fromVariant(
                     Db::scalar(t.db(), QString("SELECT TOUR_RATE FROM M_TBL_CHART_%1").arg(chart))),
                 Money::fromText("1750"));
        QCOMPARE(ChartFixture::rowCount(chart, t.db()), 1);
        QCOMPARE(w.cell(w.party->Grid1, 0, chart == 1 ? 8 : 7), QString("1750.00"));
        QCOMPARE(d->lbl_UpdateOn->text(), QString(" 06/03/2024 - ADMINISTRATOR"));
        QCOMPARE(d->lbl_CreatedOn->text(), QString(" 05/03/2024 - ADMINISTRATOR"));
    }

    // As a user works: the party window opened from the main window, the code typed and Enter, F2, a row
    // typed and saved with F3; the party's list shows every saved row at once, the second one too.
    void listsRefreshFromTheMainWindow_data() { addCharts(); }
    void listsRefreshFromTheMainWindow()
    {
        QFETCH(int, chart);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        registerAllWindows();
        MessageSpy spy;
        auto main = std::make_unique<MDI_VORANTIK>();
        main->show();
        auto *party = qobject_cast<RateChartPartyWindow *>(
            main->openWindow(chart == 1 ? "frm_RateChart_1_Customer" : "frm_RateChart_2_Customer"));
        QVERIFY(party);
        party->txt_CustID->setFocus();
        QTest::keyClicks(party->txt_CustID, QString::number(ChartFixture::partyOf(chart)));
        QTest::keyClick(party->txt_CustID, Qt::Key_Return);
        QVERIFY2(party->button(2)->isEnabled(), qPrintable(spy.texts().join("|")));
        party->button(2)->trigger();
        RateChartDetailsWindow *d = party->detailsWindow();
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const int before = party->Grid1->rowCount();
        for (const char *tour : {"AIRPORT", "LOCAL"}) {
            d->Cmb_VehBrand->setCurrentIndex(d->Cmb_VehBrand->findText("INNOVA AC"));
            d->Cmb_FuelType->setCurrentIndex(d->Cmb_FuelType->findText("DIESEL"));
            d->Cmb_TourType->setCurrentIndex(d->Cmb_TourType->findText(tour));
            d->box("txt_TourRate")->setText("1500");
            d->box("txt_Mileage")->setText("11.5");
            QTest::keyClick(d, Qt::Key_F3);
            QTest::keyClick(d, Qt::Key_F2);
        }
        QCOMPARE(before, 1);
        QCOMPARE(ChartFixture::rowCount(chart, t.db()), 2);
        QCOMPARE(columnTexts(party->Grid1, 3), (QStringList{"AIR", "LOC"}));
        QCOMPARE(columnTexts(d->Grid1, 3), (QStringList{"AIR", "LOC"}));
        d->close();
        main->close();
    }

    // The entry window works on the party it is handed, refuses with the focus on the input, and tells its
    // opener of each save.
    void entryWindowTakesItsParty()
    {
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        const qint64 owner = ChartFixture::partyOf(2);
        frm_RateChart_2_Details d(RateChartParty{owner, "RAVI MOTORS"}, nullptr);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.lbl_CustID->text(), " " + QString::number(owner));
        QCOMPARE(d.lbl_CustName->text(), QString(" RAVI MOTORS"));
        QSignalSpy saved(&d, &RateChartDetailsWindow::saved);
        MessageSpy spy;
        d.box("txt_TourRate")->setFocus();
        d.Save_Record();
        QCOMPARE(spy.texts(), QStringList{"PLEASE SELECT VEHICLE BRAND FROM THE LIST ...."});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.Cmb_VehBrand));
        QCOMPARE(saved.size(), 0);

        d.Cmb_VehBrand->setCurrentIndex(d.Cmb_VehBrand->findText("INNOVA AC"));
        d.Cmb_FuelType->setCurrentIndex(d.Cmb_FuelType->findText("DIESEL"));
        d.Cmb_TourType->setCurrentIndex(d.Cmb_TourType->findText("AIRPORT"));
        d.box("txt_TourRate")->setText("1500");
        d.Save_Record();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().first().toLongLong(), qint64(1));
        QCOMPARE(Db::scalar(t.db(), "SELECT VO_ID FROM M_TBL_CHART_2").toLongLong(), owner);
        QCOMPARE(columnTexts(d.Grid1, RateChartGrid::CodeColumn), QStringList{"1"});
    }

    void existingCombinationAsks_data() { addCharts(); }
    void existingCombinationAsks()
    {
        QFETCH(int, chart);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        RateCharts::RateRow existing = ChartFixture::makeRow(chart, 1, 1, 1, "1500");
        RateCharts::saveRow(RateCharts::chartKind(chart), existing, t.db());
        OpenChart w(chart);
        w.chooseCombination("INNOVA AC", "DIESEL", "LOCAL");
        w.details->box("txt_TourRate")->setText("900");
        const auto tourRate = [&] {
            return Money::fromVariant(
                Db::scalar(t.db(), QString("SELECT TOUR_RATE FROM M_TBL_CHART_%1").arg(chart)));
        };
        {
            MessageSpy spy;
            spy.answers = {true, false};
            w.details->Save_Record();
            QCOMPARE(spy.records.size(), 2);
            QVERIFY(spy.last().startsWith("CHART ID : 1 ALREADY HOLDS THE RATES OF ...\r\n"));
            QVERIFY(spy.last().endsWith("\r\n REPLACE THEM WITH THE RATES SHOWN (Y/N) ?"));
        }
        QCOMPARE(tourRate(), Money::fromText("1500"));
        QCOMPARE(w.details->lbl_ChartID->text(), QString(" 0"));
        {
            MessageSpy spy;
            spy.answers = {true, true};
            w.details->Save_Record();
            QCOMPARE(spy.records.size(), 3);
            QVERIFY(spy.last().contains("\r\n CHART ID : 1\r\n"));
        }
        QCOMPARE(tourRate(), Money::fromText("900"));
        QCOMPARE(ChartFixture::rowCount(chart, t.db()), 1);
        QCOMPARE(w.details->lbl_ChartID->text(), QString(" 1"));
    }

    void refusedSave()
    {
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        OpenChart w(1);
        QVERIFY(QTest::qWaitForWindowActive(w.details));
        MessageSpy spy;
        w.details->Save_Record();
        QCOMPARE(spy.texts(), QStringList({"PLEASE SELECT VEHICLE BRAND FROM THE LIST ...."}));
        QCOMPARE(QApplication::focusWidget(), w.details->Cmb_VehBrand);

        w.chooseCombination("TEMPO", "PETROL", "LOCAL");
        w.details->Chk_WPFD->setChecked(true);
        spy.clear();
        w.details->Save_Record();
        QCOMPARE(spy.texts(), QStringList({"IF WPFD IS TRUE THEN MILEAGE IS NECESSARY ..."}));
        QCOMPARE(QApplication::focusWidget(), w.details->box("txt_Mileage"));

        // A box emptied and saved without leaving it is no number: said so, nothing written.
        w.details->box("txt_Mileage")->setText("14");
        w.details->box("txt_OTRate")->setText("");
        spy.clear();
        w.details->Save_Record();
        QCOMPARE(spy.texts(), QStringList({"PLEASE ENTER A VALID NUMBER IN OVERTIME RATE ...."}));
        QCOMPARE(ChartFixture::rowCount(1, t.db()), 0);

        // Answering No leaves the table, the counter and the window as they were.
        w.details->box("txt_OTRate")->setText("0.00");
        spy.clear();
        spy.answers = {false};
        w.details->Save_Record();
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(ChartFixture::rowCount(1, t.db()), 0);
        QVERIFY(!Db::scalar(t.db(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'CHART-1'").isValid());
        QCOMPARE(w.details->lbl_ChartID->text(), QString(" 0"));
    }

    void inputs_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("amount: a point first is 0., two places") << 1 << "txt_TourRate"
                                                                 << ".12.5.0x"
                                                                 << "0.12";
        QTest::newRow("amount: one point, two places") << 1 << "txt_TourRate"
                                                       << "12.5.0x"
                                                       << "12.50";
        QTest::newRow("mileage takes no letters") << 2 << "txt_Mileage"
                                                  << "1a2.5"
                                                  << "12.5";
        // The whole figures keep a typed point for their refusal by caption: the digits behind it never join.
        QTest::newRow("distance keeps the point") << 1 << "txt_Distance"
                                                  << "12.5"
                                                  << "12.5";
        QTest::newRow("working hours keep the point") << 2 << "txt_WrkHrs"
                                                      << "8.5"
                                                      << "8.5";
        QTest::newRow("lube litres keep the point") << 1 << "txt_LubeLT"
                                                    << "2.5"
                                                    << "2.5";
        QTest::newRow("zeros behind the point go") << 1 << "txt_LubeLT"
                                                   << "25.00"
                                                   << "25";
        QTest::newRow("maintenance drops a point with no paise") << 1 << "txt_MChrg"
                                                                 << "250."
                                                                 << "250";
        QTest::newRow("a value stays as typed") << 1 << "txt_KMRate"
                                                << "12"
                                                << "12";
        QTest::newRow("amount left empty") << 1 << "txt_FuelRate"
                                           << ""
                                           << "0.00";
        QTest::newRow("maintenance left empty") << 1 << "txt_MChrg"
                                                << ""
                                                << "0";
        QTest::newRow("lube rate left empty") << 1 << "txt_LubeRate"
                                              << ""
                                              << "0";
        QTest::newRow("mileage left empty") << 2 << "txt_Mileage"
                                            << ""
                                            << "0";
    }
    void inputs()
    {
        QFETCH(int, chart);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy; // the refusal of a point in a whole figure
        ChartFixture::seed(t.db());
        OpenChart w(chart);
        QVERIFY(QTest::qWaitForWindowActive(w.details));
        QLineEdit *b = w.details->box(box);
        b->setFocus();
        b->clear();
        QTest::keyClicks(b, typed);
        QTest::keyClick(b, Qt::Key_Return); // Enter moves on, and the box is left
        QVERIFY(!b->hasFocus());
        QCOMPARE(b->text(), expected);
    }

    // A rate typed key by key, left and saved: the amount shown and stored is the amount typed, paise and
    // all.
    void amountTypedAndSaved_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown"); // once left
        QTest::addColumn<QString>("saved");
        // A rate is shown as typed; the lubricant rate, shown as stored, is typed in the same way.
        const struct
        {
            int chart;
            const char *box;
            const char *column;
        } rates[] = {{1, "txt_TourRate", "TOUR_RATE"},
                     {1, "txt_KMRate", "KILO_RATE"},
                     {1, "txt_LubeRate", "LUBE_RATE"},
                     {2, "txt_FuelRate", "FUL_RATE"},
                     {2, "txt_NHoldRate", "NIGHT_HOLD_RATE"}};
        for (const char *keys : TypedAmount::Keys) {
            const QString typed = TypedAmount::shown(keys);
            for (const auto &r : rates)
                QTest::addRow("chart %d %s \"%s\"", r.chart, r.box, keys)
                    << r.chart << r.box << r.column << keys << typed << Money::parse(typed)->toString();
        }
        // The maintenance charge is kept in whole rupees: a whole amount is taken as typed, zeros behind the
        // point among them (paise are refused before anything is written: tst_amountboxes).
        for (const char *keys : {"1940", "3086.00"})
            QTest::addRow("chart 1 txt_MChrg \"%s\"", keys)
                << 1 << "txt_MChrg"
                << "MAINTENANCE_CHRG" << keys << keys << Money::parse(keys)->toString();
    }
    void amountTypedAndSaved()
    {
        QFETCH(int, chart);
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, saved);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        OpenChart w(chart);
        QVERIFY(QTest::qWaitForWindowActive(w.details));
        w.chooseCombination("INNOVA AC", "DIESEL", "AIRPORT");
        if (box != "txt_TourRate")
            w.details->box("txt_TourRate")->setText("1500.00"); // the one rate chart 2 cannot save without
        QLineEdit *b = w.details->box(box);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, keys);
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY(!b->hasFocus());
        QCOMPARE(b->text(), shown); // a rate stays as typed
        MessageSpy spy;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QVERIFY2(ChartFixture::rowCount(chart, t.db()) == 1, qPrintable(spy.texts().join(" | ")));
        QCOMPARE(Money::fromVariant(
                     Db::scalar(t.db(), QString("SELECT %1 FROM M_TBL_CHART_%2").arg(column).arg(chart)))
                     .toString(),
                 saved);
    }

    // A quantity typed key by key, left and saved: a whole one (litres, km, hours of the chart) refuses a
    // fraction by its caption and nothing is saved, the focus back in the box and the text as typed; the
    // mileage keeps its two places.
    void quantityTypedAndSaved_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::addColumn<QString>("saved");
        const struct
        {
            int chart;
            const char *box;
            const char *column;
            const char *caption;
        } whole[] = {{1, "txt_LubeLT", "LUBE_LT", "LUBE QTY IN LT"},
                     {1, "txt_Distance", "DIST_UPTO", "DISTANCE ( KM )"},
                     {2, "txt_WrkHrs", "WRK_HRS", "WORKING HOURS"}};
        for (const auto &w : whole) {
            for (const char *keys : {"1.5", "3.5", "45.5", "2.5"})
                QTest::addRow("chart %d %s \"%s\"", w.chart, w.box, keys)
                    << w.chart << w.box << w.column << keys
                    << QString(w.caption) + " MUST BE A WHOLE NUMBER ...."
                    << "";
            QTest::addRow("chart %d %s \"455\"", w.chart, w.box) << w.chart << w.box << w.column << "455"
                                                                 << ""
                                                                 << "455.00";
        }
        for (const char *keys : {"1.5", "3.5", "45.5", "2.5", "455"})
            QTest::addRow("chart 2 txt_Mileage \"%s\"", keys)
                << 2 << "txt_Mileage"
                << "MILEAGE_DIST" << keys << "" << Money::parse(keys)->toString();
    }
    void quantityTypedAndSaved()
    {
        QFETCH(int, chart);
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, keys);
        QFETCH(QString, refusal);
        QFETCH(QString, saved);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        OpenChart w(chart);
        QVERIFY(QTest::qWaitForWindowActive(w.details));
        w.chooseCombination("INNOVA AC", "DIESEL", "AIRPORT");
        w.details->box("txt_TourRate")->setText("1500.00");
        MessageSpy spy;
        QLineEdit *b = w.details->box(box);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, keys);
        QTest::keyClick(b, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        if (!refusal.isEmpty()) {
            QTRY_COMPARE(spy.texts(), QStringList{refusal});
            QTRY_VERIFY(b->hasFocus());
            QCOMPARE(b->text(), keys);
            QCOMPARE(ChartFixture::rowCount(chart, t.db()), 0);
            return;
        }
        QVERIFY2(ChartFixture::rowCount(chart, t.db()) == 1, qPrintable(spy.texts().join(" | ")));
        QCOMPARE(Money::fromVariant(
                     Db::scalar(t.db(), QString("SELECT %1 FROM M_TBL_CHART_%2").arg(column).arg(chart)))
                     .toString(),
                 saved);
    }

    // Enter on a check box or the grid moves on as on the boxes, and leaves a box's tick as it was.
    void enterMovesOnFromCheckBoxesAndGrid()
    {
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        OpenChart w(1);
        QVERIFY(QTest::qWaitForWindowActive(w.details));
        const QList<QWidget *> fields = {w.details->Chk_WPFD, w.details->Chk_DF, w.details->Chk_DFR,
                                         w.details->Grid1};
        for (QWidget *field : fields) {
            field->setFocus();
            QCOMPARE(QApplication::focusWidget(), field);
            auto *box = qobject_cast<QCheckBox *>(field);
            const bool ticked = box && box->isChecked();
            QTest::keyClick(field, Qt::Key_Return);
            QWidget *now = QApplication::focusWidget();
            QVERIFY2(now && now != field && !field->isAncestorOf(now), qPrintable(field->objectName()));
            if (box)
                QCOMPARE(box->isChecked(), ticked);
        }
    }

    void distanceCheckBoxes()
    {
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        // Chart 1: free distance and rate slab are never ticked together.
        OpenChart one(1);
        one.details->Chk_DF->setChecked(true);
        one.details->Chk_DFR->setChecked(true);
        QVERIFY(!one.details->Chk_DF->isChecked());
        one.details->Chk_DF->setChecked(true);
        QVERIFY(!one.details->Chk_DFR->isChecked());
        one.details->Chk_DF->setChecked(false);
        QVERIFY(!one.details->Chk_DFR->isChecked());

        // Chart 2: the distance is 0 and locked unless the rate is fixed for a distance.
        OpenChart two(2);
        QLineEdit *distance = two.details->box("txt_Distance");
        QVERIFY(distance->isReadOnly());
        QCOMPARE(distance->text(), QString("0"));
        two.details->Chk_DF->setChecked(true);
        QVERIFY(!distance->isReadOnly());
        distance->setText("120");
        two.details->Chk_DF->setChecked(false);
        QVERIFY(distance->isReadOnly());
        QCOMPARE(distance->text(), QString("0"));
        // A stored distance is shown over the lock's 0.
        RateCharts::RateRow row = ChartFixture::makeRow(2, 3, 2, 1);
        row.distFixed = "Y";
        row.distUpto = 80;
        RateCharts::saveRow(RateCharts::chartKind(2), row, t.db());
        two.details->Load_Grid1();
        two.details->pickGridRow(0);
        QCOMPARE(distance->text(), QString("80"));
        QVERIFY(!distance->isReadOnly());
        two.details->button(2)->trigger();
        QVERIFY(distance->isReadOnly());
        QCOMPARE(distance->text(), QString("0"));
    }

    void listLines_data() { addCharts(); }
    void listLines()
    {
        QFETCH(int, chart);
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        for (auto [brand, tour] : {std::pair{3, 1}, {1, 2}, {1, 1}}) {
            RateCharts::RateRow r = ChartFixture::makeRow(chart, brand, 1, tour);
            r.pickupRate = Money::fromText("12.5");
            RateCharts::saveRow(RateCharts::chartKind(chart), r, t.db());
        }
        OpenChart w(chart);
        // Three rows: numbered 1 to 3 by tour short code then brand, and one empty line after them.
        for (GridView *grid : {w.party->Grid1, w.details->Grid1}) {
            QCOMPARE(grid->rowCount(), 4);
            QStringList lines;
            for (int r = 0; r < 3; ++r)
                lines << w.cell(grid, r, 1) + " " + w.cell(grid, r, 3) + " " + w.cell(grid, r, 4);
            QCOMPARE(lines, QStringList({"1 AIR INNOVA AC", "2 LOC INNOVA AC", "3 LOC TEMPO"}));
            QCOMPARE(w.cell(grid, 3, 2), QString());
            const QStringList header = grid->rows()->exportRows().first();
            const int pickup = header.indexOf("P. RATE /-");
            QCOMPARE(w.cell(grid, 0, pickup), QString("12.50"));
            QCOMPARE(w.cell(grid, 0, header.indexOf("HOLD RATE")), QString("0.00"));
            QCOMPARE(w.cell(grid, 0, header.indexOf("CREATED ON - BY ")),
                     QString("05/03/2024 - ADMINISTRATOR"));
            QCOMPARE(w.cell(grid, 0, header.indexOf("W.P.F.D")), QString("N"));
        }
        // Another party with one row leaves exactly that row and the empty line.
        RateCharts::RateRow r = ChartFixture::makeRow(chart, 2, 2, 2);
        r.partyId = ChartFixture::partyOf(chart) + 1;
        RateCharts::saveRow(RateCharts::chartKind(chart), r, t.db());
        w.party->txt_CustID->setText(QString::number(r.partyId));
        w.party->Show_CustomerRecord();
        QCOMPARE(w.party->Grid1->rowCount(), 2);
        QCOMPARE(w.cell(w.party->Grid1, 0, 4), QString("DZIRE AC"));
    }

    void rowThatCannotBeShown()
    {
        TestDb t;
        REQUIRE_DB(t);
        ChartFixture::seed(t.db());
        RateCharts::RateRow row = ChartFixture::makeRow(1, 2, 1, 1);
        RateCharts::saveRow(RateCharts::chartKind(1), row, t.db());
        OpenChart w(1);
        Db::exec(t.db(), "DELETE FROM MST_VEHICLEBRANDTYPE WHERE VEH_BRANDID = 2");
        MessageSpy spy;
        w.details->pickGridRow(0);
        // Saving over a row the window could not show would lose its rates: back to a new row.
        QCOMPARE(spy.records.size(), 1);
        QVERIFY(spy.last().startsWith("CHART ID : 1 CANNOT BE SHOWN ...."));
        QCOMPARE(w.details->lbl_ChartID->text(), QString(" 0"));
    }
};

VORANTIK_TEST(TestRateChartWindows)
#include "tst_ratecharts_windows.moc"
