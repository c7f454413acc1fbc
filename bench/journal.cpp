// Balances of the largest customer, owner and bank of a ten-year office with a million journal rows, each
// against the same statement run bare (prepared once on a QSqlQuery of its own), with the query plan used.
// SQLite by default; PostgreSQL when VORANTIK_BENCH_PG names a server ("host=... port=... user=...
// dbname=..."), in a schema of its own that is dropped afterwards.
#include "core/journal.h"
#include "core/db.h"
#include "core/schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

static const int JournalRows = 1000000;
static const int Runs = 30;

// 40% customer documents, 30% owner documents, 30% bank documents over ten years. Customer 1 holds 2% of the
// customer rows, owner 1 5% of the owner rows, bank 1 40% of the bank rows: the largest of each.
static void generate(const QSqlDatabase &db)
{
    const QString day = Db::isPostgres(db)
                            ? QStringLiteral("DATE '2016-04-01' + (i % 3650)")
                            : QStringLiteral("date('2016-04-01', '+' || (i % 3650) || ' days')");
    Transaction t(db);
    Db::exec(
        db,
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_ACC, TO_CUSTID, TO_BANKID, "
            "DB_AMT, CR_AMT, DOC_STATUS) SELECT "
            "CASE WHEN i % 10 < 4 THEN (CASE i % 3 WHEN 0 THEN 'VHS003' WHEN 1 THEN 'FRCR03' ELSE 'CBPT01' "
            "END) "
            "WHEN i % 10 < 7 THEN (CASE i % 3 WHEN 0 THEN 'ANCP04' WHEN 1 THEN 'FTDB04' ELSE 'FRCR04' END) "
            "ELSE (CASE i % 3 WHEN 0 THEN 'BDAP01' WHEN 1 THEN 'FTCB01' ELSE 'FRDB03' END) END, "
            "i, %2, 'ACC' || (i % 40), "
            "CASE WHEN i % 10 < 4 THEN (CASE WHEN i % 50 = 0 THEN 1 ELSE 2 + i % 20000 END) "
            "ELSE (CASE WHEN i % 20 = 1 THEN 1 ELSE 2 + i % 5000 END) END, "
            "CASE WHEN i % 5 < 2 THEN 1 ELSE 2 + i % 8 END, "
            "CASE WHEN i % 2 = 0 THEN (i % 99991) / 100.0 ELSE 0 END, "
            "CASE WHEN i % 2 = 1 THEN (i % 77773) / 100.0 ELSE 0 END, "
            "CASE WHEN i % 40 = 0 THEN 'CNCL' ELSE 'APPRV' END FROM n")
            .arg(JournalRows)
            .arg(day));
    t.commit();
    // Rows written in one transaction are not yet marked all-visible on PostgreSQL; vacuum as autovacuum
    // would.
    Db::exec(db, Db::isPostgres(db) ? "VACUUM ANALYZE M_TBL_TRANSACTION" : "ANALYZE");
}

static double medianMs(const std::function<void()> &run)
{
    QList<double> ms;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

static void measure(const QSqlDatabase &db, const char *engine)
{
    QElapsedTimer t;
    t.start();
    generate(db);
    std::printf("%s: %d journal rows written in %.1f s\n", engine, JournalRows, t.elapsed() / 1000.0);
    struct Kind
    {
        const char *name;
        QStringList codes;
        QString column;
        std::function<Money()> call;
    };
    const QList<Kind> kinds = {
        {"Cust_Balance", Journal::Cust_DocCodes, "TO_CUSTID", [&db] { return Cust_Balance(1, db); }},
        {"VO_Balance", Journal::VO_DocCodes, "TO_CUSTID", [&db] { return VO_Balance(1, db); }},
        {"Bank_Balance", Journal::Bank_DocCodes, "TO_BANKID", [&db] { return Bank_Balance(1, db); }},
    };
    for (const Kind &k : kinds) {
        const SqlStatement s = Journal::balanceStatement(db, k.codes, k.column, 1);
        QSqlQuery bare(db);
        bare.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!bare.prepare(s.sql))
            throw DbError(bare.lastError().text());
        for (int i = 0; i < s.values.size(); ++i)
            bare.bindValue(i, s.values.at(i));
        const double bareMs = medianMs([&] {
            if (!bare.exec() || !bare.next())
                throw DbError(bare.lastError().text());
            bare.value(0);
            bare.finish();
        });
        Money balance;
        const double callMs = medianMs([&] { balance = k.call(); });
        const qlonglong rows =
            Db::scalar(db, QStringLiteral(
                               "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN ('%1') AND %2 = 1")
                               .arg(k.codes.join("','"), k.column))
                .toLongLong();
        QString plan;
        QSqlQuery q =
            Db::exec(db, (Db::isPostgres(db) ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + s.sql, s.values);
        while (q.next())
            plan += q.value(Db::isPostgres(db) ? 0 : 3).toString().trimmed() + "; ";
        std::printf("%s %s of the largest (%lld rows): %s in %.2f ms, bare SQL %.2f ms (x%.2f)\n  plan: %s\n",
                    engine, k.name, rows, qPrintable(balance.toString()), callMs, bareMs, callMs / bareMs,
                    qPrintable(plan));
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    try {
        AppSettings::DatabaseSettings s;
        s.driver = "QSQLITE";
        s.name = dir.filePath("journal.db");
        QString err;
        if (!Db::open(s, "bench", &err))
            throw DbError(err);
        {
            QSqlDatabase db = QSqlDatabase::database("bench");
            Schema::create(db);
            measure(db, "SQLite");
            db.close();
        }
        QSqlDatabase::removeDatabase("bench");

        const QString pg = qEnvironmentVariable("VORANTIK_BENCH_PG");
        if (pg.isEmpty()) {
            std::printf("PostgreSQL: skipped (set VORANTIK_BENCH_PG)\n");
            return 0;
        }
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
        if (!Db::open(p, "admin", &err))
            throw DbError(err);
        const QString schema = QString("bench_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        Db::exec(QSqlDatabase::database("admin"), "CREATE SCHEMA " + schema);
        p.schema = schema;
        if (!Db::open(p, "bench", &err))
            throw DbError(err);
        {
            QSqlDatabase db = QSqlDatabase::database("bench");
            Schema::create(db);
            measure(db, "PostgreSQL");
            db.close();
        }
        QSqlDatabase::removeDatabase("bench");
        Db::exec(QSqlDatabase::database("admin"), "DROP SCHEMA " + schema + " CASCADE");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
