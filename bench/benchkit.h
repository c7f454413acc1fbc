#pragma once

// What the ten-year benchmarks share: the ten-year office on SQLite (a file cached under the build folder)
// and on PostgreSQL (a schema kept on the server VORANTIK_TEST_PG names), the same statements read through
// the engines' own C libraries ("SQL alone": every value of every row fetched as text, nothing else), the
// time and peak memory of one step, and the result table.
#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "core/rowcursor.h"
#include "core/schema.h"
#include "core/settings.h"
#include "core/sidereader.h"
#include "datagen.h"
#include "shell/gridview.h"
#include "shell/initsteps.h"
#include "shell/listgrid.h"
#include "shell/listwindow.h"
#include "shell/messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <functional>
#include <libpq-fe.h>
#include <limits>
#include <malloc.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdio.h>

namespace Bench {

/// Bumped whenever the generator writes different rows: a cache of another version is made again.
inline constexpr int DataVersion = 3;

inline QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

/// One engine the benchmarks run on.
struct Engine
{
    QString name; // "SQLite", "PostgreSQL" or "ODBC"
    AppSettings::DatabaseSettings settings;
    // ODBC: the same database through PostgreSQL's own driver, which writes the office when it is missing
    AppSettings::DatabaseSettings server;
    QString conninfo; // PostgreSQL and ODBC: libpq's connection text, schema included
    // The server is PostgreSQL, through its own driver or through ODBC.
    bool postgres() const { return settings.driver == "QPSQL" || odbc(); }
    bool odbc() const { return settings.driver == "QODBC"; }
};

inline QMap<QString, QString> pgParams()
{
    QMap<QString, QString> m;
    for (const QString &part : qEnvironmentVariable("VORANTIK_TEST_PG").split(' ', Qt::SkipEmptyParts))
        m.insert(part.section('=', 0, 0), part.section('=', 1));
    return m;
}

/// An empty database of its own for one engine's run, open as the main connection: a schema made on the
/// server (and dropped at the end), or a file in a folder of its own. ok() is false, with error() told, when
/// it could not be made.
class ScratchOffice
{
public:
    ScratchOffice(const Engine &e, const QString &name) : m_settings(e.settings)
    {
        if (e.postgres()) {
            m_settings.schema =
                QString("bench_%1_%2").arg(name).arg(QRandomGenerator::global()->generate(), 0, 16);
            if (!Db::open(e.settings, AdminConnection, &m_error))
                return;
            Db::exec(QSqlDatabase::database(AdminConnection), "CREATE SCHEMA " + m_settings.schema);
        } else {
            m_settings.name = m_dir.filePath(name + ".db");
        }
        m_ok = Db::open(m_settings, Db::MainConnection, &m_error);
    }
    ~ScratchOffice()
    {
        {
            QSqlDatabase main = QSqlDatabase::database(Db::MainConnection, false);
            main.close();
        }
        QSqlDatabase::removeDatabase(Db::MainConnection);
        if (QSqlDatabase::contains(AdminConnection)) {
            if (!m_settings.schema.isEmpty() && QSqlDatabase::database(AdminConnection).isOpen()) {
                Db::exec(QSqlDatabase::database(AdminConnection), "SET client_min_messages = warning");
                Db::exec(QSqlDatabase::database(AdminConnection),
                         "DROP SCHEMA " + m_settings.schema + " CASCADE");
            }
            QSqlDatabase::database(AdminConnection).close();
            QSqlDatabase::removeDatabase(AdminConnection);
        }
    }
    ScratchOffice(const ScratchOffice &) = delete;
    ScratchOffice &operator=(const ScratchOffice &) = delete;

    bool ok() const { return m_ok; }
    const QString &error() const { return m_error; }

private:
    static constexpr const char *AdminConnection = "bench_admin";
    AppSettings::DatabaseSettings m_settings;
    QTemporaryDir m_dir;
    QString m_error;
    bool m_ok = false;
};

/// SQLite always; PostgreSQL when VORANTIK_TEST_PG names a server; ODBC as well when BENCH_ODBC names a data
/// source of the PostgreSQL driver for ODBC that reaches the same database (the office is the same schema).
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
    // The floor's session is set as the program's are: no compiling of expressions (Db::open).
    pg.conninfo = QString("host=%1 port=%2 user=%3 dbname=%4 options='-c search_path=%5 -c jit=off'")
                      .arg(pg.settings.host)
                      .arg(pg.settings.port)
                      .arg(pg.settings.user, pg.settings.name, pg.settings.schema);
    if (!pg.settings.password.isEmpty())
        pg.conninfo += " password=" + pg.settings.password;
    list << pg;
    const QString dataSource = qEnvironmentVariable("BENCH_ODBC").trimmed();
    if (dataSource.isEmpty())
        return list;
    Engine odbc = pg;
    odbc.name = "ODBC";
    odbc.server = pg.settings;
    odbc.settings.driver = "QODBC";
    odbc.settings.name = dataSource;
    odbc.settings.host.clear();
    odbc.settings.port = 0;
    list << odbc;
    return list;
}

/// A new office's schema and first rows, as --init-db writes them.
inline void initOffice(const QSqlDatabase &db)
{
    registerInitSteps();
    InitOptions o;
    o.location = "BENCH OFFICE";
    o.prefix = "BEN";
    o.finYear = "2025-26";
    o.adminPassword = "bench";
    initDatabase(db, o);
}

inline void initAndGenerate(const QSqlDatabase &db)
{
    initOffice(db);
    if (!Db::isPostgres(db)) {
        DataGen::generate(db, DataGen::Sizes::tenYears());
        return;
    }
    // The journal's sums trigger, row by row within the generator's one transaction, updates the same few
    // sums rows a million times over and turns a few minutes into half an hour: the sums are made at the end
    // from the rows instead, as the schema file made them for an existing journal.
    Db::exec(db, "ALTER TABLE M_TBL_TRANSACTION DISABLE TRIGGER TR_JOURNAL_SUMS");
    Db::exec(db, "ALTER TABLE M_TBL_TRANSACTION DISABLE TRIGGER TR_LEDGER_BALANCES");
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
    // Each party's ledger balance likewise, as its schema file made it for an existing journal.
    Db::exec(db, "DELETE FROM M_TBL_LEDGER_BALANCES");
    Db::exec(db, "INSERT INTO M_TBL_LEDGER_BALANCES (LEDGER, PARTY_ID, BALANCE_PAISE, LIVE_ROWS) "
                 "SELECT c.LEDGER, t.TO_CUSTID, CAST(COALESCE(SUM(t.DB_AMT), 0) * 100 AS BIGINT) - "
                 "CAST(COALESCE(SUM(t.CR_AMT), 0) * 100 AS BIGINT), COUNT(*) FROM M_TBL_TRANSACTION t "
                 "INNER JOIN M_TBL_LEDGER_CODES c ON c.DOC_CODE = t.DOC_CODE "
                 "WHERE t.DOC_STATUS = 'APPRV' AND t.TO_CUSTID IS NOT NULL GROUP BY c.LEDGER, t.TO_CUSTID");
    Db::exec(db, "ALTER TABLE M_TBL_TRANSACTION ENABLE TRIGGER TR_JOURNAL_SUMS");
    Db::exec(db, "ALTER TABLE M_TBL_TRANSACTION ENABLE TRIGGER TR_LEDGER_BALANCES");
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
            const AppSettings::DatabaseSettings &writer = e.odbc() ? e.server : e.settings;
            AppSettings::DatabaseSettings admin = writer;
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
                if (!Db::open(writer, "bench_gen", &err))
                    throw DbError(err);
                initAndGenerate(QSqlDatabase::database("bench_gen"));
                // As ten years of autovacuum would leave it: statistics, hint bits and the visibility map
                // set, so the first measured run does not pay for them.
                Db::exec(QSqlDatabase::database("bench_gen"), "VACUUM (ANALYZE)");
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
    /// firstRows > 0: also the milliseconds until that many rows had arrived, in *firstMs. rowByRow: the
    /// client's row-by-row mode where it has one (libpq's single-row mode; implied by firstRows > 0).
    virtual int run(const SqlStatement &s, int firstRows = 0, double *firstMs = nullptr,
                    bool rowByRow = false) = 0;
    /// The ways this client can read a result: the floor is the fastest of them.
    virtual int modes() const { return 1; }
    /// The statement's rows read in the way `mode` (0 to modes() - 1) names: 0 the whole result, 1 row by row
    /// (the first rows timed so), further ways the client's own.
    virtual int runIn(int mode, const SqlStatement &s, int firstRows = 0, double *firstMs = nullptr)
    {
        return run(s, firstRows, firstMs, mode == 1);
    }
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
        // The page cache the program gives its own connections: the engine set up alike, so that the floor
        // is the engine's work on the statement, not a smaller cache's.
        sqlite3_exec(m_db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
    }
    ~SqliteRaw() override { sqlite3_close(m_db); }

    int run(const SqlStatement &s, int firstRows, double *firstMs, bool) override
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

    /// The whole result, row by row, and through a cursor (the cursor's plan, for its first rows, which may
    /// read a list's rows sooner than the statement's own plan for all of them: psql's FETCH_COUNT).
    int modes() const override { return 3; }
    int runIn(int mode, const SqlStatement &s, int firstRows, double *firstMs) override
    {
        const QString head = s.sql.trimmed().left(4).toUpper();
        // A statement among others in a transaction of their own is read as they are.
        if (mode < 2 || (head != "SELE" && head != "WITH") || PQtransactionStatus(m_conn) != PQTRANS_IDLE)
            return run(s, firstRows, firstMs, mode == 1);
        command("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        SqlStatement declared = s;
        declared.sql = "DECLARE vorantik_floor NO SCROLL CURSOR FOR " + s.sql;
        run(declared, 0, nullptr, false);
        const int rows = run({"FETCH ALL FROM vorantik_floor", {}}, firstRows, firstMs, firstRows > 0);
        command("COMMIT");
        return rows;
    }
    int run(const SqlStatement &s, int firstRows, double *firstMs, bool rowByRow) override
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
        // Row by row when asked or when the first rows are timed; the whole result at once otherwise.
        if (rowByRow || firstRows > 0)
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
    void command(const char *sql)
    {
        PGresult *r = PQexec(m_conn, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok)
            throw DbError(QString("libpq: ") + PQerrorMessage(m_conn));
    }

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

// ------------------------------------------------------------------------ the program's own statements

/// An SQL literal at `at` (NULL, a number, a flag, a quoted text) as the value it writes; `at` moves past it.
/// nullopt where none starts there.
inline std::optional<QVariant> readLiteral(const QString &text, qsizetype &at)
{
    while (at < text.size() && text.at(at) == u' ')
        ++at;
    const QStringView rest = QStringView(text).mid(at);
    for (const auto &[word, value] :
         {std::pair(QStringLiteral("NULL"), QVariant()), std::pair(QStringLiteral("TRUE"), QVariant(true)),
          std::pair(QStringLiteral("FALSE"), QVariant(false))})
        if (rest.startsWith(word, Qt::CaseInsensitive)) {
            at += word.size();
            return value;
        }
    qsizetype i = at;
    if (i < text.size() && (text.at(i) == u'E' || text.at(i) == u'e') && i + 1 < text.size() &&
        text.at(i + 1) == u'\'')
        ++i;
    if (i < text.size() && text.at(i) == u'\'') {
        QString out;
        for (++i; i < text.size(); ++i) {
            if (text.at(i) == u'\'') {
                if (i + 1 < text.size() && text.at(i + 1) == u'\'') {
                    out += u'\'';
                    ++i;
                    continue;
                }
                at = i + 1;
                return out;
            }
            out += text.at(i);
        }
        return std::nullopt;
    }
    while (i < text.size() && (text.at(i).isDigit() || QStringLiteral("+-.eE").contains(text.at(i))))
        ++i;
    if (i == at)
        return std::nullopt;
    const QString number = text.mid(at, i - at);
    at = i;
    bool whole = false;
    const qint64 n = number.toLongLong(&whole);
    if (whole)
        return n;
    return number.toDouble();
}

/// The statement with "?" placeholders (the driver's ":0", ":1"... read as such) and the values an expanded
/// copy of it shows in their places.
inline std::optional<SqlStatement> boundIn(const QString &sql, const QString &expanded)
{
    SqlStatement s;
    qsizetype j = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'')
            quoted = !quoted;
        const bool numbered = c == u':' && i + 1 < sql.size() && sql.at(i + 1).isDigit();
        if ((c == u'?' || numbered) && !quoted) {
            while (i + 1 < sql.size() && sql.at(i + 1).isDigit())
                ++i;
            const std::optional<QVariant> v = readLiteral(expanded, j);
            if (!v)
                return std::nullopt;
            s.sql += u'?';
            s.values << *v;
            continue;
        }
        if (j >= expanded.size() || expanded.at(j) != c)
            return std::nullopt;
        s.sql += c;
        ++j;
    }
    if (j != expanded.size())
        return std::nullopt;
    return s;
}

/// The statements the program runs on its connection while `action` runs, each with its values, so that a
/// floor runs the program's own statements rather than a copy that may have drifted from them: on SQLite
/// from the engine's trace of each statement it steps, on PostgreSQL from the driver's protocol trace (each
/// EXECUTE of a statement the driver prepared, with the values it sent). Throws DbError when a statement
/// cannot be read back.
inline QList<SqlStatement> statementsRun(const std::function<void()> &action)
{
    const QSqlDatabase db = Db::main();
    const QVariant handle = db.driver()->handle();
    QList<SqlStatement> out;
    if (Db::isSqlite(db)) {
        sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
        struct Seen
        {
            QList<SqlStatement> statements;
            QStringList unread;
        } seen;
        const auto traced = [](unsigned, void *context, void *statement, void *text) -> int {
            auto *into = static_cast<Seen *>(context);
            if (qstrncmp(static_cast<const char *>(text), "--", 2) == 0)
                return 0; // a trigger's own
            auto *st = static_cast<sqlite3_stmt *>(statement);
            char *expanded = sqlite3_expanded_sql(st);
            const QString sql = QString::fromUtf8(sqlite3_sql(st));
            if (const auto s = boundIn(sql, QString::fromUtf8(expanded)))
                into->statements << *s;
            else
                into->unread << sql;
            sqlite3_free(expanded);
            return 0;
        };
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, traced, &seen);
        action();
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
        if (!seen.unread.isEmpty())
            throw DbError("statement not read back: " + seen.unread.first());
        return seen.statements;
    }
    // The ODBC driver's handle is no libpq connection to trace (read as one it traced nothing: 0
    // statements): the caller traces on PostgreSQL's own driver instead.
    if (db.driverName() != QLatin1String("QPSQL"))
        throw DbError("statements are traced on SQLite and PostgreSQL's own driver alone, not " +
                      db.driverName());
    PGconn *conn = *static_cast<PGconn *const *>(handle.constData());
    char *buffer = nullptr;
    size_t size = 0;
    FILE *trace = open_memstream(&buffer, &size);
    PQtrace(conn, trace);
    PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
    action();
    PQuntrace(conn);
    fclose(trace);
    const QStringList lines = QString::fromUtf8(buffer, qsizetype(size)).split(u'\n');
    free(buffer);
    // The statements the driver prepared on this session, by name.
    QHash<QString, QString> prepared;
    {
        QSqlQuery q(db);
        q.exec("SELECT name, statement FROM pg_prepared_statements");
        while (q.next()) {
            const QString text = q.value(1).toString();
            const qsizetype as = text.indexOf(QLatin1String(" AS "));
            prepared.insert(q.value(0).toString(), text.mid(as + 4).trimmed());
        }
    }
    for (const QString &line : lines) {
        const qsizetype query = line.indexOf(QLatin1String("\tQuery\t \""));
        if (!line.startsWith(u'F') || query < 0)
            continue;
        const qsizetype from = query + 9;
        const QString text = line.mid(from, line.lastIndexOf(u'"') - from);
        if (!text.startsWith(QLatin1String("EXECUTE "))) {
            if (text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                out << SqlStatement{text, {}};
            continue;
        }
        const qsizetype open = text.indexOf(u'(');
        const QString name = text.mid(8, (open < 0 ? text.size() : open) - 8).trimmed();
        if (!prepared.contains(name))
            throw DbError("statement not read back: " + text);
        SqlStatement s{prepared.value(name), {}};
        for (qsizetype at = open + 1; open >= 0 && at < text.size() && text.at(at) != u')';) {
            const std::optional<QVariant> v = readLiteral(text, at);
            if (!v)
                throw DbError("statement not read back: " + text);
            s.values << *v;
            while (at < text.size() && (text.at(at) == u',' || text.at(at) == u' '))
                ++at;
        }
        out << s;
    }
    return out;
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
    /// What the process holds now beyond what it held at start().
    double heldMB() const { return (field("VmRSS") - m_base) / 1024.0; }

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

/// The process's CPU time, every thread together, in milliseconds.
inline double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/// The machine's load average over 1, 5 and 15 minutes, as /proc/loadavg says it.
inline QString loadAverage()
{
    QFile f("/proc/loadavg");
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    return QString::fromLatin1(f.readAll()).section(' ', 0, 2);
}

inline double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

/// One press of a window's button as the user meets it: until a screenful of rows is painted, until the grid
/// holds every row, the process's CPU time meanwhile, and the longest the event loop was held while the rest
/// arrived (the grid is scrolled a page every 100 ms meanwhile, as a user reading on would).
struct Press
{
    double firstScreenMs = 0;
    double wholeMs = 0;
    double cpuMs = 0;
    double longestStallMs = 0; // 0: the press filled the grid before it returned
    int rows = 0;
};

/// Rows a grid shows at once.
inline int screenRows(const QAbstractItemView *grid)
{
    const auto *table = qobject_cast<const QTableView *>(grid);
    const int rowHeight = table ? std::max(1, table->verticalHeader()->defaultSectionSize()) : 20;
    return std::max(1, grid->viewport()->height() / rowHeight);
}

/// Times `click` on a window showing `grid`; `done` says every row (and every summary) is in. `expected`:
/// the rows the list's statement gives, so that the first screen is a full one where there is one.
inline Press timePress(QAbstractItemView *grid, const std::function<void()> &click,
                       const std::function<bool()> &done, int expected, PeakMemory *memory = nullptr)
{
    Press p;
    const int screenful = std::min(expected, screenRows(grid));
    if (memory)
        memory->start();
    const double cpu = cpuMs();
    QElapsedTimer t;
    t.start();
    const auto elapsed = [&] { return t.nsecsElapsed() / 1e6; };
    // A grid that stops short of the statement's rows for 20 s is given up on (said on out()).
    int lastRows = -1;
    qint64 lastChange = 0;
    const auto timedOut = [&] {
        if (const int n = dataRows(grid); n != lastRows) {
            lastRows = n;
            lastChange = t.elapsed();
        }
        if (t.elapsed() - lastChange < 20000)
            return false;
        out() << "  (gave up waiting: " << lastRows << " of " << expected << " rows for 20 s)\n";
        return true;
    };
    // The bench waits for events as the program's own loop would, not spinning (which would count as the
    // press's CPU time); a tick every 5 ms wakes it should rows arrive without an event of their own.
    QTimer tick;
    const auto wait = [] { QApplication::processEvents(QEventLoop::WaitForMoreEvents); };
    click();
    tick.start(5);
    while (dataRows(grid) < screenful && !done() && !timedOut())
        wait();
    grid->viewport()->repaint();
    p.firstScreenMs = elapsed();
    double scrolled = p.firstScreenMs;
    while (!done() && !timedOut()) {
        if (elapsed() - scrolled >= 100) {
            if (auto *bar = grid->verticalScrollBar())
                bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            scrolled = elapsed();
        }
        const double before = elapsed();
        wait();
        p.longestStallMs = std::max(p.longestStallMs, elapsed() - before);
    }
    p.wholeMs = elapsed();
    p.cpuMs = cpuMs() - cpu;
    p.rows = dataRows(grid);
    return p;
}

/// A new list window, shown, over the two dates (the caller's `make` sets the list's own filters).
inline ListWindow *openList(const std::function<ListWindow *()> &make, const QDate &from, const QDate &to)
{
    ListWindow *w = make();
    w->show();
    QApplication::processEvents();
    w->txt_FrmDate->setDate(from);
    w->txt_ToDate->setDate(to);
    return w;
}

/// "&Show Record" in a list window, until its detailed list and summaries are filled.
inline Press pressShow(ListWindow &w, int expected, PeakMemory *memory = nullptr)
{
    return timePress(
        w.Grid1, [&] { w.Cmd_Show->click(); }, [&] { return !w.isFilling(); }, expected, memory);
}

/// The rows of a first screen in the floor: the grids show 25-40 rows.
inline constexpr int FloorScreenRows = 40;

/// How a case's statements make its floor: the statements before `besideFrom` run one after another (their
/// sum), those from it on are read beside each other (the longest of them): a list whose summaries are read
/// beside it has the longest of its statements as its floor, not their sum.
struct Floor
{
    qsizetype besideFrom = 0;
    static Floor longest() { return {0}; }
    static Floor sum() { return {std::numeric_limits<qsizetype>::max()}; }
    /// The first `n` statements one after another, then the rest beside each other.
    static Floor sumThenBeside(qsizetype n) { return {n}; }
};

/// The floor under a case: each statement read through the engine's own client in each of its ways (libpq:
/// the whole result, row by row, and through a cursor), the fastest way of each statement taken, then the
/// longest or the sum.
/// The statements run in order in each way, so that a BEGIN ... COMMIT among them stays whole.
inline double floorMs(Raw &sql, const QList<SqlStatement> &statements, Floor how, int *rows = nullptr,
                      qsizetype rowsOf = 0, double *firstScreenMs = nullptr)
{
    QList<double> best(statements.size(), 1e300);
    double first = 1e300;
    for (int mode = 0; mode < sql.modes(); ++mode)
        for (qsizetype i = 0; i < statements.size(); ++i) {
            // The first screenful's time is taken where rows come one by one (the second way, where there is
            // one).
            const bool timeFirst = i == rowsOf && mode == std::min(1, sql.modes() - 1);
            double firstMs = 0;
            QElapsedTimer t;
            t.start();
            const int n = sql.runIn(mode, statements.at(i), timeFirst ? FloorScreenRows : 0,
                                    timeFirst ? &firstMs : nullptr);
            best[i] = std::min(best[i], t.nsecsElapsed() / 1e6);
            if (timeFirst)
                first = std::min(first, firstMs);
            if (i == rowsOf && rows)
                *rows = n;
        }
    double sequential = 0, beside = 0;
    for (qsizetype i = 0; i < best.size(); ++i)
        if (i < how.besideFrom)
            sequential += best.at(i);
        else
            beside = std::max(beside, best.at(i));
    // Statements run before the list's own count towards its first screen too.
    if (firstScreenMs)
        *firstScreenMs = first + (rowsOf < how.besideFrom ? 0 : sequential);
    return sequential + beside;
}

/// Pairs measured per case (BENCH_PAIRS; at least 7 unless a quick look asks for fewer).
inline int pairCount()
{
    const int n = qEnvironmentVariableIntValue("BENCH_PAIRS");
    return n > 0 ? n : 7;
}

/// What a case's target is: the whole press within `maxRatio` x its floor, or within `graceMs` of it when
/// that allows more; the first screen under `firstScreenMs` (0: no such target).
struct Target
{
    double maxRatio = 1.5;
    double graceMs = 100;
    double firstScreenMs = 100;
    double stallMs = 100;
    bool judged = true; // false: figures shown, no target

    /// A list, picker or ledger of that many rows: 1.5x or 100 ms up to 50,000 rows, 3x above, since the user
    /// reads the first screen meanwhile.
    static Target list(int rows)
    {
        if (rows > 50000)
            return {3.0, 0, 100, 100};
        return {};
    }
    /// A case shown without a target.
    static Target none() { return {1e9, 0, 0, 0, false}; }
    double allowedMs(double floor) const { return std::max(maxRatio * floor, floor + graceMs); }
    QString text() const
    {
        if (!judged)
            return "no target";
        QString r = QString("<= %1x").arg(maxRatio, 0, 'g', 3);
        if (graceMs > 0)
            r += QString(" or +%1 ms").arg(graceMs);
        return r;
    }
};

/// A case measured in alternating pairs (ours, its floor, ours, its floor ...), the ratio taken pair by pair.
/// Under BENCH_AGAINST the pair's second is the same press on another road (others), its time the floor.
struct PairFigures
{
    QList<Press> ours;
    QList<Press> others;
    QList<double> floors;
    QList<double> floorFirstScreens; // the statement's own first screenful of rows, where measured
    double peakMB = -1;
    int rows = 0;
    QString unit = "rows";

    QList<double> ratios() const
    {
        QList<double> r;
        for (qsizetype i = 0; i < ours.size(); ++i)
            r << ours.at(i).wholeMs / std::max(floors.at(i), 1e-6);
        return r;
    }
    /// Each pair's press against what the target allows it beside that pair's floor: the case passes when the
    /// median is at most 1.
    QList<double> againstTarget(const Target &t) const
    {
        QList<double> r;
        for (qsizetype i = 0; i < ours.size(); ++i)
            r << ours.at(i).wholeMs / std::max(t.allowedMs(floors.at(i)), 1e-6);
        return r;
    }
    template <class F> QList<double> of(F f) const
    {
        QList<double> r;
        for (const Press &p : ours)
            r << f(p);
        return r;
    }
};

/// BENCH_AGAINST names another road for the lists (comma-separated): "cursor" or "allrows" (a list planned
/// FirstPageThenAll read through the cursor alone, planned for its first rows or for all of them), "plain"
/// (every list on the program's connection, as RowCursor::open() reads it), "nobeside" (summaries on the
/// program's connection after the list, not beside it). Each press is then measured in pairs against the same
/// press on that road instead of against its floor, to weigh what the program's own road gains.
struct Against
{
    bool set = false;
    RowCursor::Road road = RowCursor::Road::Planned;
    bool beside = true;
    QString name;
};

inline const Against &against()
{
    static const Against a = [] {
        Against r;
        r.name = qEnvironmentVariable("BENCH_AGAINST").trimmed();
        for (const QString &word : r.name.split(u',', Qt::SkipEmptyParts)) {
            const QString w = word.trimmed().toLower();
            if (w == "cursor")
                r.road = RowCursor::Road::Cursor;
            else if (w == "allrows")
                r.road = RowCursor::Road::CursorForAllRows;
            else if (w == "plain")
                r.road = RowCursor::Road::Connection;
            else if (w == "nobeside")
                r.beside = false;
            else
                qFatal("BENCH_AGAINST: no road %s", qPrintable(w));
            r.set = true;
        }
        return r;
    }();
    return a;
}

/// The lists' road: the other one of BENCH_AGAINST, or the program's own.
inline void takeRoad(bool other)
{
    RowCursor::setRoad(other ? against().road : RowCursor::Road::Planned);
    SideReader::setEnabled(!other || against().beside);
}

/// Runs `ours` and `floor` in alternating pairs after one pair to warm both up; with `memory`, one press more
/// for the peak memory alone (measuring it hands the free heap back to the system first, which a timed press
/// would pay for). Under BENCH_AGAINST the pairs are ours and ours on the other road.
inline PairFigures measurePairs(const std::function<Press(PeakMemory *)> &ours,
                                const std::function<double()> &floor, bool memory = true)
{
    PairFigures f;
    const auto second = [&] {
        if (!against().set)
            return floor();
        takeRoad(true);
        f.others << ours(nullptr);
        takeRoad(false);
        return f.others.last().wholeMs;
    };
    ours(nullptr);
    second();
    f.others.clear(); // the warm-up's
    for (int i = 0; i < pairCount(); ++i) {
        // Two roads of the program take turns to go first: the second of a pair was found to come sooner by
        // itself (a year's duty sheets from the statement, 160 ms second against 300 ms first).
        if (against().set && i % 2 == 1) {
            const double other = second();
            f.ours << ours(nullptr);
            f.floors << other;
        } else {
            f.ours << ours(nullptr);
            f.floors << second();
        }
    }
    f.rows = f.ours.isEmpty() ? 0 : f.ours.last().rows;
    if (memory && !against().set) {
        PeakMemory mem;
        ours(&mem);
        f.peakMB = mem.growthMB();
    }
    return f;
}

/// A new picker over the two dates with its show-all option chosen, shown and ready for the press.
template <class W> W *showAllPicker(const QDate &from, const QDate &to)
{
    auto *w = new W;
    w->show();
    QApplication::processEvents();
    w->template findChild<QDateEdit *>("txt_FrmDate")->setDate(from);
    w->template findChild<QDateEdit *>("txt_ToDate")->setDate(to);
    w->template findChild<QRadioButton *>("Option1")->setChecked(true);
    return w;
}

/// A button pressed in new windows (from `open`: shown, filled in, ready for the press) against the
/// statements it runs; the grid shows the rows of statements[rowsOf] and is done once it holds them all.
template <class W>
PairFigures windowPairs(Raw &sql, const QList<SqlStatement> &statements, Floor how, qsizetype rowsOf,
                        const std::function<W *()> &open, const std::function<void(W &)> &click)
{
    int expected = 0;
    floorMs(sql, statements, how, &expected, rowsOf);
    QList<double> firsts;
    PairFigures f = measurePairs(
        [&](PeakMemory *mem) {
            std::unique_ptr<W> w(open());
            auto *grid = w->template findChild<QAbstractItemView *>(QStringLiteral("Grid1"));
            return timePress(
                grid, [&] { click(*w); }, [&] { return dataRows(grid) >= expected; }, expected, mem);
        },
        [&] {
            double first = 0;
            const double ms = floorMs(sql, statements, how, nullptr, rowsOf, &first);
            firsts << first;
            return ms;
        });
    f.floorFirstScreens = firsts.mid(1); // not the warm-up's
    return f;
}

/// A list window's first "&Show Record" in new windows (from `open`: shown, filters set) against its
/// statements, the first of them its detailed list's.
inline PairFigures listPairs(Raw &sql, const std::function<ListWindow *()> &open,
                             const QList<SqlStatement> &statements, Floor how = Floor::longest())
{
    int expected = 0;
    floorMs(sql, statements, how, &expected);
    QList<double> firsts;
    PairFigures f = measurePairs(
        [&](PeakMemory *mem) {
            std::unique_ptr<ListWindow> w(open());
            return pressShow(*w, expected, mem);
        },
        [&] {
            double first = 0;
            const double ms = floorMs(sql, statements, how, nullptr, 0, &first);
            firsts << first;
            return ms;
        });
    f.floorFirstScreens = firsts.mid(1); // not the warm-up's
    return f;
}

/// The sheets' return dates and the planner's statistics of the sheets and the journal before a list bench
/// measures. The generator marks sheets returned without a date: they are given one, three days after the
/// sheet, so that the return-date list has a ten-year office's rows to read. On PostgreSQL BENCH_STATS says
/// which statistics: fresh (unset, or "fresh") takes them anew once the sheets have their return dates, as
/// an office's autovacuum mostly leaves them; "stale" leaves them as a kept server's would be after the rows
/// changed under them, taken while the sheets had no return date and the advice notes named their sheet
/// rather than its invoice (as the office's notes did before they were renamed in place), autovacuum held
/// off those tables until the statistics are next taken fresh.
inline void setStatistics(const Engine &e)
{
    const auto giveReturnDates = [&] {
        Db::exec(Db::main(), e.postgres()
                                 ? "UPDATE M_TBL_DUTYSHEET SET RETURN_DATE = DOC_DATE + 3 "
                                   "WHERE SHEET_RETURN = 'Y' AND RETURN_DATE IS NULL"
                                 : "UPDATE M_TBL_DUTYSHEET SET RETURN_DATE = date(DOC_DATE, '+3 days') "
                                   "WHERE SHEET_RETURN = 'Y' AND RETURN_DATE IS NULL");
    };
    const QString stats = qEnvironmentVariable("BENCH_STATS").trimmed().toLower();
    const QStringList tables = {"M_TBL_DUTYSHEET", "M_TBL_TRANSACTION"};
    // Left stale by an earlier run, they stay so (taking them stale again rewrites the journal's advice notes
    // twice, minutes on a kept server whose plans for it went bad).
    const bool leftStale =
        e.postgres() &&
        Db::scalar(Db::main(), "SELECT COUNT(*) FROM pg_class WHERE relname = 'm_tbl_transaction' AND "
                               "relnamespace = current_schema()::regnamespace AND "
                               "'autovacuum_enabled=false' = ANY (reloptions)")
                .toInt() > 0;
    if (e.postgres() && stats == "stale" && leftStale) {
        giveReturnDates();
    } else if (e.postgres() && stats == "stale") {
        for (const QString &t : tables)
            Db::exec(Db::main(), "ALTER TABLE " + t + " SET (autovacuum_enabled = false)");
        Db::exec(Db::main(), "UPDATE M_TBL_DUTYSHEET SET RETURN_DATE = NULL WHERE SHEET_RETURN = 'Y' AND "
                             "RETURN_DATE = DOC_DATE + 3");
        // From the invoice to the sheet and back: the numbers negated first, as one live note an invoice is
        // all the journal admits and a sheet's number may equal another sheet's invoice number.
        const auto rename = [](const QString &from, const QString &to, const QString &number,
                               const QString &by) {
            Db::exec(Db::main(), QString("UPDATE M_TBL_TRANSACTION t SET IN_DOCCODE = '%1', IN_DOCNO = -s.%2 "
                                         "FROM M_TBL_DUTYSHEET s WHERE s.DOC_CODE = 'VHS001' AND s.%3 = "
                                         "t.IN_DOCNO AND t.DOC_CODE = 'ANCP04' AND t.IN_DOCCODE = '%4'")
                                     .arg(to, number, by, from));
            Db::exec(Db::main(),
                     "UPDATE M_TBL_TRANSACTION SET IN_DOCNO = -IN_DOCNO WHERE DOC_CODE = 'ANCP04' "
                     "AND IN_DOCNO < 0");
        };
        rename("VHS003", "VHS001", "DOC_NO", "IN_DOCNO");
        for (const QString &t : tables)
            Db::exec(Db::main(), "ANALYZE " + t);
        rename("VHS001", "VHS003", "IN_DOCNO", "DOC_NO");
        giveReturnDates();
        // The dead rows the renaming left go as a vacuum would take them; the statistics stay.
        for (const QString &t : tables)
            Db::exec(Db::main(), "VACUUM " + t);
    } else {
        giveReturnDates();
    }
    if (e.postgres() && stats != "stale")
        for (const QString &t : tables) {
            Db::exec(Db::main(), "ALTER TABLE " + t + " RESET (autovacuum_enabled)");
            Db::exec(Db::main(), "VACUUM (ANALYZE) " + t);
        }
}

/// On a server, what a list closed while it read left running: how long after the close its summaries'
/// session still ran a statement, the greatest of the runs, and in how many runs it was running at the close.
struct SummariesAfterClose
{
    double greatestMs = 0;
    int runningAtClose = 0;
};

/// The window closed while its list still reads, once its first screen is in and the rest under way: how long
/// the close holds the program, the greatest of `runs` (target: under 100 ms, the list's statement ended on
/// the server meanwhile); with `summaries`, on a server, what its summaries did after the close.
inline double droppedMs(const std::function<ListWindow *()> &open, int runs = 3,
                        SummariesAfterClose *summaries = nullptr)
{
    // The session beside the program's that reads the summaries, asked through the bench's own session.
    const QSqlDatabase admin = QSqlDatabase::database("bench_admin", false);
    QString side;
    if (summaries && Db::isPostgres(Db::main()) && admin.isOpen())
        side = "VORANTIK summaries for " + Db::scalar(Db::main(), "SELECT pg_backend_pid()").toString();
    const auto summing = [&] {
        return Db::scalar(
                   admin,
                   "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? AND state = 'active'",
                   {side})
                   .toInt() > 0;
    };
    double greatest = 0;
    for (int i = 0; i < runs; ++i) {
        std::unique_ptr<ListWindow> w(open());
        w->Cmd_Show->click();
        QElapsedTimer t;
        t.start();
        while (dataRows(w->Grid1) < 40 && w->isFilling() && t.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // The rest on its way: the statement running on the server, its first rows in.
        while (t.elapsed() < 150)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!side.isEmpty() && summing())
            ++summaries->runningAtClose;
        QElapsedTimer closed;
        closed.start();
        greatest = std::max(greatest, msOf([&] {
                                w->close();
                                w.reset();
                            }));
        if (!side.isEmpty()) {
            while (summing() && closed.elapsed() < 5000) {
            }
            summaries->greatestMs = std::max(summaries->greatestMs, closed.nsecsElapsed() / 1e6);
        }
    }
    return greatest;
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
    /// `title` begins with the engine's name and a colon where the figures are an engine's.
    explicit Table(const QString &title)
        : m_engine(title), m_engineName(title.contains(':') ? title.section(':', 0, 0) : QString("-"))
    {
    }

    /// A time against its SQL alone: passes when ours <= maxRatio x SQL and, when given, ours <= maxMs.
    void ratio(const QString &name, double oursMs, double sqlMs, double maxRatio, double maxMs = 0)
    {
        const double r = oursMs / std::max(sqlMs, 1e-6);
        QString target = QString("<= %1x").arg(maxRatio, 0, 'g', 3);
        if (maxMs > 0)
            target += QString(", < %1 ms").arg(maxMs, 0, 'g', 4);
        const bool pass = r <= maxRatio && (maxMs <= 0 || oursMs < maxMs);
        add(name, ms(oursMs), ms(sqlMs), QString::number(r, 'f', 2), target, pass ? "pass" : "FAIL");
        summary(name, "-", QString::number(r, 'f', 2) + " (best of runs)", "-", pass ? "pass" : "FAIL");
    }
    /// A figure against a limit alone (time in ms or memory in MB), with the SQL's figure beside it.
    void limit(const QString &name, double ours, double sql, double max, const QString &unit)
    {
        add(name, fmt(ours, unit), sql >= 0 ? fmt(sql, unit) : "-",
            sql > 0 ? QString::number(ours / sql, 'f', 2) : "-", QString("< %1 %2").arg(max).arg(unit),
            ours < max ? "pass" : "FAIL");
        summary(name, "-", fmt(ours, unit) + QString(" (< %1 %2)").arg(max).arg(unit), "-",
                ours < max ? "pass" : "FAIL");
    }
    /// A case measured in pairs against its floor: the median of the pairs' ratios with their least and
    /// greatest, and under it the first screen, the longest stall while the rest arrived, CPU beside wall
    /// time and the peak memory. Passes when the median pair is within the target and the median first
    /// screen and stall are under theirs.
    void pairs(const QString &name, const PairFigures &f, const Target &t)
    {
        if (!f.others.isEmpty()) {
            roads(name, f);
            return;
        }
        const QList<double> r = f.ratios();
        const QString spread = r.isEmpty() ? "-"
                                           : QString("%1 [%2-%3]")
                                                 .arg(median(r), 0, 'f', 2)
                                                 .arg(*std::min_element(r.begin(), r.end()), 0, 'f', 2)
                                                 .arg(*std::max_element(r.begin(), r.end()), 0, 'f', 2);
        const bool wholeOk = median(f.againstTarget(t)) <= 1;
        const double first = median(f.of([](const Press &p) { return p.firstScreenMs; }));
        const double firstMax = std::ranges::max(f.of([](const Press &p) { return p.firstScreenMs; }));
        const double stall = median(f.of([](const Press &p) { return p.longestStallMs; }));
        const double cpu = median(f.of([](const Press &p) { return p.cpuMs; }));
        const double wall = median(f.of([](const Press &p) { return p.wholeMs; }));
        const bool firstOk = t.firstScreenMs <= 0 || first < t.firstScreenMs;
        const bool stallOk = t.stallMs <= 0 || stall < t.stallMs;
        const auto verdict = [&](bool ok) {
            return !t.judged ? QString("-") : ok ? QString("pass") : QString("FAIL");
        };
        QStringList missed;
        if (!wholeOk)
            missed << "all rows";
        if (!firstOk)
            missed << "first screen";
        if (!stallOk)
            missed << "stall";
        const QString result = !t.judged          ? "-"
                               : missed.isEmpty() ? "pass"
                                                  : "FAIL (" + missed.join(", ") + ")";
        add(QString("%1, %2 %3").arg(name).arg(f.rows).arg(f.unit), ms(wall), ms(median(f.floors)), spread,
            t.text() + QString(" (%1 pairs)").arg(r.size()), verdict(wholeOk));
        if (t.firstScreenMs > 0)
            add("  first screen, median [greatest]; floor: the statement's first 40 rows", ms(first),
                f.floorFirstScreens.isEmpty() ? "-" : ms(median(f.floorFirstScreens)),
                QString("[%1]").arg(ms(firstMax)), QString("< %1 ms").arg(t.firstScreenMs), verdict(firstOk));
        if (stall > 0 && t.stallMs > 0)
            add("  longest stall while the rest arrives", ms(stall), "-", "-",
                QString("< %1 ms").arg(t.stallMs), verdict(stallOk));
        add("  CPU / wall time of the press", ms(cpu), ms(wall),
            QString::number(cpu / std::max(wall, 1e-6), 'f', 2), "-", "-");
        if (f.peakMB >= 0)
            add("  peak memory (RSS growth)", fmt(f.peakMB, "MB"), "-", "-", "-", "-");
        summary(QString("%1, %2 %3").arg(name).arg(f.rows).arg(f.unit), t.firstScreenMs > 0 ? ms(first) : "-",
                spread,
                QString("%1/%2 ms").arg(cpu, 0, 'f', cpu < 10 ? 1 : 0).arg(wall, 0, 'f', wall < 10 ? 1 : 0),
                result);
    }
    /// A case measured against the same press on another road (BENCH_AGAINST): wall time, first screen, CPU
    /// and longest stall of each, the median of the pairs' ratios and of their differences.
    void roads(const QString &name, const PairFigures &f)
    {
        const auto spread = [](const QList<double> &v, int digits) {
            return QString("%1 [%2 to %3]")
                .arg(median(v), 0, 'f', digits)
                .arg(*std::min_element(v.begin(), v.end()), 0, 'f', digits)
                .arg(*std::max_element(v.begin(), v.end()), 0, 'f', digits);
        };
        const auto of = [](const QList<Press> &l, double Press::*field) {
            QList<double> r;
            for (const Press &p : l)
                r << p.*field;
            return r;
        };
        QList<double> differences;
        for (qsizetype i = 0; i < f.ours.size(); ++i)
            differences << f.ours.at(i).wholeMs - f.others.at(i).wholeMs;
        const QString other = "against " + against().name;
        add(QString("%1, %2 %3 (%4 pairs)").arg(name).arg(f.rows).arg(f.unit).arg(f.ours.size()),
            ms(median(of(f.ours, &Press::wholeMs))), ms(median(of(f.others, &Press::wholeMs))),
            spread(f.ratios(), 2), other, "-");
        add("  every row: ours minus the other road, ms", "", "", spread(differences, 1), "", "-");
        add("  first screen, median [greatest]", ms(median(of(f.ours, &Press::firstScreenMs))),
            ms(median(of(f.others, &Press::firstScreenMs))),
            QString("[%1 / %2]")
                .arg(ms(std::ranges::max(of(f.ours, &Press::firstScreenMs))),
                     ms(std::ranges::max(of(f.others, &Press::firstScreenMs)))),
            "", "-");
        add("  CPU of the press", ms(median(of(f.ours, &Press::cpuMs))),
            ms(median(of(f.others, &Press::cpuMs))), "", "", "-");
        add("  longest stall while the rest arrives", ms(median(of(f.ours, &Press::longestStallMs))),
            ms(median(of(f.others, &Press::longestStallMs))), "", "", "-");
        const int otherRows = f.others.last().rows;
        if (otherRows != f.rows)
            add("  rows on the other road", QString::number(f.rows), QString::number(otherRows), "", "",
                "must match");
        summary(QString("%1, %2 %3").arg(name).arg(f.rows).arg(f.unit),
                QString("%1 / %2 ms")
                    .arg(median(of(f.ours, &Press::firstScreenMs)), 0, 'f', 0)
                    .arg(median(of(f.others, &Press::firstScreenMs)), 0, 'f', 0),
                spread(f.ratios(), 2) + " " + other,
                QString("%1/%2 ms, %3/%4 ms")
                    .arg(median(of(f.ours, &Press::cpuMs)), 0, 'f', 0)
                    .arg(median(of(f.ours, &Press::wholeMs)), 0, 'f', 0)
                    .arg(median(of(f.others, &Press::cpuMs)), 0, 'f', 0)
                    .arg(median(of(f.others, &Press::wholeMs)), 0, 'f', 0),
                "diff " + spread(differences, 0) + " ms");
    }
    /// A figure shown for information, with no target.
    void info(const QString &name, const QString &ours, const QString &sql, const QString &note = "-")
    {
        add(name, ours, sql, "-", note, "-");
    }
    void print()
    {
        out() << "\n" << m_engine << "\n";
        row({"case", "ours", "floor", "ratio", "target", "result"});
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
    /// One line of the run's summary (bench/run-all gathers them from the file BENCH_SUMMARY names): case,
    /// engine, first screen, ratio, CPU/wall, result, tab-separated.
    void summary(const QString &name, const QString &first, const QString &ratio, const QString &cpu,
                 const QString &result)
    {
        const QString path = qEnvironmentVariable("BENCH_SUMMARY");
        if (path.isEmpty())
            return;
        QFile f(path);
        if (!f.open(QIODevice::Append | QIODevice::Text))
            return;
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // A run on a kept server's stale statistics is told from the fresh one's (bench/run-all runs both).
        static const bool stale =
            qEnvironmentVariable("BENCH_STATS").trimmed().compare("stale", Qt::CaseInsensitive) == 0;
        const QString engine = stale && m_engineName != "SQLite" ? m_engineName + " (stale)" : m_engineName;
        f.write(
            QStringList{program + ": " + QString(name).replace('\t', ' '), engine, first, ratio, cpu, result}
                .join('\t')
                .toUtf8() +
            "\n");
    }
    static void row(const QStringList &r)
    {
        out() << QString("%1 %2 %3 %4 %5 %6\n")
                     .arg(r.at(0), -64)
                     .arg(r.at(1), 10)
                     .arg(r.at(2), 10)
                     .arg(r.at(3), -18)
                     .arg(r.at(4), -26)
                     .arg(r.at(5));
    }
    QString m_engine;
    QString m_engineName;
    QList<QStringList> m_rows;
};

/// Qt's own chatter that says nothing about the figures (the offscreen platform's size hints) is left out.
inline void quietenQt()
{
    static QtMessageHandler previous = nullptr;
    previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (text.contains(QLatin1String("propagateSizeHints")) ||
                text.startsWith(QLatin1String("QStandardPaths:")))
                return;
            if (previous)
                previous(type, context, text);
        });
}

/// What a bench program sets before it makes its application: no display needed, the time zone read once,
/// Qt's own chatter off.
inline void beforeApplication()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Clock::readTimeZoneOnce();
    quietenQt();
}

/// The main of a ten-year benchmark: runs it on every engine, prints the targets missed, exits 1 when any
/// was.
inline int runOnEveryEngine(int argc, char **argv, int (*benchmark)(const Engine &))
{
    beforeApplication();
    QApplication app(argc, argv);
    out() << "load average at the start: " << loadAverage() << " (" << QThread::idealThreadCount()
          << " cores); " << pairCount() << " pairs a case\n";
    int failures = 0;
    // BENCH_ENGINE, when set, runs only the engine it names ("SQLite", "PostgreSQL", "ODBC").
    const QString only = qEnvironmentVariable("BENCH_ENGINE");
    for (const Engine &e : engines())
        if (only.isEmpty() || e.name.compare(only, Qt::CaseInsensitive) == 0)
            failures += benchmark(e);
    out() << "load average at the end: " << loadAverage() << "\n";
    out() << failures << " target(s) missed\n";
    return failures == 0 ? 0 : 1;
}

} // namespace Bench
