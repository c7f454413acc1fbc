// The restore's steps on a PostgreSQL server: reaching the server, reading the backup before the question
// (an archive's table of contents and schema record, or an SQLite backup's check), the question itself,
// ending the other sessions, and the restore proper -- pg_restore in one transaction, the other-schema
// load run by psql, or the SQLite move on a thread of its own -- ending with VACUUM (ANALYZE) of the
// office's tables. Each step leaves the database as it was until the one transaction commits.
#include "postgres_restore.h"

#include "archive_load.h"
#include "core/connectionfailure.h"
#include "core/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace Kolvet {

namespace {

const char *AdminConnection = "kolvet_admin";

// The schema record the archive holds for the office of the schema, read as the rows pg_restore would load,
// without touching a database.
QString backupSchemaVersion(const QString &program, const QString &file, const QString &schema, int *version)
{
    QProcess p;
    endsWithProgram(p);
    p.start(program, {"--data-only", "--schema=" + schema, "--table=vorantik_schema", "--file=-",
                      QFileInfo(file).absoluteFilePath()});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("The backup file %1 is damaged:\n%2")
            .arg(file, QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    }
    // The rows as COPY writes them, or as INSERTs (pg_dump --inserts or --column-inserts, with one row or
    // several to a statement): the schema number stands first in each.
    static const QRegularExpression insertedRow(
        QStringLiteral("^(?:INSERT INTO \\S+ (?:\\([^)]*\\) )?VALUES ?)?\\t?\\((\\d+),"));
    bool inRows = false;
    *version = 0;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("COPY ")) {
            inRows = true;
        } else if (inRows && line == "\\.") {
            inRows = false;
        } else if (inRows) {
            *version = qMax(*version, line.section('\t', 0, 0).toInt());
        } else if (const QRegularExpressionMatch m = insertedRow.match(line); m.hasMatch()) {
            *version = qMax(*version, m.captured(1).toInt());
        }
    }
    if (*version == 0)
        return QStringLiteral("The file %1 is not a backup of the VORANTIK database.").arg(file);
    return {};
}

} // namespace

PostgresRestore::PostgresRestore(Settings settings) : RestoreEngine(std::move(settings)) {}

PostgresRestore::~PostgresRestore()
{
    stop();
    disconnectServer();
}

void PostgresRestore::stop()
{
    if (m_copy) {
        // The copy works in one transaction: stopped before its COMMIT, it leaves the database as it was.
        m_control->stop();
        m_copy->wait();
        delete m_copy;
        m_copy = nullptr;
    }
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // The tool works in one transaction: ending it leaves the database as it was.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

QString PostgresRestore::stopQuestion()
{
    if (m_copy && m_control->hold() != MoveControl::Stage::Copying)
        return QStringLiteral(
                   "The office was moved into the database %1; only its statistics are still being "
                   "gathered. Stop it?\nThe office stays moved, and VORANTIK gathers the statistics "
                   "at its next start.")
            .arg(m_settings.name);
    if (m_step == Step::Analysing)
        return QStringLiteral(
                   "The backup was restored into the database %1; only its statistics are still being "
                   "gathered. Stop it?\nThe database stays restored, and VORANTIK gathers the statistics "
                   "at its next start.")
            .arg(m_settings.name);
    return RestoreEngine::stopQuestion();
}

void PostgresRestore::resume()
{
    if (m_control)
        m_control->release();
}

void PostgresRestore::stopCheck()
{
    m_checkStop = true;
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
    m_sessions = otherSessions(db, m_settings.name);
    // Read after the sessions were listed: this short session on the database is not one of them.
    m_schema.clear();
    if (const QString problem = officeSchema(target(), &m_schema, &m_schemaExists); !problem.isEmpty()) {
        m_schema.clear();
        return QStringLiteral("The database %1 on the server %2 cannot be read:\n%3")
            .arg(m_settings.name, serverText(m_server), problem);
    }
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

PgTarget PostgresRestore::target() const
{
    PgTarget t{m_server.host, m_server.port ? m_server.port : m_settings.port, m_settings.user,
               m_settings.password, m_settings.name};
    t.schema = m_settings.schema;
    return t;
}

QString PostgresRestore::checkBackup(const QString &file)
{
    m_sqliteBackup = false;
    m_replaced.clear();
    m_documents.clear();
    if (!QFileInfo(file).isFile())
        return QStringLiteral("The backup file %1 does not exist.").arg(file);
    if (isSqliteFile(file))
        return checkSqliteBackup(file);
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
    endsWithProgram(p);
    p.start(program, {"--list", QFileInfo(file).absoluteFilePath()});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("The backup file %1 cannot be read by pg_restore.").arg(file);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("The backup file %1 is damaged:\n%2")
            .arg(file, QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    if (const QString problem = chooseArchiveSchema(file, QString::fromUtf8(p.readAllStandardOutput()));
        !problem.isEmpty())
        return problem;
    int version = 0;
    if (const QString problem = backupSchemaVersion(program, file, m_archiveSchema, &version);
        !problem.isEmpty())
        return problem;
    m_archiveVersion = version;
    if (const QString problem = schemaProblem(file, version); !problem.isEmpty())
        return problem;
    // What the restore replaces, for the question: a schema not made yet holds nothing.
    if (m_schemaExists)
        if (QString problem = targetRows(target(), {}, &m_replaced);
            !problem.isEmpty() || !(problem = officeDocuments(target(), &m_documents)).isEmpty())
            return QStringLiteral("The database %1 on the server %2 cannot be read:\n%3")
                .arg(m_settings.name, serverText(m_server), problem);
    return {};
}

// The schema of the archive whose office is restored, from the archive's table of contents: the one of the
// office's own name, else the only one. An archive of a whole database may hold several offices.
QString PostgresRestore::chooseArchiveSchema(const QString &file, const QString &contents)
{
    static const QRegularExpression schemaTable(
        QStringLiteral("^\\d+; \\d+ \\d+ TABLE (?!DATA )(.+) vorantik_schema(?: \\S*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QStringList schemas;
    for (auto it = schemaTable.globalMatch(contents); it.hasNext();)
        schemas << it.next().captured(1);
    m_archiveSchema.clear();
    if (schemas.isEmpty())
        return QStringLiteral("The file %1 is not a backup of the VORANTIK database.").arg(file);
    if (schemas.contains(schema()))
        m_archiveSchema = schema();
    else if (schemas.size() == 1)
        m_archiveSchema = schemas.first();
    else
        return QStringLiteral(
                   "The backup file %1 holds the offices of the schemas %2, and none of them is the "
                   "schema %3 that is restored: it cannot tell which one to restore.")
            .arg(file, schemas.join(", "), schema());
    return {};
}

// A backup that "&BACKUP DATABASE" wrote on SQLite: an office moving its books to the server.
QString PostgresRestore::checkSqliteBackup(const QString &file)
{
    m_backup = {};
    m_replaced.clear();
    m_documents.clear();
    if (const QString problem = readSqliteBackup(file, &m_backup, m_checkStop); !problem.isEmpty())
        return problem;
    if (QString problem = targetRows(target(), m_backup, &m_replaced);
        !problem.isEmpty() || !(problem = officeDocuments(target(), &m_documents)).isEmpty())
        return QStringLiteral("The database %1 on the server %2 cannot be read:\n%3")
            .arg(m_settings.name, serverText(m_server), problem);
    m_sqliteBackup = true;
    return {};
}

QString PostgresRestore::checkNotInUse()
{
    // Sessions on the database are ended when the restore starts; the question says how many.
    return {};
}

// The office's documents, one kind a line.
static QString documentLines(const QList<DocumentCount> &documents)
{
    QString lines;
    for (const DocumentCount &d : documents)
        lines += QStringLiteral("\n    %1: %2").arg(d.kind).arg(d.count);
    return lines;
}

// The tables that hold rows, most first: the first eleven by name, the rest as one line.
static QString tableLines(const QList<TableRows> &tables)
{
    QString lines;
    const int shown = tables.size() > 12 ? 11 : int(tables.size());
    for (int i = 0; i < shown; ++i)
        lines += QStringLiteral("\n    %1: %2 row(s)").arg(tables.at(i).table).arg(tables.at(i).rows);
    if (shown < tables.size()) {
        qint64 rest = 0;
        for (int i = shown; i < tables.size(); ++i)
            rest += tables.at(i).rows;
        lines +=
            QStringLiteral("\n    and %1 other table(s): %2 row(s)").arg(tables.size() - shown).arg(rest);
    }
    return lines;
}

QString PostgresRestore::confirmText(const QString &file) const
{
    QString what;
    if (!m_sqliteBackup) {
        what =
            m_replaced.isEmpty()
                ? QStringLiteral("The backup is restored into the schema %1 of this PostgreSQL database in "
                                 "one transaction.\nThe schema %1 holds no office data.")
                      .arg(schema())
                : QStringLiteral("The office in the schema %1 is replaced by the backup; whatever was "
                                 "entered after the backup was made is lost.")
                      .arg(schema());
        if (!m_documents.isEmpty())
            what += QStringLiteral("\nIts documents now:") + documentLines(m_documents);
        if (m_archiveSchema != schema())
            what +=
                QStringLiteral("\nThe backup was made of the office in the schema %1.").arg(m_archiveSchema);
    } else {
        what = QStringLiteral("The SQLite backup (schema %1) is copied into the schema %2 of this PostgreSQL "
                              "database, every table in one transaction.")
                   .arg(m_backup.schema)
                   .arg(schema());
        // The office's documents first, in the words of its lists; then the rows of the other tables
        // (registers, masters, menus), which the backup replaces too.
        QList<TableRows> rest;
        for (const TableRows &t : m_replaced)
            if (m_documents.isEmpty() || !documentTables().contains(t.table.toUpper()))
                rest << t;
        qint64 total = 0;
        for (const TableRows &t : std::as_const(rest))
            total += t.rows;
        if (m_replaced.isEmpty()) {
            what += QStringLiteral("\nThe schema %1 holds no office data.").arg(schema());
        } else if (m_documents.isEmpty()) {
            what +=
                QStringLiteral("\nThe schema %1 holds %2 row(s) in %3 table(s), which the backup replaces:")
                    .arg(schema())
                    .arg(total)
                    .arg(rest.size()) +
                tableLines(rest);
        } else {
            what +=
                QStringLiteral("\nThe schema %1 holds an office, which the backup replaces. Its documents:")
                    .arg(schema()) +
                documentLines(m_documents);
            if (!rest.isEmpty())
                what +=
                    QStringLiteral("\nBesides them, %1 row(s) in %2 table(s):").arg(total).arg(rest.size()) +
                    tableLines(rest);
        }
    }
    QString sessions;
    if (!m_sessions.isEmpty()) {
        sessions = QStringLiteral("%1 session(s) using the database will be ended, VORANTIK's own included:")
                       .arg(m_sessions.size());
        const int shown = m_sessions.size() > 20 ? 19 : int(m_sessions.size());
        for (int i = 0; i < shown; ++i)
            sessions += "\n    " + sessionText(m_sessions.at(i));
        if (shown < m_sessions.size())
            sessions += QStringLiteral("\n    and %1 more").arg(m_sessions.size() - shown);
        sessions += '\n';
    }
    return QStringLiteral("RESTORE DATABASE %1\nSCHEMA : %2\nSERVER : %3\nFROM : %4\n\n%5\n%6"
                          "Do you want to restore the database?")
        .arg(m_settings.name, schema(), serverText(m_server), file, what, sessions);
}

bool PostgresRestore::isRunning() const
{
    return (m_process && m_process->state() != QProcess::NotRunning) || m_copy;
}

void PostgresRestore::fail(const QString &problem)
{
    emit output(problem);
    emit finished(false, QStringLiteral("RESTORE DATABASE FAILED\n\n%1").arg(problem));
}

// Ends the database's other sessions and lets the server go; false, said, when they cannot be ended.
bool PostgresRestore::sessionsEnded()
{
    const QString endError = endSessions();
    disconnectServer();
    if (endError.isEmpty())
        return true;
    fail(QStringLiteral(
             "The sessions using the database cannot be ended:\n%1\n\nThe database was not changed.")
             .arg(endError));
    return false;
}

QString PostgresRestore::endSessions()
{
    int ended = 0;
    if (const QString problem =
            endOtherSessions(QSqlDatabase::database(m_connection, false), m_settings.name, &ended);
        !problem.isEmpty())
        return problem;
    emit output(QStringLiteral("Sessions ended: %1").arg(ended));
    return {};
}

// The restore from an archive, read top to bottom: into the archive's own schema pg_restore restores it in
// one transaction (Step::Restoring); into another schema, or one not made yet, pg_restore first writes the
// archive's rows as statements (Step::Scripting), then the sessions are ended and psql runs the script in one
// transaction (Step::Loading). Either way the statistics are gathered last (Step::Analysing). Each tool's end
// goes to toolFinished, which says what follows it. An SQLite backup takes the move instead (startCopy).
void PostgresRestore::start(const QString &file)
{
    if (m_connection.isEmpty()) {
        fail(QStringLiteral("The server is not connected."));
        return;
    }
    if (m_sqliteBackup) {
        startCopy(file);
        return;
    }
    if (m_archiveSchema != schema() || !m_schemaExists) {
        startScript(file);
        return;
    }
    const ToolCommand command = pgRestoreCommand(m_settings, m_server, file, m_archiveSchema);
    if (command.program.isEmpty()) {
        disconnectServer();
        fail(toolMissing("pg_restore"));
        return;
    }
    if (!sessionsEnded())
        return;
    m_step = Step::Restoring;
    runTool(command);
}

// pg_restore writes the statements without touching the database; only once they are all written are the
// sessions ended and the statements run.
void PostgresRestore::startScript(const QString &file)
{
    for (const char *tool : {"pg_restore", "psql"}) {
        if (toolPath(tool).isEmpty()) {
            disconnectServer();
            fail(toolMissing(tool));
            return;
        }
    }
    QString problem;
    try {
        m_script = std::make_unique<ArchiveLoad>(m_archiveSchema, schema(), m_archiveVersion);
        problem = m_script->open(QDir::tempPath());
    } catch (const DbError &e) {
        problem = e.text();
    }
    if (!problem.isEmpty()) {
        m_script.reset();
        disconnectServer();
        fail(QStringLiteral("The statements of the restore cannot be written: %1\n\nThe database was not "
                            "changed.")
                 .arg(problem));
        return;
    }
    emit output(QStringLiteral("The office of the schema %1 in the backup is restored into the schema %2.")
                    .arg(m_archiveSchema, schema()));
    m_step = Step::Scripting;
    runTool(pgRestoreScriptCommand(file, m_archiveSchema, m_script->tables()));
}

// The script is whole: checked, then the sessions ended and the script given to psql.
void PostgresRestore::scriptWritten()
{
    m_script->write(m_process->readAllStandardOutput());
    if (const QString problem = m_script->finish(); !problem.isEmpty()) {
        m_script.reset();
        disconnectServer();
        fail(QStringLiteral("The statements of the restore cannot be written: %1\n\nThe database was not "
                            "changed.")
                 .arg(problem));
        return;
    }
    if (!sessionsEnded()) {
        m_script.reset();
        return;
    }
    m_step = Step::Loading;
    runTool(psqlScriptCommand(m_settings, m_server, m_script->readPath()));
    // psql holds the script now; the program's hold on it goes, so that the file goes when psql ends.
    m_script.reset();
}

// What follows the end of each step's tool.
void PostgresRestore::toolFinished(int exitCode, bool crashed)
{
    const bool succeeded = !crashed && exitCode == 0;
    switch (m_step) {
    case Step::Scripting:
        if (succeeded) {
            scriptWritten();
            return;
        }
        // Nothing was run on the database: the sessions are still on it.
        m_script.reset();
        disconnectServer();
        break;
    case Step::Restoring:
    case Step::Loading:
        // The step that commits: pg_restore and psql each run with --single-transaction, so their COMMIT
        // is the tool's last statement, and a tool that ended otherwise leaves the database as it was.
        if (succeeded) {
            analyse();
            return;
        }
        break;
    case Step::Analysing:
        if (succeeded)
            emit finished(true, SuccessText);
        else
            statisticsNotGathered(m_toolLines.mid(qMax(0, m_toolLines.size() - 2)).join(' ').trimmed());
        return;
    case Step::None:
        return;
    }
    QStringList errors;
    for (const QString &line : std::as_const(m_toolLines))
        if (line.contains("error", Qt::CaseInsensitive) || line.contains("fatal", Qt::CaseInsensitive))
            errors << line.trimmed();
    const QString detail = errors.isEmpty() ? m_toolLines.mid(qMax(0, m_toolLines.size() - 5)).join('\n')
                                            : errors.mid(0, 5).join('\n');
    emit finished(false,
                  QStringLiteral("RESTORE DATABASE FAILED\n\n%1 ended with code %2.\n%3\n\n"
                                 "The restore was rolled back: the database holds what it held before.")
                      .arg(QFileInfo(m_process->program()).fileName())
                      .arg(crashed ? -1 : exitCode)
                      .arg(detail));
}

// A restored database has no statistics and no hint bits: without this, its first statements run many times
// slower than they will later (a picker's first run in seconds). Only the office's tables: the server's own
// catalogues are vacuumed by the server, and a login that is not the superuser would be told so a dozen
// times.
void PostgresRestore::analyse()
{
    QStringList tables;
    PgTarget office = target();
    office.schema = schema();
    if (const QString problem = vacuumableTables(office, &tables); !problem.isEmpty()) {
        statisticsNotGathered(problem);
        return;
    }
    if (tables.isEmpty()) {
        emit finished(true, SuccessText);
        return;
    }
    const ToolCommand vacuum = vacuumAnalyzeCommand(m_settings, m_server, tables);
    if (vacuum.program.isEmpty()) {
        statisticsNotGathered(toolMissing("vacuumdb"));
        return;
    }
    m_step = Step::Analysing;
    runTool(vacuum);
}

// The restore stands; only the planner's figures are missing, and the server's own vacuum gathers them later.
void PostgresRestore::statisticsNotGathered(const QString &why)
{
    emit output(QStringLiteral("The statistics of the restored database were not gathered (%1); the server "
                               "gathers them in time.")
                    .arg(why));
    emit finished(true, SuccessText);
}

void PostgresRestore::runTool(const ToolCommand &command)
{
    if (m_process)
        m_process->deleteLater();
    m_toolLines.clear();
    m_process = new QProcess(this);
    endsWithProgram(*m_process);
    if (!command.input.isEmpty())
        m_process->setStandardInputFile(command.input);
    // The statements pg_restore writes go to the script, its messages to the log.
    m_process->setProcessChannelMode(m_step == Step::Scripting ? QProcess::SeparateChannels
                                                               : QProcess::MergedChannels);
    m_process->setProcessEnvironment(command.environment);
    auto said = [this](const QByteArray &bytes) {
        const QString text = QString::fromLocal8Bit(bytes);
        m_toolLines << text.split('\n', Qt::SkipEmptyParts);
        if (m_toolLines.size() > 200)
            m_toolLines = m_toolLines.mid(m_toolLines.size() - 200);
        emit output(text.trimmed());
    };
    connect(m_process, &QProcess::readyReadStandardOutput, this, [this, said] {
        if (m_step == Step::Scripting)
            m_script->write(m_process->readAllStandardOutput());
        else
            said(m_process->readAllStandardOutput());
    });
    connect(m_process, &QProcess::readyReadStandardError, this,
            [this, said] { said(m_process->readAllStandardError()); });
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        toolFinished(exitCode, status != QProcess::NormalExit);
    });
    connect(m_process, &QProcess::errorOccurred, this,
            [this, tool = QFileInfo(command.program).fileName()](QProcess::ProcessError e) {
                if (e != QProcess::FailedToStart)
                    return;
                // A tool that never ran ends its step: nothing was changed, but for the statistics.
                if (m_step == Step::Analysing) {
                    statisticsNotGathered(m_process->errorString());
                    return;
                }
                if (m_step == Step::Scripting)
                    disconnectServer();
                fail(QStringLiteral("%1 cannot be started: %2").arg(tool, m_process->errorString()));
            });
    // The tables a vacuum is given are counted, not listed.
    QStringList shown;
    int tables = 0;
    for (const QString &a : command.arguments) {
        if (a.startsWith("--table="))
            ++tables;
        else
            shown << a;
    }
    if (tables)
        shown << QStringLiteral("(%1 tables)").arg(tables);
    emit output(QStringLiteral("%1 %2").arg(QFileInfo(command.program).fileName(), shown.join(' ')));
    m_process->start(command.program, command.arguments);
}

void PostgresRestore::startCopy(const QString &file)
{
    if (!sessionsEnded())
        return;
    emit output(
        QStringLiteral("Copying the SQLite backup %1 into the database %2 ...").arg(file, m_settings.name));
    m_control = std::make_unique<MoveControl>();
    const PgTarget t = target();
    m_copy = QThread::create([this, file, t, control = m_control.get()] {
        auto progress = [this](const QString &text) {
            QMetaObject::invokeMethod(
                this, [this, text] { emit output(text); }, Qt::QueuedConnection);
        };
        QStringList tables;
        const QString problem = copySqliteBackup(file, t, progress, *control, &tables);
        QString statistics;
        if (problem.isEmpty() && !control->stopped()) {
            progress(QStringLiteral("Gathering the statistics of the restored tables ..."));
            statistics = vacuumTables(t, tables, *control);
        }
        QMetaObject::invokeMethod(
            this,
            [this, problem, statistics] {
                // Stopped meanwhile: the window that asked has gone and hears nothing more.
                if (!m_copy)
                    return;
                m_copy->wait();
                delete m_copy;
                m_copy = nullptr;
                if (!problem.isEmpty()) {
                    emit output(problem);
                    emit finished(false,
                                  QStringLiteral("RESTORE DATABASE FAILED\n\n%1\n\nThe restore was "
                                                 "rolled back: the database holds what it held before.")
                                      .arg(problem));
                } else if (!statistics.isEmpty()) {
                    statisticsNotGathered(statistics);
                } else {
                    emit finished(true, SuccessText);
                }
            },
            Qt::QueuedConnection);
    });
    m_copy->start();
}

} // namespace Kolvet
