// Measures the shared routines: counter draws per second (SQLite, and PostgreSQL when VORANTIK_TEST_PG names a
// server), grid export against one plain write of the same bytes, and amount-in-words calls per second.
#include "core/counters.h"
#include "core/db.h"
#include "core/gridexport.h"
#include "core/schema.h"
#include "core/words.h"
#include "shell/listgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTableWidget>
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
            if (k == "host") p.host = v;
            if (k == "port") p.port = v.toInt();
            if (k == "user") p.user = v;
            if (k == "dbname") p.name = v;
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

    // Export: 100,000 rows of 12 columns.
    QTableWidget grid;
    QList<GridColumn> cols;
    for (int c = 0; c < 12; ++c)
        cols << GridColumn{QString("COL %1").arg(c), 1200};
    ListGrid::setup(&grid, cols);
    QList<QStringList> rows;
    for (int r = 0; r < 100000; ++r) {
        QStringList cells;
        for (int c = 0; c < 12; ++c)
            cells << QString("R%1C%2 TEXT").arg(r).arg(c);
        rows << cells;
    }
    ListGrid::setRows(&grid, rows);
    QElapsedTimer t;
    t.start();
    const QByteArray bytes = gridExportText(ListGrid::exportRows(&grid), "\t", "\"");
    QString err;
    writeGridExport(dir.filePath("grid.xls"), bytes, &err);
    const double exportSecs = t.nsecsElapsed() / 1e9;
    t.restart();
    {
        QFile f(dir.filePath("plain.xls"));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    const double plainSecs = t.nsecsElapsed() / 1e9;
    out << QString("Export_Grid 100,000 x 12: %1 s; one QFile::write of the same %2 MB: %3 s; ratio %4\n")
               .arg(exportSecs, 0, 'f', 3)
               .arg(bytes.size() / 1e6, 0, 'f', 1)
               .arg(plainSecs, 0, 'f', 3)
               .arg(exportSecs / plainSecs, 0, 'f', 1);

    const int calls = 1000000;
    t.restart();
    qsizetype total = 0;
    for (int i = 0; i < calls; ++i)
        total += Amount_InWords(Money::fromPaise((i * 7919LL) % 214748364700LL)).size();
    const double wordsSecs = t.nsecsElapsed() / 1e9;
    out << QString("Amount_InWords: %1 calls/s (%2 chars)\n").arg(calls / wordsSecs, 0, 'f', 0).arg(total);
    return 0;
}
