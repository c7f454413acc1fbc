#include "common/ownserver.h"

#include "common/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QThread>
#include <QVersionNumber>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace {

// The bin folder of the newest PostgreSQL installed, as scripts/pg-test-server finds it.
QString newestServerBin()
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QString best;
    QVersionNumber bestVersion;
    for (const QString &v : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QVersionNumber n = QVersionNumber::fromString(v);
        if (QFile::exists(root.filePath(v + "/bin/pg_ctl")) && (best.isEmpty() || n > bestVersion)) {
            best = root.filePath(v + "/bin");
            bestVersion = n;
        }
    }
    return best;
}

int freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The keys of the ODBC data source the run's tests use, as unixODBC finds it.
QList<QPair<QString, QString>> dataSourceKeys(const QString &name)
{
    QStringList files;
    if (qEnvironmentVariableIsSet("ODBCINI"))
        files << qEnvironmentVariable("ODBCINI");
    files << QDir::home().filePath(".odbc.ini");
    if (qEnvironmentVariableIsSet("ODBCSYSINI"))
        files << QDir(qEnvironmentVariable("ODBCSYSINI")).filePath("odbc.ini");
    files << QStringLiteral("/etc/odbc.ini");
    for (const QString &f : std::as_const(files)) {
        if (!QFile::exists(f))
            continue;
        QSettings ini(f, QSettings::IniFormat);
        if (!ini.childGroups().contains(name))
            continue;
        ini.beginGroup(name);
        QList<QPair<QString, QString>> out;
        for (const QString &key : ini.childKeys())
            out.append({key, ini.value(key).toString()});
        return out;
    }
    return {};
}

} // namespace

OwnServer::OwnServer() : m_bin(newestServerBin()), m_port(freePort())
{
    if (m_bin.isEmpty()) {
        m_error = QStringLiteral("no PostgreSQL server programs are installed under /usr/lib/postgresql");
        return;
    }
    if (!m_dir.isValid() || !m_port) {
        m_error = QStringLiteral("no folder or port for a server of its own");
        return;
    }
    // The server runs as postgres when the tests run as root, as scripts/pg-test-server runs the run's.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther);
    QDir(m_dir.path()).mkdir("sock");
    if (getuid() == 0) {
        const passwd *pg = getpwnam("postgres");
        for (const QString &path : {m_dir.path(), m_dir.filePath("sock")})
            if (!pg || chown(QFile::encodeName(path).constData(), pg->pw_uid, pg->pw_gid) != 0) {
                m_error = QStringLiteral("the folder of the server cannot be given to the user postgres");
                return;
            }
    }
    const QString data = m_dir.filePath("data");
    m_options = QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off "
                               "-c autovacuum=off -c max_connections=40")
                    .arg(m_port)
                    .arg(m_dir.filePath("sock"));
    if (!run({m_bin + "/initdb", "-D", data, "-A", "trust", "-U", "postgres", "-E", "UTF8",
              "--locale=C.UTF-8", "-N"},
             &m_error) ||
        !start(&m_error)) {
        QFile log(m_dir.filePath("server.log"));
        if (log.open(QIODevice::ReadOnly))
            m_error += '\n' + QString::fromLocal8Bit(log.readAll()).trimmed();
        return;
    }
    if (!run({m_bin + "/createdb", "-h", "127.0.0.1", "-p", QString::number(m_port), "-U", "postgres",
              "vorantik_test"},
             &m_error))
        return;
    if (!TestDb::usingOdbc()) {
        m_pg = std::make_unique<ScopedEnv>(
            "VORANTIK_TEST_PG",
            QStringLiteral("host=127.0.0.1 port=%1 user=postgres dbname=vorantik_test").arg(m_port).toUtf8());
        return;
    }
    // The run's data source, its server and database changed.
    const QString name = qEnvironmentVariable("VORANTIK_TEST_ODBC").trimmed();
    const auto keys = dataSourceKeys(name);
    if (keys.isEmpty()) {
        m_error = QStringLiteral("the ODBC data source %1 is not found").arg(name);
        return;
    }
    QFile ini(m_dir.filePath("odbc.ini"));
    if (!ini.open(QIODevice::WriteOnly)) {
        m_error = ini.errorString();
        return;
    }
    // A name of its own: the driver manager keeps what it read of a data source for the run.
    const QString own = QStringLiteral("VORANTIK_OWN_%1").arg(m_port);
    QByteArray text = '[' + own.toUtf8() + "]\n";
    for (const auto &[key, value] : keys) {
        const QString k = key.toLower();
        if (k != "servername" && k != "port" && k != "database")
            text += (key + '=' + value + '\n').toUtf8();
    }
    text += QStringLiteral("Servername=127.0.0.1\nPort=%1\nDatabase=vorantik_test\n").arg(m_port).toUtf8();
    ini.write(text);
    ini.close();
    m_odbcIni = std::make_unique<ScopedEnv>("ODBCINI", QFile::encodeName(ini.fileName()));
    m_odbcName = std::make_unique<ScopedEnv>("VORANTIK_TEST_ODBC", own.toUtf8());
}

OwnServer::~OwnServer()
{
    m_odbcName.reset();
    m_odbcIni.reset();
    m_pg.reset();
    if (QFile::exists(m_dir.filePath("data/postmaster.pid"))) {
        QString ignored;
        run({m_bin + "/pg_ctl", "-D", m_dir.filePath("data"), "-m", "immediate", "-w", "stop"}, &ignored);
    }
}

bool OwnServer::restartAtOnce(QString *error)
{
    return run({m_bin + "/pg_ctl", "-D", m_dir.filePath("data"), "-l", m_dir.filePath("server.log"), "-m",
                "immediate", "-w", "restart"},
               error);
}

bool OwnServer::stopAtOnce(QString *error)
{
    return run({m_bin + "/pg_ctl", "-D", m_dir.filePath("data"), "-m", "immediate", "-w", "stop"}, error);
}

bool OwnServer::start(QString *error)
{
    return run({m_bin + "/pg_ctl", "-D", m_dir.filePath("data"), "-l", m_dir.filePath("server.log"), "-w",
                "-o", m_options, "start"},
               error);
}

// A session of the server's own, straight to its port whatever road the tests take, under a name of the
// calling thread's.
static QSqlDatabase ownSession(int port, const char *role)
{
    const QString name =
        QStringLiteral("own_server_%1_%2").arg(QLatin1String(role)).arg(quintptr(QThread::currentThreadId()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(port);
    db.setUserName(QStringLiteral("postgres"));
    db.setDatabaseName(QStringLiteral("vorantik_test"));
    return db;
}

static void dropSession(QSqlDatabase &db)
{
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool OwnServer::crashABackend(QString *error)
{
    QSqlDatabase victim = ownSession(m_port, "victim");
    QSqlDatabase witness = ownSession(m_port, "witness");
    const auto fail = [&](const QString &why) {
        *error = why;
        dropSession(victim);
        dropSession(witness);
        return false;
    };
    if (!victim.open() || !witness.open())
        return fail(QStringLiteral("no session of its own: %1 %2")
                        .arg(victim.lastError().text(), witness.lastError().text()));
    QSqlQuery pid(victim);
    if (!pid.exec(QStringLiteral("SELECT pg_backend_pid()")) || !pid.next())
        return fail(QStringLiteral("the backend's pid cannot be read: ") + pid.lastError().text());
    if (::kill(pid_t(pid.value(0).toLongLong()), SIGKILL) != 0)
        return fail(QStringLiteral("the backend cannot be killed: ") +
                    QString::fromLocal8Bit(strerror(errno)));
    pid.finish();
    // The postmaster has taken the crash once it has ended the witness's session too.
    for (int i = 0; i < 300; ++i) {
        QSqlQuery q(witness);
        if (!q.exec(QStringLiteral("SELECT 1"))) {
            dropSession(victim);
            dropSession(witness);
            return true;
        }
        QThread::msleep(20);
    }
    return fail(QStringLiteral("the server went on with its sessions after a backend was killed"));
}

bool OwnServer::waitUntilAccepting(QString *error)
{
    QSqlDatabase probe = ownSession(m_port, "probe");
    QString last;
    for (int i = 0; i < 600; ++i) {
        if (probe.open()) {
            dropSession(probe);
            return true;
        }
        last = probe.lastError().text();
        QThread::msleep(50);
    }
    dropSession(probe);
    *error = QStringLiteral("the server takes no connection 30 s after the crash: ") + last;
    return false;
}

bool OwnServer::run(const QStringList &command, QString *error)
{
    QStringList args = command;
    QString program = args.takeFirst();
    if (getuid() == 0) {
        args = QStringList{"-u", "postgres", "--", program} + args;
        program = QStringLiteral("runuser");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("%1 failed: %2 %3")
                     .arg(QFileInfo(command.first()).fileName(), p.errorString(),
                          QString::fromLocal8Bit(p.readAll()).trimmed());
        return false;
    }
    return true;
}
