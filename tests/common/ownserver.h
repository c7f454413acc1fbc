#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class ScopedEnv;

/// A throwaway PostgreSQL server of one test, which it may stop at once and start again (as a crash of the
/// database server leaves it, `pg_ctl -m immediate`) without ending the sessions of the tests that share the
/// run's server. Made with the newest PostgreSQL installed under /usr/lib/postgresql, as
/// scripts/pg-test-server makes the run's, its commits waited for as a production server waits.
///
/// While it lives, a TestDb is made on it: directly, or through an ODBC data source of its own made from the
/// one VORANTIK_TEST_ODBC names.
class OwnServer
{
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    /// Empty once the server runs, else why it does not.
    QString error() const { return m_error; }
    /// Stops the server at once, its sessions gone without a word, and starts it again; false with why in
    /// error.
    bool restartAtOnce(QString *error);
    /// Stops the server at once, its sessions gone without a word, and leaves it stopped until start().
    bool stopAtOnce(QString *error);
    /// Starts a server stopped by stopAtOnce(), returning once it takes connections.
    bool start(QString *error);
    /// Kills a backend of its own with SIGKILL, as a server process that fails does: the server ends every
    /// session and recovers without a new postmaster (its start time unchanged). Returns once every session
    /// open before is ended, with the server perhaps still recovering; false with why in error.
    bool crashABackend(QString *error);
    /// Waits until the server takes connections again; false with why in error.
    bool waitUntilAccepting(QString *error);

private:
    bool run(const QStringList &command, QString *error);
    QTemporaryDir m_dir;
    QString m_bin;
    int m_port = 0;
    QString m_options;
    QString m_error;
    std::unique_ptr<ScopedEnv> m_pg, m_odbcName, m_odbcIni;
};
