// One invoice from the generation of its GST lines to its posting, and opening its duty sheet (the data side
// of the duty-sheet window's Show_Record: the sheet and its tour lines), on the ten-year office and on an
// empty one, in alternating pairs. A document is posted and opened as fast on a ten-year office as on a new
// one: the ten-year figure must be within 1.5x the empty one's (the median of the pairs' ratios). SQLite
// always; PostgreSQL too when VORANTIK_TEST_PG names a server. The sheets and invoices made are removed again.
#include "benchkit.h"
#include "dutysheets/dutysheet_data.h"
#include "invoicemasters.h"
#include "sheetbills/invoice_data.h"
#include "shell/frm_Splash.h"
#include "shell/initsteps.h"
#include "shell/startup.h"

#include <QSettings>

#include <QTemporaryDir>
#include <algorithm>

using namespace Bench;

namespace {

constexpr int Pairs = 25;
constexpr int StartPairs = 27; // a start takes milliseconds: more pairs, so the machine's noise evens out
constexpr double MaxRatio = 1.5;

struct Office
{
    QSqlDatabase db;
    qint64 custId = 0, voId = 0, vehId = 0;
    QList<qint64> sheets, invoices;
    qint64 lastTour = -1;
};

// The empty office: the schema, the masters an invoice needs, one customer, owner and vehicle.
void seedEmpty(const QSqlDatabase &db)
{
    initOffice(db);
    Transaction t(db);
    seedInvoiceMasters(db);
    Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (10, 'RAVI MENON')");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID) "
                 "VALUES (100, 10, 1, 'KL07AB1234', 1)");
    Db::exec(db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, SYS_CODE, REVERSE_CHRG, "
                 "ROUND_GST, ROUND_GRNDTOTAL, INV_BANKCODE) VALUES (1, 'REG', 'CUSTOMER 1', 1, 'N', 'Y', 'Y', 1)");
    t.commit();
}

// A new duty sheet in DOFE with three tour lines, written directly (not timed).
qint64 writeSheet(Office &o)
{
    const qint64 no =
        Db::scalar(o.db, "SELECT COALESCE(MAX(DOC_NO), 0) + 1 FROM M_TBL_DUTYSHEET WHERE DOC_CODE = 'VHS001'")
            .toLongLong();
    // The largest tour id is read once: on the ten-year office it is a scan of every sheet's tour lines
    // (with the server's parallel workers), which would still be settling when the posting is timed.
    if (o.lastTour < 0)
        o.lastTour = Db::scalar(o.db, "SELECT COALESCE(MAX(TOUR_ID), 0) FROM M_TBL_DUTYSHEETDETAILS "
                                      "WHERE DOC_CODE = 'VHS001'")
                         .toLongLong();
    const qint64 tour = o.lastTour;
    o.lastTour += 3;
    const QDate day(2025, 11, 3);
    Transaction t(o.db);
    Db::exec(o.db,
             "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CUSTOMER_NAME, BILL_CUST_ID, VO_ID, VEH_ID, "
             "DRV_ID, MDS_NO, NOOF_DAYS, DOC_STATUS) VALUES ('VHS001', ?, ?, 'TRAVELLER', ?, ?, ?, 0, 'M1', 1, "
             "'DOFE')",
             {day, no, o.custId, o.voId, o.vehId});
    for (int l = 1; l <= 3; ++l)
        Db::exec(o.db,
                 "INSERT INTO M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO, TOUR_CODE, TOUR_ID, TOURTYPE_ID, "
                 "TOUR_DATE, CUST_ID, TOUR_AMOUNT, OT_RATE, OT_HRS, OT_AMOUNT, DRV_ALLOWANCE, PARKFEE_AMOUNT) "
                 "VALUES ('VHS001', ?, 'VHS002', ?, 1, ?, ?, '1500.00', 50, 1, '50.00', '300.00', '20.50')",
                 {no, tour + l, day.addDays(l - 1), o.custId});
    t.commit();
    o.sheets << no;
    return no;
}

// The invoice window's path: the GST lines generated, the figures, the refusals checked, both numbers drawn
// and the invoice posted.
void postInvoice(Office &o, qint64 sheet)
{
    const QDateTime at(QDate(2025, 11, 10), QTime(10, 0));
    const Invoice::TaxSituation tax = Invoice::readTaxSituation(o.db, o.custId);
    const int made = Invoice::generateLines(o.db, sheet, tax, "0", "BENCH", at);
    Invoice::PostingInput in;
    in.sheet.docNo = sheet;
    in.sheet.docDate = QDate(2025, 11, 3);
    in.sheet.paxName = "TRAVELLER";
    in.sheet.billCustId = o.custId;
    in.sheet.vehId = o.vehId;
    in.invoiceDate = at.date();
    in.figures = Gst::invoiceFigures(Invoice::sheetSums(o.db, sheet), tax.roundGst, tax.reverseCharge,
                                     tax.roundTotal);
    in.reverseCharge = tax.reverseCharge;
    if (const auto refusal = Invoice::postingRefusal(o.db, in))
        throw DbError(QString("%1 refused sheet %2 (%3 lines): %4")
                          .arg(o.db.connectionName())
                          .arg(sheet)
                          .arg(made)
                          .arg(refusal->text()));
    const qint64 no = Invoice::drawDocumentNumber(o.db);
    Invoice::postInvoice(o.db, in, no, "BENCH", at);
    o.invoices << no;
}

void openSheet(Office &o, qint64 sheet)
{
    const auto s = DutySheet::loadSheet(o.db, sheet);
    const auto lines = TourLines::sheetTourLines(o.db, sheet);
    if (!s || lines.size() != 3)
        throw DbError(QString("sheet %1 did not open with its three tour lines").arg(sheet));
}

// What the run made, taken out again so that the ten-year office stays as it was written.
void removeMade(Office &o)
{
    Transaction t(o.db);
    for (qint64 no : std::as_const(o.invoices))
        Db::exec(o.db, "DELETE FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND DOC_NO = ?", {no});
    for (qint64 no : std::as_const(o.sheets)) {
        Db::exec(o.db, "DELETE FROM M_TBL_GST_DETAILS WHERE DOC_CODE = 'VHS001' AND DOC_NO = ?", {no});
        Db::exec(o.db, "DELETE FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'VHS001' AND DOC_NO = ?", {no});
        Db::exec(o.db, "DELETE FROM M_TBL_DUTYSHEET WHERE DOC_CODE = 'VHS001' AND DOC_NO = ?", {no});
    }
    t.commit();
}

struct Figures
{
    QList<double> ratios;
    double tenMs = 0, emptyMs = 0; // medians
};

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// A row of the table: the medians of both offices, the median of the pairs' ratios with their least and
// greatest, and whether it met the target. Returns 1 when it missed.
int addRow(Table &table, const QString &name, const QList<double> &ten, const QList<double> &empty)
{
    QList<double> ratios;
    for (int i = 0; i < ten.size(); ++i)
        ratios << ten.at(i) / std::max(empty.at(i), 1e-6);
    const double r = median(ratios);
    const bool pass = r <= MaxRatio;
    table.info(name, Table::ms(median(ten)), Table::ms(median(empty)),
               QString("ratio %1 (%2-%3), <= %4x: %5")
                   .arg(r, 0, 'f', 2)
                   .arg(*std::min_element(ratios.begin(), ratios.end()), 0, 'f', 2)
                   .arg(*std::max_element(ratios.begin(), ratios.end()), 0, 'f', 2)
                   .arg(MaxRatio)
                   .arg(pass ? "pass" : "FAIL"));
    return pass ? 0 : 1;
}

// The start of the program to its splash (settings read, the database opened and checked, the splash
// shown), on the ten-year file and on the empty one in alternating pairs: a start must cost the same on both.
int startUp(const QString &tenFile, const QString &emptyFile, const QString &dir)
{
    auto iniFor = [&dir](const QString &file, const QString &name) {
        const QString ini = dir + "/" + name + ".ini";
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("database/driver", "QSQLITE");
        s.setValue("database/name", file);
        return ini;
    };
    const QString tenIni = iniFor(tenFile, "ten"), emptyIni = iniFor(emptyFile, "empty");
    auto start = [](const QString &ini) {
        AppSettings::setFilePath(ini);
        QElapsedTimer t;
        t.start();
        frm_Splash *splash = Startup::Main();
        if (!splash)
            throw DbError("the program did not start on " + ini);
        splash->repaint();
        const double ms = t.nsecsElapsed() / 1e6;
        delete splash;
        Db::close(Db::MainConnection);
        return ms;
    };
    QList<double> tenMs, emptyMs;
    try {
        start(tenIni);
        start(emptyIni);
        for (int i = 0; i < StartPairs; ++i) {
            if (i % 2) {
                emptyMs << start(emptyIni);
                tenMs << start(tenIni);
            } else {
                tenMs << start(tenIni);
                emptyMs << start(emptyIni);
            }
        }
    } catch (const std::exception &x) {
        out() << "SQLite start-up: " << x.what() << "\n";
        return 1;
    }
    Table table("SQLite: start to the painted splash, ten-year file against an empty one");
    const double maxRatio = 1.2;
    QList<double> ratios;
    for (int i = 0; i < tenMs.size(); ++i)
        ratios << tenMs.at(i) / std::max(emptyMs.at(i), 1e-6);
    const double r = median(ratios);
    table.info("start to the splash (ten-year | empty)", Table::ms(median(tenMs)), Table::ms(median(emptyMs)),
               QString("ratio %1 (%2-%3), <= %4x: %5")
                   .arg(r, 0, 'f', 2)
                   .arg(*std::min_element(ratios.begin(), ratios.end()), 0, 'f', 2)
                   .arg(*std::max_element(ratios.begin(), ratios.end()), 0, 'f', 2)
                   .arg(maxRatio)
                   .arg(r <= maxRatio ? "pass" : "FAIL"));
    table.print();
    return r <= maxRatio ? 0 : 1;
}

int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    Office ten;
    ten.db = Db::main();
    // The generated customers carry no state and no invoice settings, and the generated office no GST rates:
    // the bench's customer and the rates are set as the empty office's for the run, and put back after it.
    ten.custId = Db::scalar(ten.db, "SELECT MIN(CUST_ID) FROM M_TBL_CUSTOMER").toLongLong();
    QVariantList customerWas;
    {
        QSqlQuery q = Db::exec(ten.db,
                               "SELECT SYS_CODE, REVERSE_CHRG, ROUND_GST, ROUND_GRNDTOTAL, INV_BANKCODE FROM "
                               "M_TBL_CUSTOMER WHERE CUST_ID = ?",
                               {ten.custId});
        q.next();
        for (int i = 0; i < 5; ++i)
            customerWas << q.value(i);
    }
    const QVariant ratesWere = Db::scalar(ten.db, "SELECT COUNT(*) FROM M_TBL_GST WHERE CGST <> 0");
    Db::exec(ten.db,
             "UPDATE M_TBL_CUSTOMER SET SYS_CODE = (SELECT MIN(SYS_CODE) FROM M_TBL_STATE), REVERSE_CHRG = 'N', "
             "ROUND_GST = 'Y', ROUND_GRNDTOTAL = 'Y' WHERE CUST_ID = ?",
             {ten.custId});
    if (ratesWere.toInt() == 0)
        Db::exec(ten.db, "UPDATE M_TBL_GST SET CGST = 2.5, SGST = 2.5, IGST = 5 WHERE SLNO BETWEEN 1 AND 9");
    // The generator writes journal rows without drawing their numbers: the counter is moved past them.
    if (Db::scalar(ten.db, "SELECT COUNT(*) FROM MST_COUNTER WHERE CODE = 'VHS003'").toInt() == 0)
        Db::exec(ten.db, "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES ('VHS003', 0)");
    Db::exec(ten.db,
             "UPDATE MST_COUNTER SET COUNTER = (SELECT COALESCE(MAX(DOC_NO), 0) FROM M_TBL_TRANSACTION WHERE "
             "DOC_CODE = 'VHS003') WHERE CODE = 'VHS003' AND COUNTER < (SELECT COALESCE(MAX(DOC_NO), 0) FROM "
             "M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003')");
    auto putStateBack = [&] {
        Db::exec(ten.db,
                 "UPDATE M_TBL_CUSTOMER SET SYS_CODE = ?, REVERSE_CHRG = ?, ROUND_GST = ?, ROUND_GRNDTOTAL = ?, "
                 "INV_BANKCODE = ? WHERE CUST_ID = ?",
                 customerWas + QVariantList{ten.custId});
        if (ratesWere.toInt() == 0)
            Db::exec(ten.db, "UPDATE M_TBL_GST SET CGST = 0, SGST = 0, IGST = 0 WHERE SLNO BETWEEN 1 AND 9");
    };
    {
        QSqlQuery q = Db::exec(ten.db, "SELECT VO_ID, VEH_ID FROM M_TBL_VEHICLE_OWNER ORDER BY VEH_ID");
        if (q.next()) {
            ten.voId = q.value(0).toLongLong();
            ten.vehId = q.value(1).toLongLong();
        }
    }

    QTemporaryDir dir;
    AppSettings::DatabaseSettings es = e.settings;
    if (e.postgres()) {
        es.schema = "bench_posting_empty";
        Db::exec(ten.db, "SET client_min_messages = warning");
        Db::exec(ten.db, "DROP SCHEMA IF EXISTS bench_posting_empty CASCADE");
        Db::exec(ten.db, "CREATE SCHEMA bench_posting_empty");
    } else {
        es.name = dir.filePath("empty.db");
    }
    QString err;
    if (!Db::open(es, "bench_empty", &err)) {
        out() << e.name << ": the empty office cannot be opened: " << err << "\n";
        return 1;
    }
    Office empty;
    empty.db = QSqlDatabase::database("bench_empty", false);
    empty.custId = 1;
    empty.voId = 10;
    empty.vehId = 100;

    Table table(e.name + ": one invoice posted and its duty sheet opened, ten-year office against an empty "
                         "one (median of " +
                QString::number(Pairs) + " pairs; ratio median (min-max))");
    QList<double> postTen, postEmpty, openTen, openEmpty;
    try {
        seedEmpty(empty.db);
        // One of each first, untimed: statements prepared and pages read once.
        for (Office *o : {&ten, &empty}) {
            const qint64 s = writeSheet(*o);
            postInvoice(*o, s);
            openSheet(*o, s);
        }
        for (int i = 0; i < Pairs; ++i) {
            // Alternating which office goes first.
            QList<Office *> order{&ten, &empty};
            if (i % 2)
                std::swap(order[0], order[1]);
            for (Office *o : order) {
                const qint64 s = writeSheet(*o);
                const double post = msOf([&] { postInvoice(*o, s); });
                // Opening takes a fraction of a millisecond: five opens a sample, so that one stall of the
                // shared machine does not make the figure.
                const double open = msOf([&] {
                    for (int k = 0; k < 5; ++k)
                        openSheet(*o, s);
                }) / 5;
                (o == &ten ? postTen : postEmpty) << post;
                (o == &ten ? openTen : openEmpty) << open;
            }
        }
        removeMade(ten);
        putStateBack();
    } catch (const std::exception &x) {
        out() << e.name << ": " << x.what() << "\n";
        try {
            removeMade(ten);
            putStateBack();
        } catch (...) {
        }
        return 1;
    }
    int failures = addRow(table, "invoice: generation to posting (ten-year | empty)", postTen, postEmpty);
    failures += addRow(table, "duty sheet opened with its tour lines (ten-year | empty)", openTen, openEmpty);
    table.print();

    ten.db = QSqlDatabase();
    empty.db = QSqlDatabase();
    QSqlDatabase::database("bench_empty").close();
    QSqlDatabase::removeDatabase("bench_empty");
    if (e.postgres())
        Db::exec(Db::main(), "DROP SCHEMA IF EXISTS bench_posting_empty CASCADE");
    closeMain();
    if (!e.postgres())
        failures += startUp(e.settings.name, es.name, dir.path());
    return failures;
}

} // namespace

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
