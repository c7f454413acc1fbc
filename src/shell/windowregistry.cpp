#include "shell/windowregistry.h"

#include "shell/messages.h"

#include <QHash>
#include <map>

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

static Gate &gate()
{
    static Gate g;
    return g;
}

void setGate(Gate g)
{
    gate() = std::move(g);
}

bool allowed(const QString &windowName)
{
    return !gate() || gate()(windowName);
}

bool mayOpen(const QString &windowName)
{
    if (allowed(windowName))
        return true;
    Msg::info(DeniedText);
    return false;
}

QWidget *create(const QString &windowName, QWidget *parent)
{
    auto it = entries().constFind(windowName);
    if (it == entries().constEnd() || !mayOpen(windowName))
        return nullptr;
    return it->make(parent);
}

using ContextKey = std::pair<QString, std::type_index>;

static std::map<ContextKey, AnyContextFactory> &contextEntries()
{
    static std::map<ContextKey, AnyContextFactory> e;
    return e;
}

void addAnyContext(const QString &windowName, std::type_index context, AnyContextFactory make)
{
    contextEntries().insert_or_assign(ContextKey{windowName, context}, std::move(make));
}

bool hasAnyContext(const QString &windowName, std::type_index context)
{
    return contextEntries().contains(ContextKey{windowName, context});
}

QWidget *createAnyContext(const QString &windowName, std::type_index context, QWidget *parent, void *given)
{
    const auto it = contextEntries().find(ContextKey{windowName, context});
    if (it == contextEntries().end() || !mayOpen(windowName))
        return nullptr;
    return it->second(parent, given);
}

QStringList names()
{
    return entries().keys();
}

static QHash<QString, Command> &commands()
{
    static QHash<QString, Command> c;
    return c;
}

void addCommand(const QString &commandName, Command run)
{
    commands().insert(commandName, std::move(run));
}

bool hasCommand(const QString &commandName)
{
    return commands().contains(commandName);
}

void runCommand(const QString &commandName, QWidget *mainWindow)
{
    auto it = commands().constFind(commandName);
    if (it != commands().constEnd())
        (*it)(mainWindow);
}

} // namespace WindowRegistry
