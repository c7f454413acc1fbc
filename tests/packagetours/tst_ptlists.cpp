#include "common/gridtexts.h"
#include "common/listwait.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "invoices/invoicelists_data.h"
#include "packagetours/frm_CNCL_CBPT01.h"
#include "packagetours/frm_CNCL_CBPT03.h"
#include "packagetours/frm_LstCBPT01.h"
#include "packagetours/frm_LstCBPT01_Profit.h"
#include "packagetours/frm_LstCBPT03.h"
#include "packagetours/optionboxes.h"
#include "packagetours/ptcancel_data.h"
#include "packagetours/ptlistlooks.h"
#include "ptlistsfixture.h"
#include "ptmoneyfixture.h"
#include "shell/windowroutines.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate June1(2026, 6, 1), June30(2026, 6, 30);
const QColor Cyan = colorFromBgr(0xFFFFC0), Orange = colorFromBgr(0x80C0FF), Pink = colorFromBgr(0xFFC0FF),
             Green = colorFromBgr(0xC0FFC0);

QString scalarText(const QString &sql, const QVariantList &values = {})
{
    return Db::scalar(Db::main(), sql, values).toString().trimmed();
}

QColor backOf(const GridView *grid, int row, int column = 1)
{
    return grid->rows()->data(grid->rows()->index(row, column), Qt::BackgroundRole).value<QColor>();
}

QPushButton *pushButton(const QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(name);
}

void enterNumber(QWidget *w, const QString &no)
{
    auto *box = w->findChild<QLineEdit *>("txt_DocNO");
    box->setFocus();
    box->setText(no);
    QTest::keyClick(box, Qt::Key_Return);
}

/// Shows the window and waits until it is active: focus moves only then.
bool showActive(QWidget &w)
{
    w.show();
    return QTest::qWaitForWindowActive(&w);
}

void setPeriod(ListWindow &w, const QDate &from, const QDate &to)
{
    w.txt_FrmDate->setDate(from);
    w.txt_ToDate->setDate(to);
}

/// The search of the booking list as the user sets it: the date basis, the status, the option and its box.
void search(frm_LstCBPT01 &w, const QString &basis, const QString &status, int option, const QString &text)
{
    w.Cmb_SrcBy->setCurrentText(basis);
    w.Cmb_Status->setCurrentText(status);
    w.findChild<QRadioButton *>(QStringLiteral("Option%1").arg(option))->click();
    if (QLineEdit *box = w.options->box(option))
        box->setText(text);
    w.Cmd_Show->click();
    QVERIFY(waitForList(w));
}

QStringList journalStates(qint64 booking)
{
    QStringList out;
    QSqlQuery q = Db::exec(Db::main(),
                           "SELECT DOC_CODE, DOC_STATUS FROM M_TBL_TRANSACTION WHERE DOC_CODE IN ('CBPT01', "
                           "'CBPT02') AND DOC_NO = ? ORDER BY DOC_CODE",
                           {booking});
    while (q.next())
        out << q.value(0).toString() + "=" + q.value(1).toString().trimmed();
    out << "booking=" +
               scalarText("SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = ?", {booking});
    return out;
}

} // namespace

class TestPtLists : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 7, 10), QTime(11, 0))); }

    // ---------------------------------------------------------------- booking list

    // The worked June: the list, both summaries and the totals under the list agree to the paisa.
    void bookingListAgreesWithItsSummaries()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtListsFixture::worked(t.db());
        frm_LstCBPT01 w;
        QCOMPARE(w.Cmb_SrcBy->currentText(), QString("REGD DATE"));
        QCOMPARE(w.Cmb_Status->count(), 5);
        QCOMPARE(w.Cmb_Status->itemText(0), QString("%"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_TotlAmount"), QString(" 0.00"));
        setPeriod(w, June1, June30);
        QVERIFY(showAllRows(w));

        // Bookings 7 (customer gone), 8 (no CBPT01 row) and 9 (July) are in none of the grids.
        QCOMPARE(columnTexts(w.Grid1, 4), QStringList({"6", "5", "4", "3", "2", "1"}));
        QCOMPARE(columnTexts(w.Grid1, 11),
                 QStringList({"-60.00", "1500.00", "2000.00", "3250.75", "0.00", "0.00"}));
        QCOMPARE(columnTexts(w.Grid1, 25),
                 QStringList({"900.00", "0.00", "0.00", "2000.25", "3150.00", "10500.00"}));
        // The duty sheet: none saved (empty), cancelled (0, "0"), live (its MDS number).
        QCOMPARE(columnTexts(w.Grid1, 5), QStringList({"", "0", "", "501", "", ""}));
        QCOMPARE(columnTexts(w.Grid1, 6), QStringList({"", "0", "", "M-501", "", ""}));
        QCOMPARE(w.Grid1->text(5, 24), InvoiceLists::regionalAmount(Money::fromRupees(10500)));
        QCOMPARE(w.Grid1->text(5, 20), InvoiceLists::regionalAmount(Money::fromRupees(2)));
        QCOMPARE(w.Grid1->text(1, 29), QString("CUSTOMER DROPPED"));
        QVERIFY(w.Grid1->text(1, 28).startsWith("14/06/2026 16:45:10"));
        QCOMPARE(
            QList<QColor>({backOf(w.Grid1, 0), backOf(w.Grid1, 1), backOf(w.Grid1, 2), backOf(w.Grid1, 3)}),
            QList<QColor>({Cyan, Orange, Pink, Green}));

        // Cancelled booking 5 is listed but counts in none of the three totals.
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_TotlAmount"), QString(" 21741.00"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_AmountPaid"), QString(" 16550.25"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_BalanceAmount"), QString(" 5190.75"));

        QCOMPARE(w.Grid2->dataRowCount(), 4);
        QCOMPARE(rowTexts(w.Grid2, 0).mid(1), QStringList({"APPRV", "3", "14490.00"}));
        QCOMPARE(rowTexts(w.Grid2, 1).mid(1), QStringList({"CNCL", "1", "1500.00"}));
        QCOMPARE(rowTexts(w.Grid2, 2).mid(1), QStringList({"PTWA", "1", "2000.00"}));
        QCOMPARE(rowTexts(w.Grid2, 3).mid(1), QStringList({"PTWC", "1", "5251.00"}));
        QCOMPARE(backOf(w.Grid2, 1), Orange);
        QCOMPARE(rowTexts(w.Grid3, 0).mid(1),
                 QStringList({"22300.50", "600.00", "149.50", "250.75", "100.00", "23241.00"}));
        QCOMPARE(w.Grid2->rows()->total(3), w.Grid3->rows()->amount(0, 6));
        QCOMPARE(Money::fromText("21741.00") + w.Grid2->rows()->amount(1, 3), w.Grid3->rows()->amount(0, 6));

        // A second press gives the same lists, never more.
        QVERIFY(showAllRows(w));
        QCOMPARE(w.Grid1->dataRowCount(), 6);
        QCOMPARE(w.Grid2->dataRowCount(), 4);
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_TotlAmount"), QString(" 21741.00"));
    }

    void bookingSearches_data()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("bookings");
        QTest::newRow("tour date basis keeps registration order")
            << "TOUR DATE"
            << "%" << 1 << "" << QStringList{"6", "5", "3", "2", "1"};
        QTest::newRow("one status") << "REGD DATE"
                                    << "PTWC" << 1 << "" << QStringList{"3"};
        QTest::newRow("number") << "REGD DATE"
                                << "%" << 2 << "3" << QStringList{"3"};
        QTest::newRow("number of another status") << "REGD DATE"
                                                  << "APPRV" << 2 << "3" << QStringList{};
        QTest::newRow("name without wildcard is the whole name") << "REGD DATE"
                                                                 << "%" << 3 << "XYZ" << QStringList{"2"};
        QTest::newRow("name beginning") << "REGD DATE"
                                        << "%" << 3 << "XYZ%" << QStringList{"3", "2"};
        QTest::newRow("name containing") << "REGD DATE"
                                         << "%" << 3 << "%XYZ%" << QStringList{"6", "3", "2"};
        QTest::newRow("customer code") << "REGD DATE"
                                       << "%" << 4 << "701" << QStringList{"1"};
        QTest::newRow("mobile") << "REGD DATE"
                                << "%" << 5 << "9847000106" << QStringList{"3"};
        QTest::newRow("mobile beginning") << "REGD DATE"
                                          << "%" << 5 << "98470001_5" << QStringList{"6"};
        QTest::newRow("tour description") << "REGD DATE"
                                          << "%" << 6 << "%HOUSEBOAT" << QStringList{"3"};
    }

    void bookingSearches()
    {
        QFETCH(QString, basis);
        QFETCH(QString, status);
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QStringList, bookings);
        TestDb t;
        REQUIRE_DB(t);
        PtListsFixture::worked(t.db());
        frm_LstCBPT01 w;
        setPeriod(w, June1, June30);
        search(w, basis, status, option, text);
        QCOMPARE(columnTexts(w.Grid1, 4), bookings);
        int listed = 0;
        for (int r = 0; r < w.Grid2->dataRowCount(); ++r)
            listed += int(w.Grid2->rows()->whole(r, 2));
        QCOMPARE(listed, int(bookings.size()));
    }

    // A number search with no number says so and leaves the lists of the last search as they were.
    void numberSearchNeedsANumber()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtListsFixture::worked(t.db());
        frm_LstCBPT01 w;
        setPeriod(w, June1, June30);
        QVERIFY(showAllRows(w));
        MessageSpy spy;
        search(w, "REGD DATE", "%", 4, "");
        QCOMPARE(spy.texts(), QStringList({"PLEASE ENTER CUSTOMER CODE PROPERLY ....."}));
        QCOMPARE(w.Grid1->dataRowCount(), 6);
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_TotlAmount"), QString(" 21741.00"));
        // Enter in the box searches as the button does.
        spy.clear();
        QVERIFY(showActive(w));
        QLineEdit *box = w.findChild<QLineEdit *>("txt_DocNO");
        box->setFocus();
        QVERIFY(w.findChild<QRadioButton *>("Option2")->isChecked());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(spy.texts(), QStringList({"PLEASE ENTER DOCUMENT NO PROPERLY ....."}));
        QTest::keyClicks(box, "4x");
        QCOMPARE(box->text(), QString("4"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(waitForList(w));
        QCOMPARE(columnTexts(w.Grid1, 4), QStringList({"4"}));
    }

    // ---------------------------------------------------------------- profit list

    void profitListOfTheWorkedSet()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtListsFixture::worked(t.db());
        frm_LstCBPT01_Profit w;
        QCOMPARE(w.Label1->text(), QString("&FROM TOUR DT"));
        setPeriod(w, June1, June30);
        QVERIFY(showAllRows(w));
        // Booking 6 has no live charge: all of its tour amount is profit.
        QCOMPARE(columnTexts(w.Grid1, 3), QStringList({"6", "2", "1"}));
        QCOMPARE(rowTexts(w.Grid1, 0).mid(6, 3), QStringList({"800.00", "0.00", "800.00"}));
        QCOMPARE(rowTexts(w.Grid1, 1).mid(6, 3), QStringList({"3000.50", "3000.00", "0.00"}));
        QCOMPARE(rowTexts(w.Grid1, 2).mid(6, 3), QStringList({"10000.00", "6000.00", "4000.00"}));
        QCOMPARE(QList<QColor>({backOf(w.Grid1, 0), backOf(w.Grid1, 1), backOf(w.Grid1, 2)}),
                 QList<QColor>({Cyan, Orange, Cyan}));
        // The total keeps the paise the rows made whole.
        QCOMPARE(rowTexts(w.Grid2, 0).mid(1), QStringList({"3", "13800.50", "9000.00", "4800.50"}));
        QCOMPARE(w.Grid2->rows()->amount(0, 2), w.Grid1->rows()->total(6));
        QCOMPARE(w.Grid2->rows()->amount(0, 3), w.Grid1->rows()->total(7));
        QCOMPARE(backOf(w.Grid2, 0), Cyan);

        // The export writes the header, the three bookings and the blank row.
        QTemporaryDir dir;
        const QString path = dir.filePath("profit.xls");
        FileDialogAnswer answer(path);
        MessageSpy spy;
        w.Cmd_ExpXls->click();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().count("\r\n"), 5);

        // Nothing in the period: both grids keep their blank rows.
        setPeriod(w, June30, June1);
        QVERIFY(showAllRows(w));
        QCOMPARE(w.Grid1->dataRowCount(), 0);
        QCOMPARE(w.Grid2->dataRowCount(), 0);
        QCOMPARE(rowTexts(w.Grid2, 0).mid(1), QStringList({"0", "0.00", "0.00", "0.00"}));
    }

    void profitRounding_data()
    {
        QTest::addColumn<QString>("tour");
        QTest::addColumn<QString>("charges");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("profit");
        QTest::newRow("0.40 is no profit") << "100.40"
                                           << "100"
                                           << "0.00" << false;
        QTest::newRow("0.60 is one rupee") << "100.60"
                                           << "100"
                                           << "1.00" << true;
        QTest::newRow("2.50 to the even 2") << "102.50"
                                            << "100"
                                            << "2.00" << true;
        QTest::newRow("3.50 to the even 4") << "103.50"
                                            << "100"
                                            << "4.00" << true;
        QTest::newRow("a loss") << "100.00"
                                << "150"
                                << "-50.00" << false;
    }

    void profitRounding()
    {
        QFETCH(QString, tour);
        QFETCH(QString, charges);
        QFETCH(QString, shown);
        QFETCH(bool, profit);
        TestDb t;
        REQUIRE_DB(t);
        PtListsFixture::customer(t.db(), 701, "RAVI MENON", "9847000101");
        PtListsFixture::Figures f;
        f.tour = tour;
        PtListsFixture::booking(t.db(), {1, June1, June1, 701, "APPRV", "MUNNAR", 1, {}, f});
        PtListsFixture::charge(t.db(), 1, 1, charges);
        frm_LstCBPT01_Profit w;
        setPeriod(w, June1, June1);
        QVERIFY(showAllRows(w));
        QCOMPARE(w.Grid1->text(0, 8), shown);
        QCOMPARE(backOf(w.Grid1, 0), profit ? Cyan : Orange);
    }

    // ---------------------------------------------------------------- booking cancellation

    void bookingGates_data()
    {
        QTest::addColumn<QString>("standing");
        QTest::addColumn<QString>("refusal"); // the refusal's first words; empty: the booking is cancelled
        QTest::newRow("nothing stands") << ""
                                        << "";
        QTest::newRow("a live charge") << "charge"
                                       << "CANNOT PROCEED WITH CBPT CANCELLATION AS \r\n TOTAL AMOUNT : 1.00";
        QTest::newRow("a cancelled charge") << "cancelled charge"
                                            << "";
        QTest::newRow("0.50 received") << "receipt"
                                       << "AMOUNT PAYMENT IS STILL PENDING";
        QTest::newRow("a cancelled receipt") << "cancelled receipt"
                                             << "";
        QTest::newRow("a live sheet whose vehicle is gone") << "sheet"
                                                            << "DUTYSHEET IS STILL PENDING";
        QTest::newRow("a cancelled sheet") << "cancelled sheet"
                                           << "";
        QTest::newRow("a live tax invoice") << "invoice"
                                            << "TAX INVOICE ( CBPT03 ) IS STILL LIVE";
        QTest::newRow("a cancelled tax invoice") << "cancelled invoice"
                                                 << "";
    }

    // Each gate refuses on the exact sum, both when the booking is shown and inside the cancellation itself;
    // a cancellation changes the booking and its CBPT01 row together and nothing else.
    void bookingGates()
    {
        QFETCH(QString, standing);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        PtListsFixture::customer(t.db(), 701, "RAVI MENON", "9847000101");
        const bool sheet = standing.endsWith("sheet");
        PtListsFixture::booking(t.db(), {4,
                                         June1,
                                         June30,
                                         701,
                                         sheet ? "PTWC" : "PTWA",
                                         "KOVALAM",
                                         2,
                                         sheet ? QVariant(qint64(501)) : QVariant(),
                                         {}});
        const QString status = standing.startsWith("cancelled") ? "CNCL" : "APPRV";
        if (standing.endsWith("charge"))
            PtListsFixture::charge(t.db(), 1, 4, "1", status);
        if (standing.endsWith("receipt"))
            PtListsFixture::receipt(t.db(), 1, 4, "0.50", status);
        if (sheet)
            PtListsFixture::sheet(t.db(), 501, status == "CNCL" ? "CNCL" : "CBPT");
        if (standing.endsWith("invoice"))
            PtListsFixture::invoice(t.db(), 1, June30, 4, 701,
                                    {"1000.00", "25.00", "25.00", "0", "50.00", "1050.00"}, status);

        const auto gate = PackageTourCancel::bookingRefusal(t.db(), 4);
        QCOMPARE(bool(gate), !refusal.isEmpty());
        if (gate)
            QCOMPARE(gate->text().left(refusal.size()), refusal);
        try {
            PackageTourCancel::cancelBooking(t.db(), 4, "CLERK", "NOT TRAVELLING");
            QVERIFY(refusal.isEmpty());
            QCOMPARE(journalStates(4), QStringList({"CBPT01=CNCL", "CBPT02=APPRV", "booking=CNCL"}));
            QCOMPARE(
                scalarText("SELECT COUNT(*) FROM M_TBL_PACKAGE_BOOKINGS p INNER JOIN M_TBL_TRANSACTION t ON "
                           "t.DOC_CODE = p.DOC_CODE AND t.DOC_NO = p.DOC_NO WHERE p.DOC_NO = 4 AND "
                           "p.CNCL_BY = 'CLERK' AND t.CNCL_BY = 'CLERK' AND p.REASON_CNCL = 'NOT TRAVELLING' "
                           "AND t.REASON_CNCL = 'NOT TRAVELLING' AND p.CNCL_ON IS NOT NULL"),
                QString("1"));
        } catch (const Refusal &r) {
            QVERIFY2(!refusal.isEmpty(), qPrintable(r.text()));
            QCOMPARE(r.text().left(refusal.size()), refusal);
            QCOMPARE(journalStates(4).last(), QString(sheet ? "booking=PTWC" : "booking=PTWA"));
            QCOMPARE(journalStates(4).first(), QString("CBPT01=APPRV"));
        }
    }

    void cancelBookingWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtListsFixture::worked(t.db());
        MessageSpy spy;
        frm_CNCL_CBPT01 w;
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_TourAmt"), QString(" 0.00"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_TotlCust"), QString(" 0"));

        // Booking 3: its sheet is shown, and the money received stops it first, said once.
        enterNumber(&w, "3");
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_VehRegdNO"), QString(" KL07AB1234"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_VehType"), QString(" TEMPO TRAVELLER"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_AmtPaid"), QString(" 2000.25"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_BalAmt"), QString(" 3250.75"));
        QCOMPARE(spy.texts().size(), 1);
        QVERIFY(spy.last().startsWith("AMOUNT PAYMENT IS STILL PENDING"));
        QVERIFY(!pushButton(&w, "Cmd_CNCL")->isEnabled());

        // Booking 4 passes; it needs a reason, then asks, cancels and shows itself cancelled.
        spy.clear();
        enterNumber(&w, "4");
        QVERIFY(spy.texts().isEmpty());
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_CustName"), QString(" SITA RAM"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_GrandTotl"), QString(" 2000.00"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_DSNO"), QString(" "));
        QVERIFY(pushButton(&w, "Cmd_CNCL")->isEnabled());
        pushButton(&w, "Cmd_CNCL")->click();
        QCOMPARE(spy.texts(), QStringList({"PLEASE ENTER REASON FOR CANCELLATION ...."}));
        auto *reason = w.findChild<QLineEdit *>("txt_Reason");
        reason->setFocus();
        QTest::keyClicks(reason, "dates changed");
        spy.clear();
        pushButton(&w, "Cmd_CNCL")->click();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(spy.records.at(0).text.split("\r\n"),
                 QStringList({"YOU ARE ABOUT TO CANCEL PACKAGED TOUR ( CBPT ) ", " DOCUMNT NO : 4",
                              " DOCUMNT DT : 10/06/2026", " CUSTOMER NAME : SITA RAM",
                              " CUSTOMER TYPE : CFDH", " SHORT DESC : KOVALAM BEACH",
                              " TOUR DATE : 05/07/2026", " TOTAL PASSENGER : 2", " TOTAL AMOUNT : 2000.00",
                              " CANCELLATION IS IR-REVERSIBLE PROCESS, STILL WANT TO PROCEED (Y/N) ?"}));
        QVERIFY(spy.records.at(1).text.startsWith(
            "CANCELLATION OF PACKAGED TOUR ( CBPT ) SUCCESSFULLY DONE.... \r\n"
            " DOCUMNT NO : 4\r\n"));
        QCOMPARE(journalStates(4), QStringList({"CBPT01=CNCL", "CBPT02=APPRV", "booking=CNCL"}));
        QCOMPARE(scalarText("SELECT REASON_CNCL FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = 4"),
                 QString("DATES CHANGED"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_Status"), QString(" CNCL"));
        QVERIFY(PtMoneyFixture::label(&w, "lbl_CNCLOnBy").endsWith(" - ADMINISTRATOR"));
        QVERIFY(!pushButton(&w, "Cmd_CNCL")->isEnabled());
        QVERIFY(reason->isReadOnly());

        // Answering No changes nothing.
        spy.clear();
        spy.answers = {false};
        enterNumber(&w, "2");
        QVERIFY(
            spy.last().startsWith("CANNOT PROCEED WITH CBPT CANCELLATION AS \r\n TOTAL AMOUNT : 3000.00"));
        PtListsFixture::booking(t.db(), {20, June1, June30, 701, "PTWA", "SPARE", 1, {}, {}});
        enterNumber(&w, "20");
        reason->setText("ANY");
        pushButton(&w, "Cmd_CNCL")->click();
        QCOMPARE(journalStates(20).last(), QString("booking=PTWA"));
    }

    // Two workstations cancel one booking: the one that comes second changes nothing and is told.
    void twoUsersCancelOneBooking()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtListsFixture::worked(t.db());
        MessageSpy spy;
        frm_CNCL_CBPT01 w;
        enterNumber(&w, "4");
        w.findChild<QLineEdit *>("txt_Reason")->setText("MINE");
        PackageTourCancel::cancelBooking(t.second(), 4, "OTHER DESK", "THEIRS");
        pushButton(&w, "Cmd_CNCL")->click();
        QCOMPARE(spy.texts().size(), 1);
        QVERIFY(spy.last().contains("CBPT01"));
        QCOMPARE(
            scalarText("SELECT CNCL_BY || '/' || REASON_CNCL FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = 4"),
            QString("OTHER DESK/THEIRS"));
        QCOMPARE(scalarText(
                     "SELECT CNCL_BY || '/' || REASON_CNCL FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT01' "
                     "AND DOC_NO = 4"),
                 QString("OTHER DESK/THEIRS"));
        // The cancellation itself checks again, inside its transaction.
        QVERIFY_THROWS_EXCEPTION(Refusal,
                                 PackageTourCancel::cancelBooking(t.db(), 4, "ADMINISTRATOR", "MINE"));
    }

    // ---------------------------------------------------------------- invoice list and cancellation

    void invoiceListAndSummary()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtListsFixture::worked(t.db());
        frm_LstCBPT03 w;
        // The sums per status, `Grid2`, stand under the list.
        const GridView *sums = w.findChild<GridView *>("Grid2");
        QVERIFY(sums && sums == w.Grid3);
        auto *status = w.findChild<QComboBox *>("Cmb_Status");
        QCOMPARE(status->currentText(), QString("APPRV"));
        QCOMPARE(status->count(), 2);
        setPeriod(w, June1, June30);
        QVERIFY(showAllRows(w));
        // Invoice 15 (booking gone) and 16 (customer gone) are in neither grid.
        QCOMPARE(columnTexts(w.Grid1, 3), QStringList({"14", "13", "12", "11"}));
        QCOMPARE(rowTexts(w.Grid1, 3).mid(12, 7),
                 QStringList({"701", "1", "02/06/2026", "MUNNAR 3 NIGHTS", "4", "MAP", "APPRV"}));
        QCOMPARE(w.Grid1->text(3, 19), QString("CLERK ONE - 10/06/2026 11:15:30"));
        QCOMPARE(w.Grid1->text(3, 20).trimmed(), QString("-"));
        QCOMPARE(sums->dataRowCount(), 1);
        QCOMPARE(rowTexts(sums, 0).mid(1),
                 QStringList({"APPRV", "13801.00", "325.02", "325.02", "40.00", "690.04", "14492.00"}));
        for (int c = 2; c <= 7; ++c)
            QCOMPARE(sums->rows()->amount(0, c), w.Grid1->rows()->total(c + 4));

        status->setCurrentText("CNCL");
        QVERIFY(showAllRows(w));
        QCOMPARE(columnTexts(w.Grid1, 3), QStringList({"17"}));
        QCOMPARE(w.Grid1->text(0, 20), QString("CLERK TWO - 05/06/2026 17:05:00"));
        QCOMPARE(backOf(w.Grid1, 0), Orange);
        QCOMPARE(backOf(sums, 0), Orange);

        // A double-click prints the row's invoice, cancelled or not.
        QList<qint64> printed;
        PackageTourListsUi::setInvoicePrinter([&printed](qint64 no, QWidget *) { printed << no; });
        emit w.Grid1->picked(0);
        emit w.Grid1->picked(1); // the blank row prints nothing
        PackageTourListsUi::setInvoicePrinter({});
        QCOMPARE(printed, QList<qint64>({17}));

        // The export button exports.
        QTemporaryDir dir;
        FileDialogAnswer answer(dir.filePath("invoices.xls"));
        MessageSpy spy;
        w.Cmd_ExpXls->click();
        QVERIFY(QFile::exists(dir.filePath("invoices.xls")));
    }

    void invoiceListOptions_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("invoices");
        QTest::newRow("name ending") << 2 << "XYZ" << QStringList{"13", "12"};
        QTest::newRow("name ending, empty box") << 2 << "" << QStringList{"14", "13", "12", "11"};
        QTest::newRow("a % typed is a letter") << 2 << "%" << QStringList{};
        QTest::newRow("the whole mobile") << 3 << "9847000101" << QStringList{"11"};
        QTest::newRow("part of the mobile") << 3 << "98470" << QStringList{};
    }

    void invoiceListOptions()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QStringList, invoices);
        TestDb t;
        REQUIRE_DB(t);
        PtListsFixture::worked(t.db());
        frm_LstCBPT03 w;
        const GridView *sums = w.Grid3;
        setPeriod(w, June1, June30);
        QVERIFY(showActive(w));
        auto *box = w.findChild<QLineEdit *>(option == 2 ? "txt_CustName" : "txt_MobNO");
        box->setFocus();
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("Option%1").arg(option))->isChecked());
        box->setText(text);
        QVERIFY(showAllRows(w));
        QCOMPARE(columnTexts(w.Grid1, 3), invoices);
        QCOMPARE(sums->dataRowCount(), invoices.isEmpty() ? 0 : 1);
    }

    void cancelInvoiceWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtListsFixture::worked(t.db());
        MessageSpy spy;
        frm_CNCL_CBPT03 w;
        QVERIFY(!w.findChild<QLineEdit *>("txt_Reason"));
        enterNumber(&w, "15");
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_CustName"), QString(""));
        enterNumber(&w, "0012");
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_CustName"), QString(" XYZ"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_TotlTax"), QString(" 150.02"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_StrtDt"), QString(" 25/06/2026"));
        QVERIFY(spy.texts().isEmpty());
        pushButton(&w, "Cmd_CNCL")->click();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(spy.records.at(0).text.split("\r\n"),
                 QStringList({" YOU ARE ABOUT TO CANCEL CBPT03 ", " DOCUMNT NO : 0012",
                              " DOCUMNT DT : 12/06/2026", " CUSTOMER NAME : XYZ", " AMOUNT : 3151.00",
                              " ARE YOU SURE WANT TO PROCEED (Y/N) ?"}));
        QCOMPARE(spy.records.at(1).text, QString("CANCELLATION SUCCESSFULLY DONE ....."));
        QCOMPARE(
            scalarText("SELECT DOC_STATUS || '/' || CNCL_BY || '/' || COALESCE(REASON_CNCL, 'none') FROM "
                       "M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT03' AND DOC_NO = 12"),
            QString("CNCL/ADMINISTRATOR/none"));
        QCOMPARE(scalarText("SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = 2"),
                 QString("APPRV"));
        QVERIFY(!pushButton(&w, "Cmd_CNCL")->isEnabled());

        // Another workstation cancels invoice 11 while this one shows it live: this one is told, and the
        // first stamp stays.
        spy.clear();
        enterNumber(&w, "11");
        PackageTourCancel::cancelInvoice(t.second(), 11, "OTHER DESK");
        pushButton(&w, "Cmd_CNCL")->click();
        QCOMPARE(spy.texts().size(), 1);
        QVERIFY(spy.last().contains("CBPT03"));
        QCOMPARE(
            scalarText("SELECT CNCL_BY FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT03' AND DOC_NO = 11"),
            QString("OTHER DESK"));
        QVERIFY_THROWS_EXCEPTION(Refusal, PackageTourCancel::cancelInvoice(t.db(), 11, "ADMINISTRATOR"));
    }
};

VORANTIK_TEST(TestPtLists)
#include "tst_ptlists.moc"
