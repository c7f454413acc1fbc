#include "common/testmain.h"
#include "core/db.h"
#include "core/schema.h"
#include "core/schemafile.h"
#include "frm_RestoreDB.h"
#include "postgres_restore.h"
#include "restore/kolvetfixture.h"
#include "shell/backup_data.h"

#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QResource>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>

namespace {

/// A process as /proc shows it.
struct Process
{
    qint64 pid = 0;
    qint64 parent = 0;
    QByteArray name;
    QByteArray commandLine; // arguments joined by blanks
};

// The process of the number as /proc shows it; pid 0 when it is gone or ended, and not yet reaped by whoever
// took it over.
Process process(qint64 pid)
{
    const QString dir = "/proc/" + QString::number(pid);
    QFile stat(dir + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // "pid (name) state parent ...": the name may hold blanks and brackets.
    const QByteArray text = stat.readAll();
    const qsizetype open = text.indexOf('('), close = text.lastIndexOf(')');
    const QList<QByteArray> rest = text.mid(close + 2).split(' ');
    if (open < 0 || close < 0 || rest.size() < 2 || rest.at(0) == "Z")
        return {};
    QFile cmdline(dir + "/cmdline");
    cmdline.open(QIODevice::ReadOnly);
    return Process{pid, rest.at(1).toLongLong(), text.mid(open + 1, close - open - 1),
                   cmdline.readAll().replace('\0', ' ') + ' '};
}

// The running processes the process started.
QList<Process> startedBy(qint64 parent)
{
    QList<Process> out;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!entry.at(0).isDigit() || !stat.open(QIODevice::ReadOnly))
            continue;
        // Its parent's number stands after the state; the command line is read of children alone.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest.at(1).toLongLong() == parent)
            if (const Process p = process(entry.toLongLong()); p.pid)
                out << p;
    }
    return out;
}

bool running(qint64 pid)
{
    return process(pid).pid != 0;
}

// Whether the process holds a file of the folder with some of a script's rows in it (named or not).
bool scriptWritten(qint64 pid, const QString &folder)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &fd : QDir(fds).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString link = fds + '/' + fd;
        struct stat st;
        if (QFile::symLinkTarget(link).startsWith(folder + '/') &&
            ::stat(QFile::encodeName(link).constData(), &st) == 0 && st.st_size > 100000)
            return true;
    }
    return false;
}

// The files under the folder that hold the rows of a restore's script.
QStringList filesHoldingRows(const QString &folder)
{
    QStringList out;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("KOLVET\t"))
            out << f.fileName();
    }
    return out;
}

// Restores the file through the window, every question answered yes: empty when it told success, else what
// it told, with what it wrote in its output.
QString restored(const RestoreDb &d, const QString &file)
{
    KolvetSpy spy;
    frm_RestoreDB w(d.restoreSettings());
    if (!runRestore(w, d.serverText(), file))
        return QStringLiteral("The restore did not run to its end.");
    if (spy.lastText() == Kolvet::SuccessText)
        return {};
    return spy.lastText() + '\n' + w.findChild<QPlainTextEdit *>("txt_Output")->toPlainText();
}

} // namespace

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
        // A duty sheet entered after the backup: the question names it among what the office holds now.
        Db::exec(d.db(), "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO) VALUES ('VHS001', ?, 1)",
                 {QDate(2026, 4, 1)});
        // The main program's session, still open: the restore ends it, named as the program names it.
        QVERIFY(QSqlQuery(d.db()).exec("SELECT 1"));

        KolvetSpy spy;
        frm_RestoreDB w(d.restoreSettings());
        QCOMPARE(w.findChild<QLabel *>("lbl_DBName")->text(), ' ' + d.mainSettings().name);
        QVERIFY(runRestore(w, d.serverText(), backup));
        QCOMPARE(spy.questions(), 1);
        const QString question = spy.records.first().text;
        QVERIFY2(question.contains(d.serverText()) && question.contains(d.mainSettings().name) &&
                     question.contains(backup) &&
                     question.contains("is lost.\nIts documents now:\n    DUTY SHEET (VHS001): 1\n") &&
                     question.contains("\n1 session(s) using the database will be ended, VORANTIK's own "
                                       "included:\n    127.0.0.1  VORANTIK  (login "),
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
        QCOMPARE(Db::scalar(d.db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEET").toInt(), 0);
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
        QTest::addColumn<QString>("schema");   // the schema the settings name
        QTest::addColumn<QString>("backedUp"); // the schema whose office the backup holds
        QTest::addColumn<QString>("branch"); // what the schema holds before the restore: office, empty, none
        QTest::newRow("backup of branch, branch made") << "branch"
                                                       << "branch"
                                                       << "office";
        QTest::newRow("backup of branch, branch dropped") << "branch"
                                                          << "branch"
                                                          << "none";
        QTest::newRow("backup of public, branch made") << "branch"
                                                       << "public"
                                                       << "office";
        QTest::newRow("backup of public, branch not made") << "branch"
                                                           << "public"
                                                           << "none";
        QTest::newRow("backup of public, branch made empty") << "branch"
                                                             << "public"
                                                             << "empty";
        // Names the server would read otherwise as an identifier: folded, refused, or a keyword.
        for (const char *name : {"Branch", "my branch", "o'hara", "select"})
            QTest::addRow("backup of public, %s made", name) << QString(name) << "public"
                                                             << "office";
        for (const char *name : {"my branch", "o'hara"})
            QTest::addRow("backup of %s, %s made", name, name) << QString(name) << QString(name) << "office";
    }

    // Settings naming a schema of a database whose public holds another office: the backup's office lands in
    // that schema whatever schema it was made of, public keeps its own, and the main program works on the
    // schema, its journal keeping the schema's sums.
    void officeOfItsSchema()
    {
        QFETCH(QString, schema);
        QFETCH(QString, backedUp);
        QFETCH(QString, branch);
        const bool made = branch == "office";
        const QString name = sqlName(schema);
        RestoreDb d(true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        QString backup;
        if (backedUp == "public") {
            d.setMarker(7);
            backup = d.backup();
            d.setMarker(2);
            d.useSchema(schema, made);
            if (branch == "empty")
                Db::exec(d.db(), "CREATE SCHEMA " + name);
        } else {
            d.useSchema(schema, true);
            d.setMarker(7);
            backup = d.backup();
            d.setMarker(8);
            if (!made)
                Db::exec(d.db(), "DROP SCHEMA " + name + " CASCADE");
            // Written straight, not as a save of this connection's office: its schema may be gone, and with
            // it the office's tables (its save tokens among them) to write beside it.
            QVERIFY(
                QSqlQuery(d.db()).exec("UPDATE public.MST_COUNTER SET COUNTER = 2 WHERE CODE = 'KOLVET'"));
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
            // The question says what the SQLite road's says of a schema that holds no office.
            QVERIFY2(question.startsWith("RESTORE DATABASE " + d.mainSettings().name +
                                         "\nSCHEMA : " + schema + '\n') &&
                         question.contains("The office in the schema " + schema + " is replaced") == made &&
                         question.contains("The schema " + schema + " holds no office data.") == !made,
                     qPrintable(question));
            QVERIFY2(spy.lastText() == Kolvet::SuccessText,
                     qPrintable(spy.lastText() + '\n' +
                                w.findChild<QPlainTextEdit *>("txt_Output")->toPlainText()));
        }
        QCOMPARE(d.markerIn("public"), 2);
        QCOMPARE(d.tablesIn("public"), publicTables);
        QCOMPARE(d.tablesIn(schema), publicTables);
        QCOMPARE(d.marker(), 7);
        QCOMPARE(Schema::checkUsable(d.db()), QString());
        Db::exec(d.db(),
                 "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_STATUS, TO_BANKID, DB_AMT, CR_AMT) "
                 "VALUES ('BDAP01', 1, 'APPRV', 9, 1.00, 0)");
        QCOMPARE(Db::scalar(d.db(), "SELECT COUNT(*) FROM " + name + ".M_TBL_JOURNAL_SUMS WHERE PARTY_ID = 9")
                     .toInt(),
                 1);
        QCOMPARE(
            Db::scalar(d.db(), "SELECT COUNT(*) FROM public.M_TBL_JOURNAL_SUMS WHERE PARTY_ID = 9").toInt(),
            0);
        // Its functions keep the schema alone, as the main program makes them there.
        QCOMPARE(Db::scalar(d.db(),
                            "SELECT COUNT(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                            "WHERE n.nspname = ? AND proconfig <> ARRAY['search_path=' || quote_ident(?)]",
                            {schema, schema})
                     .toInt(),
                 0);
        QVERIFY(Db::scalar(d.db(),
                           "SELECT COUNT(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                           "WHERE n.nspname = ?",
                           {schema})
                    .toInt() > 0);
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

    void insertsArchive_data()
    {
        QTest::addColumn<QString>("option"); // how pg_dump writes the rows
        QTest::addColumn<QString>("schema"); // the schema restored into; empty: the archive's own
        QTest::newRow("--inserts") << "--inserts"
                                   << "";
        QTest::newRow("--column-inserts") << "--column-inserts"
                                          << "";
        QTest::newRow("several rows to an INSERT") << "--rows-per-insert=3"
                                                   << "";
        QTest::newRow("--inserts into another schema") << "--inserts"
                                                       << "branch";
    }

    // An archive whose rows pg_dump wrote as INSERTs is read as one written with COPY: its schema record is
    // found, and its rows arrive as they were, a text spanning lines and naming a schema included.
    void insertsArchive()
    {
        QFETCH(QString, option);
        QFETCH(QString, schema);
        RestoreDb d(true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        const QString text = "public.o'\nK";
        Db::exec(d.db(), "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES (?, 9)", {text});
        d.closeMain();
        const QString file = d.path("inserts.bak");
        Backup::ToolCommand dump = Backup::pgDumpCommand(d.mainSettings(), file);
        dump.arguments.prepend(option);
        QProcess p;
        p.setProcessEnvironment(dump.environment);
        p.start(dump.program, dump.arguments);
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        d.setMarker(2);
        if (!schema.isEmpty())
            d.useSchema(schema, false);

        const QString told = restored(d, file);
        QVERIFY2(told.isEmpty(), qPrintable(told));
        QCOMPARE(d.marker(), 1);
        QCOMPARE(Db::scalar(d.db(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = ?", {text}).toInt(), 9);
        QCOMPARE(Schema::checkUsable(d.db()), QString());
        if (!schema.isEmpty())
            QCOMPARE(d.markerIn("public"), 2);
    }

    void sequenceOfItsOwnSchema_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<bool>("made"); // the schema holds an office before the restore
        QTest::newRow("into branch made") << "branch" << true;
        QTest::newRow("into branch not made") << "branch" << false;
        QTest::newRow("into Branch made") << "Branch" << true;
        QTest::newRow("into my branch not made") << "my branch" << false;
    }

    // A table numbered by a sequence, restored from public's office into branch: branch's table draws from
    // branch's own sequence, which goes on after the highest number restored, and public's sequence and rows
    // stay as public's office left them.
    void sequenceOfItsOwnSchema()
    {
        QFETCH(QString, schema);
        QFETCH(bool, made);
        // The schema file of the table, laid over the program's own for this test alone.
        const QString later = QStringLiteral(KOLVET_LATER_SCHEMA);
        QVERIFY(QResource::registerResource(later));
        const auto unregister = qScopeGuard([&later] { QResource::unregisterResource(later); });
        RestoreDb d(true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        QFile file(":/kolvet/db/046_vehicle_log.sql");
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QString &st :
             SchemaFile::statements(QString::fromUtf8(file.readAll()), QSqlDriver::PostgreSQL))
            Db::exec(d.db(), st);
        Db::exec(d.db(), "INSERT INTO M_TBL_VEHICLE_LOG (VEH_ID) VALUES ('KA01'), ('KA02'), ('KA03')");
        const QString backup = d.backup();
        QVERIFY2(d.ok(), qPrintable(d.error()));
        Db::exec(d.db(), "INSERT INTO M_TBL_VEHICLE_LOG (VEH_ID) VALUES ('TN04'), ('TN05')");
        d.setMarker(2);
        d.useSchema(schema, made);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        d.closeMain();

        const QString told = restored(d, backup);
        QVERIFY2(told.isEmpty(), qPrintable(told));
        auto rows = [&d](const QString &schema) {
            QStringList out;
            QSqlQuery q(d.db());
            if (!q.exec(QStringLiteral("SELECT LOG_ID, VEH_ID FROM %1.M_TBL_VEHICLE_LOG ORDER BY 1")
                            .arg(sqlName(schema))))
                return QStringList{q.lastError().text()};
            while (q.next())
                out << q.value(0).toString() + ' ' + q.value(1).toString();
            return out;
        };
        QCOMPARE(rows(schema), (QStringList{"1 KA01", "2 KA02", "3 KA03"}));
        QCOMPARE(Db::scalar(d.db(), "SELECT pg_get_serial_sequence(?, 'log_id')",
                            {sqlName(schema) + ".m_tbl_vehicle_log"})
                     .toString(),
                 Db::scalar(d.db(), "SELECT quote_ident(?) || '.m_tbl_vehicle_log_log_id_seq'", {schema})
                     .toString());
        Db::exec(d.db(), "INSERT INTO " + sqlName(schema) + ".M_TBL_VEHICLE_LOG (VEH_ID) VALUES ('KA04')");
        QCOMPARE(rows(schema).last(), QString("4 KA04"));
        QCOMPARE(Db::scalar(d.db(), "SELECT last_value FROM public.m_tbl_vehicle_log_log_id_seq").toInt(), 5);
        QCOMPARE(rows("public"), (QStringList{"1 KA01", "2 KA02", "3 KA03", "4 TN04", "5 TN05"}));
        QCOMPARE(d.markerIn("public"), 2);
        QCOMPARE(d.marker(), 1);
        QCOMPARE(Schema::checkUsable(d.db()), QString());
    }

    // An archive of an office one schema file behind the program, restored into branch: branch holds the
    // tables of the archive's number, no more, so the main program's upgrade brings it to the program's own.
    void olderArchiveIntoAnotherSchema()
    {
        RestoreDb d(true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        // The office as it stood before the last file: that file's index gone, its number not recorded.
        QVERIFY(QSqlQuery(d.db()).exec("DROP INDEX IX_DRV_NAME"));
        QVERIFY(QSqlQuery(d.db()).exec(
            QStringLiteral("DELETE FROM VORANTIK_SCHEMA WHERE VERSION = %1").arg(Schema::latestVersion())));
        d.closeMain();
        const QString file = d.path("older.bak");
        const Backup::ToolCommand dump = Backup::pgDumpCommand(d.mainSettings(), file);
        QProcess p;
        p.setProcessEnvironment(dump.environment);
        p.start(dump.program, dump.arguments);
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(QSqlQuery(d.db()).exec("UPDATE MST_COUNTER SET COUNTER = 2 WHERE CODE = 'KOLVET'"));
        d.useSchema("branch", false);

        const QString told = restored(d, file);
        QVERIFY2(told.isEmpty(), qPrintable(told));
        QCOMPARE(d.marker(), 1);
        QCOMPARE(Schema::currentVersion(d.db()), Schema::latestVersion() - 1);
        QCOMPARE(d.tablesIn("branch"), d.tablesIn("public"));
        Schema::upgrade(d.db());
        QCOMPARE(Schema::currentVersion(d.db()), Schema::latestVersion());
        QCOMPARE(Schema::checkUsable(d.db()), QString());
        QCOMPARE(d.markerIn("public"), 2);
    }

    // Run by killedWithTheWindow in a process of its own: the window restores as the settings, server and
    // file in its environment say, every question answered Yes.
    void windowOfAChildProcess()
    {
        const QString ini = qEnvironmentVariable("KOLVET_CHILD_SETTINGS");
        if (ini.isEmpty())
            QSKIP("run by killedWithTheWindow in a process of its own");
        KolvetSpy spy;
        frm_RestoreDB w(Kolvet::readSettings(ini));
        w.show();
        // Told to, the window stops itself once it has written some of the script, between two reads of
        // pg_restore's output: pg_restore, its output unread, cannot end before the parent has seen it at
        // work.
        if (qEnvironmentVariableIsSet("KOLVET_CHILD_HOLD_SCRIPT"))
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [] {
                if (scriptWritten(QCoreApplication::applicationPid(), QDir::tempPath()))
                    ::raise(SIGSTOP);
            });
        runRestore(w, qEnvironmentVariable("KOLVET_CHILD_SERVER"),
                   qEnvironmentVariable("KOLVET_CHILD_BACKUP"));
        // Not killed: what it said tells the parent why.
        qWarning("%s", qPrintable(spy.lastText()));
    }

    void killedWithTheWindow_data()
    {
        QTest::addColumn<QString>("schema");  // the schema the settings name; empty: the archive's own
        QTest::addColumn<QByteArray>("tool"); // the tool at work when the window is killed
        QTest::addColumn<QByteArrayList>("arguments"); // what its command line holds
        QTest::newRow("mid pg_restore of the same schema")
            << "" << QByteArray("pg_restore") << QByteArrayList{" --single-transaction "};
        QTest::newRow("mid pg_restore writing the script")
            << "branch" << QByteArray("pg_restore") << QByteArrayList{" --data-only ", " --file=- "};
        QTest::newRow("mid psql running the script")
            << "branch" << QByteArray("psql") << QByteArrayList{" --single-transaction "};
    }

    // The window's process killed with -9 while a tool works: the tool ends with it, no file holds the
    // office's rows, and the office is as it was or wholly restored, never half.
    void killedWithTheWindow()
    {
        QFETCH(QString, schema);
        QFETCH(QByteArray, tool);
        QFETCH(QByteArrayList, arguments);
        // The script is written before the database is touched: the tool has no session on the server.
        const bool script = arguments.contains(" --file=- ");
        RestoreDb d(true);
        QVERIFY2(d.ok(), qPrintable(d.error()));
        // Rows enough that the tool works for a while.
        const int rows = 300000;
        Db::exec(d.db(),
                 "INSERT INTO MST_COUNTER (CODE, COUNTER) SELECT 'N' || g, g FROM generate_series(1, ?) g",
                 {rows});
        const QString backup = d.backup();
        QVERIFY2(d.ok(), qPrintable(d.error()));
        Db::exec(d.db(), "DELETE FROM MST_COUNTER WHERE CODE <> 'KOLVET'");
        if (!schema.isEmpty())
            d.useSchema(schema, true);
        d.setMarker(2);
        d.closeMain();

        const Kolvet::Settings s = d.restoreSettings();
        const QString ini = d.path("kolvet.ini");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[database]\ndriver=QPSQL\nname=%1\nhost=%2\nport=%3\nuser=%4\n%5")
                    .arg(s.name, s.host)
                    .arg(s.port)
                    .arg(s.user, schema.isEmpty() ? QString() : "schema=" + schema + '\n')
                    .toUtf8());
        f.close();
        QTemporaryDir temp;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KOLVET_CHILD_SETTINGS", ini);
        env.insert("KOLVET_CHILD_SERVER", d.serverText());
        env.insert("KOLVET_CHILD_BACKUP", backup);
        env.insert("VORANTIK_DB_PASSWORD", s.password);
        env.insert("TMPDIR", temp.path());
        if (script)
            env.insert("KOLVET_CHILD_HOLD_SCRIPT", "1");
        QProcess window;
        window.setProcessEnvironment(env);
        window.setProcessChannelMode(QProcess::MergedChannels);
        window.start(QCoreApplication::applicationFilePath(),
                     {"-class", "TestPostgresRestore", "windowOfAChildProcess"});
        QVERIFY(window.waitForStarted());

        // The server's view, from a session the restore does not end.
        QSqlDatabase server = QSqlDatabase::addDatabase("QPSQL", "kolvet_killed_watch");
        server.setHostName(s.host);
        server.setPort(s.port);
        server.setUserName(s.user);
        server.setPassword(s.password);
        server.setDatabaseName("postgres");
        QVERIFY(server.open());
        const auto closeServer = qScopeGuard([&server] {
            server.close();
            server = QSqlDatabase();
            QSqlDatabase::removeDatabase("kolvet_killed_watch");
        });
        auto toolSessions = [&](bool inTransaction) {
            QSqlQuery q(server);
            q.prepare("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND application_name = ? AND "
                      "(? = 0 OR xact_start IS NOT NULL)");
            q.addBindValue(s.name);
            q.addBindValue(QString::fromLatin1(tool));
            q.addBindValue(inTransaction ? 1 : 0);
            return q.exec() && q.next() ? q.value(0).toInt() : -1;
        };

        // The tool at work: started by the window and, on the server, inside its transaction (the script's
        // writer with some of the script written). It is stopped there, so that it is mid-work for certain
        // when the window is killed.
        QList<Process> tools;
        Process atWork;
        QElapsedTimer waited;
        waited.start();
        while (window.state() == QProcess::Running && waited.elapsed() < 120000) {
            tools = startedBy(window.processId());
            for (const Process &p : std::as_const(tools))
                if (p.name == tool &&
                    std::all_of(arguments.cbegin(), arguments.cend(),
                                [&p](const QByteArray &a) { return p.commandLine.contains(a); }))
                    atWork = p;
            if (atWork.pid &&
                (script ? scriptWritten(window.processId(), temp.path()) : toolSessions(true) > 0))
                break;
            atWork = {};
            QTest::qWait(2);
        }
        QVERIFY2(atWork.pid && window.state() == QProcess::Running,
                 qPrintable("the restore ended before its tool was seen at work:\n" + window.readAll()));
        // A tool the window left is ended with the test, however it ends.
        const auto endLeftTools = qScopeGuard([&tools] {
            for (const Process &p : std::as_const(tools))
                if (running(p.pid))
                    ::kill(pid_t(p.pid), SIGKILL);
        });
        QCOMPARE(::kill(pid_t(atWork.pid), SIGSTOP), 0);
        QVERIFY2(running(atWork.pid), "the tool ended before it was stopped: more rows are needed");
        QCOMPARE(::kill(pid_t(window.processId()), SIGKILL), 0);
        QVERIFY(window.waitForFinished(10000));

        for (const Process &p : std::as_const(tools)) {
            QElapsedTimer ending;
            ending.start();
            while (running(p.pid) && ending.elapsed() < 10000)
                QTest::qWait(20);
            QVERIFY2(!running(p.pid), qPrintable("still running: " + p.commandLine));
        }
        QTRY_COMPARE_WITH_TIMEOUT(toolSessions(false), 0, 10000);
        QCOMPARE(filesHoldingRows(temp.path()), QStringList());

        // As before, or whole.
        const qint64 marker = d.marker();
        const int counters = Db::scalar(d.db(), "SELECT COUNT(*) FROM MST_COUNTER").toInt();
        QVERIFY2((marker == 2 && counters == 1) || (marker == 1 && counters == rows + 1),
                 qPrintable(QStringLiteral("marker %1, %2 counters").arg(marker).arg(counters)));
        QCOMPARE(Schema::checkUsable(d.db()), QString());
        if (!schema.isEmpty()) {
            QCOMPARE(d.markerIn("public"), 1);
            QCOMPARE(Db::scalar(d.db(), "SELECT COUNT(*) FROM public.MST_COUNTER").toInt(), 1);
        }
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
