#include "shell/shellhelpers.h"

#include "core/db.h"
#include "core/loginstate.h"
#include "shell/messages.h"
#include "shell/shell_data.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QToolBar>

QToolBar *makeToolbar(QWidget *window, const QList<ToolButtonSpec> &buttons)
{
    auto *bar = new QToolBar(window);
    bar->setObjectName("Toolbar1");
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int i = 0; i < buttons.size(); ++i) {
        QAction *a =
            bar->addAction(window->style()->standardIcon(buttons.at(i).picture), buttons.at(i).toolTip);
        a->setToolTip(buttons.at(i).toolTip);
        a->setObjectName(QStringLiteral("Toolbar1_Button%1").arg(i + 1));
    }
    return bar;
}

void closeShellWindow(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

bool requireAdministrator()
{
    try {
        if (isAdministrator(Db::main(), Login().Login_UserID))
            return true;
        Msg::info("THIS IS FOR ADMIN LOGINS ONLY....");
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    return false;
}
