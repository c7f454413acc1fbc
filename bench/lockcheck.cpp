// What the look at the SQLite file's locks costs a save. Every write transaction on SQLite first asks whether
// the process still holds its locks on the file; a save here is the cheapest the program makes (a number
// drawn and set again in a transaction of its own, as every register save draws its id), so its share is
// the greatest a save pays. Each pair runs the saves alone and the saves each followed by one more look, in
// turn (the first of a pair alternating): the ratio is what one look adds to a save. The same is measured for
// the look through /proc/locks, which the guard reads only when another process's lock stands first. Prints
// the median of the pairs' ratios with the least and greatest, wall beside CPU time. SQLite only.
#include "benchkit.h"
#include "core/counters.h"
#include "core/sqlitelocks.h"

using namespace Bench;

namespace {

int saves()
{
    const int n = qEnvironmentVariableIntValue("BENCH_WRITES");
    return n > 0 ? n : 300;
}

struct Run
{
    double wall = 0;
    double cpu = 0;
};

Run timed(int n, const std::function<void()> &save)
{
    const double cpu = cpuMs();
    const double wall = msOf([&] {
        for (int i = 0; i < n; ++i)
            save();
    });
    return {wall / n, (cpuMs() - cpu) / n};
}

QString spread(const QList<double> &ratios)
{
    return QString("%1 [%2, %3]")
        .arg(median(ratios), 0, 'f', 3)
        .arg(*std::min_element(ratios.begin(), ratios.end()), 0, 'f', 3)
        .arg(*std::max_element(ratios.begin(), ratios.end()), 0, 'f', 3);
}

int measure(const Engine &e)
{
    const ScratchOffice office(e, "lockcheck");
    if (!office.ok()) {
        out() << e.name << ": " << office.error() << "\n";
        return 1;
    }
    const QSqlDatabase db = Db::main();
    initOffice(db);
    const QString file = db.databaseName();
    const auto save = [&] { Set_Counter("BENCHNO", Get_Counter("BENCHNO", db), db); };
    const QList<std::pair<QString, std::function<void()>>> looks{
        {"the look before each write (F_OFD_GETLK)", [] { SqliteLocks::check(); }},
        {"the look through /proc/locks",
         [&] {
             SqliteLocks::locksHeld(file);
             SqliteLocks::locksHeld(file + "-shm");
         }},
    };
    const int n = saves();
    const int pairs = pairCount();
    save();
    out() << "load average at the start: " << loadAverage() << "; " << pairs << " pairs of " << n
          << " saves each\n";
    for (const auto &[name, look] : looks) {
        QList<double> wall, cpu;
        Run plain, looked;
        for (int p = 0; p <= pairs; ++p) {
            const auto withLook = [&] {
                save();
                look();
            };
            if (p % 2 == 0) {
                plain = timed(n, save);
                looked = timed(n, withLook);
            } else {
                looked = timed(n, withLook);
                plain = timed(n, save);
            }
            if (p == 0)
                continue; // the warm-up pair
            wall << looked.wall / plain.wall;
            cpu << looked.cpu / std::max(plain.cpu, 1e-9);
        }
        out() << name << ": a save " << QString::number(plain.wall, 'f', 4) << " ms wall, "
              << QString::number(plain.cpu, 'f', 4) << " ms CPU; with one more look, ratio wall "
              << spread(wall) << ", CPU " << spread(cpu) << "\n";
    }
    QList<double> alone;
    for (int p = 0; p < pairs; ++p)
        alone << timed(n * 10, [] { SqliteLocks::check(); }).wall * 1000;
    out() << "the look alone: " << QString::number(median(alone), 'f', 2) << " us\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    beforeApplication();
    QApplication app(argc, argv);
    for (const Engine &e : engines())
        if (!e.postgres())
            return measure(e);
    return 1;
}
