#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <typeindex>

class QWidget;

/// Every window the main window can open, by its name ("frm_VehicleOwner"), with how it opens.
/// Areas register their windows from their own register function, which registerAllWindows() calls.
namespace WindowRegistry {

enum class Mode
{
    Modal,         // a fixed dialog centred over the main window, shown modal
    Child,         // a child window inside the main window
    ChildMaximized // a child window that opens maximised
};

using Factory = std::function<QWidget *(QWidget *parent)>;

/// What a window's registration says of the right it opens and saves under. A window opens under the right of
/// the menu entry that opens it, else of the entry its registration names; one that neither governs opens
/// under the right of the window it is opened from (a picker under its caller's), unless it posts money.
struct Rights
{
    /// It posts, cancels or reprices documents of the journal. Such a window that no entry governs is refused
    /// to every login, whatever window opens it, so that a login refused a document cannot post it by another
    /// road.
    bool postsMoney = false;
    /// The menu control whose right governs it when no entry of the menu opens it: the entry of the document
    /// it posts ("mnu_FTCR04" for the duty sheet's payment to its owner). Empty: its own entry's, if any.
    QString governedBy = {};
    /// It posts money and no entry is meant to govern it, so no login opens it (nothing in the program does).
    bool openToNoLogin = false;

    bool operator==(const Rights &) const = default;
};
/// A window that posts money under the right of its own menu entry.
inline const Rights PostsMoney{.postsMoney = true};

void add(const QString &windowName, Mode mode, Factory make);
void add(const QString &windowName, Mode mode, Rights rights, Factory make);
bool has(const QString &windowName);
Mode mode(const QString &windowName);
/// Makes the window, once mayOpen() lets the login open it; nullptr when it does not (it has said why) or the
/// name is unknown. Every opener goes through here, the menu and a window's own search button alike, so no
/// path can forget the login's rights. A window that no entry governs opens under the right of the window it
/// is opened from (a picker under its caller's), and one that posts money not at all.
QWidget *create(const QString &windowName, QWidget *parent);
QStringList names();

/// The rights the window's registration declares: the one by name, else one for a context (none: the
/// defaults).
Rights rights(const QString &windowName);
/// The control whose right the window opens and saves under: the entry of the menu that opens it, else the
/// one its registration names; empty for a window that no entry governs.
QString governingControl(const QString &windowName);

/// Windows that work for something their opener holds (a duty sheet's invoice, a booking's receipts), added
/// by name with the type of that context. The opener names the window and hands the context; it never sees
/// the window's class, so an area may open a window of an area that stands after it. The login's rights gate
/// these as create() does. A factory may run a modal window to its end and return nullptr.
template <class Context> using ContextFactory = std::function<QWidget *(QWidget *parent, Context &context)>;
using AnyContextFactory = std::function<QWidget *(QWidget *parent, void *context)>;
void addAnyContext(const QString &windowName, std::type_index context, Rights rights, AnyContextFactory make);
bool hasAnyContext(const QString &windowName, std::type_index context);
QWidget *createAnyContext(const QString &windowName, std::type_index context, QWidget *parent, void *given);

/// A window added for a context, with the rights that registration declares. A window added by name as well
/// declares the same in both, since the gate judges it by its name.
struct ContextWindow
{
    QString windowName;
    std::type_index context;
    Rights rights;
};
QList<ContextWindow> contextWindows();

template <class Context> void addFor(const QString &windowName, Rights rights, ContextFactory<Context> make)
{
    addAnyContext(windowName, typeid(Context), std::move(rights),
                  [make = std::move(make)](QWidget *parent, void *given) {
                      return make(parent, *static_cast<Context *>(given));
                  });
}
template <class Context> void addFor(const QString &windowName, ContextFactory<Context> make)
{
    addFor<Context>(windowName, Rights{}, std::move(make));
}
template <class Context> bool hasFor(const QString &windowName)
{
    return hasAnyContext(windowName, typeid(Context));
}
/// Makes the window added under the name for this type of context, once mayOpen() lets the login open it;
/// nullptr when it does not, when none is added, or when a modal one has run.
template <class Context> QWidget *createFor(const QString &windowName, QWidget *parent, Context &context)
{
    return createAnyContext(windowName, typeid(Context), parent, &context);
}

/// The text shown when the login may not open a window.
inline const QString DeniedText = QStringLiteral("THIS WINDOW IS NOT OPEN TO YOUR LOGIN....");

/// The gate's answer for a window: open to the login, or not, with the words that say why (DeniedText unless
/// the gate says otherwise). A bare bool converts, true for open.
struct Verdict
{
    // Implicit, so that a gate may answer with a bare bool.
    Verdict(bool open) : open(open), refusal(open ? QString() : DeniedText) {}
    static Verdict refused(const QString &words)
    {
        Verdict v(false);
        v.refusal = words;
        return v;
    }
    bool open;
    QString refusal;
};

/// Tells whether the login may open a window and save in it; the main window installs it once the rights are
/// read. With none installed (no main window) every window opens and saves.
using Gate = std::function<Verdict(const QString &windowName)>;
void setGate(Gate gate);
/// The gate installed now (none: an empty function), for a caller that sets it aside and puts it back.
Gate installedGate();
/// True when the login may open the window, without a word either way (a window that offers what another
/// window does asks this first).
bool allowed(const QString &windowName);
/// True when the login may open the window; otherwise says why and returns false.
bool mayOpen(const QString &windowName);

/// Asked by every save before it writes: true when the login still exists and may use the window the widget
/// belongs to, the nearest window with a governing entry among it and the windows that opened it (a window
/// registered as posting money that no entry governs ends the search: it saves under none); otherwise says
/// why, as opening it would, and returns false.
bool maySave(QWidget *widget);

/// Commands of the menu that open no window of their own (the backup, say).
using Command = std::function<void(QWidget *mainWindow)>;
void addCommand(const QString &commandName, Command run);
bool hasCommand(const QString &commandName);
void runCommand(const QString &commandName, QWidget *mainWindow);

} // namespace WindowRegistry

/// Registers the windows of every area (called once by the main window).
void registerAllWindows();
