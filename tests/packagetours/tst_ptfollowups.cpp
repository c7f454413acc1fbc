#include "bookings/bookings_data.h"
#include "bookings/frm_BookPackageTour.h"
#include "common/gridtexts.h"
#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "common/typedamount.h"
#include "core/clock.h"
#include "core/journal.h"
#include "core/loginstate.h"
#include "packagetours/bookinggrids_data.h"
#include "packagetours/bookinglink.h"
#include "packagetours/frm_CBPT_Invoice.h"
#include "packagetours/frm_CBPT_Vehicle.h"
#include "packagetours/frm_SearchCBPT01.h"
#include "packagetours/packageinvoice_data.h"
#include "packagetours/sheetattach_data.h"
#include "ptfixture.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"
#include "shell/gridview.h"
#include "shell/picker.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

namespace {

template <class T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no control %s", name);
    return c;
}

QString label(QWidget *w, const char *name)
{
    return child<QLabel>(w, name)->text();
}

GridView *grid(QWidget *w, const char *name)
{
    return child<GridView>(w, name);
}

QAction *button(QWidget *w, int n)
{
    return child<QToolBar>(w, "Toolbar1")->actions().at(n - 1);
}

// The booking window showing a stored booking, as the booking picker hands one back.
void showBooking(qint64 no)
{
    Picker::handBack(BookingSearch::PickerName, frm_BookPackageTour::BookingPickerCode, QString::number(no));
}

QString bookingStatus(qint64 no)
{
    return PtFixture::text("SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = ?", {no});
}

} // namespace

/// The booking window's lists of what was done for a booking, and its balance.
class TestPtBookingWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(PtFixture::Today, QTime(11, 0))); }

    // Receipts come in one by one until the rest is paid: the last one, told through the link as the receipt
    // window tells it, settles the booking and shuts the window.
    void receiptsToSettled()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(PtFixture::Ravi, Money::fromRupees(10000));
        PtFixture::receipt(1, no, PtFixture::Ravi, Money::fromRupees(4000), PtFixture::Today.addDays(-2));
        PtFixture::receipt(2, no, PtFixture::Ravi, Money::fromRupees(1000), PtFixture::Today.addDays(-1),
                           "CNCL");
        MessageSpy spy;
        frm_BookPackageTour w;
        showBooking(no);
        GridView *g = grid(&w, "Grid1");
        QCOMPARE(g->dataRowCount(), 1); // the cancelled receipt is neither listed nor counted
        QCOMPARE(rowTexts(g, 0).mid(1),
                 QStringList({"1", PtFixture::Today.addDays(-2).toString("dd/MM/yyyy"), "1", "4000.00",
                              "CHEQUE", "STATE BANK", "CHQ1", "", ".",
                              PtFixture::Today.addDays(-2).toString("dd/MM/yyyy") + " - CASHIER"}));
        QCOMPARE(label(&w, "lbl_Balance"), QString("BALANCE AMOUNT : 6000.00"));
        QCOMPARE(label(&w, "lbl_Status"), QString(" PTWA"));

        PtFixture::receipt(3, no, PtFixture::Ravi, Money::fromText("5999.50"), PtFixture::Today);
        emit w.findChild<BookingLink *>()->receiptsChanged();
        QCOMPARE(columnTexts(g, 3), QStringList({"3", "1"})); // newest first
        QCOMPARE(label(&w, "lbl_Balance"), QString("BALANCE AMOUNT : 0.50"));
        QCOMPARE(label(&w, "lbl_Status"), QString(" APPRV"));
        QCOMPARE(bookingStatus(no), QString("APPRV"));
        QVERIFY(!button(&w, 3)->isEnabled());
        QVERIFY(button(&w, 6)->isEnabled());
        QVERIFY(button(&w, 8)->isEnabled());
        QVERIFY(!button(&w, 5)->isEnabled());
        QCOMPARE(spy.texts(), QStringList());
    }

    // What is still owed, made a whole number of rupees (halves to even), settles the booking at 0 or less,
    // an overpaid one too; a cancelled booking keeps its status.
    void settling_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("status");
        QTest::newRow("a rupee owed") << "9999.00" << false << "1.00"
                                      << "PTWA";
        QTest::newRow("51 paise owed") << "9999.49" << false << "0.51"
                                       << "PTWA";
        QTest::newRow("half a rupee owed") << "9999.50" << false << "0.50"
                                           << "APPRV";
        QTest::newRow("overpaid") << "10600.00" << false << "-600.00"
                                  << "APPRV";
        QTest::newRow("cancelled booking") << "10000.00" << true << "0.00"
                                           << "CNCL";
    }
    void settling()
    {
        QFETCH(QString, paid);
        QFETCH(bool, cancelled);
        QFETCH(QString, balance);
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(PtFixture::Ravi, Money::fromRupees(10000));
        PtFixture::receipt(1, no, PtFixture::Ravi, Money::fromText(paid), PtFixture::Today);
        if (cancelled)
            Db::exec(t.db(), "UPDATE M_TBL_PACKAGE_BOOKINGS SET DOC_STATUS = 'CNCL' WHERE DOC_NO = ?", {no});
        MessageSpy spy;
        frm_BookPackageTour w;
        showBooking(no);
        QCOMPARE(label(&w, "lbl_Balance"), "BALANCE AMOUNT : " + balance);
        QTEST(bookingStatus(no), "status");
        QTEST(label(&w, "lbl_Status").trimmed(), "status");
    }

    // Duty sheets, owner payments, the customer's payments and charges with their summary, and the payment
    // line, each list keeping to live documents of its booking or customer.
    void documentGrids()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(PtFixture::Ravi, Money::fromRupees(10000));
        const qint64 other = PtFixture::booking(PtFixture::Ravi, Money::fromRupees(3000));
        SheetAttachment::attach(t.db(), no, PtFixture::Sheet1, "CLERK", PtFixture::Today);
        SheetAttachment::attach(t.db(), no, PtFixture::Sheet2, "CLERK", PtFixture::Today);
        PtFixture::ownerPayment(71, PtFixture::Sheet1, Money::fromRupees(700), PtFixture::Today);
        PtFixture::ownerPayment(72, PtFixture::Sheet1, Money::fromRupees(300), PtFixture::Today, "CNCL");
        PtFixture::ownerPayment(73, PtFixture::Sheet2, Money::fromRupees(200), PtFixture::Today.addDays(-1));
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'CNCL' WHERE DOC_NO = ?",
                 {PtFixture::Sheet2});
        PtFixture::payment(81, PtFixture::Ravi, "H1", Money::fromText("250.50"), PtFixture::Today,
                           QString(40, 'R'));
        PtFixture::payment(82, PtFixture::Ravi, "H2", Money::fromRupees(100), PtFixture::Today,
                           "LATER CANCELLED", "CNCL");
        PtFixture::payment(83, PtFixture::Anu, "H2", Money::fromRupees(100), PtFixture::Today);
        PtFixture::charge(91, PtFixture::Ravi, no, "H1", Money::fromRupees(300), PtFixture::Today);
        PtFixture::charge(92, PtFixture::Ravi, other, "H1", Money::fromRupees(200),
                          PtFixture::Today.addDays(-1));
        // A head the package tours do not list.
        PtFixture::charge(93, PtFixture::Ravi, no, "ZZ", Money::fromRupees(50), PtFixture::Today);
        PtFixture::charge(94, PtFixture::Ravi, no, "H2", Money::fromRupees(999), PtFixture::Today, "CNCL");
        MessageSpy spy;
        frm_BookPackageTour w;
        showBooking(no);

        QCOMPARE(columnTexts(grid(&w, "Grid2"), 3), QStringList({QString::number(PtFixture::Sheet1)}));
        QCOMPARE(rowTexts(grid(&w, "Grid2"), 0).mid(4, 8),
                 QStringList({"MDS-1", "INNOVA", "KL07AB1234", "BINU", "9400000031", "JOSE KURIAN",
                              "9400000011", "DOFE"}));
        // A cancelled sheet's live payments still count for the booking.
        QCOMPARE(columnTexts(grid(&w, "Grid6"), 3), QStringList({"71", "73"}));
        QCOMPARE(columnTexts(grid(&w, "Grid3"), 3), QStringList({"81"}));
        QCOMPARE(columnTexts(grid(&w, "Grid4"), 3), QStringList({"93", "91", "92"}));
        QCOMPARE(rowTexts(grid(&w, "Grid5"), 0).mid(1), QStringList({"HOTEL", "500.00"}));
        QCOMPARE(grid(&w, "Grid5")->dataRowCount(), 1);
        QCOMPARE(label(&w, "lbl_TotlCFPT01"), QString(" 550.00"));
        QCOMPARE(label(&w, "lbl_TotlPayment"),
                 QString("FTCR : 900.00, PAPT : 250.50, TOTAL ( FTCR + PAPT ) : 1150.50"));

        // A payment saved in its window is listed once the link says so.
        PtFixture::payment(84, PtFixture::Ravi, "H3", Money::fromRupees(49), PtFixture::Today.addDays(1));
        emit w.findChild<BookingLink *>()->paymentsChanged();
        QCOMPARE(columnTexts(grid(&w, "Grid3"), 3), QStringList({"84", "81"}));
        QCOMPARE(label(&w, "lbl_TotlPayment"),
                 QString("FTCR : 900.00, PAPT : 299.50, TOTAL ( FTCR + PAPT ) : 1199.50"));
        QCOMPARE(spy.texts(), QStringList());
    }

    // A new booking lists nothing: each grid shows its blank row with "0.00" where it holds an amount.
    void newBookingGrids()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        frm_BookPackageTour w;
        QCOMPARE(grid(&w, "Grid1")->dataRowCount(), 0);
        QCOMPARE(grid(&w, "Grid1")->text(0, 4), QString("0.00"));
        QCOMPARE(grid(&w, "Grid3")->text(0, 6), QString("0.00"));
        QCOMPARE(grid(&w, "Grid4")->text(0, 7), QString("0.00"));
        QCOMPARE(grid(&w, "Grid6")->text(0, 4), QString("0.00"));
        QCOMPARE(label(&w, "lbl_TotlPayment"), QString("TOTAL PAYMENTS : 0.00"));
        QCOMPARE(label(&w, "lbl_Balance"), QString("BALANCE AMOUNT : 0.00"));
    }

    // The tax-invoice window opens beside the booking window one at a time: a second click brings the same
    // one up; once it is closed the next click opens a new one.
    void invoiceWindowOnce()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        registerAllWindows();
        const qint64 no = PtFixture::booking(PtFixture::Anu, Money::fromRupees(8000));
        MessageSpy spy;
        frm_BookPackageTour w;
        showBooking(no);
        auto *invoice = child<QPushButton>(&w, "Cmd_Invoice");
        const auto open = [&w] { return w.findChildren<frm_CBPT_Invoice *>(); };
        invoice->click();
        QCOMPARE(open().size(), 1);
        QPointer<frm_CBPT_Invoice> first = open().constFirst();
        QCOMPARE(first->bookingNo(), no);
        first->hide();
        invoice->click();
        QCOMPARE(open().size(), 1);
        QVERIFY(first->isVisible());
        first->close(); // deletes itself
        QTRY_VERIFY(!first);
        invoice->click();
        QCOMPARE(open().size(), 1);
        QCOMPARE(spy.texts(), QStringList());
    }
};
VORANTIK_TEST(TestPtBookingWindow)

/// The booking picker: its searches and what a pick hands back under each caller code.
class TestPtBookingPicker : public QObject
{
    Q_OBJECT

    QList<qint64> found(const BookingSearch::Criteria &c)
    {
        QList<qint64> out;
        const auto st = BookingSearch::statement(c);
        if (!st)
            return out;
        QSqlQuery q = Db::exec(Db::main(), st->sql, st->values);
        while (q.next())
            out << q.value("DOC_NO").toLongLong();
        return out;
    }

private slots:
    void init() { Clock::setFixed(QDateTime(PtFixture::Today, QTime(11, 0))); }

    void search_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("expected");
        using O = BookingSearch::Option;
        QTest::newRow("all, newest first") << int(O::All) << "" << QList<qint64>{3, 1, 2};
        QTest::newRow("number") << int(O::DocNo) << "2" << QList<qint64>{2};
        QTest::newRow("number not a number") << int(O::DocNo) << "2A" << QList<qint64>{};
        QTest::newRow("name as typed") << int(O::CustomerName) << "RAVI" << QList<qint64>{};
        QTest::newRow("name pattern") << int(O::CustomerName) << "%ravi%" << QList<qint64>{3, 1};
        QTest::newRow("quote in pattern") << int(O::CustomerName) << "O'B%" << QList<qint64>{};
        QTest::newRow("customer code")
            << int(O::CustomerCode) << QString::number(PtFixture::Anu) << QList<qint64>{2};
        QTest::newRow("mobile") << int(O::Mobile) << "9447%" << QList<qint64>{2};
        QTest::newRow("tour description") << int(O::TourDesc) << "MUN%" << QList<qint64>{3, 1, 2};
        QTest::newRow("tour start date, dates aside") << int(O::StartDate) << "" << QList<qint64>{3, 1};
    }
    void search()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        PtFixture::booking(PtFixture::Ravi, Money::fromRupees(1000));
        PtFixture::booking(PtFixture::Anu, Money::fromRupees(2000));
        PtFixture::booking(PtFixture::Ravi, Money::fromRupees(3000));
        // Booking 2 was booked the day before and its tour starts another day.
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET DOC_DATE = ? WHERE DOC_CODE = 'CBPT01' AND DOC_NO = 2",
                 {PtFixture::Today.addDays(-1)});
        Db::exec(t.db(), "UPDATE M_TBL_PACKAGE_BOOKINGS SET TOUR_STRT_DT = ? WHERE DOC_NO = 2",
                 {QDate(2026, 9, 1)});
        BookingSearch::Criteria c;
        c.from = PtFixture::Today.addDays(-1);
        c.to = PtFixture::Today;
        c.option = BookingSearch::Option(option);
        c.text = text;
        c.startDate = QDate(2026, 8, 1);
        QTEST(found(c), "expected");
        // The range holds both its ends, and only them.
        c.from = c.to = PtFixture::Today.addDays(-2);
        if (c.option != BookingSearch::Option::StartDate)
            QCOMPARE(found(c), QList<qint64>{});
    }

    // Code 1 loads the picked booking into the booking window and closes; code 0 browses; code 2 hands the
    // customer id; another code just closes.
    void pick()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(PtFixture::Anu, Money::fromRupees(2000));
        MessageSpy spy;
        frm_BookPackageTour booking;
        QString handed;
        QObject list;
        Picker::registerCaller(BookingSearch::PickerName, 2, &list,
                               [&handed](const QString &id) { handed = id; });

        for (const qint16 code : {0, 1, 2, 9}) {
            Login().SrcCBPT01_Caller = code;
            frm_SearchCBPT01 p;
            child<QPushButton>(&p, "Cmd_Show")->click();
            GridView *g = grid(&p, "Grid1");
            QCOMPARE(g->dataRowCount(), 1);
            QCOMPARE(g->text(0, 12), QString("APPRV"));
            emit g->picked(1); // the blank last row does nothing under any code
            QCOMPARE(p.result(), int(QDialog::Rejected));
            emit g->picked(0);
            QCOMPARE(p.result(), code == 0 ? int(QDialog::Rejected) : int(QDialog::Accepted));
        }
        QCOMPARE(label(&booking, "lbl_DocNO"), " " + QString::number(no));
        QCOMPARE(child<QLineEdit>(&booking, "txt_CustName")->text(), QString("ANU THOMAS"));
        QCOMPARE(handed, QString::number(PtFixture::Anu));
    }

    // Tab walks the dates, the Show button, the options, their boxes, then the list.
    void tabOrder()
    {
        frm_SearchCBPT01 p;
        const QStringList order{"txt_FrmDate",  "txt_ToDate", "txt_StrtDate", "Cmd_Show",     "Option7",
                                "Option1",      "Option2",    "Option3",      "Option4",      "Option5",
                                "Option6",      "txt_DocNO",  "txt_CustName", "txt_CustCode", "txt_Mob1",
                                "txt_TourDesc", "Grid1"};
        QStringList walked;
        QWidget *w = child<QWidget>(&p, "txt_FrmDate");
        for (int i = 0; i < 200 && walked.size() < order.size(); ++i, w = w->nextInFocusChain())
            if (order.contains(w->objectName()) && !walked.contains(w->objectName()))
                walked << w->objectName();
        QCOMPARE(walked, order);
    }
};
VORANTIK_TEST(TestPtBookingPicker)

/// Attaching duty sheets to a booking (VBPT01).
class TestPtSheetAttach : public QObject
{
    Q_OBJECT

    static qint64 attachments(qint64 bookingNo)
    {
        return PtFixture::count(
            "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VBPT01' AND DOC_NO = ?", {bookingNo});
    }

private slots:
    void init() { Clock::setFixed(QDateTime(PtFixture::Today, QTime(11, 0))); }

    // One row a sheet under the booking's number: a second sheet adds a row, the same sheet again renews it.
    void attachRows()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(PtFixture::Ravi, Money::fromRupees(10000));
        QVERIFY(SheetAttachment::attach(t.db(), no, PtFixture::Sheet1, "CLERK", PtFixture::Today));
        QVERIFY(SheetAttachment::attach(t.db(), no, PtFixture::Sheet2, "CLERK", PtFixture::Today));
        QVERIFY(
            !SheetAttachment::attach(t.db(), no, PtFixture::Sheet1, "MANAGER", PtFixture::Today.addDays(1)));
        QCOMPARE(attachments(no), 2);
        QCOMPARE(PtFixture::text(
                     "SELECT CREATED_BY || '/' || UPDATE_BY FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VBPT01' "
                     "AND IN_DOCNO = ?",
                     {PtFixture::Sheet1}),
                 QString("CLERK/MANAGER"));
        QCOMPARE(
            PtFixture::amount(
                "SELECT DB_AMT + CR_AMT FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VBPT01' AND IN_DOCNO = ?",
                {PtFixture::Sheet1}),
            Money());
        QCOMPARE(bookingStatus(no), QString("PTWA"));
        // The attachment's key holds the sheet; any other document's number stays its own.
        Journal::JournalRow again;
        again.set("DOC_CODE", "VBPT01")
            .set("DOC_NO", no)
            .set("IN_DOCCODE", "VHS001")
            .set("IN_DOCNO", PtFixture::Sheet2);
        again.set("DOC_STATUS", "APPRV");
        QVERIFY_THROWS_EXCEPTION(Journal::NumberTaken, Journal::post(t.db(), {again}));
        Journal::JournalRow receiptRow;
        receiptRow.set("DOC_CODE", "FRDB06").set("DOC_NO", 7).set("IN_DOCCODE", "CBPT01").set("IN_DOCNO", no);
        receiptRow.set("DOC_STATUS", "APPRV");
        Journal::post(t.db(), {receiptRow});
        receiptRow.set("IN_DOCNO", no + 1);
        QVERIFY_THROWS_EXCEPTION(Journal::NumberTaken, Journal::post(t.db(), {receiptRow}));
    }

    void refused_data()
    {
        QTest::addColumn<qint64>("sheet");
        QTest::addColumn<QString>("bookingStatus");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("another customer's sheet")
            << PtFixture::AnusSheet << "PTWA"
            << "DUTYSHEET NO : 503 IS NOT BILLED TO THE CUSTOMER OF THIS "
               "BOOKING .....";
        QTest::newRow("attached to another booking")
            << PtFixture::Sheet2 << "PTWA"
            << "DUTYSHEET NO : 502 IS ALREADY ADDED FOR PACKAGE TOUR NO : "
               "2 .....";
        QTest::newRow("cancelled sheet")
            << PtFixture::CancelledSheet << "PTWA" << SheetAttachment::NotFoundText;
        QTest::newRow("no such sheet") << qint64(999) << "PTWA" << SheetAttachment::NotFoundText;
        QTest::newRow("settled booking")
            << PtFixture::Sheet1 << "APPRV"
            << "CANNOT ADD DUTYSHEET AS PACKAGE TOUR BOOKING NO : 1 IS APPRV .....";
    }
    void refused()
    {
        QFETCH(qint64, sheet);
        QFETCH(QString, bookingStatus);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(PtFixture::Ravi, Money::fromRupees(10000));
        const qint64 other = PtFixture::booking(PtFixture::Ravi, Money::fromRupees(500));
        SheetAttachment::attach(t.db(), other, PtFixture::Sheet2, "CLERK", PtFixture::Today);
        Db::exec(t.db(), "UPDATE M_TBL_PACKAGE_BOOKINGS SET DOC_STATUS = ? WHERE DOC_NO = ?",
                 {bookingStatus, no});
        try {
            SheetAttachment::attach(t.db(), no, sheet, "CLERK", PtFixture::Today);
            QFAIL("attached");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), refusal);
        }
        QCOMPARE(attachments(no), 0);
    }

    // The window: Enter shows the sheet, F3 asks, writes and tells the booking window; a sheet not found is
    // refused before anything is asked.
    void window()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(PtFixture::Ravi, Money::fromRupees(10000));
        BookingLink link;
        link.booking.docNo = no;
        QSignalSpy told(&link, &BookingLink::sheetsChanged);
        MessageSpy spy;
        frm_CBPT_Vehicle w(nullptr, &link);
        QCOMPARE(label(&w, "lbl_DocNO"), " " + QString::number(no));
        QLineEdit *box = child<QLineEdit>(&w, "txt_DocNO");
        box->setText(QString::number(PtFixture::CancelledSheet));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(label(&w, "lbl_VehRegdNO"), QString());
        button(&w, 3)->trigger();
        QCOMPARE(spy.texts(), QStringList({SheetAttachment::NotFoundText}));
        spy.clear();

        box->setText(QString::number(PtFixture::Sheet1));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(label(&w, "lbl_VehRegdNO"), QString(" KL07AB1234"));
        QCOMPARE(label(&w, "lbl_UpdateByOn"), QString("  - "));
        spy.answers = {false};
        button(&w, 3)->trigger();
        QCOMPARE(attachments(no), 0);
        button(&w, 3)->trigger();
        QCOMPARE(attachments(no), 1);
        QCOMPARE(told.count(), 1);
        const QString details =
            " DOCUMENT NO : 501\r\n DOCUMNT DT : " + PtFixture::Today.addDays(-9).toString("dd/MM/yyyy") +
            " MDS NO : MDS-1 VEHICLE TYPE : INNOVA\r\n VEHICLE REGD NO : KL07AB1234\r\n DRIVER "
            "NAME : BINU\r\n VEHICLE OWNER : JOSE KURIAN";
        QCOMPARE(spy.texts().last(), " DUTYSHEET NO ADDED SUCCESSFULLY FOR PACKAGE TOUR ... \r\n" + details);
        QCOMPARE(spy.records.at(1).text, " YOU ARE ABOUT TO ADD DUTYSHEET NO FOR PACKAGE TOUR ... \r\n" +
                                             details + "\r\n DO YOU WANT TO PROCEED (Y/N) ?");
    }
};
VORANTIK_TEST(TestPtSheetAttach)

/// The package-tour tax invoice: line taxes, totals, generation, its cancellation's rules and its print.
class TestPtInvoice : public QObject
{
    Q_OBJECT

    static PackageInvoice::Line line(const QString &head, const QString &desc, const char *amount,
                                     const Gst::Rates &rates)
    {
        PackageInvoice::Line l = PackageInvoice::computeLine(Money::fromText(amount), rates);
        l.accCode = head;
        l.description = desc;
        return l;
    }

    static Letterhead letterhead()
    {
        Letterhead l;
        l.firmName = "DELVOR ORBILEX TRAVELS";
        l.address = "12, Harbour Road, Kochi 682001";
        l.gstin = "32ABCDE1234F1Z5";
        l.city = "Kochi";
        return l;
    }

    static QStringList printed(qint64 invoiceNo)
    {
        Reports::ReportOptions o;
        o.letterhead = letterhead();
        QString error;
        PackageInvoice::BankDetails bank{"FEDERAL BANK", "DELVOR ORBILEX", "1234567890", "KOCHI", "FDRL0001"};
        const auto doc = Reports::buildReport("REPT_CBPT03", PackageInvoice::ENV_CBPT03(Db::main()),
                                              PackageInvoice::printParams(invoiceNo, bank), &error, o);
        if (!doc) {
            qWarning() << error;
            return {};
        }
        const QStringList faults = LayoutCheck::faults(*doc);
        if (!faults.isEmpty())
            qWarning() << faults;
        Reports::RecordingDevice dev(doc->paperTwips);
        Reports::renderRecording(*doc, dev);
        return dev.texts() << (faults.isEmpty() ? "" : "LAYOUT FAULTS");
    }

    static qint64 linesOf(qint64 invoiceNo)
    {
        return PtFixture::count(
            "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE IN_DOCCODE = 'CBPT03' AND IN_DOCNO = ?",
            {invoiceNo});
    }

private slots:
    void init() { Clock::setFixed(QDateTime(PtFixture::Today, QTime(11, 0))); }

    void lineTaxes_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<qint64>("cgst");
        QTest::addColumn<qint64>("igst");
        QTest::addColumn<QString>("taxes"); // cgst, sgst, igst, total
        QTest::newRow("within the state")
            << "500.00" << qint64(900) << qint64(0) << "45.00 45.00 0.00 590.00";
        QTest::newRow("another state") << "234.56" << qint64(0) << qint64(1800) << "0.00 0.00 42.22 276.78";
        QTest::newRow("half a paisa up") << "0.10" << qint64(500) << qint64(0) << "0.01 0.01 0.00 0.12";
    }
    void lineTaxes()
    {
        QFETCH(QString, amount);
        QFETCH(qint64, cgst);
        QFETCH(qint64, igst);
        const auto l = PackageInvoice::computeLine(Money::fromText(amount), {cgst, cgst, igst});
        QTEST(QStringList({l.cgst.toString(), l.sgst.toString(), l.igst.toString(), l.total.toString()})
                  .join(' '),
              "taxes");
    }

    void grandTotal_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("grand");
        QTest::newRow("half to the even rupee below") << QStringList{"234.50"} << "234.00";
        QTest::newRow("half to the even rupee above") << QStringList{"235.50"} << "236.00";
        QTest::newRow("three lines") << QStringList{"500.00", "250.50", "99.99"} << "850.00";
    }
    void grandTotal()
    {
        QFETCH(QStringList, amounts);
        QList<PackageInvoice::Line> lines;
        for (const QString &a : amounts)
            lines << PackageInvoice::computeLine(Money::fromText(a), {});
        QTEST(PackageInvoice::totals(lines).grand.toString(), "grand");
    }

    // Lines worked for a customer of the home state become one invoice: its number from its counter, its
    // totals to the paisa, the lines tied to it; a second one is refused while it lives.
    void generate()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(PtFixture::Anu, Money::fromRupees(8000));
        const Gst::Rates home{250, 250, 0};
        const QDateTime now(PtFixture::Today, QTime(11, 0));
        PackageInvoice::addLine(t.db(), no, line("H1", "HOTEL", "5000.00", home), "CLERK", now);
        PackageInvoice::addLine(t.db(), no, line("H2", "TRANSPORT", "2000.00", home), "CLERK", now);
        // The same head again replaces its line.
        PackageInvoice::addLine(t.db(), no, line("H2", "TRANSPORT", "2333.33", home), "MANAGER", now);
        QCOMPARE(PackageInvoice::lines(t.db(), no).size(), 2);

        const qint64 inv = PackageInvoice::generate(t.db(), no, PtFixture::Today, "CLERK", now);
        QCOMPARE(inv, 1);
        QCOMPARE(PtFixture::amount("SELECT TOTAL_AMOUNT FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT03'"),
                 Money::fromText("7333.33"));
        QCOMPARE(PtFixture::amount("SELECT CGST_AMOUNT FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT03'"),
                 Money::fromText("183.33")); // 125.00 + 58.33
        QCOMPARE(PtFixture::amount("SELECT ST_AMOUNT FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT03'"),
                 Money::fromText("366.66"));
        QCOMPARE(PtFixture::amount("SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT03'"),
                 Money::fromRupees(7700)); // 7699.99 made whole
        QCOMPARE(PtFixture::text("SELECT AMT_INWORDS FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT03'"),
                 QString("Seven Thousand Seven Hundred Rupees Only /-"));
        QCOMPARE(PtFixture::count("SELECT TO_CUSTID FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT03'"),
                 PtFixture::Anu);
        QCOMPARE(PtFixture::amount("SELECT DB_AMT + CR_AMT FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT03'"),
                 Money());
        QCOMPARE(linesOf(inv), 2);
        QVERIFY_THROWS_EXCEPTION(Refusal,
                                 PackageInvoice::generate(t.db(), no, PtFixture::Today, "CLERK", now));
        QVERIFY_THROWS_EXCEPTION(
            Refusal, PackageInvoice::addLine(t.db(), no, line("H3", "GUIDE", "10.00", home), "CLERK", now));
        QCOMPARE(PackageInvoice::deleteLine(t.db(), no, "H1"), 0); // an invoiced line stays
    }

    void refusedGeneration_data()
    {
        QTest::addColumn<bool>("cancelledBooking");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("cancelled booking")
            << true << "100.00"
            << "CANNOT PROCEED AS PACKAGE TOUR BOOKING NO : 1 IS CANCELLED ....";
        QTest::newRow("grand total below half a rupee") << false << "0.40" << PackageInvoice::ZeroTotalText;
        QTest::newRow("no lines") << false << "" << PackageInvoice::ZeroTotalText;
    }
    void refusedGeneration()
    {
        QFETCH(bool, cancelledBooking);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(PtFixture::Anu, Money::fromRupees(8000));
        const QDateTime now(PtFixture::Today, QTime(11, 0));
        if (!amount.isEmpty())
            PackageInvoice::addLine(t.db(), no, line("H1", "HOTEL", qPrintable(amount), {}), "CLERK", now);
        if (cancelledBooking)
            Db::exec(t.db(), "UPDATE M_TBL_PACKAGE_BOOKINGS SET DOC_STATUS = 'CNCL' WHERE DOC_NO = ?", {no});
        try {
            PackageInvoice::generate(t.db(), no, PtFixture::Today, "CLERK", now);
            QFAIL("generated");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), refusal);
        }
        QCOMPARE(PtFixture::count("SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT03'"), 0);
        QCOMPARE(PtFixture::count("SELECT COUNT(*) FROM MST_COUNTER WHERE CODE = 'CBPT03' AND COUNTER > 0"),
                 0);
    }

    // A cancelled invoice keeps its lines and prints them under "CANCELLED INVOICE"; the next invoice takes
    // only the lines filed since, under a new number.
    void cancelAndRegenerate()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(PtFixture::Anu, Money::fromRupees(8000));
        const Gst::Rates home{250, 250, 0};
        const QDateTime now(PtFixture::Today, QTime(11, 0));
        PackageInvoice::addLine(t.db(), no, line("H1", "HOTEL", "5000.00", home), "CLERK", now);
        PackageInvoice::addLine(t.db(), no, line("H2", "TRANSPORT", "2000.00", home), "CLERK", now);
        const qint64 first = PackageInvoice::generate(t.db(), no, PtFixture::Today, "CLERK", now);
        Journal::cancel(t.db(), {"CBPT03"}, first, "MANAGER");

        QVERIFY(!PackageInvoice::liveInvoice(t.db(), no));
        QCOMPARE(PackageInvoice::lines(t.db(), no).size(), 0);
        PackageInvoice::addLine(t.db(), no, line("H1", "HOTEL", "6000.00", home), "CLERK", now);
        QCOMPARE(PackageInvoice::deleteLine(t.db(), no, "H2"), 0);
        const qint64 second = PackageInvoice::generate(t.db(), no, PtFixture::Today, "CLERK", now);
        QCOMPARE(second, first + 1);
        QCOMPARE(linesOf(first), 2);
        QCOMPARE(linesOf(second), 1);
        QCOMPARE(PtFixture::amount(
                     "SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT03' AND DOC_NO = ?",
                     {second}),
                 Money::fromRupees(6300));

        const QStringList cancelled = printed(first);
        QVERIFY(cancelled.contains("CANCELLED INVOICE"));
        QVERIFY(cancelled.contains("TRANSPORT"));
        QCOMPARE(cancelled.count("HOTEL"), 1);
        QVERIFY(cancelled.contains("5000"));
        QVERIFY(cancelled.contains("KERALA (32)"));
        QVERIFY(cancelled.contains("BANK NAME : FEDERAL BANK"));
        QVERIFY(cancelled.contains("7350.00")); // the summary's total after tax
        QVERIFY(!cancelled.contains("LAYOUT FAULTS"));
        const QStringList live = printed(second);
        QVERIFY(!live.contains("CANCELLED INVOICE"));
        QVERIFY(!live.contains("TRANSPORT"));
        QVERIFY(live.contains("6000"));
        QVERIFY(live.contains("6300.00"));
    }

    // Lines of lakhs and crores print whole: each figure of the lines and the totals on its line, set smaller
    // where it must (never below 6 points), a point clear of its neighbours; the everyday line keeps its
    // size.
    void largeFiguresStandApart_data()
    {
        QTest::addColumn<qint64>("customer");
        QTest::addColumn<qint64>("cgst"); // hundredths of a percent, as the sgst and the igst
        QTest::addColumn<qint64>("sgst");
        QTest::addColumn<qint64>("igst");
        QTest::addColumn<QString>("largest"); // the largest line's amount
        QTest::newRow("9 + 9") << PtFixture::Anu << qint64(900) << qint64(900) << qint64(0) << "9999999.99";
        QTest::newRow("14 + 14") << PtFixture::Anu << qint64(1400) << qint64(1400) << qint64(0)
                                 << "9999999.99";
        QTest::newRow("28 IGST") << PtFixture::Ravi << qint64(0) << qint64(0) << qint64(2800) << "9999999.99";
        // Taxes of ten characters: 1382716.05 each.
        QTest::newRow("14 + 14 of 98,76,543.21")
            << PtFixture::Anu << qint64(1400) << qint64(1400) << qint64(0) << "9876543.21";
        QTest::newRow("28 IGST of 98,76,543.21")
            << PtFixture::Ravi << qint64(0) << qint64(0) << qint64(2800) << "9876543.21";
        // Rates of five characters, which the GST window takes.
        QTest::newRow("12.47 + 12.47")
            << PtFixture::Anu << qint64(1247) << qint64(1247) << qint64(0) << "9999999.99";
        QTest::newRow("49.99 IGST") << PtFixture::Ravi << qint64(0) << qint64(0) << qint64(4999)
                                    << "9999999.99";
    }
    void largeFiguresStandApart()
    {
        QFETCH(qint64, customer);
        QFETCH(qint64, cgst);
        QFETCH(qint64, sgst);
        QFETCH(qint64, igst);
        QFETCH(QString, largest);
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(customer, Money::fromRupees(8000));
        const Gst::Rates rates{cgst, sgst, igst};
        const QDateTime now(PtFixture::Today, QTime(11, 0));
        // Printed in the order of their descriptions.
        const QList<QPair<QString, QString>> lines{
            {"GUIDE", largest}, {"HOTEL", "2940"}, {"TRANSPORT", "1234567.89"}};
        for (int i = 0; i < lines.size(); ++i)
            PackageInvoice::addLine(t.db(), no,
                                    line(QStringLiteral("H%1").arg(i + 1), lines.at(i).first,
                                         qPrintable(lines.at(i).second), rates),
                                    "CLERK", now);
        const qint64 inv = PackageInvoice::generate(t.db(), no, PtFixture::Today, "CLERK", now);

        Reports::ReportOptions o;
        o.letterhead = letterhead();
        QString error;
        const auto doc = Reports::buildReport("REPT_CBPT03", PackageInvoice::ENV_CBPT03(t.db()),
                                              PackageInvoice::printParams(inv, {}), &error, o);
        QVERIFY2(doc, qPrintable(error));
        QCOMPARE(doc->pageCount(), 1);
        QVERIFY2(LayoutCheck::faults(*doc).isEmpty(), qPrintable(LayoutCheck::faults(*doc).join('\n')));
        Reports::RecordingDevice dev(doc->paperTwips);
        Reports::renderRecording(*doc, dev);
        // From the lines' headings down (the header's labels stand close to their values on purpose).
        const QStringList near = LayoutCheck::crowded(*doc, dev.find("DESCRIPTION").value(0).rect.top());
        QVERIFY2(near.isEmpty(), qPrintable(near.join('\n')));
        const int fullSize = qRound(8.25 * 20), smallest = 6 * 20;
        // The rates as the lines print them; one of five characters is set smaller in its narrow column.
        QStringList shownRates;
        for (const qint64 rate : {cgst, sgst, igst})
            if (rate != 0)
                shownRates << QString::number(rate / 100.0);
        for (const auto &[description, amount] : lines) {
            const QList<Reports::RecordingDevice::Entry> found = dev.find(description);
            QCOMPARE(found.size(), 1);
            QStringList drawn;
            for (const auto &e : dev.entries)
                if (e.kind == Reports::RecordingDevice::Entry::Kind::Text &&
                    qAbs(e.baseline.y() - found.first().baseline.y()) < 1) {
                    drawn << e.text;
                    const bool everyday = amount == QLatin1String("2940") &&
                                          !(shownRates.contains(e.text) && e.text.size() == 5);
                    QVERIFY2(e.font.pixelSize() >= (everyday ? fullSize : smallest), qPrintable(e.text));
                }
            QVERIFY2(drawn.contains(amount), qPrintable(drawn.join(' ')));
            for (const QString &rate : std::as_const(shownRates))
                QVERIFY2(drawn.contains(rate), qPrintable(drawn.join(' ')));
        }
    }

    // A line's amount typed key by key, left and added: the amount shown, in the line and stored is the
    // amount typed, paise and all.
    void amountTypedIntoALine_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed"); // what the box holds before it is left
        for (const char *keys : TypedAmount::Keys)
            QTest::newRow(keys) << QString(keys) << TypedAmount::shown(keys);
    }
    void amountTypedIntoALine()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        const QString amount = Money::parse(typed)->toString();
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 no = PtFixture::booking(PtFixture::Anu, Money::fromRupees(2000000));
        MessageSpy spy;
        frm_CBPT_Invoice w(nullptr, no);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit *amountBox = child<QLineEdit>(&w, "txt_Amount");
        TypedAmount::typeAndLeave(amountBox, keys);
        if (QTest::currentTestFailed())
            return;
        spy.clear();
        button(&w, 2)->trigger();
        QCOMPARE(spy.texts(), QStringList({"GUIDE ADDED SUCCESSFULLY ....."}));
        QCOMPARE(rowTexts(grid(&w, "Grid1"), 0).value(4), amount);
        QCOMPARE(Money::fromVariant(
                     Db::scalar(t.db(), "SELECT AMOUNT FROM M_TBL_GST_DETAILS WHERE DOC_NO = ?", {no}))
                     .toString(),
                 amount);
    }

    // The window: rates by the customer's state, a line filed with its taxes, then the invoice generated,
    // which locks the window but for print.
    void window()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtFixture::seed(t.db());
        const qint64 ravis = PtFixture::booking(PtFixture::Ravi, Money::fromRupees(1000));
        const qint64 no = PtFixture::booking(PtFixture::Anu, Money::fromRupees(8000));
        MessageSpy spy;
        {
            frm_CBPT_Invoice other(nullptr, ravis);
            QCOMPARE(QStringList({label(&other, "lbl_CGSTPer"), label(&other, "lbl_SGSTPer"),
                                  label(&other, "lbl_IGSTPer")}),
                     QStringList({" 0", " 0", " 5"}));
        }
        frm_CBPT_Invoice w(nullptr, no);
        QCOMPARE(QStringList({label(&w, "lbl_CGSTPer"), label(&w, "lbl_SGSTPer"), label(&w, "lbl_IGSTPer")}),
                 QStringList({" 2.5", " 2.5", " 0"}));
        QCOMPARE(label(&w, "lbl_CustName"), QString(" ANU THOMAS"));
        QCOMPARE(label(&w, "lbl_InvNO"), QString(" 0"));
        QVERIFY(!button(&w, 5)->isEnabled());
        QLineEdit *amountBox = child<QLineEdit>(&w, "txt_Amount");
        button(&w, 2)->trigger();
        QCOMPARE(spy.texts(), QStringList({PackageInvoice::ZeroLineText}));
        amountBox->clear();
        QTest::keyClicks(amountBox, "50x0"); // no amount is typed that is not one
        QCOMPARE(amountBox->text(), QString("500"));
        QCOMPARE(label(&w, "lbl_TotlAmt"), QString(" 525.00"));
        amountBox->setText("1000");
        QCOMPARE(label(&w, "lbl_TotlAmt"), QString(" 1050.00"));
        spy.clear();
        button(&w, 2)->trigger();
        QCOMPARE(spy.texts(), QStringList({"GUIDE ADDED SUCCESSFULLY ....."}));
        QCOMPARE(rowTexts(grid(&w, "Grid1"), 0).mid(1),
                 QStringList({"1", "GUIDE", "998555", "1000.00", "2.5", "25.00", "2.5", "25.00", "0", "0.00",
                              "1050.00", "H3"}));
        QCOMPARE(label(&w, "lbl_GrandTotal"), QString(" 1050.00"));
        QCOMPARE(label(&w, "lbl_TotlGST"), QString(" 50.00"));

        spy.clear();
        button(&w, 4)->trigger();
        QCOMPARE(spy.texts().last(), QString("INVOICE SUCCESSFULLY GENERATED....."));
        QCOMPARE(label(&w, "lbl_InvNO"), QString(" 1"));
        QCOMPARE(label(&w, "lbl_Status"), QString(" APPRV"));
        for (int b : {2, 3, 4})
            QVERIFY(!button(&w, b)->isEnabled());
        QVERIFY(button(&w, 5)->isEnabled());
        QVERIFY(amountBox->isReadOnly());
        QCOMPARE(grid(&w, "Grid1")->dataRowCount(), 1);
    }
};
VORANTIK_TEST(TestPtInvoice)

#include "tst_ptfollowups.moc"
