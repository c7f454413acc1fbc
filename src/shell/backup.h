#pragma once

class QWidget;

/// "&BACKUP DATABASE": asks where, writes the backup the restore program reads, and says where it went.
void backupDatabase(QWidget *parent);

/// Registers the command "BACKUP_DATABASE" with the window registry.
void registerBackupCommands();
