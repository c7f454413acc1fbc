#include "restore/kolvetfixture.h"

#include "core/db.h"
#include "core/schema.h"
#include "core/settingsfile.h"
#include "frm_RestoreDB.h"
#include "shell/backup_data.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

static const char *MainConnection = "kolvet_test_main";
static const char *AdminConnection = "kolvet_test_admin";

KolvetSpy::KolvetSpy()
{
    KolvetUi::setMessageHook([this](const KolvetUi::Message &m) {
        records << m;
        if (m.kind == KolvetUi::Kind::Question)
            return answers.isEmpty() ? true : answers.takeFirst();
        return true;
    });
    KolvetUi::setFileHook([](const QString &, const QString &) { return QString(); });
}

KolvetSpy::~KolvetSpy()
{
    KolvetUi::setMessageHook({});
    KolvetUi::setFileHook({});
}

int KolvetSpy::questions() const
{
    int n = 0;
    for (const auto &r : records)
        n += r.kind == KolvetUi::Kind::Question ? 1 : 0;
    return n;
}

// The server of the pass: VORANTIK_TEST_PG, else the PostgreSQL database behind VORANTIK_TEST_ODBC.
static QMap<QString, QString> pgParams()
{
    QMap<QString, QString> m;
    for (const QString &part : qEnvironmentVariable("VORANTIK_TEST_PG").split(' ', Qt::SkipEmptyParts))
        m.insert(part.section('=', 0, 0), part.section('=', 1));
    if (m.isEmpty() && RestoreDb::odbcAvailable()) {
        const auto source = SettingsFile::readOdbcDataSource(qEnvironmentVariable("VORANTIK_TEST_ODBC"));
        m.insert("host", source.host);
        m.insert("port", QString::number(source.port ? source.port : 5432));
        m.insert("user", source.user.isEmpty() ? QStringLiteral("postgres") : source.user);
        m.insert("dbname", source.database);
    }
    return m;
}

bool RestoreDb::postgresAvailable()
{
    return !qEnvironmentVariable("VORANTIK_TEST_PG").trimmed().isEmpty();
}

bool RestoreDb::odbcAvailable()
{
    return !qEnvironmentVariable("VORANTIK_TEST_ODBC").trimmed().isEmpty() &&
           SettingsFile::readOdbcDataSource(qEnvironmentVariable("VORANTIK_TEST_ODBC")).postgres;
}

AppSettings::DatabaseSettings RestoreDb::odbcSettings()
{
    const QString dsn = "KOLVET_" + m_adminDbName.toUpper();
    const auto source = SettingsFile::readOdbcDataSource(qEnvironmentVariable("VORANTIK_TEST_ODBC"));
    QFile in(qEnvironmentVariable("ODBCINI"));
    QByteArray text = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    text += QStringLiteral("\n[%1]\nDriver=%2\nServername=%3\nPort=%4\nDatabase=%5\n")
                .arg(dsn, source.driver, m_settings.host)
                .arg(m_settings.port)
                .arg(m_settings.name)
                .toUtf8();
    const QString file = path("odbc.ini");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        m_error = "the ODBC data source file cannot be written";
    out.close();
    qputenv("ODBCINI", QFile::encodeName(file));
    AppSettings::DatabaseSettings s;
    s.driver = "QODBC";
    s.name = dsn;
    s.user = m_settings.user;
    s.password = m_settings.password;
    s.schema = m_settings.schema;
    return s;
}

RestoreDb::RestoreDb(bool postgres, bool makeSchema, bool ownLogin)
{
    if (postgres) {
        const auto p = pgParams();
        m_settings.driver = "QPSQL";
        m_settings.host = p.value("host", "127.0.0.1");
        m_settings.port = p.value("port", "5432").toInt();
        m_settings.user = p.value("user", "postgres");
        // Sent to the tools and the server; a trusting test server ignores it.
        m_settings.password = p.value("password", "kolvet-pw-7Qx");
        m_settings.name = p.value("dbname", "postgres");
        QString err;
        if (!Db::open(m_settings, AdminConnection, &err)) {
            m_error = err;
            return;
        }
        m_adminDbName = QStringLiteral("kolvet_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
        QSqlQuery q(QSqlDatabase::database(AdminConnection));
        if (ownLogin) {
            m_role = m_adminDbName + "_office";
            if (!q.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(m_role))) {
                m_error = q.lastError().text();
                m_role.clear();
                return;
            }
        }
        if (!q.exec("CREATE DATABASE " + m_adminDbName +
                    (m_role.isEmpty() ? QString() : " OWNER " + m_role))) {
            m_error = q.lastError().text();
            m_adminDbName.clear();
            return;
        }
        m_settings.name = m_adminDbName;
        if (!m_role.isEmpty())
            m_settings.user = m_role;
    } else {
        m_settings.driver = "QSQLITE";
        m_settings.name = m_dir.filePath("vorantik.db");
    }
    if (!makeSchema)
        return;
    try {
        Schema::create(db());
        Db::exec(db(), "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES ('KOLVET', 1)");
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
    }
}

RestoreDb::~RestoreDb()
{
    closeMain();
    if (!m_adminDbName.isEmpty()) {
        QSqlQuery q(QSqlDatabase::database(AdminConnection));
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_adminDbName));
        if (!m_role.isEmpty())
            q.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_role));
    }
    if (QSqlDatabase::contains(AdminConnection)) {
        QSqlDatabase::database(AdminConnection, false).close();
        QSqlDatabase::removeDatabase(AdminConnection);
    }
}

QSqlDatabase RestoreDb::db()
{
    {
        QSqlDatabase d = QSqlDatabase::database(MainConnection, false);
        // A session ended by the restore answers no more; a new one is opened as a restarted program would.
        if (d.isOpen() && QSqlQuery(d).exec("SELECT 1"))
            return d;
    }
    QString err;
    if (!Db::open(m_settings, MainConnection, &err))
        m_error = err;
    return QSqlDatabase::database(MainConnection, false);
}

void RestoreDb::useSchema(const QString &schema, bool makeOffice)
{
    closeMain();
    m_settings.schema = schema;
    if (!makeOffice)
        return;
    try {
        Db::exec(db(), "CREATE SCHEMA " + sqlName(schema));
        Schema::create(db());
        Db::exec(db(), "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES ('KOLVET', 1)");
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
    }
}

qint64 RestoreDb::markerIn(const QString &schema)
{
    return Db::scalar(db(), QStringLiteral("SELECT COUNTER FROM %1.MST_COUNTER WHERE CODE = 'KOLVET'")
                                .arg(sqlName(schema)))
        .toLongLong();
}

int RestoreDb::tablesIn(const QString &schema)
{
    return Db::scalar(db(), "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = ?", {schema})
        .toInt();
}

void RestoreDb::closeMain()
{
    if (!QSqlDatabase::contains(MainConnection))
        return;
    QSqlDatabase::database(MainConnection, false).close();
    QSqlDatabase::removeDatabase(MainConnection);
}

bool RestoreDb::closeAllSessions()
{
    closeMain();
    QSqlQuery q(QSqlDatabase::database(AdminConnection));
    for (int i = 0; i < 100; ++i) {
        q.prepare("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?");
        q.addBindValue(m_settings.name);
        if (q.exec() && q.next() && q.value(0).toInt() == 0)
            return true;
        QTest::qWait(50);
    }
    return false;
}

qint64 RestoreDb::marker()
{
    return Db::scalar(db(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'KOLVET'").toLongLong();
}

void RestoreDb::setMarker(qint64 value)
{
    Db::exec(db(), "UPDATE MST_COUNTER SET COUNTER = ? WHERE CODE = 'KOLVET'", {value});
}

Kolvet::Settings RestoreDb::restoreSettings() const
{
    Kolvet::Settings s;
    s.driver = m_settings.driver;
    s.name = m_settings.name;
    s.host = m_settings.host;
    s.port = m_settings.port;
    s.user = m_settings.user;
    s.password = m_settings.password;
    s.schema = m_settings.schema;
    return s;
}

QString RestoreDb::serverText() const
{
    if (m_settings.driver == "QSQLITE")
        return m_settings.name;
    return m_settings.host + ':' + QString::number(m_settings.port);
}

QString RestoreDb::backup(const QString &name)
{
    const QString file = path(name);
    const QString problem = Backup::writeBackup(db(), m_settings, file);
    if (!problem.isEmpty())
        m_error = problem;
    return file;
}

bool runRestore(frm_RestoreDB &w, const QString &server, const QString &file)
{
    auto *combo = w.findChild<QComboBox *>("Cmb_SrvName");
    combo->setCurrentText(' ' + server + ' ');
    if (!file.isEmpty()) {
        KolvetUi::setFileHook([file](const QString &, const QString &) { return file; });
        w.findChild<QToolButton *>("Cmd_Select")->click();
    }
    QSignalSpy ended(&w, &frm_RestoreDB::restoreFinished);
    w.findChild<QPushButton *>("Cmd_Restore")->click();
    // The backup is checked off the window's thread; the question comes once it is done.
    QElapsedTimer checking;
    checking.start();
    while (w.isChecking() && checking.elapsed() < 180000)
        QTest::qWait(5);
    if (ended.isEmpty() && (!w.engine() || !w.engine()->isRunning()))
        return false;
    // Until it ends, or the window is closed and lets it go.
    while (ended.isEmpty() && w.engine() && checking.elapsed() < 180000)
        ended.wait(50);
    return !ended.isEmpty();
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString sqlName(const QString &name)
{
    return '"' + QString(name).replace('"', "\"\"") + '"';
}
