#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QCoreApplication;

/// Test classes register themselves; one main runs them all (one executable per area, and one for the data
/// side). The windows' main makes a QApplication (testmain_gui.cpp), the data side's a QCoreApplication.
namespace TestRegistry {
int add(const char *name, std::function<QObject *()> make);

using MakeApp = std::function<std::unique_ptr<QCoreApplication>(int &argc, char **argv)>;
/// Runs every registered class, or the one "-class Name" names, in the application makeApp makes.
int run(int &argc, char **argv, const MakeApp &makeApp);
} // namespace TestRegistry

#define VORANTIK_TEST(Class)                                                                                   \
    static const int Class##_registered = TestRegistry::add(#Class, [] { return new Class; });
