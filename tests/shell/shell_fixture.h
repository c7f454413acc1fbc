#pragma once

#include "core/db.h"
#include "core/passwords.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/menutable.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QTest>

/// Small builders shared by the shell tests.
namespace ShellFixture {

/// Adds a login straight into the table; returns its id.
inline qint64 addLogin(const QSqlDatabase &db, qint64 id, const QString &user, const QString &designation,
                       const QString &fullName = QStringLiteral("SOMEONE"))
{
    Db::exec(db,
             "INSERT INTO MST_LOGINDETAILS (LOGIN_ID, USER_NAME, USER_PASSWORD, FULL_NAME, Module_For, "
             "USER_DESIGNATION) VALUES (?, ?, ?, ?, '', ?)",
             {id, user, QStringLiteral("$argon2id$placeholder"), fullName, designation});
    return id;
}

inline qint64 menuId(const QSqlDatabase &db, const QString &control)
{
    return Db::scalar(db, "SELECT MENU_ID FROM M_TBL_MENUDETAILS WHERE Menu_Name = ?", {control})
        .toLongLong();
}

/// The entries of the menu catalogue, every right a login can hold.
inline int catalogueRows(const QSqlDatabase &db)
{
    return Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_MENUDETAILS").toInt();
}

/// Writes one rights row of the login for the control.
inline void setRight(const QSqlDatabase &db, qint64 login, const QString &control, const QString &show)
{
    Db::exec(db, "INSERT INTO M_TBL_MENUSHOW (LOGIN_ID, MENU_ID, SHOW_MENU, MENU_DISP) VALUES (?, ?, ?, ?)",
             {login, menuId(db, control), show, show == "Y" ? ".Enabled=TRUE" : ".Enabled=FALSE"});
}

inline QString rightOf(const QSqlDatabase &db, qint64 login, const QString &control)
{
    return Db::scalar(db, "SELECT SHOW_MENU FROM M_TBL_MENUSHOW WHERE LOGIN_ID = ? AND MENU_ID = ?",
                      {login, menuId(db, control)})
        .toString()
        .trimmed();
}

/// The menu's entries that open a window of the program, each window once (by its first entry).
inline QList<MenuTable::Item> menuWindows()
{
    QList<MenuTable::Item> items;
    QSet<QString> seen;
    for (const MenuTable::Item &item : MenuTable::items()) {
        const QString window = QString::fromLatin1(item.window);
        if (item.kind != MenuTable::Kind::Window || seen.contains(window) || !WindowRegistry::has(window))
            continue;
        seen.insert(window);
        items << item;
    }
    return items;
}

/// Closes the main window and everything it holds, and lets the deletions happen.
inline void closeMain(QPointer<MDI_VORANTIK> &main)
{
    if (main)
        main->close();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete main.data();
}

} // namespace ShellFixture
