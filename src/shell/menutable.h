#pragma once

#include "core/loginstate.h"
#include "shell/shell_data.h"
#include "shell/windowregistry.h"

#include <QList>
#include <QString>
#include <QStringList>

/// The main window's menu as data: every menu control with its caption, its parent and what it does.
/// Rights, the menu catalogue and the exchange file address the controls by these names.
namespace MenuTable {

enum class Kind
{
    Menu,    // a top-level menu or a sub-menu: holds entries, no action of its own
    Window,  // opens a window through the main window
    Restore, // starts the restore program
    SmsLog,  // shows the SMS-log message
    Backup   // runs the backup command when one is registered
};

struct Item
{
    const char *control;
    const char *caption;
    const char *parent; // "" for a top-level menu
    Kind kind;
    const char *window;         // the window it opens (Kind::Window)
    WindowRegistry::Mode mode;  // how the menu opens it: modal or as a child window
    qint16 LoginState::*caller; // picker caller code set to 0 before opening, or nullptr
    bool hidden;
};

/// Every control in menu order: parents before their children.
const QList<Item> &items();
/// The control of that name (compared without regard to case), or nullptr.
const Item *find(const QString &control);
/// The entry that opens this window, or nullptr when no entry does.
const Item *findByWindow(const QString &windowName);
QStringList controlNames();

/// One catalogue row per control: its top-level menu is its group.
QList<MenuCatalogueRow> catalogue();

/// A caption as the administrator reads it: without its access-key marks.
QString plainCaption(const QString &caption);

} // namespace MenuTable
