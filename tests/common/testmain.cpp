#include "common/testmain.h"

#include <QApplication>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace TestRegistry {
static QList<QPair<const char *, std::function<QObject *()>>> &all()
{
    static QList<QPair<const char *, std::function<QObject *()>>> list;
    return list;
}
int add(const char *name, std::function<QObject *()> make)
{
    all().append({name, std::move(make)});
    return all().size();
}
} // namespace TestRegistry

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process has its own runtime folder, so per-user locks of one test run do not meet another's.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // "-class Name" runs one class; other arguments go to QTest.
    QStringList args = app.arguments();
    QString only;
    if (int i = args.indexOf("-class"); i >= 0 && i + 1 < args.size()) {
        only = args.at(i + 1);
        args.remove(i, 2);
    }
    int failures = 0;
    for (const auto &[name, make] : TestRegistry::all()) {
        if (!only.isEmpty() && only != QLatin1String(name))
            continue;
        std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), args);
    }
    return failures == 0 ? 0 : 1;
}
