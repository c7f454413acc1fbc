#include "postgres_restore.h"

#include "core/connectionfailure.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace Kolvet {

namespace {

const char *AdminConnection = "kolvet_admin";

QString toolPath(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

QString toolMissing(const QString &name)
{
    return QStringLiteral("The PostgreSQL tool %1 is not installed on this computer.").arg(name);
}

// The schema record the archive holds, read as the rows pg_restore would load, without touching a database.
QString backupSchemaVersion(const QString &program, const QString &file, int *version)
{
    QProcess p;
    p.start(program,
            {"--data-only", "--table=vorantik_schema", "--file=-", QFileInfo(file).absoluteFilePath()});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("The backup file %1 is damaged:\n%2")
            .arg(file, QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    }
    bool inRows = false;
    *version = 0;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("COPY ")) {
            inRows = true;
        } else if (inRows && line == "\\.") {
            inRows = false;
        } else if (inRows) {
            *version = qMax(*version, line.section('\t', 0, 0).toInt());
        }
    }
    if (*version == 0)
        return QStringLiteral("The file %1 is not a backup of the VORANTIK database.").arg(file);
    return {};
}

} // namespace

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

ToolCommand pgRestoreCommand(const Settings &settings, const ServerAddress &server, const QString &file)
{
    // One transaction: a file that fails half-way leaves the database as it was.
    ToolCommand c = toolCommand("pg_restore",
                                {"--clean", "--if-exists", "--exit-on-error", "--single-transaction",
                                 "--no-owner", "--verbose", "--no-password"},
                                settings, server);
    c.arguments << QFileInfo(file).absoluteFilePath();
    return c;
}

ToolCommand vacuumAnalyzeCommand(const Settings &settings, const ServerAddress &server)
{
    return toolCommand("vacuumdb", {"--analyze", "--no-password"}, settings, server);
}

PostgresRestore::PostgresRestore(Settings settings) : RestoreEngine(std::move(settings)) {}

PostgresRestore::~PostgresRestore()
{
    if (isRunning()) {
        // The tool works in one transaction: ending it leaves the database as it was.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    disconnectServer();
}

QStringList PostgresRestore::servers() const
{
    QStringList out;
    ServerAddress own{m_settings.host.isEmpty() ? QStringLiteral("localhost") : m_settings.host,
                      m_settings.port};
    out << serverText(own);
    for (const QString &s : m_settings.servers)
        if (!out.contains(s))
            out << s;
    return out;
}

QString PostgresRestore::databaseName() const
{
    return m_settings.name;
}

QString PostgresRestore::connectServer(const QString &server)
{
    disconnectServer();
    if (!parseServer(server, &m_server))
        return QStringLiteral("\"%1\" is not a server name.").arg(server.trimmed());
    if (!QSqlDatabase::isDriverAvailable("QPSQL"))
        return QStringLiteral("The database driver QPSQL is not installed.");
    const QString problem = openServer();
    if (!problem.isEmpty())
        disconnectServer();
    return problem;
}

QString PostgresRestore::openServer()
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", AdminConnection);
    m_connection = AdminConnection;
    db.setHostName(m_server.host);
    if (const int port = m_server.port ? m_server.port : m_settings.port)
        db.setPort(port);
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    // The server's maintenance database: the restore holds no session on the database it replaces.
    db.setDatabaseName("postgres");
    db.setConnectOptions("connect_timeout=10");
    if (!db.open())
        return ConnectionFailure::explain(Kolvet::failureTarget(m_settings, m_server.host, m_server.port),
                                          db.lastError().text());
    QSqlQuery q(db);
    q.prepare("SELECT COUNT(*) FROM pg_database WHERE datname = ?");
    q.addBindValue(m_settings.name);
    if (!q.exec() || !q.next())
        return q.lastError().text();
    if (q.value(0).toInt() == 0)
        return ConnectionFailure::databaseMissing(
            Kolvet::failureTarget(m_settings, m_server.host, m_server.port), m_settings.name);
    q.prepare("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()");
    q.addBindValue(m_settings.name);
    m_sessions = q.exec() && q.next() ? q.value(0).toInt() : 0;
    return {};
}

void PostgresRestore::disconnectServer()
{
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

QString PostgresRestore::checkBackup(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return QStringLiteral("The backup file %1 does not exist.").arg(file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("The backup file %1 cannot be read: %2").arg(file, f.errorString());
    if (f.read(5) != "PGDMP")
        return QStringLiteral("The file %1 is not a backup of the VORANTIK database.").arg(file);
    f.close();
    const QString program = toolPath("pg_restore");
    if (program.isEmpty())
        return toolMissing("pg_restore");
    // The archive's table of contents: a damaged or foreign archive shows here, before anything is touched.
    QProcess p;
    p.start(program, {"--list", QFileInfo(file).absoluteFilePath()});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("The backup file %1 cannot be read by pg_restore.").arg(file);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("The backup file %1 is damaged:\n%2")
            .arg(file, QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    static const QRegularExpression schemaTable(QStringLiteral("\\bTABLE \\S+ vorantik_schema\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (!schemaTable.match(QString::fromLocal8Bit(p.readAllStandardOutput())).hasMatch())
        return QStringLiteral("The file %1 is not a backup of the VORANTIK database.").arg(file);
    int version = 0;
    if (const QString problem = backupSchemaVersion(program, file, &version); !problem.isEmpty())
        return problem;
    return schemaProblem(file, version);
}

QString PostgresRestore::checkNotInUse()
{
    // Sessions on the database are ended when the restore starts; the question says how many.
    return {};
}

QString PostgresRestore::confirmText(const QString &file) const
{
    return QStringLiteral(
               "RESTORE DATABASE %1\nSERVER : %2\nFROM : %3\n\n"
               "The database is replaced by the backup; whatever was entered after the backup was made "
               "is lost.\n%4 session(s) using the database will be ended, VORANTIK's own included.\n"
               "Do you want to restore the database?")
        .arg(m_settings.name, serverText(m_server), file)
        .arg(m_sessions);
}

bool PostgresRestore::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void PostgresRestore::fail(const QString &problem)
{
    emit output(problem);
    emit finished(false, QStringLiteral("RESTORE DATABASE FAILED\n\n%1").arg(problem));
}

QString PostgresRestore::endSessions()
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? AND pid <> "
              "pg_backend_pid()");
    q.addBindValue(m_settings.name);
    if (!q.exec())
        return q.lastError().text();
    int ended = 0;
    while (q.next())
        ended += q.value(0).toBool() ? 1 : 0;
    emit output(QStringLiteral("Sessions ended: %1").arg(ended));
    return {};
}

void PostgresRestore::start(const QString &file)
{
    if (m_connection.isEmpty()) {
        fail(QStringLiteral("The server is not connected."));
        return;
    }
    const ToolCommand command = pgRestoreCommand(m_settings, m_server, file);
    if (command.program.isEmpty()) {
        disconnectServer();
        fail(toolMissing("pg_restore"));
        return;
    }
    const QString endError = endSessions();
    disconnectServer();
    if (!endError.isEmpty()) {
        fail(QStringLiteral(
                 "The sessions using the database cannot be ended:\n%1\n\nThe database was not changed.")
                 .arg(endError));
        return;
    }

    m_analysing = false;
    runTool(command);
}

void PostgresRestore::runTool(const ToolCommand &command)
{
    if (m_process)
        m_process->deleteLater();
    m_toolLines.clear();
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setProcessEnvironment(command.environment);
    connect(m_process, &QProcess::readyReadStandardOutput, this, [this] {
        const QString text = QString::fromLocal8Bit(m_process->readAllStandardOutput());
        m_toolLines << text.split('\n', Qt::SkipEmptyParts);
        if (m_toolLines.size() > 200)
            m_toolLines = m_toolLines.mid(m_toolLines.size() - 200);
        emit output(text.trimmed());
    });
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        toolFinished(exitCode, status != QProcess::NormalExit);
    });
    connect(m_process, &QProcess::errorOccurred, this, [this, tool = QFileInfo(command.program).fileName()](
                                                           QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        if (m_analysing)
            statisticsNotGathered(m_process->errorString());
        else
            fail(QStringLiteral("%1 cannot be started: %2").arg(tool, m_process->errorString()));
    });
    emit output(QStringLiteral("%1 %2").arg(QFileInfo(command.program).fileName(), command.arguments.join(' ')));
    m_process->start(command.program, command.arguments);
}

// The restore stands; only the planner's figures are missing, and the server's own vacuum gathers them later.
void PostgresRestore::statisticsNotGathered(const QString &why)
{
    emit output(QStringLiteral("The statistics of the restored database were not gathered (%1); the server "
                               "gathers them in time.")
                    .arg(why));
    emit finished(true, SuccessText);
}

void PostgresRestore::toolFinished(int exitCode, bool crashed)
{
    if (m_analysing) {
        if (!crashed && exitCode == 0)
            emit finished(true, SuccessText);
        else
            statisticsNotGathered(m_toolLines.mid(qMax(0, m_toolLines.size() - 2)).join(' ').trimmed());
        return;
    }
    if (!crashed && exitCode == 0) {
        // A restored database has no statistics and no hint bits: without this, its first statements run
        // many times slower than they will later (a picker's first run in seconds).
        const ToolCommand vacuum = vacuumAnalyzeCommand(m_settings, m_server);
        if (vacuum.program.isEmpty()) {
            statisticsNotGathered(toolMissing("vacuumdb"));
            return;
        }
        m_analysing = true;
        runTool(vacuum);
        return;
    }
    QStringList errors;
    for (const QString &line : std::as_const(m_toolLines))
        if (line.contains("error", Qt::CaseInsensitive) || line.contains("fatal", Qt::CaseInsensitive))
            errors << line.trimmed();
    const QString detail = errors.isEmpty() ? m_toolLines.mid(qMax(0, m_toolLines.size() - 5)).join('\n')
                                            : errors.mid(0, 5).join('\n');
    emit finished(false,
                  QStringLiteral("RESTORE DATABASE FAILED\n\npg_restore ended with code %1.\n%2\n\n"
                                 "The restore was rolled back: the database holds what it held before.")
                      .arg(crashed ? -1 : exitCode)
                      .arg(detail));
}

} // namespace Kolvet
