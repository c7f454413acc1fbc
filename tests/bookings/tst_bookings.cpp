#include "bookings/bookings_data.h"
#include "bookings/frm_BookPackageTour.h"
#include "bookings/frm_BookingRegister.h"
#include "bookings/frm_BookingStatus.h"
#include "common/gridtexts.h"
#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "common/typedamount.h"
#include "core/clock.h"
#include "core/journal.h"
#include "core/loginstate.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/documentwindow.h"
#include "shell/gridview.h"
#include "shell/picker.h"
#include "shell/windowregistry.h"

#include "../shell/shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

const QDate Today(2026, 7, 10);
constexpr qint64 Ravi = 601;    // a package-tour customer
constexpr qint64 Company = 602; // a registered customer, not a package-tour one
constexpr qint64 Munnar = 5;    // a package

// Two states (Kerala the home state), a package, a package-tour customer and a registered customer.
void seed(const QSqlDatabase &db)
{
    Db::exec(db, "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT) VALUES "
                 "(1, 32, 'KERALA', 'Y'), (2, 33, 'TAMIL NADU', 'N')");
    Db::exec(db, "INSERT INTO M_TBL_PACKAGE (PACK_CODE, PACK_SUBCODE, PACK_DESC, PACK_RATE) VALUES "
                 "(5, 'KL-3N', 'MUNNAR 3 NIGHTS', 12000)");
    Db::exec(
        db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, PARTY_ID, SYS_CODE, CUST_PHONE1, "
            "CONT_PERSON, CREATED_ON, CREATED_BY) VALUES "
            "(601, 'CBPT', 'RAVI MENON', 4, 2, '9876543210', 'ASHA', '2026-07-01', 'CLERK'), "
            "(602, 'CFDH', 'GREEN LINES', 1, 1, '9000000000', '', '2026-07-01', 'CLERK')");
    Db::exec(db, "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES ('CUST', 700)");
}

qint64 count(const QString &sql, const QVariantList &values = {})
{
    return Db::scalar(Db::main(), sql, values).toLongLong();
}

QString text(const QString &sql, const QVariantList &values = {})
{
    return Db::scalar(Db::main(), sql, values).toString().trimmed();
}

Money amount(const QString &sql, const QVariantList &values = {})
{
    return Money::fromVariant(Db::scalar(Db::main(), sql, values));
}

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

QLineEdit *box(QWidget *w, const char *name)
{
    return child<QLineEdit>(w, name);
}

QAction *button(QWidget *w, int n)
{
    return child<QToolBar>(w, "Toolbar1")->actions().at(n - 1);
}

void enter(QWidget *w, const char *name, const QString &value)
{
    QLineEdit *b = box(w, name);
    b->setFocus();
    b->setText(value);
    QTest::keyClick(b, Qt::Key_Return);
}

// A booking of customer 601 that check() accepts: a custom tour of 10000.00 with GST 5% on it.
PackageBooking::Booking valid()
{
    PackageBooking::Booking b;
    b.docDate = Today;
    b.customer.id = Ravi;
    b.customer.name = "RAVI MENON";
    b.customer.mobile1 = "9876543210";
    b.customer.sysCode = 2;
    b.shortDesc = "KODAIKANAL";
    b.startDate = QDate(2026, 8, 1);
    b.endDate = QDate(2026, 8, 4);
    b.adults = 2;
    b.minors = 1;
    b.money.tour = Money::fromRupees(10000);
    b.money.gst = {500, Money::fromRupees(10000)};
    return b;
}

qint64 saved(PackageBooking::Booking b = valid())
{
    return PackageBooking::save(Db::main(), b, "CLERK", Today);
}

// Shown and active: the window's keys act only then.
void showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Opens the booking window on a stored booking, as the booking picker hands one back.
void showBooking(frm_BookPackageTour &w, qint64 no)
{
    Picker::handBack("frm_SearchCBPT01", frm_BookPackageTour::BookingPickerCode, QString::number(no));
    Q_UNUSED(w);
}

// A new customer's booking filled in as far as a save needs but for its persons and amounts.
void fillNewCustomersBooking(frm_BookPackageTour &w)
{
    child<QRadioButton>(&w, "Option2")->click();
    box(&w, "txt_CustName")->setText("MEERA NAIR");
    box(&w, "txt_MobNO1")->setText("9123456789");
    box(&w, "txt_ShortDesc")->setText("ALLEPPEY HOUSEBOAT");
    child<QDateEdit>(&w, "txt_StartDate")->setDate(QDate(2026, 8, 1));
    child<QDateEdit>(&w, "txt_EndDate")->setDate(QDate(2026, 8, 3));
}

} // namespace

class TestBookings : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(Today, QTime(11, 0))); }

    // Money of a booking: taxes and discount to the paisa (halves to even), the grand total to the rupee.
    void figures_data()
    {
        QTest::addColumn<QString>("tour");
        QTest::addColumn<qint64>("gstBp");
        QTest::addColumn<QString>("gstOn");
        QTest::addColumn<qint64>("discBp");
        QTest::addColumn<QString>("discOn");
        QTest::addColumn<QString>("gst");
        QTest::addColumn<QString>("total2");
        QTest::addColumn<QString>("grand");
        QTest::newRow("plain") << "10000.00" << qint64(500) << "10000.00" << qint64(0) << "0.00"
                               << "500.00"
                               << "10000.00"
                               << "10500.00";
        QTest::newRow("paise half to even") << "1000.50" << qint64(500) << "1000.50" << qint64(0) << "0.00"
                                            << "50.02"
                                            << "1000.50"
                                            << "1051.00";
        QTest::newRow("rupee half to even") << "1000.50" << qint64(0) << "0.00" << qint64(0) << "0.00"
                                            << "0.00"
                                            << "1000.50"
                                            << "1000.00";
        QTest::newRow("discount before tax")
            << "2000.00" << qint64(1800) << "1800.00" << qint64(1000) << "2000.00"
            << "324.00"
            << "1800.00"
            << "2124.00";
    }
    void figures()
    {
        QFETCH(QString, tour);
        QFETCH(qint64, gstBp);
        QFETCH(QString, gstOn);
        QFETCH(qint64, discBp);
        QFETCH(QString, discOn);
        PackageBooking::Figures f;
        f.tour = Money::fromText(tour);
        f.gst = {gstBp, Money::fromText(gstOn)};
        f.disc = {discBp, Money::fromText(discOn)};
        const PackageBooking::Totals t = PackageBooking::compute(f);
        QTEST(t.gst.toString(), "gst");
        QTEST(t.total2.toString(), "total2");
        QTEST(t.grand.toString(), "grand");
    }

    // ADULTS and MINORS typed key by key and left, then saved with F3: a whole count is saved as typed; a
    // fraction is refused by the box's caption, the focus and the typed text stay, and nothing is saved.
    void personsTypedAndSaved_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("refusal"); // empty: saved
        for (const char *keys : {"1.5", "3.5", "45.5", "2.5"}) {
            QTest::addRow("adults \"%s\"", keys)
                << "txt_Adults" << keys << "ADULTS MUST BE A WHOLE NUMBER ....";
            QTest::addRow("minors \"%s\"", keys)
                << "txt_Minor" << keys << "MINOR MUST BE A WHOLE NUMBER ....";
        }
        QTest::newRow("adults \"455\"") << "txt_Adults"
                                        << "455"
                                        << "";
        QTest::newRow("adults \"45.00\"") << "txt_Adults"
                                          << "45.00"
                                          << "";
    }
    void personsTypedAndSaved()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        MessageSpy spy;
        frm_BookPackageTour w;
        fillNewCustomersBooking(w);
        box(&w, "txt_TourCost")->setText("1000");
        showActive(&w);
        QLineEdit *b = box(&w, qPrintable(field));
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        b->selectAll();
        QTest::keyClicks(b, keys);
        QTest::keyClick(b, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        if (!refusal.isEmpty()) {
            QTRY_COMPARE(spy.texts(), QStringList{refusal});
            QTRY_VERIFY(b->hasFocus());
            QCOMPARE(b->text(), keys);
            QCOMPARE(count("SELECT COUNT(*) FROM M_TBL_PACKAGE_BOOKINGS"), 0);
            return;
        }
        QVERIFY2(spy.last().startsWith("PACKAGE TOUR BOOKING SUCCESSFULLY SAVED ...."),
                 qPrintable(spy.texts().join(" | ")));
        QCOMPARE(count("SELECT NOOF_ADULT FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = 1"),
                 Money::parse(keys)->paise() / 100);
    }

    // A new customer typed on the window: the customer, the booking and its two journal rows are written, and
    // the window shows the booking again as stored.
    void newCustomerBooking()
    {
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        MessageSpy spy;
        frm_BookPackageTour w;
        child<QRadioButton>(&w, "Option2")->click();
        QCOMPARE(box(&w, "txt_CustCode")->text(), QString("0"));
        QVERIFY(box(&w, "txt_CustCode")->isReadOnly());
        box(&w, "txt_CustName")->setText("MEERA NAIR");
        box(&w, "txt_MobNO1")->setText("9123456789");
        box(&w, "txt_EmailAddress")->setText("meera@example.in");
        QCOMPARE(child<QComboBox>(&w, "Cmb_State")->currentText(), QString("KERALA"));
        QCOMPARE(label(&w, "lbl_SysCode"), QString(" 1"));
        box(&w, "txt_ShortDesc")->setText("ALLEPPEY HOUSEBOAT");
        child<QDateEdit>(&w, "txt_StartDate")->setDate(QDate(2026, 8, 1));
        child<QDateEdit>(&w, "txt_EndDate")->setDate(QDate(2026, 8, 3));
        box(&w, "txt_Adults")->setText("2");
        box(&w, "txt_Minor")->setText("1");
        QCOMPARE(label(&w, "lbl_TotlNOs"), QString(" 3"));
        box(&w, "txt_TourCost")->setText("1000.50");
        box(&w, "txt_GST_Per")->setText("5");
        box(&w, "txt_GST_OnAmt")->setText("1000.50");
        QCOMPARE(label(&w, "lbl_GST_Amount"), QString(" 50.02"));
        QCOMPARE(label(&w, "lbl_GrandTotal"), QString(" 1051.00"));
        QCOMPARE(label(&w, "lbl_AmtInWords"), QString("  Rupees One Thousand and Fifty One Only /-"));

        showActive(&w);
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY2(spy.records.size() == 2, qPrintable(spy.texts().join(" | ")));
        QVERIFY(spy.records.first().text.endsWith(" ARE YOU SURE WANT TO PROCEED (Y/N) ? "));
        QVERIFY(spy.last().startsWith("PACKAGE TOUR BOOKING SUCCESSFULLY SAVED ...."));

        const qint64 cust = 701;
        QCOMPARE(text("SELECT CUST_TYPE FROM M_TBL_CUSTOMER WHERE CUST_ID = ?", {cust}), QString("CBPT"));
        QCOMPARE(count("SELECT PARTY_ID FROM M_TBL_CUSTOMER WHERE CUST_ID = ?", {cust}), 4);
        QCOMPARE(count("SELECT SYS_CODE FROM M_TBL_CUSTOMER WHERE CUST_ID = ?", {cust}), 1);
        QCOMPARE(text("SELECT CUST_EMAIL FROM M_TBL_CUSTOMER WHERE CUST_ID = ?", {cust}),
                 QString("meera@example.in"));
        QCOMPARE(text("SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = 1"), QString("PTWA"));
        QCOMPARE(count("SELECT CUST_ID FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = 1"), cust);
        QCOMPARE(count("SELECT NOOF_CUST FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = 1"), 3);
        QCOMPARE(text("SELECT CUSTOM_PACK FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = 1"), QString("Y"));
        QCOMPARE(amount("SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT01' AND DOC_NO = 1"),
                 Money::fromRupees(1051));
        QCOMPARE(amount("SELECT DB_AMT FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT01' AND DOC_NO = 1"),
                 Money::fromRupees(1051));
        QCOMPARE(text("SELECT CRDR FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT01' AND DOC_NO = 1"),
                 QString("DB"));
        QCOMPARE(count("SELECT IN_DOCNO FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT02' AND DOC_NO = 1 "
                       "AND IN_DOCCODE = 'CBPT01' AND DOC_STATUS = 'APPRV'"),
                 1);
        QCOMPARE(Cust_Balance(cust), Money::fromRupees(1051));

        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 1"));
        QCOMPARE(label(&w, "lbl_Status"), QString(" PTWA"));
        QCOMPARE(box(&w, "txt_CustCode")->text(), QString(" 701"));
        QCOMPARE(box(&w, "txt_CustName")->text(), QString("MEERA NAIR"));
        QCOMPARE(box(&w, "txt_GST_Per")->text(), QString("5.00"));
        QCOMPARE(box(&w, "txt_TourCost")->text(), QString("1000.50"));
        QCOMPARE(label(&w, "lbl_GrandTotal"), QString(" 1051.00"));
        QCOMPARE(label(&w, "lbl_TotlNOs"), QString(" 3"));
    }

    // The booking's amounts typed key by key, left and saved: the amount shown and stored is the amount
    // typed.
    void amountTypedAndSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        const std::pair<const char *, const char *> boxes[] = {{"txt_TourCost", "TOTAL_AMOUNT"},
                                                               {"txt_GuideCost", "TOURGUIDE_COST"},
                                                               {"txt_GST_OnAmt", "GST_ONAMOUNT"}};
        for (const char *keys : TypedAmount::Keys)
            for (const auto &[box, column] : boxes)
                QTest::addRow("%s \"%s\"", box, keys) << box << column << keys << TypedAmount::amountOf(keys);
    }
    void amountTypedAndSaved()
    {
        QFETCH(QString, name);
        QFETCH(QString, column);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        MessageSpy spy;
        frm_BookPackageTour w;
        fillNewCustomersBooking(w);
        box(&w, "txt_Adults")->setText("2");
        if (name != "txt_TourCost")
            box(&w, "txt_TourCost")->setText("1000.00");
        if (name == "txt_GST_OnAmt")
            box(&w, "txt_GST_Per")->setText("5");
        showActive(&w);
        QLineEdit *b = box(&w, qPrintable(name));
        TypedAmount::typeAndLeave(b, keys);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY2(spy.last().startsWith("PACKAGE TOUR BOOKING SUCCESSFULLY SAVED ...."),
                 qPrintable(spy.texts().join(" | ")));
        QCOMPARE(
            amount("SELECT " + column + " FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT01' AND DOC_NO = 1")
                .toString(),
            expected);
    }

    // A stored customer picked by code (the picker's caller code 3): the booking keeps the customer's name
    // and first mobile number, takes the other details typed, and leaves the columns it does not show alone.
    void existingCustomerBooking()
    {
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        MessageSpy spy;
        frm_BookPackageTour w;
        // The picker hands this window's code the id with a leading blank.
        QCOMPARE(Picker::handBack("frm_SearchCustomer", frm_BookPackageTour::CustomerPickerCode, " 601"),
                 Picker::Outcome::HandedBack);
        QCOMPARE(box(&w, "txt_CustCode")->text(), QString(" 601"));
        QCOMPARE(box(&w, "txt_CustName")->text(), QString("RAVI MENON"));
        QCOMPARE(child<QComboBox>(&w, "Cmb_State")->currentText(), QString("TAMIL NADU"));
        QCOMPARE(label(&w, "lbl_StateCode"), QString(" 33"));
        box(&w, "txt_MobNO2")->setText("9000011111");
        child<QRadioButton>(&w, "Option4")->click();
        enter(&w, "txt_PackCode", "5");
        QCOMPARE(label(&w, "lbl_SubCode"), QString(" KL-3N"));
        QCOMPARE(box(&w, "txt_ShortDesc")->text(), QString("MUNNAR 3 NIGHTS"));
        QCOMPARE(box(&w, "txt_TourCost")->text(), QString("12000.00"));
        QVERIFY(w.Save_Record());

        QCOMPARE(count("SELECT COUNT(*) FROM M_TBL_CUSTOMER"), 2);
        QCOMPARE(text("SELECT CUST_PHONE2 FROM M_TBL_CUSTOMER WHERE CUST_ID = 601"), QString("9000011111"));
        QCOMPARE(text("SELECT CONT_PERSON FROM M_TBL_CUSTOMER WHERE CUST_ID = 601"), QString("ASHA"));
        QCOMPARE(text("SELECT CUSTOM_PACK FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = 1"), QString("N"));
        QCOMPARE(count("SELECT PACK_CODE FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = 1"), Munnar);
        QCOMPARE(text("SELECT TOUR_SUBCODE FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = 1"), QString("KL-3N"));
        QCOMPARE(count("SELECT TO_CUSTID FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT01' AND DOC_NO = 1"),
                 Ravi);
        QCOMPARE(Cust_Balance(Ravi), Money::fromRupees(12000));
        // Shown again: an existing package leaves neither package option selected.
        QCOMPARE(box(&w, "txt_PackCode")->text(), QString("5"));
        QVERIFY(!child<QRadioButton>(&w, "Option3")->isChecked());
        QCOMPARE(box(&w, "txt_MobNO2")->text(), QString("9000011111"));
    }

    // The status of a loaded booking decides which fields take typing and which toolbar buttons act.
    void gating_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("options");
        QTest::addColumn<bool>("customerKey");
        QTest::addColumn<bool>("customerOther");
        QTest::addColumn<bool>("tour");
        QTest::addColumn<bool>("vehicleMeal");
        QTest::addColumn<bool>("money");
        QTest::addColumn<QString>("buttons"); // enabled of 3, 5, 6, 7, 8, 9
        QTest::newRow("booked") << "PTWA" << false << false << true << true << true << true << "111111";
        QTest::newRow("sheet saved") << "PTWC" << false << false << false << false << false << true
                                     << "111111";
        QTest::newRow("settled") << "APPRV" << false << false << false << false << false << false << "001010";
        QTest::newRow("cancelled") << "CNCL" << false << false << false << false << false << false
                                   << "000000";
        QTest::newRow("blanks round it")
            << " PTWA " << false << false << true << true << true << true << "111111";
        // An unknown status changes nothing: the reset's new-booking gating stays.
        QTest::newRow("lower case") << "ptwa" << true << true << true << true << true << true << "100000";
    }
    void gating()
    {
        QFETCH(QString, status);
        QFETCH(bool, options);
        QFETCH(bool, customerKey);
        QFETCH(bool, customerOther);
        QFETCH(bool, tour);
        QFETCH(bool, vehicleMeal);
        QFETCH(bool, money);
        QFETCH(QString, buttons);
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        const qint64 no = saved();
        Db::exec(t.db(), "UPDATE M_TBL_PACKAGE_BOOKINGS SET DOC_STATUS = ? WHERE DOC_NO = ?", {status, no});
        MessageSpy spy;
        frm_BookPackageTour w;
        showBooking(w, no);
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.texts().join(" | ")));
        QCOMPARE(box(&w, "txt_ShortDesc")->text(), QString("KODAIKANAL"));

        QCOMPARE(child<QRadioButton>(&w, "Option2")->isEnabled(), options);
        QCOMPARE(child<QDateEdit>(&w, "txt_DocDate")->isEnabled(), options);
        for (const char *f : {"txt_CustCode", "txt_CustName", "txt_MobNO1", "txt_PackCode"})
            QCOMPARE(!box(&w, f)->isReadOnly(), customerKey);
        for (const char *f : {"txt_MobNO2", "txt_EmailAddress", "lbl_DrvLicense"})
            QCOMPARE(!box(&w, f)->isReadOnly(), customerOther);
        QCOMPARE(!child<QPlainTextEdit>(&w, "txt_Address")->isReadOnly(), customerOther);
        for (const char *f : {"txt_ShortDesc", "txt_Adults", "txt_Minor"})
            QCOMPARE(!box(&w, f)->isReadOnly(), tour);
        QCOMPARE(!child<QPlainTextEdit>(&w, "txt_LongDesc")->isReadOnly(), tour);
        QCOMPARE(child<QDateEdit>(&w, "txt_StartDate")->isEnabled(), tour);
        // Shown read-only is read-only: the two fields take no typing once a duty sheet is saved.
        for (const char *f : {"txt_VehPref", "txt_MealPlan"})
            QCOMPARE(!box(&w, f)->isReadOnly(), vehicleMeal);
        for (const char *f : {"txt_TourCost", "txt_GST_Per", "txt_Disc_OnAmt"})
            QCOMPARE(!box(&w, f)->isReadOnly(), money);
        QString enabled;
        for (int b : {3, 5, 6, 7, 8, 9})
            enabled += button(&w, b)->isEnabled() ? '1' : '0';
        QCOMPARE(enabled, buttons);
        for (int b : {1, 2, 4})
            QVERIFY(button(&w, b)->isEnabled());

        // F3 saves only while Save is enabled.
        showActive(&w);
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.records.isEmpty(), buttons.at(0) == '0');
    }

    // The save's refusals, each naming the field to correct; nothing is written.
    void refusals_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("new customer without name") << "noName"
                                                   << "PLEASE ENTER CUSTOMER NAME....."
                                                   << "txt_CustName";
        QTest::newRow("mobile of 9 digits") << "shortMobile"
                                            << "PLEASE ENTER CUSTOMER MOBILE NO CORRECTLY OF 10 DIGITS  ....."
                                            << "txt_MobNO1";
        QTest::newRow("not a package-tour customer") << "registeredCustomer"
                                                     << "PLEASE SELECT PACKAGE TOUR CUSTOMER PROPERLY ....."
                                                     << "txt_CustCode";
        QTest::newRow("no state") << "noState"
                                  << "PLEASE SELECT STATE OF CUSTOMER PROPERLY ....."
                                  << "Cmb_State";
        QTest::newRow("state without a row") << "goneState"
                                             << "PLEASE SELECT STATE OF CUSTOMER PROPERLY ....."
                                             << "Cmb_State";
        QTest::newRow("unknown package") << "unknownPackage"
                                         << "PLEASE SELECT PACKAGE PROPERLY ....."
                                         << "txt_PackCode";
        QTest::newRow("no destination") << "noDestination"
                                        << "PLEASE ENTER SHORT TOUR DESTINATION ....."
                                        << "txt_ShortDesc";
        QTest::newRow("return before tour") << "returnFirst"
                                            << "RETURN DATE CANNOT BE BEFORE TOUR DATE ....."
                                            << "txt_EndDate";
        QTest::newRow("nothing to pay") << "zeroTotal"
                                        << "CANNOT PROCEED AS GRAND TOTAL IS ZERO ....."
                                        << "txt_TourCost";
    }
    void refusals()
    {
        QFETCH(QString, fault);
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        PackageBooking::Booking b = valid();
        if (fault == "noName" || fault == "shortMobile") {
            b.newCustomer = true;
            b.customer.id = 0;
            if (fault == "noName")
                b.customer.name = " ";
            else
                b.customer.mobile1 = "987654321";
        } else if (fault == "registeredCustomer") {
            b.customer.id = Company;
        } else if (fault == "noState") {
            b.customer.sysCode = 0;
        } else if (fault == "goneState") {
            b.customer.sysCode = 9;
        } else if (fault == "unknownPackage") {
            b.customPackage = false;
            b.packCode = 77;
        } else if (fault == "noDestination") {
            b.shortDesc = "";
        } else if (fault == "returnFirst") {
            b.endDate = b.startDate.addDays(-1);
        } else if (fault == "zeroTotal") {
            b.money = {};
        }
        const auto refusal = PackageBooking::check(t.db(), b);
        QVERIFY(refusal);
        QTEST(refusal->text(), "message");
        QTEST(refusal->focus(), "focus");
        try {
            saved(b);
            QFAIL("saved");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), refusal->text());
        }
        QCOMPARE(count("SELECT COUNT(*) FROM M_TBL_PACKAGE_BOOKINGS"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM M_TBL_TRANSACTION"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM M_TBL_CUSTOMER"), 2);
    }

    // A booking number that cannot be read leaves a new booking on screen, never a blank form that F3 would
    // save over that number.
    void unreadableBookingLeavesNewForm()
    {
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        const qint64 no = saved();
        MessageSpy spy;
        frm_BookPackageTour w;
        showBooking(w, no);
        QCOMPARE(label(&w, "lbl_Status"), QString(" PTWA"));
        showBooking(w, 99);
        QCOMPARE(spy.texts(), QStringList{"BOOKING NO : 99 NOT FOUND ....."});
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 0"));
        QCOMPARE(label(&w, "lbl_Status"), QString());
        QVERIFY(button(&w, 3)->isEnabled());
        QVERIFY(!button(&w, 5)->isEnabled());
        QCOMPARE(count("SELECT COUNT(*) FROM M_TBL_PACKAGE_BOOKINGS"), 1);
    }

    // What a stored booking still takes depends on its status as stored, not on what the window shows.
    void storedBookingChanges()
    {
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        const qint64 no = saved();
        PackageBooking::Booking b = *PackageBooking::load(t.db(), no);
        QCOMPARE(b.money.gst.basisPoints, qint64(500));
        b.customer.name = "SOMEONE ELSE";
        b.customer.mobile1 = "9999999999";
        b.customer.mobile2 = "9111111111";
        b.docDate = Today.addDays(3);
        b.shortDesc = "OOTY";
        b.money.tour = Money::fromRupees(20000);
        PackageBooking::save(t.db(), b, "CLERK", Today);
        // Booked: tour, other details and money change; the customer, its name and the date stay.
        QCOMPARE(text("SELECT TOUR_SHORTDESC FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = ?", {no}),
                 QString("OOTY"));
        QCOMPARE(text("SELECT CUSTOMER_NAME FROM M_TBL_CUSTOMER WHERE CUST_ID = 601"), QString("RAVI MENON"));
        QCOMPARE(text("SELECT CUST_PHONE1 FROM M_TBL_CUSTOMER WHERE CUST_ID = 601"), QString("9876543210"));
        QCOMPARE(text("SELECT CUST_PHONE2 FROM M_TBL_CUSTOMER WHERE CUST_ID = 601"), QString("9111111111"));
        QCOMPARE(PackageBooking::load(t.db(), no)->docDate, Today);
        QCOMPARE(amount("SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT01' AND DOC_NO = ?",
                        {no}),
                 Money::fromRupees(20500));
        QCOMPARE(count("SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = ?", {no}), 2);
        QCOMPARE(Cust_Balance(Ravi), Money::fromRupees(20500));

        // A duty sheet saved: the money alone.
        Db::exec(t.db(), "UPDATE M_TBL_PACKAGE_BOOKINGS SET DOC_STATUS = 'PTWC' WHERE DOC_NO = ?", {no});
        b.shortDesc = "THEKKADY";
        b.money.tour = Money::fromRupees(15000);
        PackageBooking::save(t.db(), b, "CLERK", Today);
        QCOMPARE(text("SELECT TOUR_SHORTDESC FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = ?", {no}),
                 QString("OOTY"));
        QCOMPARE(Cust_Balance(Ravi), Money::fromRupees(15500));

        // Another workstation's change since loading is not overwritten.
        const StoredRow loaded = PackageBooking::stored(t.db(), no);
        Db::exec(t.db(),
                 "UPDATE M_TBL_PACKAGE_BOOKINGS SET MEAL_PLAN = 'MAP', UPDATE_BY = 'OTHER' WHERE DOC_NO = ?",
                 {no});
        QVERIFY_THROWS_EXCEPTION(Refusal, PackageBooking::save(t.db(), b, "CLERK", Today, &loaded));

        // Settled or cancelled: refused, nothing changes.
        for (const char *closed : {"APPRV", "CNCL"}) {
            Db::exec(t.db(), "UPDATE M_TBL_PACKAGE_BOOKINGS SET DOC_STATUS = ? WHERE DOC_NO = ?",
                     {closed, no});
            b.money.tour = Money::fromRupees(1);
            QVERIFY_THROWS_EXCEPTION(Refusal, PackageBooking::save(t.db(), b, "CLERK", Today));
            QCOMPARE(Cust_Balance(Ravi), Money::fromRupees(15500));
        }
    }

    // A failure while writing the journal rows leaves no customer, booking or row, and no number drawn.
    void failedSaveWritesNothing()
    {
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        if (TestDb::usingPostgres()) {
            Db::exec(t.db(), "CREATE FUNCTION refuse_link_row() RETURNS trigger AS $$ BEGIN "
                             "RAISE EXCEPTION 'disk full'; END $$ LANGUAGE plpgsql");
            Db::exec(t.db(), "CREATE TRIGGER no_link_row BEFORE INSERT ON M_TBL_TRANSACTION FOR EACH ROW "
                             "WHEN (NEW.DOC_CODE = 'CBPT02') EXECUTE FUNCTION refuse_link_row()");
        } else {
            Db::exec(t.db(), "CREATE TRIGGER no_link_row BEFORE INSERT ON M_TBL_TRANSACTION "
                             "WHEN NEW.DOC_CODE = 'CBPT02' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        }
        PackageBooking::Booking b = valid();
        b.newCustomer = true;
        b.customer.id = 0;
        QVERIFY_THROWS_EXCEPTION(DbError, saved(b));
        QCOMPARE(count("SELECT COUNT(*) FROM M_TBL_CUSTOMER"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM M_TBL_PACKAGE_BOOKINGS"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM M_TBL_TRANSACTION"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM MST_COUNTER WHERE CODE = 'CBPT01' AND COUNTER > 0"), 0);
        QCOMPARE(count("SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'CUST'"), 700);
    }

    // The booking voucher: the booking, its money and what it still owes after its live receipts.
    void voucher()
    {
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        const qint64 no = saved();
        Db::exec(t.db(),
                 "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, IN_DOCCODE, IN_DOCNO, TO_CUSTID, CR_AMT, "
                 "DOC_STATUS) VALUES ('FRCR06', 1, 'CBPT01', ?, 601, 3000.50, 'APPRV'), "
                 "('FRCR06', 2, 'CBPT01', ?, 601, 1000, 'CNCL')",
                 {no, no});
        QCOMPARE(PackageBooking::Booking_Balance(t.db(), no), std::optional(Money::fromText("7499.50")));
        QCOMPARE(PackageBooking::Booking_Balance(t.db(), 99), std::nullopt);

        Reports::ReportOptions o;
        Letterhead l;
        l.firmName = "DELVOR ORBILEX TRAVELS";
        o.letterhead = l;
        QString error;
        const auto doc = Reports::buildReport("REPT_CBPT01", PackageBooking::ENV_CBPT01(),
                                              {{"Param1", no}, {"Balance", "7499.50"}}, &error, o);
        QVERIFY2(doc, qPrintable(error));
        const QStringList faults = LayoutCheck::faults(*doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        Reports::RecordingDevice dev(doc->paperTwips);
        Reports::renderRecording(*doc, dev);
        const QStringList texts = dev.texts();
        for (const char *expected : {"BOOK PACKAGE TOUR", "RAVI MENON", "KODAIKANAL", "10500.00", "7499.50",
                                     "Rupees Ten Thousand Five Hundred Only /-"})
            QVERIFY2(texts.contains(expected),
                     qPrintable(QString(expected) + " not in " + texts.join(" | ")));
    }

    // A booking settles once what it owes, made whole, is 0 or less; a settled or cancelled one stays as it
    // is.
    void settleIfPaid_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("settles");
        QTest::addColumn<QString>("after");
        QTest::newRow("owes 0.51") << "10499.49"
                                   << "PTWC" << false << "PTWC";
        QTest::newRow("owes 0.50, rounds to 0") << "10499.50"
                                                << "PTWC" << true << "APPRV";
        QTest::newRow("paid exactly") << "10500.00"
                                      << "PTWA" << true << "APPRV";
        QTest::newRow("overpaid") << "12000.00"
                                  << "PTWC" << true << "APPRV";
        QTest::newRow("cancelled booking") << "10500.00"
                                           << "CNCL" << false << "CNCL";
        QTest::newRow("already settled") << "10500.00"
                                         << "APPRV" << false << "APPRV";
    }
    void settleIfPaid()
    {
        QFETCH(QString, paid);
        QFETCH(QString, status);
        QFETCH(bool, settles);
        QFETCH(QString, after);
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        const qint64 no = saved();
        Db::exec(t.db(), "UPDATE M_TBL_PACKAGE_BOOKINGS SET DOC_STATUS = ? WHERE DOC_NO = ?", {status, no});
        Db::exec(t.db(),
                 "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, IN_DOCCODE, IN_DOCNO, TO_CUSTID, CR_AMT, "
                 "DOC_STATUS) VALUES ('FRCR06', 1, 'CBPT01', ?, 601, ?, 'APPRV'), "
                 "('FRCR06', 2, 'CBPT01', ?, 601, 500, 'CNCL')",
                 {no, paid, no});
        QCOMPARE(PackageBooking::settleIfPaid(t.db(), no), settles);
        QCOMPARE(text("SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = ?", {no}), after);
        QVERIFY(!PackageBooking::settleIfPaid(t.db(), no));
    }

    // Booking statuses keep their colours; the register lists each booking in its status's colours.
    void registerAndStatuses()
    {
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        QCOMPARE(BookingStatuses::channel(" "), std::optional<int>(0));
        QCOMPARE(BookingStatuses::channel("255"), std::optional<int>(255));
        QCOMPARE(BookingStatuses::channel("256"), std::nullopt);
        MessageSpy spy;
        frm_BookingStatus s;
        box(&s, "txt_Status")->setText("ENQUIRY");
        box(&s, "txt_R")->setText("255");
        box(&s, "txt_G")->setText("255");
        box(&s, "txt_B")->setText("0");
        box(&s, "txt_FB")->setText("128");
        QVERIFY(s.Save_Record());
        QCOMPARE(text("SELECT RGB_COLOR FROM M_TBL_BOOKINGSTATUS WHERE STATUS_CODE = 1"),
                 QString("255,255,0"));
        QCOMPARE(text("SELECT RGB_COLOR_F FROM M_TBL_BOOKINGSTATUS WHERE STATUS_CODE = 1"),
                 QString("0,0,128"));
        const auto *grid = child<GridView>(&s, "Grid1");
        QCOMPARE(grid->rows()->data(grid->rows()->index(0, 2), Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 255, 0));
        // A second status of the same name is refused.
        s.Load_Init(true);
        box(&s, "txt_Status")->setText("enquiry");
        QVERIFY(!s.Save_Record());
        QVERIFY(spy.last().contains("ALREADY EXISTS"));
        box(&s, "txt_Status")->setText("CONFIRMED");
        box(&s, "txt_R")->setText("999");
        QVERIFY(!s.Save_Record());
        QCOMPARE(spy.last(), QString("COLOUR VALUE MUST BE BETWEEN 0 AND 255 ....."));
        QCOMPARE(count("SELECT COUNT(*) FROM M_TBL_BOOKINGSTATUS"), 1);

        BookingRegister::Entry e;
        e.bookDate = Today;
        e.travelDate = Today.addDays(2);
        e.custId = Company;
        e.statusCode = 1;
        e.pickup = "AIRPORT";
        QVERIFY(!BookingRegister::check(t.db(), e));
        e.bookNo = 1;
        BookingRegister::save(t.db(), e, "CLERK", Today);
        e.travelDate = Today.addDays(-1);
        QCOMPARE(BookingRegister::check(t.db(), e)->focus(), QString("txt_TravelDate"));
        e.travelDate = Today;
        e.statusCode = 0;
        QCOMPARE(BookingRegister::check(t.db(), e)->focus(), QString("Cmb_Status"));

        frm_BookingRegister r;
        r.txt_FrmDate->setDate(Today);
        r.txt_ToDate->setDate(Today);
        r.showRecords();
        QCOMPARE(columnTexts(r.Grid1, 5), QStringList{"GREEN LINES"});
        QCOMPARE(columnTexts(r.Grid1, 11), QStringList{"ENQUIRY"});
        QCOMPARE(r.Grid1->rows()->data(r.Grid1->rows()->index(0, 5), Qt::ForegroundRole).value<QColor>(),
                 QColor(0, 0, 128));
        // Another customer's bookings only.
        child<QRadioButton>(&r, "Option2")->setChecked(true);
        box(&r, "txt_CustCode")->setText("601");
        r.showRecords();
        QCOMPARE(r.Grid1->rows()->dataRowCount(), 0);
    }

    // The booking's receipts, attached sheets, payments and charges have no entry of their own: they open and
    // post under the booking's. Taken away while the booking is open, none of them opens; left, each opens
    // over the booking and a receipt posts.
    void moneyRoadsFromTheBooking_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("refused");
        // 0: the "Generate Invoice" button, whose invoice window stays open beside the booking.
        for (const auto &[button, window] :
             {std::pair(5, "frm_FRDB06"), std::pair(7, "frm_CBPT_Vehicle"), std::pair(8, "frm_PAPT01"),
              std::pair(9, "frm_CFPT01"), std::pair(0, "frm_CBPT_Invoice")})
            for (bool refused : {false, true})
                QTest::addRow("%s %s", window, refused ? "refused since" : "allowed")
                    << button << QString(window) << refused;
    }
    void moneyRoadsFromTheBooking()
    {
        QFETCH(int, pressed);
        QFETCH(QString, window);
        QFETCH(bool, refused);
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        Clock::setFixed(QDateTime(Today, QTime(11, 0)));
        Db::exec(t.db(), "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'FEDERAL BANK')");
        const qint64 no = saved();
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR", "A CLERK");
        Login().Login_UserID = 7;
        Login().Login_FullName = "A CLERK";
        QApplication::setQuitOnLastWindowClosed(false);
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK;
        main->show();
        auto *w = qobject_cast<frm_BookPackageTour *>(main->openWindow("frm_BookPackageTour"));
        QVERIFY(w);
        showBooking(*w, no);
        QVERIFY(!pressed || button(w, pressed)->isEnabled());
        if (refused)
            ShellFixture::setRight(t.second("other"), 7, "mnu_BookPackageTour", "N");

        MessageSpy spy;
        QString opened;
        QTimer::singleShot(0, w, [&opened] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m)
                return;
            opened = m->objectName();
            if (auto *receipt = qobject_cast<DocumentWindow *>(m); receipt && opened == "frm_FRDB06") {
                box(receipt, "txt_Amount")->setText("600");
                receipt->button(3)->trigger();
            }
            m->close();
        });
        if (pressed)
            button(w, pressed)->trigger();
        else
            child<QPushButton>(w, "Cmd_Invoice")->click();
        QCoreApplication::processEvents();
        if (QWidget *beside = w->findChild<QWidget *>("frm_CBPT_Invoice"); beside && beside->isVisible())
            opened = beside->objectName();
        QCOMPARE(opened, refused ? QString() : window);
        if (refused)
            QCOMPARE(spy.texts(), QStringList{WindowRegistry::DeniedText});
        QCOMPARE(
            count("SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB06' AND IN_DOCNO = ?", {no}),
            qint64(!refused && window == "frm_FRDB06"));
        Clock::setFixed({});
        ShellFixture::closeMain(main);
    }
};

VORANTIK_TEST(TestBookings)
#include "tst_bookings.moc"
