// What every way of restoring the office has in common, whatever the database engine: the order of the
// steps the window takes (reach the server, check the backup, ask, restore), the refusal of a backup newer
// than this program, and the choice of engine from the settings.
#pragma once

#include "kolvet_settings.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace Kolvet {

/// One database engine's way to restore the system's database from a backup file.
/// A restore runs in this order: connectServer, checkBackup, checkNotInUse, confirmation, start.
/// Every check answers an empty text when it passes, else the reason for the user; nothing is touched
/// before start(). The two checks run on a thread of their own (a backup of ten years takes seconds to
/// check): they use no connection of the window's thread and tell nothing through output().
class RestoreEngine : public QObject
{
    Q_OBJECT
public:
    explicit RestoreEngine(Settings settings) : m_settings(std::move(settings)) {}

    /// The servers offered in the server list (for SQLite: the database file).
    virtual QStringList servers() const = 0;
    /// The database the restore replaces, as shown to the user.
    virtual QString databaseName() const = 0;

    /// Reaches the server typed or chosen by the user.
    virtual QString connectServer(const QString &server) = 0;
    /// Lets go of the server without restoring.
    virtual void disconnectServer() = 0;
    /// Whether the file is a sound backup of the kind this engine restores.
    virtual QString checkBackup(const QString &file) = 0;
    /// Whether anything holds the database so that it must not be replaced now.
    virtual QString checkNotInUse() = 0;
    /// Asks a checkBackup() running on another thread to end soon; its answer is then of no use.
    virtual void stopCheck() {}
    /// The Yes/No question asked before the database is touched.
    virtual QString confirmText(const QString &file) const = 0;

    /// Replaces the database with the backup; reports output() as it goes and finished() once.
    virtual void start(const QString &file) = 0;
    virtual bool isRunning() const { return false; }
    /// The Yes/No question asked before a running restore is stopped, saying what stopping it leaves. Until
    /// stop() or resume(), the restore passes no point that would make the answer untrue.
    virtual QString stopQuestion()
    {
        return QStringLiteral("The restore is still running. Stop it?\n"
                              "The database keeps what it held before the restore.");
    }
    virtual void resume() {}
    /// Stops a running restore and waits for it to end; nothing is reported after.
    virtual void stop() {}

    const Settings &settings() const { return m_settings; }

signals:
    void output(const QString &text);
    void finished(bool ok, const QString &message);

protected:
    Settings m_settings;
};

/// Empty when a backup holding the given schema number can be restored by this installation, else the
/// refusal: a newer schema would leave an office whose program will not start.
QString schemaProblem(const QString &file, int backupSchema);

/// The engine for the settings' driver, or nullptr for a driver the program cannot restore.
std::unique_ptr<RestoreEngine> makeEngine(const Settings &settings);

inline const QString SuccessText = QStringLiteral("RESTORE DATABASE SUCCESSFULLY DONE");

} // namespace Kolvet
