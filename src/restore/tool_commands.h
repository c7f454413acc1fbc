// The PostgreSQL tools the restore starts, as commands: program, argument list and environment, never a
// shell line, with the password only in the environment; the server address as typed, checked so that it
// can add nothing to a command line; and the hold that makes every tool end with the program.
#pragma once

#include "kolvet_settings.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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
    QString input; // a file the tool reads as its standard input (empty: none)
};

/// pg_restore in one transaction, leaving out what only a superuser may restore: the archive's owners and
/// privileges (the office login owns what it restores). Given a schema, only what the archive holds in it.
ToolCommand pgRestoreCommand(const Settings &settings, const ServerAddress &server, const QString &file,
                             const QString &schema = {});
/// pg_restore writing the statements that load the rows the archive holds of the tables in the schema,
/// touching no database; the statements go to its standard output.
ToolCommand pgRestoreScriptCommand(const QString &file, const QString &schema, const QStringList &tables);
/// psql running a script in one transaction that stops at its first error, reading it as its standard input.
ToolCommand psqlScriptCommand(const Settings &settings, const ServerAddress &server, const QString &script);
/// VACUUM (ANALYZE) of the given tables, run once a restore succeeded.
ToolCommand vacuumAnalyzeCommand(const Settings &settings, const ServerAddress &server,
                                 const QStringList &tables);

/// The tool's path, empty when it is not installed.
QString toolPath(const QString &name);
/// The words for a tool that is not installed.
QString toolMissing(const QString &name);
/// Makes the tool the process starts end when the program ends, however it ends.
void endsWithProgram(QProcess &p);

} // namespace Kolvet
