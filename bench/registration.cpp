// Measures each picker's search and each registration list's load, from the button press to the filled grid,
// against its statements alone (executed and every value of every row read), on 20,000 customers, 5,000
// owners, 15,000 vehicles, 20,000 drivers and 50,000 duty sheets. SQLite always; PostgreSQL too when
// VORANTIK_TEST_PG names a server. Each list and search runs a fixed number of statements, whatever its rows.
// "window ms" is the median of five presses after a first one ("first press ms", which also makes the grid's
// cells).
#include "benchkit.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "core/schema.h"
#include "registration/frm_LstCustomers.h"
#include "registration/frm_LstDrivers.h"
#include "registration/frm_LstVO.h"
#include "registration/frm_LstVehicles.h"
#include "registration/frm_SearchCustomer.h"
#include "registration/frm_SearchDriver.h"
#include "registration/frm_SearchVO_VehBrandWise.h"
#include "registration/frm_SearchVehicle.h"
#include "registration/frm_Search_Driver.h"
#include "registration/frm_ShowDriverListVO.h"
#include "registration/lists_data.h"
#include "registration/owners_data.h"
#include "registration/pickers_data.h"
#include "shell/listwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

static QTextStream out(stdout);

struct Case
{
    QString name;
    std::function<int()> press;        // the button press; returns the rows the grid shows
    QList<RegLists::Query> statements; // what the window runs for it
};

static double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

static double timeIt(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

static void readAll(const RegLists::Query &q)
{
    QSqlQuery rows = ListWindows::open(q.sql, q.values);
    const int n = rows.record().count();
    qsizetype sink = 0;
    while (rows.next())
        for (int i = 0; i < n; ++i)
            sink += rows.value(i).toString().size();
    Q_UNUSED(sink);
}

static bool run(const QList<Case> &cases)
{
    bool within = true;
    out << QString("%1 %2 %3 %4 %5 %6\n")
               .arg("case", -46)
               .arg("rows", 7)
               .arg("sql ms", 9)
               .arg("window ms", 10)
               .arg("ratio", 6)
               .arg("first press ms", 15);
    for (const Case &c : cases) {
        int rows = 0;
        const double first = timeIt([&] { rows = c.press(); }); // also warms both paths
        for (const RegLists::Query &q : c.statements)
            readAll(q);
        QList<double> win, sql;
        for (int i = 0; i < 5; ++i) {
            win << timeIt([&] { rows = c.press(); });
            sql << timeIt([&] {
                for (const RegLists::Query &q : c.statements)
                    readAll(q);
            });
        }
        const double w = median(win), s = median(sql), ratio = w / qMax(s, 0.001);
        within = within && ratio <= 2.0;
        out << QString("%1 %2 %3 %4 %5 %6%7\n")
                   .arg(c.name, -46)
                   .arg(rows, 7)
                   .arg(s, 9, 'f', 1)
                   .arg(w, 10, 'f', 1)
                   .arg(ratio, 6, 'f', 2)
                   .arg(first, 15, 'f', 1)
                   .arg(ratio <= 2.0 ? "" : "  OVER 2x");
        out.flush();
    }
    return within;
}

static bool benchmark(const QString &engine)
{
    QSqlDatabase db = Db::main();
    QElapsedTimer t;
    t.start();
    Schema::create(db);
    DataGen::Sizes sizes;
    DataGen::generate(db, sizes);
    out << engine << ": data generated in " << QString::number(t.elapsed() / 1000.0, 'f', 1) << " s\n";

    const RegLists::Period all{sizes.lastDay.addDays(-sizes.days), sizes.lastDay};
    const RegLists::Period month{sizes.lastDay.addDays(-30), sizes.lastDay};

    frm_LstCustomers customers;
    frm_LstVO owners;
    frm_LstVehicles vehicles;
    frm_LstDrivers drivers;
    auto listCase = [](ListWindow &w, const QString &name, const RegLists::Period &p,
                       QList<RegLists::Query> q) {
        return Case{name,
                    [&w, p] {
                        w.txt_FrmDate->setDate(p.from);
                        w.txt_ToDate->setDate(p.to);
                        w.Cmd_Show->click();
                        return w.Grid1->dataRowCount();
                    },
                    q};
    };

    frm_SearchCustomer customerPicker;
    auto customerCase = [&customerPicker](const QString &name, QRadioButton *option,
                                          PickerSearch::CustomerBy by, const QString &text) {
        return Case{name,
                    [&customerPicker, option, text] {
                        option->setChecked(true);
                        customerPicker.txt_SrcCustomer->setText(text);
                        customerPicker.Cmd_Show->click();
                        return customerPicker.Grid1->dataRowCount();
                    },
                    {*PickerSearch::customers(by, text)}};
    };
    frm_SearchVehicle vehiclePicker;
    auto vehicleCase = [&vehiclePicker](const QString &name, const QString &text) {
        return Case{name,
                    [&vehiclePicker, text] {
                        vehiclePicker.txt_SrcVehicle->setText(text);
                        vehiclePicker.Cmd_Search->click();
                        return vehiclePicker.Grid1->dataRowCount();
                    },
                    {PickerSearch::vehicles(text)}};
    };
    frm_Search_Driver driverPicker;
    auto driverCase = [&driverPicker](const QString &name, const QString &text) {
        return Case{name,
                    [&driverPicker, text] {
                        driverPicker.Option2->setChecked(true);
                        driverPicker.txt_SrcDrv->setText(text);
                        driverPicker.Cmd_Search->click();
                        return driverPicker.Grid1->dataRowCount();
                    },
                    {*PickerSearch::drivers(PickerSearch::DriverBy::Name, text)}};
    };
    frm_SearchDriver driverSearch;
    auto searchCase = [&driverSearch](const QString &name, const QString &text) {
        return Case{name,
                    [&driverSearch, text] {
                        driverSearch.Option1->setChecked(true);
                        driverSearch.txt_DrvName->setText(text);
                        driverSearch.Cmd_Show->click();
                        return driverSearch.Grid1->dataRowCount();
                    },
                    {PickerSearch::driversWithLastRun(PickerSearch::DriverSearchBy::Name, text)}};
    };

    // The owner with the most drivers, as the duty-sheet window would show it to the owner's driver picker.
    const qint64 busyOwner =
        Db::scalar(db, "SELECT VO_ID FROM M_TBL_VO_DRIVER GROUP BY VO_ID ORDER BY COUNT(*) DESC, VO_ID")
            .toLongLong();
    frm_ShowDriverListVO ownerDrivers(DriverListContext{1, busyOwner, "OWNER"});

    frm_SearchVO_VehBrandWise byBrand;
    byBrand.Cmb_VehBrand->setCurrentIndex(byBrand.Cmb_VehBrand->findText("INNOVA"));
    const qint64 innova = byBrand.lbl_VehBrandID->text().trimmed().toLongLong();
    const qint64 pairOwner = Db::scalar(db,
                                        "SELECT s.VO_ID FROM M_TBL_DUTYSHEET s JOIN M_TBL_VEHICLE_OWNER v ON "
                                        "v.VEH_ID = s.VEH_ID WHERE v.VEH_BRANDID = ? GROUP BY s.VO_ID "
                                        "ORDER BY COUNT(*) DESC, s.VO_ID",
                                        {innova})
                                 .toLongLong();

    QList<Case> cases = {
        listCase(customers, "customers list, one month", month,
                 {RegLists::customerList(month), RegLists::customerSummary(month)}),
        listCase(customers, "customers list, two years", all,
                 {RegLists::customerList(all), RegLists::customerSummary(all)}),
        listCase(owners, "owners list (vehicles, drivers counted), month", month,
                 {RegLists::ownerList(month), RegLists::ownerSummary(month)}),
        listCase(owners, "owners list (vehicles, drivers counted), all", all,
                 {RegLists::ownerList(all), RegLists::ownerSummary(all)}),
        listCase(vehicles, "vehicles list, one month", month,
                 {*RegLists::vehicleList(month, {}), *RegLists::vehicleSummary(month, {})}),
        listCase(vehicles, "vehicles list, two years", all,
                 {*RegLists::vehicleList(all, {}), *RegLists::vehicleSummary(all, {})}),
        listCase(drivers, "drivers list, one month", month,
                 {*RegLists::driverList(month, {}), *RegLists::driverSummary(month, {})}),
        listCase(drivers, "drivers list, two years", all,
                 {*RegLists::driverList(all, {}), *RegLists::driverSummary(all, {})}),
        customerCase("customer picker, code", customerPicker.Option1, PickerSearch::CustomerBy::Code,
                     "12345"),
        customerCase("customer picker, name holding \"sharma\"", customerPicker.Option2,
                     PickerSearch::CustomerBy::Name, "sharma"),
        customerCase("customer picker, name holding \"a\"", customerPicker.Option2,
                     PickerSearch::CustomerBy::Name, "a"),
        customerCase("customer picker, phone", customerPicker.Option3, PickerSearch::CustomerBy::Phone1,
                     "9100012345"),
        vehicleCase("vehicle picker, regd no holding \"KA1\"", "KA1"),
        vehicleCase("vehicle picker, every vehicle", ""),
        Case{"owner's driver picker, busiest owner",
             [&ownerDrivers] {
                 ownerDrivers.Cmd_Show->click();
                 return ownerDrivers.Grid1->dataRowCount();
             },
             {Owners::driverRows(busyOwner)}},
        driverCase("driver picker, name holding \"ra\"", "ra"),
        driverCase("driver picker, every driver", ""),
        searchCase("driver search with last run, \"SHARMA\"", "SHARMA"),
        searchCase("driver search with last run, every driver", ""),
        Case{"owners of a brand",
             [&byBrand] {
                 byBrand.Cmd_Show->click();
                 return byBrand.Grid1->dataRowCount();
             },
             {PickerSearch::ownersOfBrand(innova)}},
        Case{"vehicle-driver pairs of an owner's brand",
             [&byBrand, pairOwner, innova] {
                 byBrand.Load_Grid2(pairOwner, innova);
                 return byBrand.Grid2->dataRowCount();
             },
             {PickerSearch::brandPairs(pairOwner, innova)}},
    };
    return run(cases);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return DataGen::runOnEngines(benchmark);
}
