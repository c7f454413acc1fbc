// The invoice views of a ten-year office (about 90,000 invoices): "&Show Record" of the two invoice lists,
// the detailed list of their tour lines and the duty sheets with their advice notes, over the last month and
// the last year (the invoices by sheet date over ten years too), from the press to the filled grids, in pairs
// against the longest of the same statements (the summaries are read beside the list) read through the
// engine's C library; and the invoice against advice-note comparison; and what a year's invoice list holds
// after it closed. SQLite always; PostgreSQL too when VORANTIK_TEST_PG names a server. BENCH_STATS
// (PostgreSQL) sets the planner's statistics of the sheets and the journal before the lists are measured
// (Bench::setStatistics): fresh unless it says "stale".
#include "benchkit.h"
#include "invoices/frm_LstDutySheet_Invoices_ANCP.h"
#include "invoices/frm_LstVHS003.h"
#include "invoices/frm_LstVHS003_DSDate.h"
#include "invoices/frm_LstVHS003_Details.h"
#include "invoices/frm_SearchInvoiceVHS003.h"
#include "invoices/frm_VH003_ANCP04.h"
#include "invoices/invoicelists_data.h"
#include "invoices/invoicemaint_data.h"
#include "shell/gridmodel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>

using namespace Bench;
using InvoiceLists::DateOf;
using InvoiceLists::Filter;

struct InvoiceCase
{
    QString name;
    std::function<ListWindow *()> make;
    std::function<QList<SqlStatement>(const Filter &)> statements;
};

// A year's invoices, under 10,000 rows, closed: what the list took is given back half a minute later (the
// memory still held then), and what that costs the next press of the same list, which makes its columns and
// reads its pages afresh: a press after the release against a press right after a close, in pairs.
static void benchRelease(Table &table, const QDate &from, const QDate &to)
{
    const auto press = [&](int expected) {
        std::unique_ptr<ListWindow> w(openList([] { return new frm_LstVHS003; }, from, to));
        if (auto *status = w->findChild<QComboBox *>("Cmb_Status"); status && status->findText("APPRV") >= 0)
            status->setCurrentIndex(status->findText("APPRV"));
        return pressShow(*w, expected);
    };
    const auto waitMs = [](int ms) {
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < ms)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    };
    PeakMemory mem;
    mem.start();
    const int rows = press(0).rows;
    QApplication::processEvents();
    const double atClose = mem.heldMB();
    waitMs(31000);
    table.info("frm_LstVHS003, a year (" + QString::number(rows) + " rows): memory held right after closing",
               QString::number(atClose, 'f', 1) + " MB", "-", "given back later");
    table.limit("  memory still held 31 s after closing", mem.heldMB(), -1, 5, "MB");

    const int delay = GridModel::releaseAfterMs();
    QList<double> ratios, released, kept;
    press(rows); // warm-up
    for (int i = 0; i < pairCount(); ++i) {
        GridModel::setReleaseAfterMs(0);
        press(rows);
        waitMs(100);
        released << press(rows).wholeMs;
        GridModel::setReleaseAfterMs(delay);
        press(rows);
        kept << press(rows).wholeMs;
        ratios << released.last() / kept.last();
    }
    table.info("  the next press after the release / right after a close",
               QString::number(median(released), 'f', 1) + " ms",
               QString::number(median(kept), 'f', 1) + " ms", QString::number(median(ratios), 'f', 2) + "x");
}

// The invoice picker's SHOW ALL over the ten years: each press in a new picker, until a screenful of rows is
// painted and until it holds every row, in pairs against its statement.
static void benchPicker(Table &table, Raw &sql, const QDate &from, const QDate &to)
{
    InvoiceMaint::Criteria c;
    c.from = from;
    c.to = to;
    const QList<SqlStatement> statements = {*InvoiceMaint::pickerStatement(c)};
    const PairFigures f = windowPairs<frm_SearchInvoiceVHS003>(
        sql, statements, Floor::longest(), 0,
        [&] { return showAllPicker<frm_SearchInvoiceVHS003>(from, to); },
        [](frm_SearchInvoiceVHS003 &w) { w.findChild<QPushButton *>("Cmd_Show")->click(); });
    table.pairs("frm_SearchInvoiceVHS003, SHOW ALL over ten years", f, Target::list(f.rows));
}

// A statement read whole on the program's PostgreSQL connection (the small lists, the pickers' own grids, the
// totals, a list inside a transaction): its cells from libpq's result against every cell through QSqlQuery,
// the ten years' invoice picker filled into its grid, in pairs taking turns to go first; wall and CPU time.
static void benchNativeReading(Table &table, const QDate &from, const QDate &to)
{
    InvoiceMaint::Criteria c;
    c.from = from;
    c.to = to;
    const SqlStatement st = *InvoiceMaint::pickerStatement(c);
    frm_SearchInvoiceVHS003 w;
    GridModel *rows = w.findChild<GridView *>("Grid1")->rows();
    const auto fill = [&](bool native) {
        const double cpu = cpuMs();
        QElapsedTimer t;
        t.start();
        if (native) {
            rows->fill(*RowCursor::open(Db::main(), st));
        } else {
            QSqlQuery q(Db::main());
            q.setForwardOnly(false);
            q.setNumericalPrecisionPolicy(QSql::HighPrecision);
            q.prepare(st.sql);
            for (const QVariant &v : st.values)
                q.addBindValue(v);
            if (!q.exec())
                qFatal("%s", qPrintable(q.lastError().text()));
            rows->fill(*RowCursor::over(std::move(q)));
        }
        return std::pair{t.nsecsElapsed() / 1e6, cpuMs() - cpu};
    };
    fill(true);
    fill(false);
    QList<double> ratios, cpuRatios, wall[2], cpu[2];
    for (int i = 0; i < pairCount(); ++i) {
        std::pair<double, double> native, driver;
        if (i % 2) {
            driver = fill(false);
            native = fill(true);
        } else {
            native = fill(true);
            driver = fill(false);
        }
        wall[0] << native.first;
        wall[1] << driver.first;
        cpu[0] << native.second;
        cpu[1] << driver.second;
        ratios << native.first / driver.first;
        cpuRatios << native.second / driver.second;
    }
    const auto ms = [](const QList<double> &v) { return QString::number(median(v), 'f', 1) + " ms"; };
    table.info(QString("invoice picker's %1 rows read whole: from libpq's result / through QSqlQuery")
                   .arg(rows->dataRowCount()),
               ms(wall[0]), ms(wall[1]),
               QString::number(median(ratios), 'f', 2) + "x [" +
                   QString::number(*std::min_element(ratios.begin(), ratios.end()), 'f', 2) + "-" +
                   QString::number(*std::max_element(ratios.begin(), ratios.end()), 'f', 2) + "]");
    table.info("  its CPU time", ms(cpu[0]), ms(cpu[1]), QString::number(median(cpuRatios), 'f', 2) + "x");
}

static int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    setStatistics(e);
    Table table(e.name + ": invoice views of a ten-year office, first press");
    std::unique_ptr<Raw> sql = raw(e);
    const QDate last = DataGen::Sizes::tenYears().lastDay;
    using namespace InvoiceLists;
    auto lists = [](auto... build) {
        return [=](const Filter &f) { return QList<SqlStatement>{build(f)...}; };
    };
    const QList<InvoiceCase> cases = {
        {"frm_LstVHS003", [] { return new frm_LstVHS003; },
         lists(invoiceList, statusTotals, chargeTotals, customerTotals)},
        {"frm_LstVHS003_DSDate", [] { return new frm_LstVHS003_DSDate; },
         [lists](Filter f) {
             f.dateOf = DateOf::Sheet;
             return lists(invoiceList, statusTotals, chargeTotals, customerTotals)(f);
         }},
        {"frm_LstVHS003_Details", [] { return new frm_LstVHS003_Details; },
         lists(detailedLines, detailedCustomerTotals)},
        {"frm_LstDutySheet_Invoices_ANCP", [] { return new frm_LstDutySheet_Invoices_ANCP; },
         [](const Filter &f) {
             return QList<SqlStatement>{sheetsWithAdvice(f.from, f.to, "%"),
                                        sheetAdviceCounts(f.from, f.to, "%")};
         }},
    };
    const QList<std::pair<QString, QDate>> periods = {{"a month", last.addMonths(-1).addDays(1)},
                                                      {"a year", last.addYears(-1).addDays(1)}};
    // The invoices by sheet date over the whole ten years too: their plan for the first rows is the one
    // the statistics could turn (core/plannerhints.h).
    const QList<std::pair<QString, QDate>> tenYears = {{"ten years", DataGen::Sizes::tenYears().firstDay()}};
    for (const InvoiceCase &c : cases)
        for (const auto &[period, from] : c.name == "frm_LstVHS003_DSDate" ? periods + tenYears : periods) {
            if (!wanted(c.name + ", " + period))
                continue;
            Filter f;
            f.from = from;
            f.to = last;
            f.status = "APPRV";
            const PairFigures figures = listPairs(
                *sql,
                [&] {
                    ListWindow *w = openList(c.make, from, last);
                    if (auto *status = w->findChild<QComboBox *>("Cmb_Status");
                        status && status->findText("APPRV") >= 0 &&
                        c.name != "frm_LstDutySheet_Invoices_ANCP")
                        status->setCurrentIndex(status->findText("APPRV"));
                    return w;
                },
                c.statements(f));
            table.pairs(QString("%1, %2").arg(c.name, period), figures, Target::list(figures.rows));
        }

    const DataGen::Sizes sizes = DataGen::Sizes::tenYears();
    if (wanted("frm_SearchInvoiceVHS003"))
        benchPicker(table, *sql, sizes.firstDay(), last);
    if (e.postgres() && !e.odbc() && wanted("read whole"))
        benchNativeReading(table, sizes.firstDay(), last);

    if (wanted("frm_LstVHS003, a year, closed"))
        benchRelease(table, last.addYears(-1).addDays(1), last);

    for (const auto &[period, from] : periods) {
        double ours = 1e300, alone = 1e300;
        for (int i = 0; i < 3; ++i) {
            frm_VH003_ANCP04 w;
            w.txt_FrmDate->setDate(from);
            w.txt_ToDate->setDate(last);
            ours = std::min(ours, msOf([&] { w.Cmd_Show->click(); }));
            alone = std::min(alone, msOf([&] {
                                 InvoiceLists::invoicedCharges(Db::main(), from, last);
                                 InvoiceLists::creditedCharges(Db::main(), from, last);
                             }));
        }
        table.limit(QString("frm_VH003_ANCP04, %1 (beside: its two sums alone)").arg(period), ours, alone,
                    100, "ms");
    }
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
