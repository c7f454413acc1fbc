#include "bookings/bookings_data.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/journal.h"
#include "core/textbounds.h"
#include "dutysheets/dutysheet_data.h"
#include "funds/misc_data.h"
#include "masters/lookup_data.h"
#include "masters/masters_data.h"
#include "registration/customers_data.h"
#include "registration/owners_data.h"

#include <QSqlQuery>
#include <QTest>
#include <functional>

namespace {

const QDate Today(2026, 5, 10);

using Writer = std::function<void(const QSqlDatabase &db, const QString &text)>;

// One field of a window as its data function writes it: the writer always writes the same record, so a
// second write is an update of the first; `stored` reads the field back.
struct FieldWrite
{
    Writer write;
    QString stored;
    std::function<void(const QSqlDatabase &db)> seed;
};

void exec(const QSqlDatabase &db, const QString &sql)
{
    Db::exec(db, sql);
}

void customer(const QSqlDatabase &db, qint64 id, const QString &type)
{
    Db::exec(
        db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_PHONE1) VALUES (?, ?, ?, ?)",
        {id, type, QStringLiteral("GREEN LINES"), QStringLiteral("9000000000")});
}

Customers::CustomerInput customerInput()
{
    Customers::CustomerInput in;
    in.name = "SUNRISE HOLIDAYS";
    in.phone1 = "9845012345";
    return in;
}

FieldWrite customerField(std::function<void(Customers::CustomerInput &, const QString &)> put,
                         const char *column)
{
    return {[put](const QSqlDatabase &db, const QString &text) {
                Customers::CustomerInput in = customerInput();
                put(in, text);
                Customers::write(db, 500, in, "CLERK", Today);
            },
            QStringLiteral("SELECT %1 FROM M_TBL_CUSTOMER WHERE CUST_ID = 500").arg(column),
            {}};
}

FieldWrite ownerField(std::function<void(Owners::OwnerInput &, const QString &)> put, const char *column)
{
    return {[put](const QSqlDatabase &db, const QString &text) {
                Owners::OwnerInput in;
                in.name = "RAVI KUMAR";
                in.phone1 = "9845012345";
                put(in, text);
                Owners::saveOwner(7, in, "CLERK", Today, db);
            },
            QStringLiteral("SELECT %1 FROM M_TBL_VEHICLEOWNER WHERE VO_ID = 7").arg(column),
            {}};
}

FieldWrite sheetField(std::function<void(DutySheet::SheetRecord &, const QString &)> put, const char *column)
{
    return {[put](const QSqlDatabase &db, const QString &text) {
                DutySheet::SheetRecord r;
                r.docNo = 41;
                r.docDate = Today;
                r.endDate = Today;
                r.status = "WFTC";
                put(r, text);
                DutySheet::writeSheet(db, r, "CLERK", Today);
            },
            QStringLiteral("SELECT %1 FROM M_TBL_DUTYSHEET WHERE DOC_NO = 41").arg(column),
            {}};
}

PackageBooking::Booking booking(const QString &address, const QString &tourDesc)
{
    PackageBooking::Booking b;
    b.docDate = Today;
    b.customer.id = 601;
    b.customer.name = "RAVI MENON";
    b.customer.mobile1 = "9876543210";
    b.customer.sysCode = 1;
    b.customer.address = address;
    b.shortDesc = "KODAIKANAL";
    b.longDesc = tourDesc;
    b.startDate = QDate(2026, 8, 1);
    b.endDate = QDate(2026, 8, 4);
    b.adults = 2;
    b.money.tour = Money::fromRupees(10000);
    return b;
}

// A booking saved first with the text, then changed with it: the same record each time.
void saveBooking(const QSqlDatabase &db, PackageBooking::Booking b)
{
    const QVariant no = Db::scalar(db, "SELECT MAX(DOC_NO) FROM M_TBL_PACKAGE_BOOKINGS");
    b.docNo = no.isNull() ? 0 : no.toLongLong();
    PackageBooking::save(db, b, "CLERK", Today);
}

void bookingSeed(const QSqlDatabase &db)
{
    exec(db, "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT) VALUES "
             "(1, 32, 'KERALA', 'Y')");
    customer(db, 601, "CBPT");
}

MiscFunds::MiscInput payment(const QString &collectedBy)
{
    MiscFunds::MiscInput in;
    in.kind = MiscFunds::Kind::Payment;
    in.docDate = Today;
    in.accCode = "RENT";
    in.bankName = "CASH";
    in.modeName = "CASH";
    in.amount = Money::fromRupees(100);
    in.remarks = "OFFICE RENT";
    in.collBy = collectedBy;
    in.clearDate = Today;
    return in;
}

Journal::JournalRow row(qint64 no, const QString &column, const QString &text)
{
    Journal::JournalRow r;
    r.set("DOC_CODE", "FAAN03").set("DOC_NO", no).set("DOC_STATUS", Journal::Live).set(column, text);
    return r;
}

QVariant stored(const QSqlDatabase &db, const QString &column, qint64 no)
{
    QSqlQuery q =
        Db::exec(db, QStringLiteral("SELECT %1 FROM M_TBL_TRANSACTION WHERE DOC_NO = ?").arg(column), {no});
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

Q_DECLARE_METATYPE(FieldWrite)

/// Texts pasted or typed past what a column holds are cleaned and refused by the data side alike on both
/// engines: PostgreSQL would fail on a NUL or a long text with its own words where SQLite stores them.
class TestTextBounds : public QObject
{
    Q_OBJECT
private slots:
    void widthsFromTheSchema()
    {
        TestDb t;
        REQUIRE_DB(t);
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "CUSTOMER_NAME"), 200);
        QCOMPARE(TextBounds::width(t.db(), "m_tbl_transaction", "crdr"), 2);
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "REASON_CNCL"), 100);
        // Texts without a width, numbers and dates, and a column the table lacks.
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "DOC_DESC"), 0);
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "GRAND_TOTAL"), 0);
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "DOC_DATE"), 0);
        QCOMPARE(TextBounds::width(t.db(), "M_TBL_TRANSACTION", "NO_SUCH_COLUMN"), 0);
    }

    void journalTexts_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");    // what is stored; null: refused
        QTest::addColumn<QString>("refusal"); // the refusal's text
        const QString nul(QChar(0));
        QTest::newRow("NUL in a description") << "DOC_DESC"
                                              << "AB" + nul + "CD"
                                              << "ABCD" << QString();
        QTest::newRow("bell and escape in a name") << "CUSTOMER_NAME"
                                                   << "A\aB\x1b" + QString("C") << "ABC" << QString();
        QTest::newRow("line breaks and tabs stay") << "DOC_DESC"
                                                   << "A\r\nB\tC"
                                                   << "A\r\nB\tC" << QString();
        QTest::newRow("name at its width")
            << "CUSTOMER_NAME" << QString(200, 'X') << QString(200, 'X') << QString();
        QTest::newRow("name at its width once the NUL is out")
            << "CUSTOMER_NAME" << QString(200, 'X') + nul << QString(200, 'X') << QString();
        QTest::newRow("name past its width") << "CUSTOMER_NAME" << QString(201, 'X') << QString()
                                             << "CUSTOMER NAME CAN HOLD AT MOST 200 CHARACTERS ....";
        // Characters outside the 16-bit range take two UTF-16 units but count once, as the engines count.
        const QString twoWide = QString::fromUtf8("\xf0\x9f\x98\x80\xf0\x9f\x98\x80");
        QTest::newRow("wide characters count once") << "CRDR" << twoWide << twoWide << QString();
        QTest::newRow("two-letter column past its width")
            << "CRDR"
            << "DBX" << QString() << "CRDR CAN HOLD AT MOST 2 CHARACTERS ....";
    }
    void journalTexts()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        try {
            Journal::post(t.db(), {row(1, "DOC_DESC", "FIRST"), row(2, column, text)});
            QVERIFY2(refusal.isEmpty(), "posted");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), refusal);
        }
        if (refusal.isEmpty()) {
            QCOMPARE(stored(t.db(), column, 2).toString(), kept);
        } else {
            // Refused before anything was written: the first row too.
            QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toInt(), 0);
        }
    }

    // Every data function that writes a window's text: a NUL is taken out on both engines, and a text past
    // its column is refused naming the field as its window captions it, before anything is written.
    void windowTexts_data()
    {
        QTest::addColumn<FieldWrite>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("width");
        using Cust = Customers::CustomerInput;
        QTest::newRow("customer name")
            << customerField([](Cust &in, const QString &t) { in.name = t; }, "CUSTOMER_NAME")
            << "CUSTOMER NAME" << 100;
        QTest::newRow("customer address")
            << customerField([](Cust &in, const QString &t) { in.address = t; }, "CUST_ADDRESS")
            << "CUSTOMER ADDRESS" << 500;
        QTest::newRow("customer note")
            << customerField([](Cust &in, const QString &t) { in.note = t; }, "SPECIAL_NOTE")
            << "SPECIAL NOTE" << 500;
        using Owner = Owners::OwnerInput;
        QTest::newRow("owner name") << ownerField([](Owner &in, const QString &t) { in.name = t; }, "VO_NAME")
                                    << "OWNER NAME" << 190;
        QTest::newRow("owner address")
            << ownerField([](Owner &in, const QString &t) { in.address = t; }, "ADDRESS") << "ADDRESS" << 500;
        QTest::newRow("driver address")
            << FieldWrite{[](const QSqlDatabase &db, const QString &text) {
                              Owners::DriverInput in;
                              in.name = "MANI";
                              in.mobileNo = "9845012345";
                              in.address = text;
                              Owners::saveDriver(7, 70, in, "CLERK", Today, db);
                          },
                          "SELECT DRV_ADDRESS FROM M_TBL_VO_DRIVER WHERE DRV_ID = 70",
                          [](const QSqlDatabase &db) {
                              exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (7, 'RAVI')");
                          }}
            << "DRIVER ADDRESS" << 500;
        using Sheet = DutySheet::SheetRecord;
        QTest::newRow("duty-sheet passenger")
            << sheetField([](Sheet &r, const QString &t) { r.customerName = t; }, "CUSTOMER_NAME")
            << "CUSTOMER NAME" << 70;
        QTest::newRow("duty-sheet remarks")
            << sheetField([](Sheet &r, const QString &t) { r.remarks = t; }, "REMARKS") << "REMARKS" << 500;
        QTest::newRow("invoiced sheet's remarks on its invoice")
            << FieldWrite{[](const QSqlDatabase &db, const QString &text) {
                              DutySheet::saveRemarks(db, 41, text, "CLERK", Today);
                          },
                          "SELECT REMARKS FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND DOC_NO = 31",
                          [](const QSqlDatabase &db) {
                              exec(db, "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_NO, DOC_DATE, DOC_STATUS, "
                                       "IN_DOCCODE, IN_DOCNO) VALUES ('VHS001', 41, '2026-05-01', 'APPRV', "
                                       "'VHS003', 31)");
                              exec(db,
                                   "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_STATUS, REMARKS) "
                                   "VALUES ('VHS003', 31, 'APPRV', 'OLD')");
                          }}
            << "REMARKS" << 500;
        QTest::newRow("state name") << FieldWrite{[](const QSqlDatabase &db, const QString &text) {
                                                      States::save(db, {9, "29", text, "Y", {}, {}, {}, {}},
                                                                   "CLERK", QDateTime(Today, QTime(9, 0)));
                                                  },
                                                  "SELECT STATE_NAME FROM M_TBL_STATE WHERE SYS_CODE = 9",
                                                  {}}
                                    << "STATE NAME" << 100;
        QTest::newRow("package description")
            << FieldWrite{[](const QSqlDatabase &db, const QString &text) {
                              Packages::save(db, {5, "KL-3N", text, Money::fromRupees(100), {}, {}, {}, {}},
                                             "CLERK", Today);
                          },
                          "SELECT PACK_DESC FROM M_TBL_PACKAGE WHERE PACK_CODE = 5",
                          {}}
            << "PACKAGE DESC" << 500;
        QTest::newRow("account-pair description")
            << FieldWrite{[](const QSqlDatabase &db, const QString &text) {
                              AccountPairs::save(db, "FRDM01", "RENT", text);
                          },
                          "SELECT ACCOUNT_DESC FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE ACC_CODE = 'RENT'",
                          {}}
            << "ACCOUNT DESC" << 100;
        QTest::newRow("SMS template")
            << FieldWrite{[](const QSqlDatabase &db, const QString &text) {
                              SmsTemplates::save(db, 3, text, "CLERK", QDateTime(Today, QTime(9, 0)));
                          },
                          "SELECT SMS_MSGTMP FROM M_TBL_SMS_TEMPLATE WHERE SMS_TMPID = 3",
                          {}}
            << "SMS TEMPLATE" << 480;
        const auto registerEntry = [](const QString &pickup, const QString &details) {
            BookingRegister::Entry e;
            e.bookNo = 8;
            e.bookDate = Today;
            e.custId = 600;
            e.travelDate = Today;
            e.statusCode = 1;
            e.pickup = pickup;
            e.details = details;
            return e;
        };
        const auto registerSeed = [](const QSqlDatabase &db) {
            customer(db, 600, "CFDH");
            exec(db, "INSERT INTO M_TBL_BOOKINGSTATUS (STATUS_CODE, STATUS_NAME) VALUES (1, 'ENQUIRY')");
        };
        QTest::newRow("booking pickup")
            << FieldWrite{[registerEntry](const QSqlDatabase &db, const QString &text) {
                              BookingRegister::save(db, registerEntry(text, "TWO BAGS"), "CLERK", Today);
                          },
                          "SELECT PICKUP_PLACE FROM M_TBL_BOOKING_REGISTER WHERE BOOK_NO = 8", registerSeed}
            << "PICKUP PLACE" << 200;
        QTest::newRow("booking details")
            << FieldWrite{[registerEntry](const QSqlDatabase &db, const QString &text) {
                              BookingRegister::save(db, registerEntry("AIRPORT", text), "CLERK", Today);
                          },
                          "SELECT BOOK_DETAILS FROM M_TBL_BOOKING_REGISTER WHERE BOOK_NO = 8", registerSeed}
            << "BOOKING DETAILS" << 1000;
        QTest::newRow("package-tour address")
            << FieldWrite{[](const QSqlDatabase &db, const QString &text) {
                              saveBooking(db, booking(text, "HILLS"));
                          },
                          "SELECT CUST_ADDRESS FROM M_TBL_CUSTOMER WHERE CUST_ID = 601", bookingSeed}
            << "ADDRESS" << 500;
        QTest::newRow("package-tour description")
            << FieldWrite{[](const QSqlDatabase &db, const QString &text) {
                              saveBooking(db, booking("MUNNAR", text));
                          },
                          "SELECT TOUR_DESC FROM M_TBL_PACKAGE_BOOKINGS", bookingSeed}
            << "TOUR DESCRIPTION" << 1000;
        QTest::newRow("bound grid")
            << FieldWrite{[](const QSqlDatabase &db, const QString &text) {
                              LookupGrids::insertRow(db, LookupGrids::spec("frm_Bank"), {7, text});
                          },
                          "SELECT BANK_NAME FROM MST_BANK WHERE BANK_ID = 7",
                          {}}
            << "BANK NAME" << 100;
        QTest::newRow("money document")
            << FieldWrite{[](const QSqlDatabase &db, const QString &text) {
                              MiscFunds::post(db, payment(text), 12, "CLERK", Today);
                          },
                          "SELECT COLL_BY FROM M_TBL_TRANSACTION WHERE DOC_NO = 12",
                          {}}
            << "COLLECTED BY" << 200;
    }
    void windowTexts()
    {
        QFETCH(FieldWrite, field);
        QFETCH(QString, label);
        QFETCH(int, width);
        TestDb t;
        REQUIRE_DB(t);
        if (field.seed)
            field.seed(t.db());
        field.write(t.db(), "AB" + QString(QChar(0)) + "CD");
        QCOMPARE(Db::scalar(t.db(), field.stored).toString().trimmed(), QString("ABCD"));
        try {
            field.write(t.db(), QString(10000, 'X'));
            QFAIL("a text past its column was stored");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(),
                     QStringLiteral("%1 CAN HOLD AT MOST %2 CHARACTERS ....").arg(label).arg(width));
        }
        QCOMPARE(Db::scalar(t.db(), field.stored).toString().trimmed(), QString("ABCD"));
    }

    // A cancellation's reason and stamp are cleaned and measured the same way.
    void cancellationTexts()
    {
        TestDb t;
        REQUIRE_DB(t);
        Journal::post(t.db(), {row(1, "DOC_DESC", "A"), row(2, "DOC_DESC", "B")});
        const QString nul(QChar(0));
        QCOMPARE(Journal::cancel(t.db(), {"FAAN03"}, 1, "CLERK" + nul, "WRONG" + nul + " PARTY"), 1);
        QCOMPARE(stored(t.db(), "REASON_CNCL", 1).toString().trimmed(), QString("WRONG PARTY"));
        QCOMPARE(stored(t.db(), "CNCL_BY", 1).toString().trimmed(), QString("CLERK"));
        try {
            Journal::cancel(t.db(), {"FAAN03"}, 2, "CLERK", QString(101, 'R'));
            QFAIL("a reason past its column was stored");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), QString("REASON CAN HOLD AT MOST 100 CHARACTERS ...."));
        }
        QCOMPARE(stored(t.db(), "DOC_STATUS", 2).toString(), Journal::Live);
    }
};

VORANTIK_TEST(TestTextBounds)
#include "tst_textbounds.moc"
