// The rest of a list read "first page, then all" through ODBC on PostgreSQL. The list's reader reads through
// a server cursor, which the server never plans with its parallel workers, so such a list's rest came slower
// through it than the statement alone (bench/README.md); that reader cannot run the statement plain in its
// cursor's transaction as the PostgreSQL reader does, its driver declaring a cursor for every SELECT. So the
// statement runs plain here, on a connection of its own and a thread of its own while the first page is
// shown, in the snapshot the list's transaction exported: its rows are those of the list's first page's
// moment.
#include "core/odbcrestreader.h"

#include "core/db_p.h"
#include "core/money.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

namespace {

QString nextRestName()
{
    static std::atomic<quint64> made{0};
    return QStringLiteral("vorantik_odbc_rest_reader") + QString::number(++made);
}

} // namespace

OdbcRestReader::OdbcRestReader(const QString &source, const QString &schema, const QString &application)
    : m_name(nextRestName()), m_schema(schema), m_application(application)
{
    // Its name is given here, while the connections' list is free: the program's connection being removed
    // (and these with it) holds that list. The thread only opens it.
    QSqlDatabase db = QSqlDatabase::cloneDatabase(source, m_name);
    // Plain, whatever the data source says: the driver reads the whole result, and the server may plan it
    // with its parallel workers. No statement-level savepoints, inside which a snapshot cannot be taken up.
    db.setDatabaseName(
        db.databaseName() +
        QStringLiteral(";UseDeclareFetch=0;Protocol=7.4-1;pqopt={application_name='%1'}").arg(m_application));
    m_thread = std::thread([this, db] { run(db); });
}

OdbcRestReader::~OdbcRestReader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    QTimer::singleShot(0, QCoreApplication::instance(), [name = m_name] {
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
    });
}

std::shared_ptr<OdbcRest> OdbcRestReader::read(const SqlStatement &statement, const QString &snapshot)
{
    auto rest = std::make_shared<OdbcRest>();
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({statement, snapshot, rest});
    }
    m_wake.notify_one();
    return rest;
}

void OdbcRestReader::run(QSqlDatabase db)
{
    const auto setUp = [this](QSqlDatabase &c) { return c.open() && Db::setUpOpened(c, m_schema, nullptr); };
    setUp(db);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
        }
        // A connection lost meanwhile (a restart) is made again once.
        if (!db.isOpen() || Db::connectionLost(db)) {
            db.close();
            setUp(db);
        }
        readOne(db, job);
        m_busy = false;
    }
    {
        std::lock_guard lock(m_mutex);
        for (const Job &left : m_jobs) {
            std::lock_guard restLock(left.rest->mutex);
            left.rest->error = QStringLiteral("The database connection is not open.");
            left.rest->lost = true;
            left.rest->done = true;
            left.rest->changed.notify_all();
        }
    }
    {
        QMutexLocker lock(&Db::g_stateMutex);
        Db::g_schemas.remove(m_name);
    }
    db.close();
}

void OdbcRestReader::readOne(QSqlDatabase &db, const Job &job)
{
    OdbcRest &rest = *job.rest;
    const auto end = [&rest](const QString &error, bool lost) {
        std::lock_guard lock(rest.mutex);
        rest.error = error;
        rest.lost = lost;
        rest.done = true;
        rest.changed.notify_all();
    };
    // In the list's snapshot, or not at all: a transaction of the snapshot's kind, taken up before any query.
    const auto begin = [&db, &job] {
        if (!db.isOpen() || !db.transaction())
            return false;
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")) &&
            q.exec(QStringLiteral("SET TRANSACTION SNAPSHOT '%1'").arg(job.snapshot)))
            return true;
        db.rollback();
        return false;
    };
    bool began = begin();
    if (!began && db.isOpen() && Db::connectionLost(db)) {
        db.close();
        if (db.open() && Db::setUpOpened(db, m_schema, nullptr))
            began = begin();
    }
    if (!began) {
        end(DbText::ListLost, true);
        return;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ran = q.prepare(job.statement.sql);
    if (ran) {
        // An amount as its text, as the list's reader binds it.
        for (const QVariant &v : job.statement.values)
            q.addBindValue(v.typeId() == qMetaTypeId<Money>() ? QVariant(v.value<Money>().toString())
                                                              : Db::withoutNul(v));
        ran = q.exec();
    }
    m_busy = false;
    if (!ran) {
        const QString failed = q.lastError().text();
        const bool lost = Db::connectionLost(db);
        q = QSqlQuery();
        db.rollback();
        end(failed, lost);
        return;
    }
    // The cells are read on the list's thread, as the program's connection reads them, and only those the
    // list takes; this thread leaves the connection alone until the list gives the result back.
    {
        std::unique_lock lock(rest.mutex);
        rest.rows = std::move(q);
        rest.ran = true;
        rest.changed.notify_all();
        rest.changed.wait(lock, [&rest] { return rest.givenBack; });
        rest.rows.reset();
    }
    db.rollback();
    end(QString(), false);
}
