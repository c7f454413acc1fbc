// The restore engine of a PostgreSQL office: the window's steps from reaching the server to the restored
// database, over the tools (tool_commands.h), the sessions (pg_sessions.h) and the move of an SQLite backup
// (sqlite_to_postgres.h).
#pragma once

#include "pg_sessions.h"
#include "restore_engine.h"
#include "sqlite_to_postgres.h"
#include "tool_commands.h"

#include <atomic>
#include <memory>

class QProcess;
class QThread;

namespace Kolvet {

class ArchiveLoad;

/// Restores the office in its schema of a PostgreSQL database: ends the other sessions on the database and
/// either runs pg_restore on an archive in one transaction, or copies an SQLite backup into it in one
/// transaction (an office moving to the server), so a restore that fails leaves the database as it was; a
/// restore that succeeded ends with VACUUM (ANALYZE) of the office's tables. Nothing outside the office's
/// schema is dropped or written: an archive's office made in another schema, or a schema not yet made, is
/// made there from the program's own schema files and loaded with the archive's rows, run by psql in one
/// transaction (archive_load.h).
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
    void stopCheck() override;
    QString confirmText(const QString &file) const override;
    void start(const QString &file) override;
    bool isRunning() const override;
    QString stopQuestion() override;
    void resume() override;
    void stop() override;

    /// Sessions on the database when the server was reached, this program's own excluded.
    int sessions() const { return int(m_sessions.size()); }
    const QList<Session> &sessionList() const { return m_sessions; }
    /// The schema the office is restored into: the settings' one, else the server's default for the
    /// database once the server was reached.
    QString schema() const { return m_schema.isEmpty() ? m_settings.schema : m_schema; }

private:
    QString openServer();
    QString endSessions();
    bool sessionsEnded();
    PgTarget target() const;
    QString checkSqliteBackup(const QString &file);
    QString chooseArchiveSchema(const QString &file, const QString &contents);
    void startScript(const QString &file);
    void scriptWritten();
    void startCopy(const QString &file);
    void copyFinished(const QString &problem, const QStringList &tables);
    void runTool(const ToolCommand &command);
    void toolFinished(int exitCode, bool crashed);
    void analyse();
    void statisticsNotGathered(const QString &why);
    void fail(const QString &problem);

    ServerAddress m_server;
    QString m_connection;
    QList<Session> m_sessions;
    QProcess *m_process = nullptr;
    QStringList m_toolLines;
    /// The steps of a restore from an archive, each a tool run, in order: Scripting then Loading into
    /// another schema, or Restoring into the archive's own; then Analysing.
    enum class Step
    {
        None,
        Scripting, // pg_restore writes the archive's rows as statements into m_script
        Loading,   // psql runs the script in one transaction: it commits
        Restoring, // pg_restore restores into the archive's own schema in one transaction: it commits
        Analysing  // vacuumdb gathers the statistics of the restored tables
    };
    Step m_step = Step::None;
    // The office's schema in the database and whether it exists; the archive's schema of the office.
    QString m_schema;
    bool m_schemaExists = false;
    QString m_archiveSchema;
    int m_archiveVersion = 0;
    // The script pg_restore writes and psql loads into the program's tables made in the schema.
    std::unique_ptr<ArchiveLoad> m_script;
    // An SQLite backup offered to this server: what it holds and what the database holds now.
    bool m_sqliteBackup = false;
    SqliteBackup m_backup;
    QList<TableRows> m_replaced;
    QList<DocumentCount> m_documents; // the documents of the office the restore replaces
    std::atomic<bool> m_checkStop{false};
    QThread *m_copy = nullptr;
    std::unique_ptr<MoveControl> m_control;
};

} // namespace Kolvet
