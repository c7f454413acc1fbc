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
#include "registration/frm_SearchCustomer.h"
#include "registration/frm_SearchVehicle.h"
#include "registration/frm_Search_Driver.h"
#include "registration/lists_data.h"
#include "registration/pickers_data.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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
    // The registration pickers asked for (nearly) every row, each press in a new picker.
    if (wanted("customer picker")) {
        const PairFigures f = windowPairs<frm_SearchCustomer>(
            *sql, {*PickerSearch::customers(PickerSearch::CustomerBy::Name, "a")}, Floor::longest(), 0,
            [] {
                auto *w = new frm_SearchCustomer;
                w->show();
                QApplication::processEvents();
                w->Option2->setChecked(true);
                w->txt_SrcCustomer->setText("a");
                return w;
            },
            [](frm_SearchCustomer &w) { w.Cmd_Show->click(); });
        table.pairs("customer picker, names holding \"a\" (frm_SearchCustomer)", f, Target::list(f.rows));
    }
    if (wanted("vehicle picker")) {
        const PairFigures f = windowPairs<frm_SearchVehicle>(
            *sql, {PickerSearch::vehicles("")}, Floor::longest(), 0,
            [] {
                auto *w = new frm_SearchVehicle;
                w->show();
                QApplication::processEvents();
                return w;
            },
            [](frm_SearchVehicle &w) { w.Cmd_Search->click(); });
        table.pairs("vehicle picker, every vehicle (frm_SearchVehicle)", f, Target::list(f.rows));
    }
    if (wanted("driver picker")) {
        const PairFigures f = windowPairs<frm_Search_Driver>(
            *sql, {*PickerSearch::drivers(PickerSearch::DriverBy::Name, "")}, Floor::longest(), 0,
            [] {
                auto *w = new frm_Search_Driver;
                w->show();
                QApplication::processEvents();
                w->Option2->setChecked(true);
                return w;
            },
            [](frm_Search_Driver &w) { w.Cmd_Search->click(); });
        table.pairs("driver picker, every driver by name (frm_Search_Driver)", f, Target::list(f.rows));
    }
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
