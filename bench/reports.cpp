// Renders a 2,000-row listing (about 50 pages) to PDF through the report layer, and the same rows as an HTML
// table through QTextDocument::print, and prints both times and their ratio.
#include "core/db.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>

static const char *ListingJson = R"json({
  "name": "BENCH_LISTING", "caption": "BENCH LISTING", "width": 10800,
  "margins": {"left": 500, "top": 400, "right": 500, "bottom": 400},
  "pageHeader": {"height": 1300, "elements": [
    {"kind": "field", "at": [0, 0, 10800, 435], "field": "letterhead.FIRM_NAME", "align": "center",
     "font": {"name": "Bookman Old Style", "size": 18, "weight": 600}},
    {"kind": "field", "at": [0, 350, 10800, 285], "field": "letterhead.ADDRESS", "align": "center",
     "font": {"name": "Verdana", "size": 8.25}},
    {"kind": "label", "at": [0, 700, 10800, 300], "text": "%i", "align": "center", "font": {"size": 11.25, "bold": true}},
    {"kind": "line", "at": [0, 1010, 10800, 0]},
    {"kind": "label", "at": [100, 1020, 1000, 240], "text": "DOC NO", "font": {"bold": true}},
    {"kind": "label", "at": [1200, 1020, 1400, 240], "text": "DATE", "font": {"bold": true}},
    {"kind": "label", "at": [2700, 1020, 5000, 240], "text": "PARTICULARS", "font": {"bold": true}},
    {"kind": "label", "at": [7800, 1020, 2900, 240], "text": "AMOUNT /-", "align": "right", "font": {"bold": true}},
    {"kind": "line", "at": [0, 1290, 10800, 0]}]},
  "levels": [{"command": "Com_Rows", "detail": {"height": 355, "elements": [
    {"kind": "field", "at": [100, 50, 1000, 240], "field": "DOC_NO"},
    {"kind": "field", "at": [1200, 50, 1400, 240], "field": "DOC_DATE", "format": "dd/MM/yyyy"},
    {"kind": "field", "at": [2700, 50, 5000, 240], "field": "PARTICULARS"},
    {"kind": "field", "at": [7800, 50, 2900, 240], "field": "AMOUNT", "format": "0.00", "align": "right"},
    {"kind": "line", "at": [0, 350, 10800, 0]}]}}],
  "pageFooter": {"height": 400, "elements": [
    {"kind": "label", "at": [144, 100, 8928, 240], "text": "Print Taken on %d %t   Page %p of Pages %P"}]},
  "reportFooter": {"height": 400, "elements": [
    {"kind": "label", "at": [4000, 100, 3700, 240], "text": "GRAND TOTAL :", "align": "right", "font": {"bold": true}},
    {"kind": "field", "at": [7800, 100, 2900, 240], "field": "sum(AMOUNT)", "format": "0.00", "align": "right"}]}
})json";

static const int Rows = 2000;
static const int Rounds = 3;

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;

    AppSettings::DatabaseSettings s;
    s.driver = "QSQLITE";
    s.name = dir.filePath("bench.db");
    QString error;
    if (!Db::open(s, Db::MainConnection, &error)) {
        std::fprintf(stderr, "database: %s\n", qPrintable(error));
        return 1;
    }
    const QSqlDatabase db = Db::main();
    Db::exec(db, "CREATE TABLE BENCH_ROWS (DOC_NO INTEGER, DOC_DATE DATE, PARTICULARS VARCHAR(100), "
                 "AMOUNT NUMERIC(18,2))");
    {
        Transaction t(db);
        for (int i = 1; i <= Rows; ++i)
            Db::exec(db, "INSERT INTO BENCH_ROWS VALUES (?, ?, ?, ?)",
                     {i, QDate(2026, 4, 1).addDays(i % 365),
                      QStringLiteral("RECEIPT FROM CUSTOMER %1 AGAINST INVOICE %2").arg(i % 97).arg(i * 3),
                      Money::fromPaise(i * 12345 % 9999999).toSql()});
        t.commit();
    }

    const QString layoutPath = dir.filePath("BENCH_LISTING.json");
    {
        QFile f(layoutPath);
        f.open(QIODevice::WriteOnly);
        f.write(ListingJson);
    }
    ReportCommand command;
    command.name = "ENV_BENCH";
    command.levels << CommandLevel{"Com_Rows",
                                   "SELECT DOC_NO, DOC_DATE, PARTICULARS, AMOUNT FROM BENCH_ROWS "
                                   "WHERE DOC_DATE >= :FromDate ORDER BY DOC_NO",
                                   {}};
    Reports::ReportOptions options;
    options.title = "LISTING OF RECEIPTS";
    Letterhead letterhead;
    letterhead.firmName = "DELVOR ORBILEX TRAVELS";
    letterhead.address = "12, Harbour Road, Kochi 682001";
    options.letterhead = letterhead;
    const QVariantMap params{{"FromDate", QDate(2026, 1, 1)}};

    qint64 bestOurs = -1, bestBuild = -1, bestHtml = -1;
    int pages = 0;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const auto doc = Reports::buildReport(layoutPath, command, params, &error, options);
        if (!doc) {
            std::fprintf(stderr, "report: %s\n", qPrintable(error));
            return 1;
        }
        const qint64 built = timer.elapsed();
        if (!Reports::renderPdf(*doc, dir.filePath("ours.pdf"), &error)) {
            std::fprintf(stderr, "pdf: %s\n", qPrintable(error));
            return 1;
        }
        const qint64 ours = timer.elapsed();
        pages = doc->pageCount();

        timer.restart();
        QString html =
            "<table border=1 cellspacing=0 cellpadding=2 width=100%>"
            "<thead><tr><th>DOC NO</th><th>DATE</th><th>PARTICULARS</th><th>AMOUNT /-</th></tr></thead>";
        QSqlQuery q = Db::execNamed(db, command.levels.first().sql, params);
        while (q.next())
            html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td align=right>%4</td></tr>")
                        .arg(q.value(0).toString(), formatReportValue(q.value(1), "dd/MM/yyyy"),
                             q.value(2).toString().toHtmlEscaped(), formatReportValue(q.value(3), "0.00"));
        html += "</table>";
        QTextDocument text;
        text.setDefaultFont(QFont("Arial", 8));
        text.setHtml(html);
        QPdfWriter writer(dir.filePath("html.pdf"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        text.print(&writer);
        const qint64 viaHtml = timer.elapsed();

        if (bestOurs < 0 || ours < bestOurs) {
            bestOurs = ours;
            bestBuild = built;
        }
        if (bestHtml < 0 || viaHtml < bestHtml)
            bestHtml = viaHtml;
    }
    std::printf("report layer: %d rows, %d pages to PDF in %lld ms (query and layout %lld ms), best of %d\n",
                Rows, pages, bestOurs, bestBuild, Rounds);
    std::printf("QTextDocument::print of the same rows as an HTML table: %lld ms\n", bestHtml);
    std::printf("ratio report layer / QTextDocument: %.2f\n",
                double(bestOurs) / double(qMax<qint64>(1, bestHtml)));
    return 0;
}
