// Start-up on a ten-year SQLite office against an empty one: the program started as a user starts it (a new
// process running the program's start-up routine, Startup::run, with a settings file naming the database),
// from the moment the process is started until the splash window has been painted, in alternating pairs
// (ten-year, empty, ten-year, empty ...) with the ratio taken pair by pair. Target: the ten-year start within
// 1.2x the empty one's. The process is this program started again with --child, which runs the start-up
// routine and leaves as soon as the splash is painted. Both files are in the system's file cache after the
// first pair (a start after a reboot reads from the disk and is not measured here).
#include "shell/startup.h"
#include "benchkit.h"
#include "shell/frm_Splash.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/resource.h>
#include <unistd.h>

using namespace Bench;

static qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

namespace {

qint64 g_appMadeNs = 0;

/// In the child: says when the splash has been painted (the monotonic clock, which the parent shares, at the
/// application's construction and after the splash's first paint), then leaves at once.
class SplashWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<frm_Splash *>(watched) && !m_seen) {
            m_seen = true;
            // After the paint event has been handled: the splash is on the screen.
            QTimer::singleShot(0, [] {
                const QByteArray line =
                    QByteArray::number(g_appMadeNs) + ' ' + QByteArray::number(monotonicNs()) + '\n';
                [[maybe_unused]] const auto n = ::write(STDOUT_FILENO, line.constData(), size_t(line.size()));
                _exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

void watchForSplash()
{
    g_appMadeNs = monotonicNs();
    QCoreApplication::instance()->installEventFilter(new SplashWatch);
    // A start that never shows the splash (a failure box waiting for an answer) ends the child.
    QTimer::singleShot(60000, [] { _exit(3); });
}

int child(const char *program, const char *config)
{
    qAddPreRoutine(watchForSplash);
    QByteArray a0(program), a1("--config"), a2(config);
    char *args[] = {a0.data(), a1.data(), a2.data(), nullptr};
    int argc = 3;
    Startup::run(argc, args);
    return 2; // the splash was never painted
}

struct Start
{
    double ms = -1;    // from starting the process to the splash painted; negative: the start failed
    double appMs = -1; // from the application's construction to the splash painted
    double cpuMs = 0;  // the process's CPU time, every thread
};

double childrenCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

/// One start of the program on the settings file.
Start startOnce(const QString &config)
{
    const double cpu = childrenCpuMs();
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 started = monotonicNs();
    p.start(QCoreApplication::applicationFilePath(), {"--child", config});
    if (!p.waitForFinished(90000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    const QList<QByteArray> t = p.readAllStandardOutput().trimmed().split(' ');
    if (p.exitCode() != 0 || t.size() != 2) {
        out() << "  (the start failed, exit " << p.exitCode() << ": " << p.readAllStandardError().left(400)
              << ")\n";
        return {};
    }
    const qint64 app = t.at(0).toLongLong(), splash = t.at(1).toLongLong();
    return {(splash - started) / 1e6, (splash - app) / 1e6, childrenCpuMs() - cpu};
}

QString writeConfig(const QTemporaryDir &dir, const QString &name, const QString &database)
{
    const QString path = dir.filePath(name + ".ini");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text))
        f.write(QString("[database]\ndriver=QSQLITE\nname=%1\n").arg(database).toUtf8());
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

int benchmark()
{
    Engine lite = engines().first(); // SQLite
    if (!openTenYears(lite))
        return 1;
    closeMain();
    const QString empty = QFileInfo(lite.settings.name).absolutePath() + "/empty-office.db";
    QFile::remove(empty);
    {
        AppSettings::DatabaseSettings s = lite.settings;
        s.name = empty;
        QString err;
        if (!Db::open(s, "bench_empty", &err)) {
            out() << "cannot make the empty office: " << err << "\n";
            return 1;
        }
        initOffice(QSqlDatabase::database("bench_empty"));
        QSqlDatabase::database("bench_empty").close();
        QSqlDatabase::removeDatabase("bench_empty");
    }
    QTemporaryDir dir;
    const QString tenYears = writeConfig(dir, "tenyears", lite.settings.name);
    const QString none = writeConfig(dir, "empty", empty);

    Table table("SQLite: start-up to the splash, ten-year office against an empty one");
    QList<double> fromApp[2];
    bool failed = false;
    PairFigures f = measurePairs(
        [&](PeakMemory *) {
            const Start s = startOnce(tenYears);
            failed |= s.ms < 0;
            fromApp[0] << s.appMs;
            Press p;
            p.wholeMs = s.ms;
            p.firstScreenMs = s.ms;
            p.cpuMs = s.cpuMs;
            p.rows = 1;
            return p;
        },
        [&] {
            const Start s = startOnce(none);
            failed |= s.ms < 0;
            fromApp[1] << s.appMs;
            return s.ms;
        },
        false);
    f.unit = "start(s) each";
    f.rows = int(f.ours.size());
    table.pairs("start to the splash painted, ten-year file / empty file", f, Target{1.2, 0, 0, 0});
    table.info("  the same from the application's construction (median)", Table::ms(median(fromApp[0])),
               Table::ms(median(fromApp[1])));
    if (failed)
        table.limit("starts that failed", 1, -1, 1, "");
    table.print();
    QFile::remove(empty);
    QFile::remove(empty + ".lock");
    QFile::remove(lite.settings.name + ".lock");
    return table.failures();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(argv[0], argv[2]);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quietenQt();
    QApplication app(argc, argv);
    out() << "load average at the start: " << loadAverage() << "; " << pairCount() << " pairs\n";
    const int failures = benchmark();
    out() << "load average at the end: " << loadAverage() << "\n";
    out() << failures << " target(s) missed\n";
    return failures == 0 ? 0 : 1;
}
