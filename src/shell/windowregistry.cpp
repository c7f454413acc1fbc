#include "shell/windowregistry.h"

#include "shell/menutable.h"
#include "shell/messages.h"

#include <QHash>
#include <QWidget>
#include <map>

namespace WindowRegistry {

struct Entry
{
    Mode mode;
    Factory make;
    Rights rights;
};

static QHash<QString, Entry> &entries()
{
    static QHash<QString, Entry> e;
    return e;
}

void add(const QString &windowName, Mode mode, Factory make)
{
    add(windowName, mode, Rights{}, std::move(make));
}

void add(const QString &windowName, Mode mode, Rights rights, Factory make)
{
    entries().insert(windowName, Entry{mode, std::move(make), std::move(rights)});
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

Gate installedGate()
{
    return gate();
}

bool allowed(const QString &windowName)
{
    return !gate() || gate()(windowName).open;
}

static bool said(const Verdict &verdict)
{
    if (!verdict.open)
        Msg::info(verdict.refusal);
    return verdict.open;
}

bool mayOpen(const QString &windowName)
{
    return !gate() || said(gate()(windowName));
}

static bool governed(const QString &windowName)
{
    return !governingControl(windowName).isEmpty();
}

// The windows a widget belongs to, nearest first: its own and those that opened it, each known by a name of
// the program's windows ("frm_...").
static QList<const QWidget *> windowsOf(const QWidget *widget)
{
    QList<const QWidget *> windows;
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->objectName().startsWith(QLatin1String("frm_")))
            windows << w;
    return windows;
}

// A window no entry governs opens under the right of the nearest window that opened it and has one.
static bool mayOpenFrom(const QString &windowName, const QWidget *opener)
{
    if (!gate())
        return true;
    QString judged = windowName;
    if (!governed(windowName))
        for (const QWidget *w : windowsOf(opener))
            if (governed(w->objectName())) {
                judged = w->objectName();
                break;
            }
    return said(gate()(judged));
}

// A window that posts money and that no entry governs is refused, whatever its opener's right, before it is
// made (a modal one would run to its end inside its factory).
static bool admitted(const QString &windowName)
{
    if (!gate() || governed(windowName) || !rights(windowName).postsMoney)
        return true;
    Msg::info(DeniedText);
    return false;
}

bool maySave(QWidget *widget)
{
    if (!gate())
        return true;
    const QList<const QWidget *> windows = windowsOf(widget);
    for (const QWidget *w : windows) {
        if (governed(w->objectName()))
            return said(gate()(w->objectName()));
        // A money window no entry governs saves under no opener's right.
        if (rights(w->objectName()).postsMoney)
            return said(Verdict(false));
    }
    // Governed by no entry: the gate still says whether the login exists.
    return said(gate()(windows.isEmpty() ? QString() : windows.first()->objectName()));
}

QWidget *create(const QString &windowName, QWidget *parent)
{
    auto it = entries().constFind(windowName);
    if (it == entries().constEnd() || !mayOpenFrom(windowName, parent) || !admitted(windowName))
        return nullptr;
    return it->make(parent);
}

using ContextKey = std::pair<QString, std::type_index>;

struct ContextEntry
{
    AnyContextFactory make;
    Rights rights;
};

static std::map<ContextKey, ContextEntry> &contextEntries()
{
    static std::map<ContextKey, ContextEntry> e;
    return e;
}

void addAnyContext(const QString &windowName, std::type_index context, Rights rights, AnyContextFactory make)
{
    contextEntries().insert_or_assign(ContextKey{windowName, context},
                                      ContextEntry{std::move(make), std::move(rights)});
}

bool hasAnyContext(const QString &windowName, std::type_index context)
{
    return contextEntries().contains(ContextKey{windowName, context});
}

QWidget *createAnyContext(const QString &windowName, std::type_index context, QWidget *parent, void *given)
{
    const auto it = contextEntries().find(ContextKey{windowName, context});
    if (it == contextEntries().end() || !mayOpenFrom(windowName, parent) || !admitted(windowName))
        return nullptr;
    return it->second.make(parent, given);
}

QList<ContextWindow> contextWindows()
{
    QList<ContextWindow> windows;
    for (const auto &[key, entry] : contextEntries())
        windows.append(ContextWindow{key.first, key.second, entry.rights});
    return windows;
}

QStringList names()
{
    return entries().keys();
}

Rights rights(const QString &windowName)
{
    if (const auto it = entries().constFind(windowName); it != entries().constEnd())
        return it->rights;
    for (const auto &[key, entry] : contextEntries())
        if (key.first == windowName)
            return entry.rights;
    return {};
}

QString governingControl(const QString &windowName)
{
    if (const MenuTable::Item *entry = MenuTable::findByWindow(windowName))
        return QString::fromLatin1(entry->control);
    return rights(windowName).governedBy;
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
