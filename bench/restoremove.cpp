// The ten-year SQLite office moved into a fresh PostgreSQL database by the restore program, from the press of
// "Restore Database" to its last word (the check, the copy in one transaction, the kept sums made again, the
// statistics), against its floor: the same tables written as CSV by the sqlite3 tool, loaded by psql's \copy
// into bare tables (made from the program's schema files beforehand, then stripped of every index and
// constraint), the keys, checks and indexes built after the copy in the same transaction, then VACUUM
// ANALYZE. PostgreSQL only (VORANTIK_TEST_PG); the sqlite3 and psql tools must be installed.
#include "benchkit.h"
#include "frm_RestoreDB.h"
#include "kolvet_settings.h"
#include "kolvet_ui.h"
#include "restore_engine.h"
#include "shell/backup_data.h"
#include "sqlite_to_postgres.h"

#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <sys/resource.h>

using namespace Bench;

namespace {

const QString MoveDb = QStringLiteral("vorantik_move_bench");

// The CPU time of the tools this process started and waited for, in milliseconds.
double childrenCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Runs a tool to its end; throws DbError with its output when it fails.
void run(const QString &program, const QStringList &arguments, const QString &input = QString())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!input.isNull()) {
        p.write(input.toUtf8());
        p.closeWriteChannel();
    }
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw DbError(QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(p.readAll())));
}

struct Server
{
    AppSettings::DatabaseSettings admin; // the server's database named by VORANTIK_TEST_PG
    QString psql, sqlite3;

    QStringList psqlArguments(const QString &database) const
    {
        return {"-X", "-q",       "-v", "ON_ERROR_STOP=1",
                "-h", admin.host, "-p", QString::number(admin.port),
                "-U", admin.user, "-d", database};
    }
    // A database of that name made anew, empty.
    void fresh() const
    {
        QSqlDatabase a = QSqlDatabase::database("bench_move_admin");
        Db::exec(a, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(MoveDb));
        Db::exec(a, QStringLiteral("CREATE DATABASE %1").arg(MoveDb));
    }
};

// The office's tables and their columns, as the backup holds them.
QList<QPair<QString, QStringList>> backupTables(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QList<QPair<QString, QStringList>> out;
    auto rows = [db](const QByteArray &sql) {
        QStringList r;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            r << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return r;
    };
    for (const QString &t : rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                 "'sqlite%' ORDER BY name"))
        out << qMakePair(
            t, rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(t).toUtf8()));
    sqlite3_close_v2(db);
    return out;
}

// The restore program's window moving the backup into the target, as the user does it: the server typed, the
// file chosen, "Restore Database" pressed and the question answered Yes. The window's thread is timed every
// 10 ms meanwhile: its longest stall is how long the window did not answer.
Press ours(const Server &server, const QString &backup)
{
    server.fresh();
    Kolvet::Settings s;
    s.driver = "QPSQL";
    s.host = server.admin.host;
    s.port = server.admin.port;
    s.user = server.admin.user;
    s.password = server.admin.password;
    s.name = MoveDb;
    QString last;
    KolvetUi::setMessageHook([&last](const KolvetUi::Message &m) {
        last = m.text;
        return true;
    });
    KolvetUi::setFileHook([&backup](const QString &, const QString &) { return backup; });
    frm_RestoreDB w(s);
    w.show();
    w.findChild<QComboBox *>("Cmb_SrvName")
        ->setCurrentText(server.admin.host + ':' + QString::number(server.admin.port));
    w.findChild<QToolButton *>("Cmd_Select")->click();
    QSignalSpy ended(&w, &frm_RestoreDB::restoreFinished);

    Press p;
    QElapsedTimer t, beat;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        p.longestStallMs = std::max(p.longestStallMs, beat.nsecsElapsed() / 1e6);
        beat.restart();
    });
    const double cpu = cpuMs();
    t.start();
    beat.start();
    ticks.start();
    w.findChild<QPushButton *>("Cmd_Restore")->click();
    while (ended.isEmpty())
        ended.wait(1000);
    p.wholeMs = t.nsecsElapsed() / 1e6;
    p.cpuMs = cpuMs() - cpu;
    ticks.stop();
    // A tick comes every 10 ms when nothing holds the window's thread.
    p.longestStallMs = std::max(0.0, p.longestStallMs - 10);
    KolvetUi::setMessageHook({});
    KolvetUi::setFileHook({});
    if (last != Kolvet::SuccessText)
        throw DbError("the move failed: " + last);
    return p;
}

// What the floor builds after its copy: the schema files' keys, checks and indexes, read from the catalogue
// of a database they made, with the statements that take them off before the copy.
struct AfterCopy
{
    QStringList drop; // before the clock: the tables left bare
    QStringList
        build; // after the copy, in the copy's transaction: the keys and checks first, then the indexes
};

AfterCopy takeOffIndexes(const QSqlDatabase &db)
{
    AfterCopy a;
    QSqlQuery q = Db::exec(
        db,
        "SELECT format('ALTER TABLE %I DROP CONSTRAINT %I', t.relname, k.conname), "
        "format('ALTER TABLE %I ADD CONSTRAINT %I %s', t.relname, k.conname, pg_get_constraintdef(k.oid)) "
        "FROM pg_constraint k JOIN pg_class t ON t.oid = k.conrelid "
        "WHERE t.relnamespace = to_regnamespace(current_schema()) AND k.contype IN ('p', 'u', 'c', 'f', 'x') "
        "ORDER BY k.contype = 'f', t.relname, k.conname");
    // Taken off in the reverse order they are built in: a foreign key, built last, leans on the key it names.
    while (q.next()) {
        a.drop.prepend(q.value(0).toString());
        a.build << q.value(1).toString();
    }
    q = Db::exec(
        db, "SELECT format('DROP INDEX %I', i.relname), pg_get_indexdef(i.oid) "
            "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
            "WHERE t.relnamespace = to_regnamespace(current_schema()) AND NOT EXISTS (SELECT 1 FROM "
            "pg_constraint k WHERE k.conindid = x.indexrelid AND k.conrelid = x.indrelid) "
            "ORDER BY t.relname, i.relname");
    while (q.next()) {
        a.drop << q.value(0).toString();
        a.build << q.value(1).toString();
    }
    for (const QString &st : std::as_const(a.drop))
        Db::exec(db, st);
    return a;
}

// The floor: every table written as CSV by sqlite3, then loaded by psql's \copy in one transaction into bare
// tables that the schema files made (made and stripped before the clock starts; their triggers are off while
// loading, as the move's are), the keys, checks and indexes built after the copy inside that transaction,
// then VACUUM ANALYZE of the tables. Returns the wall time; the tools' CPU time goes to cpu.
double floorMs(const Server &server, const QString &backup, const QList<QPair<QString, QStringList>> &tables,
               double *cpu)
{
    server.fresh();
    AfterCopy after;
    QStringList made;
    {
        AppSettings::DatabaseSettings d = server.admin;
        d.name = MoveDb;
        QString err;
        if (!Db::open(d, "bench_move_floor", &err))
            throw DbError(err);
        {
            const QSqlDatabase db = QSqlDatabase::database("bench_move_floor");
            Schema::create(db);
            after = takeOffIndexes(db);
            QSqlQuery q = Db::exec(db, "SELECT format('%I', relname) FROM pg_class WHERE relkind = 'r' AND "
                                       "relnamespace = to_regnamespace(current_schema()) ORDER BY relname");
            while (q.next())
                made << q.value(0).toString();
        }
        QSqlDatabase::database("bench_move_floor").close();
        QSqlDatabase::removeDatabase("bench_move_floor");
    }
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + "/../bench-data/move-floor-XXXXXX");
    QString dump = ".mode csv\n.headers off\n";
    QString load = "BEGIN;\n";
    QStringList names;
    for (const auto &[table, columns] : tables)
        names << table;
    load += QStringLiteral("TRUNCATE %1;\n").arg(names.join(", "));
    for (const auto &[table, columns] : tables) {
        const QString csv = dir.filePath(table + ".csv");
        dump += QStringLiteral(".once '%1'\nSELECT * FROM \"%2\";\n").arg(csv, table);
        load += QStringLiteral(
                    "ALTER TABLE %1 DISABLE TRIGGER USER;\n\\copy %1 (%2) FROM '%3' WITH (FORMAT csv)\n"
                    "ALTER TABLE %1 ENABLE TRIGGER USER;\n")
                    .arg(table, columns.join(", "), csv);
    }
    for (const QString &st : std::as_const(after.build))
        load += st + ";\n";
    load += "COMMIT;\n";
    load += QStringLiteral("VACUUM (ANALYZE) %1;\n").arg(made.join(", "));
    const double cpu0 = childrenCpuMs();
    QElapsedTimer t;
    t.start();
    run(server.sqlite3, {"-batch", backup}, dump);
    run(server.psql, server.psqlArguments(MoveDb), load);
    const double ms = t.nsecsElapsed() / 1e6;
    *cpu = childrenCpuMs() - cpu0;
    return ms;
}

struct CheckRun
{
    double wallMs = 0;
    double cpuMs = 0;
    double longestStallMs = 0;
};

// The backup's one check before the move (SQLite's quick check, then the scan for texts the server would
// refuse), run as the window runs it, on a thread of its own while the window's events go on, or on the
// window's thread itself: the longest the window's 10 ms timer waited says what the user would see.
CheckRun checkOnce(const QString &backup, bool onThread)
{
    CheckRun r;
    std::atomic<bool> stop{false};
    Kolvet::SqliteBackup found;
    QString problem;
    QElapsedTimer t, beat;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        r.longestStallMs = std::max(r.longestStallMs, beat.nsecsElapsed() / 1e6);
        beat.restart();
    });
    const double cpu = cpuMs();
    t.start();
    beat.start();
    ticks.start();
    if (onThread) {
        QThread *check = QThread::create([&] { problem = Kolvet::readSqliteBackup(backup, &found, stop); });
        QEventLoop loop;
        QObject::connect(check, &QThread::finished, &loop, &QEventLoop::quit);
        check->start();
        loop.exec();
        check->wait();
        delete check;
    } else {
        problem = Kolvet::readSqliteBackup(backup, &found, stop);
    }
    r.wallMs = t.nsecsElapsed() / 1e6;
    r.cpuMs = cpuMs() - cpu;
    r.longestStallMs = std::max(0.0, std::max(r.longestStallMs, beat.nsecsElapsed() / 1e6) - 10);
    ticks.stop();
    if (!problem.isEmpty())
        throw DbError("the check failed: " + problem);
    return r;
}

// The check on its thread against the check on the window's thread, in alternating pairs.
void benchmarkCheck(const QString &backup, int pairs)
{
    QList<double> wallRatios, cpuRatios;
    QList<double> stallThread, stallWindow, wallThread, wallWindow, cpuThread, cpuWindow;
    checkOnce(backup, true);
    checkOnce(backup, false);
    for (int i = 0; i < pairs; ++i) {
        const CheckRun a = checkOnce(backup, true);
        const CheckRun b = checkOnce(backup, false);
        wallRatios << a.wallMs / b.wallMs;
        cpuRatios << a.cpuMs / b.cpuMs;
        stallThread << a.longestStallMs;
        stallWindow << b.longestStallMs;
        wallThread << a.wallMs;
        wallWindow << b.wallMs;
        cpuThread << a.cpuMs;
        cpuWindow << b.cpuMs;
        out() << QStringLiteral(
                     "check pair %1: on its thread %2 ms (CPU %3 ms, stall %4 ms), on the window's "
                     "thread %5 ms (CPU %6 ms, stall %7 ms)\n")
                     .arg(i + 1)
                     .arg(a.wallMs, 0, 'f', 0)
                     .arg(a.cpuMs, 0, 'f', 0)
                     .arg(a.longestStallMs, 0, 'f', 0)
                     .arg(b.wallMs, 0, 'f', 0)
                     .arg(b.cpuMs, 0, 'f', 0)
                     .arg(b.longestStallMs, 0, 'f', 0);
        out().flush();
    }
    out() << QStringLiteral("the backup's check, %1 pairs: on its thread against the window's, wall %2x, CPU "
                            "%3x (medians of the pairs' ratios); the window's longest stall %4 ms on its "
                            "thread, %5 ms on the window's (wall %6 / %7 ms, CPU %8 / %9 ms)\n")
                 .arg(pairs)
                 .arg(median(wallRatios), 0, 'f', 2)
                 .arg(median(cpuRatios), 0, 'f', 2)
                 .arg(median(stallThread), 0, 'f', 0)
                 .arg(median(stallWindow), 0, 'f', 0)
                 .arg(median(wallThread), 0, 'f', 0)
                 .arg(median(wallWindow), 0, 'f', 0)
                 .arg(median(cpuThread), 0, 'f', 0)
                 .arg(median(cpuWindow), 0, 'f', 0);
    out().flush();
}

int benchmark(const Server &server, const QString &backup)
{
    const auto tables = backupTables(backup);
    const qint64 mb = QFileInfo(backup).size() / (1024 * 1024);
    const int pairs =
        qEnvironmentVariableIntValue("BENCH_PAIRS") > 0 ? qEnvironmentVariableIntValue("BENCH_PAIRS") : 3;
    if (wanted(QStringLiteral("check of the backup")))
        benchmarkCheck(backup, qEnvironmentVariableIntValue("BENCH_PAIRS") > 0 ? pairs : 7);
    if (!wanted(QStringLiteral("move of the ten-year office")))
        return 0;
    PairFigures f;
    f.unit = QStringLiteral("MB");
    f.rows = int(mb);
    QList<double> floorCpu;
    double cpu = 0;
    out() << "warm-up pair ...\n";
    out().flush();
    ours(server, backup);
    floorMs(server, backup, tables, &cpu);
    for (int i = 0; i < pairs; ++i) {
        f.ours << ours(server, backup);
        f.floors << floorMs(server, backup, tables, &cpu);
        floorCpu << cpu;
        out() << QStringLiteral(
                     "pair %1: ours %2 s (CPU %3 s, longest stall %4 ms), floor %5 s (tools' CPU %6 s)\n")
                     .arg(i + 1)
                     .arg(f.ours.last().wholeMs / 1000, 0, 'f', 1)
                     .arg(f.ours.last().cpuMs / 1000, 0, 'f', 1)
                     .arg(f.ours.last().longestStallMs, 0, 'f', 0)
                     .arg(f.floors.last() / 1000, 0, 'f', 1)
                     .arg(cpu / 1000, 0, 'f', 1);
        out().flush();
    }
    Table table(
        "PostgreSQL: the ten-year SQLite office moved by the restore program, against sqlite3's CSV, psql's "
        "\\copy into bare tables, the indexes built after and VACUUM ANALYZE");
    Bench::Target target{1.3, 0, 0, 100};
    table.pairs("move of the ten-year office", f, target);
    table.info("  the tools' CPU / wall time of the floor", Table::ms(median(floorCpu)),
               Table::ms(median(f.floors)));
    table.print();
    return table.failures();
}

} // namespace

int main(int argc, char **argv)
{
    beforeApplication();
    QApplication app(argc, argv);
    out() << "load average at the start: " << loadAverage() << " (" << QThread::idealThreadCount()
          << " cores)\n";
    const QList<Engine> list = engines();
    if (list.size() < 2)
        return 0;
    Server server;
    server.admin = list.at(1).settings;
    server.admin.schema.clear();
    server.psql = QStandardPaths::findExecutable("psql");
    server.sqlite3 = QStandardPaths::findExecutable("sqlite3");
    if (server.psql.isEmpty() || server.sqlite3.isEmpty()) {
        out() << "the sqlite3 and psql tools are needed (scripts/install-deps installs them)\n";
        return 1;
    }
    int failures = 0;
    try {
        // The office as the program's backup command writes it, made again when the office is newer.
        const Engine &lite = list.first();
        if (!openTenYears(lite))
            return 1;
        const QString backup = QFileInfo(lite.settings.name).absolutePath() +
                               QStringLiteral("/tenyears-v%1.bak").arg(DataVersion);
        if (!QFileInfo::exists(backup) ||
            QFileInfo(backup).lastModified() < QFileInfo(lite.settings.name).lastModified()) {
            const QString problem = Backup::writeBackup(Db::main(), lite.settings, backup);
            if (!problem.isEmpty())
                throw DbError(problem);
        }
        closeMain();
        QString err;
        if (!Db::open(server.admin, "bench_move_admin", &err))
            throw DbError(err);
        Db::exec(QSqlDatabase::database("bench_move_admin"), "SET client_min_messages = warning");
        failures = benchmark(server, backup);
        Db::exec(QSqlDatabase::database("bench_move_admin"),
                 QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(MoveDb));
    } catch (const std::exception &e) {
        out() << "the move cannot be measured: " << e.what() << "\n";
        return 1;
    }
    out() << "load average at the end: " << loadAverage() << "\n";
    out() << failures << " target(s) missed\n";
    return failures == 0 ? 0 : 1;
}
