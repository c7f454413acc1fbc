#include "common/testdb.h"
#include "common/testmain.h"
#include "core/counters.h"
#include "core/journal.h"
#include "core/loginstate.h"
#include "invoices/invoicefixture.h"
#include "sheetbills/tourlines_data.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>
#include <future>

namespace {

Money storedMoney(const QVariant &v)
{
    return Money::fromVariant(v);
}

Money m(const char *text)
{
    return Money::fromText(QString::fromLatin1(text));
}

const QDateTime At(QDate(2026, 5, 9), QTime(10, 0));

QString textOfRefusal(const std::optional<Refusal> &r)
{
    return r ? r->text() : QString();
}

// The sheet's lines as "SLNO|DESCRIPTION|QTY|RATE|AMOUNT", in the order the window lists them.
QStringList storedLines(const QSqlDatabase &db, qint64 sheet)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT SLNO, DESCRIPTION, QTY, RATE, AMOUNT FROM M_TBL_GST_DETAILS "
                           "WHERE DOC_CODE = 'VHS001' AND DOC_NO = ? ORDER BY TOURTYPE_ID, SLNO, LINE_NO",
                           {sheet});
    QStringList out;
    while (q.next())
        out << QStringList{q.value(0).toString(), q.value(1).toString(),
                           TourLines::quantityText(TourLines::quantityFromVariant(q.value(2))),
                           storedMoney(q.value(3)).toString(), storedMoney(q.value(4)).toString()}
                   .join('|');
    return out;
}

// The masters, customer 500 of the home state with the given rounding flags, and each sheet with one tour
// line of that amount and its GST lines generated.
void generatedSheets(const QSqlDatabase &db, const QList<qint64> &sheets, const QString &amount = "1000",
                     const QString &round = "Y")
{
    InvoiceFixture::seed(db);
    InvoiceFixture::addCustomer(db, 500, 1, "N", round, round);
    for (qint64 sheet : sheets) {
        InvoiceFixture::addSheet(db, sheet, 500);
        InvoiceFixture::addTourLine(db, sheet, sheet, 1, {{"TOUR_AMOUNT", amount}});
        Invoice::generateLines(db, sheet, InvoiceFixture::tax(db, 500), "0", "CLERK", At);
    }
}

// The customer's SYS_CODE: the home state, or another.
constexpr int HomeState = 1;
constexpr int OtherState = 2;

// An invoice's figures as M_TBL_TRANSACTION holds them, named as Gst::InvoiceFigures names them.
struct ExpectedFigures
{
    QString amount;    // TOTAL_AMOUNT
    QString discount;  // DISC_AMOUNT
    QString taxable;   // TOTAL_AMOUNT2
    QString taxedBase; // SB_AMOUNT
    QString cgst, sgst, igst;
    QString gst;        // ST_AMOUNT
    QString grandTotal; // GRAND_TOTAL

    // In the order the invoice test reads the columns.
    QStringList inColumnOrder() const
    {
        return {amount, discount, taxable, taxedBase, cgst, sgst, igst, gst, grandTotal};
    }
};

// One invoice worked by hand: customer 500's state and flags ("Y" or "N"), the discount percent and the
// sheet's tour amounts; then the figures and the amount in words the invoice holds.
struct HandWorkedInvoice
{
    int state;
    QString reverseCharge;
    QString roundGst;
    QString roundTotal;
    QString discount;
    QStringList tours;
    ExpectedFigures expected;
    QString words;
};

} // namespace

Q_DECLARE_METATYPE(HandWorkedInvoice)

/// Generation of the GST lines, numbering and posting of invoices, on the database.
class TestInvoiceData : public QObject
{
    Q_OBJECT
private slots:
    // Whole invoices worked by hand: GST 2.5 + 2.5 at home, 5 elsewhere, on the tour charges of one sheet.
    void invoices_data()
    {
        QTest::addColumn<HandWorkedInvoice>("invoice");
        QTest::newRow("home state, rounded")
            << HandWorkedInvoice{.state = HomeState,
                                 .reverseCharge = "N",
                                 .roundGst = "Y",
                                 .roundTotal = "Y",
                                 .discount = "0",
                                 .tours = {"1000"},
                                 .expected = {.amount = "1000",
                                              .discount = "0",
                                              .taxable = "1000",
                                              .taxedBase = "1000",
                                              .cgst = "25",
                                              .sgst = "25",
                                              .igst = "0",
                                              .gst = "50",
                                              .grandTotal = "1050"},
                                 .words = "One Thousand and Fifty Rupees Only /-"};
        QTest::newRow("other state: IGST")
            << HandWorkedInvoice{.state = OtherState,
                                 .reverseCharge = "N",
                                 .roundGst = "Y",
                                 .roundTotal = "Y",
                                 .discount = "0",
                                 .tours = {"1000"},
                                 .expected = {.amount = "1000",
                                              .discount = "0",
                                              .taxable = "1000",
                                              .taxedBase = "1000",
                                              .cgst = "0",
                                              .sgst = "0",
                                              .igst = "50",
                                              .gst = "50",
                                              .grandTotal = "1050"},
                                 .words = "One Thousand and Fifty Rupees Only /-"};
        QTest::newRow("discount 20 on 125, taxes rounded to even")
            << HandWorkedInvoice{.state = HomeState,
                                 .reverseCharge = "N",
                                 .roundGst = "Y",
                                 .roundTotal = "Y",
                                 .discount = "20",
                                 .tours = {"125"},
                                 .expected = {.amount = "125",
                                              .discount = "25",
                                              .taxable = "100",
                                              .taxedBase = "100",
                                              .cgst = "2",
                                              .sgst = "2",
                                              .igst = "0",
                                              .gst = "4",
                                              .grandTotal = "104"},
                                 .words = "One Hundred and Four Rupees Only /-"};
        QTest::newRow("discount 20 on 125, nothing rounded")
            << HandWorkedInvoice{.state = HomeState,
                                 .reverseCharge = "N",
                                 .roundGst = "N",
                                 .roundTotal = "N",
                                 .discount = "20",
                                 .tours = {"125"},
                                 .expected = {.amount = "125",
                                              .discount = "25",
                                              .taxable = "100",
                                              .taxedBase = "100",
                                              .cgst = "2.50",
                                              .sgst = "2.50",
                                              .igst = "0",
                                              .gst = "5",
                                              .grandTotal = "105"},
                                 .words = "One Hundred and Five Rupees Only /-"};
        // The line total is 129.62 from the exact taxes; the invoice adds the taxes as shown: 129.63.
        QTest::newRow("taxes kept to paise")
            << HandWorkedInvoice{.state = HomeState,
                                 .reverseCharge = "N",
                                 .roundGst = "N",
                                 .roundTotal = "N",
                                 .discount = "0",
                                 .tours = {"123.45"},
                                 .expected = {.amount = "123.45",
                                              .discount = "0",
                                              .taxable = "123.45",
                                              .taxedBase = "123.45",
                                              .cgst = "3.09",
                                              .sgst = "3.09",
                                              .igst = "0",
                                              .gst = "6.18",
                                              .grandTotal = "129.63"},
                                 .words = "One Hundred and Thirty Rupees Only /-"};
        QTest::newRow("reverse charge: tax shown, not billed")
            << HandWorkedInvoice{.state = HomeState,
                                 .reverseCharge = "Y",
                                 .roundGst = "Y",
                                 .roundTotal = "Y",
                                 .discount = "0",
                                 .tours = {"1000"},
                                 .expected = {.amount = "1000",
                                              .discount = "0",
                                              .taxable = "1000",
                                              .taxedBase = "1000",
                                              .cgst = "25",
                                              .sgst = "25",
                                              .igst = "0",
                                              .gst = "50",
                                              .grandTotal = "1000"},
                                 .words = "One Thousand Rupees Only /-"};
        QTest::newRow("reverse charge, other state, total kept")
            << HandWorkedInvoice{.state = OtherState,
                                 .reverseCharge = "Y",
                                 .roundGst = "N",
                                 .roundTotal = "N",
                                 .discount = "0",
                                 .tours = {"1234.50"},
                                 .expected = {.amount = "1234.50",
                                              .discount = "0",
                                              .taxable = "1234.50",
                                              .taxedBase = "1234.50",
                                              .cgst = "0",
                                              .sgst = "0",
                                              .igst = "61.73",
                                              .gst = "61.73",
                                              .grandTotal = "1234.50"},
                                 .words = "One Thousand Two Hundred and Thirty Four Rupees Only /-"};
        // IGST 61.625 and 61.675 both round to 62: totals of 1294.50 and 1295.50 go to the even rupee.
        QTest::newRow("1294.50 down to even")
            << HandWorkedInvoice{.state = OtherState,
                                 .reverseCharge = "N",
                                 .roundGst = "Y",
                                 .roundTotal = "Y",
                                 .discount = "0",
                                 .tours = {"1232.50"},
                                 .expected = {.amount = "1232.50",
                                              .discount = "0",
                                              .taxable = "1232.50",
                                              .taxedBase = "1232.50",
                                              .cgst = "0",
                                              .sgst = "0",
                                              .igst = "62",
                                              .gst = "62",
                                              .grandTotal = "1294"},
                                 .words = "One Thousand Two Hundred and Ninety Four Rupees Only /-"};
        QTest::newRow("1295.50 up to even")
            << HandWorkedInvoice{.state = OtherState,
                                 .reverseCharge = "N",
                                 .roundGst = "Y",
                                 .roundTotal = "Y",
                                 .discount = "0",
                                 .tours = {"1233.50"},
                                 .expected = {.amount = "1233.50",
                                              .discount = "0",
                                              .taxable = "1233.50",
                                              .taxedBase = "1233.50",
                                              .cgst = "0",
                                              .sgst = "0",
                                              .igst = "62",
                                              .gst = "62",
                                              .grandTotal = "1296"},
                                 .words = "One Thousand Two Hundred and Ninety Six Rupees Only /-"};
        QTest::newRow("discount on two tour amounts")
            << HandWorkedInvoice{.state = HomeState,
                                 .reverseCharge = "N",
                                 .roundGst = "N",
                                 .roundTotal = "Y",
                                 .discount = "10",
                                 .tours = {"1000", "1000", "1200"},
                                 .expected = {.amount = "3200",
                                              .discount = "320",
                                              .taxable = "2880",
                                              .taxedBase = "2880",
                                              .cgst = "72",
                                              .sgst = "72",
                                              .igst = "0",
                                              .gst = "144",
                                              .grandTotal = "3024"},
                                 .words = "Three Thousand and Twenty Four Rupees Only /-"};
    }
    void invoices()
    {
        QFETCH(HandWorkedInvoice, invoice);
        const QString &discount = invoice.discount;
        const QStringList &tours = invoice.tours;
        const QStringList expected = invoice.expected.inColumnOrder();
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        InvoiceFixture::seed(db);
        InvoiceFixture::addCustomer(db, 500, invoice.state, invoice.reverseCharge, invoice.roundGst,
                                    invoice.roundTotal);
        InvoiceFixture::addSheet(db, 7, 500);
        for (int i = 0; i < tours.size(); ++i)
            InvoiceFixture::addTourLine(db, 7, i + 1, 1, {{"TOUR_AMOUNT", tours.at(i)}});

        const qint64 no = InvoiceFixture::invoice(db, 7, 500, discount);
        QCOMPARE(no, qint64(1));
        QSqlQuery q = Db::exec(
            db, "SELECT TOTAL_AMOUNT, DISC_AMOUNT, TOTAL_AMOUNT2, SB_AMOUNT, CGST_AMOUNT, SGST_AMOUNT, "
                "IGST_AMOUNT, ST_AMOUNT, GRAND_TOTAL, DB_AMT, CR_AMT, CRDR, DISC_PER, AMT_INWORDS, "
                "REVERSE_CHRG, INVOICE_NO, TO_CUSTID, DOC_DESC, DOC_STATUS, IN_DOCNO, IN_DOCCODE "
                "FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'");
        QVERIFY(q.next());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(storedMoney(q.value(i)), Money::fromText(expected.at(i)));
        const Money grand = Money::fromText(expected.last());
        QCOMPARE(storedMoney(q.value(9)), grand);
        QCOMPARE(storedMoney(q.value(10)), Money());
        QCOMPARE(q.value(11).toString(), QString("DB"));
        QCOMPARE(storedMoney(q.value(12)), Money::fromText(discount));
        QCOMPARE(q.value(13).toString(), invoice.words);
        QCOMPARE(q.value(14).toString(), invoice.reverseCharge);
        QCOMPARE(q.value(15).toString(), QString("TST/2026-27/1"));
        QCOMPARE(q.value(16).toLongLong(), qint64(500));
        QCOMPARE(q.value(17).toString(),
                 "RS " + grand.toString() +
                     " AGAINST INVOICE FOR VEHICLE HIRE VIDE INV NO : 1, DT : 09/05/2026");
        QCOMPARE(q.value(18).toString(), QString("APPRV"));
        QCOMPARE(q.value(19).toLongLong(), qint64(7));
        QCOMPARE(q.value(20).toString(), QString("VHS001"));
        QVERIFY(!q.next());
        QCOMPARE(Cust_Balance(500), grand);

        // The sheet is invoiced and points to the invoice; so do all its lines.
        QSqlQuery s =
            Db::exec(db, "SELECT DOC_STATUS, IN_DOCCODE, IN_DOCNO, INVOICE_NO, IN_DOCDATE, UPDATE_BY "
                         "FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7");
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), QString("APPRV"));
        QCOMPARE(s.value(1).toString(), QString("VHS003"));
        QCOMPARE(s.value(2).toLongLong(), qint64(1));
        QCOMPARE(s.value(3).toString(), QString("TST/2026-27/1"));
        QCOMPARE(s.value(4).toDate(), QDate(2026, 5, 9));
        QCOMPARE(s.value(5).toString(), QString("CLERK"));
        QCOMPARE(InvoiceFixture::cell(
                     db, "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE DOC_NO = 7 AND DOC_STATUS = 'APPRV' "
                         "AND IN_DOCCODE = 'VHS003' AND IN_DOCNO = 1")
                     .toInt(),
                 int(InvoiceFixture::cell(db, "SELECT COUNT(*) FROM M_TBL_GST_DETAILS").toInt()));
    }

    // One row per kind of charge: the lines each class makes from the sheet's tour lines.
    void classes_data()
    {
        QTest::addColumn<QVariantList>("tourLines"); // each a map, with "TT" for the tour type (default 1)
        QTest::addColumn<QStringList>("lines");
        auto line = [](const QVariantMap &m) { return QVariant(m); };
        QTest::newRow("tour charges grouped by amount")
            << QVariantList{line({{"TOUR_AMOUNT", "1000"}}), line({{"TOUR_AMOUNT", "1000"}}),
                            line({{"TOUR_AMOUNT", "1200"}}), line({{"TOUR_AMOUNT", "0"}})}
            << QStringList{"1|LOCAL (L8) |2|1000.00|2000.00", "1|LOCAL (L8) |1|1200.00|1200.00"};
        QTest::newRow("kilometre charge with FEC")
            << QVariantList{line({{"MIL_PER_LT", "12"},
                                  {"DIST_FIXED", "N"},
                                  {"DIST_UPTO", 0},
                                  {"KM_RATE", "10"},
                                  {"FUL_PRIC_DIFF", "0"},
                                  {"KM_CONS_DIST", "1000"},
                                  {"FEC_RATE", "2"},
                                  {"FEC_AMOUNT", "200"},
                                  {"DIST_TOURED", 100},
                                  {"CONS_DIST", 100},
                                  {"KM_AMOUNT_1", "1200"},
                                  {"KM_AMOUNT_2", "0"}})}
            << QStringList{
                   "2|L8 - ACT. KM : 100, CONS. KM : 100, KM RATE : 10+ FEC RATE : 2|100|12.00|1200.00"};
        QTest::newRow("kilometre charge without FEC")
            << QVariantList{line({{"MIL_PER_LT", "12"},
                                  {"DIST_FIXED", "Y"},
                                  {"DIST_UPTO", 20},
                                  {"KM_RATE", "10"},
                                  {"KM_CONS_DIST", "1000"},
                                  {"FEC_RATE", "0"},
                                  {"FEC_AMOUNT", "0"},
                                  {"DIST_TOURED", 120},
                                  {"CONS_DIST", 100},
                                  {"KM_AMOUNT_1", "1000"}})}
            << QStringList{"2|L8 - ACT. KM : 120, CONS. KM : 100|100|10.00|1000.00"};
        QTest::newRow("fuel-price difference")
            << QVariantList{line({{"MIL_PER_LT", "12"},
                                  {"DIST_FIXED", "N"},
                                  {"KM_RATE", "10"},
                                  {"FUL_PRIC_DIFF", "6.5"},
                                  {"CONS_DIST", 120},
                                  {"KM_AMOUNT_1", "0"},
                                  {"KM_AMOUNT_2", "65"}})}
            << QStringList{"2|L8 - MILEAGE : 12, FUEL PRICE : 6.5, KM : 120|120|0.54|65.00"};
        QTest::newRow("overtime at two rates")
            << QVariantList{line({{"OT_RATE", "100"}, {"OT_HRS", "2"}, {"OT_AMOUNT", "200"}}),
                            line({{"OT_RATE", "150"}, {"OT_HRS", "1.5"}, {"OT_AMOUNT", "225"}})}
            << QStringList{"3|L8 - OVER TIME|2|100.00|200.00", "3|L8 - OVER TIME|1.5|150.00|225.00"};
        QTest::newRow("night holding") << QVariantList{line({{"NOOF_NH", 1}, {"NH_AMOUNT", "500"}}),
                                                       line({{"NOOF_NH", 1}, {"NH_AMOUNT", "700"}})}
                                       << QStringList{"4|L8 - NIGHT HOLDING|2|600.00|1200.00"};
        QTest::newRow("pickups and drops: one line each")
            << QVariantList{line({{"PICK_AMOUNT", "300"}, {"DROP_AMOUNT", "250"}}),
                            line({{"PICK_AMOUNT", "200"}})}
            << QStringList{"5|L8 - AIRPORT PICKUP|1|500.00|500.00", "6|L8 - AIRPORT DROP|1|250.00|250.00"};
        QTest::newRow("parking of two tour types")
            << QVariantList{line({{"PARKFEE_AMOUNT", "50"}}), line({{"TT", 2}, {"PARKFEE_AMOUNT", "80"}})}
            << QStringList{"7|PARKING / TOLL FEE|1|50.00|50.00", "7|PARKING / TOLL FEE|1|80.00|80.00"};
        QTest::newRow("driver allowance counts a zero, not an empty one")
            << QVariantList{line({{"DRV_ALLOWANCE", "200"}}), line({{"DRV_ALLOWANCE", "200"}}),
                            line({{"DRV_ALLOWANCE", "0"}}), line({{"TOUR_DESC", "NO ALLOWANCE"}})}
            << QStringList{"8|L8 - DRIVER ALLOWANCE|3|133.33|400.00"};
        QTest::newRow("maintenance beside driver allowance")
            << QVariantList{line({{"DRV_ALLOWANCE", "300"}, {"MAINTENANCE_CHRG", "100"}})}
            << QStringList{"8|L8 - DRIVER ALLOWANCE|1|300.00|300.00",
                           "8|L8 - MAINTENANCE CHARGE|1|100.00|100.00"};
        QTest::newRow("outstation by the tour type's name")
            << QVariantList{line({{"TT", 2}, {"OUTSTN_CHRG", "1000"}}), line({{"TT", 2}, {"TOUR_DESC", "X"}})}
            << QStringList{"9|OUTSTATION - OUTSTATION CHARGE|1|1000.00|1000.00"};
        QTest::newRow("no short code: the blank is trimmed")
            << QVariantList{line({{"TT", 3}, {"OT_RATE", "100"}, {"OT_HRS", "1"}, {"OT_AMOUNT", "100"}})}
            << QStringList{"3|- OVER TIME|1|100.00|100.00"};
        QTest::newRow("unknown tour type charges nothing")
            << QVariantList{line({{"TT", 99}, {"TOUR_AMOUNT", "500"}, {"PARKFEE_AMOUNT", "50"}})}
            << QStringList{};
        QTest::newRow("lines by tour type, then class")
            << QVariantList{line({{"TT", 2}, {"TOUR_AMOUNT", "900"}}),
                            line({{"PARKFEE_AMOUNT", "40"}, {"TOUR_AMOUNT", "800"}})}
            << QStringList{"1|LOCAL (L8) |1|800.00|800.00", "7|PARKING / TOLL FEE|1|40.00|40.00",
                           "1|OUTSTATION (OS) |1|900.00|900.00"};
    }
    void classes()
    {
        QFETCH(QVariantList, tourLines);
        TestDb t;
        REQUIRE_DB(t);
        InvoiceFixture::seed(t.db());
        InvoiceFixture::addCustomer(t.db(), 500, 1, "N", "N", "N");
        InvoiceFixture::addSheet(t.db(), 7, 500);
        for (int i = 0; i < tourLines.size(); ++i) {
            QVariantMap values = tourLines.at(i).toMap();
            const qint64 type = values.take("TT").toLongLong();
            InvoiceFixture::addTourLine(t.db(), 7, i + 1, type ? type : 1, values);
        }
        Invoice::generateLines(t.db(), 7, InvoiceFixture::tax(t.db(), 500), "0", "CLERK", At);
        QTEST(storedLines(t.db(), 7), "lines");
        QCOMPARE(InvoiceFixture::cell(t.db(),
                                      "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE DOC_STATUS = 'PND' AND "
                                      "REVERSE_CHRG = 'N' AND CREATED_BY = 'CLERK' AND IN_DOCNO IS NULL")
                     .toInt(),
                 int(storedLines(t.db(), 7).size()));
    }

    void generationReplacesAllOrNothing()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        InvoiceFixture::seed(db);
        InvoiceFixture::addCustomer(db, 500, 1, "N", "Y", "Y");
        InvoiceFixture::addSheet(db, 7, 500);
        InvoiceFixture::addTourLine(db, 7, 1, 1, {{"TOUR_AMOUNT", "1000"}, {"PARKFEE_AMOUNT", "50"}});
        const Invoice::TaxSituation tax = InvoiceFixture::tax(db, 500);

        // A second run leaves only its own lines, with the new discount.
        QCOMPARE(Invoice::generateLines(db, 7, tax, "0", "CLERK", At), 2);
        QCOMPARE(Invoice::generateLines(db, 7, tax, "10", "CLERK", At), 2);
        QCOMPARE(storedMoney(InvoiceFixture::cell(db, "SELECT SUM(DISC_AMT) FROM M_TBL_GST_DETAILS")),
                 m("100"));
        QCOMPARE(
            InvoiceFixture::cell(db, "SELECT MAX(DISC_PER) FROM M_TBL_GST_DETAILS WHERE SLNO = 7").toInt(),
            0);

        // A failing class leaves the earlier run's lines as they were.
        Db::exec(db, "DELETE FROM M_TBL_GST WHERE SLNO = 9");
        InvoiceFixture::addTourLine(db, 7, 2, 2, {{"OUTSTN_CHRG", "700"}});
        try {
            Invoice::generateLines(db, 7, tax, "0", "CLERK", At);
            QFAIL("a class without its GST row was generated");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), QString("CANNOT PROCEED AS GST RATES ARE NOT GIVEN FOR SLNO : 9 ...."));
        }
        QCOMPARE(storedLines(db, 7),
                 (QStringList{"1|LOCAL (L8) |1|1000.00|1000.00", "7|PARKING / TOLL FEE|1|50.00|50.00"}));
        QCOMPARE(storedMoney(InvoiceFixture::cell(db, "SELECT SUM(DISC_AMT) FROM M_TBL_GST_DETAILS")),
                 m("100"));
    }

    void generationRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("message");
        QTest::newRow("discount over 100") << ""
                                           << "101" << Invoice::DiscountTooHigh;
        QTest::newRow("customer's state unknown") << "UPDATE M_TBL_CUSTOMER SET SYS_CODE = 99"
                                                  << "0" << Invoice::StateNotGiven;
        QTest::newRow("no home state") << "UPDATE M_TBL_STATE SET STATE_DEFAULT = 'N'"
                                       << "0" << Invoice::HomeStateNotGiven;
        QTest::newRow("sheet invoiced meanwhile") << "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'APPRV'"
                                                  << "0" << Invoice::SheetNotOpen;
    }
    void generationRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, discount);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        InvoiceFixture::seed(db);
        InvoiceFixture::addCustomer(db, 500, 1, "N", "Y", "Y");
        InvoiceFixture::addSheet(db, 7, 500);
        InvoiceFixture::addTourLine(db, 7, 1, 1, {{"TOUR_AMOUNT", "1000"}});
        Invoice::generateLines(db, 7, InvoiceFixture::tax(db, 500), "0", "CLERK", At);
        if (!setup.isEmpty())
            Db::exec(db, setup);
        const Invoice::TaxSituation tax = InvoiceFixture::tax(db, 500);
        try {
            Invoice::generateLines(db, 7, tax, discount, "CLERK", At);
            QFAIL("generated");
        } catch (const Refusal &e) {
            QTEST(e.text(), "message");
        }
        QCOMPARE(storedLines(db, 7), QStringList{"1|LOCAL (L8) |1|1000.00|1000.00"});
    }

    void taxSituation()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        InvoiceFixture::seed(db);
        InvoiceFixture::addCustomer(db, 500, 1, "Y", "N", "Y");
        InvoiceFixture::addCustomer(db, 501, 2, "N", "Y", "N");
        InvoiceFixture::addCustomer(db, 502, 99, "N", "Y", "Y");
        Db::exec(db, "UPDATE M_TBL_CUSTOMER SET REVERSE_CHRG = NULL WHERE CUST_ID = 501");
        Invoice::TaxSituation home = Invoice::readTaxSituation(db, 500);
        QVERIFY(home.customerFound);
        QCOMPARE(home.stateCode, QString("32"));
        QCOMPARE(home.homeStateCode, QString("32"));
        QCOMPARE(home.reverseCharge, QString("Y"));
        QCOMPARE(home.roundGst, QString("N"));
        QCOMPARE(home.roundTotal, QString("Y"));
        Invoice::TaxSituation other = Invoice::readTaxSituation(db, 501);
        QCOMPARE(other.stateCode, QString("29"));
        QCOMPARE(other.reverseCharge, QString());
        for (const std::optional<qint64> code :
             {std::optional<qint64>(502), std::optional<qint64>(999), std::optional<qint64>()}) {
            const Invoice::TaxSituation none = Invoice::readTaxSituation(db, code);
            QVERIFY(!none.customerFound);
            QCOMPARE(none.stateCode, QString());
            // No customer: no reverse charge, GST and the grand total rounded.
            QCOMPARE(none.reverseCharge, QString("N"));
            QCOMPARE(none.roundGst, QString("Y"));
            QCOMPARE(none.roundTotal, QString("Y"));
            QCOMPARE(textOfRefusal(Invoice::stateRefusal(none)), Invoice::StateNotGiven);
        }
        // Of two home states the lower SYS_CODE counts.
        Db::exec(db, "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT) "
                     "VALUES (0, 33, 'TAMIL NADU', 'Y')");
        QCOMPARE(Invoice::readTaxSituation(db, 500).homeStateCode, QString("33"));
    }

    void invoiceNumberAcrossFinancialYears()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        InvoiceFixture::seed(db);
        InvoiceFixture::addCustomer(db, 500, 1, "N", "Y", "Y");
        for (qint64 sheet : {7, 8, 9}) {
            InvoiceFixture::addSheet(db, sheet, 500);
            InvoiceFixture::addTourLine(db, sheet, sheet, 1, {{"TOUR_AMOUNT", "1000"}});
        }
        QCOMPARE(InvoiceFixture::invoice(db, 7, 500), qint64(1));
        QCOMPARE(InvoiceFixture::invoice(db, 8, 500), qint64(2));
        // Another workstation moves the office to the next year; this login still holds the old one.
        Db::exec(t.second(), "UPDATE MST_LOCATIONDETAILS SET PREFIX_NAME = 'KOC', FIN_YEAR = '2027-28'");
        QCOMPARE(Login().Loc_FinYear, QString("2026-27"));
        QCOMPARE(InvoiceFixture::invoice(db, 9, 500), qint64(3));
        QSqlQuery q =
            Db::exec(db, "SELECT DOC_NO, INVOICE_NO FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' "
                         "ORDER BY DOC_NO");
        QStringList numbers;
        while (q.next())
            numbers << q.value(0).toString() + " " + q.value(1).toString();
        QCOMPARE(numbers, (QStringList{"1 TST/2026-27/1", "2 TST/2026-27/2", "3 KOC/2027-28/1"}));
        QCOMPARE(
            InvoiceFixture::cell(db, "SELECT INVOICE_NO FROM M_TBL_DUTYSHEET WHERE DOC_NO = 9").toString(),
            QString("KOC/2027-28/1"));
        // Back in the old year, its series goes on where it stopped.
        Db::exec(db, "UPDATE MST_LOCATIONDETAILS SET PREFIX_NAME = 'TST', FIN_YEAR = '2026-27'");
        QCOMPARE(Get_Counter("2026-27", db), qint64(3));
    }

    void secondWorkstationCannotInvoiceTheSheetAgain()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase one = t.db();
        const QSqlDatabase two = t.second();
        generatedSheets(one, {7});
        // Both windows show the same figures and both users say Yes.
        const Invoice::PostingInput first = InvoiceFixture::posting(one, 7, 500);
        const Invoice::PostingInput second = InvoiceFixture::posting(two, 7, 500);
        QVERIFY(!Invoice::postingRefusal(one, first));
        QVERIFY(!Invoice::postingRefusal(two, second));

        const qint64 no1 = Invoice::drawDocumentNumber(one);
        const qint64 no2 = Invoice::drawDocumentNumber(two);
        QCOMPARE(Invoice::postInvoice(one, first, no1, "CLERK ONE", At), QString("TST/2026-27/1"));
        try {
            Invoice::postInvoice(two, second, no2, "CLERK TWO", At);
            QFAIL("the sheet was invoiced twice");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), Invoice::SheetNotOpen);
        }
        QCOMPARE(InvoiceFixture::cell(one, "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'")
                     .toInt(),
                 1);
        QCOMPARE(
            InvoiceFixture::cell(one, "SELECT IN_DOCNO FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7").toLongLong(),
            no1);
        QCOMPARE(
            InvoiceFixture::cell(one, "SELECT UPDATE_BY FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7").toString(),
            QString("CLERK ONE"));
        QCOMPARE(InvoiceFixture::cell(one, "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE IN_DOCNO = ?", {no2})
                     .toInt(),
                 0);
        QCOMPARE(Cust_Balance(500, one), m("1050"));
        // The refused posting's document number stays used; its invoice serial was never taken.
        QCOMPARE(Get_Counter("VHS003", one), qint64(3));
        QCOMPARE(Get_Counter("2026-27", one), qint64(2));
    }

    // Workstation A shows the figures; before A posts, the sheet's lines or tour lines change elsewhere. The
    // posting must bill neither A's figures over other lines nor leave a tour line unbilled.
    void postingRefusesChangedLines_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("regenerated with another discount") << "discount";
        QTest::newRow("tour line added and regenerated") << "added+generated";
        QTest::newRow("tour line added after generation") << "added";
        QTest::newRow("tour amount changed after generation") << "amount";
        QTest::newRow("customer's GST rounding changed") << "rounding";
        QTest::newRow("figures differ from the lines") << "figures";
    }
    void postingRefusesChangedLines()
    {
        QFETCH(QString, change);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase a = t.db();
        const QSqlDatabase b = t.second();
        // Taxes of 25.025 each: kept to paise, or rounded to whole rupees once the customer asks for it.
        generatedSheets(a, {7}, "1001", "N");
        Invoice::PostingInput shown = InvoiceFixture::posting(a, 7, 500);
        QCOMPARE(shown.figures.grandTotal, m("1051.06"));

        if (change == "discount") {
            Invoice::generateLines(b, 7, InvoiceFixture::tax(b, 500), "10", "CLERK B", At);
        } else if (change.startsWith("added")) {
            InvoiceFixture::addTourLine(b, 7, 2, 1, {{"TOUR_AMOUNT", "500"}});
            if (change.endsWith("generated"))
                Invoice::generateLines(b, 7, InvoiceFixture::tax(b, 500), "0", "CLERK B", At);
        } else if (change == "amount") {
            Db::exec(b, "UPDATE M_TBL_DUTYSHEETDETAILS SET TOUR_AMOUNT = 1200 WHERE DOC_NO = 7");
        } else if (change == "rounding") {
            Db::exec(b, "UPDATE M_TBL_CUSTOMER SET ROUND_GST = 'Y' WHERE CUST_ID = 500");
        } else {
            shown.figures.grandTotal = m("1000");
        }
        const QStringList linesBefore = storedLines(a, 7);
        const qint64 no = Invoice::drawDocumentNumber(a);
        try {
            Invoice::postInvoice(a, shown, no, "CLERK A", At);
            QFAIL("the invoice was posted over lines that changed");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), Invoice::LinesChanged);
        }
        // Nothing written: no journal row, the sheet still open, its lines as they were, no serial taken.
        QCOMPARE(InvoiceFixture::cell(a, "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toInt(), 0);
        QCOMPARE(
            InvoiceFixture::cell(a, "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7").toString(),
            QString("DOFE"));
        QCOMPARE(InvoiceFixture::cell(a, "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE DOC_STATUS <> 'PND'")
                     .toInt(),
                 0);
        QCOMPARE(storedLines(a, 7), linesBefore);

        // Regenerated and looked at again, the invoice bills every tour line with the first serial.
        Invoice::generateLines(a, 7, InvoiceFixture::tax(a, 500), change == "discount" ? "10" : "0",
                               "CLERK A", At);
        const Invoice::PostingInput again = InvoiceFixture::posting(a, 7, 500);
        QCOMPARE(Invoice::postInvoice(a, again, Invoice::drawDocumentNumber(a), "CLERK A", At),
                 QString("TST/2026-27/1"));
        const Money tourTotal =
            storedMoney(InvoiceFixture::cell(a, "SELECT SUM(TOUR_AMOUNT) FROM M_TBL_DUTYSHEETDETAILS WHERE "
                                                "DOC_NO = 7"));
        QCOMPARE(storedMoney(
                     InvoiceFixture::cell(a, "SELECT SUM(AMOUNT) FROM M_TBL_GST_DETAILS WHERE DOC_NO = 7")),
                 tourTotal);
        QCOMPARE(storedMoney(InvoiceFixture::cell(
                     a, "SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'")),
                 again.figures.grandTotal);
        QCOMPARE(storedMoney(InvoiceFixture::cell(
                     a, "SELECT DISC_PER FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'")),
                 change == "discount" ? m("10") : Money());
    }

    // Tax-invoice serials run without a gap within a year: a posting that is refused or fails gives its
    // serial back, and postings from two workstations take consecutive ones.
    void invoiceSerialsHaveNoGaps()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase one = t.db();
        const QSqlDatabase two = t.second();
        generatedSheets(one, {7, 8, 9, 10});
        QCOMPARE(Invoice::postInvoice(one, InvoiceFixture::posting(one, 7, 500),
                                      Invoice::drawDocumentNumber(one), "ONE", At),
                 QString("TST/2026-27/1"));
        // Refused: the sheet's lines changed under the figures shown.
        Invoice::PostingInput stale = InvoiceFixture::posting(two, 8, 500);
        stale.figures.grandTotal = m("999");
        QVERIFY_THROWS_EXCEPTION(
            Refusal, Invoice::postInvoice(two, stale, Invoice::drawDocumentNumber(two), "TWO", At));
        // Refused inside the transaction, after the serial was drawn: the document number is in the journal.
        QVERIFY_THROWS_EXCEPTION(
            Journal::NumberTaken,
            Invoice::postInvoice(two, InvoiceFixture::posting(two, 8, 500), 1, "TWO", At));
        QCOMPARE(
            InvoiceFixture::cell(one, "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_NO = 8").toString(),
            QString("DOFE"));
        QCOMPARE(Invoice::postInvoice(two, InvoiceFixture::posting(two, 8, 500),
                                      Invoice::drawDocumentNumber(two), "TWO", At),
                 QString("TST/2026-27/2"));
        QCOMPARE(Invoice::postInvoice(one, InvoiceFixture::posting(one, 9, 500),
                                      Invoice::drawDocumentNumber(one), "ONE", At),
                 QString("TST/2026-27/3"));
        QCOMPARE(Invoice::postInvoice(two, InvoiceFixture::posting(two, 10, 500),
                                      Invoice::drawDocumentNumber(two), "TWO", At),
                 QString("TST/2026-27/4"));
        QCOMPARE(
            InvoiceFixture::cell(one, "SELECT COUNTER FROM MST_COUNTER WHERE CODE = '2026-27'").toLongLong(),
            qint64(4));
    }

    // Two workstations posting at once, each on its own connection and thread: every new invoice takes the
    // next serial without a gap, and of two keeping the same old number the second is told the number is
    // taken, whether it loses at the check or at the unique index.
    void workstationsPostingAtOnce()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        constexpr int PerStation = 12;
        QList<qint64> sheets;
        for (qint64 sheet = 1; sheet <= 2 * PerStation; ++sheet)
            sheets << sheet;
        generatedSheets(db, sheets);
        QList<Invoice::PostingInput> inputs;
        for (qint64 sheet : sheets)
            inputs << InvoiceFixture::posting(db, sheet, 500);
        // Station s posts sheets s, s + 2, ...; every third pair keeps the same old number.
        auto station = [&t, &inputs](int s) {
            const QString name = QStringLiteral("station_%1").arg(s);
            QString err;
            Db::open(t.settings(), name, &err);
            QStringList outcomes;
            {
                const QSqlDatabase own = QSqlDatabase::database(name, false);
                for (int i = s; i < inputs.size(); i += 2) {
                    Invoice::PostingInput in = inputs.at(i);
                    if (i / 2 % 3 == 0) {
                        in.newNumber = false;
                        in.keptNumber = QStringLiteral("OLD/%1").arg(i / 2);
                    }
                    try {
                        outcomes << Invoice::postInvoice(own, in, Invoice::drawDocumentNumber(own), name, At);
                    } catch (const Refusal &e) {
                        outcomes << e.text();
                    } catch (const DbError &e) {
                        outcomes << e.text();
                    }
                }
            }
            QSqlDatabase::removeDatabase(name);
            return outcomes;
        };
        auto a = std::async(std::launch::async, station, 0);
        auto b = std::async(std::launch::async, station, 1);
        const QStringList outcomes = a.get() + b.get();
        QStringList serials, taken;
        for (const QString &o : outcomes) {
            if (o.startsWith("TST/"))
                serials << o;
            else if (!o.startsWith("OLD/"))
                taken << o;
        }
        QCOMPARE(taken.size(), PerStation / 3);
        for (const QString &o : taken)
            QVERIFY2(o.startsWith("INVOICE NO : OLD/") && o.endsWith(" ALREADY EXISTS ...."), qPrintable(o));
        QStringList expected;
        for (int n = 1; n <= serials.size(); ++n)
            expected << QStringLiteral("TST/2026-27/%1").arg(n);
        std::sort(serials.begin(), serials.end(), [](const QString &x, const QString &y) {
            return x.section('/', 2).toInt() < y.section('/', 2).toInt();
        });
        QCOMPARE(serials, expected);
        QCOMPARE(serials.size(), 2 * PerStation - 2 * (PerStation / 3));
    }

    void keptInvoiceNumber()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        InvoiceFixture::seed(db);
        InvoiceFixture::addCustomer(db, 500, 1, "N", "Y", "Y");
        for (qint64 sheet : {7, 8}) {
            InvoiceFixture::addSheet(db, sheet, 500);
            InvoiceFixture::addTourLine(db, sheet, sheet, 1, {{"TOUR_AMOUNT", "1000"}});
        }
        const qint64 firstNo = InvoiceFixture::invoice(db, 7, 500);
        Invoice::generateLines(db, 8, InvoiceFixture::tax(db, 500), "0", "CLERK", At);
        Invoice::PostingInput in = InvoiceFixture::posting(db, 8, 500);
        in.newNumber = false;
        in.keptNumber = "";
        QCOMPARE(textOfRefusal(Invoice::postingRefusal(db, in)), Invoice::NoInvoiceNumber);
        QCOMPARE(Invoice::postingRefusal(db, in)->focus(), QString("txt_InvoiceNO2"));
        in.keptNumber = "tst/2026-27/1";
        QCOMPARE(textOfRefusal(Invoice::postingRefusal(db, in)),
                 QString("INVOICE NO : TST/2026-27/1 ALREADY EXISTS ...."));
        // Once that invoice is cancelled its number may be given again.
        QCOMPARE(Journal::cancel(db, {Invoice::DocCode}, firstNo, "CLERK", "WRONG CUSTOMER"), 1);
        in.keptNumber = "TST/2026-27/1";
        QVERIFY(!Invoice::postingRefusal(db, in));
        const qint64 counterBefore = Get_Counter("2026-27", db);
        const qint64 no = Invoice::drawDocumentNumber(db);
        QCOMPARE(Invoice::postInvoice(db, in, no, "CLERK", At), QString("TST/2026-27/1"));
        QCOMPARE(
            InvoiceFixture::cell(
                db, "SELECT INVOICE_NO FROM M_TBL_TRANSACTION WHERE DOC_NO = ? AND DOC_CODE = 'VHS003'", {no})
                .toString(),
            QString("TST/2026-27/1"));
        // A kept number draws no serial of the year.
        QCOMPARE(Get_Counter("2026-27", db), counterBefore + 1);
    }

    void grandTotalRefusals_data()
    {
        QTest::addColumn<Money>("grandTotal");
        QTest::addColumn<QString>("message");
        QTest::newRow("0.50 is zero in rupees") << m("0.50") << Invoice::GrandTotalZero;
        QTest::newRow("-0.50 too") << m("-0.50") << Invoice::GrandTotalZero;
        QTest::newRow("0.51 passes") << m("0.51") << QString();
        QTest::newRow("below zero") << m("-0.51") << Invoice::GrandTotalNegative;
    }
    void grandTotalRefusals()
    {
        QFETCH(Money, grandTotal);
        QFETCH(QString, message);
        TestDb t;
        REQUIRE_DB(t);
        Invoice::PostingInput in;
        in.figures.grandTotal = grandTotal;
        QCOMPARE(textOfRefusal(Invoice::postingRefusal(t.db(), in)), message);
    }

    // The duty-sheet window's one-step invoice is the GST invoice: the same journal row as the invoice window
    // posts for a twin sheet, but for the numbers drawn; and like it, it bills a sheet once.
    void oneStepPostsAsTheInvoiceWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        InvoiceFixture::seed(db);
        InvoiceFixture::addCustomer(db, 500, 2, "N", "Y", "Y");
        for (qint64 sheet : {7, 8}) {
            InvoiceFixture::addSheet(db, sheet, 500);
            InvoiceFixture::addTourLine(db, sheet, sheet * 10 + 1, 1,
                                        {{"TOUR_AMOUNT", "1999.50"}, {"NH_AMOUNT", "300"}, {"NOOF_NH", 2}});
            InvoiceFixture::addTourLine(db, sheet, sheet * 10 + 2, 2, {{"TOUR_AMOUNT", "2500"}});
        }
        const qint64 ordinary = InvoiceFixture::invoice(db, 7, 500);

        Invoice::SheetDetails sheet = InvoiceFixture::posting(db, 8, 500).sheet;
        const Invoice::OneStepInvoice one = Invoice::prepareOneStep(db, sheet, QDate(2026, 5, 9));
        QCOMPARE(one.lines.size(), 3);
        QVERIFY(!Invoice::postingRefusal(db, one.input));
        QCOMPARE(InvoiceFixture::cell(db, "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE DOC_NO = 8").toInt(),
                 0); // reads only
        const qint64 oneStep = Invoice::postOneStep(db, one, "CLERK", At);
        QCOMPARE(oneStep, ordinary + 1);

        auto row = [&db](qint64 docNo) {
            QSqlQuery q = Db::exec(
                db, "SELECT * FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND DOC_NO = ?", {docNo});
            if (!q.next())
                return QStringList();
            QStringList out;
            for (int i = 0; i < q.record().count(); ++i) {
                const QString name = q.record().fieldName(i).toUpper();
                if (name == "DOC_NO" || name == "IN_DOCNO" || name == "INVOICE_NO" || name == "DOC_DESC")
                    continue;
                out << name + "=" + q.value(i).toString();
            }
            return out;
        };
        const QStringList first = row(ordinary), second = row(oneStep);
        QVERIFY(!first.isEmpty());
        QCOMPARE(second, first);
        QCOMPARE(
            InvoiceFixture::cell(db, "SELECT INVOICE_NO FROM M_TBL_TRANSACTION WHERE DOC_NO = ?", {oneStep})
                .toString(),
            QString("TST/2026-27/2"));
        QCOMPARE(
            InvoiceFixture::cell(db, "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_NO = 8").toString(),
            QString("APPRV"));
        QCOMPARE(storedLines(db, 8), storedLines(db, 7));
        QCOMPARE(InvoiceFixture::cell(
                     db, "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE IN_DOCNO = ? AND DOC_STATUS = 'APPRV'",
                     {oneStep})
                     .toInt(),
                 3);

        // Put back to DOFE while its invoice still stands (a half-done cancel): neither path bills it again.
        Db::exec(db, "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'DOFE' WHERE DOC_NO = 8");
        try {
            Invoice::postOneStep(db, Invoice::prepareOneStep(db, sheet, QDate(2026, 5, 9)), "CLERK", At);
            QFAIL("the sheet was invoiced twice");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), Invoice::AlreadyInvoiced);
        }
        QCOMPARE(InvoiceFixture::cell(db, "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'")
                     .toInt(),
                 2);
        QCOMPARE(InvoiceFixture::cell(
                     db, "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE DOC_NO = 8 AND DOC_STATUS = 'APPRV'")
                     .toInt(),
                 3);
        // A sheet no longer open is refused before its lines are touched.
        Db::exec(db, "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'WFTC' WHERE DOC_NO = 8");
        QVERIFY_THROWS_EXCEPTION(
            Refusal,
            Invoice::postOneStep(db, Invoice::prepareOneStep(db, sheet, QDate(2026, 5, 9)), "CLERK", At));
        // No state for the bill-to customer: nothing is worked out.
        sheet.billCustId.reset();
        try {
            Invoice::prepareOneStep(db, sheet, QDate(2026, 5, 9));
            QFAIL("prepared without the customer's state");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), Invoice::StateNotGiven);
        }
    }

    void messages()
    {
        Invoice::PostingInput in;
        in.sheet.docNo = 7;
        in.sheet.docDate = QDate(2026, 5, 5);
        in.sheet.paxName = " ANIL ";
        in.sheet.billCustName = "CUSTOMER 500";
        in.sheet.brand = "INNOVA";
        in.sheet.regdNo = "KL07AB1234";
        in.figures.grandTotal = m("1050");
        const QString body =
            " DOCUMENT NO : 7\r\n DOCUMENT DT : 05/05/2026\r\n CUSTOMER NAME : ANIL\r\n BILL TO PARTY : "
            "CUSTOMER 500\r\n VEHICLE BRAND : INNOVA\r\n VEHICLE REG NO : KL07AB1234\r\n TOTAL "
            "AMOUNT : 1050.00";
        QCOMPARE(Invoice::confirmText(in),
                 "YOU ARE ABOUT GENERATE INVOICE FOR DUTYSHEET ....\r\n PLEASE VERIFY THE DETAILS "
                 "CAREFULLY AS LATER IT CANNOT BE MODIFIED ...\r\n" +
                     body + "\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ? ");
        QCOMPARE(Invoice::successText(in, 12),
                 "INVOICE SUCCESSFULLY GENERATED FOR DUTYSHEET ....\r\n INVOICE NO : 12\r\n" + body);
    }
};

VORANTIK_TEST(TestInvoiceData)
#include "tst_invoice_data.moc"
