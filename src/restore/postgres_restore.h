#pragma once

#include "restore_engine.h"

#include <QProcessEnvironment>

class QProcess;

namespace Kolvet {

/// A server as typed: host name, address or socket folder, with an optional port.
struct ServerAddress
{
    QString host;
    int port = 0;
};

/// False when the text is not a plain host[:port], [IPv6][:port] or an absolute socket folder, so that it
/// can add nothing to a connection or a command line.
bool parseServer(const QString &text, ServerAddress *out);
QString serverText(const ServerAddress &server);

/// A database name as a connection-string value, quoted so that the tool takes it as a name only.
QString dbnameConninfo(const QString &name);

/// A tool run: program, argument list (never a shell line) and environment. The password travels only in
/// the environment.
struct ToolCommand
{
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
};

ToolCommand pgRestoreCommand(const Settings &settings, const ServerAddress &server, const QString &file);
/// VACUUM (ANALYZE) of the whole database, run once a restore succeeded.
ToolCommand vacuumAnalyzeCommand(const Settings &settings, const ServerAddress &server);

/// Restores a PostgreSQL database: ends the other sessions on it and runs pg_restore in one transaction,
/// so a restore that fails leaves the database as it was; a restore that succeeded ends with VACUUM (ANALYZE).
class PostgresRestore : public RestoreEngine
{
    Q_OBJECT
public:
    explicit PostgresRestore(Settings settings);
    ~PostgresRestore() override;

    QStringList servers() const override;
    QString databaseName() const override;
    QString connectServer(const QString &server) override;
    void disconnectServer() override;
    QString checkBackup(const QString &file) override;
    QString checkNotInUse() override;
    QString confirmText(const QString &file) const override;
    void start(const QString &file) override;
    bool isRunning() const override;

    /// Sessions on the database when the server was reached, this program's own excluded.
    int sessions() const { return m_sessions; }

private:
    QString openServer();
    QString endSessions();
    void runTool(const ToolCommand &command);
    void toolFinished(int exitCode, bool crashed);
    void statisticsNotGathered(const QString &why);
    void fail(const QString &problem);

    ServerAddress m_server;
    QString m_connection;
    int m_sessions = 0;
    QProcess *m_process = nullptr;
    QStringList m_toolLines;
    bool m_analysing = false;
};

} // namespace Kolvet
