// Measures the shared routines: counter draws per second (SQLite, and PostgreSQL when VORANTIK_TEST_PG names
// a server) and amount-in-words calls per second. The grid export has its own program (bench_export).
#include "core/counters.h"
#include "core/db.h"
#include "core/schema.h"
#include "core/words.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

static QTextStream out(stdout);

static void counterDraws(const AppSettings::DatabaseSettings &s, const QString &engine)
{
    QString err;
    if (!Db::open(s, "bench", &err)) {
        out << engine << ": cannot open: " << err << "\n";
        return;
    }
    QSqlDatabase db = QSqlDatabase::database("bench");
    Schema::create(db);
    const int n = 2000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        Get_Counter("BENCH", db);
    const double secs = t.nsecsElapsed() / 1e9;
    out << QString("Get_Counter on %1: %2 draws/s\n").arg(engine).arg(n / secs, 0, 'f', 0);
    db.close();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;

    AppSettings::DatabaseSettings sqlite;
    sqlite.driver = "QSQLITE";
    sqlite.name = dir.filePath("bench.db");
    counterDraws(sqlite, "SQLite");
    QSqlDatabase::removeDatabase("bench");

    const QString pg = qEnvironmentVariable("VORANTIK_TEST_PG");
    if (!pg.isEmpty()) {
        AppSettings::DatabaseSettings p;
        p.driver = "QPSQL";
        for (const QString &part : pg.split(' ', Qt::SkipEmptyParts)) {
            const QString k = part.section('=', 0, 0), v = part.section('=', 1);
            if (k == "host")
                p.host = v;
            if (k == "port")
                p.port = v.toInt();
            if (k == "user")
                p.user = v;
            if (k == "dbname")
                p.name = v;
        }
        const QString schema = QString("bench_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        QString err;
        Db::open(p, "admin", &err);
        QSqlQuery(QSqlDatabase::database("admin")).exec("CREATE SCHEMA " + schema);
        p.schema = schema;
        counterDraws(p, "PostgreSQL");
        QSqlDatabase::removeDatabase("bench");
        QSqlQuery(QSqlDatabase::database("admin")).exec("DROP SCHEMA " + schema + " CASCADE");
    } else {
        out << "Get_Counter on PostgreSQL: skipped (set VORANTIK_TEST_PG)\n";
    }

    const int calls = 1000000;
    QElapsedTimer t;
    t.start();
    qsizetype total = 0;
    for (int i = 0; i < calls; ++i)
        total += Amount_InWords(Money::fromPaise((i * 7919LL) % 214748364700LL)).size();
    const double wordsSecs = t.nsecsElapsed() / 1e9;
    out << QString("Amount_InWords: %1 calls/s (%2 chars)\n").arg(calls / wordsSecs, 0, 'f', 0).arg(total);
    return 0;
}
