#include "common/testmain.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace TestRegistry {
namespace {
struct Registered
{
    const char *name;
    QByteArray file;
    std::function<QObject *()> make;
};
QList<Registered> &all()
{
    static QList<Registered> list;
    return list;
}
} // namespace
int add(const char *name, const char *file, std::function<QObject *()> make)
{
    all().append({name, file, std::move(make)});
    return all().size();
}
} // namespace TestRegistry

// The lines of a plain-text test log that say what failed, with the place each names.
static QStringList failureLines(const QString &logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList out;
    bool inFailure = false;
    while (!log.atEnd()) {
        const QString raw = QString::fromUtf8(log.readLine());
        const QString line = raw.trimmed();
        // A result's further lines (values compared, its place) are indented under it.
        if (!raw.startsWith(' '))
            inFailure = line.startsWith("FAIL!") || line.startsWith("XPASS") || line.startsWith("QFATAL");
        if (inFailure)
            out.append(line);
    }
    return out;
}

int TestRegistry::run(int &argc, char **argv, const MakeApp &makeApp)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process has its own runtime folder, so per-user locks of one test run do not meet another's.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const std::unique_ptr<QCoreApplication> app = makeApp(argc, argv);
    // "-class Name" runs one class; other arguments go to QTest.
    QStringList args = app->arguments();
    QString only;
    if (int i = args.indexOf("-class"); i >= 0 && i + 1 < args.size()) {
        only = args.at(i + 1);
        args.remove(i, 2);
    }
    // Unless the caller chose the output, the log also goes to a file, so the failures can be said again
    // at the end, where a long log cut short in the middle still shows them.
    const QString logPath = runtime.filePath("test.log");
    const bool ownLog = !args.contains("-o");
    if (ownLog)
        args << "-o" << "-,txt" << "-o" << logPath + ",txt";
    int failures = 0;
    QStringList failed;
    // They registered in the order their objects were linked, which a unity build changes: they run in their
    // files' order.
    QList<TestRegistry::Registered> classes = TestRegistry::all();
    std::stable_sort(classes.begin(), classes.end(),
                     [](const auto &a, const auto &b) { return a.file < b.file; });
    for (const TestRegistry::Registered &c : std::as_const(classes)) {
        if (!only.isEmpty() && only != QLatin1String(c.name))
            continue;
        std::unique_ptr<QObject> test(c.make());
        if (QTest::qExec(test.get(), args) != 0) {
            ++failures;
            failed.append(ownLog ? failureLines(logPath) : QStringList{QLatin1String(c.name)});
        }
    }
    if (failures != 0) {
        std::fprintf(stderr, "\n%d test class(es) failed:\n", failures);
        for (const QString &line : std::as_const(failed))
            std::fprintf(stderr, "  %s\n", qPrintable(line));
    }
    return failures == 0 ? 0 : 1;
}
