// The registration lists of a ten-year office (50,000 customers, 6,000 owners, 15,000 vehicles, 20,000
// drivers): the first "&Show Record" of a newly opened list over the whole ten years, from the press to the
// detail and summary grids holding every row, in pairs against the longer of its two statements (the summary
// is read beside the list) read through the engine's C library. SQLite always; PostgreSQL too when
// VORANTIK_TEST_PG names a server.
#include "benchkit.h"
#include "registration/frm_LstCustomers.h"
#include "registration/frm_LstDrivers.h"
#include "registration/frm_LstVO.h"
#include "registration/frm_LstVehicles.h"
#include "registration/lists_data.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>

using namespace Bench;

struct ListCase
{
    QString name;
    std::function<ListWindow *()> make;
    QList<SqlStatement> statements; // the detail's and the summary's
};

static int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    Table table(e.name + ": registration lists of a ten-year office, first press over ten years");
    std::unique_ptr<Raw> sql = raw(e);
    const DataGen::Sizes sizes = DataGen::Sizes::tenYears();
    const RegLists::Period all{sizes.firstDay(), sizes.lastDay};

    const QList<ListCase> cases = {
        {"customers list (frm_LstCustomers)",
         [] { return new frm_LstCustomers; },
         {RegLists::customerList(all), RegLists::customerSummary(all)}},
        {"owners list (frm_LstVO)",
         [] { return new frm_LstVO; },
         {RegLists::ownerList(all), RegLists::ownerSummary(all)}},
        {"vehicles list (frm_LstVehicles)",
         [] { return new frm_LstVehicles; },
         {*RegLists::vehicleList(all, {}), *RegLists::vehicleSummary(all, {})}},
        {"drivers list (frm_LstDrivers)",
         [] { return new frm_LstDrivers; },
         {*RegLists::driverList(all, {}), *RegLists::driverSummary(all, {})}},
    };
    for (const ListCase &c : cases) {
        if (!wanted(c.name))
            continue;
        // A new window each time: its first press is what the user waits for.
        const PairFigures f = listPairs(
            *sql, [&] { return openList(c.make, all.from, all.to); }, c.statements);
        table.pairs(c.name, f, Target::list(f.rows));
    }
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
