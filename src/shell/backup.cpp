#include "shell/backup.h"

#include "core/db.h"
#include "core/settings.h"
#include "shell/backup_data.h"
#include "shell/messages.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

void backupDatabase(QWidget *parent)
{
    QString path = FileDialogs::saveFileName(parent, "Backup Database", "Backup File(*.bak)|*.bak");
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty()) {
        path += ".bak";
        if (QFileInfo::exists(path) &&
            !Msg::ask(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path)))
            return;
    }
    QString error;
    auto settings = AppSettings::open(&error);
    if (!settings) {
        Msg::stop(error);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString problem = Backup::writeBackup(Db::main(), AppSettings::database(*settings), path);
    QApplication::restoreOverrideCursor();
    if (problem.isEmpty())
        Msg::info(QStringLiteral("The backup of the database was written to\n%1")
                      .arg(QDir::toNativeSeparators(path)));
    else
        Msg::stop(QStringLiteral("The backup of the database was not made:\n%1").arg(problem));
}

void registerBackupCommands()
{
    WindowRegistry::addCommand("BACKUP_DATABASE", [](QWidget *mainWindow) { backupDatabase(mainWindow); });
}
