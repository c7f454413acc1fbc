// What reading the login's current rights costs a save: the vehicle-brand register saved through its window
// in the main window, with the main window's gate (the login's row and its refusals read before the write)
// and without it, in alternating pairs. The brand's save is one of the smallest a window makes, so its ratio
// is the largest the check gives any save; the milliseconds it adds are the same for every save. The login
// holds a rights row for every entry of the catalogue, as the rights window writes them. SQLite always;
// PostgreSQL too when VORANTIK_TEST_PG names a server (a schema of its own, dropped at the end).
#include "benchkit.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/windowregistry.h"

#include <QLineEdit>
#include <QToolBar>

using namespace Bench;

namespace {

constexpr int SavesPerRun = 20;
constexpr int Pairs = 41;

struct Run
{
    double wallMs = 0;
    double cpuMs = 0;
};

// The clerk: every catalogue entry granted but five.
void addClerk(const QSqlDatabase &db)
{
    Transaction t(db);
    Db::exec(db, "INSERT INTO MST_LOGINDETAILS (LOGIN_ID, USER_NAME, USER_PASSWORD, FULL_NAME, Module_For, "
                 "USER_DESIGNATION) VALUES (7, 'CLERK', 'x', 'A CLERK', '', 'OPERATOR')");
    QSqlQuery ids = Db::exec(db, "SELECT MENU_ID FROM M_TBL_MENUDETAILS ORDER BY MENU_ID");
    QList<qint64> menus;
    while (ids.next())
        menus << ids.value(0).toLongLong();
    for (int i = 0; i < menus.size(); ++i) {
        const bool refused = i % 30 == 29;
        Db::exec(db,
                 "INSERT INTO M_TBL_MENUSHOW (LOGIN_ID, MENU_ID, SHOW_MENU, MENU_DISP) VALUES (7, ?, ?, ?)",
                 {menus.at(i), refused ? "N" : "Y", refused ? ".Enabled=FALSE" : ".Enabled=TRUE"});
    }
    t.commit();
}

Run saves(QWidget *brand, int &serial)
{
    auto *name = brand->findChild<QLineEdit *>("txt_BrandName");
    QAction *save = brand->findChild<QToolBar *>("Toolbar1")->actions().at(2);
    Run r;
    const double cpu = cpuMs();
    r.wallMs = msOf([&] {
        for (int i = 0; i < SavesPerRun; ++i) {
            name->setText(QString("INNOVA %1").arg(++serial));
            save->trigger();
        }
    });
    r.cpuMs = cpuMs() - cpu;
    return r;
}

int measure(const Engine &e)
{
    const ScratchOffice office(e, "rights");
    if (!office.ok()) {
        out() << e.name << ": " << office.error() << "\n";
        return 1;
    }
    initOffice(Db::main());
    addClerk(Db::main());
    Login().Login_UserID = 7;
    Login().Login_FullName = "A CLERK";
    Msg::setHook([](const Msg::Record &) { return true; });

    int failures = 0;
    {
        auto *main = new MDI_VORANTIK;
        main->show();
        QWidget *brand = main->openWindow("frm_VehicleBrand");
        const WindowRegistry::Gate gate = WindowRegistry::installedGate();
        int serial = 0;
        const auto without = [&] {
            WindowRegistry::setGate({});
            return saves(brand, serial);
        };
        const auto with = [&] {
            WindowRegistry::setGate(gate);
            return saves(brand, serial);
        };
        with();
        without();
        QList<double> wallRatios, cpuRatios;
        Run sumWith, sumWithout;
        for (int p = 0; p < Pairs; ++p) {
            // Which goes first alternates, so that a drift of the machine weighs on both alike.
            Run a, b;
            if (p % 2) {
                b = without();
                a = with();
            } else {
                a = with();
                b = without();
            }
            wallRatios << a.wallMs / b.wallMs;
            cpuRatios << a.cpuMs / b.cpuMs;
            sumWith.wallMs += a.wallMs;
            sumWith.cpuMs += a.cpuMs;
            sumWithout.wallMs += b.wallMs;
            sumWithout.cpuMs += b.cpuMs;
        }
        WindowRegistry::setGate(gate);
        const double n = double(Pairs) * SavesPerRun;
        std::sort(wallRatios.begin(), wallRatios.end());
        std::sort(cpuRatios.begin(), cpuRatios.end());
        out() << QString("%1: a save with the rights read / without: wall %2 (%3 to %4), CPU %5 (%6 to %7); "
                         "per save %8 ms against %9 ms wall, %10 ms against %11 ms CPU\n")
                     .arg(e.name)
                     .arg(median(wallRatios), 0, 'f', 3)
                     .arg(wallRatios.first(), 0, 'f', 3)
                     .arg(wallRatios.last(), 0, 'f', 3)
                     .arg(median(cpuRatios), 0, 'f', 3)
                     .arg(cpuRatios.first(), 0, 'f', 3)
                     .arg(cpuRatios.last(), 0, 'f', 3)
                     .arg(sumWith.wallMs / n, 0, 'f', 3)
                     .arg(sumWithout.wallMs / n, 0, 'f', 3)
                     .arg(sumWith.cpuMs / n, 0, 'f', 3)
                     .arg(sumWithout.cpuMs / n, 0, 'f', 3);
        // A user does not notice what stays within a millisecond of a save.
        if ((sumWith.wallMs - sumWithout.wallMs) / n > 1.0)
            ++failures;
        main->close();
        delete main;
    }
    Msg::setHook({});
    return failures;
}

} // namespace

int main(int argc, char **argv)
{
    beforeApplication();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    int failures = 0;
    for (const Engine &e : engines())
        failures += measure(e);
    out() << failures << " target(s) missed\n";
    return failures == 0 ? 0 : 1;
}
