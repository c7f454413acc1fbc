// The other sessions on the database a restore replaces: listed for the question, so the user sees which
// workstations lose their work, and ended when the restore starts.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace Kolvet {

/// A session on the database that a restore ends, as the server's session list shows it.
struct Session
{
    QString address;     // the workstation's address; empty for the server's own socket
    QString application; // the program's name as it gave it
    QString user;
    bool hidden = false; // the server shows another login's sessions only to a superuser or a monitor
};
/// One line for the confirmation: where the session comes from and which program holds it.
QString sessionText(const Session &s);

/// The workstations' sessions on the database, as a session on another database of the server sees them:
/// the server's own workers and the asking session left out.
QList<Session> otherSessions(const QSqlDatabase &server, const QString &database);
/// Ends every other session on the database; empty on success, else the server's words. ended gets how many
/// went.
QString endOtherSessions(const QSqlDatabase &server, const QString &database, int *ended);

} // namespace Kolvet
