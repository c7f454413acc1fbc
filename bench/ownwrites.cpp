// What a write outside any other transaction costs: a number drawn and set again, as every register save
// draws its id (Get_Counter, then Set_Counter), and a new login saved (insertLogin: a number, the login's row
// and the counter, its password hashed first). One run of each on a new office; the ratio of two builds is
// taken by bench/build-pairs, which runs this program of each build in turn. Prints one line a path and
// engine: the milliseconds of wall and CPU time a write took. SQLite always; PostgreSQL too when
// VORANTIK_TEST_PG names a server (a schema of its own, dropped at the end).
#include "benchkit.h"
#include "core/counters.h"
#include "shell/shell_data.h"

using namespace Bench;

namespace {

int count()
{
    const int n = qEnvironmentVariableIntValue("BENCH_WRITES");
    return n > 0 ? n : 200;
}

void report(const Engine &e, const char *path, int n, const std::function<void(int)> &write)
{
    const double cpu = cpuMs();
    const double wall = msOf([&] {
        for (int i = 0; i < n; ++i)
            write(i);
    });
    out() << e.name << ' ' << path << ' ' << QString::number(wall / n, 'f', 4) << ' '
          << QString::number((cpuMs() - cpu) / n, 'f', 4) << '\n';
}

int measure(const Engine &e)
{
    const ScratchOffice office(e, "ownwrites");
    if (!office.ok()) {
        out() << e.name << ": " << office.error() << "\n";
        return 1;
    }
    {
        const QSqlDatabase db = Db::main();
        initOffice(db);
        const int n = count();
        // Once each first, so that the statements are prepared and the pages read before the clock runs.
        Set_Counter("BENCHNO", Get_Counter("BENCHNO", db), db);
        insertLogin(db, {"WARM", "secret", "WARM UP", "", "OPERATOR"});
        report(e, "number", n, [&](int) { Set_Counter("BENCHNO", Get_Counter("BENCHNO", db), db); });
        // A login's save spends most of its time hashing the password: a tenth as many are enough.
        report(e, "login", qMax(1, n / 10), [&](int i) {
            insertLogin(db, {QString("U%1").arg(i), "secret", "A CLERK", "", "OPERATOR"});
        });
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    beforeApplication();
    QApplication app(argc, argv);
    int failures = 0;
    const QString only = qEnvironmentVariable("BENCH_ENGINE");
    for (const Engine &e : engines())
        if (only.isEmpty() || e.name.compare(only, Qt::CaseInsensitive) == 0)
            failures += measure(e);
    return failures == 0 ? 0 : 1;
}
