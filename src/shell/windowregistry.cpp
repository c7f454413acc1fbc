#include "shell/windowregistry.h"

#include "shell/menutable.h"
#include "shell/messages.h"

#include <QHash>
#include <QVariant>
#include <QWidget>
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
    return !MenuTable::governingControl(windowName).isEmpty();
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

// What the gate could not tell by name: a window that posts money and that no entry governs is refused once
// made, before it shows.
static QWidget *admitted(const QString &windowName, QWidget *made)
{
    if (!made || !gate() || governed(windowName) || !postsMoney(made))
        return made;
    delete made;
    Msg::info(DeniedText);
    return nullptr;
}

static const char *const PostsMoneyProperty = "vorantikPostsMoney";

void markPostsMoney(QWidget *window)
{
    window->setProperty(PostsMoneyProperty, true);
}

bool postsMoney(const QWidget *window)
{
    return window && window->property(PostsMoneyProperty).toBool();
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
        if (postsMoney(w))
            return said(Verdict(false));
    }
    // Governed by no entry: the gate still says whether the login exists.
    return said(gate()(windows.isEmpty() ? QString() : windows.first()->objectName()));
}

QWidget *create(const QString &windowName, QWidget *parent)
{
    auto it = entries().constFind(windowName);
    if (it == entries().constEnd() || !mayOpenFrom(windowName, parent))
        return nullptr;
    return admitted(windowName, it->make(parent));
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
    if (it == contextEntries().end() || !mayOpenFrom(windowName, parent))
        return nullptr;
    return admitted(windowName, it->second(parent, given));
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
