// What the look at the SQLite file's locks costs a save. Every write transaction on SQLite asks, after its
// BEGIN and before its COMMIT, whether the process still holds its locks on the file; a save here is the
// cheapest the program makes (a number drawn and set again in a transaction of its own, as every register
// save draws its id), so its share is the greatest a save pays. Each pair runs the saves alone and the saves
// each followed by one more look, in turn (the first of a pair alternating): the ratio is what one look adds
// to a save. The same is measured for the look through /proc/locks.
//
// Then another process holds the office first (the sqlite3 shell, a reader left open, whose locks stand
// before the program's), and a helper process (this program run with --hold-locks) holds N POSIX locks on
// a file of its own elsewhere, as a terminal server or a busy desktop does: each pair is the saves with the
// helper holding none and with it holding N, in turn. Target: a save with N unrelated locks within 1.2x of
// the same save with none. Prints the median of the pairs' ratios with the least and greatest, wall beside
// CPU time. SQLite only.
#include "benchkit.h"
#include "core/counters.h"
#include "core/sqlitelocks.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// The helper: takes N write locks on every other byte of the file (neighbours would merge into one lock),
// dropping those it held, for each number read from its input; answers "held N" once it holds them.
int holdLocks(const char *path)
{
    const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return 1;
    std::string line;
    while (std::getline(std::cin, line)) {
        struct flock all = {};
        all.l_type = F_UNLCK;
        all.l_whence = SEEK_SET;
        ::fcntl(fd, F_SETLK, &all);
        const long n = std::stol(line);
        long held = 0;
        for (long i = 0; i < n; ++i) {
            struct flock one = {};
            one.l_type = F_WRLCK;
            one.l_whence = SEEK_SET;
            one.l_start = 2 * i;
            one.l_len = 1;
            held += ::fcntl(fd, F_SETLK, &one) == 0;
        }
        std::printf("held %ld\n", held);
        std::fflush(stdout);
    }
    return 0;
}

// The helper process, asked for a number of locks in turn.
class LockHolder
{
public:
    explicit LockHolder(const QString &path)
    {
        m_process.start(QCoreApplication::applicationFilePath(), {"--hold-locks", path});
        m_process.waitForStarted();
    }
    ~LockHolder()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    bool hold(int n)
    {
        m_process.write(QByteArray::number(n) + "\n");
        const QByteArray want = "held " + QByteArray::number(n);
        while (m_process.canReadLine() || m_process.waitForReadyRead(20000))
            if (m_process.readLine().trimmed() == want)
                return true;
        return false;
    }

private:
    QProcess m_process;
};

// Another process that keeps the office open first: the sqlite3 shell, reading from a pipe, holds its locks
// on the file and its -shm once it has read.
class OpenReader
{
public:
    explicit OpenReader(const QString &file)
    {
        m_shell.start("sqlite3", {file});
        m_shell.write("SELECT 'read', COUNT(*) FROM MST_COUNTER;\n");
        while (m_shell.waitForReadyRead(10000))
            if (m_shell.readAllStandardOutput().contains("read")) {
                m_reading = true;
                break;
            }
    }
    ~OpenReader()
    {
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished(10000))
            m_shell.kill();
    }
    bool reading() const { return m_reading; }

private:
    QProcess m_shell;
    bool m_reading = false;
};

// Saves with another process first on the office, the helper holding none and N unrelated locks in turn.
// Returns 1 when a median wall ratio is over the target.
int withUnrelatedLocks(const QString &file, const std::function<void()> &save, int n, int pairs)
{
    if (QStandardPaths::findExecutable("sqlite3").isEmpty()) {
        out() << "another process first: the sqlite3 shell is not installed\n";
        return 1;
    }
    const OpenReader reader(file);
    // The program's connections take their locks again, after the reader's.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd >= 0)
        ::close(fd);
    const int renewed = SqliteLocks::check();
    if (!reader.reading() || renewed != 1 || !SqliteLocks::anotherProcessLocksFirst(file)) {
        out() << "another process first: could not be set up (reading " << reader.reading() << ", renewed "
              << renewed << ")\n";
        return 1;
    }
    QTemporaryDir elsewhere;
    LockHolder holder(elsewhere.filePath("held"));
    int missed = 0;
    for (const int count : {3000, 10000}) {
        QList<double> wall, cpu;
        Run none, held;
        for (int p = 0; p <= pairs; ++p) {
            const auto with = [&](int locks) {
                if (!holder.hold(locks))
                    out() << "the helper did not take " << locks << " locks\n";
                return timed(n, save);
            };
            if (p % 2 == 0) {
                none = with(0);
                held = with(count);
            } else {
                held = with(count);
                none = with(0);
            }
            if (p == 0)
                continue; // the warm-up pair
            wall << held.wall / none.wall;
            cpu << held.cpu / std::max(none.cpu, 1e-9);
        }
        QList<double> lookNone, lookHeld;
        for (int p = 0; p < pairs; ++p) {
            const auto look = [&](int locks) {
                holder.hold(locks);
                return timed(n, [] { SqliteLocks::check(); }).wall * 1000;
            };
            lookNone << look(0);
            lookHeld << look(count);
        }
        out() << "another process first, the look alone: " << QString::number(median(lookHeld), 'f', 2)
              << " us with " << count << " unrelated locks, " << QString::number(median(lookNone), 'f', 2)
              << " us with none\n";
        const bool over = median(wall) > 1.2;
        missed += over;
        out() << "another process first, " << count << " unrelated locks against none: a save "
              << QString::number(held.wall, 'f', 4) << " against " << QString::number(none.wall, 'f', 4)
              << " ms wall, " << QString::number(held.cpu, 'f', 4) << " against "
              << QString::number(none.cpu, 'f', 4) << " ms CPU; ratio wall " << spread(wall) << ", CPU "
              << spread(cpu) << (over ? "  MISSED (target 1.2)" : "") << "\n";
    }
    return missed;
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
    return withUnrelatedLocks(file, save, n, pairs);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--hold-locks") == 0)
        return holdLocks(argv[2]);
    beforeApplication();
    QApplication app(argc, argv);
    for (const Engine &e : engines())
        if (!e.postgres())
            return measure(e);
    return 1;
}
