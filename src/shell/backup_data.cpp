#include "shell/backup_data.h"

#include "core/db.h"
#include "core/userfile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>

namespace Backup {

static QString dbnameConninfo(const QString &name)
{
    QString v = name;
    v.replace('\\', "\\\\").replace('\'', "\\'");
    return QStringLiteral("dbname='%1'").arg(v);
}

ToolCommand pgDumpCommand(const AppSettings::DatabaseSettings &s, const QString &file)
{
    ToolCommand c;
    c.program = QStandardPaths::findExecutable("pg_dump");
    c.arguments << "--format=custom"
                << "--no-password";
    if (!s.host.isEmpty())
        c.arguments << "--host=" + s.host;
    if (s.port)
        c.arguments << "--port=" + QString::number(s.port);
    if (!s.user.isEmpty())
        c.arguments << "--username=" + s.user;
    // The schema the program works in, taken as a name (quoted), not as a pattern.
    if (!s.schema.isEmpty())
        c.arguments << "--schema=\"" + QString(s.schema).remove('"') + "\"";
    c.arguments << "--file=" + file << "--dbname=" + dbnameConninfo(s.name);
    c.environment = QProcessEnvironment::systemEnvironment();
    if (!s.password.isEmpty())
        c.environment.insert("PGPASSWORD", s.password);
    return c;
}

// pg_dump writes into the part itself, the descriptor left open for it: a name would be walked again.
static QString runPgDump(const AppSettings::DatabaseSettings &s, int part)
{
    const ToolCommand c = pgDumpCommand(s, QStringLiteral("/proc/self/fd/%1").arg(part));
    if (c.program.isEmpty())
        return QStringLiteral("The PostgreSQL tool pg_dump is not installed on this computer.");
    QProcess p;
    p.setProcessEnvironment(c.environment);
    p.setChildProcessModifier([part] { ::fcntl(part, F_SETFD, 0); });
    p.start(c.program, c.arguments);
    if (!p.waitForStarted())
        return QStringLiteral("pg_dump cannot be started: %1").arg(p.errorString());
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("pg_dump failed:\n%1")
            .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return {};
}

QString writeBackup(const QSqlDatabase &db, const AppSettings::DatabaseSettings &s, const QString &file)
{
    if (file.trimmed().isEmpty())
        return QStringLiteral("No backup file was chosen.");
    const QFileInfo target(file);
    if (target.exists() && !target.isFile())
        return QStringLiteral("%1 is not a file.").arg(file);
    if (!target.absoluteDir().exists())
        return QStringLiteral("The folder %1 does not exist.").arg(target.absolutePath());

    // The backup is made beside the file its name leads to and renamed over it only when complete
    // (UserFile), so a failed backup never spoils an earlier one. It is readable by its owner only: it holds
    // every record.
    UserFile out(file);
    out.setOwnerOnly();
    if (!out.create() || !out.closePart())
        return out.errorText();
    const QString part = out.partPath();
    const int partFd = out.partDescriptor();
    QString problem;
    qint64 needed = 0; // the backup's size, where known before it is written
    if (Db::isSqlite(db)) {
        if (Db::inTransaction(db))
            problem = QStringLiteral("A transaction is open on the database.");
        else {
            try {
                // VACUUM INTO writes the pages in use, whole.
                needed = Db::scalar(db, "SELECT (page_count - freelist_count) * page_size FROM "
                                        "pragma_page_count(), pragma_freelist_count(), pragma_page_size()")
                             .toLongLong();
                Db::exec(db, "VACUUM INTO ?", {part});
            } catch (const DbError &e) {
                problem = e.text();
            }
        }
    } else if (s.driver == "QODBC") {
        // pg_dump speaks to the server itself: it is given the server, port and database the data source
        // names.
        AppSettings::DatabaseSettings pg;
        if (!Db::isPostgres(db))
            problem =
                QStringLiteral("The ODBC data source %1 does not name a PostgreSQL database. Back up that "
                               "database with its own server's tools.")
                    .arg(s.name);
        else if (AppSettings::postgresOfDataSource(s, &pg, &problem))
            problem = runPgDump(pg, partFd);
    } else if (Db::isPostgres(db)) {
        problem = runPgDump(s, partFd);
    } else {
        problem = QStringLiteral("This database cannot be backed up by VORANTIK.");
    }
    // A tool that stopped because the backup's disk refused it more is told as the disk full.
    if (!problem.isEmpty()) {
        out.fail(problem, needed);
        return out.errorText();
    }
    return out.commit() ? QString() : out.errorText();
}

} // namespace Backup
