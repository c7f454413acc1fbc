#include "common/ownserver.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/counters.h"
#include "core/db.h"
#include "core/journal.h"
#include "core/schema.h"
#include "frm_RestoreDB.h"
#include "postgres_restore.h"
#include "restore/kolvetfixture.h"
#include "shell/backup_data.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

namespace {

const char *Office = "kolvet_move_office";
const char *Server = "kolvet_move_server";
const QString Year = QStringLiteral("2026-27");

/// One document of the office: its rows (code, party column, party, debit, credit), the first code's counter
/// giving the number.
struct Doc
{
    QString kind;
    QList<std::tuple<QString, QString, qint64, QString, QString>> rows;
};

const QList<Doc> &documents()
{
    static const QList<Doc> docs{
        {"invoice", {{"VHS003", "TO_CUSTID", 501, "11800.55", "0"}}},
        {"advice note", {{"ANCP04", "TO_CUSTID", 601, "0", "5000.05"}}},
        {"DNRI advice note", {{"ANCP05", "TO_CUSTID", 601, "0", "700.10"}}},
        {"package advice note", {{"ANCP06", "TO_CUSTID", 602, "0", "1234.56"}}},
        {"receipt",
         {{"FRCR03", "TO_CUSTID", 501, "0", "1000.01"}, {"FRDB03", "TO_BANKID", 1, "1000.01", "0"}}},
        {"payment",
         {{"FTCR04", "TO_BANKID", 1, "0", "2500.99"}, {"FTDB04", "TO_CUSTID", 601, "2500.99", "0"}}},
        {"bank debit", {{"BDAP01", "TO_BANKID", 2, "0.01", "0"}}},
        {"bank credit", {{"BCAP01", "TO_BANKID", 2, "0", "12345678.90"}}},
        {"package booking", {{"CBPT01", "TO_CUSTID", 801, "45000.00", "0"}}},
        {"package receipt",
         {{"FRCR06", "TO_CUSTID", 801, "0", "5000.00"}, {"FRDB06", "TO_BANKID", 1, "5000.00", "0"}}},
        {"package payment", {{"PAPT01", "TO_BANKID", 1, "0", "3000.30"}}},
    };
    return docs;
}

// Posts a document as the money windows do: the number drawn first, the rows in one posting. The invoice
// takes the year's next serial inside its transaction.
qint64 post(const QSqlDatabase &db, const Doc &doc, int n)
{
    const QString first = std::get<0>(doc.rows.first());
    const qint64 no = Get_Counter(first, db);
    Transaction tx(db);
    QList<Journal::JournalRow> rows;
    for (const auto &[code, column, party, debit, credit] : doc.rows) {
        Journal::JournalRow r;
        r.set("DOC_CODE", code)
            .set("DOC_NO", no)
            .set("DOC_DATE", QDate(2026, 5, 1).addDays(n))
            .set(column, party)
            .set("CUSTOMER_NAME", QStringLiteral("  SUNRISE  TOURS %1 ").arg(n))
            .set("DB_AMT", debit)
            .set("CR_AMT", credit)
            .set("CRDR", debit == "0" ? "CR" : "DR")
            .set("INSTR_DATE", QVariant(QMetaType::fromType<QDate>()))
            .set("DOC_STATUS", Journal::Live)
            .set("CREATED_ON", QDateTime(QDate(2026, 5, 1).addDays(n), QTime(10, 11, 12, 345)))
            .set("CREATED_BY", "ADMIN");
        if (code == "VHS003")
            r.set("INVOICE_NO", "INV/" + Year + "/" + QString::number(drawCounterWithin(Year, db)));
        rows << r;
    }
    Journal::post(db, rows);
    tx.commit();
    return no;
}

// A small office with every kind of document, one of each cancelled, and values that a careless copy would
// change: blanks around texts, a tab, a line break and a backslash, a rate stored as a floating number, a
// time with milliseconds, texts stored as bytes (as a QByteArray bound to a text column stores them).
void populate(const QSqlDatabase &db)
{
    InitOptions o;
    o.location = "HEAD OFFICE";
    o.prefix = "INV";
    o.finYear = Year;
    o.adminPassword = "admin";
    initDatabase(db, o);
    Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, ?), (2, ?)",
             {"STATE\tBANK \\ main\nbranch  ", "  CANARA BANK  "});
    Db::exec(db,
             "UPDATE M_TBL_GST SET CGST = ?, SGST = ?, UPDATED_BY = ' ADMIN ', UPDATE_ON = ? WHERE SLNO = 1",
             {2.5, 0.1 + 0.2, QDateTime(QDate(2026, 4, 1), QTime(9, 0, 0, 7))});
    Db::exec(db,
             "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_ADDRESS) VALUES (701, "
             "'CFDH', ?, ?)",
             {QByteArray("ASHA BLOB"), QByteArray("M\xc3\xa9 ROAD\t\\ 2\n")});
    QCOMPARE(
        Db::scalar(db, "SELECT typeof(CUSTOMER_NAME) || typeof(CUST_ADDRESS) FROM M_TBL_CUSTOMER").toString(),
        QString("blobblob"));
    int n = 0;
    for (const Doc &doc : documents()) {
        post(db, doc, ++n);
        QStringList codes;
        for (const auto &row : doc.rows)
            codes << std::get<0>(row);
        const qint64 cancelled = post(db, doc, ++n);
        QVERIFY(Journal::cancelDocument(db, codes, cancelled, "ADMIN", "  WRONG PARTY  ") > 0);
    }
}

QString canonical(const QString &declared, const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    const QString type = declared.toUpper();
    static const QRegularExpression numeric(QStringLiteral("^NUMERIC\\(\\d+,\\s*(\\d+)\\)"));
    if (const auto m = numeric.match(type); m.hasMatch())
        return QString::number(v.toString().toDouble(), 'f', m.captured(1).toInt());
    if (type == "DATE")
        return QDate::fromString(v.toString().left(10), Qt::ISODate).toString(Qt::ISODate);
    if (type == "TIMESTAMP")
        return QDateTime::fromString(v.toString().replace(' ', 'T'), Qt::ISODateWithMs)
            .toString("yyyy-MM-dd HH:mm:ss.zzz");
    if (type.contains("INT"))
        return QString::number(v.toLongLong());
    // The server pads a CHAR(n) and gives it back without the padding.
    if (type.startsWith("CHAR"))
        return v.toString().trimmed();
    return '"' + v.toString() + '"';
}

// Every row of a table, each value as its declared type reads it, sorted.
QStringList rowsOf(const QSqlDatabase &db, const QString &table,
                   const QList<QPair<QString, QString>> &columns)
{
    QStringList select;
    for (const auto &[name, type] : columns)
        select << (Db::isSqlite(db) ? name : "CAST(" + name + " AS TEXT)");
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT %1 FROM %2").arg(select.join(", "), table));
    QStringList out;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values << canonical(columns.at(i).second, q.value(i));
        out << values.join(" | ");
    }
    out.sort();
    return out;
}

QList<QPair<QString, QString>> columnsOf(const QSqlDatabase &sqlite, const QString &table)
{
    QList<QPair<QString, QString>> out;
    QSqlQuery q =
        Db::exec(sqlite, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table));
    while (q.next())
        out << qMakePair(q.value(0).toString(), q.value(1).toString());
    return out;
}

// What the schema of that name is made of on the server: every column with its type, default and NOT NULL,
// every constraint, index and trigger (on or off) with its definition, the schema's name taken out.
QStringList catalogueOf(const QSqlDatabase &pg, const QString &schema)
{
    QSqlQuery q = Db::exec(
        pg,
        "WITH s AS (SELECT to_regnamespace(?) AS ns, CAST(? AS TEXT) || '.' AS prefix) "
        "SELECT 'column ' || c.relname || '.' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) "
        "    || CASE WHEN a.attnotnull THEN ' NOT NULL' ELSE '' END "
        "    || COALESCE(' DEFAULT ' || pg_get_expr(d.adbin, d.adrelid), '') "
        "  FROM s, pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
        "  LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
        "  WHERE c.relnamespace = s.ns AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped "
        "UNION ALL SELECT 'constraint ' || c.relname || ' ' || k.conname || ' ' || "
        "pg_get_constraintdef(k.oid) "
        "  FROM s, pg_constraint k JOIN pg_class c ON c.oid = k.conrelid WHERE c.relnamespace = s.ns "
        "UNION ALL SELECT 'index ' || replace(pg_get_indexdef(i.indexrelid), s.prefix, '') "
        "  FROM s, pg_index i JOIN pg_class c ON c.oid = i.indrelid WHERE c.relnamespace = s.ns "
        "UNION ALL SELECT 'trigger ' || CAST(t.tgenabled AS TEXT) || ' ' || "
        "replace(pg_get_triggerdef(t.oid), s.prefix, "
        "'') "
        "  FROM s, pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
        "  WHERE c.relnamespace = s.ns AND NOT t.tgisinternal "
        "ORDER BY 1",
        {schema, schema});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Watches every SQLite connection opened while alive: notes when each check of a file's integrity runs, and
/// makes each last a second, so that a check is long enough to be seen from the window's thread.
class CheckWatch
{
public:
    CheckWatch()
    {
        std::lock_guard lock(mutex());
        checks().clear();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&CheckWatch::opened));
    }
    ~CheckWatch() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&CheckWatch::opened)); }
    /// When each check began and ended (ms of the steady clock).
    QList<QPair<qint64, qint64>> seen() const
    {
        std::lock_guard lock(mutex());
        return checks();
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static QList<QPair<qint64, qint64>> &checks()
    {
        static QList<QPair<qint64, qint64>> list;
        return list;
    }
    static int opened(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &CheckWatch::statement, nullptr);
        return SQLITE_OK;
    }
    static int statement(unsigned, void *, void *stmt, void *)
    {
        const QByteArray sql(sqlite3_sql(static_cast<sqlite3_stmt *>(stmt)));
        if (sql.contains("integrity_check") || sql.contains("quick_check")) {
            const qint64 from = nowMs();
            QThread::msleep(1000);
            std::lock_guard lock(mutex());
            checks() << qMakePair(from, nowMs());
        }
        return 0;
    }
};

} // namespace

/// An office that outgrows one workstation: its SQLite backup restored into the PostgreSQL database the
/// settings name, directly or through an ODBC data source.
class TestOfficeMove : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_backup;

    // The PostgreSQL database of a test and the restore program's settings for it: through the data source
    // when the pass is the ODBC one.
    struct Target
    {
        std::unique_ptr<ScopedEnv> odbcIni; // the pass's data sources, given back when the test ends
        std::unique_ptr<RestoreDb> db;
        Kolvet::Settings settings;
        AppSettings::DatabaseSettings main; // the main program's settings for the restored office
    };
    // schema: the schema the settings name, made with an office there when branchMade.
    Target target(bool makeSchema, bool ownLogin = false, const QString &schema = {}, bool branchMade = false)
    {
        Target t;
        t.db = std::make_unique<RestoreDb>(true, makeSchema, ownLogin);
        if (!schema.isEmpty())
            t.db->useSchema(schema, branchMade);
        t.main = t.db->mainSettings();
        t.settings = t.db->restoreSettings();
        if (!RestoreDb::postgresAvailable()) {
            t.odbcIni = std::make_unique<ScopedEnv>("ODBCINI", qgetenv("ODBCINI"));
            t.main = t.db->odbcSettings();
            t.main.schema = schema;
            const QString ini = t.db->path("vorantik.ini");
            QFile f(ini);
            if (f.open(QIODevice::WriteOnly))
                f.write(QStringLiteral("[database]\ndriver=QODBC\nname=%1\nuser=%2\n%3")
                            .arg(t.main.name, t.main.user,
                                 schema.isEmpty() ? QString() : "schema=" + schema + '\n')
                            .toUtf8());
            f.close();
            t.settings = Kolvet::readSettings(ini);
        }
        return t;
    }

    QSqlDatabase openMain(const Target &t)
    {
        QString error;
        if (!Db::open(t.main, Server, &error))
            qWarning("%s", qPrintable(error));
        return QSqlDatabase::database(Server, false);
    }

    static bool available() { return RestoreDb::postgresAvailable() || RestoreDb::odbcAvailable(); }

    QString corrupted(const QString &kind)
    {
        const QString file = m_dir.filePath(kind + ".bak");
        QFile::remove(file);
        QFile::copy(m_backup, file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        if (kind == "damaged") {
            QFile f(file);
            f.open(QIODevice::ReadWrite);
            f.seek(f.size() / 2);
            f.write(QByteArray(4096, char(0x5A)));
            return file;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "kolvet_move_edit");
        db.setDatabaseName(file);
        db.open();
        if (kind == "newer")
            Db::exec(db, "INSERT INTO VORANTIK_SCHEMA (VERSION, FILE_NAME) VALUES (999, '999_later.sql')");
        else if (kind == "older")
            Db::exec(
                db, "DELETE FROM VORANTIK_SCHEMA WHERE VERSION = (SELECT MAX(VERSION) FROM VORANTIK_SCHEMA)");
        else if (kind == "key held twice") {
            Db::exec(db, "DROP INDEX UX_LOGIN_USER_NAME");
            Db::exec(db,
                     "INSERT INTO MST_LOGINDETAILS (LOGIN_ID, USER_NAME, USER_PASSWORD) VALUES (2, 'ADMIN', "
                     "'x')");
        } else if (kind == "refused by the server")
            Db::exec(db, "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES (?, 1)", {QString(40, 'X')});
        else if (kind == "NUL")
            Db::exec(db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_ADDRESS) "
                         "VALUES (501, 'CFDH', CAST(X'53554E00524953' AS TEXT), 'MG ROAD')");
        else if (kind == "not UTF-8")
            Db::exec(db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_ADDRESS) "
                         "VALUES (502, 'CFDH', 'SUNRISE', CAST(X'4D4720524F4144E92031' AS TEXT))");
        else if (kind == "NUL in bytes")
            Db::exec(db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_ADDRESS) "
                         "VALUES (503, 'CFDH', X'41534841004249', 'MG ROAD')");
        else if (kind == "bytes not UTF-8")
            Db::exec(db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_ADDRESS) "
                         "VALUES (504, 'CFDH', 'ASHA', X'4D4720524F4144E92031')");
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("kolvet_move_edit");
        return file;
    }

private slots:
    void initTestCase()
    {
        // A skip here would end the other classes of this executable too: the tests skip one by one.
        if (!available())
            return;
        AppSettings::DatabaseSettings s;
        s.driver = "QSQLITE";
        s.name = m_dir.filePath("office.db");
        QString error;
        QVERIFY2(Db::open(s, Office, &error), qPrintable(error));
        populate(QSqlDatabase::database(Office));
        m_backup = m_dir.filePath("office.bak");
        QCOMPARE(Backup::writeBackup(QSqlDatabase::database(Office), s, m_backup), QString());
    }

    void init()
    {
        if (!available())
            QSKIP("neither VORANTIK_TEST_PG nor a PostgreSQL data source in VORANTIK_TEST_ODBC is set");
    }

    void cleanup() { Db::close(Server); }

    void moved_data()
    {
        QTest::addColumn<bool>("makeSchema");
        QTest::addColumn<bool>("ownLogin");
        QTest::newRow("new database, the superuser's login") << false << false;
        QTest::newRow("database of the office's own login holding data") << true << true;
    }

    // Every table arrives with its rows as stored, the kept sums and balances agree with the journal, every
    // series goes on from where the office left it, and the log shows nothing a superuser would have to do.
    void moved()
    {
        QFETCH(bool, makeSchema);
        QFETCH(bool, ownLogin);
        Target t = target(makeSchema, ownLogin);
        QVERIFY2(t.db->ok(), qPrintable(t.db->error()));
        QCOMPARE(t.settings.problem, QString());
        // A workstation still on the server: the question names it.
        t.db->closeMain();
        QSqlDatabase other = QSqlDatabase::addDatabase("QPSQL", "kolvet_move_other");
        other.setHostName(t.db->mainSettings().host);
        other.setPort(t.db->mainSettings().port);
        other.setUserName(t.db->login());
        other.setDatabaseName(t.db->mainSettings().name);
        other.setConnectOptions("application_name='FRONT DESK 2'");
        QVERIFY(other.open());

        KolvetSpy spy;
        {
            frm_RestoreDB w(t.settings);
            QVERIFY(runRestore(w, t.db->serverText(), m_backup));
            QCOMPARE(spy.questions(), 1);
            const QString question = spy.records.first().text;
            QVERIFY2(question.contains("127.0.0.1  FRONT DESK 2  (login " + t.db->login() + ")"),
                     qPrintable(question));
            QVERIFY2(question.contains("1 session(s)"), qPrintable(question));
            if (makeSchema)
                QVERIFY2(question.contains("MST_COUNTER: 1 row(s)") &&
                             question.contains("which the backup replaces") &&
                             !question.contains("M_TBL_SAVE_TOKEN"),
                         qPrintable(question));
            else
                QVERIFY2(question.contains("holds no office data"), qPrintable(question));
            QCOMPARE(spy.lastText(), Kolvet::SuccessText);
            const QString output = w.findChild<QPlainTextEdit *>("txt_Output")->toPlainText();
            QVERIFY2(!output.contains("WARNING") && !output.contains("superuser") &&
                         !output.contains("were not gathered"),
                     qPrintable(output));
        }
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("kolvet_move_other");

        const QSqlDatabase office = QSqlDatabase::database(Office);
        const QSqlDatabase pg = openMain(t);
        QVERIFY(pg.isOpen());
        QCOMPARE(Schema::currentVersion(pg), Schema::latestVersion());
        // The main program starts on it and may write to it.
        QCOMPARE(Schema::checkUsable(pg), QString());
        QCOMPARE(Schema::writeProblem(pg), QString());
        QSqlQuery tables =
            Db::exec(office, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                             "'sqlite%' ORDER BY name");
        int compared = 0;
        while (tables.next()) {
            const QString table = tables.value(0).toString();
            const auto columns = columnsOf(office, table);
            const QStringList want = rowsOf(office, table, columns);
            const QStringList got = rowsOf(pg, table, columns);
            if (want != got)
                QFAIL(qPrintable(
                    QStringLiteral("%1: %2 rows in the backup, %3 on the server; first difference:\n"
                                   "%4\n%5")
                        .arg(table)
                        .arg(want.size())
                        .arg(got.size())
                        .arg(want.value(0), got.value(0))));
            ++compared;
        }
        QVERIFY(compared > 30);
        // The planner knows the copied tables' sizes (a table never analysed has -1).
        QCOMPARE(Db::scalar(
                     pg, "SELECT CAST(reltuples AS BIGINT) FROM pg_class WHERE relname = 'm_tbl_transaction'")
                     .toLongLong(),
                 Db::scalar(office, "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toLongLong());
        QCOMPARE(
            Db::scalar(pg, "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_STATUS = 'CNCL'").toInt(),
            Db::scalar(office, "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_STATUS = 'CNCL'").toInt());
        QVERIFY(Db::scalar(pg, "SELECT COUNT(*) FROM M_TBL_LEDGER_BALANCES").toInt() > 0);
        for (qint64 party : {501, 601, 602, 801}) {
            QCOMPARE(Cust_Balance(party, pg), Cust_Balance(party, office));
            QCOMPARE(VO_Balance(party, pg), VO_Balance(party, office));
        }
        for (qint64 bank : {1, 2})
            QCOMPARE(Bank_Balance(bank, pg), Bank_Balance(bank, office));

        // The next document of each kind takes the next number; the next invoice the year's next serial.
        for (const Doc &doc : documents()) {
            const QString code = std::get<0>(doc.rows.first());
            const qint64 last =
                Db::scalar(office, "SELECT MAX(DOC_NO) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ?", {code})
                    .toLongLong();
            QCOMPARE(Get_Counter(code, pg), last + 1);
        }
        const qint64 lastSerial =
            Db::scalar(office, "SELECT COUNTER FROM MST_COUNTER WHERE CODE = ?", {Year}).toLongLong();
        QCOMPARE(lastSerial, 2);
        Transaction tx(pg);
        QCOMPARE(drawCounterWithin(Year, pg), lastSerial + 1);
    }

    // Over an office the question says first what it holds in the words of its lists, each kind of document
    // with its count (a receipt, a payment and a booking once each, not again by the rows they hold under
    // other codes), and only then the rest, tables of more rows among it.
    void questionSaysTheOfficesDocumentsFirst()
    {
        Target t = target(true);
        QVERIFY2(t.db->ok(), qPrintable(t.db->error()));
        for (int n = 1; n <= 3; ++n)
            Db::exec(t.db->db(),
                     "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO) VALUES ('VHS001', ?, ?)",
                     {QDate(2026, 4, n), n});
        for (const auto &[code, no, sheet] :
             {std::tuple("FRDB03", 1, 0), std::tuple("FRCR03", 1, 0), std::tuple("FRDB03", 2, 0),
              std::tuple("FRCR03", 2, 0), std::tuple("FTCR04", 1, 0), std::tuple("FTDB04", 1, 0),
              std::tuple("CBPT01", 1, 0), std::tuple("CBPT02", 1, 0), std::tuple("VBPT01", 1, 1),
              std::tuple("VBPT01", 1, 2)})
            Db::exec(t.db->db(),
                     "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
                     "DOC_STATUS) VALUES (?, ?, ?, ?, ?, 'APPRV')",
                     {code, no, QDate(2026, 4, 1), sheet ? QVariant("VHS001") : QVariant(),
                      sheet ? QVariant(sheet) : QVariant()});
        t.db->closeMain();

        KolvetSpy spy;
        spy.answers = {false};
        {
            frm_RestoreDB w(t.settings);
            QVERIFY(!runRestore(w, t.db->serverText(), m_backup));
        }
        QCOMPARE(spy.questions(), 1);
        const QString question = spy.records.first().text;
        QVERIFY2(question.contains("which the backup replaces. Its documents:\n"
                                   "    DUTY SHEET (VHS001): 3\n"
                                   "    FUND RECEIVE DEBIT (FRDB03): 2\n"
                                   "    BOOK PACKAGE TOUR (CBPT01): 1\n"
                                   "    FUND TRANSFER CREDIT - VO (FTCR04): 1\n"
                                   "Besides them, ") &&
                     question.indexOf("MST_DOCUMENTCODES: 26 row(s)") >
                         question.indexOf("FUND RECEIVE DEBIT") &&
                     !question.contains("M_TBL_TRANSACTION") && !question.contains("M_TBL_DUTYSHEET:"),
                 qPrintable(question));
        QCOMPARE(Db::scalar(t.db->db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEET").toInt(), 3);
    }

    void movedIntoItsSchema_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<bool>("branchMade");
        QTest::newRow("branch not made") << "branch" << false;
        QTest::newRow("branch holding an office") << "branch" << true;
        // Names the server would read otherwise as an identifier: folded, refused, or a keyword.
        QTest::newRow("capitals") << "Branch" << true;
        QTest::newRow("a blank") << "my branch" << true;
        QTest::newRow("a quote") << "o'hara" << true;
        QTest::newRow("a keyword") << "select" << true;
    }

    // Settings naming a schema of a database whose public holds another office: the question counts the
    // schema's rows, the office arrives in it, and public keeps its own.
    void movedIntoItsSchema()
    {
        QFETCH(QString, schema);
        QFETCH(bool, branchMade);
        Target t = target(true, false, schema, branchMade);
        QVERIFY2(t.db->ok(), qPrintable(t.db->error()));
        QCOMPARE(t.settings.schema, schema);
        // Written straight, not as a save of this connection's office: its schema may hold no office yet, so
        // none of the office's tables (its save tokens among them) to write beside it.
        QVERIFY(
            QSqlQuery(t.db->db())
                .exec("INSERT INTO public.MST_COUNTER (CODE, COUNTER) VALUES ('OTHER1', 5), ('OTHER2', 6)"));
        const int publicTables = t.db->tablesIn("public");
        t.db->closeMain();

        KolvetSpy spy;
        {
            frm_RestoreDB w(t.settings);
            QVERIFY(runRestore(w, t.db->serverText(), m_backup));
            QCOMPARE(spy.questions(), 1);
            const QString question = spy.records.first().text;
            QVERIFY2(question.startsWith("RESTORE DATABASE " + t.db->mainSettings().name +
                                         "\nSCHEMA : " + schema + '\n'),
                     qPrintable(question));
            QVERIFY2(branchMade ? question.contains("The schema " + schema + " holds ") &&
                                      !question.contains("holds no office data") &&
                                      question.contains("MST_COUNTER: 1 row(s)")
                                : question.contains("The schema " + schema + " holds no office data."),
                     qPrintable(question));
            QVERIFY2(spy.lastText() == Kolvet::SuccessText,
                     qPrintable(spy.lastText() + '\n' +
                                w.findChild<QPlainTextEdit *>("txt_Output")->toPlainText()));
        }
        QCOMPARE(t.db->markerIn("public"), 1);
        QCOMPARE(Db::scalar(t.db->db(), "SELECT COUNT(*) FROM public.MST_COUNTER").toInt(), 3);
        QCOMPARE(t.db->tablesIn("public"), publicTables);

        const QSqlDatabase office = QSqlDatabase::database(Office);
        const QSqlDatabase pg = openMain(t);
        QVERIFY(pg.isOpen());
        QCOMPARE(Schema::checkUsable(pg), QString());
        const auto columns = columnsOf(office, "M_TBL_TRANSACTION");
        QCOMPARE(rowsOf(pg, "M_TBL_TRANSACTION", columns), rowsOf(office, "M_TBL_TRANSACTION", columns));
        QCOMPARE(Db::scalar(pg, "SELECT COUNT(*) FROM " + sqlName(schema) + ".MST_COUNTER").toInt(),
                 Db::scalar(office, "SELECT COUNT(*) FROM MST_COUNTER").toInt());
        for (qint64 bank : {1, 2})
            QCOMPARE(Bank_Balance(bank, pg), Bank_Balance(bank, office));
    }

    // The moved office's schema is the program's own, as the main program makes it in public: the same
    // columns, keys, checks, indexes and triggers by the same names, every trigger on again.
    void movedSchemaIsTheProgramsOwn()
    {
        Target t = target(true, false, "branch", false);
        QVERIFY2(t.db->ok(), qPrintable(t.db->error()));
        t.db->closeMain();
        KolvetSpy spy;
        {
            frm_RestoreDB w(t.settings);
            QVERIFY(runRestore(w, t.db->serverText(), m_backup));
            QCOMPARE(spy.lastText(), Kolvet::SuccessText);
        }
        const QStringList made = catalogueOf(t.db->db(), "public");
        QVERIFY(made.filter(QRegularExpression("^index .*UNIQUE")).size() > 10);
        QVERIFY(made.filter(QRegularExpression("^constraint .*PRIMARY KEY")).size() > 30);
        QVERIFY(made.filter(QRegularExpression("^constraint .*CHECK")).size() == 2);
        QCOMPARE(catalogueOf(t.db->db(), "branch"), made);
    }

    // The backup is checked once, and off the window's thread: the window's timer keeps firing while SQLite
    // checks the file, and the copy does not check it again.
    void checkedOnceWhileTheWindowAnswers()
    {
        Target t = target(true);
        QVERIFY2(t.db->ok(), qPrintable(t.db->error()));
        KolvetSpy spy;
        frm_RestoreDB w(t.settings);
        QList<qint64> ticks;
        QTimer timer;
        connect(&timer, &QTimer::timeout, &w, [&ticks] { ticks << nowMs(); });
        timer.start(20);
        CheckWatch watch;
        QVERIFY(runRestore(w, t.db->serverText(), m_backup));
        QCOMPARE(spy.lastText(), Kolvet::SuccessText);
        const auto checks = watch.seen();
        for (const auto &[from, to] : checks) {
            const auto during =
                std::count_if(ticks.cbegin(), ticks.cend(), [&](qint64 at) { return at > from && at < to; });
            QVERIFY2(during >= 10, qPrintable(QStringLiteral("%1 ticks in the check's second").arg(during)));
        }
        QCOMPARE(checks.size(), 1);
    }

    // Closed while the statistics are gathered, the window says what is true: the copy has committed, and
    // only the statistics are left, for the main program's next start.
    void closedWhileGatheringStatistics()
    {
        Target t = target(true);
        QVERIFY2(t.db->ok(), qPrintable(t.db->error()));
        KolvetSpy spy;
        frm_RestoreDB w(t.settings);
        connect(w.engine(), &Kolvet::RestoreEngine::output, &w, [&w](const QString &text) {
            if (text.startsWith("Gathering the statistics"))
                w.close();
        });
        runRestore(w, t.db->serverText(), m_backup);
        QCOMPARE(spy.questions(), 2);
        const QString question = spy.lastText();
        QCOMPARE(spy.records.last().kind, KolvetUi::Kind::Question);
        QVERIFY2(question.contains("The office was moved into the database") &&
                     question.contains("gathers the statistics at its next start") &&
                     !question.contains("keeps what it held before"),
                 qPrintable(question));
        QVERIFY(!w.engine());
        const QSqlDatabase pg = openMain(t);
        QCOMPARE(
            Db::scalar(pg, "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toInt(),
            Db::scalar(QSqlDatabase::database(Office), "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toInt());
    }

    void refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("server"); // the server's own words, only after the office's
        QTest::newRow("newer schema")
            << "newer" << false << "holds schema 999 of the database; this program's schema is"
            << "";
        QTest::newRow("older schema") << "older" << false << "--upgrade-db"
                                      << "";
        QTest::newRow("damaged") << "damaged" << false << "is damaged"
                                 << "";
        // Texts older versions could store, found before anything is asked or copied.
        QTest::newRow("NUL in a customer's name")
            << "NUL" << false << "M_TBL_CUSTOMER, CUST_ID 501, column CUSTOMER_NAME: a NUL character"
            << "";
        QTest::newRow("bytes not UTF-8 in a customer's address")
            << "not UTF-8" << false
            << "M_TBL_CUSTOMER, CUST_ID 502, column CUST_ADDRESS: bytes that are not UTF-8"
            << "";
        // A text stored as bytes moves as the text it spells, so it is held to the same.
        QTest::newRow("NUL in a customer's name stored as bytes")
            << "NUL in bytes" << false
            << "M_TBL_CUSTOMER, CUST_ID 503, column CUSTOMER_NAME: bytes holding a NUL character"
            << "";
        QTest::newRow("bytes not UTF-8 in a customer's address stored as bytes")
            << "bytes not UTF-8" << false
            << "M_TBL_CUSTOMER, CUST_ID 504, column CUST_ADDRESS: bytes that are not UTF-8"
            << "";
        // Found only while copying: the whole copy is rolled back.
        QTest::newRow("a value the server refuses")
            << "refused by the server" << true
            << "The server refused MST_COUNTER, CODE " + QString(40, 'X') + ", column CODE:"
            << "value too long";
        // A backup whose key was taken off by hand: found once the rows are in, the copy rolled back too.
        QTest::newRow("a key held twice")
            << "key held twice" << true << "The server refused a row of MST_LOGINDETAILS:"
            << "Key (user_name)=(ADMIN) is duplicated";
    }

    void refused()
    {
        QFETCH(QString, kind);
        QFETCH(bool, asked);
        QFETCH(QString, message);
        QFETCH(QString, server);
        Target t = target(true);
        QVERIFY2(t.db->ok(), qPrintable(t.db->error()));
        t.db->setMarker(2);
        const QString file = corrupted(kind);
        KolvetSpy spy;
        frm_RestoreDB w(t.settings);
        QCOMPARE(runRestore(w, t.db->serverText(), file), asked);
        QCOMPARE(spy.questions(), asked ? 1 : 0);
        QVERIFY2(spy.lastText().contains(message) && !spy.lastText().contains("SUCCESSFULLY"),
                 qPrintable(spy.lastText()));
        if (asked)
            QVERIFY2(spy.lastText().contains("rolled back"), qPrintable(spy.lastText()));
        QVERIFY2(server.isEmpty() ? !spy.lastText().contains("ERROR")
                                  : spy.lastText().indexOf(server) > spy.lastText().indexOf(message),
                 qPrintable(spy.lastText()));
        if (kind == "newer" || kind == "older")
            QVERIFY2(spy.lastText().contains(QString::number(Kolvet::programSchemaVersion())),
                     qPrintable(spy.lastText()));
        QCOMPARE(t.db->marker(), 2);
        QCOMPARE(Db::scalar(t.db->db(), "SELECT COUNT(*) FROM MST_COUNTER").toInt(), 1);
    }

    void keysNotBuilt_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("server"); // the server's own words, only after the office's
        QTest::newRow("the server restarted")
            << "restart"
            << "The database server stopped answering while the keys and indexes of "
            << "server closed the connection unexpectedly";
        QTest::newRow("the server's disk full")
            << "disk full"
            << "The database server's disk is full: the keys and indexes of "
            << "No space left on device";
    }

    // The keys and indexes are built once the rows are in. A server that is restarted meanwhile, or whose
    // disk is full, is told as such, not as a row it refused, and the move is rolled back.
    void keysNotBuilt()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(QString, server);
        const bool restart = fault == "restart";
        // A server of the test's own, which it may restart at once.
        std::unique_ptr<OwnServer> own;
        if (restart) {
            own = std::make_unique<OwnServer>();
            QVERIFY2(own->error().isEmpty(), qPrintable(own->error()));
        }
        Target t = target(true);
        QVERIFY2(t.db->ok(), qPrintable(t.db->error()));
        t.db->setMarker(2);
        // The first index the restore builds waits for a lock the test holds, or fails as a full disk makes
        // the server fail (its SQLSTATE and words).
        const QString action =
            restart
                ? QStringLiteral("PERFORM pg_advisory_lock(7477)")
                : QStringLiteral("RAISE EXCEPTION USING ERRCODE = 'disk_full', MESSAGE = 'could not write "
                                 "to file \"base/pgsql_tmp/pgsql_tmp7477.0\": No space left on device'");
        QSqlQuery q(t.db->db());
        QVERIFY2(
            q.exec("CREATE FUNCTION public.kolvet_test_build() RETURNS event_trigger LANGUAGE plpgsql AS "
                   "$f$ BEGIN IF current_setting('application_name') = 'VORANTIK_Kolvet' THEN " +
                   action + "; END IF; END $f$") &&
                q.exec("CREATE EVENT TRIGGER kolvet_test_build ON ddl_command_start WHEN TAG IN "
                       "('CREATE INDEX') EXECUTE FUNCTION public.kolvet_test_build()"),
            qPrintable(q.lastError().text()));
        q.finish();
        t.db->closeMain();

        KolvetSpy spy;
        frm_RestoreDB w(t.settings);
        QString restarted;
        // What the lambda below reads while the restore runs: it lives as long as the window.
        const AppSettings::DatabaseSettings main = t.db->mainSettings();
        if (restart) {
            connect(w.engine(), &Kolvet::RestoreEngine::output, &w, [&](const QString &text) {
                // The other sessions are ended by now, and the copy not yet begun.
                if (text.startsWith("Copying the SQLite backup")) {
                    QSqlDatabase holder = QSqlDatabase::addDatabase("QPSQL", "kolvet_build_holder");
                    holder.setHostName(main.host);
                    holder.setPort(main.port);
                    holder.setUserName(main.user);
                    holder.setDatabaseName(main.name);
                    if (!holder.open() || !QSqlQuery(holder).exec("SELECT pg_advisory_lock(7477)"))
                        restarted = "the lock is not held: " + holder.lastError().text();
                    return;
                }
                if (!text.startsWith("Building the keys and indexes") || !restarted.isEmpty())
                    return;
                QSqlDatabase holder = QSqlDatabase::database("kolvet_build_holder", false);
                for (int i = 0; i < 600; ++i) {
                    QSqlQuery waiting(holder);
                    if (waiting.exec("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = "
                                     "'VORANTIK_Kolvet' AND wait_event = 'advisory'") &&
                        waiting.next() && waiting.value(0).toInt() == 1) {
                        waiting.finish();
                        if (!own->restartAtOnce(&restarted))
                            return;
                        restarted = "done";
                        return;
                    }
                    QThread::msleep(50);
                }
                restarted = "the restore never waited for the lock";
            });
        }
        QVERIFY(runRestore(w, t.db->serverText(), m_backup));
        if (restart) {
            QSqlDatabase::removeDatabase("kolvet_build_holder");
            QCOMPARE(restarted, QString("done"));
        }
        QCOMPARE(spy.questions(), 1);
        const QString told = spy.lastText();
        QVERIFY2(told.startsWith("RESTORE DATABASE FAILED\n\n" + message) && told.contains("rolled back") &&
                     told.indexOf(server) > told.indexOf(message) && !told.contains("refused a row"),
                 qPrintable(told));
        QCOMPARE(t.db->marker(), 2);
        QCOMPARE(Db::scalar(t.db->db(), "SELECT COUNT(*) FROM MST_COUNTER").toInt(), 1);
    }
};

VORANTIK_TEST(TestOfficeMove)
#include "tst_restore_move.moc"
