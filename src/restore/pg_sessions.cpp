// Listing and ending the sessions on a database from a session on another database of the same server
// (the restore keeps none on the database it replaces). Only workstations count: the server's own workers
// on the database are not the office's, and the server hides another login's details from an ordinary
// login, which the list says.
#include "pg_sessions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace Kolvet {

QString sessionText(const Session &s)
{
    const QString address = s.hidden              ? QStringLiteral("(address not shown to this login)")
                            : s.address.isEmpty() ? QStringLiteral("the server itself (local socket)")
                                                  : s.address;
    const QString program =
        s.application.trimmed().isEmpty() ? QStringLiteral("(no program name)") : s.application.trimmed();
    return QStringLiteral("%1  %2  (login %3)").arg(address, program, s.user);
}

QList<Session> otherSessions(const QSqlDatabase &server, const QString &database)
{
    QSqlQuery q(server);
    // The workstations' sessions, not the server's own workers on the database.
    q.prepare(
        "SELECT COALESCE(host(client_addr), ''), COALESCE(application_name, ''), COALESCE(usename, ''), "
        "backend_type IS NULL FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid() "
        "AND (backend_type = 'client backend' OR backend_type IS NULL) ORDER BY 1, 2, 3");
    q.addBindValue(database);
    QList<Session> out;
    if (q.exec())
        while (q.next())
            out << Session{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toBool()};
    return out;
}

QString endOtherSessions(const QSqlDatabase &server, const QString &database, int *ended)
{
    *ended = 0;
    QSqlQuery q(server);
    q.prepare("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? AND pid <> "
              "pg_backend_pid()");
    q.addBindValue(database);
    if (!q.exec())
        return q.lastError().text();
    while (q.next())
        *ended += q.value(0).toBool() ? 1 : 0;
    return {};
}

} // namespace Kolvet
