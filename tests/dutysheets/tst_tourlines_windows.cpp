#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/frm_DutySheet_Dep.h"
#include "dutysheets/frm_DutySheet_Details.h"
#include "dutysheets/frm_DutySheet_MiscInfo.h"
#include "dutysheets/sheetfacts_data.h"
#include "dutysheets/tourlines_windows.h"
#include "hirefixture.h"
#include "shell/gridview.h"
#include "shell/windowregistry.h"
#include "tst_tourlines_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

void registerDutySheetWindows();

namespace {

template <typename T> T *tourControl(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("control %s not found", qPrintable(name));
    return c;
}

QString tourText(QWidget *w, const QString &name)
{
    if (auto *l = w->findChild<QLabel *>(name))
        return l->text();
    return tourControl<QLineEdit>(w, name)->text();
}

void typeTourBox(QWidget *w, const QString &name, const QString &value)
{
    auto *box = tourControl<QLineEdit>(w, name);
    box->clear();
    QTest::keyClicks(box, value);
}

QString gridCell(QWidget *w, int row, int col)
{
    return tourControl<GridView>(w, "Grid1")->text(row, col);
}

// The hire with its chart row, worked on by TESTER.
qint64 seed(TestDb &t)
{
    const qint64 no = TourLineFixture::seed(t.db());
    Login().Login_FullName = "TESTER";
    return no;
}

void openSheet(frm_DutySheet &w, qint64 no)
{
    tourControl<QLabel>(&w, "lbl_DocNO")->setText(" " + QString::number(no));
    w.Show_Record();
}

qint64 storeLine(const QSqlDatabase &db, qint64 sheet, bool pickup)
{
    TourLines::TourLineEntry e = TourLineFixture::entry(db, sheet);
    e.inputs.pickup = pickup;
    e.tourId = TourLines::drawTourId(db);
    TourLines::writeTourLine(db, e, "FIRST USER", QDate(2026, 5, 4));
    return e.tourId;
}

QVariant stored(const QSqlDatabase &db, const QString &column, qint64 tourId)
{
    return Db::scalar(db, "SELECT " + column + " FROM M_TBL_DUTYSHEETDETAILS WHERE TOUR_ID = ?", {tourId});
}

} // namespace

/// The tour-line, deposition and miscellaneous-information windows over a loaded duty-sheet window.
class TestTourLineWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerDutySheetWindows();
        registerTourLineWindows();
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(17, 45, 10)));
    }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void enteredFromTheDutySheetAndPriced()
    {
        TestDb t;
        REQUIRE_DB(t);
        const qint64 no = seed(t);
        MessageSpy spy;
        frm_DutySheet w;
        openSheet(w, no);
        for (int b : {DutySheet::BtnAddDetails, DutySheet::BtnDeposit, DutySheet::BtnMiscInfo})
            QVERIFY2(w.button(b)->isEnabled(), qPrintable(QString("button %1").arg(b)));

        QStringList header, types, figures;
        QString serial;
        bool active = false;
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<frm_DutySheet_Details *>(QApplication::activeModalWidget());
            if (!d)
                return;
            d->activateWindow();
            active = QTest::qWaitForWindowActive(d);
            for (const char *n :
                 {"lbl_DocNO", "lbl_DocDate", "lbl_CustomerName", "lbl_Billing_Customer",
                  "lbl_Billing_CustomerID", "lbl_ChartType", "lbl_VehID", "lbl_VehBrand", "lbl_FulType",
                  "lbl_ChartTypeID", "txt_TourRate", "txt_FuelPrice_Curr", "lbl_FD"})
                header << tourText(d, n);
            auto *tt = tourControl<QComboBox>(d, "Cmb_TourType");
            for (int i = 0; i < tt->count(); ++i)
                types << tt->itemText(i);
            QTest::keyClicks(tourControl<QLineEdit>(d, "txt_TourDesc"), "city run");
            typeTourBox(d, "txt_HrsWrkd", "10");
            typeTourBox(d, "txt_DistToured", "130");
            for (const char *n :
                 {"txt_TourDesc", "lbl_OTHrs", "lbl_OTAmount", "lbl_CondDist", "lbl_Ex_Dist",
                  "lbl_KM_CON_DIST", "lbl_KM_EX_DIST", "lbl_KMAmount", "lbl_KMAmount2", "lbl_KMAmount_Total"})
                figures << tourText(d, n);
            QTest::keyClick(d, Qt::Key_F3);
            serial = tourText(d, "lbl_SerialID");
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTimer::singleShot(10000, this, [] {
            if (QWidget *m = QApplication::activeModalWidget())
                m->close();
        });
        w.button(DutySheet::BtnAddDetails)->trigger();
        QVERIFY(active);

        QCOMPARE(header, (QStringList{" " + QString::number(no), " 04/05/2026", " P K MISHRA",
                                      " ODISHA MINING CORP", " 500", " CHART-1", " 100", " INNOVA CRYSTA",
                                      " DIESEL", " 41", "1500.00", "90.50", " 0.50"}));
        QCOMPARE(types, QStringList{"LOCAL"});
        QCOMPARE(figures, (QStringList{"CITY RUN", " 2", " 300.00", " 100", " 30", " 500.00", " 420.00",
                                       " 920.00", " 4.55", " 924.55"}));
        const qint64 id = FieldValues::readId(serial).value_or(0);
        QVERIFY(id > 0);
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.startsWith("ARE YOU ABOUT ADD OR UPDATE DUTY SHEET DETAILS ....\r\n"
                                                  " DOCUMENT NO : " +
                                                  QString::number(no)));
        QCOMPARE(
            spy.records.at(1).text,
            "SUCCESSFULLY UPDATE DUTY SHEET DETAILS ....\r\n TOUR SL NO : " + QString::number(id) +
                " DOCUMENT NO : " + QString::number(no) +
                "\r\n DOCUMENT DT : 04/05/2026\r\n CUSTOMER NAME : P K MISHRA\r\n"
                " BILL TO PARTY : ODISHA MINING CORP\r\n TOUR DATE : 06/05/2026\r\n TOUR DESC : CITY RUN\r\n"
                " TOUR TYPE : LOCAL");
        QCOMPARE(Money::fromVariant(stored(t.db(), "DS_TOTAL", id)), Money::fromPaise(297455));
        // The duty-sheet window listed the line again when it was saved.
        QCOMPARE(gridCell(&w, 0, 2), QString::number(id));
    }

    // The typed context is all these windows need: with no duty-sheet window anywhere they show the sheet,
    // store what is typed and say so to whoever opened them.
    void openAndSaveFromContextAlone()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = seed(t);
        MessageSpy spy;
        DutySheetContext c;
        c.docNo = no;
        c.docDate = QDate(2026, 5, 4);
        c.billCustId = 500;
        c.vehId = 100;
        c.customerName = "P K MISHRA";
        c.billCustName = "ODISHA MINING CORP";
        c.chartFormat = "CHART-1";
        c.mds = "M1234";
        c.vehRegdNo = "OD02/AB+1234";
        c.vehBrand = "INNOVA CRYSTA";
        c.drvName = "SURESH";
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(!top->findChild<frm_DutySheet *>() && !qobject_cast<frm_DutySheet *>(top));
        {
            frm_DutySheet_Details d(c);
            QCOMPARE((QStringList{tourText(&d, "lbl_DocNO"), tourText(&d, "lbl_DocDate"),
                                  tourText(&d, "lbl_ChartTypeID"), tourText(&d, "txt_TourRate")}),
                     (QStringList{" " + QString::number(no), " 04/05/2026", " 41", "1500.00"}));
            QSignalSpy saved(&d, &frm_DutySheet_Details::saved);
            typeTourBox(&d, "txt_TourDesc", "CITY RUN");
            d.button(3)->trigger();
            QCOMPARE(saved.count(), 1);
            QCOMPARE(
                Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_NO = ?", {no}).toInt(),
                1);
            QCOMPARE(gridCell(&d, 0, 5), QString("CITY RUN"));
        }
        {
            frm_DutySheet_Dep d(c);
            QCOMPARE(tourText(&d, "lbl_PartyName"), QString(" ODISHA MINING CORP"));
            QSignalSpy saved(&d, &frm_DutySheet_Dep::saved);
            tourControl<QRadioButton>(&d, "Option1")->setChecked(true);
            tourControl<QPushButton>(&d, "Cmd_Save")->click();
            QCOMPARE(saved.count(), 1);
            QCOMPARE(
                Db::scalar(db, "SELECT SHEET_RETURN FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?", {no}).toString(),
                QString("Y"));
        }
        {
            frm_DutySheet_MiscInfo d(c);
            QCOMPARE(tourText(&d, "lbl_VehBrandReg"), QString(" OD02/AB+1234( INNOVA CRYSTA )"));
            QSignalSpy saved(&d, &frm_DutySheet_MiscInfo::saved);
            typeTourBox(&d, "txt_MStart", "100");
            typeTourBox(&d, "txt_MEnd", "250");
            d.button(2)->trigger();
            QCOMPARE(saved.count(), 1);
            QCOMPARE(
                Db::scalar(db, "SELECT METER_END FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?", {no}).toLongLong(),
                qint64(250));
        }
    }

    void recallShowsTheLineAsStored()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = seed(t);
        const qint64 id = storeLine(db, no, true);
        // The chart changes after the line was priced.
        Db::exec(
            db, "UPDATE M_TBL_CHART_1 SET PICKUP_RATE = 999, KILO_RATE = 9, WRK_HRS = 6 WHERE CHART_ID = 41");
        MessageSpy spy;
        frm_DutySheet w;
        openSheet(w, no);
        frm_DutySheet_Details d(w.sheetContext(), &w);
        QCOMPARE(gridCell(&d, 0, 2), QString::number(id));
        QCOMPARE(gridCell(&d, 0, 4), QString("LCL"));
        QCOMPARE(gridCell(&d, 0, 37), QString("200")); // driver allowance as stored
        QCOMPARE(gridCell(&d, 0, 39), QString("100.00"));
        QCOMPARE(gridCell(&d, 0, 43), QString("3274.55"));
        d.pickGridRow(0);
        QCOMPARE(tourText(&d, "lbl_SerialID"), " " + QString::number(id));
        QCOMPARE(tourControl<QCheckBox>(&d, "Chk_P_Rate")->isChecked(), true);
        const QStringList shown{
            tourText(&d, "txt_P_Rate"),         tourText(&d, "lbl_KMRate"),   tourText(&d, "lbl_WrkHrs"),
            tourText(&d, "lbl_ChartTypeID"),    tourText(&d, "lbl_CondDist"), tourText(&d, "lbl_OTHrs"),
            tourText(&d, "lbl_KMAmount_Total"), tourText(&d, "txt_HrsWrkd"),  tourText(&d, "txt_DistToured")};
        QCOMPARE(shown, (QStringList{"300.00", " 5.00", " 8", " 41", " 100", " 2", " 924.55", "10", "130"}));
        QVERIFY(spy.records.isEmpty());

        // Saved again unchanged: the stored figures stay.
        d.button(3)->trigger();
        QCOMPARE(Money::fromVariant(stored(db, "PICK_AMOUNT", id)), Money::fromRupees(300));
        QCOMPARE(Money::fromVariant(stored(db, "KM_RATE", id)), Money::fromRupees(5));
        QCOMPARE(Money::fromVariant(stored(db, "DS_TOTAL", id)), Money::fromPaise(327455));
        QCOMPARE(stored(db, "UPDATE_BY", id).toString(), QString("TESTER"));
        QCOMPARE(Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS").toLongLong(), qint64(1));

        // A change re-prices with the line's own rates (8 working hours, not the chart's 6 now).
        typeTourBox(&d, "txt_HrsWrkd", "12");
        QCOMPARE(tourText(&d, "lbl_OTHrs"), QString(" 4"));
        QCOMPARE(tourText(&d, "lbl_OTAmount"), QString(" 600.00"));
        // A new line is priced from the chart as it stands.
        d.button(2)->trigger();
        QCOMPARE(tourText(&d, "lbl_SerialID"), QString(" 0"));
        QCOMPARE(tourText(&d, "txt_P_Rate"), QString("999.00"));
        QCOMPARE(tourText(&d, "lbl_WrkHrs"), QString(" 6"));
        QCOMPARE(tourText(&d, "txt_HrsWrkd"), QString("0"));
    }

    void deleteLine()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = seed(t);
        const qint64 id = storeLine(db, no, false);
        MessageSpy spy;
        frm_DutySheet w;
        openSheet(w, no);
        // Opened as the duty-sheet window opens it, so that window lists its lines again after the delete.
        std::unique_ptr<QWidget> opened(WindowRegistry::create("frm_DutySheet_Details", &w));
        auto &d = *qobject_cast<frm_DutySheet_Details *>(opened.get());
        d.button(4)->trigger();
        QCOMPARE(spy.texts(), QStringList{TourLines::NothingToDelete});
        spy.clear();
        d.pickGridRow(0);
        spy.answers << false;
        d.button(4)->trigger();
        QVERIFY(stored(db, "TOUR_ID", id).isValid());
        d.button(4)->trigger();
        QCOMPARE(spy.records.size(), 3);
        QCOMPARE(spy.records.at(1).text,
                 QString(" YOU ARE ABOUT TO DELETE TOUR DETAILS .... \r\n PLEASE READ INFORMATION BEFORE "
                         "PROCEEDING .... "
                         "\r\n TOUR DATE : 04/05/2026\r\n TOUR DESC : CITY RUN\r\n TOUR TYPE : LOCAL\r\n"
                         " TOUR AMOUNT /- : 1500.00\r\n O.T AMOUNT /- : 300.00\r\n K.M AMOUNT /- : 924.55\r\n"
                         " ARE YOU SURE WANT TO PROCEED WITH DELETION (Y/N) ? "));
        QCOMPARE(spy.last(), TourLines::Deleted);
        QVERIFY(!stored(db, "TOUR_ID", id).isValid());
        QCOMPARE(tourText(&d, "lbl_SerialID"), QString(" 0"));
        QCOMPARE(gridCell(&d, 0, 2), QString("0")); // the empty list's placeholder row
        QCOMPARE(gridCell(&w, 0, 2), QString("0"));
        // The sheet's grids are left as a new sheet's: the row of defaults under the headers, nothing more.
        frm_DutySheet fresh;
        for (const char *name : {"Grid1", "Grid2"}) {
            const auto *left = w.findChild<GridView *>(name);
            const auto *empty = fresh.findChild<GridView *>(name);
            QCOMPARE(left->rowCount(), empty->rowCount());
            QCOMPARE(rowTexts(left, 0), rowTexts(empty, 0));
        }
    }

    void refusedSaves()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = seed(t);
        MessageSpy spy;
        {
            frm_DutySheet w;
            openSheet(w, no);
            frm_DutySheet_Details d(w.sheetContext(), &w);
            typeTourBox(&d, "txt_TourDesc", "CITY RUN");
            // Another workstation invoices the sheet while the window is open.
            Db::exec(t.second(), "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'APPRV' WHERE DOC_NO = ?", {no});
            d.button(3)->trigger();
            QCOMPARE(spy.texts(), QStringList{TourLines::NotOpen});
            QCOMPARE(tourText(&d, "lbl_SerialID"), QString(" 0")); // no id drawn
        }
        // A customer without any chart-1 row for the vehicle: no tour type offered, the save names what is
        // missing.
        DutySheet::SheetForm f = HireFixture::validForm("DOFE");
        f.billCustIdText = "502";
        f.billCustName = "NO TEMPLATE LTD";
        const qint64 other = HireFixture::storeSheet(db, f);
        spy.clear();
        frm_DutySheet w;
        openSheet(w, other);
        frm_DutySheet_Details d(w.sheetContext(), &w);
        QCOMPARE(tourControl<QComboBox>(&d, "Cmb_TourType")->count(), 0);
        typeTourBox(&d, "txt_TourDesc", "CITY RUN");
        d.button(3)->trigger();
        QCOMPARE(spy.texts(),
                 QStringList{TourLines::missingChartText("NO TEMPLATE LTD", "", "INNOVA CRYSTA", "DIESEL")});
        QCOMPARE(Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS").toLongLong(), qint64(0));
    }

    void numberBoxesRefuseLetters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Whole km: a typed point stays, for the box to refuse when it is left; never 125 km.
        QTest::newRow("distance: digits and the point") << "txt_DistToured"
                                                        << "1a2.5"
                                                        << "12.5";
        QTest::newRow("hours: one decimal point, two places") << "txt_HrsWrkd"
                                                              << "1a2.5.3.7"
                                                              << "12.53";
        QTest::newRow("current fuel price") << "txt_FuelPrice_Curr"
                                            << "9x5.5"
                                            << "95.5";
        QTest::newRow("FEC rate") << "txt_FECRate"
                                  << "a1.5"
                                  << "1.5";
        QTest::newRow("tour charge: one point, two places") << "txt_TourRate"
                                                            << "8b50.5.75"
                                                            << "850.57";
        QTest::newRow("description in capitals") << "txt_TourDesc"
                                                 << "city run 2"
                                                 << "CITY RUN 2";
    }
    void numberBoxesRefuseLetters()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TestDb t;
        REQUIRE_DB(t);
        const qint64 no = seed(t);
        frm_DutySheet w;
        openSheet(w, no);
        frm_DutySheet_Details d(w.sheetContext(), &w);
        typeTourBox(&d, box, typed);
        QCOMPARE(tourText(&d, box), kept);
        // A pasted text is held to the same rule.
        auto *b = tourControl<QLineEdit>(&d, box);
        b->setText("12");
        b->selectAll();
        b->insert("4x");
        if (box != "txt_TourDesc")
            QCOMPARE(b->text(), QString("12"));
    }

    void fieldsOnLeavingAndParkingBox()
    {
        TestDb t;
        REQUIRE_DB(t);
        const qint64 no = seed(t);
        MessageSpy spy;
        frm_DutySheet w;
        openSheet(w, no);
        frm_DutySheet_Details d(w.sheetContext(), &w);
        auto leave = [&d](const char *name, const QString &value) {
            auto *b = tourControl<QLineEdit>(&d, name);
            b->setText(value);
            emit b->editingFinished();
            return b->text();
        };
        QCOMPARE(leave("txt_HrsWrkd", ""), QString("0"));
        QCOMPARE(leave("txt_DistToured", " "), QString("0"));
        QCOMPARE(leave("txt_TourRate", "850"), QString("850.00"));
        QCOMPARE(leave("txt_MChrg", ""), QString("0.00"));
        QCOMPARE(leave("txt_FuelPrice_Curr", "95.5"), QString("95.50"));

        auto *fee = tourControl<QLineEdit>(&d, "txt_ParkFee");
        auto *park = tourControl<QCheckBox>(&d, "Chk_ParkFee");
        QVERIFY(fee->isReadOnly());
        park->setChecked(true);
        QVERIFY(!fee->isReadOnly());
        fee->setText("0.50");
        typeTourBox(&d, "txt_TourDesc", "CITY");
        d.button(3)->trigger();
        QCOMPARE(spy.texts(), QStringList{TourLines::NoParkFee});
        park->setChecked(false);
        QVERIFY(fee->isReadOnly());
        QCOMPARE(fee->text(), QString("0.00"));
    }

    void depositionSavedAndShown()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = seed(t);
        MessageSpy spy;
        frm_DutySheet w;
        openSheet(w, no);
        auto *deposit = tourControl<QCheckBox>(&w, "Check2");
        {
            // Opened as the duty-sheet window opens it.
            std::unique_ptr<QWidget> opened(WindowRegistry::create("frm_DutySheet_Dep", &w));
            auto *d = qobject_cast<frm_DutySheet_Dep *>(opened.get());
            QVERIFY(d);
            QCOMPARE(tourText(d, "lbl_DocNO"), " " + QString::number(no));
            QCOMPARE(tourText(d, "lbl_PartyName"), QString(" ODISHA MINING CORP"));
            QVERIFY(tourControl<QRadioButton>(d, "Option2")->isChecked());
            QCOMPARE(tourControl<QDateEdit>(d, "txt_DocDate")->date(), QDate(2026, 5, 6));
            tourControl<QRadioButton>(d, "Option1")->setChecked(true);
            tourControl<QDateEdit>(d, "txt_DocDate")->setDate(QDate(2026, 5, 5));
            spy.answers << false;
            tourControl<QPushButton>(d, "Cmd_Save")->click();
            QCOMPARE(spy.records.size(), 1);
            QCOMPARE(
                Db::scalar(db, "SELECT SHEET_RETURN FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?", {no}).toString(),
                QString("N"));
            tourControl<QPushButton>(d, "Cmd_Save")->click();
            const Deposition::Header h{" " + QString::number(no), " 04/05/2026", " P K MISHRA",
                                       " ODISHA MINING CORP"};
            QCOMPARE(spy.texts(), (QStringList{Deposition::question(h, true, QDate(2026, 5, 5)),
                                               Deposition::question(h, true, QDate(2026, 5, 5)),
                                               Deposition::doneText(h, true, QDate(2026, 5, 5))}));
            QVERIFY(deposit->isChecked()); // the duty-sheet window shows the sheet again
        }
        {
            std::unique_ptr<QWidget> opened(WindowRegistry::create("frm_DutySheet_Dep", &w));
            auto &d = *qobject_cast<frm_DutySheet_Dep *>(opened.get());
            QVERIFY(tourControl<QRadioButton>(&d, "Option1")->isChecked());
            QCOMPARE(tourControl<QDateEdit>(&d, "txt_DocDate")->date(), QDate(2026, 5, 5));
            tourControl<QRadioButton>(&d, "Option2")->setChecked(true);
            tourControl<QPushButton>(&d, "Cmd_Save")->click();
            QVERIFY(!deposit->isChecked());
            QVERIFY(
                Db::scalar(db, "SELECT RETURN_DATE FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?", {no}).isNull());
        }
    }

    void miscInformationSavedAndShown()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = seed(t);
        MessageSpy spy;
        frm_DutySheet w;
        openSheet(w, no);
        {
            std::unique_ptr<QWidget> opened(WindowRegistry::create("frm_DutySheet_MiscInfo", &w));
            auto *d = qobject_cast<frm_DutySheet_MiscInfo *>(opened.get());
            QVERIFY(d);
            QCOMPARE((QStringList{tourText(d, "lbl_MDSNO"), tourText(d, "lbl_VehBrandReg"),
                                  tourText(d, "lbl_DrvName"), tourText(d, "txt_DaysToured"),
                                  tourText(d, "txt_MStart"), tourText(d, "txt_MEnd"),
                                  tourText(d, "lbl_TotlKM"), tourText(d, "lbl_DocStatus")}),
                     (QStringList{" M1234", " OD02/AB+1234( INNOVA CRYSTA )", " SURESH", "1", "0", "0", " ",
                                  " DOFE"}));
            typeTourBox(d, "txt_MStart", "1200");
            typeTourBox(d, "txt_MEnd", "13x50");
            QCOMPARE(tourText(d, "lbl_TotlKM"), QString(" 150"));
            typeTourBox(d, "txt_BookMode", "phone call");
            QCOMPARE(tourText(d, "txt_BookMode"), QString("PHONE CALL"));
            d->button(2)->trigger();
            QCOMPARE(spy.texts(), QStringList{MiscInfo::Done});
            QCOMPARE(tourText(d, "lbl_UpdateByOn"), QString(" TESTER - 06/05/2026 17:45:10"));
        }
        spy.clear();
        frm_DutySheet_MiscInfo d(w.sheetContext(), &w);
        QCOMPARE((QStringList{tourText(&d, "txt_MStart"), tourText(&d, "txt_MEnd"),
                              tourText(&d, "lbl_TotlKM"), tourText(&d, "txt_BookMode")}),
                 (QStringList{"1200", "1350", " 150", "PHONE CALL"}));
        // Emptying a meter puts 0 back at once; an end below the start is shown, then refused.
        tourControl<QLineEdit>(&d, "txt_MStart")->clear();
        QCOMPARE(tourText(&d, "txt_MStart"), QString("0"));
        typeTourBox(&d, "txt_MStart", "1400");
        QCOMPARE(tourText(&d, "lbl_TotlKM"), QString(" -50"));
        d.button(2)->trigger();
        QCOMPARE(spy.texts(), QStringList{MiscInfo::MeterBackwards});
        QCOMPARE(
            Db::scalar(db, "SELECT METER_START FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?", {no}).toLongLong(),
            qint64(1200));
    }
};
VORANTIK_TEST(TestTourLineWindows)
#include "tst_tourlines_windows.moc"
