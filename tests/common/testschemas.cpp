#include "common/testschemas.h"

#include "common/testdb.h"
#include "core/db.h"
#include "core/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <unistd.h>

namespace TestSchemas {

namespace {

const QString AdminConnection = QStringLiteral("testdb_admin");

QSqlDatabase admin()
{
    return QSqlDatabase::database(AdminConnection, false);
}

// Runs statements on the admin connection; a transaction they leave broken is rolled back.
bool run(const QString &sql, QString *error = nullptr)
{
    QSqlQuery q(admin());
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    q.exec(QStringLiteral("ROLLBACK"));
    return false;
}

// Statements of the harness's own, in a transaction of their own: the watch below does not count them as a
// test's changes.
QString asHarness(const QString &sql)
{
    return QStringLiteral("BEGIN; SET LOCAL vorantik_test.harness = 'on'; %1; COMMIT;").arg(sql);
}

QString newName()
{
    return QStringLiteral("t_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
}

void drop(const QString &schema)
{
    run(asHarness("DROP SCHEMA IF EXISTS " + schema + " CASCADE"));
}

// Where a schema stands: by item, what defines it (kind, owner, rights, the table of an index) and what a test's
// rows change (pages, planner counts, size; a table's rows).
struct Item
{
    QString definition;
    QString contents;
    bool operator==(const Item &) const = default;
};
using State = QMap<QString, Item>;

struct Process
{
    QString adminServer;        // the server "testdb_admin" is open to
    QSet<QString> watched;      // the servers the watch of changes stands on
    QString keepingServer;      // the server schemas are kept on: the first a test of the process used
    bool baselineTried = false;
    State baseline;             // a fresh copy, as it stood before its test began
    QStringList relations;      // the relations of a fresh copy
    QStringList withRows;       // the tables a fresh copy has rows in
    QString pristine;           // a fresh copy no test works in: the rows a kept schema gets back
    QStringList kept;
};

Process &process()
{
    static Process p;
    return p;
}

QString serverOf(const AppSettings::DatabaseSettings &s)
{
    return QStringList{s.driver, s.host, QString::number(s.port), s.user, s.name, qEnvironmentVariable("ODBCINI")}
        .join('|');
}

// A schema's State, read by the server: its relations; its owner and rights; the planner statistics of its
// tables; the changes written down for it; the locks other sessions hold on its tables; the rows of the tables
// named. A function, so that its session plans the catalogue's queries once; the relations are found by
// name, as the catalogue's indexes find them.
const QString StateFunction = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION public.vorantik_test_state(s text, relations text, with_rows text)
RETURNS TABLE (item text, definition text, contents text) LANGUAGE plpgsql AS $f$
DECLARE
  ns oid := to_regnamespace(s);
  rels oid[];
  t text;
BEGIN
  IF ns IS NULL THEN
    RETURN;
  END IF;
  IF relations = '' THEN
    rels := ARRAY(SELECT c.oid FROM pg_class c WHERE c.relnamespace = ns);
  ELSE
    rels := ARRAY(SELECT c.oid FROM pg_class c
                  WHERE c.relname = ANY (string_to_array(relations, ',')::name[]) AND c.relnamespace = ns);
  END IF;
  RETURN QUERY SELECT c.relname::text,
      concat_ws(' ', c.relkind, c.relowner, c.relacl, c.reloptions,
                (SELECT r.relname FROM pg_index x JOIN pg_class r ON r.oid = x.indrelid WHERE x.indexrelid = c.oid)),
      concat_ws(' ', c.relpages, c.reltuples, c.relallvisible,
                CASE c.relkind WHEN 'r' THEN pg_table_size(c.oid) ELSE pg_relation_size(c.oid) END)
    FROM pg_class c WHERE c.oid = ANY (rels);
  RETURN QUERY SELECT '*schema', concat_ws(' ', n.nspowner, n.nspacl), '' FROM pg_namespace n WHERE n.oid = ns;
  RETURN QUERY SELECT '*statistics', count(*)::text, '' FROM pg_statistic st WHERE st.starelid = ANY (rels);
  RETURN QUERY SELECT '*changed', count(*)::text, '' FROM public.vorantik_test_changes ch WHERE ch.schema_name = s;
  RETURN QUERY SELECT '*held', count(*)::text, '' FROM pg_locks l
    WHERE l.relation = ANY (rels) AND l.pid <> pg_backend_pid();
  FOREACH t IN ARRAY string_to_array(with_rows, ',') LOOP
    item := 'rows ' || t;
    definition := '';
    EXECUTE format('SELECT md5(coalesce(string_agg(x::text, E''\n'' ORDER BY x::text), '''')) FROM %I.%I x', s, t)
      INTO contents;
    RETURN NEXT;
  END LOOP;
END $f$;)");

// The State of a schema: of the relations named, or of all it holds where none are named. One the test made
// is not read, but its making is written down as a change.
std::optional<State> stateOf(const QString &schema, const QStringList &relations, const QStringList &tablesWithRows)
{
    QSqlQuery q(admin());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT item, definition, contents FROM public.vorantik_test_state('%1', '%2', '%3')")
                    .arg(schema, relations.join(','), tablesWithRows.join(','))))
        return std::nullopt;
    State state;
    while (q.next())
        state.insert(q.value(0).toString(), Item{q.value(1).toString(), q.value(2).toString()});
    return state;
}

// Every change of an object in the database is written down with its schema, but the harness's own: DDL does
// not leave a schema as its copy made it, however its rows are put back. The rows have no key, so that two
// sessions changing one schema never wait for each other here. Event triggers need a superuser; where they
// cannot be made, no schema is kept.
bool watchChanges()
{
    return run(QStringLiteral(R"(BEGIN;
SET LOCAL vorantik_test.harness = 'on';
SELECT pg_advisory_xact_lock(7477095);
DO $d$ BEGIN
IF NOT EXISTS (SELECT 1 FROM pg_event_trigger WHERE evtname = 'vorantik_test_changed_end') THEN
  CREATE TABLE IF NOT EXISTS public.vorantik_test_changes (schema_name text NOT NULL);
  CREATE INDEX IF NOT EXISTS vorantik_test_changes_schema ON public.vorantik_test_changes (schema_name);
  GRANT SELECT, INSERT ON public.vorantik_test_changes TO PUBLIC;
  CREATE OR REPLACE FUNCTION public.vorantik_test_changed() RETURNS event_trigger LANGUAGE plpgsql AS $f$
  BEGIN
    IF current_setting('vorantik_test.harness', true) = 'on' THEN
      RETURN;
    END IF;
    IF TG_EVENT = 'sql_drop' THEN
      INSERT INTO public.vorantik_test_changes
        SELECT DISTINCT d.schema_name FROM pg_event_trigger_dropped_objects() d WHERE d.schema_name IS NOT NULL;
    ELSE
      INSERT INTO public.vorantik_test_changes
        SELECT DISTINCT n.s FROM (SELECT CASE WHEN c.object_type = 'schema' THEN c.object_identity
                                         ELSE coalesce(c.schema_name, current_schema()) END AS s
                                  FROM pg_event_trigger_ddl_commands() c) n
        WHERE n.s IS NOT NULL;
    END IF;
  END $f$;
  CREATE EVENT TRIGGER vorantik_test_changed_end ON ddl_command_end
    EXECUTE FUNCTION public.vorantik_test_changed();
  ALTER EVENT TRIGGER vorantik_test_changed_end ENABLE ALWAYS;
  CREATE EVENT TRIGGER vorantik_test_changed_drop ON sql_drop EXECUTE FUNCTION public.vorantik_test_changed();
  ALTER EVENT TRIGGER vorantik_test_changed_drop ENABLE ALWAYS;
END IF;
END $d$;
%1
COMMIT;)").arg(StateFunction));
}

// The local ports of this process's TCP connections (/proc tells them); none where it cannot tell.
std::optional<QSet<int>> ownPorts()
{
    QSet<QByteArray> sockets;
    QDir fds(QStringLiteral("/proc/self/fd"));
    if (!fds.exists())
        return std::nullopt;
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64];
        const ssize_t n = readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1);
        if (n > 9 && qstrncmp(target, "socket:[", 8) == 0)
            sockets.insert(QByteArray(target + 8, int(n) - 9));
    }
    QSet<int> ports;
    for (const char *table : {"/proc/self/net/tcp", "/proc/self/net/tcp6"}) {
        QFile f(QString::fromLatin1(table));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        f.readLine();
        while (!f.atEnd()) {
            // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode
            const QList<QByteArray> columns = f.readLine().simplified().split(' ');
            if (columns.size() > 9 && sockets.contains(columns.at(9)))
                ports.insert(columns.at(1).split(':').last().toInt(nullptr, 16));
        }
    }
    return ports;
}

// Whether a child process of this one still runs (a program a test started, which may still reach its schema).
bool childRunning()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(task + "/children"));
        if (!f.open(QIODevice::ReadOnly))
            return true;
        for (const QByteArray &pid : f.readAll().simplified().split(' ')) {
            if (pid.isEmpty())
                continue;
            QFile stat("/proc/" + QString::fromLatin1(pid) + "/stat");
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const qsizetype end = line.lastIndexOf(')');
            if (end < 0 || line.mid(end + 2, 1) != "Z")
                return true;
        }
    }
    return false;
}

// Whether a session of this process, other than the admin connection, is still on the server: a connection a
// test or a window left open could write to a schema kept for another test.
bool ownSessionsEnded()
{
    const std::optional<QSet<int>> ports = ownPorts();
    if (!ports || childRunning())
        return false;
    QSqlQuery q(admin());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT client_port FROM pg_stat_activity WHERE datname = current_database() "
                               "AND pid <> pg_backend_pid() AND client_port IS NOT NULL")))
        return false;
    while (q.next())
        if (ports->contains(q.value(0).toInt()))
            return false;
    return true;
}

// Puts a schema back as the baseline copy stood: the tables whose rows or sizes differ are emptied, the rows of a
// fresh copy written back and their planner counts set as a fresh copy's. False where anything else differs.
bool putBack(const QString &schema)
{
    Process &p = process();
    if (!ownSessionsEnded())
        return false;
    const std::optional<State> now = stateOf(schema, p.relations, p.withRows);
    if (!now || now->keys() != p.baseline.keys())
        return false;
    QStringList tables;
    for (auto it = p.baseline.cbegin(); it != p.baseline.cend(); ++it) {
        const Item &was = it.value(), &is = now->value(it.key());
        if (was.definition != is.definition)
            return false;
        if (was.contents == is.contents)
            continue;
        if (it.key().startsWith('*'))
            return false;
        if (it.key().startsWith(QLatin1String("rows ")))
            tables << it.key().mid(5);
        else if (was.definition.startsWith(QLatin1String("r ")))
            tables << it.key();
        else if (was.definition.startsWith(QLatin1String("i ")))
            tables << was.definition.section(' ', -1);
        else
            return false;
    }
    if (tables.isEmpty())
        return true;
    tables.removeDuplicates();
    QStringList truncated, refilled;
    for (const QString &table : std::as_const(tables)) {
        truncated << schema + "." + table;
        if (p.baseline.contains("rows " + table))
            refilled << QStringLiteral("INSERT INTO %1.%3 SELECT * FROM %2.%3").arg(schema, p.pristine, table);
    }
    // The tables' planner counts and their indexes' are the pristine copy's, which no test touches.
    const QString sql =
        QStringLiteral("SET LOCAL session_replication_role = replica; SET LOCAL lock_timeout = '10s'; "
                       "TRUNCATE %1; %2; UPDATE pg_catalog.pg_class c SET relpages = f.relpages, reltuples = "
                       "f.reltuples, relallvisible = f.relallvisible FROM pg_catalog.pg_class f WHERE "
                       "c.relnamespace = '%3'::regnamespace AND f.relnamespace = '%4'::regnamespace AND f.relname "
                       "= c.relname AND (c.oid = ANY ('{%5}'::regclass[]) OR c.oid IN (SELECT x.indexrelid FROM "
                       "pg_catalog.pg_index x WHERE x.indrelid = ANY ('{%5}'::regclass[])))")
            .arg(truncated.join(", "), refilled.isEmpty() ? QStringLiteral("SELECT 1") : refilled.join("; "),
                 schema, p.pristine, truncated.join(","));
    if (!run(asHarness(sql)))
        return false;
    const std::optional<State> again = stateOf(schema, p.relations, p.withRows);
    return again && *again == p.baseline;
}

// Drops the kept schemas and the pristine copy as the process ends.
void dropKept()
{
    Process &p = process();
    if (p.adminServer != p.keepingServer || !admin().isOpen())
        return;
    for (const QString &schema : std::as_const(p.kept))
        drop(schema);
    p.kept.clear();
    if (!p.pristine.isEmpty())
        drop(p.pristine);
    p.pristine.clear();
}

// The state of a fresh copy, taken before its test begins, and a second copy whose rows kept schemas get back.
void takeBaseline(const QString &schema, const QString &script)
{
    Process &p = process();
    p.baselineTried = true;
    const std::optional<State> first = stateOf(schema, {}, {});
    if (!first)
        return;
    QStringList withRows;
    for (auto it = first->cbegin(); it != first->cend(); ++it)
        if (it.value().definition.startsWith(QLatin1String("r ")) &&
            it.value().contents.section(' ', -1).toLongLong() > 0)
            withRows << it.key();
    QString error;
    const QString pristine = makeEmpty(&error);
    if (pristine.isEmpty())
        return;
    if (!run(QString(script).replace(QLatin1String("t_initialised"), pristine))) {
        drop(pristine);
        return;
    }
    QStringList relations;
    for (auto it = first->cbegin(); it != first->cend(); ++it)
        if (!it.key().startsWith('*'))
            relations << it.key();
    const std::optional<State> baseline = stateOf(schema, relations, withRows);
    if (!baseline || baseline->value("*changed").definition != "0" || baseline->value("*held").definition != "0") {
        drop(pristine);
        return;
    }
    p.relations = relations;
    p.withRows = withRows;
    p.baseline = *baseline;
    p.pristine = pristine;
    qAddPostRoutine(dropKept);
}

// ---- The script of an initialised schema ----

// The server the tests' PostgreSQL database is on, as pg_dump is told it: the settings' own, or the entry of
// the ODBC data source in ODBCINI; empty where it cannot be told. The password, if any, goes as PGPASSWORD.
QStringList dumpServer(const AppSettings::DatabaseSettings &settings, QProcessEnvironment *env)
{
    QString host = settings.host, port = QString::number(settings.port), user = settings.user,
            password = settings.password, name = settings.name;
    if (settings.driver == "QODBC") {
        const QString ini = qEnvironmentVariable("ODBCINI");
        if (ini.isEmpty() || !QFile::exists(ini))
            return {};
        QSettings s(ini, QSettings::IniFormat);
        s.beginGroup(settings.name);
        host = s.value("Servername", "127.0.0.1").toString();
        port = s.value("Port", "5432").toString();
        user = s.value("Username", "postgres").toString();
        password = s.value("Password").toString();
        name = s.value("Database").toString();
    }
    if (name.isEmpty())
        return {};
    if (!password.isEmpty())
        env->insert("PGPASSWORD", password);
    return {"-h", host, "-p", port, "-U", user, name};
}

// pg_dump or pg_restore run to their end; its output, or none where it failed.
std::optional<QByteArray> dumpTool(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

// The items of a dump in the order the program made them: its schema's objects by their object id (the server
// numbers them as it makes them, and the planner meets a table's indexes in that order when two cost alike),
// then what refers to two of them, then the rows and the sequences' values, as initialising writes them after
// the schema. The lines are pg_restore's list: "id; catalog object TYPE ...".
QByteArray madeOrder(const QByteArray &list)
{
    QList<QPair<qint64, QByteArray>> objects;
    QList<QByteArray> links, rows, counters;
    for (const QByteArray &line : list.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (line.startsWith(';') || f.size() < 4)
            continue;
        const QByteArray type = f.at(3) + ' ' + f.value(4);
        if (type == "SCHEMA -")
            continue; // the test's own schema stands made
        if (type == "TABLE DATA")
            rows << line;
        else if (type == "SEQUENCE SET")
            counters << line;
        else if (f.at(2) == "0")
            links << line;
        else
            objects.append({f.at(2).toLongLong(), line});
    }
    std::stable_sort(objects.begin(), objects.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QByteArray> out;
    for (const auto &o : std::as_const(objects))
        out << o.second;
    return (out + links + rows + counters).join('\n') + '\n';
}

// What makes an initialised schema on PostgreSQL, every name qualified by the schema "t_initialised" stands
// for: a schema initialised once a process as --init-db would make it, dumped, put back in the order it was
// made in, and dropped. Each test's schema is then made by one statement, without the password hash and the
// schema's hundreds of round trips. Empty where pg_dump cannot reach the server: each test then initialises
// its own.
QString initialisedSchemaScript(const AppSettings::DatabaseSettings &settings)
{
    static bool tried = false;
    static QString script;
    if (tried)
        return script;
    tried = true;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QStringList server = dumpServer(settings, &env);
    if (server.isEmpty())
        return {};
    QString error;
    const QString schema = makeEmpty(&error);
    if (schema.isEmpty())
        return {};
    AppSettings::DatabaseSettings initialised = settings;
    initialised.schema = schema;
    const QString connection = QStringLiteral("testdb_initialised");
    bool made = false;
    {
        QString err;
        if (Db::open(initialised, connection, &err)) {
            try {
                initDatabase(QSqlDatabase::database(connection, false), TestDb::initOptions());
                made = true;
            } catch (const std::exception &) {
            }
        }
        QSqlDatabase::database(connection, false).close();
    }
    QSqlDatabase::removeDatabase(connection);
    QTemporaryDir dir;
    const QString dumpFile = dir.filePath("initialised.dump"), listFile = dir.filePath("initialised.list");
    QByteArray sql;
    const QStringList dump{"-Fc", "--inserts", "--rows-per-insert=1000", "--schema=" + schema,
                           "-f",  dumpFile};
    if (made && dir.isValid() && dumpTool("pg_dump", dump + server, env)) {
        const auto list = dumpTool("pg_restore", {"-l", dumpFile}, env);
        QFile f(listFile);
        if (list && f.open(QIODevice::WriteOnly) && f.write(madeOrder(*list)) > 0) {
            f.close();
            sql = dumpTool("pg_restore",
                           {"--no-owner", "--no-privileges", "-L", listFile, "-f", "-", dumpFile}, env)
                      .value_or(QByteArray());
        }
    }
    drop(schema);
    if (sql.isEmpty()) {
        qWarning("The initialised schema could not be dumped: every test initialises its own");
        return {};
    }
    // Names are qualified throughout, as the dump wrote them; the dump's settings are the transaction's own
    // here, with the function bodies checked when they run and the rows written as they stood (the triggers
    // that kept them had run). Its psql commands (\restrict and \unrestrict) are not SQL.
    QStringList statements{"BEGIN;", "SET LOCAL vorantik_test.harness = 'on';", "SET LOCAL search_path = '';",
                           "SET LOCAL check_function_bodies = false;",
                           "SET LOCAL session_replication_role = replica;"};
    for (const QString &line : QString::fromUtf8(sql).split('\n'))
        if (!line.startsWith("\\restrict ") && !line.startsWith("\\unrestrict ") &&
            !(line.startsWith("SET ") && line.endsWith(';')) &&
            !line.startsWith("SELECT pg_catalog.set_config("))
            statements << line;
    statements << "COMMIT;";
    script = statements.join('\n').replace(schema, QLatin1String("t_initialised"));
    return script;
}

} // namespace

QString openAdmin(const AppSettings::DatabaseSettings &settings)
{
    Process &p = process();
    const QString server = serverOf(settings);
    if (p.adminServer == server && admin().isOpen() && QSqlQuery(admin()).exec(QStringLiteral("SELECT 1")))
        return {};
    if (p.adminServer == p.keepingServer && p.adminServer != server) {
        // The kept schemas are left behind on their server: dropped rather than forgotten there.
        if (admin().isOpen())
            for (const QString &schema : std::as_const(p.kept))
                drop(schema);
        p.kept.clear();
    }
    p.adminServer.clear();
    {
        QSqlDatabase old = admin();
        old.close();
    }
    AppSettings::DatabaseSettings s = settings;
    s.schema.clear();
    QString error;
    if (!Db::open(s, AdminConnection, &error))
        return error;
    run(QStringLiteral("SET client_min_messages = warning"));
    p.adminServer = server;
    if (!p.watched.contains(server) && watchChanges())
        p.watched.insert(server);
    return {};
}

QString makeEmpty(QString *error)
{
    const QString schema = newName();
    if (run(asHarness("CREATE SCHEMA " + schema), error))
        return schema;
    return {};
}

QString takeInitialised(const AppSettings::DatabaseSettings &settings)
{
    Process &p = process();
    const QString server = serverOf(settings);
    if (p.keepingServer.isEmpty())
        p.keepingServer = server;
    const bool keeping = server == p.keepingServer && p.watched.contains(server);
    while (keeping && !p.kept.isEmpty()) {
        const QString schema = p.kept.takeLast();
        QSqlQuery q(admin());
        if (q.exec("SELECT 1 FROM pg_namespace WHERE nspname = '" + schema + "'") && q.next())
            return schema;
    }
    const QString script = initialisedSchemaScript(settings);
    if (script.isEmpty())
        return {};
    QString error;
    const QString schema = makeEmpty(&error);
    if (schema.isEmpty())
        return {};
    if (!run(QString(script).replace(QLatin1String("t_initialised"), schema), &error)) {
        qWarning("The initialised schema could not be copied (%s): the test initialises its own",
                 qPrintable(error));
        drop(schema);
        return {};
    }
    if (keeping && !p.baselineTried)
        takeBaseline(schema, script);
    return schema;
}

void giveBack(const QString &schema, bool keepable)
{
    Process &p = process();
    if (keepable && !p.baseline.isEmpty() && p.adminServer == p.keepingServer && putBack(schema)) {
        p.kept << schema;
        return;
    }
    drop(schema);
}

} // namespace TestSchemas
