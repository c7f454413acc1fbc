// The ANCP05 and ANCP06 advice-note views of a ten-year office: the first "&Show Record" of a newly opened
// window (the duty sheets waiting for an advice note, the search, the list with its three totals grids) over
// the last year and over the whole ten years, from the press to the filled grids, against the same statements
// read through the engine's C library. SQLite always; PostgreSQL too when VORANTIK_TEST_PG names a server.
// BENCH_STATS (PostgreSQL) sets the planner's statistics of the sheets and the journal before the lists are
// measured (Bench::setStatistics): fresh unless it says "stale".
#include "advice/ancp05lists_data.h"
#include "advice/ancp06lists_data.h"
#include "advice/frm_LstANCP05.h"
#include "advice/frm_LstANCP06.h"
#include "advice/frm_LstDSWFANCP05.h"
#include "advice/frm_LstDSWFANCP06.h"
#include "advice/frm_SearchANCP05.h"
#include "advice/frm_SearchANCP06.h"
#include "benchkit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

using namespace Bench;
using AdviceLists::Filter;

namespace {

struct Case
{
    QString name;
    std::function<ListWindow *()> make;
    std::function<QList<SqlStatement>(const Filter &)> statements;
    bool withStatus;
};

// The first press of each of a run of new windows, in pairs against the longest of its statements (the
// summaries are read beside the list).
void measure(Table &table, Raw &sql, const Case &c, const Filter &f, const QString &period)
{
    const QString name = QString("%1, %2").arg(c.name, period);
    if (!wanted(name))
        return;
    const PairFigures figures = listPairs(
        sql,
        [&] {
            ListWindow *w = openList(c.make, f.from, f.to);
            if (auto *status = w->findChild<QComboBox *>("Cmb_Status"))
                status->setCurrentIndex(status->findText("APPRV"));
            return w;
        },
        c.statements(f));
    table.pairs(name, figures, Target::list(figures.rows));
}

} // namespace

static int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    setStatistics(e);
    Table table(e.name + ": ANCP05 and ANCP06 advice-note views of a ten-year office, first press");
    std::unique_ptr<Raw> sql = raw(e);
    const DataGen::Sizes sizes = DataGen::Sizes::tenYears();
    const QList<Case> cases = {
        {"duty sheets waiting (frm_LstDSWFANCP05)", [] { return new frm_LstDSWFANCP05; },
         [](const Filter &f) { return QList<SqlStatement>{Ancp05Lists::waitingSheets(f)}; }, false},
        {"advice-note search (frm_SearchANCP05)", [] { return new frm_SearchANCP05; },
         [](const Filter &f) { return QList<SqlStatement>{Ancp05Lists::search(f)}; }, true},
        {"advice-note list (frm_LstANCP05)", [] { return new frm_LstANCP05; },
         [](const Filter &f) {
             return QList<SqlStatement>{Ancp05Lists::adviceList(f), Ancp05Lists::adviceTotals(f),
                                        Ancp05Lists::ownerTotals(f), Ancp05Lists::lineTotals(f)};
         },
         true},
        {"duty sheets waiting (frm_LstDSWFANCP06)", [] { return new frm_LstDSWFANCP06; },
         [](const Filter &f) { return QList<SqlStatement>{Ancp06Lists::waitingSheets(f)}; }, false},
        {"advice-note search (frm_SearchANCP06)", [] { return new frm_SearchANCP06; },
         [](const Filter &f) { return QList<SqlStatement>{Ancp06Lists::search(f)}; }, false},
        {"advice-note list (frm_LstANCP06)", [] { return new frm_LstANCP06; },
         [](const Filter &f) {
             return QList<SqlStatement>{Ancp06Lists::adviceList(f), Ancp06Lists::adviceTotals(f),
                                        Ancp06Lists::ownerTotals(f), Ancp06Lists::lineTotals(f)};
         },
         true},
    };
    const QList<QPair<QString, QDate>> periods = {{"last year", sizes.lastDay.addYears(-1)},
                                                  {"ten years", sizes.firstDay()}};
    for (const auto &[period, from] : periods)
        for (const Case &c : cases) {
            Filter f;
            f.from = from;
            f.to = sizes.lastDay;
            if (c.withStatus)
                f.status = QStringLiteral("APPRV");
            measure(table, *sql, c, f, period);
        }
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
