#include "common/testdb.h"
#include "common/testmain.h"
#include "core/counters.h"
#include "core/db.h"
#include "core/db_p.h"
#include "core/journal.h"
#include "core/rowcursor.h"
#include "core/schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <optional>
#include <unistd.h>

// Ends the server session of a connection from another one, as a server restart would, and waits until it is
// gone.
static void endSession(const QSqlDatabase &db)
{
    const qint64 pid = Db::scalar(db, "SELECT pg_backend_pid()").toLongLong();
    QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
    Db::exec(admin, "SELECT pg_terminate_backend(?)", {pid});
    for (int i = 0;
         i < 100 && Db::scalar(admin, "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?", {pid}).toInt();
         ++i)
        QTest::qWait(20);
}

// Settings of an SQLite office file in a folder of the test's own.
static AppSettings::DatabaseSettings officeFileIn(const QTemporaryDir &dir)
{
    AppSettings::DatabaseSettings s;
    s.driver = "QSQLITE";
    s.name = dir.filePath("office.db");
    return s;
}

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDb::engineName())); }

    void firstDrawCreatesRow()
    {
        TestDb t;
        REQUIRE_DB(t);
        QVERIFY(!Db::scalar(t.db(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'CUST'").isValid());
        QCOMPARE(Get_Counter("CUST"), 1);
        QCOMPARE(Get_Counter("  CUST "), 2);
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'CUST'").toInt(), 2);
    }

    void setCounterNeverLowers()
    {
        TestDb t;
        REQUIRE_DB(t);
        Get_Counter("VO");
        Get_Counter("VO");
        Set_Counter("VO", 1);
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'VO'").toInt(), 2);
        Set_Counter(" VO ", 7);
        QCOMPARE(Get_Counter("VO"), 8);
        QVERIFY_THROWS_EXCEPTION(DbError, Set_Counter("NOSUCH", 3));
    }

    void drawRefusedInsideTransaction()
    {
        TestDb t;
        REQUIRE_DB(t);
        Transaction tx(t.db());
        QVERIFY_THROWS_EXCEPTION(DbError, Get_Counter("CUST"));
    }

    // A routine that writes inside its caller's transaction when one is open, or alone in one of its own:
    // only the transaction that began ends, whatever the routine does.
    void joinedTransactionLeavesTheEndToItsOuter_data()
    {
        QTest::addColumn<bool>("outer");
        QTest::addColumn<bool>("innerCommits");
        QTest::addColumn<bool>("innerThrows");
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<bool>("kept");
        QTest::newRow("alone, committed") << false << true << false << false << true;
        QTest::newRow("alone, left uncommitted") << false << false << false << false << false;
        QTest::newRow("alone, failing") << false << false << true << false << false;
        QTest::newRow("joined, the outer commits") << true << true << false << true << true;
        QTest::newRow("joined, left uncommitted, the outer commits")
            << true << false << false << true << true;
        QTest::newRow("joined, committed, the outer rolls back") << true << true << false << false << false;
        QTest::newRow("joined, failing up to the outer") << true << true << true << true << false;
    }

    void joinedTransactionLeavesTheEndToItsOuter()
    {
        QFETCH(bool, outer);
        QFETCH(bool, innerCommits);
        QFETCH(bool, innerThrows);
        QFETCH(bool, outerCommits);
        QFETCH(bool, kept);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        std::optional<CommitOutcome> innerOutcome;
        auto routine = [&] {
            Transaction tx = Transaction::joinOrBegin(db);
            Db::exec(db, "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES (?, ?)",
                     {QStringLiteral("JOINED"), 1});
            if (innerThrows)
                throw DbError(QStringLiteral("the routine failed"));
            if (innerCommits)
                innerOutcome = tx.commit();
        };
        bool thrown = false;
        try {
            std::optional<Transaction> caller;
            if (outer)
                caller.emplace(db);
            routine();
            // A joined routine ends nothing; one alone has ended its own, committed or not.
            QCOMPARE(Db::inTransaction(db), outer);
            if (outerCommits)
                QCOMPARE(caller->commit(), CommitOutcome::Answered);
        } catch (const DbError &) {
            thrown = true;
        }
        QCOMPARE(thrown, innerThrows);
        if (innerCommits && !innerThrows)
            QCOMPARE(innerOutcome, std::optional(CommitOutcome::Answered));
        QVERIFY(!Db::inTransaction(db));
        QCOMPARE(Db::scalar(db, "SELECT COUNT(*) FROM MST_COUNTER WHERE CODE = 'JOINED'").toInt(),
                 kept ? 1 : 0);
    }

    void twoWorkstationsNeverShareANumber()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!TestDb::usingPostgres())
            QSKIP("two workstations drawing at once is checked on PostgreSQL");
        // Two threads, each with its own connection, draw 500 numbers each from one code.
        auto draw = [&t](const QString &name) {
            QString err;
            auto s = t.settings();
            Db::open(s, name, &err);
            QList<qint64> got;
            {
                QSqlDatabase db = QSqlDatabase::database(name, false);
                for (int i = 0; i < 500; ++i)
                    got << Get_Counter("VHS001", db);
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
            return got;
        };
        auto a = std::async(std::launch::async, draw, QStringLiteral("ws_a"));
        auto b = std::async(std::launch::async, draw, QStringLiteral("ws_b"));
        QSet<qint64> all;
        for (qint64 n : a.get())
            all.insert(n);
        for (qint64 n : b.get())
            all.insert(n);
        QCOMPARE(all.size(), 1000);
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'VHS001'").toInt(), 1000);
    }

    void initWritesFirstRows()
    {
        TestDb t;
        REQUIRE_DB(t);
        QSqlQuery q = Db::exec(t.db(), "SELECT LOC_NAME, PREFIX_NAME, FIN_YEAR FROM MST_LOCATIONDETAILS");
        QVERIFY(q.next());
        QCOMPARE(q.value(2).toString(), QString("2026-27"));
        q = Db::exec(t.db(), "SELECT USER_NAME, USER_DESIGNATION, USER_PASSWORD FROM MST_LOGINDETAILS");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("ADMIN"));
        QCOMPARE(q.value(1).toString(), QString("ADMIN"));
        QVERIFY(q.value(2).toString().startsWith("$argon2"));
        QCOMPARE(Schema::currentVersion(t.db()), Schema::latestVersion());
        QVERIFY(Schema::checkUsable(t.db()).isEmpty());
    }

    void schemaRefusesNonEmptyDatabase()
    {
        TestDb t;
        REQUIRE_DB(t);
        InitOptions o{"X", "P", "2026-27", "ADMIN", "A", "pw"};
        QVERIFY_THROWS_EXCEPTION(DbError, initDatabase(t.db(), o));
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM MST_LOCATIONDETAILS").toInt(), 1);
    }

    void initRefusesBadInputAndWritesNothing_data()
    {
        QTest::addColumn<QString>("finYear");
        QTest::addColumn<QString>("password");
        QTest::newRow("year that is another counter code") << "VO"
                                                           << "pw";
        QTest::newRow("year as free text") << "this year"
                                           << "pw";
        QTest::newRow("empty password") << "2026-27"
                                        << "  ";
    }
    void initRefusesBadInputAndWritesNothing()
    {
        QFETCH(QString, finYear);
        QFETCH(QString, password);
        TestDb t(false);
        REQUIRE_DB(t);
        InitOptions o{"OFFICE", "INV", finYear, "ADMIN", "A", password};
        QVERIFY_THROWS_EXCEPTION(DbError, initDatabase(t.db(), o));
        QCOMPARE(Schema::currentVersion(t.db()), 0);
    }

    void upgradeAppliesWhatIsMissing()
    {
        TestDb t;
        REQUIRE_DB(t);
        QCOMPARE(Schema::upgrade(t.db()), 0);
        // An office database that lacks a file numbered below the newest one it has.
        Db::exec(t.db(), "DROP TABLE M_TBL_TRANSACTION");
        Db::exec(t.db(), "DELETE FROM VORANTIK_SCHEMA WHERE VERSION = 3");
        QVERIFY(Schema::checkUsable(t.db()).contains("--upgrade-db"));
        QCOMPARE(Schema::upgrade(t.db()), 1);
        QVERIFY(Schema::checkUsable(t.db()).isEmpty());
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toInt(), 0);
    }

    void damagedSqliteFileIsNeverCalledEmpty_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("random bytes") << "random";
        QTest::newRow("a page overwritten") << "page";
    }
    void damagedSqliteFileIsNeverCalledEmpty()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const AppSettings::DatabaseSettings s = officeFileIn(dir);
        QString err;
        QVERIFY(Db::open(s, "damaged", &err));
        {
            QSqlDatabase db = QSqlDatabase::database("damaged", false);
            Schema::create(db);
            Transaction tx(db);
            for (int i = 0; i < 300; ++i)
                Db::exec(db, "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES (?, ?)",
                         {QString("F%1").arg(i, 40), i});
            tx.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase("damaged");
        QFile f(s.name);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        if (kind == "random")
            for (qsizetype i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 7919 + 13) % 251);
        else
            for (qsizetype i = bytes.size() - 3 * 4096; i < bytes.size() - 2 * 4096; ++i)
                bytes[i] = char(0x5A);
        f.seek(0);
        f.write(bytes);
        f.close();

        QVERIFY(Db::open(s, "damaged", &err));
        {
            QSqlDatabase db = QSqlDatabase::database("damaged", false);
            const QString problem = Schema::checkUsable(db, true);
            QVERIFY2(problem.contains("is damaged") && !problem.contains("--init-db"), qPrintable(problem));
            // A start reads the catalogue only (a whole-file check takes seconds on a ten-year office): a
            // page damaged elsewhere is found by --check-db and by the statement that reads it.
            const QString atStart = Schema::checkUsable(db, false);
            if (kind == "random")
                QVERIFY2(atStart.contains("is damaged"), qPrintable(atStart));
            else
                QVERIFY2(atStart.isEmpty(), qPrintable(atStart));
            InitOptions o{"X", "P", "2026-27", "ADMIN", "A", "pw"};
            QVERIFY_THROWS_EXCEPTION(DbError, initDatabase(db, o));
            db.close();
        }
        QSqlDatabase::removeDatabase("damaged");
    }

    // What the database says about the file or the disk reaches the user in the office's words: "damaged"
    // (and a restore) only when SQLite finds the file so.
    void fileTroubleIsNamed_data()
    {
        QTest::addColumn<QString>("databaseText");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("trouble");
        QTest::addColumn<QString>("said");
        using T = Db::FileTrouble;
        QTest::newRow("SQLite disk full") << "database or disk is full"
                                          << "13" << int(T::DiskFull) << DbText::DiskFull;
        QTest::newRow("PostgreSQL disk full") << "could not extend file"
                                              << "53100" << int(T::DiskFull) << DbText::DiskFull;
        QTest::newRow("damaged page") << "database disk image is malformed"
                                      << "11" << int(T::Damaged) << "is damaged";
        QTest::newRow("not a database") << "file is not a database"
                                        << "26" << int(T::Damaged) << "is damaged";
        QTest::newRow("folder not writable") << "attempt to write a readonly database"
                                             << "1544" << int(T::NotWritable) << "not writable";
        QTest::newRow("-shm cannot be made") << "unable to open database file"
                                             << "14" << int(T::NotWritable) << "not writable";
        QTest::newRow("PostgreSQL rule") << "duplicate key"
                                         << "23505" << int(T::None) << "duplicate key";
    }
    void fileTroubleIsNamed()
    {
        QFETCH(QString, databaseText);
        QFETCH(QString, code);
        QFETCH(int, trouble);
        QFETCH(QString, said);
        const QSqlError e("Unable to fetch row", databaseText, QSqlError::StatementError, code);
        QCOMPARE(int(Db::fileTrouble(e)), trouble);
        const QString text = Db::failure(e).text();
        QVERIFY2(text.contains(said), qPrintable(text));
        QCOMPARE(text.contains("Unable to fetch row"), trouble == int(Db::FileTrouble::None));
        QCOMPARE(text.contains("VORANTIK_Kolvet") || text.contains("restore it"),
                 trouble == int(Db::FileTrouble::Damaged));
    }

    // The program's connection, closed, leaves SQLite's planner figures of the tables its session read.
    void closingKeepsStatisticsCurrent()
    {
        if (TestDb::usingPostgres())
            QSKIP("SQLite's statistics; PostgreSQL's server keeps its own");
        QTemporaryDir dir;
        const AppSettings::DatabaseSettings s = officeFileIn(dir);
        QString err;
        QVERIFY(Db::open(s, "closing", &err));
        {
            QSqlDatabase db = QSqlDatabase::database("closing", false);
            Schema::create(db);
            QCOMPARE(Db::scalar(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'").toInt(),
                     0);
            Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = ? AND DOC_NO = ?",
                       {"VHS001", 1});
        }
        Db::close("closing");
        QVERIFY(!QSqlDatabase::contains("closing"));
        QVERIFY(Db::open(s, "closing", &err));
        {
            QSqlDatabase db = QSqlDatabase::database("closing", false);
            QCOMPARE(Db::scalar(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'").toInt(),
                     1);
        }
        Db::close("closing");
    }

    // A write that finds the disk full says so in the office's words and leaves nothing half-written.
    void fullDiskIsSaidPlainly()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (TestDb::usingPostgres())
            QSKIP("a full disk is made on SQLite (its page limit); PostgreSQL's code is mapped in "
                  "fileTroubleIsNamed");
        const int pages = Db::scalar(t.db(), "PRAGMA page_count").toInt();
        Db::exec(t.db(), QString("PRAGMA max_page_count = %1").arg(pages));
        try {
            Transaction tx(t.db());
            for (int i = 0; i < 500; ++i)
                Db::exec(t.db(), "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES (?, ?)",
                         {QString("FULL%1").arg(i, 40, 10, QChar('0')), i});
            tx.commit();
            QFAIL("the writes found room");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), DbText::DiskFull);
        }
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM MST_COUNTER WHERE CODE LIKE 'FULL%'").toInt(), 0);
    }

    // A database in a folder this user cannot write is said to be so, never damaged: a restore would throw
    // away everything entered since the backup.
    void unwritableFolderIsNotCalledDamaged()
    {
        if (TestDb::usingPostgres())
            QSKIP("an SQLite file's folder");
        if (geteuid() == 0)
            QSKIP("the root user writes any folder whatever its mode; the classification is tested in "
                  "fileTroubleIsNamed");
        QTemporaryDir dir;
        const AppSettings::DatabaseSettings s = officeFileIn(dir);
        QString err;
        QVERIFY(Db::open(s, "readonlyfolder", &err));
        Schema::create(QSqlDatabase::database("readonlyfolder", false));
        Db::close("readonlyfolder");
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(Db::open(s, "readonlyfolder", &err));
        const QString problem = Schema::checkUsable(QSqlDatabase::database("readonlyfolder", false), true);
        Db::close("readonlyfolder");
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(problem.contains("not writable") && !problem.contains("damaged") &&
                     !problem.contains("VORANTIK_Kolvet"),
                 qPrintable(problem));
    }

    void writeCheckNamesWhatForbidsWriting()
    {
        TestDb t;
        REQUIRE_DB(t);
        QCOMPARE(Schema::writeProblem(t.db()), QString());
        if (!TestDb::usingPostgres()) {
            // The root user writes any file whatever its mode: a connection opened read-only stands for it
            // here.
            QSqlDatabase ro = QSqlDatabase::addDatabase("QSQLITE", "readonly");
            ro.setDatabaseName(t.settings().name);
            ro.setConnectOptions("QSQLITE_OPEN_READONLY");
            QVERIFY(ro.open());
            QVERIFY2(Schema::writeProblem(ro).contains("readonly"), qPrintable(Schema::writeProblem(ro)));
            ro.close();
            ro = {};
            QSqlDatabase::removeDatabase("readonly");
            return;
        }
        TestRole reader(t, "SELECT");
        QSqlDatabase db = reader.open("reader");
        QVERIFY2(reader.error().isEmpty(), qPrintable(reader.error()));
        QCOMPARE(Db::scalar(db, "SELECT COUNT(*) FROM MST_LOCATIONDETAILS").toInt(), 1);
        const QString problem = Schema::writeProblem(db);
        QVERIFY2(problem.contains("permission denied"), qPrintable(problem));
    }

    // A save whose session the server ended (while the window stood idle, or between the save's own
    // statements) is told lost in the office's words, and the retry the message asks for makes the
    // connection again and saves, through either driver.
    void retryAfterTheSessionEndedSaves_data()
    {
        QTest::addColumn<bool>("insideTheSave");
        QTest::newRow("ended while idle") << false;
        QTest::newRow("ended inside the save") << true;
    }
    void retryAfterTheSessionEndedSaves()
    {
        QFETCH(bool, insideTheSave);
        TestDb t;
        REQUIRE_DB(t);
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database has no server session to lose");
        QString error;
        QSqlDatabase window = Db::clone(t.db(), "window_own", &error);
        QVERIFY2(window.isOpen(), qPrintable(error));
        const auto closed = qScopeGuard([] { Db::close("window_own"); });
        const auto save = [&window, insideTheSave](const QString &name, bool endIt) {
            try {
                Transaction tx(window);
                Db::scalar(window, "SELECT COUNT(*) FROM Mst_Tbl_Department");
                if (endIt && insideTheSave)
                    endSession(window);
                Db::exec(window, "INSERT INTO Mst_Tbl_Department (Dept_Name) VALUES (?)", {name});
                tx.commit();
            } catch (const DbError &e) {
                return e.text();
            }
            return QString();
        };
        for (int round = 0; round < 10; ++round) {
            if (!insideTheSave)
                endSession(window);
            const QString first = save(QString("FIRST %1").arg(round), true);
            QVERIFY2(first.isEmpty() || first == DbText::LostInTransaction, qPrintable(first));
            const QString retry = save(QString("RETRY %1").arg(round), false);
            QVERIFY2(retry.isEmpty(), qPrintable(retry));
        }
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM Mst_Tbl_Department WHERE Dept_Name LIKE 'RETRY %'")
                     .toInt(),
                 10);
    }

    void lostServerSessionIsMadeAgain()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database has no server session to lose");
        endSession(t.db());
        // Outside a transaction the statement runs on a new session, in the test's own schema.
        QCOMPARE(Db::scalar(t.db(), "SELECT LOC_NAME FROM MST_LOCATIONDETAILS").toString(),
                 QString("TEST OFFICE"));
        endSession(t.db());
        QCOMPARE(Db::exec(t.db(), "SELECT LOC_ID FROM MST_LOCATIONDETAILS WHERE LOC_ID = ?", {1}).next(),
                 true);

        // A transaction cut off fails plainly and leaves nothing; the next action works again.
        {
            Transaction tx(t.db());
            Db::exec(t.db(), "INSERT INTO Mst_Tbl_Department (Dept_Name) VALUES ('LOST')");
            const qint64 pid = Db::scalar(t.db(), "SELECT pg_backend_pid()").toLongLong();
            QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
            Db::exec(admin, "SELECT pg_terminate_backend(?)", {pid});
            QTest::qWait(100);
            QString said;
            try {
                Db::exec(t.db(), "INSERT INTO Mst_Tbl_Department (Dept_Name) VALUES ('X')");
            } catch (const DbError &e) {
                said = e.text();
            }
            QCOMPARE(said, DbText::LostInTransaction);
        }
        QCOMPARE(
            Db::scalar(t.db(), "SELECT COUNT(*) FROM Mst_Tbl_Department WHERE Dept_Name IN ('LOST', 'X')")
                .toInt(),
            0);
    }

    // A session made again after the server ended the last one works in the office the connection's first
    // session learnt, named as the program's, though what gave the office (here the login's own setting on
    // the server) names another schema meanwhile.
    void sessionMadeAgainKeepsItsOffice()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database has no server session to lose");
        TestRole clerk(t, "ALL");
        clerk.exec("ALTER ROLE %1 SET search_path = " + t.settings().schema);
        QVERIFY2(clerk.error().isEmpty(), qPrintable(clerk.error()));
        AppSettings::DatabaseSettings s = clerk.settings();
        s.schema.clear();
        QString error;
        QVERIFY2(Db::open(s, "login_office", &error), qPrintable(error));
        const auto closed = qScopeGuard([] { Db::close("login_office"); });
        QSqlDatabase db = QSqlDatabase::database("login_office", false);
        QCOMPARE(Db::scalar(db, "SELECT LOC_NAME FROM MST_LOCATIONDETAILS").toString(),
                 QString("TEST OFFICE"));
        clerk.exec("ALTER ROLE %1 SET search_path = public");
        endSession(db);
        QCOMPARE(Db::scalar(db, "SELECT LOC_NAME FROM MST_LOCATIONDETAILS").toString(),
                 QString("TEST OFFICE"));
        QCOMPARE(Db::scalar(db, "SELECT current_setting('application_name')").toString(),
                 QString("VORANTIK"));
    }

    void serverThatRefusesTheNewSessionSaysRestart()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database has no server session to lose");
        TestRole clerk(t, "ALL");
        QSqlDatabase db = clerk.open("clerk");
        QVERIFY2(clerk.error().isEmpty(), qPrintable(clerk.error()));
        QCOMPARE(Db::scalar(db, "SELECT COUNT(*) FROM MST_LOCATIONDETAILS").toInt(), 1);
        clerk.exec("ALTER ROLE %1 NOLOGIN");
        endSession(db);
        try {
            Db::scalar(db, "SELECT COUNT(*) FROM MST_LOCATIONDETAILS");
            QFAIL("a lost session that cannot be made again must fail");
        } catch (const DbError &e) {
            QVERIFY2(e.text().startsWith("The connection to the database was lost") &&
                         e.text().contains("start it again"),
                     qPrintable(e.text()));
        }
    }

    void lockedSqliteFileWaitsBoundedThenSaysWhy()
    {
        TestDb t;
        REQUIRE_DB(t);
        if (TestDb::usingPostgres())
            QSKIP("the write lock of a whole file is SQLite's");
        QSqlDatabase other = t.second();
        QVERIFY(QSqlQuery(other).exec("BEGIN IMMEDIATE"));
        QList<bool> waits;
        Db::setBusyWaitHook([&waits](bool waiting) { waits << waiting; });
        QElapsedTimer clock;
        clock.start();
        try {
            Transaction tx(t.db());
            QFAIL("the lock of the other workstation must hold");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), DbText::Busy);
        }
        const qint64 waited = clock.elapsed();
        QVERIFY2(waited >= Db::SqliteBusyTimeoutMs - 500 && waited < Db::SqliteBusyTimeoutMs + 3000,
                 qPrintable(QString::number(waited)));
        QCOMPARE(waits, QList<bool>{true});
        QCoreApplication::processEvents();
        QCOMPARE(waits, (QList<bool>{true, false}));
        Db::setBusyWaitHook({});
        QVERIFY(QSqlQuery(other).exec("ROLLBACK"));
        QCOMPARE(Get_Counter("AFTER"), 1);
    }

    void statementsSplit()
    {
        const QStringList s =
            Schema::statements("-- c\nCREATE TABLE A (X INTEGER);\n\nINSERT INTO A VALUES (1);\n");
        QCOMPARE(s, QStringList({"CREATE TABLE A (X INTEGER)", "INSERT INTO A VALUES (1)"}));
    }

    void statementsForOneEngine()
    {
        const QString text =
            "CREATE TABLE A (X INTEGER);\n--@postgres\nCREATE INDEX I ON A (X) INCLUDE (Y);\n"
            "--@sqlite\nCREATE INDEX I ON A (X, Y);\nCREATE TABLE B (Y INTEGER);\n";
        QCOMPARE(Schema::statements(text, QSqlDriver::PostgreSQL),
                 QStringList({"CREATE TABLE A (X INTEGER)", "CREATE INDEX I ON A (X) INCLUDE (Y)",
                              "CREATE TABLE B (Y INTEGER)"}));
        QCOMPARE(Schema::statements(text, QSqlDriver::SQLite),
                 QStringList({"CREATE TABLE A (X INTEGER)", "CREATE INDEX I ON A (X, Y)",
                              "CREATE TABLE B (Y INTEGER)"}));
        QVERIFY_THROWS_EXCEPTION(DbError, Schema::statements("--@oracle\nCREATE TABLE A (X INTEGER);"));
    }

    // What a debug build stops at when it runs outside a transaction: every statement that writes rows,
    // however it begins, and no read, whatever words its literals, names and comments hold.
    void writesRowsReadFromTheText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("writes");
        QTest::newRow("insert") << "INSERT INTO A VALUES (1)" << true;
        QTest::newRow("update in lower case after blanks") << "\n  update a set x = 1" << true;
        QTest::newRow("delete") << "DELETE FROM A" << true;
        QTest::newRow("line comment first") << "-- the first row\nINSERT INTO A VALUES (1)" << true;
        QTest::newRow("block comment first") << "/* why */ UPDATE A SET X = 1" << true;
        QTest::newRow("with, then insert")
            << "WITH n AS (SELECT 1 AS X) INSERT INTO A SELECT X FROM n" << true;
        QTest::newRow("write inside with")
            << "WITH gone AS (DELETE FROM A RETURNING X) SELECT COUNT(*) FROM gone" << true;
        QTest::newRow("upsert") << "INSERT INTO A VALUES (1) ON CONFLICT (X) DO UPDATE SET X = 2" << true;
        QTest::newRow("select") << "SELECT X FROM A" << false;
        QTest::newRow("recursive with") << "WITH RECURSIVE s (X) AS (SELECT MIN(X) FROM A UNION ALL SELECT "
                                           "(SELECT MIN(X) FROM A WHERE X > s.X) FROM s) SELECT X FROM s"
                                        << false;
        QTest::newRow("row lock inside with")
            << "WITH l AS (SELECT X FROM A FOR UPDATE) SELECT X FROM l" << false;
        QTest::newRow("key lock inside with")
            << "WITH l AS (SELECT X FROM A FOR NO KEY UPDATE) SELECT X FROM l" << false;
        QTest::newRow("write word in a literal")
            << "WITH w AS (SELECT 'DELETE' AS X) SELECT X FROM w" << false;
        QTest::newRow("quote doubled in a literal")
            << "WITH w AS (SELECT 'it''s; DELETE' AS X) SELECT X FROM w" << false;
        QTest::newRow("write word as a quoted name")
            << "WITH w AS (SELECT 1 AS \"UPDATE\") SELECT * FROM w" << false;
        QTest::newRow("column named from a write")
            << "WITH w AS (SELECT UPDATE_ON FROM A) SELECT * FROM w" << false;
        QTest::newRow("write word in a comment")
            << "WITH w AS (SELECT 1 AS X) -- then INSERT\nSELECT X FROM w" << false;
        QTest::newRow("write word commented out first") << "/* UPDATE */ SELECT 1" << false;
        QTest::newRow("table made") << "CREATE TABLE A (X INTEGER, UPDATE_ON DATE)" << false;
        QTest::newRow("nothing") << "" << false;
    }

    void writesRowsReadFromTheText()
    {
        QFETCH(QString, sql);
        QFETCH(bool, writes);
        QCOMPARE(Db::writesRows(sql), writes);
    }

    void repeatedStatementPreparedOnce()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QString probe = "SELECT COUNT(*) FROM MST_COUNTER WHERE CODE = ? AND COUNTER >= ?";
        const QString named = "SELECT COUNT(*) FROM MST_COUNTER WHERE CODE = :code";
        auto serverStatements = [&] {
            return Db::scalar(t.db(), "SELECT COUNT(*) FROM pg_prepared_statements").toInt();
        };
        const int before = Db::statementsPrepared(t.db());
        // psqlODBC prepares on the server in its own way; the PostgreSQL driver's named statements are
        // counted.
        const bool namedOnServer = t.db().driverName() == QLatin1String("QPSQL");
        const int serverBefore = namedOnServer ? serverStatements() : 0;
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(Db::scalar(t.db(), probe, {"LoginId", i % 2}).toInt(), 1);
            QSqlQuery q = Db::execNamed(t.db(), named, {{"code", "LoginId"}});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
        }
        QCOMPARE(Db::statementsPrepared(t.db()), before + 2);
        if (namedOnServer)
            QCOMPARE(serverStatements(), serverBefore + 2);
    }

    void reenteredStatementKeepsOuterRows()
    {
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(),
                 "INSERT INTO Mst_Tbl_Department (Dept_Name) VALUES ('ACCOUNTS'), ('FLEET'), ('TOURS')");
        const QString sql =
            "SELECT Dept_Name FROM Mst_Tbl_Department WHERE Dept_Name <> ? ORDER BY Dept_Name";
        QStringList outer;
        QSqlQuery q = Db::exec(t.db(), sql, {"NONE"});
        while (q.next()) {
            outer << q.value(0).toString();
            // The same text again while the outer rows are still being read.
            QSqlQuery inner = Db::exec(t.db(), sql, {q.value(0)});
            int others = 0;
            while (inner.next())
                ++others;
            QCOMPARE(others, 2);
        }
        QCOMPARE(outer, QStringList({"ACCOUNTS", "FLEET", "TOURS"}));
    }

    void releasedStatementHoldsNoSnapshot()
    {
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(),
                 "INSERT INTO Mst_Tbl_Department (Dept_Name) VALUES ('ACCOUNTS'), ('FLEET'), ('TOURS')");
        const QString sql = "SELECT Dept_Name FROM Mst_Tbl_Department WHERE Dept_Name <> ?";
        {
            // Read one row of three and let go: the statement must not keep its read open.
            QSqlQuery q = Db::exec(t.db(), sql, {"NONE"});
            QVERIFY(q.next());
        }
        QSqlDatabase other = t.second();
        Db::exec(other, "INSERT INTO Mst_Tbl_Department (Dept_Name) VALUES (?)", {"GARAGE"});
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM Mst_Tbl_Department").toInt(), 4);
        QSqlQuery again = Db::exec(t.db(), sql, {"NONE"});
        int rows = 0;
        while (again.next())
            ++rows;
        QCOMPARE(rows, 4);
    }

    void statementCacheBoundedAndRenewed()
    {
        TestDb t;
        REQUIRE_DB(t);
        QSqlDatabase db = t.second("cache_probe");
        auto statement = [](int i) {
            return QStringLiteral("SELECT %1 + COUNT(*) FROM MST_COUNTER WHERE CODE = ?").arg(i);
        };
        for (int i = 0; i < Db::MaxCachedStatements + 5; ++i)
            QCOMPARE(Db::scalar(db, statement(i), {"X"}).toInt(), i);
        const int prepared = Db::statementsPrepared(db);
        QCOMPARE(prepared, Db::MaxCachedStatements + 5);
        Db::scalar(db, statement(Db::MaxCachedStatements + 4), {"X"}); // recent: still kept
        QCOMPARE(Db::statementsPrepared(db), prepared);
        Db::scalar(db, statement(0), {"X"}); // least recently used: made room for the later ones
        QCOMPARE(Db::statementsPrepared(db), prepared + 1);

        // Closed and opened again: the statements prepared before are gone with the old session. An ODBC
        // session opened by hand may come back with the freed handle's address, which the cache cannot tell
        // from the old one; the program renews its sessions through its own reconnection, which forgets the
        // statements first (see lostServerSessionIsMadeAgain).
        if (TestDb::usingOdbc())
            return;
        db.close();
        QVERIFY(db.open());
        if (TestDb::usingPostgres())
            Db::exec(db, QStringLiteral("SET search_path TO %1").arg(t.settings().schema));
        QCOMPARE(Db::scalar(db, statement(7), {"X"}).toInt(), 7);
        QCOMPARE(Db::scalar(db, statement(Db::MaxCachedStatements + 4), {"X"}).toInt(),
                 Db::MaxCachedStatements + 4);
    }

    // A statement that breaks one of the schema's rules reads as the office's message on both engines, never
    // as the engine's own text: the second of two workstations that race for one number sees this.
    void constraintFailuresReadAsMessages_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("first");
        QTest::addColumn<QVariantList>("second");
        QTest::addColumn<QString>("constraint");
        QTest::addColumn<QString>("message");
        const QString journal = "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, INVOICE_NO, IN_DOCNO, "
                                "DOC_STATUS) VALUES (?, ?, ?, ?, 'APPRV')";
        QTest::newRow("kept invoice number")
            << journal << QVariantList{"VHS003", 1, "TST/2026-27/1", 7}
            << QVariantList{"VHS003", 2, "TST/2026-27/1", 8} << "UX_TRANS_VHS003_INVNO"
            << "INVOICE NO : TST/2026-27/1 ALREADY EXISTS ....";
        QTest::newRow("invoice document number")
            << journal << QVariantList{"VHS003", 5, "TST/2026-27/1", 7}
            << QVariantList{"VHS003", 5, "KEPT/9", 8} << "UX_TRANS_VHS003_DOC"
            << "DOCUMENT NO : 5 ALREADY EXISTS ....";
        QTest::newRow("advice note number")
            << journal << QVariantList{"ANCP04", 5, QVariant(), 7} << QVariantList{"ANCP04", 5, QVariant(), 8}
            << "UX_TRANS_ANCP04_DOC"
            << "SORRY CANNOT PROCEED AS ADVICE NOTE NO IS ALREADY USED ....";
        QTest::newRow("second live advice note of an invoice")
            << journal << QVariantList{"ANCP04", 5, QVariant(), 7} << QVariantList{"ANCP04", 6, QVariant(), 7}
            << "UX_TRANS_ANCP04_LIVE"
            << "SORRY CANNOT PROCEED AS ADVICE NOTE IS ALREADY GENERATED FOR THIS INVOICE ....";
        // Several codes keep one live row per source document, each with its own message.
        QTest::newRow("second live package-tour advice note of a sheet")
            << journal << QVariantList{"ANCP06", 5, QVariant(), 7} << QVariantList{"ANCP06", 6, QVariant(), 7}
            << "UX_TRANS_ANCP06_LIVE"
            << "SORRY CANNOT PROCEED AS ADVICE NOTE IS ALREADY GENERATED FOR THIS DUTYSHEET ....";
        QTest::newRow("second live tax invoice of a booking")
            << journal << QVariantList{"CBPT03", 5, QVariant(), 7} << QVariantList{"CBPT03", 6, QVariant(), 7}
            << "UX_TRANS_CBPT03_LIVE"
            << "INVOICE ALREADY GENERATED FOR THIS BOOKING .....";
        const QString login = "INSERT INTO MST_LOGINDETAILS (LOGIN_ID, USER_NAME, USER_PASSWORD, FULL_NAME) "
                              "VALUES (?, ?, 'x', 'X')";
        QTest::newRow("login name") << login << QVariantList{900, "CLERK"} << QVariantList{901, "CLERK"}
                                    << "UX_LOGIN_USER_NAME"
                                    << "Login Name is already in use ....";
        const QString bank = "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (?, ?)";
        QTest::newRow("a key without its own message")
            << bank << QVariantList{77, "SBI"} << QVariantList{77, "SBT"} << ""
            << "CANNOT SAVE AS THIS RECORD ALREADY EXISTS, IT MAY HAVE BEEN SAVED FROM ANOTHER WORKSTATION "
               "....";
        QTest::newRow("a required column")
            << "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_STATUS) VALUES (?, ?)" << QVariantList()
            << QVariantList{"FRCR03", "APPRV"} << ""
            << "CANNOT SAVE AS DOC_NO IS NOT GIVEN ....";
    }
    void constraintFailuresReadAsMessages()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, first);
        QFETCH(QVariantList, second);
        QFETCH(QString, constraint);
        QFETCH(QString, message);
        TestDb t;
        REQUIRE_DB(t);
        if (!first.isEmpty())
            Db::exec(t.db(), sql, first);
        try {
            Db::exec(t.second(), sql, second);
            QFAIL("the statement broke no rule");
        } catch (const ConstraintError &e) {
            QCOMPARE(e.text(), message);
            QCOMPARE(e.constraint(), constraint);
        }
    }

    void literalSearch()
    {
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(), "INSERT INTO Mst_Tbl_Department (Dept_Name) VALUES ('100% CASH'), ('1000 CASH'), "
                         "('a_b'), ('AXB')");
        auto count = [&](const QString &typed) {
            return Db::scalar(t.db(),
                              "SELECT COUNT(*) FROM Mst_Tbl_Department WHERE " + Dialect::ilike("Dept_Name"),
                              {Dialect::likeContains(typed)})
                .toInt();
        };
        QCOMPARE(count("100%"), 1);
        QCOMPARE(count("a_b"), 1);
        QCOMPARE(count("cash"), 2);
    }

    // A NUL in a bound text (pasted, or read from a file) would end the text early in PostgreSQL's driver and
    // break the statement, and SQLite would compare past it: every engine takes it out, for searches and
    // writes, positional and named alike.
    void nulInABoundTextIsTakenOut_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QStringList>("names"); // found, or the table's after the write
        const QChar nul(u'\0');
        QTest::newRow("search, NUL at the end") << "search" << QString("%A") + nul << QStringList{"SOFIA"};
        QTest::newRow("search, NUL inside")
            << "search" << QString("%CA") + nul + "SH%" << QStringList{"CASH"};
        QTest::newRow("list search, NUL inside")
            << "list" << QString("%CA") + nul + "SH%" << QStringList{"CASH"};
        QTest::newRow("list search in pages, NUL inside")
            << "pages" << QString("%CA") + nul + "SH%" << QStringList{"CASH"};
        QTest::newRow("write") << "write" << QString("AB") + nul + "C" << QStringList{"ABC", "CASH", "SOFIA"};
        QTest::newRow("named write") << "named write" << QString(nul) + "XY" + nul
                                     << QStringList{"CASH", "SOFIA", "XY"};
    }
    void nulInABoundTextIsTakenOut()
    {
        QFETCH(QString, statement);
        QFETCH(QString, bound);
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(), "INSERT INTO Mst_Tbl_Department (Dept_Name) VALUES ('CASH'), ('AXB'), ('SOFIA')");
        QString sql = "SELECT Dept_Name FROM Mst_Tbl_Department ORDER BY Dept_Name";
        QVariantList values;
        if (statement == "search" || statement == "list" || statement == "pages") {
            sql = "SELECT Dept_Name FROM Mst_Tbl_Department WHERE " + Dialect::ilike("Dept_Name") +
                  " ORDER BY Dept_Name";
            values = {bound};
        } else if (statement == "write") {
            Db::exec(t.db(), "UPDATE Mst_Tbl_Department SET Dept_Name = ? WHERE Dept_Name = 'AXB'", {bound});
        } else {
            Db::execNamed(t.db(), "UPDATE Mst_Tbl_Department SET Dept_Name = :name WHERE Dept_Name = 'AXB'",
                          {{"name", bound}});
        }
        QStringList names;
        if (statement == "list" || statement == "pages") {
            const auto rows = statement == "list" ? RowCursor::open(t.db(), {sql, values})
                                                  : RowCursor::openInPages(t.db(), {sql, values}, 1,
                                                                           RowCursor::Plan::FirstRows);
            while (rows->next())
                names << rows->text(0).toString();
            QCOMPARE(rows->error(), QString());
        } else {
            QSqlQuery q = Db::exec(t.db(), sql, values);
            while (q.next())
                names << q.value(0).toString();
        }
        QTEST(names, "names");
    }
};

VORANTIK_TEST(TestDatabase)
#include "tst_database.moc"
