#include "common/testmain.h"
#include "core/db.h"
#include "core/schema.h"
#include "frm_RestoreDB.h"
#include "postgres_restore.h"
#include "restore/kolvetfixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

/// The multi-user server: sessions ended, pg_restore in one transaction, its real outcome reported.
/// Runs when VORANTIK_TEST_PG names a server on which databases may be made and dropped.
class TestPostgresRestore : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (!qEnvironmentVariable("VORANTIK_TEST_ODBC").isEmpty() && !RestoreDb::postgresAvailable())
            QSKIP("the restore runs pg_restore against PostgreSQL itself, making and dropping databases; "
                  "these tests run in the PostgreSQL pass (the ODBC road is covered by TestRestoreTools)");
        if (!RestoreDb::postgresAvailable())
            QSKIP("VORANTIK_TEST_PG is not set");
    }

    void roundTrip()
    {
        RestoreDb d(true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        const QString backup = d.backup();
        QVERIFY2(d.ok(), qPrintable(d.error()));
        d.setMarker(2);
        // The main program's session, still open: the restore ends it.
        QVERIFY(QSqlQuery(d.db()).exec("SELECT 1"));

        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        QCOMPARE(w.findChild<QLabel *>("lbl_DBName")->text(), ' ' + d.mainSettings().name);
        QVERIFY(runRestore(w, d.serverText(), backup));
        QCOMPARE(spy.questions(), 1);
        const QString question = spy.records.first().text;
        QVERIFY2(question.contains(d.serverText()) && question.contains(d.mainSettings().name) &&
                     question.contains(backup) &&
                     question.contains("\n1 session(s) using the database will be ended, VORANTIK's own "
                                       "included:\n    127.0.0.1  "),
                 qPrintable(question));
        QCOMPARE(spy.lastText(), QString("RESTORE DATABASE SUCCESSFULLY DONE"));
        const QString output = w.findChild<QPlainTextEdit *>("txt_Output")->toPlainText();
        QVERIFY2(output.contains("pg_restore") && !output.contains(d.mainSettings().password),
                 qPrintable(output));
        // The restored data's statistics and hint bits are made before the office uses it.
        QVERIFY2(output.contains("vacuumdb --analyze") && !output.contains("were not gathered"),
                 qPrintable(output));
        {
            QSqlDatabase mainProgram = QSqlDatabase::database("kolvet_test_main", false);
            QVERIFY(!QSqlQuery(mainProgram).exec("SELECT 1"));
        }
        QCOMPARE(d.marker(), 1);
    }

    // Closed while the statistics are gathered, after pg_restore committed: the question says the backup is
    // restored, and so it stays.
    void closedWhileGatheringStatistics()
    {
        RestoreDb d(true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        const QString backup = d.backup();
        QVERIFY2(d.ok(), qPrintable(d.error()));
        d.setMarker(2);
        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        connect(w.engine(), &Kolvet::RestoreEngine::output, &w, [&w](const QString &text) {
            if (text.startsWith("vacuumdb"))
                w.close();
        });
        runRestore(w, d.serverText(), backup);
        QCOMPARE(spy.questions(), 2);
        QCOMPARE(spy.records.last().kind, KolvetUi::Kind::Question);
        const QString question = spy.lastText();
        QVERIFY2(question.contains("The backup was restored into the database") &&
                     question.contains("gathers the statistics at its next start") &&
                     !question.contains("keeps what it held before"),
                 qPrintable(question));
        QCOMPARE(d.marker(), 1);
    }

    // A login that owns the office's database but is not the server's superuser restores it, and the log
    // shows only what the restore did: nothing asks for a superuser's rights.
    void ownLoginRestoresWithoutSuperuserWarnings()
    {
        RestoreDb d(true, true, true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        const QString backup = d.backup();
        QVERIFY2(d.ok(), qPrintable(d.error()));
        d.setMarker(2);
        QVERIFY(d.closeAllSessions());
        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        QVERIFY(runRestore(w, d.serverText(), backup));
        // No session is using the database: the question says nothing of sessions.
        const QString question = spy.records.first().text;
        QVERIFY2(!question.contains("session") &&
                     question.endsWith("is lost.\nDo you want to restore the database?"),
                 qPrintable(question));
        QCOMPARE(spy.lastText(), QString("RESTORE DATABASE SUCCESSFULLY DONE"));
        const QString output = w.findChild<QPlainTextEdit *>("txt_Output")->toPlainText();
        QVERIFY2(output.contains("vacuumdb --analyze") && !output.contains("WARNING") &&
                     !output.contains("superuser") && !output.contains("were not gathered"),
                 qPrintable(output));
        QCOMPARE(d.marker(), 1);
    }

    void officeOfItsSchema_data()
    {
        QTest::addColumn<QString>("backedUp"); // the schema whose office the backup holds
        QTest::addColumn<bool>("made");        // branch holds an office before the restore
        QTest::newRow("backup of branch, branch made") << "branch" << true;
        QTest::newRow("backup of branch, branch dropped") << "branch" << false;
        QTest::newRow("backup of public, branch made") << "public" << true;
        QTest::newRow("backup of public, branch not made") << "public" << false;
    }

    // Settings naming the schema branch of a database whose public holds another office: the backup's office
    // lands in branch whatever schema it was made of, public keeps its own, and the main program works on
    // branch, its journal keeping branch's sums.
    void officeOfItsSchema()
    {
        QFETCH(QString, backedUp);
        QFETCH(bool, made);
        RestoreDb d(true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        QString backup;
        if (backedUp == "public") {
            d.setMarker(7);
            backup = d.backup();
            d.setMarker(2);
            d.useSchema("branch", made);
        } else {
            d.useSchema("branch", true);
            d.setMarker(7);
            backup = d.backup();
            d.setMarker(8);
            if (!made)
                Db::exec(d.db(), "DROP SCHEMA branch CASCADE");
            // Written straight, not as a save of this connection's office: its schema may be gone, and with it
            // the office's tables (its save tokens among them) to write beside it.
            QVERIFY(QSqlQuery(d.db()).exec("UPDATE public.MST_COUNTER SET COUNTER = 2 WHERE CODE = 'KOLVET'"));
        }
        QVERIFY2(d.ok(), qPrintable(d.error()));
        const int publicTables = d.tablesIn("public");
        QVERIFY(publicTables > 30);
        d.closeMain();

        KolvetSpy spy;
        {
            frm_RestoreDB w(d.restoreSettings());
            QVERIFY(runRestore(w, d.serverText(), backup));
            QCOMPARE(spy.questions(), 1);
            const QString question = spy.records.first().text;
            QVERIFY2(
                question.startsWith("RESTORE DATABASE " + d.mainSettings().name + "\nSCHEMA : branch\n") &&
                    question.contains("The office in the schema branch is replaced"),
                qPrintable(question));
            QVERIFY2(spy.lastText() == Kolvet::SuccessText,
                     qPrintable(spy.lastText() + '\n' +
                                w.findChild<QPlainTextEdit *>("txt_Output")->toPlainText()));
        }
        QCOMPARE(d.markerIn("public"), 2);
        QCOMPARE(d.tablesIn("public"), publicTables);
        QCOMPARE(d.tablesIn("branch"), publicTables);
        QCOMPARE(d.marker(), 7);
        QCOMPARE(Schema::checkUsable(d.db()), QString());
        Db::exec(d.db(),
                 "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_STATUS, TO_BANKID, DB_AMT, CR_AMT) "
                 "VALUES ('BDAP01', 1, 'APPRV', 9, 1.00, 0)");
        QCOMPARE(
            Db::scalar(d.db(), "SELECT COUNT(*) FROM branch.M_TBL_JOURNAL_SUMS WHERE PARTY_ID = 9").toInt(),
            1);
        QCOMPARE(
            Db::scalar(d.db(), "SELECT COUNT(*) FROM public.M_TBL_JOURNAL_SUMS WHERE PARTY_ID = 9").toInt(),
            0);
        // Its functions keep branch alone, as the main program makes them there.
        QCOMPARE(Db::scalar(d.db(),
                            "SELECT COUNT(*) FROM pg_proc WHERE pronamespace = 'branch'::regnamespace "
                            "AND proconfig <> '{search_path=branch}'")
                     .toInt(),
                 0);
    }

    void officeOfItsSchemaRolledBack_data()
    {
        QTest::addColumn<QString>("backedUp");
        QTest::addColumn<QString>("tool");
        QTest::newRow("backup of branch") << "branch"
                                          << "pg_restore";
        QTest::newRow("backup of public") << "public"
                                          << "psql";
    }

    // A restore into branch that the server refuses half-way (a view of branch's own stands on a table the
    // backup replaces) leaves both offices as they were.
    void officeOfItsSchemaRolledBack()
    {
        QFETCH(QString, backedUp);
        QFETCH(QString, tool);
        RestoreDb d(true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        const QString backup = backedUp == "public" ? d.backup() : QString();
        d.setMarker(2);
        d.useSchema("branch", true);
        const QString file = backup.isEmpty() ? d.backup() : backup;
        QVERIFY2(d.ok(), qPrintable(d.error()));
        d.setMarker(3);
        Db::exec(d.db(), "CREATE VIEW branch.COUNTERS AS SELECT CODE FROM branch.MST_COUNTER");
        d.closeMain();

        KolvetSpy spy;
        {
            frm_RestoreDB w(d.restoreSettings());
            QVERIFY(runRestore(w, d.serverText(), file));
        }
        QVERIFY2(spy.lastText().startsWith("RESTORE DATABASE FAILED\n\n" + tool + " ended with code ") &&
                     spy.lastText().contains("rolled back"),
                 qPrintable(spy.lastText()));
        QCOMPARE(d.marker(), 3);
        QCOMPARE(d.markerIn("public"), 2);
        QCOMPARE(Db::scalar(d.db(), "SELECT COUNT(*) FROM branch.COUNTERS").toInt(), 1);
        QCOMPARE(d.tablesIn("branch"), d.tablesIn("public") + 1);
    }

    void refusedOrRolledBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("rolledBack");
        QTest::newRow("not an archive") << "text" << false;
        QTest::newRow("SQLite file, not an archive") << "sqlite" << false;
        QTest::newRow("cut in the table of contents") << "cut toc" << false;
        // The schema record is read before the question: an archive cut short of it is refused at once.
        QTest::newRow("cut in the data") << "cut data" << false;
        QTest::newRow("data damaged") << "damaged data" << true;
        QTest::newRow("schema newer than the program") << "newer" << false;
    }

    // A bad file is refused before the question when its table of contents shows it; damage further in is
    // met by the tool inside its one transaction. Either way the database keeps its rows and nothing
    // reports success.
    void refusedOrRolledBack()
    {
        QFETCH(QString, kind);
        QFETCH(bool, rolledBack);
        RestoreDb d(true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        // Data enough to fill most of the archive, behind its table of contents.
        Db::exec(d.db(), "INSERT INTO MST_COUNTER (CODE, COUNTER) SELECT substr(md5(g::text), 1, 20) || g, g "
                         "FROM generate_series(1, 20000) g");
        if (kind == "newer")
            Db::exec(d.db(),
                     "INSERT INTO VORANTIK_SCHEMA (VERSION, FILE_NAME) VALUES (999, '999_later.sql')");
        const QString good = d.backup();
        QVERIFY2(d.ok(), qPrintable(d.error()));
        if (kind == "newer")
            Db::exec(d.db(), "DELETE FROM VORANTIK_SCHEMA WHERE VERSION = 999");
        d.setMarker(2);
        QFile g(good);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QByteArray bytes = g.readAll();
        g.close();
        if (kind == "text")
            bytes = "RESTORE DATABASE VORANTIK\r\nGO\r\n";
        else if (kind == "sqlite")
            bytes = QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0');
        else if (kind == "cut toc")
            bytes = bytes.left(2000);
        else if (kind == "cut data")
            bytes = bytes.left(bytes.size() * 9 / 10);
        else if (kind == "newer")
            ; // the archive is sound; its schema record says 999
        else
            for (int i = bytes.size() * 8 / 10; i < bytes.size() * 9 / 10; ++i)
                bytes[i] = char(0x5A);
        const QString file = d.path("bad.bak");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        QCOMPARE(runRestore(w, d.serverText(), file), rolledBack);
        QCOMPARE(spy.questions(), rolledBack ? 1 : 0);
        QCOMPARE(spy.records.last().kind, KolvetUi::Kind::Information);
        QVERIFY2(rolledBack ? spy.lastText().startsWith("RESTORE DATABASE FAILED")
                            : spy.lastText().contains(file),
                 qPrintable(spy.lastText()));
        QVERIFY(!spy.lastText().contains("SUCCESSFULLY"));
        if (kind == "newer")
            QVERIFY2(spy.lastText().contains("holds schema 999"), qPrintable(spy.lastText()));
        QCOMPARE(d.marker(), 2);
        QCOMPARE(Db::scalar(d.db(), "SELECT COUNT(*) FROM MST_COUNTER").toInt(), 20001);
    }

    void serverRefused_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a server name") << "127.0.0.1 -c shutdown"
                                           << ""
                                           << ""
                                           << "is not a server name";
        QTest::newRow("option for a name") << "-hlocalhost"
                                           << ""
                                           << ""
                                           << "is not a server name";
        QTest::newRow("nobody listens") << "127.0.0.1:1"
                                        << ""
                                        << ""
                                        << "No database server answers: the PostgreSQL server at 127.0.0.1:1";
        QTest::newRow("unknown login") << ""
                                       << "kolvet_nobody"
                                       << ""
                                       << "refused the login kolvet_nobody";
        QTest::newRow("no such database") << ""
                                          << ""
                                          << "kolvet_no_such_db"
                                          << "has no database kolvet_no_such_db";
    }

    void serverRefused()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, database);
        QFETCH(QString, message);
        RestoreDb d(true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        const QString backup = d.backup();
        d.setMarker(2);
        Kolvet::Settings s = d.restoreSettings();
        if (!user.isEmpty())
            s.user = user;
        if (!database.isEmpty())
            s.name = database;
        KolvetSpy spy;
        frm_RestoreDB w(s);
        QVERIFY(!runRestore(w, server.isEmpty() ? d.serverText() : server, backup));
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().kind, KolvetUi::Kind::Plain);
        QVERIFY2(spy.lastText().contains(message), qPrintable(spy.lastText()));
        QCOMPARE(d.marker(), 2);
    }
};

VORANTIK_TEST(TestPostgresRestore)
#include "tst_restore_pg.moc"
