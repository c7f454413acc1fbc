#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QCoreApplication;

/// Test classes register themselves; one main runs them all (one executable per area, and one for the data
/// side). The windows' main makes a QApplication (testmain_gui.cpp), the data side's a QCoreApplication.
namespace TestRegistry {
/// Registers a class of the source file given. Classes run in the order of their files' paths, and those of one
/// file in the order they are registered, however the files were compiled together and linked.
int add(const char *name, const char *file, std::function<QObject *()> make);

using MakeApp = std::function<std::unique_ptr<QCoreApplication>(int &argc, char **argv)>;
/// Runs every registered class, or the one "-class Name" names, in the application makeApp makes.
int run(int &argc, char **argv, const MakeApp &makeApp);
} // namespace TestRegistry

#define VORANTIK_TEST(Class)                                                                                   \
    static const int Class##_registered = TestRegistry::add(#Class, __FILE__, [] { return new Class; });
