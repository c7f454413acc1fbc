#include "shell/windowregistry.h"

#include <QHash>

namespace WindowRegistry {

struct Entry
{
    Mode mode;
    Factory make;
};

static QHash<QString, Entry> &entries()
{
    static QHash<QString, Entry> e;
    return e;
}

void add(const QString &windowName, Mode mode, Factory make)
{
    entries().insert(windowName, Entry{mode, std::move(make)});
}

bool has(const QString &windowName)
{
    return entries().contains(windowName);
}

Mode mode(const QString &windowName)
{
    return entries().value(windowName).mode;
}

QWidget *create(const QString &windowName, QWidget *parent)
{
    auto it = entries().constFind(windowName);
    return it == entries().constEnd() ? nullptr : it->make(parent);
}

QStringList names()
{
    return entries().keys();
}

} // namespace WindowRegistry
