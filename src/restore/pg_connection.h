// One libpq connection to the office's database, for the work Qt SQL cannot do: COPY, cancelling a running
// statement from another thread, and a transaction the server rolls back by itself should the program die.
#pragma once

#include <QString>
#include <QStringList>

struct pg_conn;

namespace Kolvet {

/// A PostgreSQL database as libpq is given it: each value a keyword of its own, so that none can add another.
struct PgTarget
{
    QString host;
    int port = 0;
    QString user;
    QString password; // never logged or shown
    QString database;
    QString schema; // the one schema the connection works in (empty: the server's search path)
};

/// One libpq connection, closed (and its open transaction rolled back by the server) on leaving scope.
class PgConn
{
public:
    explicit PgConn(const PgTarget &t);
    ~PgConn();
    PgConn(const PgConn &) = delete;
    PgConn &operator=(const PgConn &) = delete;

    bool ok() const;
    pg_conn *handle() const { return m_conn; }
    QString error() const;
    /// The server's warnings so far.
    QStringList warnings;

    /// Runs one statement; throws DbError with the server's text when it fails. Rows of the first column go
    /// to out.
    void exec(const QString &sql, QStringList *out = nullptr, const QStringList &params = {});
    QString quoted(const QString &name) const;
    /// The SQLSTATE of the statement that failed last (empty when the server sent none, as when the
    /// connection was lost).
    QString failedState() const { return m_failedState; }
    /// Whether the connection is gone: the server stopped, restarted or ended the session.
    bool lost() const;

private:
    static void notice(void *self, const char *message);
    pg_conn *m_conn = nullptr;
    QString m_failedState;
};

} // namespace Kolvet
