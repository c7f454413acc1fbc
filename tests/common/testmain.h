#pragma once

#include <QObject>
#include <functional>

/// Test classes register themselves; one main runs them all (one executable per area).
namespace TestRegistry {
int add(const char *name, std::function<QObject *()> make);
}

#define VORANTIK_TEST(Class)                                                                                   \
    static const int Class##_registered = TestRegistry::add(#Class, [] { return new Class; });
