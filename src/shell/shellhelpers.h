#pragma once

#include <QList>
#include <QString>
#include <QStyle>

class QAction;
class QToolBar;
class QWidget;

/// One picture button of a window's toolbar: its picture and its tool tip.
struct ToolButtonSpec
{
    QStyle::StandardPixmap picture;
    QString toolTip;
};

/// A toolbar `Toolbar1` of picture buttons, in order (button 1 first).
QToolBar *makeToolbar(QWidget *window, const QList<ToolButtonSpec> &buttons);

/// Closes a window, or the child-window frame that holds it.
void closeShellWindow(QWidget *window);

/// True when the logged-in login is an administrator; otherwise says so (or why it cannot tell) and is false.
bool requireAdministrator();

/// Runs while the wait cursor shows; the cursor comes back whatever happens.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
