// How the restore starts the PostgreSQL tools: each command built as an argument list for QProcess, the
// server's address, login and database given as separate arguments and the password in the environment
// alone, so that nothing typed can turn into another option or reach the process list. Every tool is tied
// to the program's life, so that a restore whose window has gone cannot go on replacing the office.
#include "tool_commands.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace Kolvet {

QString toolPath(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

QString toolMissing(const QString &name)
{
    return QStringLiteral("The PostgreSQL tool %1 is not installed on this computer.").arg(name);
}

// A tool ends with the program however the program ends (a crash, kill -9, a logout): left alone, psql or
// pg_restore would go on replacing the office with no window to say what became of it. The kernel kills the
// tool when the thread that started it ends; every tool is started by a thread that waits for it or by the
// window's thread.
void endsWithProgram(QProcess &p)
{
    const pid_t program = ::getpid();
    p.setChildProcessModifier([program] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The program ended before the line above: nobody is left to kill the tool.
        if (::getppid() != program)
            ::_exit(127);
    });
}

bool parseServer(const QString &text, ServerAddress *out)
{
    static const QRegularExpression name(
        QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)(?::([0-9]{1,5}))?$"));
    static const QRegularExpression v6(QStringLiteral("^\\[([0-9A-Fa-f:.]+)\\](?::([0-9]{1,5}))?$"));
    static const QRegularExpression socketDir(QStringLiteral("^/[^\\x00-\\x1f\\x7f]*$"));
    const QString t = text.trimmed();
    ServerAddress s;
    if (socketDir.match(t).hasMatch()) {
        s.host = t;
    } else {
        QRegularExpressionMatch m = name.match(t);
        if (!m.hasMatch())
            m = v6.match(t);
        if (!m.hasMatch())
            return false;
        s.host = m.captured(1);
        if (!m.captured(2).isEmpty()) {
            s.port = m.captured(2).toInt();
            if (s.port < 1 || s.port > 65535)
                return false;
        }
    }
    *out = s;
    return true;
}

QString serverText(const ServerAddress &server)
{
    if (!server.port || server.host.startsWith('/'))
        return server.host;
    const QString host = server.host.contains(':') ? '[' + server.host + ']' : server.host;
    return host + ':' + QString::number(server.port);
}

QString dbnameConninfo(const QString &name)
{
    QString v = name;
    v.replace('\\', "\\\\").replace('\'', "\\'");
    return QStringLiteral("dbname='%1'").arg(v);
}

// The server, user and database of a tool run; the password travels only in the environment.
static ToolCommand toolCommand(const QString &tool, const QStringList &options, const Settings &settings,
                               const ServerAddress &server)
{
    ToolCommand c;
    c.program = toolPath(tool);
    c.arguments = options;
    if (!server.host.isEmpty())
        c.arguments << "--host=" + server.host;
    const int port = server.port ? server.port : settings.port;
    if (port)
        c.arguments << "--port=" + QString::number(port);
    if (!settings.user.isEmpty())
        c.arguments << "--username=" + settings.user;
    c.arguments << "--dbname=" + dbnameConninfo(settings.name);
    c.environment = QProcessEnvironment::systemEnvironment();
    if (!settings.password.isEmpty())
        c.environment.insert("PGPASSWORD", settings.password);
    return c;
}

ToolCommand pgRestoreCommand(const Settings &settings, const ServerAddress &server, const QString &file,
                             const QString &schema)
{
    // One transaction: a file that fails half-way leaves the database as it was.
    QStringList options{"--clean",    "--if-exists",     "--exit-on-error", "--single-transaction",
                        "--no-owner", "--no-privileges", "--verbose",       "--no-password"};
    // pg_restore takes the name as it stands, not as a pattern.
    if (!schema.isEmpty())
        options << "--schema=" + schema;
    ToolCommand c = toolCommand("pg_restore", options, settings, server);
    c.arguments << QFileInfo(file).absoluteFilePath();
    return c;
}

ToolCommand pgRestoreScriptCommand(const QString &file, const QString &schema, const QStringList &tables)
{
    ToolCommand c;
    c.program = toolPath("pg_restore");
    // The rows alone, of the tables named: the archive's sequences are set afresh in the schema the rows go
    // to, never by the archive's statements, which name the schema it was made of.
    c.arguments = QStringList{"--data-only", "--exit-on-error", "--schema=" + schema};
    for (const QString &t : tables)
        c.arguments << "--table=" + t;
    c.arguments << "--file=-" << QFileInfo(file).absoluteFilePath();
    c.environment = QProcessEnvironment::systemEnvironment();
    return c;
}

ToolCommand psqlScriptCommand(const Settings &settings, const ServerAddress &server, const QString &script)
{
    ToolCommand c = toolCommand("psql",
                                {"--no-psqlrc", "--quiet", "--set=ON_ERROR_STOP=1", "--single-transaction",
                                 "--no-password", "--file=-"},
                                settings, server);
    c.input = script;
    return c;
}

ToolCommand vacuumAnalyzeCommand(const Settings &settings, const ServerAddress &server,
                                 const QStringList &tables)
{
    QStringList options{"--analyze", "--no-password"};
    for (const QString &t : tables)
        options << "--table=" + t;
    return toolCommand("vacuumdb", options, settings, server);
}

} // namespace Kolvet
