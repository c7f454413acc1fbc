#include "common/testmain.h"

#include <QCoreApplication>

// The data side's tests: no window, no platform plugin, as QTEST_GUILESS_MAIN runs a test.
int main(int argc, char **argv)
{
    return TestRegistry::run(
        argc, argv, [](int &argc, char **argv) { return std::make_unique<QCoreApplication>(argc, argv); });
}
