#include "core/plannerstatistics.h"

#include "core/db.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace PlannerStatistics {

namespace {

// What the first screens after the start read: the journal, the duty sheets and the invoices' lines. They are
// measured first, so a picker opened in the first seconds is not planned on tables still unmeasured.
const QStringList FirstMeasured = {QStringLiteral("m_tbl_transaction"), QStringLiteral("m_tbl_dutysheet"),
                                   QStringLiteral("m_tbl_dutysheetdetails"),
                                   QStringLiteral("m_tbl_dutysheet_link"),
                                   QStringLiteral("m_tbl_gst_details")};

} // namespace

QStringList missing(const QSqlDatabase &db)
{
    QStringList tables;
    if (!Db::isPostgres(db))
        return tables;
    // A table measured has rows in pg_stats, unless no live row was found: then it has a count of rows, 0.
    // Before PostgreSQL 14 a table never measured counted 0 rows in 0 pages too; from 14 it counts -1. A
    // count alone does not tell: CREATE INDEX and VACUUM set it and leave pg_stats empty. Only the tables
    // this login may analyse: the owner's, or all of them for the database's owner.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT format('%I.%I', n.nspname, c.relname), lower(c.relname) FROM pg_class c "
            "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
            "AND c.relkind = 'r' AND (c.reltuples <> 0 OR c.relpages = 0) AND pg_relation_size(c.oid) > 0 "
            "AND NOT EXISTS (SELECT 1 FROM pg_stats s WHERE s.schemaname = n.nspname AND s.tablename = "
            "c.relname) "
            "AND (pg_has_role(c.relowner, 'USAGE') OR pg_has_role((SELECT datdba FROM pg_database "
            "WHERE datname = current_database()), 'USAGE')) ORDER BY 1")))
        return tables;
    // The tables of FirstMeasured in its order, then the rest in name order.
    QList<std::pair<qsizetype, QString>> found;
    while (q.next()) {
        const qsizetype rank = FirstMeasured.indexOf(q.value(1).toString());
        found.append({rank < 0 ? FirstMeasured.size() : rank, q.value(0).toString()});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[rank, table] : found)
        tables << table;
    return tables;
}

namespace {

const QString ConnectionName = QStringLiteral("vorantik_planner_statistics");

// One gathering: its thread opens a session of its own, measures the missing tables one by one (each kept as
// it is done) and closes the session.
class Gathering
{
public:
    explicit Gathering(const AppSettings::DatabaseSettings &settings)
        : m_done(m_measured.get_future().share()), m_thread([this, settings] { run(settings); })
    {
    }
    ~Gathering()
    {
        m_stopping = true;
        using namespace std::chrono_literals;
        // A cancel that reaches the session between two tables finds nothing to cancel: it is sent again
        // until the thread has seen that it is to stop.
        while (m_done.wait_for(50ms) != std::future_status::ready) {
            const std::lock_guard lock(m_pidLock);
            if (m_pid > 0) {
                const QSqlDatabase main = Db::main();
                if (main.isOpen()) {
                    QSqlQuery q(main);
                    q.prepare(QStringLiteral("SELECT pg_cancel_backend(?)"));
                    q.addBindValue(m_pid);
                    q.exec();
                }
            }
        }
        m_thread.join();
    }
    std::shared_future<QStringList> done() const { return m_done; }

private:
    void run(const AppSettings::DatabaseSettings &settings)
    {
        QStringList measured;
        if (Db::open(settings, ConnectionName, nullptr)) {
            const QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
            QSqlQuery q(db);
            // Named in the server's list of sessions; a table another session keeps locked for a minute (an
            // administrator's rebuild) is left to the server's vacuum rather than holding the session.
            q.exec(QStringLiteral("SET application_name TO 'VORANTIK planner statistics'"));
            q.exec(QStringLiteral("SET lock_timeout TO '1min'"));
            if (q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next()) {
                const std::lock_guard lock(m_pidLock);
                m_pid = q.value(0).toLongLong();
            }
            for (const QString &table : missing(db)) {
                if (m_stopping)
                    break;
                if (q.exec(QStringLiteral("ANALYZE ") + table))
                    measured << table;
            }
        }
        {
            // Once the session is closed the server may give its process id to another workstation's
            // session: the id is forgotten before it closes, once a cancel being sent has been answered.
            const std::lock_guard lock(m_pidLock);
            m_pid = 0;
        }
        Db::close(ConnectionName);
        m_measured.set_value(measured);
    }

    std::promise<QStringList> m_measured;
    const std::shared_future<QStringList> m_done;
    std::atomic<bool> m_stopping{false};
    std::mutex m_pidLock; // held while a cancel is sent, so the session it names is still open
    qint64 m_pid = 0;     // the session's process id while it is open; under m_pidLock
    std::thread m_thread; // last: it starts once the rest is made
};

std::unique_ptr<Gathering> s_gathering;
std::shared_future<QStringList> s_last;

} // namespace

void gatherBeside(const AppSettings::DatabaseSettings &settings)
{
    stop();
    // The thread ends while Qt's list of connections is still there, whichever way the program ends.
    static const bool stopsWithTheApplication = [] {
        qAddPostRoutine(stop);
        return true;
    }();
    Q_UNUSED(stopsWithTheApplication);
    s_gathering = std::make_unique<Gathering>(settings);
    s_last = s_gathering->done();
}

std::shared_future<QStringList> lastGathering()
{
    return s_last;
}

void stop()
{
    s_gathering.reset();
}

} // namespace PlannerStatistics
