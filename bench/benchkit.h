#pragma once

// What the ten-year benchmarks share: the ten-year office on SQLite (a file cached under the build folder)
// and on PostgreSQL (a schema kept on the server VORANTIK_TEST_PG names), the same statements read through
// the engines' own C libraries ("SQL alone": every value of every row fetched as text, nothing else), the
// time and peak memory of one step, and the result table.
#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "core/schema.h"
#include "core/settings.h"
#include "datagen.h"
#include "shell/gridview.h"
#include "shell/initsteps.h"
#include "shell/listgrid.h"
#include "shell/listwindow.h"
#include "shell/messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextStream>
#include <functional>
#include <libpq-fe.h>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>

namespace Bench {

/// Bumped whenever the generator writes different rows: a cache of another version is made again.
inline constexpr int DataVersion = 1;

inline QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

/// One engine the benchmarks run on.
struct Engine
{
    QString name; // "SQLite" or "PostgreSQL"
    AppSettings::DatabaseSettings settings;
    QString conninfo; // PostgreSQL: libpq's connection text, schema included
    bool postgres() const { return settings.driver == "QPSQL"; }
};

inline QMap<QString, QString> pgParams()
{
    QMap<QString, QString> m;
    for (const QString &part : qEnvironmentVariable("VORANTIK_TEST_PG").split(' ', Qt::SkipEmptyParts))
        m.insert(part.section('=', 0, 0), part.section('=', 1));
    return m;
}

/// SQLite always; PostgreSQL when VORANTIK_TEST_PG names a server.
inline QList<Engine> engines()
{
    QList<Engine> list;
    Engine lite;
    lite.name = "SQLite";
    lite.settings.driver = "QSQLITE";
    const QString dir = QCoreApplication::applicationDirPath() + "/../bench-data";
    QDir().mkpath(dir);
    lite.settings.name = QDir(dir).absoluteFilePath(QString("tenyears-v%1.db").arg(DataVersion));
    list << lite;
    if (qEnvironmentVariable("VORANTIK_TEST_PG").trimmed().isEmpty()) {
        out() << "PostgreSQL: skipped (set VORANTIK_TEST_PG)\n";
        return list;
    }
    const auto p = pgParams();
    Engine pg;
    pg.name = "PostgreSQL";
    pg.settings.driver = "QPSQL";
    pg.settings.host = p.value("host", "127.0.0.1");
    pg.settings.port = p.value("port", "5432").toInt();
    pg.settings.user = p.value("user", "postgres");
    pg.settings.password = p.value("password");
    pg.settings.name = p.value("dbname", "postgres");
    pg.settings.schema = QString("bench_tenyears_v%1").arg(DataVersion);
    pg.conninfo = QString("host=%1 port=%2 user=%3 dbname=%4 options='-c search_path=%5'")
                      .arg(pg.settings.host)
                      .arg(pg.settings.port)
                      .arg(pg.settings.user, pg.settings.name, pg.settings.schema);
    if (!pg.settings.password.isEmpty())
        pg.conninfo += " password=" + pg.settings.password;
    list << pg;
    return list;
}

inline void initAndGenerate(const QSqlDatabase &db)
{
    registerInitSteps();
    InitOptions o;
    o.location = "BENCH OFFICE";
    o.prefix = "BEN";
    o.finYear = "2025-26";
    o.adminPassword = "bench";
    initDatabase(db, o);
    if (!Db::isPostgres(db)) {
        DataGen::generate(db, DataGen::Sizes::tenYears());
        return;
    }
    // The journal's sums trigger, row by row within the generator's one transaction, updates the same few
    // sums rows a million times over and turns a few minutes into half an hour: the sums are made at the end
    // from the rows instead, as the schema file made them for an existing journal.
    Db::exec(db, "ALTER TABLE M_TBL_TRANSACTION DISABLE TRIGGER TR_JOURNAL_SUMS");
    DataGen::generate(db, DataGen::Sizes::tenYears());
    Transaction t(db);
    Db::exec(db, "DELETE FROM M_TBL_JOURNAL_SUMS");
    for (const char *kind : {"C", "B"}) {
        const QString party = QLatin1String(kind) == QLatin1String("C") ? "TO_CUSTID" : "TO_BANKID";
        Db::exec(
            db,
            QString("INSERT INTO M_TBL_JOURNAL_SUMS (PARTY_KIND, PARTY_ID, DOC_CODE, DB_PAISE, CR_PAISE) "
                    "SELECT ?, %1, DOC_CODE, CAST(COALESCE(SUM(DB_AMT), 0) * 100 AS BIGINT), "
                    "CAST(COALESCE(SUM(CR_AMT), 0) * 100 AS BIGINT) FROM M_TBL_TRANSACTION "
                    "WHERE DOC_STATUS = 'APPRV' AND %1 IS NOT NULL GROUP BY %1, DOC_CODE")
                .arg(party),
            {QString::fromLatin1(kind)});
    }
    Db::exec(db, "ALTER TABLE M_TBL_TRANSACTION ENABLE TRIGGER TR_JOURNAL_SUMS");
    t.commit();
}

/// Opens the ten-year office as Main_Conn, writing it first when no complete copy exists (SQLite: the file
/// appears only once complete; PostgreSQL: the schema carries a comment once complete). Schema files newer
/// than the copy are applied to it, as --upgrade-db would. False (said on out()) when it cannot be opened.
inline bool openTenYears(const Engine &e)
{
    QString err;
    QElapsedTimer t;
    t.start();
    const QString complete = QString("vorantik ten-year bench data v%1").arg(DataVersion);
    try {
        if (!e.postgres()) {
            if (!QFile::exists(e.settings.name)) {
                AppSettings::DatabaseSettings part = e.settings;
                part.name += QString(".part%1").arg(QCoreApplication::applicationPid());
                QFile::remove(part.name);
                if (!Db::open(part, "bench_gen", &err))
                    throw DbError(err);
                initAndGenerate(QSqlDatabase::database("bench_gen"));
                QSqlDatabase::database("bench_gen").close();
                QSqlDatabase::removeDatabase("bench_gen");
                if (!QFile::rename(part.name, e.settings.name))
                    throw DbError("cannot name the data file " + e.settings.name);
                out() << "SQLite: ten-year office written in "
                      << QString::number(t.elapsed() / 1000.0, 'f', 1) << " s to " << e.settings.name << "\n";
            }
        } else {
            AppSettings::DatabaseSettings admin = e.settings;
            admin.schema.clear();
            if (!Db::open(admin, "bench_admin", &err))
                throw DbError(err);
            const QSqlDatabase a = QSqlDatabase::database("bench_admin");
            Db::exec(a, "SET client_min_messages = warning");
            const QVariant note = Db::scalar(
                a, "SELECT obj_description(oid, 'pg_namespace') FROM pg_namespace WHERE nspname = ?",
                {e.settings.schema});
            if (note.toString() != complete) {
                Db::exec(a, "DROP SCHEMA IF EXISTS " + e.settings.schema + " CASCADE");
                Db::exec(a, "CREATE SCHEMA " + e.settings.schema);
                if (!Db::open(e.settings, "bench_gen", &err))
                    throw DbError(err);
                initAndGenerate(QSqlDatabase::database("bench_gen"));
                Db::exec(QSqlDatabase::database("bench_gen"), "ANALYZE");
                QSqlDatabase::database("bench_gen").close();
                QSqlDatabase::removeDatabase("bench_gen");
                Db::exec(a, QString("COMMENT ON SCHEMA %1 IS '%2'").arg(e.settings.schema, complete));
                out() << "PostgreSQL: ten-year office written in "
                      << QString::number(t.elapsed() / 1000.0, 'f', 1) << " s to schema " << e.settings.schema
                      << "\n";
            }
        }
        if (!Db::open(e.settings, Db::MainConnection, &err))
            throw DbError(err);
        if (const int n = Schema::upgrade(Db::main()); n > 0)
            out() << e.name << ": " << n << " newer schema file(s) applied to the cached data\n";
    } catch (const std::exception &x) {
        out() << e.name << ": cannot open the ten-year office: " << x.what() << "\n";
        return false;
    }
    Login() = LoginState{};
    Login().Login_UserID = 1;
    Login().Login_FullName = "ADMINISTRATOR";
    Login().Loc_Name = "BENCH OFFICE";
    Login().Loc_Prefix = "BEN";
    Login().Loc_FinYear = "2025-26";
    // No box may stop a benchmark: every message is recorded and said on out() instead.
    Msg::setHook([](const Msg::Record &r) {
        out() << "  (message: " << QString(r.text).replace('\n', ' ') << ")\n";
        return true;
    });
    out().flush();
    return true;
}

inline void closeMain()
{
    QSqlDatabase::database(Db::MainConnection).close();
    QSqlDatabase::removeDatabase(Db::MainConnection);
    if (QSqlDatabase::contains("bench_admin")) {
        QSqlDatabase::database("bench_admin").close();
        QSqlDatabase::removeDatabase("bench_admin");
    }
}

/// A statement read through the engine's own C library: prepared (or sent) with its values bound, every
/// value of every row fetched as text. Returns the rows; throws DbError.
class Raw
{
public:
    virtual ~Raw() = default;
    /// firstRows > 0: also the milliseconds until that many rows had arrived, in *firstMs.
    virtual int run(const SqlStatement &s, int firstRows = 0, double *firstMs = nullptr) = 0;
};

inline QByteArray textOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate).toUtf8();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
    return v.toString().toUtf8();
}

class SqliteRaw : public Raw
{
public:
    explicit SqliteRaw(const QString &file, bool writable = false)
    {
        const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK)
            throw DbError(QString("sqlite3: ") + sqlite3_errmsg(m_db));
    }
    ~SqliteRaw() override { sqlite3_close(m_db); }

    int run(const SqlStatement &s, int firstRows, double *firstMs) override
    {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = s.sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw DbError(QString("sqlite3: ") + sqlite3_errmsg(m_db));
        for (int i = 0; i < s.values.size(); ++i) {
            const QVariant &v = s.values.at(i);
            if (v.isNull())
                sqlite3_bind_null(st, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            else {
                const QByteArray b = textOf(v);
                sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
        }
        int rows = 0;
        qsizetype bytes = 0;
        const int n = sqlite3_column_count(st);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                sqlite3_column_text(st, c);
                bytes += sqlite3_column_bytes(st, c);
            }
            if (++rows == firstRows && firstMs)
                *firstMs = t.nsecsElapsed() / 1e6;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw DbError(QString("sqlite3: ") + sqlite3_errmsg(m_db));
        if (firstMs && rows < firstRows)
            *firstMs = t.nsecsElapsed() / 1e6;
        m_sink += bytes;
        return rows;
    }

private:
    sqlite3 *m_db = nullptr;
    qsizetype m_sink = 0;
};

/// "?" placeholders as PostgreSQL's "$1", "$2"..., leaving quoted text alone.
inline QByteArray numbered(const QString &sql)
{
    QString r;
    int n = 0;
    bool quoted = false;
    for (const QChar c : sql) {
        if (c == '\'')
            quoted = !quoted;
        if (c == '?' && !quoted)
            r += '$' + QString::number(++n);
        else
            r += c;
    }
    return r.toUtf8();
}

class PgRaw : public Raw
{
public:
    explicit PgRaw(const QString &conninfo) : m_conn(PQconnectdb(conninfo.toUtf8().constData()))
    {
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw DbError(QString("libpq: ") + PQerrorMessage(m_conn));
    }
    ~PgRaw() override { PQfinish(m_conn); }

    int run(const SqlStatement &s, int firstRows, double *firstMs) override
    {
        QElapsedTimer t;
        t.start();
        QList<QByteArray> texts;
        std::vector<const char *> values;
        for (const QVariant &v : s.values)
            texts << (v.isNull() ? QByteArray() : textOf(v));
        for (int i = 0; i < s.values.size(); ++i)
            values.push_back(s.values.at(i).isNull() ? nullptr : texts.at(i).constData());
        const QByteArray sql = numbered(s.sql);
        if (!PQsendQueryParams(m_conn, sql.constData(), int(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0))
            throw DbError(QString("libpq: ") + PQerrorMessage(m_conn));
        // Row by row when the first rows are timed; the whole result at once otherwise, as libpq gives it.
        if (firstRows > 0)
            PQsetSingleRowMode(m_conn);
        int rows = 0;
        qsizetype bytes = 0;
        QString error;
        while (PGresult *r = PQgetResult(m_conn)) {
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_TUPLES_OK || st == PGRES_SINGLE_TUPLE) {
                const int n = PQntuples(r), cols = PQnfields(r);
                for (int i = 0; i < n; ++i) {
                    for (int c = 0; c < cols; ++c) {
                        PQgetvalue(r, i, c);
                        bytes += PQgetlength(r, i, c);
                    }
                    if (++rows == firstRows && firstMs)
                        *firstMs = t.nsecsElapsed() / 1e6;
                }
            } else if (st != PGRES_COMMAND_OK) {
                error = PQresultErrorMessage(r);
            }
            PQclear(r);
        }
        if (!error.isEmpty())
            throw DbError("libpq: " + error);
        if (firstMs && rows < firstRows)
            *firstMs = t.nsecsElapsed() / 1e6;
        m_sink += bytes;
        return rows;
    }

private:
    PGconn *m_conn;
    qsizetype m_sink = 0;
};

/// The engine's own client on the office; `writable` for a bench whose statements write too.
inline std::unique_ptr<Raw> raw(const Engine &e, bool writable = false)
{
    if (e.postgres())
        return std::make_unique<PgRaw>(e.conninfo);
    return std::make_unique<SqliteRaw>(e.settings.name, writable);
}

/// Peak memory of one step: the growth of the process's resident set from the start of the step to its
/// highest point (Linux: VmHWM reset through /proc/self/clear_refs).
class PeakMemory
{
public:
    void start()
    {
        malloc_trim(0);
        QFile f("/proc/self/clear_refs");
        if (f.open(QIODevice::WriteOnly))
            f.write("5");
        m_base = field("VmRSS");
    }
    double growthMB() const { return (field("VmHWM") - m_base) / 1024.0; }

private:
    static qint64 field(const char *name)
    {
        QFile f("/proc/self/status");
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith(name))
                return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }
    qint64 m_base = 0;
};

/// The data rows a window's grid holds.
inline int dataRows(const QAbstractItemView *grid)
{
    if (auto *g = qobject_cast<const GridView *>(grid))
        return g->dataRowCount();
    return 0;
}

/// False for a case the run leaves out: BENCH_ONLY, when set, runs only the cases whose name holds its text
/// (a profile of one case).
inline bool wanted(const QString &caseName)
{
    const QString only = qEnvironmentVariable("BENCH_ONLY");
    return only.isEmpty() || caseName.contains(only, Qt::CaseInsensitive);
}

inline double msOf(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

/// One "&Show Record" of a list window: from the press until its first screen is painted, and until the
/// detailed list holds every row (the rest is read between events).
struct ListPress
{
    double firstScreenMs = 0;
    double wholeMs = 0;
};

inline ListPress pressShow(ListWindow &w)
{
    ListPress p;
    QElapsedTimer t;
    t.start();
    w.Cmd_Show->click();
    w.Grid1->viewport()->repaint();
    p.firstScreenMs = t.nsecsElapsed() / 1e6;
    while (w.isFilling())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    p.wholeMs = t.nsecsElapsed() / 1e6;
    return p;
}

/// What presses of "&Show Record" in new windows took: the best of the timed presses, and the peak memory.
struct PressFigures
{
    double wholeMs = 1e300;
    double firstScreenMs = 1e300;
    double peakMB = 0;
    int rows = 0;
};

/// Presses "&Show Record" in `runs` new windows (from `open`, shown with its filters set), running
/// `afterEach` after each, then once more for the peak memory alone: measuring memory hands the free heap
/// back to the system first, and a timed press would pay for taking it again.
inline PressFigures pressInNewWindows(int runs, const std::function<ListWindow *()> &open,
                                      const std::function<void()> &afterEach = {})
{
    PressFigures f;
    for (int i = 0; i <= runs; ++i) {
        const bool memoryRun = i == runs;
        std::unique_ptr<ListWindow> w(open());
        PeakMemory mem;
        if (memoryRun)
            mem.start();
        const ListPress press = pressShow(*w);
        f.rows = w->Grid1->dataRowCount();
        w.reset();
        if (memoryRun) {
            f.peakMB = mem.growthMB();
            break;
        }
        f.wholeMs = std::min(f.wholeMs, press.wholeMs);
        f.firstScreenMs = std::min(f.firstScreenMs, press.firstScreenMs);
        if (afterEach)
            afterEach();
    }
    return f;
}

/// The best of several runs (the machine is shared: the best is the least disturbed).
inline double bestMs(int runs, const std::function<void()> &f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, msOf(f));
    return best;
}

/// The result table: case, ours, SQL alone, ratio, target, pass/fail.
class Table
{
public:
    explicit Table(const QString &engine) : m_engine(engine) {}

    /// A time against its SQL alone: passes when ours <= maxRatio x SQL and, when given, ours <= maxMs.
    void ratio(const QString &name, double oursMs, double sqlMs, double maxRatio, double maxMs = 0)
    {
        const double r = oursMs / std::max(sqlMs, 1e-6);
        QString target = QString("<= %1x").arg(maxRatio, 0, 'g', 3);
        if (maxMs > 0)
            target += QString(", < %1 ms").arg(maxMs, 0, 'g', 4);
        const bool pass = r <= maxRatio && (maxMs <= 0 || oursMs < maxMs);
        add(name, ms(oursMs), ms(sqlMs), QString::number(r, 'f', 2), target, pass ? "pass" : "FAIL");
    }
    /// A figure against a limit alone (time in ms or memory in MB), with the SQL's figure beside it.
    void limit(const QString &name, double ours, double sql, double max, const QString &unit)
    {
        add(name, fmt(ours, unit), sql >= 0 ? fmt(sql, unit) : "-",
            sql > 0 ? QString::number(ours / sql, 'f', 2) : "-", QString("< %1 %2").arg(max).arg(unit),
            ours < max ? "pass" : "FAIL");
    }
    /// A figure shown for information, with no target.
    void info(const QString &name, const QString &ours, const QString &sql, const QString &note = "-")
    {
        add(name, ours, sql, "-", note, "-");
    }
    void print()
    {
        out() << "\n" << m_engine << "\n";
        row({"case", "ours", "SQL alone", "ratio", "target", "result"});
        for (const QStringList &r : m_rows)
            row(r);
        out() << "\n";
        out().flush();
    }
    int failures() const
    {
        int n = 0;
        for (const QStringList &r : m_rows)
            n += r.last() == "FAIL";
        return n;
    }

    static QString ms(double v) { return fmt(v, "ms"); }
    static QString fmt(double v, const QString &unit)
    {
        return QString::number(v, 'f', v < 10 ? 2 : 1) + " " + unit;
    }

private:
    void add(const QString &a, const QString &b, const QString &c, const QString &d, const QString &e,
             const QString &f)
    {
        m_rows << QStringList{a, b, c, d, e, f};
        // A long bench tells each case as it is measured when asked to.
        static const bool verbose = qEnvironmentVariableIsSet("BENCH_VERBOSE");
        if (verbose)
            qInfo().noquote() << m_rows.last().join(QStringLiteral(" | "));
    }
    static void row(const QStringList &r)
    {
        out() << QString("%1 %2 %3 %4 %5 %6\n")
                     .arg(r.at(0), -56)
                     .arg(r.at(1), 11)
                     .arg(r.at(2), 11)
                     .arg(r.at(3), 6)
                     .arg(r.at(4), -20)
                     .arg(r.at(5));
    }
    QString m_engine;
    QList<QStringList> m_rows;
};

/// The main of a ten-year benchmark: runs it on every engine, prints the targets missed, exits 1 when any
/// was.
inline int runOnEveryEngine(int argc, char **argv, int (*benchmark)(const Engine &))
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Clock::readTimeZoneOnce();
    QApplication app(argc, argv);
    int failures = 0;
    // BENCH_ENGINE, when set, runs only the engine it names ("SQLite", "PostgreSQL").
    const QString only = qEnvironmentVariable("BENCH_ENGINE");
    for (const Engine &e : engines())
        if (only.isEmpty() || e.name.compare(only, Qt::CaseInsensitive) == 0)
            failures += benchmark(e);
    out() << failures << " target(s) missed\n";
    return failures == 0 ? 0 : 1;
}

} // namespace Bench
