#include "sqlite_to_postgres.h"

#include "core/dberror.h"
#include "core/schemafile.h"
#include "kolvet_settings.h"
#include "sqlitefile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <libpq-fe.h>
#include <sqlite3.h>

static void registerSchemaResource()
{
    Q_INIT_RESOURCE(kolvet_schema);
}

namespace Kolvet {

namespace {

const QString NotOurs = QStringLiteral("The file %1 is not a backup of the VORANTIK database.");

// The schema record of the main program, made before its first file is applied.
const char *VersionTableDdl =
    "CREATE TABLE VORANTIK_SCHEMA (VERSION INTEGER NOT NULL PRIMARY KEY, FILE_NAME VARCHAR(100))";

bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

/// One libpq connection, closed (and its open transaction rolled back by the server) on leaving scope.
class PgConn
{
public:
    explicit PgConn(const PgTarget &t)
    {
        // libpq reads the values while it connects: every one must outlive PQconnectdbParams.
        const QByteArray host = t.host.toUtf8(), port = t.port ? QByteArray::number(t.port) : QByteArray(),
                         user = t.user.toUtf8(), password = t.password.toUtf8(), db = t.database.toUtf8(),
                         timeout("10"), application("VORANTIK_Kolvet");
        QList<const char *> keys, values;
        auto add = [&](const char *k, const QByteArray &v) {
            if (!v.isEmpty()) {
                keys << k;
                values << v.constData();
            }
        };
        add("host", host);
        add("port", port);
        add("user", user);
        add("password", password);
        add("dbname", db);
        add("connect_timeout", timeout);
        add("application_name", application);
        keys << nullptr;
        values << nullptr;
        m_conn = PQconnectdbParams(keys.constData(), values.constData(), 0);
        if (ok()) {
            PQsetNoticeProcessor(m_conn, &PgConn::notice, this);
            exec("SET client_min_messages = warning");
            exec("SET DateStyle = 'ISO, DMY'");
            // That schema alone, as the main program works in it: what is dropped, made and read by an
            // unqualified name is the office's of that schema and no other.
            if (!t.schema.isEmpty())
                exec("SET search_path TO " + quoted(t.schema));
        }
    }
    ~PgConn() { PQfinish(m_conn); }
    PgConn(const PgConn &) = delete;
    PgConn &operator=(const PgConn &) = delete;

    bool ok() const { return m_conn && PQstatus(m_conn) == CONNECTION_OK; }
    PGconn *handle() const { return m_conn; }
    QString error() const
    {
        return m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : QStringLiteral("out of memory");
    }
    /// The server's warnings so far.
    QStringList warnings;

    /// Runs one statement; throws DbError with the server's text when it fails. Rows of the first column go
    /// to out.
    void exec(const QString &sql, QStringList *out = nullptr, const QStringList &params = {})
    {
        QList<QByteArray> bytes;
        QList<const char *> values;
        for (const QString &p : params)
            bytes << p.toUtf8();
        for (const QByteArray &b : std::as_const(bytes))
            values << b.constData();
        PGresult *r = PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr,
                                   values.constData(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const QString text = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
            throw DbError(text.isEmpty() ? error() : text);
        }
        if (out)
            for (int i = 0; i < PQntuples(r); ++i)
                *out << QString::fromUtf8(PQgetvalue(r, i, 0));
        PQclear(r);
    }
    QString quoted(const QString &name) const
    {
        const QByteArray n = name.toUtf8();
        char *q = PQescapeIdentifier(m_conn, n.constData(), size_t(n.size()));
        const QString out = QString::fromUtf8(q);
        PQfreemem(q);
        return out;
    }

private:
    static void notice(void *self, const char *message)
    {
        static_cast<PgConn *>(self)->warnings << QString::fromUtf8(message).trimmed();
    }
    PGconn *m_conn = nullptr;
};

/// The program's schema files, in order, with their statements for PostgreSQL.
struct ProgramSchema
{
    QList<QStringList> files;
    QStringList tables;    // every table the files make
    QStringList functions; // every function the files make
    /// The statements that fill a table from the journal, and the tables they fill (kept by the database).
    QStringList rebuild;
    QSet<QString> kept;
};

ProgramSchema programSchema()
{
    registerSchemaResource();
    static const QRegularExpression table(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression function(
        QStringLiteral("^\\s*CREATE\\s+(?:OR\\s+REPLACE\\s+)?FUNCTION\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fill(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\\w+)\\b.*\\bFROM\\s+M_TBL_TRANSACTION\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    ProgramSchema s;
    const QDir dir(QStringLiteral(":/kolvet/db"));
    for (const QString &name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("The schema file %1 cannot be read.").arg(name));
        const QStringList statements =
            SchemaFile::statements(QString::fromUtf8(f.readAll()), QSqlDriver::PostgreSQL);
        for (const QString &st : statements) {
            if (const auto m = table.match(st); m.hasMatch())
                s.tables << m.captured(1).toUpper();
            if (const auto m = function.match(st); m.hasMatch())
                s.functions << m.captured(1).toUpper();
            if (const auto m = fill.match(st); m.hasMatch()) {
                s.rebuild << st;
                s.kept.insert(m.captured(1).toUpper());
            }
        }
        s.files << statements;
    }
    if (s.files.isEmpty())
        throw DbError(QStringLiteral("The restore program carries no schema files."));
    return s;
}

// One value of the backup as COPY's text format spells it, so the server reads it by its column's type: the
// digits of a number and a text exactly as stored.
void appendCopyValue(QByteArray &line, sqlite3_stmt *st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL:
        line += "\\N";
        return;
    case SQLITE_INTEGER:
        line += QByteArray::number(qint64(sqlite3_column_int64(st, column)));
        return;
    case SQLITE_FLOAT:
        line += QString::number(sqlite3_column_double(st, column), 'g', QLocale::FloatingPointShortest)
                    .toLatin1();
        return;
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(st, column));
        line += "\\\\x" + QByteArray(data, sqlite3_column_bytes(st, column)).toHex();
        return;
    }
    default:
        break;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    const int size = sqlite3_column_bytes(st, column);
    for (int i = 0; i < size; ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            line += c;
        }
    }
}

QStringList backupColumns(SqliteFile &src, const QString &table)
{
    QStringList columns;
    if (!src.rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table),
                  &columns))
        throw DbError(
            QStringLiteral("The columns of %1 cannot be read from the backup: %2").arg(table, src.error()));
    for (const QString &c : std::as_const(columns))
        if (!isPlainName(c))
            throw DbError(QStringLiteral("The backup's table %1 has a column %2 that VORANTIK does not make.")
                              .arg(table, c));
    return columns;
}

// Copies one table; returns the rows copied.
qint64 copyTable(SqliteFile &src, PgConn &pg, const QString &table, const std::atomic<bool> &stop)
{
    const QStringList columns = backupColumns(src, table);
    QStringList quoted;
    for (const QString &c : columns)
        quoted << '"' + c + '"';
    sqlite3_stmt *st = nullptr;
    const QByteArray select = QStringLiteral("SELECT %1 FROM \"%2\"").arg(quoted.join(", "), table).toUtf8();
    if (sqlite3_prepare_v2(src.handle(), select.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw DbError(
            QStringLiteral("The table %1 cannot be read from the backup: %2").arg(table, src.error()));
    // Unquoted, as the schema files name them: the server folds both to the names it made.
    PGresult *r = PQexec(pg.handle(),
                         QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(", ")).toUtf8());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        const QString text = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        sqlite3_finalize(st);
        throw DbError(text);
    }
    PQclear(r);
    qint64 rows = 0;
    QByteArray buffer;
    QString failure;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < columns.size(); ++i) {
            if (i)
                buffer += '\t';
            appendCopyValue(buffer, st, i);
        }
        buffer += '\n';
        ++rows;
        if (buffer.size() > 256 * 1024) {
            if (PQputCopyData(pg.handle(), buffer.constData(), int(buffer.size())) != 1) {
                failure = pg.error();
                break;
            }
            buffer.clear();
            if (stop) {
                failure = QStringLiteral("The restore was stopped.");
                break;
            }
        }
    }
    if (failure.isEmpty() && rc != SQLITE_DONE)
        failure = QStringLiteral("The table %1 cannot be read from the backup: %2").arg(table, src.error());
    sqlite3_finalize(st);
    if (failure.isEmpty() && !buffer.isEmpty() &&
        PQputCopyData(pg.handle(), buffer.constData(), int(buffer.size())) != 1)
        failure = pg.error();
    PQputCopyEnd(pg.handle(), failure.isEmpty() ? nullptr : failure.toUtf8().constData());
    QString serverError;
    qint64 stored = -1;
    while ((r = PQgetResult(pg.handle()))) {
        if (PQresultStatus(r) == PGRES_COMMAND_OK)
            stored = QByteArray(PQcmdTuples(r)).toLongLong();
        else if (serverError.isEmpty())
            serverError = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
    }
    if (!failure.isEmpty())
        throw DbError(failure);
    if (!serverError.isEmpty())
        throw DbError(serverError);
    if (stored != rows)
        throw DbError(
            QStringLiteral("The server stored %1 of the %2 rows of %3.").arg(stored).arg(rows).arg(table));
    return rows;
}

// Every sequence of the office's tables continues after the highest number its column holds.
void continueSequences(PgConn &pg)
{
    QStringList statements;
    pg.exec("SELECT format('SELECT setval(%L, COALESCE(MAX(%I), 0) + 1, false) FROM %s', s.oid::regclass, "
            "a.attname, t.oid::regclass) "
            "FROM pg_class s JOIN pg_depend d ON d.classid = 'pg_class'::regclass AND d.objid = s.oid "
            "AND d.refclassid = 'pg_class'::regclass AND d.deptype IN ('a', 'i') "
            "JOIN pg_class t ON t.oid = d.refobjid "
            "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid "
            "WHERE s.relkind = 'S' AND t.relnamespace = to_regnamespace(current_schema())",
            &statements);
    for (const QString &st : std::as_const(statements))
        pg.exec(st);
}

} // namespace

bool isSqliteFile(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString readSqliteBackup(const QString &file, SqliteBackup *out)
{
    SqliteFile db(file);
    if (!db.ok())
        return QStringLiteral("The backup file %1 cannot be opened: %2").arg(file, db.error());
    QStringList found;
    if (!db.rows(QStringLiteral("PRAGMA integrity_check(5)"), &found))
        return QStringLiteral("The backup file %1 is damaged:\n%2").arg(file, db.error());
    if (found != QStringList{"ok"})
        return QStringLiteral("The backup file %1 is damaged:\n%2").arg(file, found.join('\n'));
    QStringList tables;
    if (!db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                "'sqlite\\_%' ESCAPE '\\' ORDER BY name"),
                 &tables))
        return QStringLiteral("The backup file %1 cannot be read: %2").arg(file, db.error());
    bool hasSchema = false;
    for (const QString &t : std::as_const(tables))
        hasSchema = hasSchema || t.compare("VORANTIK_SCHEMA", Qt::CaseInsensitive) == 0;
    if (!hasSchema)
        return NotOurs.arg(file);
    for (const QString &t : std::as_const(tables))
        if (!isPlainName(t))
            return QStringLiteral("The backup file %1 holds a table %2 that VORANTIK does not make.")
                .arg(file, t);
    QStringList version;
    if (!db.rows(QStringLiteral("SELECT MAX(VERSION) FROM VORANTIK_SCHEMA"), &version) || version.isEmpty())
        return QStringLiteral("The backup file %1 cannot be read: %2").arg(file, db.error());
    const int schema = version.first().toInt();
    if (schema != programSchemaVersion())
        return QStringLiteral("The backup file %1 holds schema %2 of the database; this program's schema is "
                              "%3. %4")
            .arg(file)
            .arg(schema)
            .arg(programSchemaVersion())
            .arg(schema > programSchemaVersion()
                     ? QStringLiteral("Install the newer VORANTIK first, then restore this backup.")
                     : QStringLiteral("Open the backed-up database once with this VORANTIK on SQLite "
                                      "(vorantik --upgrade-db), back it up again and restore that backup."));
    out->schema = schema;
    out->tables = tables;
    return {};
}

QString targetRows(const PgTarget &target, const SqliteBackup &backup, QList<TableRows> *out)
{
    out->clear();
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    try {
        QHash<QString, QString> spelling; // upper-case name → the backup's spelling
        for (const QString &t : programSchema().tables)
            spelling.insert(t, t);
        for (const QString &t : backup.tables)
            spelling.insert(t.toUpper(), t);
        // The schema record is replaced too, but holds nothing the office entered; nor do the tokens the
        // program's saves leave on PostgreSQL (db/046), which an SQLite backup never holds and the move
        // makes empty.
        spelling.remove("VORANTIK_SCHEMA");
        spelling.remove("M_TBL_SAVE_TOKEN");
        QStringList present;
        pg.exec("SELECT relname FROM pg_class WHERE relkind IN ('r', 'p') "
                "AND relnamespace = to_regnamespace(current_schema())",
                &present);
        for (const QString &t : std::as_const(present)) {
            if (!spelling.contains(t.toUpper()))
                continue;
            QStringList count;
            pg.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(pg.quoted(t)), &count);
            if (const qint64 n = count.value(0).toLongLong())
                *out << TableRows{spelling.value(t.toUpper()), n};
        }
    } catch (const DbError &e) {
        return e.text();
    }
    std::sort(out->begin(), out->end(), [](const TableRows &a, const TableRows &b) {
        return a.rows != b.rows ? a.rows > b.rows : a.table < b.table;
    });
    return {};
}

QString copySqliteBackup(const QString &file, const PgTarget &target,
                         const std::function<void(const QString &)> &progress, const std::atomic<bool> &stop,
                         QStringList *tables)
{
    tables->clear();
    SqliteBackup backup;
    if (QString problem = readSqliteBackup(file, &backup); !problem.isEmpty())
        return problem;
    SqliteFile src(file);
    if (!src.ok())
        return QStringLiteral("The backup file %1 cannot be opened: %2").arg(file, src.error());
    // The backup is read in one snapshot, as one transaction writes it.
    QStringList none;
    if (!src.rows(QStringLiteral("BEGIN"), &none))
        return QStringLiteral("The backup file %1 cannot be read: %2").arg(file, src.error());
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    try {
        const ProgramSchema schema = programSchema();
        pg.exec("BEGIN");
        if (!target.schema.isEmpty())
            pg.exec("CREATE SCHEMA IF NOT EXISTS " + pg.quoted(target.schema));

        progress(QStringLiteral("Making the tables of schema %1 ...").arg(backup.schema));
        QStringList drop = schema.tables;
        drop << "VORANTIK_SCHEMA";
        for (const QString &t : std::as_const(backup.tables))
            if (!drop.contains(t.toUpper()))
                drop << t.toUpper();
        pg.exec(QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(drop.join(", ")));
        for (const QString &f : schema.functions)
            pg.exec(QStringLiteral("DROP FUNCTION IF EXISTS %1 CASCADE").arg(f));
        pg.exec(VersionTableDdl);
        for (const QStringList &file : schema.files)
            for (const QString &st : file)
                pg.exec(st);

        // The rows the schema files seed are the backup's to give.
        QStringList copied;
        for (const QString &t : std::as_const(backup.tables))
            if (!schema.kept.contains(t.toUpper()))
                copied << t;
        pg.exec(QStringLiteral("TRUNCATE %1").arg(copied.join(", ")));
        qint64 total = 0;
        for (const QString &t : std::as_const(copied)) {
            if (stop)
                throw DbError(QStringLiteral("The restore was stopped."));
            // The sums the journal's triggers keep are made once below, from the whole journal.
            pg.exec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(t));
            const qint64 rows = copyTable(src, pg, t, stop);
            pg.exec(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(t));
            total += rows;
            if (rows)
                progress(QStringLiteral("%1: %2 row(s)").arg(t).arg(rows));
        }

        progress(QStringLiteral("Making the kept sums and balances from the journal ..."));
        QStringList kept(schema.kept.cbegin(), schema.kept.cend());
        kept.sort();
        if (!kept.isEmpty())
            pg.exec(QStringLiteral("TRUNCATE %1").arg(kept.join(", ")));
        for (const QString &st : schema.rebuild)
            pg.exec(st);
        continueSequences(pg);
        if (stop)
            throw DbError(QStringLiteral("The restore was stopped."));
        pg.exec("COMMIT");
        progress(QStringLiteral("%1 row(s) of %2 table(s) copied.").arg(total).arg(copied.size()));
        *tables = copied + kept;
    } catch (const DbError &e) {
        return e.text();
    }
    for (const QString &w : std::as_const(pg.warnings))
        progress(w);
    return {};
}

QString officeSchema(const PgTarget &target, QString *schema, bool *exists)
{
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    try {
        QStringList found;
        pg.exec("SELECT COALESCE(current_schema(), '')", &found);
        *schema = target.schema.isEmpty() ? found.value(0) : target.schema;
        *exists = !schema->isEmpty() && found.value(0) == *schema;
        if (schema->isEmpty())
            *schema = QStringLiteral("public");
    } catch (const DbError &e) {
        return e.text();
    }
    return {};
}

QString vacuumableTables(const PgTarget &target, QStringList *out)
{
    out->clear();
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    try {
        pg.exec("SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c "
                "JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE c.relkind IN ('r', 'm') AND n.nspname <> 'information_schema' "
                "AND n.nspname NOT LIKE 'pg\\_%' AND ($1::text = '' OR n.nspname = $1::text) "
                "AND (pg_has_role(c.relowner, 'USAGE') OR pg_has_role((SELECT datdba FROM pg_database "
                "WHERE datname = current_database()), 'USAGE')) ORDER BY 1",
                out, {target.schema});
    } catch (const DbError &e) {
        return e.text();
    }
    return {};
}

QString vacuumTables(const PgTarget &target, const QStringList &tables)
{
    if (tables.isEmpty())
        return {};
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    try {
        pg.exec(QStringLiteral("VACUUM (ANALYZE) %1").arg(tables.join(", ")));
    } catch (const DbError &e) {
        return e.text();
    }
    if (!pg.warnings.isEmpty())
        return pg.warnings.join(' ');
    return {};
}

} // namespace Kolvet
