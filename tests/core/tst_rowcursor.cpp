#include "common/ownserver.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/db.h"
#include "core/idleend.h"
#include "core/money.h"
#include "core/rowcursor.h"
#include "core/sidereader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <future>
#include <limits>
#include <thread>

namespace {

// Rows of every kind of column the lists read, nulls among them, enough for many pages; dates and stamps
// repeat in short runs, as a day's records do.
constexpr int KindRows = 1000;

void makeKinds(const QSqlDatabase &db)
{
    Db::exec(db,
             "CREATE TABLE KINDS (ID INTEGER PRIMARY KEY, FLAG BOOLEAN, SMALL SMALLINT, BIG BIGINT, "
             "AMT NUMERIC(18,2), RATE DOUBLE PRECISION, ON_DAY DATE, AT_TIME TIMESTAMP, "
             "NAME VARCHAR(40), CODE CHAR(3), NOTE TEXT, AT_ZONE TIMESTAMP WITH TIME ZONE, AT_CLOCK TIME)");
    // A hundred rows to a statement: one by one, the rows took 0.8 s of each test on a server.
    constexpr int Batch = 100;
    const QString row = "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    Transaction tx(db);
    for (int first = 1; first <= KindRows; first += Batch) {
        QStringList rows;
        QVariantList values;
        for (int i = first; i < first + Batch && i <= KindRows; ++i) {
            const bool blank = i % 7 == 0;
            const auto orNull = [blank](const QVariant &v) { return blank ? QVariant() : v; };
            rows << row;
            values << i << orNull(i % 2 == 0) << orNull(i % 300 - 150) << orNull(qint64(i) * 10000000000LL - 3)
                   << orNull(Money::fromPaise(i * 137 - 5000).toSql()) << orNull(i / 8.0)
                   << orNull(QDate(2026, 1, 1).addDays(i / 3))
                   << orNull(QDateTime(QDate(2025, 3, 30), QTime(1, 30, 15)).addSecs(i / 2 * 7198))
                   << orNull(QString("ROW %1 ÄÖ ' \" %").arg(i)) << orNull(QString("C%1").arg(i % 10))
                   << orNull(QString(i % 3 ? "plain" : " padded  "))
                   << orNull(QDateTime(QDate(2026, 10, 25), QTime(0, 59, 59), Qt::UTC).addSecs(i * 7))
                   << orNull(QTime(8, 0).addSecs(i * 61));
        }
        Db::exec(db, "INSERT INTO KINDS VALUES " + rows.join(", "), values);
    }
    tx.commit();
}

const QString KindsSql =
    "SELECT ID, FLAG, SMALL, BIG, AMT, RATE, ON_DAY, AT_TIME, NAME, CODE, NOTE, AT_ZONE, AT_CLOCK FROM KINDS "
    "WHERE ID >= ? ORDER BY ID";

// PostgreSQL reads a list a page at a time, through its own driver or through ODBC; elsewhere openInPages()
// is open().
bool readsInPages(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL") ||
           (db.driverName() == QLatin1String("QODBC") && Db::isPostgres(db));
}

// The name the list readers of a program connection go by on the server.
QString readerName(const QSqlDatabase &db)
{
    return QString("VORANTIK list reader for %1").arg(Db::scalar(db, "SELECT pg_backend_pid()").toLongLong());
}

// Those readers' sessions, asked through another connection: all of them, or those in an open transaction.
int readerSessions(const QSqlDatabase &admin, const QString &reader, bool inTransaction = false)
{
    return Db::scalar(admin,
                      "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? AND (? = 0 OR state "
                      "LIKE 'idle in transaction%')",
                      {reader, inTransaction ? 1 : 0})
        .toInt();
}

// Every cell of the cursor against the driver's query of the same statement: the same rows in the same order,
// the same texts, the same values of the same kinds, nulls of the same kinds. The rows compared, -1 on a
// difference (the test has failed then).
int readAsTheDriver(QSqlQuery &q, RowCursor &rows)
{
    const int fields = q.record().count();
    int n = 0;
    const auto compare = [&] {
        while (q.next()) {
            QVERIFY2(rows.next(), qPrintable(QString("row %1 missing: %2").arg(n).arg(rows.error())));
            ++n;
            for (int f = 0; f < fields; ++f) {
                const QVariant want = q.value(f);
                const QVariant got = rows.value(f);
                const QString where =
                    QString("row %1 field %2 (%3)").arg(n).arg(f).arg(q.record().fieldName(f));
                QCOMPARE_EQ(rows.isNull(f), q.isNull(f));
                QVERIFY2(got.typeId() == want.typeId(),
                         qPrintable(where + ": " + got.typeName() + " for " + want.typeName()));
                QVERIFY2(got.isNull() == want.isNull(), qPrintable(where));
                QVERIFY2(got == want, qPrintable(where + ": " + got.toString() + " for " + want.toString()));
                if (got.typeId() == QMetaType::QDateTime)
                    QCOMPARE_EQ(got.toDateTime().timeSpec(), want.toDateTime().timeSpec());
                if (!q.isNull(f) && !rows.needsValue(f))
                    QCOMPARE_EQ(rows.text(f).toString(), want.toString());
            }
        }
        QVERIFY(!rows.next());
        QCOMPARE_EQ(rows.error(), QString());
    };
    compare();
    return QTest::currentTestFailed() ? -1 : n;
}
} // namespace

class TestRowCursor : public QObject
{
    Q_OBJECT
private slots:
    // Read a page at a time, every cell reads as the whole result read through the driver gives it: the same
    // rows in the same order, the same texts, the same values of the same kinds, nulls of the same kinds;
    // whether the cursor is planned for its first rows or for all of them.
    void pagesReadAsTheWholeResult_data()
    {
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<RowCursor::Plan>("plan");
        QTest::newRow("one row first") << 1 << RowCursor::Plan::FirstRows;
        QTest::newRow("pages across the rows") << 7 << RowCursor::Plan::FirstRows;
        QTest::newRow("the list ends in the second page") << 300 << RowCursor::Plan::FirstRows;
        QTest::newRow("one page holds all") << 5000 << RowCursor::Plan::FirstRows;
        QTest::newRow("page ends at the last row") << KindRows - 1 << RowCursor::Plan::FirstRows;
        QTest::newRow("one row first, planned for all rows") << 1 << RowCursor::Plan::AllRows;
        QTest::newRow("pages across the rows, planned for all rows") << 7 << RowCursor::Plan::AllRows;
        QTest::newRow("one row first, the rest planned for all rows")
            << 1 << RowCursor::Plan::FirstPageThenAll;
        QTest::newRow("pages across the rows, the rest planned for all rows")
            << 7 << RowCursor::Plan::FirstPageThenAll;
        QTest::newRow("two pages first, the rest planned for all rows")
            << 7 << RowCursor::Plan::FirstPagesThenAll;
        QTest::newRow("two pages first, the list ends in the second")
            << 300 << RowCursor::Plan::FirstPagesThenAll;
    }
    void pagesReadAsTheWholeResult()
    {
        QFETCH(int, firstPage);
        QFETCH(RowCursor::Plan, plan);
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("this engine reads a list as a whole");
        makeKinds(t.db());
        QSqlQuery q = Db::exec(t.db(), KindsSql, {2});
        const auto rows = RowCursor::openInPages(t.db(), {KindsSql, {2}}, firstPage, plan);
        QCOMPARE(rows->indexOf("at_time"), 7);
        QCOMPARE(readAsTheDriver(q, *rows), KindRows - 1);
    }

    // A statement run on the program's PostgreSQL connection is read from libpq's result itself, and reads as
    // the driver gives it: every kind of column and the office's own tables alike.
    void wholeResultReadAsTheDriver_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("rows");
        QTest::newRow("every kind of column, nulls among them")
            << KindsSql << QVariantList{2} << KindRows - 1;
        QTest::newRow("the office's duty sheets")
            << QString("SELECT * FROM M_TBL_DUTYSHEET ORDER BY DOC_NO") << QVariantList{} << 3;
    }
    void wholeResultReadAsTheDriver()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(int, rows);
        TestDb t;
        REQUIRE_DB(t);
        if (t.db().driverName() != QLatin1String("QPSQL"))
            QSKIP("SQLite's cursor reads its own kinds, and ODBC reads through the driver");
        makeKinds(t.db());
        // A sheet with its amounts, dates and texts, one with most of them empty, one with a text of other
        // letters.
        Db::exec(
            t.db(),
            "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_NO, DOC_DATE, CREATED_ON, CUSTOMER_NAME, "
            "BILL_CUST_ID, "
            "VO_ID, VEH_ID, DRV_ID, MDS_NO, DOC_STATUS, SHEET_RETURN, RETURN_DATE) VALUES "
            "('VHS001', 1, '2026-03-31', '2026-03-31', 'GUEST ONE', 7, 3, 5, 9, 'M1', 'APPRV', 'Y', "
            "'2026-04-02'), ('VHS001', 2, '2026-04-01', NULL, NULL, NULL, 3, 5, 9, NULL, 'DNRI', "
            "'N', NULL), ('VHS001', 3, '2026-04-01', NULL, 'ÑOÑO ₹ TRAVELS', 8, 3, 5, 9, NULL, 'CNCL', 'N', "
            "NULL)");
        QSqlQuery q = Db::exec(t.db(), sql, values);
        const auto cursor = RowCursor::open(t.db(), {sql, values});
        const int name = cursor->indexOf(sql == KindsSql ? "NAME" : "DOC_CODE");
        QVERIFY2(!cursor->needsValue(name), "read through the driver, not from libpq's result");
        QCOMPARE(readAsTheDriver(q, *cursor), rows);
    }

    // Texts come out as they went in, whether plain ASCII, long, or with other letters anywhere in them.
    void textsReadAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "KA01";
        QTest::newRow("sixteen") << "ABCDEFGHIJKLMNOP";
        QTest::newRow("long plain") << "MISHRA EXPORTS AND TRAVELS PRIVATE LIMITED, 12TH CROSS";
        QTest::newRow("letter after sixteen") << "ABCDEFGHIJKLMNOPQRSÄT UVW";
        QTest::newRow("letter first") << "Ñoño travels and tours of the south";
        QTest::newRow("rupee sign at the end") << "AMOUNT IN RUPEES ONLY ₹";
    }
    void textsReadAsWritten()
    {
        QFETCH(QString, text);
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(), "CREATE TABLE TEXTS (ID INTEGER PRIMARY KEY, NAME VARCHAR(80))");
        Db::exec(t.db(), "INSERT INTO TEXTS VALUES (?, ?)", {1, text});
        Db::exec(t.db(), "INSERT INTO TEXTS VALUES (?, ?)", {2, "AFTER"});
        const auto rows = RowCursor::open(t.db(), {"SELECT NAME FROM TEXTS ORDER BY ID", {}});
        QVERIFY(rows->next());
        QCOMPARE(rows->text(0).toString(), text);
        QVERIFY(rows->next());
        QCOMPARE(rows->text(0).toString(), QString("AFTER"));
    }

    // Each kind of bound value finds what the driver's binding finds.
    void boundValuesFindTheSameRows_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("whole number") << "ID < ?" << QVariant(12);
        QTest::newRow("big whole number") << "BIG > ?" << QVariant(qint64(9990000000000LL));
        QTest::newRow("text with quotes and letters") << "NAME = ?" << QVariant("ROW 15 ÄÖ ' \" %");
        QTest::newRow("text in a pattern") << "NAME LIKE ?" << QVariant("ROW 1_ %");
        QTest::newRow("null text") << "(NAME = ? OR ID < 3)" << QVariant(QString());
        QTest::newRow("date") << "ON_DAY <= ?" << QVariant(QDate(2026, 1, 20));
        QTest::newRow("invalid date") << "(ON_DAY = ? OR ID = 5)" << QVariant(QDate());
        QTest::newRow("flag") << "FLAG = ?" << QVariant(true);
        QTest::newRow("amount") << "AMT < ?" << QVariant::fromValue(Money::fromPaise(-2000));
        QTest::newRow("null") << "(SMALL = ? OR ID = 9)" << QVariant();
        QTest::newRow("question mark quoted") << "(NAME = '?' OR ID < ?)" << QVariant(4);
        QTest::newRow("cast") << "CAST(ID AS VARCHAR(9)) = ?" << QVariant("42");
    }
    void boundValuesFindTheSameRows()
    {
        QFETCH(QString, where);
        QFETCH(QVariant, value);
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("this engine reads a list as a whole");
        makeKinds(t.db());
        // Money binds as its text on every road.
        const QVariant driverValue =
            value.typeId() == qMetaTypeId<Money>() ? QVariant(value.value<Money>().toString()) : value;
        const QString sql = "SELECT ID FROM KINDS WHERE " + where + " ORDER BY ID";
        QList<qint64> want, got;
        QSqlQuery q = Db::exec(t.db(), sql, {driverValue});
        while (q.next())
            want << q.value(0).toLongLong();
        const auto rows = RowCursor::openInPages(t.db(), {sql, {value}}, 3);
        while (rows->next())
            got << *rows->whole(0);
        QCOMPARE(rows->error(), QString());
        QVERIFY(!want.isEmpty());
        QCOMPARE(got, want);
    }

    // A list half read leaves the program's connection free: a lookup meanwhile cuts nothing off, and the
    // list goes on from where it was.
    void lookupsWhileAListIsRead()
    {
        TestDb t;
        REQUIRE_DB(t);
        makeKinds(t.db());
        const auto rows = RowCursor::openInPages(t.db(), {KindsSql, {1}}, 5);
        int n = 0;
        while (rows->next()) {
            QCOMPARE(*rows->whole(0), qint64(++n));
            if (n % 97 == 1)
                QCOMPARE(Db::scalar(t.db(), "SELECT NAME FROM KINDS WHERE ID = ?", {n}).toString(),
                         n % 7 ? QString("ROW %1 ÄÖ ' \" %").arg(n) : QString());
        }
        QCOMPARE(n, KindRows);
        QCOMPARE(rows->error(), QString());
    }

    // A save while a list is half read commits, or rolls back, as it would with no list open, and the list
    // reads on to its last row: the list's own reading holds no transaction of the program's connection open,
    // nor does a save's end close the list's cursor.
    void savesWhileAListIsRead()
    {
        TestDb t;
        REQUIRE_DB(t);
        makeKinds(t.db());
        Db::exec(t.db(), "CREATE TABLE SAVED (ID INTEGER PRIMARY KEY, NAME VARCHAR(10))");
        const auto saved = [&t] { return Db::scalar(t.second(), "SELECT COUNT(*) FROM SAVED").toInt(); };
        const auto rows = RowCursor::openInPages(t.db(), {KindsSql, {1}}, 5);
        int n = 0;
        while (rows->next()) {
            QCOMPARE(*rows->whole(0), qint64(++n));
            if (n == 3) {
                Transaction tx(t.db());
                Db::exec(t.db(), "INSERT INTO SAVED VALUES (?, 'KEPT')", {1});
                QCOMPARE(tx.commit(), CommitOutcome::Answered);
                QCOMPARE(saved(), 1);
            } else if (n == 300) {
                Transaction tx(t.db());
                Db::exec(t.db(), "INSERT INTO SAVED VALUES (?, 'DROPPED')", {2});
            } else if (n == 600) {
                // A write after the saves commits by itself, as before them.
                Transaction tx(t.db());
                Db::exec(t.db(), "UPDATE SAVED SET NAME = 'AGAIN' WHERE ID = ?", {1});
                tx.commit();
            }
        }
        QCOMPARE(rows->error(), QString());
        QCOMPARE(n, KindRows);
        QVERIFY(!Db::inTransaction(t.db()));
        QCOMPARE(saved(), 1);
        QCOMPARE(Db::scalar(t.second(), "SELECT NAME FROM SAVED WHERE ID = ?", {1}).toString(),
                 QString("AGAIN"));
    }

    // Read beside the program's connection, on a connection and a thread of their own, a statement's rows are
    // what the program's connection reads, value for value. Inside a transaction of the program's connection
    // nothing is read beside it (what it wrote is not yet the others' to see), and a statement the side
    // connection refuses goes back to the caller to run the ordinary way.
    void rowsReadBesideAsTheProgramsOwn()
    {
        TestDb t;
        REQUIRE_DB(t);
        makeKinds(t.db());
        SideReader::Reading side = SideReader::start(t.db(), {KindsSql, {2}});
        QVERIFY(side.valid());
        const SideReader::Rows read = side.get();
        QVERIFY(read.ok);
        const auto rows = RowCursor::ofValues(read.fields, read.rows);
        const auto own = RowCursor::open(t.db(), {KindsSql, {2}});
        QCOMPARE(rows->indexOf("at_time"), 7);
        int n = 0;
        while (own->next()) {
            QVERIFY(rows->next());
            ++n;
            for (int f = 0; f < int(read.fields.size()); ++f) {
                const QVariant want = own->value(f);
                const QVariant got = rows->value(f);
                const QString where = QString("row %1 field %2").arg(n).arg(f);
                QCOMPARE(rows->isNull(f), own->isNull(f));
                QVERIFY2(got.typeId() == want.typeId(),
                         qPrintable(where + ": " + got.typeName() + " for " + want.typeName()));
                QVERIFY2(got == want, qPrintable(where + ": " + got.toString() + " for " + want.toString()));
            }
        }
        QVERIFY(!rows->next());
        QCOMPARE(n, KindRows - 1);

        QVERIFY(!SideReader::start(t.db(), {"SELECT NO_SUCH_COLUMN FROM KINDS", {}}).get().ok);
        Transaction tx(t.db());
        QVERIFY(!SideReader::start(t.db(), {KindsSql, {2}}).valid());
    }

    // Statements read beside the program's connection keep their connection: two read at once, and those
    // started right after the program's connection was made again (a new login) while the one it replaced
    // is still being let go. Each side connection has a name of its own, so none is taken for another's.
    void sideConnectionsAreNeverTakenForAnother()
    {
        TestDb t;
        REQUIRE_DB(t);
        makeKinds(t.db());
        QTest::failOnWarning(QRegularExpression("duplicate connection name|still in use"));
        const SqlStatement count{"SELECT COUNT(*) AS N FROM KINDS WHERE ID >= ?", {1}};
        const auto counted = [&count] {
            SideReader::Reading side = SideReader::start(Db::main(), count);
            if (!side.valid())
                return -1;
            const SideReader::Rows read = side.get();
            return read.ok && read.rows.size() == 1 ? read.rows.at(0).value(0).toInt() : -1;
        };
        SideReader::Reading first = SideReader::start(t.db(), count);
        SideReader::Reading second = SideReader::start(t.db(), count);
        QVERIFY(first.get().ok);
        QVERIFY(second.get().ok);
        // Many times over: a side connection's helper is often made where the one before it was.
        for (int login = 0; login < 100; ++login) {
            QString error;
            QVERIFY2(Db::open(t.settings(), Db::MainConnection, &error), qPrintable(error));
            QCOMPARE(counted(), KindRows);
            // What the replaced connection left is let go from the event loop.
            QCoreApplication::processEvents();
            QCOMPARE(counted(), KindRows);
            QCOMPARE(counted(), KindRows);
        }
    }

    // Every session the program reads on (its own, a list's reader, the one beside it) has the server's
    // compiling of expressions off: it would cost a long list's first page more than the whole rest.
    void sessionsCompileNoExpressions()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (t.db().driverName() != QLatin1String("QPSQL"))
            QSKIP("a PostgreSQL setting");
        const QString sql = "SELECT current_setting('jit') AS JIT FROM KINDS WHERE ID = ?";
        makeKinds(t.db());
        QCOMPARE(Db::scalar(t.db(), "SHOW jit").toString(), QString("off"));
        const auto paged = RowCursor::openInPages(t.db(), {sql, {1}}, 5);
        QVERIFY(paged->next());
        QCOMPARE(paged->value(0).toString(), QString("off"));
        const SideReader::Rows beside = SideReader::start(t.db(), {sql, {1}}).get();
        QVERIFY(beside.ok);
        QCOMPARE(beside.rows.value(0).value(0).toString(), QString("off"));
    }

    // Inside a transaction of the program's connection the list sees what that transaction wrote.
    void rowsOfTheOpenTransactionAreListed()
    {
        TestDb t;
        REQUIRE_DB(t);
        makeKinds(t.db());
        Transaction tx(t.db());
        Db::exec(t.db(), "INSERT INTO KINDS (ID, NAME) VALUES (?, ?)", {KindRows + 1, "NEW"});
        const auto rows =
            RowCursor::openInPages(t.db(), {"SELECT NAME FROM KINDS WHERE ID > ?", {KindRows}}, 5);
        QVERIFY(rows->next());
        QCOMPARE(rows->text(0).toString(), QString("NEW"));
    }

    // Two offices in one database, the program's connection working in the second whatever puts it there:
    // the data source's own options, the login's own setting on the server, the settings' schema; the other
    // office is where a session lands without that (the login's setting, or the data source's). Every list
    // read on a reader, and every connection made beside the program's, reads the second office's rows:
    // their count and sum are the server's for that schema.
    void everyReaderReadsTheProgramsOffice_data()
    {
        QTest::addColumn<QString>("dataSource"); // the office the data source's options name
        QTest::addColumn<QString>("login");      // the office of the login's own setting
        QTest::addColumn<QString>("settings");   // the settings' schema
        QTest::addColumn<bool>("ended");         // the program's session ended by the server first
        for (const bool ended : {false, true}) {
            const char *when = ended ? ", the program's session ended" : "";
            QTest::addRow("the data source's options%s", when) << "B"
                                                               << "A"
                                                               << "" << ended;
            QTest::addRow("the login's own setting%s", when) << ""
                                                             << "B"
                                                             << "" << ended;
            QTest::addRow("the settings' schema%s", when) << "A"
                                                          << "A"
                                                          << "B" << ended;
        }
    }
    void everyReaderReadsTheProgramsOffice()
    {
        QFETCH(QString, dataSource);
        QFETCH(QString, login);
        QFETCH(QString, settings);
        QFETCH(bool, ended);
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("this engine reads a list as a whole");
        if (dataSource == "B" && !TestDb::usingOdbc())
            QSKIP("a data source's options are ODBC's");
        makeKinds(t.db());
        const QString a = t.settings().schema, b = a + "_b";
        const auto office = [&](const QString &which) { return which == "B" ? b : a; };
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        Db::exec(admin, QString("CREATE SCHEMA %1").arg(b));
        const auto dropped = qScopeGuard([&] { Db::exec(admin, QString("DROP SCHEMA %1 CASCADE").arg(b)); });
        Db::exec(admin,
                 QString("CREATE TABLE %1.KINDS AS SELECT * FROM %2.KINDS WHERE ID % 3 = 0").arg(b, a));
        TestRole clerk(t, "SELECT");
        clerk.exec(QString("GRANT USAGE ON SCHEMA %1 TO %2; GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2")
                       .arg(b, "%1"));
        clerk.exec("ALTER ROLE %1 SET search_path = " + office(login));
        QVERIFY2(clerk.error().isEmpty(), qPrintable(clerk.error()));
        AppSettings::DatabaseSettings s = clerk.settings();
        s.schema = settings.isEmpty() ? QString() : office(settings);
        QTemporaryDir dir;
        std::unique_ptr<ScopedEnv> odbcIni;
        if (TestDb::usingOdbc()) {
            // The test's data source again under a name of its own (the driver manager may keep what it
            // read of one), its options naming an office or not.
            QFile in(qEnvironmentVariable("ODBCINI"));
            QVERIFY(in.open(QIODevice::ReadOnly));
            QString copied;
            bool inSource = false;
            for (const QString &line : QString::fromUtf8(in.readAll()).split('\n')) {
                if (line.startsWith('['))
                    inSource = line.trimmed() == '[' + s.name + ']';
                else if (inSource && !line.trimmed().isEmpty())
                    copied += line + '\n';
            }
            s.name = "OFFICE_" + b.toUpper();
            if (!dataSource.isEmpty())
                copied += QString("pqopt=options=-csearch_path=%1\n").arg(office(dataSource));
            QFile out(dir.filePath("odbc.ini"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(('[' + s.name + "]\n" + copied).toUtf8());
            out.close();
            odbcIni = std::make_unique<ScopedEnv>("ODBCINI", QFile::encodeName(out.fileName()));
        }
        QString error;
        QVERIFY2(Db::open(s, "office_b", &error), qPrintable(error));
        const auto closed = qScopeGuard([] {
            for (const char *c : {"office_b", "office_b_bound"}) {
                QSqlDatabase::database(c, false).close();
                QSqlDatabase::removeDatabase(c);
            }
        });
        QSqlDatabase db = QSqlDatabase::database("office_b", false);
        const QVariantList want = {
            Db::scalar(admin, QString("SELECT COUNT(*) FROM %1.KINDS").arg(b)).toLongLong(),
            Db::scalar(admin, QString("SELECT SUM(ID) FROM %1.KINDS").arg(b)).toLongLong()};
        QCOMPARE_NE(want.at(0).toLongLong(), qint64(KindRows));
        if (ended) {
            const qint64 pid = Db::scalar(db, "SELECT pg_backend_pid()").toLongLong();
            Db::exec(admin, "SELECT pg_terminate_backend(?)", {pid});
            QTRY_COMPARE(
                Db::scalar(admin, "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?", {pid}).toInt(), 0);
        }
        QString reader;
        const auto countAndSum = [&](RowCursor &rows, bool onReader) {
            qint64 n = 0, sum = 0;
            while (rows.next()) {
                if (n++ == 0 && onReader)
                    [&] { QCOMPARE(readerSessions(admin, reader), 1); }();
                sum += *rows.whole(0);
            }
            [&] { QCOMPARE(rows.error(), QString()); }();
            return QVariantList{n, sum};
        };
        // A bound grid's connection of its own, made while the program's session may be gone; then the
        // program's connection, made again where it was, its readers, and the summaries read beside a list.
        QSqlDatabase bound = Db::clone(db, "office_b_bound", &error);
        QVERIFY2(bound.isOpen(), qPrintable(error));
        QCOMPARE(countAndSum(*RowCursor::open(bound, {KindsSql, {1}}), false), want);
        QCOMPARE(countAndSum(*RowCursor::open(db, {KindsSql, {1}}), false), want);
        reader = readerName(db);
        for (const RowCursor::Plan plan :
             {RowCursor::Plan::FirstRows, RowCursor::Plan::AllRows, RowCursor::Plan::FirstPageThenAll})
            QCOMPARE(countAndSum(*RowCursor::openInPages(db, {KindsSql, {1}}, 5, plan), true), want);
        SideReader::Reading side = SideReader::start(db, {KindsSql, {1}});
        QVERIFY(side.valid());
        const SideReader::Rows read = side.get();
        QVERIFY(read.ok);
        qint64 sum = 0;
        for (const QVariantList &row : read.rows)
            sum += row.at(0).toLongLong();
        QCOMPARE((QVariantList{qint64(read.rows.size()), sum}), want);
    }

    // A list opened while another is still read gets a reader of its own: both read on to their last row,
    // each its own rows, and once both are in a single reader is kept for the next list.
    void twoListsReadAtOnce()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("this engine reads a list as a whole");
        makeKinds(t.db());
        const QString reader = readerName(t.db());
        const auto first = RowCursor::openInPages(t.db(), {KindsSql, {1}}, 5);
        QVERIFY(first->next());
        const auto second =
            RowCursor::openInPages(t.db(), {"SELECT ID FROM KINDS WHERE ID > ? ORDER BY ID DESC", {500}}, 5);
        QCOMPARE(readerSessions(t.db(), reader, true), 2);
        qint64 up = 1, down = KindRows + 1;
        bool more = true;
        while (more) {
            more = false;
            if (first->next()) {
                QCOMPARE(*first->whole(0), ++up);
                more = true;
            }
            if (second->next()) {
                QCOMPARE(*second->whole(0), --down);
                more = true;
            }
        }
        QCOMPARE(first->error(), QString());
        QCOMPARE(second->error(), QString());
        QCOMPARE(up, qint64(KindRows));
        QCOMPARE(down, qint64(501));
        QTRY_COMPARE_WITH_TIMEOUT(readerSessions(t.db(), reader), 1, 2000);
    }

    // A reader whose server session ended while it sat idle (a restart) is made again for the next list.
    void lostReaderIsMadeAgain()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("this engine reads a list as a whole");
        makeKinds(t.db());
        const QString reader = readerName(t.db());
        const auto countRows = [&t] {
            const auto rows = RowCursor::openInPages(t.db(), {KindsSql, {1}}, 50);
            int n = 0;
            while (rows->next())
                ++n;
            return n;
        };
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        const auto readers = [&admin, &reader] { return readerSessions(admin, reader); };
        QCOMPARE(countRows(), KindRows);
        const int kept = readers();
        QVERIFY(kept >= 1);
        Db::exec(admin, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = ?",
                 {reader});
        for (int i = 0; i < 100 && readers() > 0; ++i)
            QTest::qWait(20);
        QCOMPARE(readers(), 0);
        QCOMPARE(countRows(), KindRows);
        QCOMPARE(readers(), kept);
    }

    // Page after page every row comes once, in the list's order, however many rows are alike and wherever a
    // page ends among rows equal in that order.
    void rowsComeOnceEachPastTheFirstPage_data()
    {
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<RowCursor::Plan>("plan");
        for (const auto &[name, plan] :
             {std::pair("", RowCursor::Plan::FirstRows),
              std::pair(", the rest read by the statement itself", RowCursor::Plan::FirstPageThenAll),
              std::pair(", two pages first", RowCursor::Plan::FirstPagesThenAll)}) {
            QTest::addRow("page ends inside a run of equal rows%s", name) << 7 << plan;
            QTest::addRow("page ends at a run's end%s", name) << 10 << plan;
            QTest::addRow("one row first%s", name) << 1 << plan;
        }
    }
    void rowsComeOnceEachPastTheFirstPage()
    {
        QFETCH(int, firstPage);
        QFETCH(RowCursor::Plan, plan);
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(), "CREATE TABLE ALIKE (ID INTEGER PRIMARY KEY, GRP INTEGER, NAME VARCHAR(10))");
        {
            Transaction tx(t.db());
            // Runs of ten rows equal in the order, three of each run alike in every field listed.
            for (int i = 0; i < 300; ++i)
                Db::exec(t.db(), "INSERT INTO ALIKE VALUES (?, ?, ?)",
                         {i, i / 10, i % 10 < 3 ? QString("SAME") : QString("N%1").arg(i)});
            tx.commit();
        }
        const SqlStatement sql{"SELECT GRP, NAME FROM ALIKE WHERE ID >= ? ORDER BY GRP DESC", {0}};
        QMap<QString, int> want, got;
        QSqlQuery q = Db::exec(t.db(), sql.sql, sql.values);
        while (q.next())
            ++want[q.value(0).toString() + "/" + q.value(1).toString()];
        const auto rows = RowCursor::openInPages(t.db(), sql, firstPage, plan);
        qint64 last = std::numeric_limits<qint64>::max();
        int n = 0;
        while (rows->next()) {
            const qint64 group = *rows->whole(0);
            QVERIFY2(group <= last, qPrintable(QString("row %1 out of order").arg(n)));
            last = group;
            ++got[QString::number(group) + "/" + rows->text(1).toString()];
            ++n;
        }
        QCOMPARE(rows->error(), QString());
        QCOMPARE(n, 300);
        QCOMPARE(got, want);
    }

    // A list read first page, then all shows its rows as of one moment, each once, whatever a save commits
    // between its first page and its rest: none of the rows the save added, every row it took away, each as
    // it was before the save; and whatever another workstation commits all the while to a row of the first
    // page. So too where the rest cannot be had from a reader of its own (a limit on the sessions the user
    // may hold) and comes from the first page's cursor.
    void rowsOfOneMomentPastASave_data()
    {
        QTest::addColumn<int>("sessionLimit");
        QTest::newRow("the rest on a reader of its own") << -1;
        QTest::newRow("no reader for the rest to be had") << 2;
    }
    void rowsOfOneMomentPastASave()
    {
        QFETCH(int, sessionLimit);
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("this engine reads a list as a whole");
        makeKinds(t.db());
        TestRole clerk(t, "ALL");
        clerk.exec(QString("ALTER ROLE %1 CONNECTION LIMIT ") + QString::number(sessionLimit));
        QSqlDatabase db = clerk.open("clerk");
        QVERIFY2(clerk.error().isEmpty(), qPrintable(clerk.error()));
        // Another workstation, a save a moment, on a session of the administrator's.
        std::atomic<bool> stop{false};
        std::atomic<int> written{0};
        std::thread other([&] {
            {
                QSqlDatabase own;
                if (Db::open(t.settings(), "other_workstation", nullptr))
                    own = QSqlDatabase::database("other_workstation", false);
                QSqlQuery q(own);
                for (int i = 0; !stop && i < 20000 && own.isOpen(); ++i)
                    if (q.exec(QString("UPDATE KINDS SET NOTE = 'SAVE %1' WHERE ID = 4").arg(i)))
                        ++written;
                own.close();
            }
            QSqlDatabase::removeDatabase("other_workstation");
        });
        const auto joined = qScopeGuard([&] {
            stop = true;
            other.join();
        });
        QTRY_VERIFY(written > 0);
        const auto rows = RowCursor::openInPages(db, {KindsSql, {1}}, 5, RowCursor::Plan::FirstPageThenAll);
        QVERIFY(rows->next());
        QCOMPARE(*rows->whole(0), qint64(1));
        {
            Transaction tx(db);
            Db::exec(db, "INSERT INTO KINDS (ID, NAME) VALUES (?, 'ADDED'), (?, 'ADDED')",
                     {KindRows + 1, 3000});
            Db::exec(db, "DELETE FROM KINDS WHERE ID IN (?, ?)", {3, 600});
            Db::exec(db, "UPDATE KINDS SET NAME = 'CHANGED' WHERE ID IN (?, ?)", {2, 800});
            QCOMPARE(tx.commit(), CommitOutcome::Answered);
        }
        qint64 id = 1;
        while (rows->next()) {
            QCOMPARE(*rows->whole(0), ++id);
            QVERIFY(rows->text(8) != QLatin1String("CHANGED"));
        }
        QCOMPARE(rows->error(), QString());
        QCOMPARE(id, qint64(KindRows));
        QVERIFY(written > 0);
    }

    // The readers of a list read first page, then all lost past its first page (a restart): the list says so
    // in the office's words, not the driver's lines, and the next list reads whole.
    void lostReadersPastTheFirstPageAreSaid()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("this engine reads a list as a whole");
        makeKinds(t.db());
        TestRole clerk(t, "ALL");
        // No more sessions than the program's and its list reader: through ODBC the rest comes from the
        // cursor, which the server holds until it is read.
        clerk.exec("ALTER ROLE %1 CONNECTION LIMIT 2");
        QSqlDatabase db = clerk.open("clerk");
        QVERIFY2(clerk.error().isEmpty(), qPrintable(clerk.error()));
        const QString reader = readerName(db);
        const SqlStatement many{"SELECT a.ID, b.ID FROM KINDS a CROSS JOIN KINDS b WHERE a.ID >= ?", {1}};
        const auto rows = RowCursor::openInPages(db, many, 5, RowCursor::Plan::FirstPageThenAll);
        QVERIFY(rows->next());
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        const QString ended =
            Db::scalar(admin,
                       "SELECT string_agg(pid::text, ',') FROM pg_stat_activity WHERE application_name = ?",
                       {reader})
                .toString();
        Db::exec(admin, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = ?",
                 {reader});
        QTRY_COMPARE_WITH_TIMEOUT(Db::scalar(admin,
                                             "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ANY "
                                             "(string_to_array(?, ',')::int[])",
                                             {ended})
                                      .toInt(),
                                  0, 2000);
        int more = 0;
        while (rows->next())
            ++more;
        QVERIFY(more < KindRows * KindRows);
        QCOMPARE(rows->error(), DbText::ListLost);

        const auto again = RowCursor::openInPages(db, {KindsSql, {1}}, 5, RowCursor::Plan::FirstPageThenAll);
        int n = 0;
        while (again->next())
            ++n;
        QCOMPARE(again->error(), QString());
        QCOMPARE(n, KindRows);
    }

    // A statement that fails after its first page (a row it cannot make) says so rather than ending short,
    // whether the rest comes from the cursor or row by row from the statement itself.
    void failurePastTheFirstPageIsSaid_data()
    {
        QTest::addColumn<RowCursor::Plan>("plan");
        QTest::newRow("the rest from the cursor") << RowCursor::Plan::FirstRows;
        QTest::newRow("the rest from the statement") << RowCursor::Plan::FirstPageThenAll;
    }
    void failurePastTheFirstPageIsSaid()
    {
        QFETCH(RowCursor::Plan, plan);
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("this engine reads a list as a whole");
        makeKinds(t.db());
        const auto rows = RowCursor::openInPages(
            t.db(), {"SELECT ID, 1 / (ID - 500) AS Q FROM KINDS WHERE ID >= ? ORDER BY ID", {1}}, 5, plan);
        int n = 0;
        while (rows->next())
            ++n;
        QVERIFY(n < 500);
        QVERIFY2(rows->error().contains("division by zero", Qt::CaseInsensitive), qPrintable(rows->error()));
    }

    // A statement the server refuses says so as the ordinary road says it.
    void refusedStatementSaysWhy()
    {
        TestDb t;
        REQUIRE_DB(t);
        const SqlStatement bad{"SELECT NO_SUCH_FIELD FROM MST_COUNTER WHERE CODE = ?", {"X"}};
        QString ordinary, paged;
        try {
            RowCursor::open(t.db(), bad);
        } catch (const DbError &e) {
            ordinary = e.text();
        }
        try {
            RowCursor::openInPages(t.db(), bad, 10);
        } catch (const DbError &e) {
            paged = e.text();
        }
        // The driver names each statement it prepares.
        const QRegularExpression statementName("qpsqlpstmt_[0-9a-f]+");
        QVERIFY(ordinary.contains("NO_SUCH_FIELD", Qt::CaseInsensitive));
        QCOMPARE(paged.replace(statementName, "S"), ordinary.replace(statementName, "S"));
    }

    // A fetch that would hold the window past the press's few milliseconds is left for the window's next
    // slice, so the first screen is painted before it (a ten-year list's second fetch took 80 ms, and its
    // first screen waited for it); every row still comes, in order.
    void slowFetchWaitsForTheWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database reads on the program's connection, a row at a time");
        // A fifth of a millisecond a row: 40 ms for the first page, and longer for each fetch after it.
        const SqlStatement slow{"SELECT g AS N, pg_sleep(0.0002) AS SLEPT FROM generate_series(1, 1000) g",
                                {}};
        auto rows = RowCursor::openInPages(t.db(), slow, 200, RowCursor::Plan::FirstRows);
        for (int i = 1; i <= 200; ++i) {
            QVERIFY(rows->next());
            QCOMPARE(rows->value(rows->indexOf("N")).toInt(), i);
        }
        QElapsedTimer held;
        held.start();
        QVERIFY(rows->waiting(QDeadlineTimer(20)));
        QVERIFY2(held.elapsed() < 60, qPrintable(QString("held %1 ms").arg(held.elapsed())));
        int n = 200;
        while (rows->next())
            QCOMPARE(rows->value(rows->indexOf("N")).toInt(), ++n);
        QCOMPARE(rows->error(), QString());
        QCOMPARE(n, 1000);
    }

    // A list dropped half read (a new search, the window closed, four quick presses of Show) or still being
    // read when the program's connection goes (quitting): the drop holds the program no longer than 100 ms,
    // and within 100 ms its statement runs no more on the server and holds no transaction there: nothing
    // waits on its tables.
    void droppedListHoldsNothing_data()
    {
        QTest::addColumn<RowCursor::Plan>("plan");
        QTest::newRow("planned for its first rows") << RowCursor::Plan::FirstRows;
        QTest::newRow("first page, then all") << RowCursor::Plan::FirstPageThenAll;
    }
    void droppedListHoldsNothing()
    {
        QFETCH(RowCursor::Plan, plan);
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("this engine reads a list as a whole");
        makeKinds(t.db());
        const QString reader = readerName(t.db());
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        // A million rows, which the server takes seconds to make whole.
        const SqlStatement many{"SELECT a.ID, b.NAME, md5(a.NOTE || b.NOTE) FROM KINDS a CROSS JOIN KINDS b "
                                "WHERE a.ID >= ? ORDER BY a.ID",
                                {1}};
        // How long after `from` the readers' sessions run nothing and hold no transaction.
        const auto endedAfter = [&](const QElapsedTimer &from) {
            while (Db::scalar(admin,
                              "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? AND state "
                              "<> 'idle'",
                              {reader})
                           .toInt() > 0 &&
                   from.elapsed() < 5000)
                QTest::qWait(2);
            return from.elapsed();
        };
        for (int press = 0; press < 4; ++press) {
            auto rows = RowCursor::openInPages(t.db(), many, 30, plan);
            QVERIFY(rows->next());
            QElapsedTimer dropped;
            dropped.start();
            rows.reset();
            QVERIFY2(dropped.elapsed() < 100, qPrintable(QString("held %1 ms").arg(dropped.elapsed())));
            const qint64 ended = endedAfter(dropped);
            QVERIFY2(
                ended < 100,
                qPrintable(QString("press %1: still on the server after %2 ms").arg(press + 1).arg(ended)));
        }
        Db::exec(t.db(), "SET lock_timeout = '5s'");
        Db::exec(t.db(), "ALTER TABLE KINDS ADD COLUMN EXTRA INTEGER");

        // The program's connection removed while a list is read: the list ends with a failure said.
        auto rows = RowCursor::openInPages(t.db(), many, 30, plan);
        QVERIFY(rows->next());
        QElapsedTimer quitting;
        quitting.start();
        {
            QSqlDatabase main = t.db();
            main.close();
        }
        QSqlDatabase::removeDatabase(Db::MainConnection);
        QVERIFY2(quitting.elapsed() < 100, qPrintable(QString("held %1 ms").arg(quitting.elapsed())));
        const qint64 ended = endedAfter(quitting);
        QVERIFY2(ended < 100, qPrintable(QString("still on the server after %1 ms").arg(ended)));
        int more = 0;
        while (rows->next())
            ++more;
        QVERIFY(more < KindRows);
        QCOMPARE(rows->error(), QString("The database connection is not open."));
    }

    // Half a minute after the last list was read or dropped a workstation holds its own session alone on the
    // server: the reader kept for the next list, and one made for a list read beside another, are ended.
    // Until then one reader is kept, so the next list needs no new connection.
    void readersEndOnceListsAreDone()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!TestDb::usingOdbc())
            QSKIP("the ODBC list readers");
        makeKinds(t.db());
        const QString reader = readerName(t.db());
        {
            const auto first = RowCursor::openInPages(t.db(), {KindsSql, {1}}, 5);
            const auto second = RowCursor::openInPages(t.db(), {KindsSql, {1}}, 5);
            QVERIFY(first->next());
            QVERIFY(second->next());
            QCOMPARE(readerSessions(t.db(), reader), 2);
            while (first->next()) {
            }
            QCOMPARE(first->error(), QString());
        }
        QElapsedTimer closed;
        closed.start();
        QTRY_COMPARE_WITH_TIMEOUT(readerSessions(t.db(), reader), 1, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(readerSessions(t.db(), reader), 0, 30000);
        QVERIFY2(closed.elapsed() <= 30000, qPrintable(QString("after %1 ms").arg(closed.elapsed())));
        // The next list makes a reader again.
        const auto again = RowCursor::openInPages(t.db(), {KindsSql, {1}}, 5);
        int n = 0;
        while (again->next())
            ++n;
        QCOMPARE(n, KindRows);
    }

    // A long list dropped half read (Show pressed again, the window closed) lets go at once, and its fetch or
    // its statement ends on the server rather than being read to its end: the cursor's next pages, or the
    // rest from the statement (the old reader held the program 1.4-1.6 s over ten years of sheets).
    void droppedLongListLetsGoAtOnce_data()
    {
        QTest::addColumn<RowCursor::Plan>("plan");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("read");
        const QString sorted = " ORDER BY md5(a.NAME || b.NAME)";
        QTest::newRow("the cursor") << RowCursor::Plan::FirstRows << "" << 1500;
        QTest::newRow("the rest from the statement") << RowCursor::Plan::FirstPageThenAll << "" << 1500;
        QTest::newRow("the rest from the statement, sorted") << RowCursor::Plan::FirstPageThenAll << sorted << 1500;
        // Within the first page the server still sorts the rest, sending nothing the closed session would
        // stop on: the statement itself is stopped.
        QTest::newRow("the rest still sorted on the server") << RowCursor::Plan::FirstPageThenAll << sorted << 100;
    }
    void droppedLongListLetsGoAtOnce()
    {
        QFETCH(RowCursor::Plan, plan);
        QFETCH(QString, order);
        QFETCH(int, read);
        TestDb t;
        REQUIRE_DB(t);
        if (t.db().driverName() != QLatin1String("QPSQL"))
            QSKIP("PostgreSQL's own driver; an embedded database reads on the program's connection");
        makeKinds(t.db());
        const QString reader = readerName(t.db());
        // A million rows of every kind, far more than the server sends ahead of the reader.
        const SqlStatement longList{
            "SELECT a.*, b.NAME AS OTHER FROM KINDS a CROSS JOIN KINDS b WHERE a.ID >= ?" + order, {1}};
        auto rows = RowCursor::openInPages(t.db(), longList, 200, plan);
        for (int i = 0; i < read; ++i)
            QVERIFY(rows->next());
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        const auto running = [&] {
            return Db::scalar(admin,
                              "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? AND state = "
                              "'active'",
                              {reader})
                .toInt();
        };
        QElapsedTimer held;
        held.start();
        rows.reset();
        QVERIFY2(held.elapsed() < 100, qPrintable(QString("held %1 ms").arg(held.elapsed())));
        // The server's own end of the session (a sort's files let go) takes 50-100 ms on two cores, more under
        // load; making the rest of these lists takes it 2-10 s, and a session left with them runs on for good.
        QTRY_COMPARE_WITH_TIMEOUT(running(), 0, 1000);
        // The reader is let go in a state the next list reads on.
        const auto again = RowCursor::openInPages(t.db(), {KindsSql, {1}}, 5, plan);
        int n = 0;
        while (again->next())
            ++n;
        QCOMPARE(again->error(), QString());
        QCOMPARE(n, KindRows);
    }

    // Summaries read beside a list that is let go while the server still works on them (Show pressed again,
    // the window closed), or while the program's connection goes (quitting): within 100 ms their session
    // runs nothing on the server, the statement queued behind them never runs, and the drop or the quitting
    // holds the program no longer than that.
    void droppedSummariesEndOnTheServer_data()
    {
        QTest::addColumn<bool>("quitting");
        QTest::newRow("the list let go") << false;
        QTest::newRow("the program quitting") << true;
    }
    void droppedSummariesEndOnTheServer()
    {
        QFETCH(bool, quitting);
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("an embedded database has no server session");
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        const QString side = QString("VORANTIK summaries for %1")
                                 .arg(Db::scalar(t.db(), "SELECT pg_backend_pid()").toString());
        const auto running = [&] {
            return Db::scalar(admin,
                              "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? AND state = "
                              "'active'",
                              {side})
                .toInt();
        };
        const SqlStatement slow{"SELECT COUNT(*) AS N FROM (SELECT pg_sleep(?)) s", {30}};
        SideReader::Reading first = SideReader::start(t.db(), slow);
        SideReader::Reading queued = SideReader::start(t.db(), slow);
        QVERIFY(first.valid());
        QTRY_COMPARE_WITH_TIMEOUT(running(), 1, 5000);
        QElapsedTimer held;
        held.start();
        if (quitting) {
            {
                QSqlDatabase main = t.db();
                main.close();
            }
            QSqlDatabase::removeDatabase(Db::MainConnection);
        } else {
            first = {};
            queued = {};
        }
        QVERIFY2(held.elapsed() < 100, qPrintable(QString("held %1 ms").arg(held.elapsed())));
        while (running() > 0 && held.elapsed() < 5000)
            QTest::qWait(2);
        QVERIFY2(held.elapsed() < 100,
                 qPrintable(QString("still on the server after %1 ms").arg(held.elapsed())));
        QTest::qWait(200);
        QCOMPARE(running(), 0);
        if (quitting) {
            QVERIFY(!first.get().ok);
            QVERIFY(!queued.get().ok);
        }
    }

    // Within half a minute of the last list closing the workstation holds only its own session on the
    // server: the kept list reader and the session that read the summaries beside the list end once unused,
    // and are made again for the next list.
    void unusedReadersEnd()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("an embedded database has no server session");
        makeKinds(t.db());
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        const QString pid = Db::scalar(t.db(), "SELECT pg_backend_pid()").toString();
        const auto readers = [&] {
            return Db::scalar(admin, "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name LIKE ?",
                              {"VORANTIK % for " + pid})
                .toInt();
        };
        const auto listed = [&] {
            SideReader::Reading side = SideReader::start(t.db(), {"SELECT COUNT(*) FROM KINDS", {}});
            const auto rows = RowCursor::openInPages(t.db(), {KindsSql, {1}}, 5);
            int n = 0;
            while (rows->next())
                ++n;
            const SideReader::Rows counted = side.get();
            return counted.ok && counted.rows.value(0).value(0).toInt() == n ? n : -1;
        };
        QCOMPARE(listed(), KindRows);
        QCOMPARE(readers(), 2);
        QElapsedTimer idle;
        idle.start();
        QTRY_COMPARE_WITH_TIMEOUT(readers(), 0, 30000);
        QVERIFY2(idle.elapsed() > 1000, "ended before a user could read a second list on it");
        QCOMPARE(listed(), KindRows);
        QCOMPARE(readers(), 2);
    }

    // Every session of the program ended by the server (a restart) while a list is read: the list says so;
    // while the server still refuses new sessions each list and each posting says the server cannot be
    // reached, and tries again; once it is back the next list and posting work at once. A workstation holds
    // two sessions here: its own and one reading lists (a third reads summaries beside a list).
    void listsAndPostingsReconnectAfterTheServerIsBack()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("an embedded database has no server session to lose");
        makeKinds(t.db());
        TestRole clerk(t, "ALL");
        QSqlDatabase db = clerk.open("clerk");
        QVERIFY2(clerk.error().isEmpty(), qPrintable(clerk.error()));
        const auto listed = [&db] {
            const auto rows = RowCursor::openInPages(db, {KindsSql, {1}}, 5);
            int n = 0;
            while (rows->next())
                ++n;
            return rows->error().isEmpty() ? n : -1;
        };
        const auto post = [&db](int id) {
            Transaction tx(db);
            Db::exec(db, "INSERT INTO KINDS (ID, NAME) VALUES (?, 'POSTED')", {id});
            tx.commit();
        };
        QCOMPARE(listed(), KindRows);
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        const QString role = clerk.settings().user;
        const auto sessions = [&admin, &role] {
            return Db::scalar(admin, "SELECT COUNT(*) FROM pg_stat_activity WHERE usename = ?", {role})
                .toInt();
        };
        QCOMPARE(sessions(), 2);

        // Far more rows than the server sends ahead of the reader.
        const auto half =
            RowCursor::openInPages(db, {"SELECT a.ID, b.ID FROM KINDS a CROSS JOIN KINDS b", {}}, 5);
        QVERIFY(half->next());
        clerk.exec("ALTER ROLE %1 NOLOGIN");
        Db::exec(admin, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = ?", {role});
        QTRY_COMPARE_WITH_TIMEOUT(sessions(), 0, 2000);
        int more = 0;
        while (half->next())
            ++more;
        QVERIFY(more < KindRows * KindRows);
        QVERIFY(!half->error().isEmpty());

        const auto said = [](const std::function<void()> &action) {
            try {
                action();
            } catch (const DbError &e) {
                return e.text();
            }
            return QString("nothing said");
        };
        const QString unreachable = DbText::Restart.section('\n', 0, 0);
        for (int i = 0; i < 2; ++i) {
            const QString list = said([&] { listed(); });
            QVERIFY2(list.startsWith(unreachable), qPrintable(list));
            const QString posting = said([&] { post(KindRows + 1); });
            QVERIFY2(posting.startsWith(unreachable), qPrintable(posting));
        }

        clerk.exec("ALTER ROLE %1 LOGIN");
        QCOMPARE(listed(), KindRows);
        post(KindRows + 1);
        QCOMPARE(listed(), KindRows + 1);
        QCOMPARE(sessions(), 2);
    }

    // The side session lost, by a restart while it reads, by the server down just as it is made again after
    // its idle end, or ended by the server: that summary fails (its list counts it the ordinary way), and
    // once the server is back the next list's summaries are read beside it again, on a session named as the
    // program's own.
    void summariesComeBackAfterTheServer_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("restarted while it reads") << "restart";
        QTest::newRow("down at its reopen") << "down";
        QTest::newRow("its session ended") << "ended";
    }
    void summariesComeBackAfterTheServer()
    {
        QFETCH(QString, fault);
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database has no server to lose");
        OwnServer own;
        QVERIFY2(own.error().isEmpty(), qPrintable(own.error()));
        TestDb t;
        REQUIRE_DB(t);
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        const auto sideSessions = [&admin] {
            return Db::scalar(admin, "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name LIKE ?",
                              {"VORANTIK summaries for %"})
                .toInt();
        };
        const auto beside = [&t] {
            SideReader::Reading reading = SideReader::start(t.db(), {"SELECT COUNT(*) FROM KINDS", {}});
            const SideReader::Rows rows = reading.valid() ? reading.get() : SideReader::Rows{};
            return rows.ok && rows.rows.value(0).value(0).toInt() == KindRows;
        };
        makeKinds(t.db());
        QVERIFY(beside());
        QString error;
        if (fault == "restart") {
            SideReader::Reading slow =
                SideReader::start(t.db(), {"SELECT COUNT(*) FROM (SELECT pg_sleep(?)) s", {2}});
            QTRY_COMPARE(Db::scalar(admin,
                                    "SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'active' AND "
                                    "application_name LIKE ?",
                                    {"VORANTIK summaries for %"})
                             .toInt(),
                         1);
            QVERIFY2(own.restartAtOnce(&error), qPrintable(error));
            slow.get();
        } else if (fault == "down") {
            QVERIFY2(own.stopAtOnce(&error), qPrintable(error));
            IdleEnd::endUnusedNow();
            QVERIFY(!beside());
            QVERIFY2(own.start(&error), qPrintable(error));
        } else {
            Db::exec(admin,
                     "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name LIKE ?",
                     {"VORANTIK summaries for %"});
            QTRY_COMPARE(sideSessions(), 0);
        }
        QVERIFY(beside());
        QVERIFY(beside());
        QCOMPARE(sideSessions(), 1);
    }

    // A summary dropped while its session, ended unused, is made again and set up: it never runs, and the
    // next summary is in within 100 ms, read on a session named as the program's own.
    void summaryDroppedAsItsSessionIsMadeAgain_data()
    {
        QTest::addColumn<int>("afterMs");
        for (const int ms : {0, 1, 2, 4, 7, 10})
            QTest::addRow("dropped %d ms after it started", ms) << ms;
    }
    void summaryDroppedAsItsSessionIsMadeAgain()
    {
        QFETCH(int, afterMs);
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("an embedded database has no server session");
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        const QString side = QString("VORANTIK summaries for %1")
                                 .arg(Db::scalar(t.db(), "SELECT pg_backend_pid()").toString());
        const auto sessions = [&admin, &side] {
            return Db::scalar(admin, "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ?",
                              {side})
                .toInt();
        };
        const auto running = [&admin, &side] {
            return Db::scalar(admin,
                              "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? AND state = "
                              "'active'",
                              {side})
                .toInt();
        };
        const SqlStatement quick{"SELECT COUNT(*) FROM generate_series(1, ?)", {10}};
        QVERIFY(SideReader::start(t.db(), quick).get().ok);
        IdleEnd::endUnusedNow();
        QTRY_COMPARE(sessions(), 0);

        SideReader::Reading dropped =
            SideReader::start(t.db(), {"SELECT COUNT(*) AS N FROM (SELECT pg_sleep(?)) s", {3}});
        QElapsedTimer since;
        since.start();
        while (since.elapsed() < afterMs)
            QThread::yieldCurrentThread();
        dropped = {};
        QElapsedTimer waited;
        waited.start();
        SideReader::Reading next = SideReader::start(t.db(), quick);
        while (!next.ready() && waited.elapsed() < 5000)
            QThread::yieldCurrentThread();
        QVERIFY2(waited.elapsed() < 100,
                 qPrintable(QString("the next summary in after %1 ms").arg(waited.elapsed())));
        QVERIFY(next.get().ok);
        QCOMPARE(running(), 0);
        QCOMPARE(sessions(), 1);
    }

    // A side session made while the program's own session is gone is named as the program's own, and ends
    // once unused as any does.
    void sideSessionMadeWhileTheProgramsSessionIsGone()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!readsInPages(t.db()))
            QSKIP("an embedded database has no server session");
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        const qint64 pid = Db::scalar(t.db(), "SELECT pg_backend_pid()").toLongLong();
        Db::exec(admin, "SELECT pg_terminate_backend(?)", {pid});
        QTRY_COMPARE(Db::scalar(admin, "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?", {pid}).toInt(),
                     0);
        const auto sideSessions = [&admin] {
            return Db::scalar(admin, "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ?",
                              {"VORANTIK summaries"})
                .toInt();
        };
        QVERIFY(SideReader::start(t.db(), {"SELECT COUNT(*) FROM generate_series(1, ?)", {10}}).get().ok);
        QCOMPARE(sideSessions(), 1);
        IdleEnd::endUnusedNow();
        QTRY_COMPARE(sideSessions(), 0);
    }
};

VORANTIK_TEST(TestRowCursor)
#include "tst_rowcursor.moc"
