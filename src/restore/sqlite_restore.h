// The restore of the embedded database: the database file itself is the "server", replaced whole.
#pragma once

#include "restore_engine.h"

namespace Kolvet {

/// Restores an embedded database: the "server" is the database file, replaced by a checked copy of the
/// backup.
class SqliteRestore : public RestoreEngine
{
    Q_OBJECT
public:
    using RestoreEngine::RestoreEngine;

    QStringList servers() const override;
    QString databaseName() const override;
    QString connectServer(const QString &server) override;
    void disconnectServer() override;
    QString checkBackup(const QString &file) override;
    QString checkNotInUse() override;
    QString confirmText(const QString &file) const override;
    void start(const QString &file) override;

    /// The database file chosen by connectServer().
    QString target() const { return m_target; }

private:
    QString replaceDatabase(const QString &file);
    QString m_target;
};

} // namespace Kolvet
