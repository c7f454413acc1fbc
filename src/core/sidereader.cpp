#include "core/sidereader.h"

#include "core/dberror.h"
#include "core/idleend.h"
#include "core/rowcursor.h"
#include "core/sqlitelocks.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTimer>
#include <libpq-fe.h>
#include <sql.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace SideReader {

// A statement waiting for the side connection, or running there.
struct Job
{
    explicit Job(const SqlStatement &s) : statement(s) {}
    const SqlStatement statement;
    std::promise<Rows> rows;
    bool dropped = false; // its reading was dropped: it is not to be read (under Line::mutex)
};

// The statement a side connection runs now, and what cancels it from the window's thread: PostgreSQL's
// cancel request for the session, through ODBC the statement's own handle (the driver sends the same
// request). Shared with every reading the connection handed out, so a reading can be dropped after the
// connection itself has gone.
struct Line
{
    std::mutex mutex;
    const Job *running = nullptr;
    bool ending = false; // the program's connection is going: nothing more is read
    PGcancel *pgCancel = nullptr;
    SQLHSTMT odbcStatement = nullptr;

    ~Line()
    {
        if (pgCancel)
            PQfreeCancel(pgCancel);
    }

    // The side thread's: the statement of `running` is on the server from now until it is told nullptr. One
    // dropped while its session was being made again or set up is not sent at all.
    void onServer(const QSqlDatabase &db, const QSqlQuery *query)
    {
        std::lock_guard lock(mutex);
        if (pgCancel)
            PQfreeCancel(std::exchange(pgCancel, nullptr));
        odbcStatement = nullptr;
        if (!query)
            return;
        if (ending || (running && running->dropped))
            throw DbError(QStringLiteral("The summary was dropped before it was read."));
        // Each driver's handle is of its own kind (its name is the compiler's: "pg_conn*" for PostgreSQL's).
        if (db.driverName() == u"QPSQL") {
            const QVariant h = db.driver()->handle();
            if (h.isValid() && h.constData())
                pgCancel = PQgetCancel(*static_cast<PGconn *const *>(h.constData()));
        } else if (db.driverName() == u"QODBC") {
            const QVariant h = query->result()->handle();
            if (h.metaType() == QMetaType::fromType<SQLHSTMT>() && h.constData())
                odbcStatement = *static_cast<const SQLHSTMT *>(h.constData());
        }
    }
    // Under `mutex`: the server stops the running statement, which then fails on the side thread. A cancel
    // that comes late cannot reach the next statement: PQcancel returns once the server has signalled the
    // session, and a session between statements takes that signal as nothing; the side thread sends its next
    // statement only once it holds `mutex` again; and the driver cancels through an ODBC statement handle
    // only while that handle's own statement runs, every statement having a handle of its own.
    void cancelRunning()
    {
        if (pgCancel) {
            char why[256];
            PQcancel(pgCancel, why, int(sizeof why));
        } else if (odbcStatement) {
            SQLCancel(odbcStatement);
        }
    }
};

Reading &Reading::operator=(Reading &&other) noexcept
{
    if (this != &other) {
        drop();
        m_rows = std::move(other.m_rows);
        m_job = std::move(other.m_job);
        m_line = std::move(other.m_line);
    }
    return *this;
}

Reading::~Reading()
{
    drop();
}

bool Reading::ready() const
{
    return m_rows.valid() && m_rows.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Rows Reading::get()
{
    Rows rows = m_rows.get();
    m_job.reset();
    m_line.reset();
    return rows;
}

void Reading::drop()
{
    if (!m_job)
        return;
    if (!ready()) {
        std::lock_guard lock(m_line->mutex);
        m_job->dropped = true;
        if (m_line->running == m_job.get())
            m_line->cancelRunning();
    }
    m_job.reset();
    m_line.reset();
    m_rows = {};
}

namespace {

const QString HelperName = QStringLiteral("vorantik_side_reader");

// Each side connection's own name. Its address would not do: a helper made where one just ended would take
// the name the ended one still holds until its removal runs, which then removes the new one's connection.
QString nextConnectionName()
{
    static std::atomic<quint64> made{0};
    return HelperName + QString::number(++made);
}

// Read through the program's own cursors, so each value is what the program's connection would give.
Rows read(const QSqlDatabase &db, const SqlStatement &statement, const RowCursor::Running &running)
{
    Rows out;
    try {
        const std::unique_ptr<RowCursor> rows = RowCursor::open(db, statement, running);
        out.fields = rows->fields();
        const int n = int(out.fields.size());
        while (rows->next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << rows->value(i);
            out.rows << row;
        }
        out.ok = rows->error().isEmpty();
    } catch (const DbError &) {
        out.ok = false;
    }
    return out;
}

// One thread and its connection, made beside the program's connection and gone with it (a child of its
// driver).
class Helper final : public QObject
{
public:
    Helper(const QSqlDatabase &db, QObject *parent)
        : QObject(parent), m_source(db.connectionName()), m_name(nextConnectionName()),
          m_postgres(Db::isPostgres(db))
    {
        setObjectName(HelperName);
        // A PostgreSQL session starts in the server's default schema and settings: the side one works in the
        // program session's own. It is named after the session it reads for, as the list readers are, so the
        // server's list of sessions tells it apart; made while the program's session is gone, it has no
        // number to give.
        if (m_postgres) {
            m_settings = Db::sessionSettings(db);
            QSqlQuery q(db);
            m_sessionName = QStringLiteral("VORANTIK summaries");
            if (q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next())
                m_sessionName += QStringLiteral(" for ") + q.value(0).toString();
            // A statement that finds the session gone runs again on a new one, which the program's
            // reconnection puts in the program's schema and settings and names as this one.
            Db::keepSchemaOf(m_name, db, m_sessionName);
        }
        // The thread makes its connection before anything else, while the connections' list is free: once the
        // program's connection is being removed (and this with it) the list is locked.
        std::promise<void> made;
        std::future<void> ready = made.get_future();
        m_thread = std::thread([this, &made] { run(made); });
        ready.wait();
    }
    ~Helper() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        // The program's connection is going (quitting, a new login): a statement still on the server is
        // answered to nobody, so it is cancelled rather than waited for.
        {
            std::lock_guard lock(m_line->mutex);
            m_line->ending = true;
            if (m_line->running)
                m_line->cancelRunning();
        }
        m_wake.notify_all();
        m_thread.join();
        // Its name leaves the list once the removal that may be running now has let go of it.
        QTimer::singleShot(0, QCoreApplication::instance(), [name = m_name] {
            if (QSqlDatabase::contains(name))
                QSqlDatabase::removeDatabase(name);
        });
    }

    void post(const std::shared_ptr<Job> &job)
    {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(job);
        }
        m_wake.notify_one();
        // A server session unused since its last summaries is ended; the next statement opens it again.
        if (m_postgres)
            m_idleEnd.idle();
    }
    const std::shared_ptr<Line> &line() const { return m_line; }

private:
    void run(std::promise<void> &made)
    {
        QSqlDatabase db = open(m_name);
        made.set_value();
        for (;;) {
            std::shared_ptr<Job> job;
            std::vector<std::promise<void>> closing;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty() || !m_closing.empty(); });
                if (m_stop)
                    break;
                closing.swap(m_closing);
                if (closing.empty()) {
                    job = std::move(m_jobs.front());
                    m_jobs.pop_front();
                }
            }
            if (!closing.empty()) {
                if (db.isOpen())
                    SqliteLocks::closeQuietly(db);
                for (std::promise<void> &done : closing)
                    done.set_value();
                continue;
            }
            {
                std::lock_guard lock(m_line->mutex);
                if (job->dropped || m_line->ending) {
                    job->rows.set_value(Rows{});
                    continue;
                }
                m_line->running = job.get();
            }
            // Closed on purpose (unused, or for the file's locks), or lost with its server and not made again
            // then (a restart, the server down as it was opened): it is opened for this statement.
            if (!db.isOpen() && db.open())
                setUp(db);
            bool dropped = false;
            {
                // Opening it took milliseconds, in which the statement may have been dropped.
                std::lock_guard lock(m_line->mutex);
                dropped = job->dropped || m_line->ending;
            }
            Rows rows;
            if (!dropped && db.isOpen())
                rows = read(db, job->statement,
                            [this, &db](const QSqlQuery *query) { m_line->onServer(db, query); });
            {
                std::lock_guard lock(m_line->mutex);
                m_line->running = nullptr;
            }
            job->rows.set_value(std::move(rows));
        }
        SqliteLocks::unwatch(db);
        // Statements left when the program's connection went are not read.
        std::lock_guard lock(m_mutex);
        for (auto &job : m_jobs)
            job->rows.set_value(Rows{});
        for (std::promise<void> &done : m_closing)
            done.set_value();
        if (db.isOpen())
            db.close();
    }

    // The guard of the file's locks closes the connection from the GUI thread through this, and so does the
    // end of an idle server session: the thread closes it between statements, and opens it again before its
    // next.
    std::future<void> close()
    {
        std::promise<void> done;
        std::future<void> closed = done.get_future();
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return {};
            m_closing.push_back(std::move(done));
        }
        m_wake.notify_one();
        return closed;
    }
    void closeForLocks()
    {
        if (std::future<void> closed = close(); closed.valid())
            closed.wait();
    }

    QSqlDatabase open(const QString &name)
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(m_source, name);
        if (db.open())
            setUp(db);
        return db;
    }

    void setUp(QSqlDatabase &db)
    {
        QSqlQuery q(db);
        if (m_postgres) {
            // A session that cannot be put in the program's schema and settings reads nothing: the ordinary
            // way runs. It is named in the same step, as the program's own sessions are, on either driver.
            if (m_settings.isEmpty() || !Db::takeSessionSettings(db, m_settings, m_sessionName))
                db.close();
            return;
        }
        Db::installSqliteFunctions(db);
        // It only reads; a busy file makes the statement go the ordinary way. Its cache of pages stays
        // SQLite's small default: it reads totals, and keeps no list.
        q.exec(QStringLiteral("PRAGMA query_only = 1"));
        SqliteLocks::watch(db, {[this] { closeForLocks(); }, {}});
    }

    const QString m_source;
    const QString m_name;
    const bool m_postgres;
    QList<std::pair<QString, QString>> m_settings;
    QString m_sessionName;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Job>> m_jobs;
    const std::shared_ptr<Line> m_line = std::make_shared<Line>();
    std::vector<std::promise<void>> m_closing;
    bool m_stop = false;
    std::thread m_thread;
    IdleEnd m_idleEnd{[this] { close(); }};
};

bool s_enabled = true;

} // namespace

void setEnabled(bool on)
{
    s_enabled = on;
}

Reading start(const QSqlDatabase &db, const SqlStatement &statement)
{
    QSqlDriver *driver = db.driver();
    const bool served = db.driverName() == u"QSQLITE" || db.driverName() == u"QPSQL" ||
                        (db.driverName() == u"QODBC" && Db::isPostgres(db));
    if (!s_enabled || !driver || !served || !db.isOpen() || Db::inTransaction(db))
        return {};
    if (db.databaseName().isEmpty() || db.databaseName() == u":memory:" ||
        db.connectOptions().contains(QLatin1String("MEMORY"), Qt::CaseInsensitive))
        return {};
    auto *helper =
        static_cast<Helper *>(driver->findChild<QObject *>(HelperName, Qt::FindDirectChildrenOnly));
    if (!helper)
        helper = new Helper(db, driver);
    Reading reading;
    reading.m_job = std::make_shared<Job>(statement);
    reading.m_rows = reading.m_job->rows.get_future();
    reading.m_line = helper->line();
    helper->post(reading.m_job);
    return reading;
}

} // namespace SideReader
