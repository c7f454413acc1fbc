// The duty-sheet lists of a ten-year office (100,000 sheets): "&Show Record" of each list over the last
// month, the last year and the ten years, from the press to its first screen (target < 100 ms) and to the
// five filled grids, in pairs against the longest of the same five statements (the four counts are read
// beside the list) read through the engine's C library. Every list runs five statements whatever its length
// (the advice note of a row is joined, not looked up row by row). SQLite always; PostgreSQL too when
// VORANTIK_TEST_PG names a server.
//
// BENCH_STATS (PostgreSQL) sets the planner's statistics of the sheets and the journal before the lists are
// measured (Bench::setStatistics): fresh unless it says "stale".
#include "benchkit.h"
#include "dutysheets/frm_LstDutySheet.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>

using namespace Bench;
using namespace DutySheetLists;

static int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    Table table(e.name + ": duty-sheet lists of a ten-year office");
    setStatistics(e);
    std::unique_ptr<Raw> sql = raw(e);
    const DataGen::Sizes sizes = DataGen::Sizes::tenYears();
    const QDate last = sizes.lastDay;
    const QList<std::pair<QString, QDate>> periods = {{"a month", last.addMonths(-1).addDays(1)},
                                                      {"a year", last.addYears(-1).addDays(1)},
                                                      {"ten years", sizes.firstDay()}};
    const QList<std::pair<QString, List>> lists = {{"frm_LstDutySheet", List::Number},
                                                   {"frm_LstDutySheet_VO", List::Owner},
                                                   {"frm_LstDutySheet_Cust", List::Customer},
                                                   {"frm_LstDutySheet_Return", List::Returned}};
    for (const auto &[window, list] : lists)
        for (const auto &[period, from] : periods) {
            if (!wanted(window + ", " + period))
                continue;
            Filter f;
            f.list = list;
            f.from = from;
            f.to = last;
            const QList<SqlStatement> statements = {detail(f), byStatus(f), byCustomer(f), byOwner(f),
                                                    byReturn(f)};
            const auto open = [&] {
                auto *w = new ListWindow(declaration(list), nullptr);
                w->show();
                QApplication::processEvents();
                w->txt_FrmDate->setDate(from);
                w->txt_ToDate->setDate(last);
                return w;
            };
            const PairFigures figures = listPairs(*sql, open, statements);
            table.pairs(window + ", " + period, figures, Target::list(figures.rows));
            // Closed while its rest is read, its summaries (ten years: 0.35 s on the server) go with it.
            if (list == List::Number && from == sizes.firstDay()) {
                SummariesAfterClose summaries;
                table.limit("  closed while its rest is read, the greatest of 3",
                            droppedMs(open, 3, &summaries), -1, 100, "ms");
                if (e.postgres())
                    table.limit(
                        QString("  its summaries on the server after the close, the greatest of 3 (%1 "
                                "running at the close)")
                            .arg(summaries.runningAtClose),
                        summaries.greatestMs, -1, 100, "ms");
            }
            if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
                for (const SqlStatement &s : statements) {
                    double f = 0;
                    const double all = msOf([&] { sql->run(s, 200, &f); });
                    out() << "    " << f << " / " << all << " ms: " << s.sql.left(60) << "\n";
                }
        }
    table.info("statements a press runs", "5", "5");
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
