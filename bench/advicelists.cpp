// The advice-note views of a ten-year office: the first "&Show Record" of a newly opened window (the invoices
// waiting for an advice note, the search of the live advice notes, the owner-wise and driver-wise lists with
// their three totals grids) over the last month, the last year and the whole ten years, on the statistics
// Bench::setStatistics leaves (BENCH_STATS), from the press to the grids holding every row, against the same
// statements read through the engine's C library; and over ten years the window closed while its rest is
// read. SQLite always; PostgreSQL too when VORANTIK_TEST_PG names a server.
#include "advice/advicelists_data.h"
#include "advice/frm_LstANCP04.h"
#include "advice/frm_LstANCP04_DRV.h"
#include "advice/frm_LstWIFANCP04.h"
#include "advice/frm_SearchANCP04.h"
#include "benchkit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

using namespace Bench;
using AdviceLists::Filter;

struct AdviceCase
{
    QString name;
    std::function<ListWindow *()> make;
    std::function<QList<SqlStatement>(const Filter &)> statements;
    bool withStatus;
};

static int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    setStatistics(e);
    Table table(e.name + ": advice-note views of a ten-year office, first press");
    std::unique_ptr<Raw> sql = raw(e);
    const DataGen::Sizes sizes = DataGen::Sizes::tenYears();

    const QList<AdviceCase> cases = {
        {"invoices waiting (frm_LstWIFANCP04)", [] { return new frm_LstWIFANCP04; },
         [](const Filter &f) { return QList<SqlStatement>{AdviceLists::waitingInvoices(f)}; }, false},
        {"advice-note search (frm_SearchANCP04)", [] { return new frm_SearchANCP04; },
         [](const Filter &f) { return QList<SqlStatement>{AdviceLists::liveAdviceNotes(f)}; }, false},
        {"owner-wise list (frm_LstANCP04)", [] { return new frm_LstANCP04; },
         [](const Filter &f) {
             return QList<SqlStatement>{AdviceLists::adviceList(f), AdviceLists::adviceTotals(f),
                                        AdviceLists::ownerTotals(f), AdviceLists::lineTotals(f)};
         },
         true},
        {"driver-wise list (frm_LstANCP04_DRV)", [] { return new frm_LstANCP04_DRV; },
         [](const Filter &f) {
             return QList<SqlStatement>{AdviceLists::driverAdviceList(f), AdviceLists::adviceTotals(f),
                                        AdviceLists::driverTotals(f), AdviceLists::driverLineTotals(f)};
         },
         true},
    };
    const QList<QPair<QString, QDate>> periods = {{"last month", sizes.lastDay.addMonths(-1)},
                                                  {"last year", sizes.lastDay.addYears(-1)},
                                                  {"ten years", sizes.firstDay()}};
    for (const auto &[periodName, from] : periods) {
        for (const AdviceCase &c : cases) {
            Filter f;
            f.from = from;
            f.to = sizes.lastDay;
            if (c.withStatus)
                f.status = QStringLiteral("APPRV");
            const QString name = QString("%1, %2").arg(c.name, periodName);
            if (!wanted(name))
                continue;
            // A new window each time: its opening (the status box) and its first press are what the user
            // waits for.
            double opening = 1e300;
            const std::function<ListWindow *()> open = [&] {
                ListWindow *w = nullptr;
                opening = std::min(opening, msOf([&] { w = c.make(); }));
                w->show();
                QApplication::processEvents();
                w->txt_FrmDate->setDate(f.from);
                w->txt_ToDate->setDate(f.to);
                if (auto *status = w->findChild<QComboBox *>("Cmb_Status"))
                    status->setCurrentIndex(status->findText("APPRV"));
                return w;
            };
            const PairFigures figures = listPairs(*sql, open, c.statements(f));
            table.pairs(name, figures, Target::list(figures.rows));
            table.info("  opening the window (status box), the least", Table::ms(opening), "-");
            if (from == sizes.firstDay())
                table.limit("  closed while its rest is read, the greatest of 3", droppedMs(open), -1, 100,
                            "ms");
        }
    }
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
