// Invoices 10,000 duty sheets (three tour lines each) through the invoice window's data side: generation of
// the GST lines, the figures, both numbers and the posting; then prints one invoice to PDF. Prints invoices
// per second. SQLite by default; PostgreSQL when VORANTIK_BENCH_PG names a server ("host=... port=...
// user=... dbname=..."), in a schema of its own that is dropped afterwards.
#include "core/db.h"
#include "core/loginstate.h"
#include "core/schema.h"
#include "invoicemasters.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"
#include "sheetbills/invoice_data.h"
#include "shell/initsteps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

static const int Sheets = 10000;
static const int LinesPerSheet = 3;
static const int Customers = 100;

static void batch(const QSqlDatabase &db, const QString &sql, const QList<QVariantList> &columns)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    for (const QVariantList &c : columns)
        q.addBindValue(c);
    if (!q.execBatch())
        throw DbError(q.lastError().text());
}

static void seed(const QSqlDatabase &db)
{
    Transaction t(db);
    Bench::seedInvoiceMasters(db);
    Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (10, 'RAVI MENON')");
    Db::exec(db, "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID) "
                 "VALUES (100, 10, 1, 'KL07AB1234', 1)");
    QVariantList ids, names, states, rcs;
    for (int c = 0; c < Customers; ++c) {
        ids << 500 + c;
        names << QStringLiteral("CUSTOMER %1").arg(500 + c);
        states << (c % 3 == 0 ? 2 : 1);
        rcs << (c % 10 == 0 ? "Y" : "N");
    }
    batch(db,
          "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, SYS_CODE, REVERSE_CHRG, ROUND_GST, "
          "ROUND_GRNDTOTAL, INV_BANKCODE) VALUES (?, 'REG', ?, ?, ?, 'Y', 'Y', 1)",
          {ids, names, states, rcs});

    QRandomGenerator rng(20260509);
    QVariantList sheetNo, sheetDate, sheetCust;
    QVariantList lineSheet, lineId, lineType, lineDate, lineCust, tour, ot, drv, park;
    for (int s = 1; s <= Sheets; ++s) {
        const int cust = 500 + int(rng.bounded(Customers));
        const QDate date = QDate(2026, 4, 1).addDays(rng.bounded(300));
        sheetNo << s;
        sheetDate << date;
        sheetCust << cust;
        for (int l = 0; l < LinesPerSheet; ++l) {
            lineSheet << s;
            lineId << (s - 1) * LinesPerSheet + l + 1;
            lineType << 1 + int(rng.bounded(2));
            lineDate << date.addDays(l);
            lineCust << cust;
            tour << QString::number(1000 + 100 * rng.bounded(20)) + ".00";
            ot << QString::number(50 * rng.bounded(5)) + ".00";
            drv << (l == 0 ? "300.00" : "0.00");
            park << QString::number(rng.bounded(100)) + ".50";
        }
    }
    batch(
        db,
        "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CUSTOMER_NAME, BILL_CUST_ID, VO_ID, "
        "VEH_ID, "
        "DRV_ID, MDS_NO, NOOF_DAYS, DOC_STATUS) VALUES ('VHS001', ?, ?, 'TRAVELLER', ?, 10, 100, 0, 'M1', 1, "
        "'DOFE')",
        {sheetDate, sheetNo, sheetCust});
    batch(db,
          "INSERT INTO M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO, TOUR_CODE, TOUR_ID, TOURTYPE_ID, TOUR_DATE, "
          "CUST_ID, TOUR_AMOUNT, OT_RATE, OT_HRS, OT_AMOUNT, DRV_ALLOWANCE, PARKFEE_AMOUNT) "
          "VALUES ('VHS001', ?, 'VHS002', ?, ?, ?, ?, ?, 50, 1, ?, ?, ?)",
          {lineSheet, lineId, lineType, lineDate, lineCust, tour, ot, drv, park});
    t.commit();
}

static int run(const AppSettings::DatabaseSettings &settings, const QString &engine, const QString &pdfPath)
{
    QString error;
    if (!Db::open(settings, Db::MainConnection, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(engine), qPrintable(error));
        return 1;
    }
    const QSqlDatabase db = Db::main();
    registerInitSteps();
    InitOptions o;
    o.location = "BENCH OFFICE";
    o.prefix = "BEN";
    o.finYear = "2026-27";
    o.adminPassword = "bench";
    initDatabase(db, o);
    Login().Login_FullName = "BENCH";

    QElapsedTimer timer;
    timer.start();
    seed(db);
    std::printf("%s: %d duty sheets with %d tour lines each written in %.1f s\n", qPrintable(engine), Sheets,
                LinesPerSheet, timer.elapsed() / 1000.0);

    // Nanoseconds: one step takes well under a millisecond.
    qint64 readNs = 0, generateNs = 0, numberNs = 0, postNs = 0;
    auto lap = [](QElapsedTimer &t) {
        const qint64 ns = t.nsecsElapsed();
        t.restart();
        return ns;
    };
    QElapsedTimer all, part;
    all.start();
    const QDateTime at(QDate(2027, 2, 1), QTime(10, 0));
    for (int s = 1; s <= Sheets; ++s) {
        part.start();
        const qint64 cust =
            Db::scalar(db,
                       "SELECT BILL_CUST_ID FROM M_TBL_DUTYSHEET WHERE DOC_CODE = 'VHS001' AND "
                       "DOC_NO = ?",
                       {s})
                .toLongLong();
        readNs += lap(part);
        const Invoice::TaxSituation tax = Invoice::readTaxSituation(db, cust);
        Invoice::generateLines(db, s, tax, s % 4 == 0 ? "10" : "0", "BENCH", at);
        Invoice::PostingInput in;
        in.sheet.docNo = s;
        in.sheet.docDate = QDate(2026, 4, 1);
        in.sheet.paxName = "TRAVELLER";
        in.sheet.billCustId = cust;
        in.sheet.vehId = 100;
        in.invoiceDate = at.date();
        in.figures =
            Gst::invoiceFigures(Invoice::sheetSums(db, s), tax.roundGst, tax.reverseCharge, tax.roundTotal);
        in.reverseCharge = tax.reverseCharge;
        if (const auto refusal = Invoice::postingRefusal(db, in)) {
            std::fprintf(stderr, "sheet %d refused: %s\n", s, qPrintable(refusal->text()));
            return 1;
        }
        generateNs += lap(part);
        const qint64 no = Invoice::drawDocumentNumber(db);
        numberNs += lap(part);
        Invoice::postInvoice(db, in, no, "BENCH", at);
        postNs += part.nsecsElapsed();
    }
    const double seconds = all.elapsed() / 1000.0;
    std::printf("%s: %d invoices in %.1f s = %.0f invoices/s (lines and figures %.1f s, numbers %.1f s, "
                "posting %.1f s = %.0f postings/s; reading the sheets %.1f s)\n",
                qPrintable(engine), Sheets, seconds, Sheets / seconds, generateNs / 1e9, numberNs / 1e9,
                postNs / 1e9, Sheets / (postNs / 1e9), readNs / 1e9);
    std::printf("%s: journal %lld rows, balance of customer 500: %s\n", qPrintable(engine),
                Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toLongLong(),
                qPrintable(Cust_Balance(500, db).toString()));

    // One invoice, from its data command to a PDF file.
    Reports::ReportOptions options;
    options.letterhead = Letterhead{};
    options.letterhead->firmName = "DELVOR ORBILEX TRAVELS";
    QElapsedTimer print;
    print.start();
    const qint64 docNo = Sheets / 2;
    const auto doc = Reports::buildReport(Invoice::printLayout(db, docNo), Invoice::ENV_VHS003_GST(db),
                                          {{"Param1", docNo}}, &error, options);
    if (!doc || !Reports::renderPdf(*doc, pdfPath, &error)) {
        std::fprintf(stderr, "print: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s: invoice %lld printed to PDF in %lld ms\n", qPrintable(engine), docNo, print.elapsed());
    return 0;
}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    AppSettings::DatabaseSettings s;
    const QString pg = qEnvironmentVariable("VORANTIK_BENCH_PG").trimmed();
    QString schema;
    if (pg.isEmpty()) {
        s.driver = "QSQLITE";
        s.name = dir.filePath("bench.db");
    } else {
        QMap<QString, QString> p;
        for (const QString &part : pg.split(' ', Qt::SkipEmptyParts))
            p.insert(part.section('=', 0, 0), part.section('=', 1));
        s.driver = "QPSQL";
        s.host = p.value("host", "127.0.0.1");
        s.port = p.value("port", "5432").toInt();
        s.user = p.value("user", "postgres");
        s.password = p.value("password");
        s.name = p.value("dbname", "postgres");
        QString error;
        if (!Db::open(s, "bench_admin", &error)) {
            std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(error));
            return 1;
        }
        schema = QStringLiteral("bench_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        Db::exec(QSqlDatabase::database("bench_admin"), "CREATE SCHEMA " + schema);
        s.schema = schema;
    }
    int rc = 1;
    try {
        rc = run(s, pg.isEmpty() ? "SQLite" : "PostgreSQL", dir.filePath("invoice.pdf"));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
    }
    if (!schema.isEmpty())
        Db::exec(QSqlDatabase::database("bench_admin"), "DROP SCHEMA " + schema + " CASCADE");
    return rc;
}
