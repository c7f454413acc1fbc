#include "common/testdb.h"
#include "common/testmain.h"
#include "core/db.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTest>

// What a test could see of a schema: every relation's kind, size and planner counts, every table's rows, and
// the planner statistics.
static QStringList standing(const QString &schema)
{
    const QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
    QStringList seen, tables;
    QSqlQuery q = Db::exec(admin,
                           "SELECT c.relname, c.relkind, c.relpages, c.reltuples, c.relallvisible, "
                           "pg_relation_size(c.oid), pg_table_size(c.oid), c.relacl FROM pg_class c "
                           "WHERE c.relnamespace = ?::regnamespace ORDER BY c.relname",
                           {schema});
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < 8; ++i)
            row << q.value(i).toString();
        seen << row.join(' ');
        if (q.value(1).toString() == "r")
            tables << q.value(0).toString();
    }
    for (const QString &table : std::as_const(tables))
        seen << table + ": " +
                    Db::scalar(admin, QStringLiteral("SELECT string_agg(x::text, '|' ORDER BY x::text) FROM %1.%2 x")
                                          .arg(schema, table))
                        .toString();
    seen << "statistics " + Db::scalar(admin,
                                       "SELECT count(*) FROM pg_statistic s JOIN pg_class c ON c.oid = s.starelid "
                                       "WHERE c.relnamespace = ?::regnamespace",
                                       {schema})
                                .toString();
    return seen;
}

static bool schemaExists(const QString &schema)
{
    return Db::scalar(QSqlDatabase::database("testdb_admin", false),
                      "SELECT count(*) FROM pg_namespace WHERE nspname = ?", {schema})
               .toInt() == 1;
}

// The PostgreSQL schemas the tests work in: one its test changed only the rows of serves the next test as a
// fresh copy would; any other is dropped.
class TestTestSchemas : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!TestDb::usingPostgres())
            QSKIP("the schemas of PostgreSQL");
    }

    void rowsChangedArePutBackAsAFreshCopy()
    {
        QString kept;
        {
            TestDb t;
            REQUIRE_DB(t);
            kept = t.settings().schema;
            // Rows of a table that starts with rows, changed and added past a page; rows of an empty one; a
            // write rolled back, which leaves its pages behind.
            Db::exec(t.db(), "UPDATE MST_COUNTER SET COUNTER = COUNTER + 7");
            Db::exec(t.db(), "INSERT INTO MST_COUNTER (CODE, COUNTER) SELECT 'KEPT' || g, g FROM "
                             "generate_series(1, 800) g");
            Db::exec(t.db(), "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE, FUL_RATE) VALUES (1, 'DIESEL', 91.5)");
            QSqlQuery q(t.db());
            QVERIFY(q.exec("BEGIN") && q.exec("INSERT INTO MST_TBL_DEPARTMENT (DEPT_NAME) VALUES ('ACCOUNTS')") &&
                    q.exec("ROLLBACK"));
        }
        TestDb again;
        REQUIRE_DB(again);
        QCOMPARE(again.settings().schema, kept);
        TestDb fresh;
        REQUIRE_DB(fresh);
        QVERIFY(fresh.settings().schema != kept);
        QCOMPARE(standing(kept), standing(fresh.settings().schema));
        QCOMPARE(Db::scalar(again.db(), "SELECT COUNT(*) FROM MST_FUEL").toInt(), 0);
    }

    void otherChangesDropTheSchema_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("an index made") << QStringLiteral("CREATE INDEX IX_TEST_COUNTER ON MST_COUNTER (COUNTER)");
        QTest::newRow("a trigger switched off") << QStringLiteral("ALTER TABLE M_TBL_TRANSACTION DISABLE TRIGGER TR_JOURNAL_SUMS");
        QTest::newRow("a table dropped") << QStringLiteral("DROP TABLE MST_FUEL");
        QTest::newRow("a right given") << QStringLiteral("GRANT SELECT ON MST_COUNTER TO PUBLIC");
        QTest::newRow("planner statistics taken") << QStringLiteral("ANALYZE MST_COUNTER");
        QTest::newRow("a session left open") << QString();
        QTest::newRow("a program left running") << QStringLiteral("program");
    }
    void otherChangesDropTheSchema()
    {
        QFETCH(QString, change);
        QString left;
        QProcess program;
        {
            TestDb t;
            REQUIRE_DB(t);
            left = t.settings().schema;
            if (change.isEmpty()) {
                QString error;
                QVERIFY2(Db::open(t.settings(), "left_open", &error), qPrintable(error));
                Db::scalar(QSqlDatabase::database("left_open", false), "SELECT COUNT(*) FROM MST_COUNTER");
            } else if (change == "program") {
                program.start("sleep", {"60"});
                QVERIFY(program.waitForStarted());
            } else {
                Db::exec(t.db(), change);
            }
        }
        const bool stillThere = schemaExists(left);
        QSqlDatabase::database("left_open", false).close();
        QSqlDatabase::removeDatabase("left_open");
        program.kill();
        program.waitForFinished();
        QVERIFY2(!stillThere, "the schema was kept");
        TestDb next;
        REQUIRE_DB(next);
        QVERIFY(next.settings().schema != left);
    }
};

VORANTIK_TEST(TestTestSchemas)
#include "tst_testschemas.moc"
