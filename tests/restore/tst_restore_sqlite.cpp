#include "common/testmain.h"
#include "core/db.h"
#include "frm_RestoreDB.h"
#include "restore/kolvetfixture.h"
#include "sqlite_restore.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <unistd.h>

/// The embedded database: backup, checks of the backup, the lock of the main program, the file replaced
/// whole.
class TestSqliteRestore : public QObject
{
    Q_OBJECT
private slots:
    void windowAsSpecified()
    {
        RestoreDb d(false);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        frm_RestoreDB w(d.restoreSettings());
        w.show();
        QCOMPARE(w.windowTitle(), QString("RESTORE DATABASE"));
        auto *combo = w.findChild<QComboBox *>("Cmb_SrvName");
        QVERIFY(combo && combo->isEditable());
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->currentText(), ' ' + d.serverText());
        QCOMPARE(w.findChild<QLabel *>("lbl_DBName")->text(), QString(" VORANTIK"));
        QCOMPARE(w.findChild<QPlainTextEdit *>("lbl_BakFile")->toPlainText(), QString());
        QCOMPARE(w.findChild<QPushButton *>("Cmd_Restore")->text(), QString("Restore Database"));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());

        // A cancelled dialog keeps the earlier choice.
        KolvetSpy spy;
        KolvetUi::setFileHook([](const QString &title, const QString &filter) {
            return title == "Select Backup File" && filter == "Backup File(*.bak)|*.bak"
                       ? QString("/b/first.bak")
                       : QString("?");
        });
        w.findChild<QToolButton *>("Cmd_Select")->click();
        QCOMPARE(w.findChild<QPlainTextEdit *>("lbl_BakFile")->toPlainText(), QString(" /b/first.bak"));
        KolvetUi::setFileHook([](const QString &, const QString &) { return QString(); });
        w.findChild<QToolButton *>("Cmd_Select")->click();
        QCOMPARE(w.backupFile(), QString("/b/first.bak"));
        QVERIFY(spy.records.isEmpty());
    }

    void roundTrip()
    {
        RestoreDb d(false);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        const QString backup = d.backup();
        QVERIFY2(d.ok(), qPrintable(d.error()));
        d.setMarker(2);
        d.closeMain();

        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        QVERIFY(runRestore(w, d.serverText(), backup));
        QCOMPARE(w.findChild<QPlainTextEdit *>("lbl_BakFile")->toPlainText(), ' ' + backup);
        QCOMPARE(spy.questions(), 1);
        const QString question = spy.records.first().text;
        QVERIFY2(question.contains(d.serverText()) && question.contains("VORANTIK") &&
                     question.contains(backup),
                 qPrintable(question));
        QCOMPARE(spy.lastText(), QString("RESTORE DATABASE SUCCESSFULLY DONE"));
        QCOMPARE(d.marker(), 1);
        // The restored file carries the planner's statistics of its data.
        QSqlQuery stats(d.db());
        QVERIFY(stats.exec("SELECT COUNT(*) FROM sqlite_stat1") && stats.next());
        QVERIFY(stats.value(0).toInt() > 0);
        d.closeMain();
        const QStringList left = QDir(d.dir()).entryList({"*.restore-*"}, QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }

    void noChangeWhenAnsweredNo()
    {
        RestoreDb d(false);
        const QString backup = d.backup();
        d.setMarker(2);
        d.closeMain();
        KolvetSpy spy;
        spy.answers << false;
        frm_RestoreDB w(d.restoreSettings());
        QVERIFY(!runRestore(w, d.serverText(), backup));
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(d.marker(), 2);
    }

    // A session that ended without closing leaves its write-ahead log beside the database; a log put back
    // beside the restored file would be replayed onto it.
    void staleLogNotReplayedOntoRestoredFile()
    {
        RestoreDb d(false);
        const QString backup = d.backup();
        const QString db = d.mainSettings().name;
        d.setMarker(2);
        QVERIFY(QFileInfo(db + "-wal").size() > 0);
        QVERIFY(QFile::copy(db + "-wal", d.path("crashed-wal")));
        d.closeMain();
        QVERIFY(!QFileInfo::exists(db + "-wal"));
        QVERIFY(QFile::copy(d.path("crashed-wal"), db + "-wal"));

        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        QVERIFY(runRestore(w, d.serverText(), backup));
        QCOMPARE(spy.lastText(), QString("RESTORE DATABASE SUCCESSFULLY DONE"));
        QCOMPARE(d.marker(), 1);
        QSqlQuery q(d.db());
        QVERIFY(q.exec("PRAGMA integrity_check") && q.next());
        QCOMPARE(q.value(0).toString(), QString("ok"));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file chosen") << "none"
                                        << "Please select the Backup file to restore ...";
        QTest::newRow("file gone") << "missing"
                                   << "does not exist";
        QTest::newRow("empty file") << "empty"
                                    << "is not a backup of the VORANTIK database";
        QTest::newRow("text file") << "text"
                                   << "is not a backup of the VORANTIK database";
        QTest::newRow("other SQLite database") << "foreign"
                                               << "is not a backup of the VORANTIK database";
        QTest::newRow("truncated backup") << "truncated"
                                          << "is damaged";
        QTest::newRow("damaged page") << "damaged"
                                      << "is damaged";
        QTest::newRow("the database itself") << "itself"
                                             << "is the database itself";
        QTest::newRow("schema newer than the program") << "newer"
                                                       << "holds schema 999 of the database, newer than";
    }

    void refused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        RestoreDb d(false);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        // Rows enough for the backup to span several pages.
        {
            Transaction tx(d.db());
            for (int i = 0; i < 300; ++i)
                Db::exec(d.db(), "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES (?, ?)",
                         {QStringLiteral("FILL%1-%2").arg(i).arg(QString(20, 'x')), i});
            tx.commit();
        }
        const QString good = d.backup();
        QString newer;
        if (kind == "newer") {
            Db::exec(d.db(),
                     "INSERT INTO VORANTIK_SCHEMA (VERSION, FILE_NAME) VALUES (999, '999_later.sql')");
            newer = d.backup("newer.bak");
            Db::exec(d.db(), "DELETE FROM VORANTIK_SCHEMA WHERE VERSION = 999");
        }
        d.setMarker(2);
        d.closeMain();
        QFile goodFile(good);
        QVERIFY(goodFile.open(QIODevice::ReadOnly));
        const QByteArray bytes = goodFile.readAll();
        goodFile.close();
        QVERIFY(bytes.size() > 4 * 4096);

        QString file = d.path("bad.bak");
        auto write = [&](const QByteArray &content) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        };
        if (kind == "none")
            file.clear();
        else if (kind == "missing")
            file = d.path("gone.bak");
        else if (kind == "empty")
            write({});
        else if (kind == "text")
            write("RESTORE DATABASE VORANTIK\r\nGO\r\n");
        else if (kind == "truncated")
            write(bytes.left(bytes.size() / 2));
        else if (kind == "itself")
            file = d.mainSettings().name;
        else if (kind == "newer")
            file = newer;
        else if (kind == "damaged") {
            QByteArray damaged = bytes;
            // A b-tree page overwritten: its page type byte is no valid type any more.
            for (int i = 2 * 4096; i < 3 * 4096; ++i)
                damaged[i] = char(0x5A);
            write(damaged);
        } else if (kind == "foreign") {
            {
                QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "kolvet_foreign");
                other.setDatabaseName(file);
                QVERIFY(other.open());
                QSqlQuery(other).exec("CREATE TABLE NOTES (ID INTEGER)");
                other.close();
            }
            QSqlDatabase::removeDatabase("kolvet_foreign");
        }

        const QByteArray before = fileHash(d.mainSettings().name);
        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        QVERIFY(!runRestore(w, d.serverText(), file));
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().kind, KolvetUi::Kind::Information);
        QCOMPARE(spy.records.first().title, QString("Delvor Orbilex"));
        QVERIFY2(spy.lastText().contains(message), qPrintable(spy.lastText()));
        QCOMPARE(fileHash(d.mainSettings().name), before);
        QCOMPARE(d.marker(), 2);
    }

    void refusedWhileMainProgramOpen()
    {
        RestoreDb d(false);
        const QString backup = d.backup();
        d.setMarker(2);
        d.closeMain();
        const QString db = d.mainSettings().name;
        const QByteArray before = fileHash(db);

        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        {
            // What the main program holds for its whole run.
            QLockFile running(db + ".lock");
            running.setStaleLockTime(0);
            QVERIFY(running.tryLock(0));
            QVERIFY(!runRestore(w, d.serverText(), backup));
            QCOMPARE(spy.questions(), 0);
            QVERIFY2(spy.lastText().contains("still open"), qPrintable(spy.lastText()));
            QCOMPARE(fileHash(db), before);
        }
        // Closed: the same window restores on the next try.
        spy.records.clear();
        QVERIFY(runRestore(w, d.serverText(), backup));
        QCOMPARE(spy.lastText(), QString("RESTORE DATABASE SUCCESSFULLY DONE"));
        QCOMPARE(d.marker(), 1);
    }

    // Another program that has the database file open (an sqlite3 shell): it is named as it is, before the
    // question, and the file stays as it was; once it is closed the same window restores.
    void refusedWhileAnotherProgramHoldsTheFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("open in the write-ahead log") << "SELECT COUNT(*) FROM sqlite_master;";
        QTest::newRow("reading in rollback-journal mode")
            << "PRAGMA journal_mode = DELETE; BEGIN; SELECT COUNT(*) FROM sqlite_master;";
    }
    void refusedWhileAnotherProgramHoldsTheFile()
    {
        QFETCH(QString, typed);
        const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
        if (sqlite3.isEmpty())
            QSKIP("no sqlite3 shell on this computer");
        RestoreDb d(false);
        const QString backup = d.backup();
        d.setMarker(2);
        d.closeMain();
        const QString db = d.mainSettings().name;
        QProcess shell;
        shell.start(sqlite3, {db});
        QVERIFY(shell.waitForStarted());
        // Its answers to a pipe wait in its buffer: it says it is done in a file it closes.
        const QString done = db + ".shell-done";
        shell.write((typed + "\n.output " + done + "\nSELECT 1;\n.output stdout\n").toUtf8());
        QTRY_VERIFY(QFileInfo(done).size() > 0);
        const QByteArray before = fileHash(db);

        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        QVERIFY(!runRestore(w, d.serverText(), backup));
        QCOMPARE(spy.questions(), 0);
        QVERIFY2(
            spy.lastText().contains(QStringLiteral("is still open in the program sqlite3 (process %1) on "
                                                   "this computer")
                                        .arg(shell.processId())) &&
                !spy.lastText().contains("VORANTIK"),
            qPrintable(spy.lastText()));
        QCOMPARE(fileHash(db), before);
        shell.closeWriteChannel();
        QVERIFY(shell.waitForFinished());
        spy.records.clear();
        QVERIFY(runRestore(w, d.serverText(), backup));
        QCOMPARE(spy.lastText(), QString("RESTORE DATABASE SUCCESSFULLY DONE"));
        QCOMPARE(d.marker(), 1);
    }

    // A program that has the database open without holding the lock: the file must not be swapped from
    // under it.
    void refusedWhileAnotherConnectionIsOpen_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::newRow("idle connection") << false;
        QTest::newRow("connection in a write transaction") << true;
    }

    void refusedWhileAnotherConnectionIsOpen()
    {
        QFETCH(bool, writing);
        RestoreDb d(false);
        const QString backup = d.backup();
        d.setMarker(2);
        QSqlDatabase open = d.db();
        if (writing) {
            QVERIFY(open.transaction());
            Db::exec(open, "UPDATE MST_COUNTER SET COUNTER = 3 WHERE CODE = 'KOLVET'");
        }
        Kolvet::SqliteRestore engine(d.restoreSettings());
        QSignalSpy done(&engine, &Kolvet::RestoreEngine::finished);
        QCOMPARE(engine.connectServer(d.serverText()), QString());
        engine.start(backup);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).toBool(), false);
        QVERIFY2(done.first().at(1).toString().contains("still open"),
                 qPrintable(done.first().at(1).toString()));
        if (writing)
            QVERIFY(open.rollback());
        QCOMPARE(d.marker(), 2);
    }

    // The database restored by another name than the program's, or over a file SQLite keeps beside it: the
    // restore would pass the program's lock by, or put a database in place of the log. The same folder
    // reached through a link names the database itself.
    void serverReachingTheDatabase_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("restored");
        QTest::newRow("its log") << "log" << false;
        QTest::newRow("a link in another folder") << "symlink" << false;
        QTest::newRow("a hard link beside it") << "hardlink" << false;
        QTest::newRow("its folder through a link") << "linkedfolder" << true;
    }
    void serverReachingTheDatabase()
    {
        QFETCH(QString, server);
        QFETCH(bool, restored);
        RestoreDb d(false);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        const QString backup = d.backup();
        const QString db = d.mainSettings().name;
        d.setMarker(2);
        d.closeMain();
        QTemporaryDir elsewhere;
        QString typed;
        if (server == "log") {
            typed = db + "-wal";
        } else if (server == "symlink") {
            typed = elsewhere.filePath("current.db");
            QVERIFY(QFile::link(db, typed));
        } else if (server == "hardlink") {
            typed = d.path("current.db");
            QCOMPARE(::link(QFile::encodeName(db).constData(), QFile::encodeName(typed).constData()), 0);
        } else {
            QVERIFY(QFile::link(d.dir(), elsewhere.filePath("office")));
            typed = elsewhere.filePath("office/" + QFileInfo(db).fileName());
        }
        const QByteArray before = fileHash(db);
        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        QCOMPARE(runRestore(w, typed, backup), restored);
        if (restored) {
            QCOMPARE(spy.lastText(), QString("RESTORE DATABASE SUCCESSFULLY DONE"));
            QCOMPARE(d.marker(), 1);
            return;
        }
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().kind, KolvetUi::Kind::Plain);
        QVERIFY2(spy.lastText().startsWith(typed + " is the database VORANTIK works in under another name"),
                 qPrintable(spy.lastText()));
        QCOMPARE(fileHash(db), before);
        QVERIFY(!QFileInfo::exists(db + "-wal"));
        QCOMPARE(d.marker(), 2);
    }

    void serverFolderMissing()
    {
        RestoreDb d(false);
        const QString backup = d.backup();
        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        QVERIFY(!runRestore(w, d.path("no-such-folder/vorantik.db"), backup));
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().kind, KolvetUi::Kind::Plain);
        QVERIFY(spy.lastText().contains("does not exist"));
    }
};

VORANTIK_TEST(TestSqliteRestore)
#include "tst_restore_sqlite.moc"
