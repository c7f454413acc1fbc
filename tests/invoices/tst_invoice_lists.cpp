#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "invoicefixture.h"
#include "invoices/frm_LstDutySheet_Invoices_ANCP.h"
#include "invoices/frm_LstVHS003.h"
#include "invoices/frm_LstVHS003_DSDate.h"
#include "invoices/frm_LstVHS003_Details.h"
#include "invoices/frm_VH003_ANCP04.h"
#include "shell/picker.h"
#include "shell/windowroutines.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

namespace {

const QDate June1(2026, 6, 1), June30(2026, 6, 30);

void sheet(const QSqlDatabase &db, qint64 no, const QDate &date, qint64 voId, qint64 custId,
           const char *status, const QVariant &invoiceNo = {})
{
    const qint64 vehicle = voId == 10 ? 100 : 200, driver = voId == 10 ? 1000 : 2000;
    Db::exec(
        db,
        "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CUSTOMER_NAME, CUST_DESIG, CUST_PHONENO, "
        "BILL_CUST_ID, VO_ID, VEH_ID, DRV_ID, MDS_NO, DOC_STATUS, IN_DOCCODE, IN_DOCNO, IN_DOCDATE, "
        "DAYS_TOURED, METER_START, METER_END, TOTL_METER_KM, BOOKING_MODE) VALUES ('VHS001', ?, ?, "
        "'SHEET PAX', 'MANAGER', '9847000001', ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 1000, 1250, 250, 'PHONE')",
        {date, no, custId, voId, vehicle, driver, QStringLiteral("M-%1").arg(no), status,
         invoiceNo.isNull() ? QVariant() : QVariant("VHS003"), invoiceNo.isNull() ? QVariant(0) : invoiceNo,
         invoiceNo.isNull() ? QVariant() : QVariant(date)});
}

// An invoice's journal row: total, CGST, SGST, IGST, total GST and grand total as text.
void invoice(const QSqlDatabase &db, qint64 no, const QDate &date, qint64 sheetNo, qint64 custId,
             const QVariant &reverseCharge, const QStringList &amounts, const char *status = "APPRV")
{
    const bool cancelled = QString(status) == "CNCL";
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
        "IN_DOCDATE, "
        "TO_CUSTID, CUSTOMER_NAME, CUST_DESIG, CUST_PHONENO, INVOICE_NO, TOTAL_AMOUNT, CGST_AMOUNT, "
        "SGST_AMOUNT, "
        "IGST_AMOUNT, ST_AMOUNT, GRAND_TOTAL, REVERSE_CHRG, DB_AMT, CR_AMT, DOC_STATUS, CREATED_ON, "
        "CREATED_BY, "
        "CNCL_ON, CNCL_BY, REASON_CNCL) VALUES ('VHS003', 'VHS003', ?, ?, 'VHS001', ?, ?, ?, 'INVOICE PAX', "
        "'DIRECTOR', '9847000002', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'CLERK ONE', ?, ?, ?)",
        {no, date, sheetNo, date, custId, QStringLiteral("TST/26-27/%1").arg(no), amounts.at(0),
         amounts.at(1), amounts.at(2), amounts.at(3), amounts.at(4), amounts.at(5), reverseCharge,
         amounts.at(5), status, QDateTime(date, QTime(10, 30)),
         cancelled ? QVariant(QDateTime(date.addDays(1), QTime(9, 5, 7))) : QVariant(),
         cancelled ? QVariant("CLERK TWO") : QVariant(), cancelled ? QVariant("WRONG RATE") : QVariant()});
}

// One line of a duty sheet or an advice note: tour, km, overtime, pickup, drop, night hold and parking.
void line(const QSqlDatabase &db, const char *code, qint64 no, qint64 tourId, const QStringList &a)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO, TOUR_CODE, TOUR_ID, TOURTYPE_ID, TOUR_DATE, "
        "TOUR_DESC, TOUR_AMOUNT, TOTAL_KM_AMOUNT, OT_AMOUNT, PICK_AMOUNT, DROP_AMOUNT, NH_AMOUNT, "
        "PARKFEE_AMOUNT, WRK_HRS, DS_TOTAL, DOC_STATUS) VALUES (?, ?, ?, ?, 1, ?, 'CITY RUN', ?, ?, ?, ?, ?, "
        "?, ?, 8, ?, 'APPRV')",
        {code, no, QString(code) == "VHS001" ? "VHS002" : code, tourId, June1.addDays(int(tourId % 20)),
         a.at(0), a.at(1), a.at(2), a.at(3), a.at(4), a.at(5), a.at(6), a.at(0)});
}

void advice(const QSqlDatabase &db, const char *code, qint64 no, const QDate &date, const char *inCode,
            qint64 inNo, const char *status = "APPRV")
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
        "TO_CUSTID, GRAND_TOTAL, CR_AMT, DB_AMT, DOC_STATUS) VALUES (?, ?, ?, ?, ?, ?, 10, 100, 100, 0, ?)",
        {code, code, no, date, inCode, inNo, status});
}

/// June 2026 of a small office: invoices 1, 2, 4 and 6 live (2 under reverse charge, 4 for a customer whose
/// row is gone and without tour lines), 3 cancelled on the sheet that 6 bills since, 5 dated in July for a
/// sheet of June without a reverse-charge flag; advice notes on 1 and 6 (and a cancelled one on 2), an
/// ANCP05 and an ANCP06 note; sheets in every status.
void worked(const QSqlDatabase &db)
{
    InvoiceFixture::seed(db);
    InvoiceFixture::addCustomer(db, 500, 1, "N", "N", "N");
    InvoiceFixture::addCustomer(db, 501, 1, "N", "N", "N");
    Db::exec(db,
             "UPDATE M_TBL_CUSTOMER SET CUSTOMER_NAME = 'BETA TOURS', CUST_PHONE1 = '0484111', GSTIN_NO = "
             "'32BBB' WHERE CUST_ID = 500");
    Db::exec(db, "UPDATE M_TBL_CUSTOMER SET CUSTOMER_NAME = 'ALPHA TRAVELS', CUST_PHONE1 = '0484222' WHERE "
                 "CUST_ID = 501");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (20, 'ZACH THOMAS')");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID) "
                 "VALUES (200, 20, 1, 'KL01ZZ9', 1)");
    Db::exec(db, "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME) VALUES (2000, 20, 'JOSE')");

    sheet(db, 101, QDate(2026, 6, 5), 10, 500, "APPRV", 1);
    sheet(db, 102, QDate(2026, 6, 6), 20, 501, "APPRV", 2);
    sheet(db, 103, QDate(2026, 6, 7), 10, 500, "APPRV", 6);
    sheet(db, 104, QDate(2026, 6, 8), 20, 999, "APPRV", 4);
    sheet(db, 105, QDate(2026, 6, 28), 10, 501, "APPRV", 5);
    sheet(db, 106, QDate(2026, 6, 9), 10, 500, "DOFE");
    sheet(db, 107, QDate(2026, 6, 10), 10, 500, "DNRI");
    sheet(db, 108, QDate(2026, 6, 11), 20, 500, "CBPT");
    sheet(db, 109, QDate(2026, 6, 12), 20, 500, "WFTC");
    sheet(db, 110, QDate(2026, 6, 13), 20, 500, "CNCL");

    invoice(db, 1, QDate(2026, 6, 10), 101, 500, "N", {"1000.00", "25.00", "25.00", "0", "50.00", "1050.00"});
    invoice(db, 2, QDate(2026, 6, 11), 102, 501, "Y", {"2000.00", "0", "0", "100.00", "100.00", "2000.00"});
    invoice(db, 3, QDate(2026, 6, 12), 103, 500, "N", {"500.50", "12.51", "12.51", "0", "25.02", "525.52"},
            "CNCL");
    invoice(db, 4, QDate(2026, 6, 13), 104, 999, "N", {"300.00", "7.50", "7.50", "0", "15.00", "315.00"});
    invoice(db, 5, QDate(2026, 7, 1), 105, 501, QVariant(),
            {"100.00", "2.50", "2.50", "0", "5.00", "105.00"});
    invoice(db, 6, QDate(2026, 6, 14), 103, 500, "N", {"400.25", "10.01", "10.01", "0", "20.02", "420.27"});

    line(db, "VHS001", 101, 1, {"400.00", "150.00", "50.00", "0", "0", "0", "0"});
    line(db, "VHS001", 101, 2, {"200.00", "150.00", "0", "25.00", "25.00", "0", "0"});
    line(db, "VHS001", 102, 3, {"1500.00", "400.00", "0", "0", "0", "100.00", "0"});
    line(db, "VHS001", 103, 4, {"300.25", "100.00", "0", "0", "0", "0", "0"});
    line(db, "VHS001", 105, 5, {"100.00", "0", "0", "0", "0", "0", "0"});

    advice(db, "ANCP04", 1, QDate(2026, 6, 15), "VHS003", 1);
    line(db, "ANCP04", 1, 1, {"350.00", "140.55", "50.00", "0", "0", "0", "10.00"});
    advice(db, "ANCP04", 2, QDate(2026, 6, 16), "VHS003", 2, "CNCL");
    line(db, "ANCP04", 2, 3, {"1400.00", "0", "0", "0", "0", "0", "0"});
    advice(db, "ANCP04", 3, QDate(2026, 6, 17), "VHS003", 6);
    line(db, "ANCP04", 3, 4, {"280.10", "90.00", "0", "0", "0", "0", "0"});
    advice(db, "ANCP05", 1, QDate(2026, 6, 18), "VHS001", 107);
    advice(db, "ANCP06", 1, QDate(2026, 6, 19), "VHS001", 108);
}

const QHash<qint64, Money> GrandTotals = {{1, Money::fromPaise(105000)}, {2, Money::fromPaise(200000)},
                                          {3, Money::fromPaise(52552)},  {4, Money::fromPaise(31500)},
                                          {5, Money::fromPaise(10500)},  {6, Money::fromPaise(42027)}};

int columnOf(const GridView *grid, const QString &caption)
{
    const auto &columns = grid->rows()->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).caption == caption)
            return c;
    return -1;
}

GridView *grid(QWidget *w, const char *name)
{
    return w->findChild<GridView *>(name);
}

void select(ListWindow *w, const QString &status, int option, const QString &code)
{
    w->txt_FrmDate->setDate(June1);
    w->txt_ToDate->setDate(June30);
    auto *statuses = w->findChild<QComboBox *>("Cmb_Status");
    statuses->setCurrentIndex(statuses->findText(status));
    w->findChild<QRadioButton *>(QStringLiteral("Option%1").arg(option))->setChecked(true);
    const char *box = option == 2 ? "txt_CustCode" : option == 3 ? "txt_VOCode" : "txt_InvoiceNO";
    if (option > 1)
        w->findChild<QLineEdit *>(box)->setText(code);
}

QString numbers(const GridView *g, int column)
{
    QStringList out;
    for (const QString &n : columnTexts(g, column))
        if (out.isEmpty() || out.last() != n)
            out << n;
    return out.join(',');
}

} // namespace

/// The invoice lists, the detailed list, the comparison with the advice notes and the duty sheets with
/// theirs, on one worked month.
class InvoiceListsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> t;
    QLocale m_locale;

private slots:
    void init()
    {
        t = std::make_unique<TestDb>();
        REQUIRE_DB(*t);
        worked(t->db());
        Login().Login_FullName = "CLERK ONE";
        Clock::setFixed(QDateTime(QDate(2026, 7, 2), QTime(9, 0)));
    }
    void cleanup()
    {
        t.reset();
        QLocale::setDefault(m_locale);
        Clock::setFixed({});
    }

    void listsAgreeWithTheirTotals_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("invoices"); // as Grid1 lists them, in order

        QTest::newRow("all, newest first") << "invoice"
                                           << "APPRV" << 1 << ""
                                           << "6,4,2,1";
        QTest::newRow("one customer") << "invoice"
                                      << "APPRV" << 2 << " 500"
                                      << "6,1";
        QTest::newRow("owner, through the invoice's own sheet") << "invoice"
                                                                << "APPRV" << 3 << "20"
                                                                << "4,2";
        QTest::newRow("invoice number") << "invoice"
                                        << "APPRV" << 4 << "4"
                                        << "4";
        QTest::newRow("invoice number outside the period") << "invoice"
                                                           << "APPRV" << 4 << "5"
                                                           << "";
        QTest::newRow("empty code matches nothing") << "invoice"
                                                    << "APPRV" << 2 << ""
                                                    << "";
        QTest::newRow("cancelled, all") << "invoice"
                                        << "CNCL" << 1 << ""
                                        << "3";
        QTest::newRow("cancelled, by owner") << "invoice"
                                             << "CNCL" << 3 << "10"
                                             << "3";
        QTest::newRow("cancelled, by number") << "invoice"
                                              << "CNCL" << 4 << "3"
                                              << "3";
        QTest::newRow("sheet date: by sheet, newest first") << "sheet"
                                                            << "APPRV" << 1 << ""
                                                            << "5,4,6,2,1";
        QTest::newRow("sheet date: one customer") << "sheet"
                                                  << "APPRV" << 2 << "501"
                                                  << "5,2";
        QTest::newRow("sheet date: cancelled by owner") << "sheet"
                                                        << "CNCL" << 3 << "10"
                                                        << "3";
        QTest::newRow("detailed: invoices with lines") << "detailed"
                                                       << "APPRV" << 1 << ""
                                                       << "6,2,1";
        QTest::newRow("detailed: owner") << "detailed"
                                         << "APPRV" << 3 << "10"
                                         << "6,1";
        QTest::newRow("detailed: cancelled by number") << "detailed"
                                                       << "CNCL" << 4 << "3"
                                                       << "3";
    }
    // Every totals grid adds up exactly the invoices the list shows, under every option and status.
    void listsAgreeWithTheirTotals()
    {
        QFETCH(QString, window);
        QFETCH(QString, status);
        QFETCH(int, option);
        QFETCH(QString, code);
        QFETCH(QString, invoices);
        MessageSpy spy;
        std::unique_ptr<ListWindow> w;
        if (window == "invoice")
            w = std::make_unique<frm_LstVHS003>();
        else if (window == "sheet")
            w = std::make_unique<frm_LstVHS003_DSDate>();
        else
            w = std::make_unique<frm_LstVHS003_Details>();
        select(w.get(), status, option, code);
        w->Cmd_Show->click();
        QCOMPARE(spy.texts(), QStringList());

        GridView *g1 = w->Grid1;
        QCOMPARE(numbers(g1, 3), invoices);
        QStringList listed = invoices.split(',', Qt::SkipEmptyParts);
        Money sum;
        for (const QString &no : listed)
            sum += GrandTotals.value(no.toLongLong());

        GridView *g3 = grid(w.get(), "Grid3");
        Money byCustomer;
        for (int r = 0; r < g3->dataRowCount(); ++r) {
            QCOMPARE(g3->text(r, 1), status);
            byCustomer += g3->rows()->amount(r, 4);
        }
        QCOMPARE(byCustomer, sum);
        if (listed.isEmpty())
            QCOMPARE(rowTexts(g3, 0), QStringList({"", "", "", "", "0.00"}));
        if (window == "detailed")
            return;

        const int grand = columnOf(g1, "GRAND TOTAL /-"), charge = columnOf(g1, "REV CHRG");
        QCOMPARE(g1->rows()->total(grand), sum);
        GridView *g4 = grid(w.get(), "Grid4");
        if (listed.isEmpty()) {
            QCOMPARE(rowTexts(g4, 0), QStringList({"", "", "0", "0.00"}));
        } else {
            QCOMPARE(g4->dataRowCount(), 1);
            QCOMPARE(rowTexts(g4, 0),
                     QStringList({"", status, QString::number(listed.size()), sum.toString()}));
        }
        // Grid2: per reverse-charge flag, each of the six sums is the sum of its invoices' column.
        GridView *g2 = grid(w.get(), "Grid2");
        QStringList flags;
        for (int r = 0; r < g1->dataRowCount(); ++r)
            if (!flags.contains(g1->text(r, charge)))
                flags << g1->text(r, charge);
        std::sort(flags.begin(), flags.end());
        QCOMPARE(columnTexts(g2, 2), flags);
        for (int r = 0; r < g2->dataRowCount(); ++r)
            for (int c = 3; c <= 8; ++c) {
                Money expected;
                for (int i = 0; i < g1->dataRowCount(); ++i)
                    if (g1->text(i, charge) == g2->text(r, 2))
                        expected += g1->rows()->amount(i, grand - 8 + c);
                QCOMPARE(g2->rows()->amount(r, c), expected);
            }
    }

    void sheetDateTotalsOverPartOfTheMonth_data()
    {
        QTest::addColumn<int>("fromDay");
        QTest::addColumn<int>("toDay");
        QTest::addColumn<QString>("invoices");
        QTest::newRow("invoiced sheets first and last by number") << 6 << 8 << "4,6,2";
        QTest::newRow("a late sheet numbered before earlier ones") << 14 << 30 << "5";
        QTest::newRow("no sheet in the period") << 29 << 30 << "";
    }
    // The totals of a duty-sheet-date list over part of the month add up the invoices it lists.
    void sheetDateTotalsOverPartOfTheMonth()
    {
        QFETCH(int, fromDay);
        QFETCH(int, toDay);
        QFETCH(QString, invoices);
        frm_LstVHS003_DSDate w;
        select(&w, "APPRV", 1, {});
        w.txt_FrmDate->setDate(QDate(2026, 6, fromDay));
        w.txt_ToDate->setDate(QDate(2026, 6, toDay));
        w.Cmd_Show->click();
        QCOMPARE(numbers(w.Grid1, 3), invoices);
        const QStringList listed = invoices.split(',', Qt::SkipEmptyParts);
        Money sum;
        for (const QString &no : listed)
            sum += GrandTotals.value(no.toLongLong());
        const QStringList byStatus = rowTexts(grid(&w, "Grid4"), 0);
        QCOMPARE(byStatus.mid(2), QStringList({QString::number(listed.size()), sum.toString()}));
        GridView *byCustomer = grid(&w, "Grid3");
        GridView *byCharge = grid(&w, "Grid2");
        Money customers, charges;
        for (int r = 0; r < byCustomer->dataRowCount(); ++r)
            customers += byCustomer->rows()->amount(r, 4);
        for (int r = 0; r < byCharge->dataRowCount(); ++r)
            charges += byCharge->rows()->amount(r, 8);
        QCOMPARE(customers, sum);
        QCOMPARE(charges, sum);
    }

    // An invoice whose sheet row is gone has no tour lines to show: the detailed list and its totals agree.
    void detailedListLeavesOutAnInvoiceWithoutItsSheet()
    {
        Db::exec(t->db(), "DELETE FROM M_TBL_DUTYSHEET WHERE DOC_NO = 101");
        frm_LstVHS003_Details w;
        select(&w, "APPRV", 1, {});
        w.Cmd_Show->click();
        QCOMPARE(numbers(w.Grid1, 3), QString("6,2"));
        GridView *byCustomer = grid(&w, "Grid3");
        Money customers;
        for (int r = 0; r < byCustomer->dataRowCount(); ++r)
            customers += byCustomer->rows()->amount(r, 4);
        QCOMPARE(customers, GrandTotals.value(6) + GrandTotals.value(2));
    }

    // An invoice row: its sheet, amounts, flag and stamps as stored; a cancelled one in light orange.
    void invoiceRowsShowTheirSheetAndStamps()
    {
        frm_LstVHS003 w;
        select(&w, "CNCL", 1, {});
        w.Cmd_Show->click();
        QStringList row = rowTexts(w.Grid1, 0);
        QCOMPARE(row.mid(1, 8), QStringList({"1", "12/06/2026", "3", "TST/26-27/3", "103", "07/06/2026",
                                             "M-103", "BETA TOURS"}));
        QCOMPARE(row.mid(11, 3), QStringList({"SHEET PAX", "MANAGER", "9847000001"}));
        QCOMPARE(row.mid(20, 7), QStringList({"500.50", "12.51", "12.51", "0.00", "25.02", "525.52", "N"}));
        QCOMPARE(row.mid(27, 9),
                 QStringList({"2", "1000", "1250", "250", "PHONE", "CNCL", "12/06/2026 10:30:00-CLERK ONE",
                              "13/06/2026 09:05:07-CLERK TWO", "WRONG RATE"}));
        QCOMPARE(w.Grid1->rows()->data(w.Grid1->rows()->index(0, 1), Qt::BackgroundRole).value<QColor>(),
                 colorFromBgr(0x80C0FF));

        // The duty-sheet-date list shows the traveller as the invoice names him.
        frm_LstVHS003_DSDate ds;
        select(&ds, "APPRV", 4, "1");
        ds.Cmd_Show->click();
        QCOMPARE(ds.Grid1->rows()->columnCount(), 34);
        row = rowTexts(ds.Grid1, 0);
        QCOMPARE(row.mid(9, 3), QStringList({"INVOICE PAX", "DIRECTOR", "9847000002"}));
        QCOMPARE(row.at(32), QString("-"));
    }

    void emptyListsShowTheirPlaceholders()
    {
        frm_LstVHS003 w;
        QCOMPARE(w.findChild<QComboBox *>("Cmb_Status")->currentText(), QString("APPRV"));
        QVERIFY(w.findChild<QRadioButton *>("Option1")->isChecked());
        const QStringList blank = rowTexts(w.Grid1, 0);
        QCOMPARE(blank.size(), 36);
        QCOMPARE(blank.mid(20, 10),
                 QStringList({"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "", "0", "0", "0"}));
        QCOMPARE(rowTexts(grid(&w, "Grid2"), 0),
                 QStringList({"", "", "", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
        frm_LstVHS003_DSDate ds;
        QCOMPARE(rowTexts(ds.Grid1, 0).mid(23, 4), QStringList({"0.00", "0", "", "0"}));
        QCOMPARE(ds.Label1->text(), QString("&FROM DS-DATE"));
    }

    // Choosing an owner through ":::" selects the owner's option, so the lists filled by the pick are the
    // owner's invoices and not every customer's under the owner's name.
    void pickingAnOwnerSelectsItsOption()
    {
        frm_LstVHS003 w;
        select(&w, "APPRV", 1, {});
        w.findChild<QPushButton *>("Cmd_SrcVO")->click();
        QCOMPARE(Login().SrcVO_Caller, frm_LstVHS003::OwnerPickerCode);
        QVERIFY(Picker::handBack("frm_Search_VehicleOwner", frm_LstVHS003::OwnerPickerCode, "20") ==
                Picker::Outcome::HandedBack);
        QCOMPARE(w.findChild<QLabel *>("lbl_VOName")->text(), QString(" ZACH THOMAS"));
        QVERIFY(w.findChild<QRadioButton *>("Option3")->isChecked());
        QCOMPARE(numbers(w.Grid1, 3), QString("4,2"));

        // A customer typed and entered: the name, and that customer's invoices.
        frm_LstVHS003_Details d;
        select(&d, "APPRV", 1, {});
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto *code = d.findChild<QLineEdit *>("txt_CustCode");
        code->setFocus();
        QVERIFY(d.findChild<QRadioButton *>("Option2")->isChecked());
        code->setText("501");
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(d.findChild<QLabel *>("lbl_CustName")->text(), QString(" ALPHA TRAVELS"));
        QCOMPARE(numbers(d.Grid1, 3), QString("2"));
    }

    // The detailed list: one row per tour line, the invoice repeated on each, numbered over the whole list.
    void detailedListShowsEveryTourLine()
    {
        frm_LstVHS003_Details w;
        QCOMPARE(w.Grid1->rows()->columnCount(), 61);
        select(&w, "APPRV", 1, {});
        w.Cmd_Show->click();
        QCOMPARE(columnTexts(w.Grid1, 1), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(columnTexts(w.Grid1, 21), QStringList({"300.25", "1500.00", "400.00", "200.00"}));
        const QStringList first = rowTexts(w.Grid1, 2), second = rowTexts(w.Grid1, 3);
        QCOMPARE(first.mid(2, 17), second.mid(2, 17));
        QCOMPARE(first.mid(57, 4), QStringList({"APPRV", "CLERK ONE 10/06/2026 10:30:00", "", ""}));
        QCOMPARE(first.at(10), QString("INVOICE PAX"));
        QCOMPARE(first.at(22), QString("8"));
    }

    void comparisonToThePaisa_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("invoiced");
        QTest::addColumn<QString>("credited");
        QTest::newRow("C") << "C"
                           << " 3400.25"
                           << " 920.65";
        QTest::newRow("English") << "en_US"
                                 << " 3,400.25"
                                 << " 920.65";
        QTest::newRow("German: comma for the point") << "de_DE"
                                                     << " 3.400,25"
                                                     << " 920,65";
    }
    // Each class and the totals from the amounts themselves; the regional form only shows the two totals.
    void comparisonToThePaisa()
    {
        QFETCH(QString, locale);
        QFETCH(QString, invoiced);
        QFETCH(QString, credited);
        QLocale::setDefault(QLocale(locale));
        frm_VH003_ANCP04 w;
        QCOMPARE(w.findChild<QLabel *>("lbl_TotlAmt_Bal")->text(), QString(" 0.00"));
        w.txt_FrmDate->setDate(June1);
        w.txt_ToDate->setDate(June30);
        w.Cmd_Show->click();
        auto column = [&](int c) {
            QStringList out;
            for (int r = 0; r < 8; ++r)
                out << w.cell(r, c)->text();
            return out;
        };
        QCOMPARE(column(0), QStringList({" 2400.25", " 800.00", " 50.00", " 25.00", " 25.00", " 100.00",
                                         " 0.00", invoiced}));
        QCOMPARE(column(1), QStringList({" 630.10", " 230.55", " 50.00", " 0.00", " 0.00", " 0.00", " 10.00",
                                         credited}));
        QCOMPARE(column(2), QStringList({" 1770.15", " 569.45", " 0.00", " 25.00", " 25.00", " 100.00",
                                         " -10.00", " 2479.60"}));
        QCOMPARE(w.findChild<QLabel *>("lbl_TourAmt_Inv"), w.cell(0, 0));
    }

    void sheetsWithTheirAdviceNotes_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("advice"); // ADVICE NO, newest sheet first
        QTest::addColumn<QString>("bold");   // 1: no advice note
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("every status, each by its own kind of note")
            << June1 << June30 << "%"
            << "0,0,0,1,1,0,0,3,0,1"
            << "1,1,1,0,0,1,1,0,1,0" << QStringList({"", "10", "5", "4", "N"});
        QTest::newRow("one status, a cancelled advice note is none")
            << June1 << June30 << "APPRV"
            << "0,0,3,0,1"
            << "1,1,0,1,0" << QStringList({"", "5", "5", "2", "N"});
        QTest::newRow("all three agree") << QDate(2026, 6, 5) << QDate(2026, 6, 5) << "APPRV"
                                         << "1"
                                         << "0" << QStringList({"", "1", "1", "1", "Y"});
        QTest::newRow("DNRI with its ANCP05") << June1 << June30 << "DNRI"
                                              << "1"
                                              << "0" << QStringList({"", "1", "0", "1", "N"});
        QTest::newRow("nothing listed") << June30 << June1 << "%"
                                        << ""
                                        << "" << QStringList({"", "0", "0", "0", "N"});
    }
    void sheetsWithTheirAdviceNotes()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, status);
        QFETCH(QString, advice);
        QFETCH(QString, bold);
        QFETCH(QStringList, counts);
        frm_LstDutySheet_Invoices_ANCP w;
        QCOMPARE(w.Cmb_Status->itemText(0), QString("%"));
        QCOMPARE(w.Cmb_Status->findText("CNCL"), -1);
        // Every other status the sheets hold, once each and in order, as grouping every sheet would find
        // them.
        QStringList held{"%"};
        QSqlQuery q =
            Db::exec(Db::main(), "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_STATUS <> 'CNCL' "
                                 "GROUP BY DOC_STATUS ORDER BY DOC_STATUS");
        while (q.next())
            held << q.value(0).toString().trimmed();
        QVERIFY(held.size() > 2);
        QStringList listed;
        for (int i = 0; i < w.Cmb_Status->count(); ++i)
            listed << w.Cmb_Status->itemText(i);
        QCOMPARE(listed, held);
        QCOMPARE(rowTexts(w.Grid2, 0), QStringList({"", "0", "0", "0", "N"}));
        w.txt_FrmDate->setDate(from);
        w.txt_ToDate->setDate(to);
        w.Cmb_Status->setCurrentIndex(w.Cmb_Status->findText(status));
        w.Cmd_Show->click();
        QCOMPARE(columnTexts(w.Grid1, 9).join(','), advice);
        QStringList bolds;
        for (int r = 0; r < w.Grid1->dataRowCount(); ++r)
            bolds << QString::number(
                w.Grid1->rows()->data(w.Grid1->rows()->index(r, 2), Qt::FontRole).value<QFont>().bold());
        QCOMPARE(bolds.join(','), bold);
        QCOMPARE(rowTexts(w.Grid2, 0), counts);
    }
};

VORANTIK_TEST(InvoiceListsTest)
#include "tst_invoice_lists.moc"
