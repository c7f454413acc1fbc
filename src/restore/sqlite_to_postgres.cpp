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
#include <cstring>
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
// digits of a number and a text exactly as stored. A text column's value stored as bytes (a QByteArray bound
// to it stores one) goes as the text it spells; the check before the question vouched that it is UTF-8
// without a NUL.
void appendCopyValue(QByteArray &line, sqlite3_stmt *st, int column, bool textColumn)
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
    case SQLITE_BLOB:
        if (textColumn)
            break;
        line += "\\\\x" + QByteArray(static_cast<const char *>(sqlite3_column_blob(st, column)),
                                     sqlite3_column_bytes(st, column))
                              .toHex();
        return;
    default:
        break;
    }
    // A blob's bytes come as they are stored: SQLite turns a blob into text without converting it.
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

// How the office names a row of a table: by its primary key, else by the columns its rows are known by; empty
// for a table with neither, whose rows are named by their number.
QStringList keyColumns(SqliteFile &src, const QString &table)
{
    QStringList key;
    src.rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk > 0 ORDER BY pk").arg(table),
             &key);
    if (!key.isEmpty())
        return key;
    static const QHash<QString, QStringList> known{
        {"M_TBL_TRANSACTION", {"DOC_CODE", "DOC_NO"}},
        {"M_TBL_DUTYSHEETDETAILS", {"DOC_CODE", "DOC_NO", "TOUR_ID"}},
        {"M_TBL_GST_DETAILS", {"DOC_CODE", "DOC_NO", "SLNO"}},
    };
    return known.value(table.toUpper());
}

QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &n : names)
        quoted << '"' + n + '"';
    return quoted.join(", ");
}

// The columns that name a row, first in a statement's result: the key's, or the row's number.
QString keySelect(const QStringList &key)
{
    return key.isEmpty() ? QStringLiteral("rowid") : quotedList(key);
}

// A value of the backup as a message shows it.
QString shownValue(sqlite3_stmt *st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL:
        return QStringLiteral("(none)");
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(st, column));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(st, column), 'g', QLocale::FloatingPointShortest);
    case SQLITE_BLOB:
        return QStringLiteral("(bytes)");
    default:
        break;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    QString shown = QString::fromUtf8(text, sqlite3_column_bytes(st, column));
    shown.replace(QChar(0), QChar::ReplacementCharacter);
    return shown;
}

// "M_TBL_CUSTOMER, CUST_ID 501": the row whose naming columns (keySelect) stand first in the result.
QString rowText(const QString &table, sqlite3_stmt *st, const QStringList &key)
{
    if (key.isEmpty())
        return QStringLiteral("%1, row %2").arg(table).arg(sqlite3_column_int64(st, 0));
    QStringList parts{table};
    for (int i = 0; i < key.size(); ++i)
        parts << key.at(i) + ' ' + shownValue(st, i);
    return parts.join(", ");
}

enum class TextFault
{
    None,
    Nul,
    NotUtf8
};

// What the server would refuse in a text as the backup stores it: a NUL, or bytes that are not UTF-8 as the
// server reads it (no overlong forms, surrogates or code points past U+10FFFF).
TextFault textFault(const unsigned char *s, int n)
{
    constexpr quint64 High = 0x8080808080808080ULL, Ones = 0x0101010101010101ULL;
    int i = 0;
    while (i < n) {
        // Eight plain characters at a time: nearly all of an office's texts.
        if (i + 8 <= n) {
            quint64 v;
            std::memcpy(&v, s + i, 8);
            if (!(v & High) && !((v - Ones) & ~v & High)) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = s[i];
        if (c == 0)
            return TextFault::Nul;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : low;
            high = c == 0xED ? 0x9F : high;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : low;
            high = c == 0xF4 ? 0x8F : high;
        } else {
            return TextFault::NotUtf8;
        }
        if (i + length > n || s[i + 1] < low || s[i + 1] > high)
            return TextFault::NotUtf8;
        for (int k = 2; k < length; ++k)
            if ((s[i + k] & 0xC0) != 0x80)
                return TextFault::NotUtf8;
        i += length;
    }
    return TextFault::None;
}

// The columns of a table of the backup that hold texts: those of text affinity, as SQLite gives it by the
// declared type. Empty, with the reason in error, when they cannot be read.
QStringList textColumns(SqliteFile &db, const QString &table, QString *error)
{
    QStringList texts;
    if (!db.rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE upper(type) LIKE '%CHAR%' "
                                "OR upper(type) LIKE '%CLOB%' OR upper(type) LIKE '%TEXT%' ORDER BY cid")
                     .arg(table),
                 &texts))
        *error = QStringLiteral("The table %1 cannot be read from the backup: %2").arg(table, db.error());
    return texts;
}

// A text column's value the copy sends as text: one stored as text, or as bytes.
bool holdsText(int type)
{
    return type == SQLITE_TEXT || type == SQLITE_BLOB;
}

// SQL: 1 when any argument is a text the server would refuse, else 0.
void anyTextFault(sqlite3_context *context, int count, sqlite3_value **values)
{
    for (int i = 0; i < count; ++i)
        if (holdsText(sqlite3_value_type(values[i])) &&
            textFault(sqlite3_value_text(values[i]), sqlite3_value_bytes(values[i])) != TextFault::None) {
            sqlite3_result_int(context, 1);
            return;
        }
    sqlite3_result_int(context, 0);
}

// Every text of the backup read once, as the copy would send it: older versions of VORANTIK could store a NUL
// or bytes that are not UTF-8, which the server refuses, and a text stored as bytes goes as the text it
// spells, so it is held to the same. The first few are named by table, key and column.
// The test runs inside SQLite on the text columns alone, so only a row at fault comes out (a ten-year office
// in under two seconds, a quarter of what reading every value out would take).
QString textProblem(SqliteFile &db, const QString &file, const QStringList &tables,
                    const std::atomic<bool> &stop)
{
    const int Shown = 10;
    if (sqlite3_create_function_v2(db.handle(), "vorantik_text_fault", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   nullptr, &anyTextFault, nullptr, nullptr, nullptr) != SQLITE_OK)
        return QStringLiteral("The backup file %1 cannot be read: %2").arg(file, db.error());
    QStringList found;
    qint64 faults = 0;
    for (const QString &table : tables) {
        try {
            backupColumns(db, table);
        } catch (const DbError &e) {
            return e.text();
        }
        QString error;
        const QStringList texts = textColumns(db, table, &error);
        if (!error.isEmpty())
            return error;
        if (texts.isEmpty())
            continue;
        const QStringList key = keyColumns(db, table);
        const int first = key.isEmpty() ? 1 : int(key.size());
        const QByteArray select =
            QStringLiteral("SELECT %1, %2 FROM \"%3\" NOT INDEXED WHERE vorantik_text_fault(%2)")
                .arg(keySelect(key), quotedList(texts), table)
                .toUtf8();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db.handle(), select.constData(), -1, &st, nullptr) != SQLITE_OK)
            return QStringLiteral("The table %1 cannot be read from the backup: %2").arg(table, db.error());
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int i = 0; i < texts.size(); ++i) {
                const int c = first + i;
                const int type = sqlite3_column_type(st, c);
                if (!holdsText(type))
                    continue;
                const TextFault fault = textFault(sqlite3_column_text(st, c), sqlite3_column_bytes(st, c));
                if (fault == TextFault::None)
                    continue;
                const QString wrong = fault == TextFault::NotUtf8 ? QStringLiteral("bytes that are not UTF-8")
                                      : type == SQLITE_BLOB ? QStringLiteral("bytes holding a NUL character")
                                                            : QStringLiteral("a NUL character");
                if (++faults <= Shown)
                    found << QStringLiteral("%1, column %2: %3")
                                 .arg(rowText(table, st, key), texts.at(i), wrong);
            }
        }
        sqlite3_finalize(st);
        if (stop)
            return QStringLiteral("The check of the backup file %1 was stopped.").arg(file);
        if (rc != SQLITE_DONE)
            return QStringLiteral("The table %1 cannot be read from the backup: %2").arg(table, db.error());
    }
    if (!faults)
        return {};
    QString text = QStringLiteral("The backup file %1 holds %2 text(s) that PostgreSQL cannot store; nothing "
                                  "was copied:")
                       .arg(file)
                       .arg(faults);
    for (const QString &f : std::as_const(found))
        text += "\n    " + f;
    if (faults > Shown)
        text += QStringLiteral("\n    and %1 more").arg(faults - Shown);
    return text +
           QStringLiteral("\nOlder versions of VORANTIK could save such texts. Correct them in the office "
                          "on SQLite, back it up again and restore that backup.");
}

// The office's words for what the server refused while copying a table: the row by its key and the column,
// where the server's context names the line of the copy.
QString refusedRow(SqliteFile &src, const QString &table, const QStringList &columns, const QString &context)
{
    static const QRegularExpression at(QStringLiteral("\\bCOPY \\S+, line (\\d+)(?:, column (\\w+))?"));
    const QRegularExpressionMatch m = at.match(context);
    QString row;
    if (m.hasMatch()) {
        const QStringList key = keyColumns(src, table);
        const QByteArray select = QStringLiteral("SELECT %1 FROM \"%2\" NOT INDEXED LIMIT 1 OFFSET ?")
                                      .arg(keySelect(key), table)
                                      .toUtf8();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(src.handle(), select.constData(), -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(st, 1, m.captured(1).toLongLong() - 1);
            if (sqlite3_step(st) == SQLITE_ROW)
                row = rowText(table, st, key);
        }
        sqlite3_finalize(st);
    }
    QString text = row.isEmpty() ? QStringLiteral("The server refused a row of %1").arg(table)
                                 : QStringLiteral("The server refused %1").arg(row);
    for (const QString &c : columns)
        if (c.compare(m.captured(2), Qt::CaseInsensitive) == 0)
            text += ", column " + c;
    return text + ':';
}

// Copies one table; returns the rows copied.
qint64 copyTable(SqliteFile &src, PgConn &pg, const QString &table, const MoveControl &control)
{
    const QStringList columns = backupColumns(src, table);
    QString error;
    const QStringList texts = textColumns(src, table, &error);
    if (!error.isEmpty())
        throw DbError(error);
    QList<bool> isText;
    for (const QString &c : columns)
        isText << texts.contains(c);
    sqlite3_stmt *st = nullptr;
    // The table itself, never an index: the quick check vouched for the tables alone.
    const QByteArray select =
        QStringLiteral("SELECT %1 FROM \"%2\" NOT INDEXED").arg(quotedList(columns), table).toUtf8();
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
            appendCopyValue(buffer, st, i, isText.at(i));
        }
        buffer += '\n';
        ++rows;
        if (buffer.size() > 256 * 1024) {
            if (PQputCopyData(pg.handle(), buffer.constData(), int(buffer.size())) != 1) {
                failure = pg.error();
                break;
            }
            buffer.clear();
            if (control.stopped()) {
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
    QString serverError, context;
    qint64 stored = -1;
    while ((r = PQgetResult(pg.handle()))) {
        if (PQresultStatus(r) == PGRES_COMMAND_OK) {
            stored = QByteArray(PQcmdTuples(r)).toLongLong();
        } else if (serverError.isEmpty()) {
            serverError = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            context = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_CONTEXT));
        }
        PQclear(r);
    }
    if (!failure.isEmpty())
        throw DbError(failure);
    if (!serverError.isEmpty())
        throw DbError(refusedRow(src, table, columns, context) + '\n' + serverError);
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

// The backup's tables and schema number, read on the given connection (in its snapshot, when it holds one).
QString readCatalogue(SqliteFile &db, const QString &file, SqliteBackup *out)
{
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

} // namespace

bool isSqliteFile(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString readSqliteBackup(const QString &file, SqliteBackup *out, const std::atomic<bool> &stop)
{
    SqliteFile db(file);
    if (!db.ok())
        return QStringLiteral("The backup file %1 cannot be opened: %2").arg(file, db.error());
    db.interruptWhen(&stop);
    // The copy reads every table whole and no index (NOT INDEXED): the quick check covers all it reads, in a
    // tenth of the time of the full check, which also compares every index with its table.
    QStringList found;
    const bool checked = db.rows(QStringLiteral("PRAGMA quick_check(5)"), &found);
    if (stop)
        return QStringLiteral("The check of the backup file %1 was stopped.").arg(file);
    if (!checked)
        return QStringLiteral("The backup file %1 is damaged:\n%2").arg(file, db.error());
    if (found != QStringList{"ok"})
        return QStringLiteral("The backup file %1 is damaged:\n%2").arg(file, found.join('\n'));
    if (QString problem = readCatalogue(db, file, out); !problem.isEmpty())
        return problem;
    return textProblem(db, file, out->tables, stop);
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

MoveControl::~MoveControl()
{
    if (m_cancel)
        PQfreeCancel(m_cancel);
}

MoveControl::Stage MoveControl::hold()
{
    std::lock_guard lock(m_mutex);
    m_held = true;
    return m_stage;
}

void MoveControl::release()
{
    std::lock_guard lock(m_mutex);
    m_held = false;
    m_released.notify_all();
}

void MoveControl::stop()
{
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_released.notify_all();
    // A COMMIT cancelled on its way would leave the user not knowing what the database holds.
    if (m_cancel && m_stage != Stage::Committing) {
        char error[256];
        PQcancel(m_cancel, error, int(sizeof error));
    }
}

void MoveControl::watch(pg_conn *connection)
{
    std::lock_guard lock(m_mutex);
    if (m_cancel)
        PQfreeCancel(m_cancel);
    m_cancel = connection ? PQgetCancel(connection) : nullptr;
}

bool MoveControl::mayCommit()
{
    std::unique_lock lock(m_mutex);
    m_released.wait(lock, [this] { return !m_held || m_stopped; });
    if (m_stopped)
        return false;
    m_stage = Stage::Committing;
    return true;
}

void MoveControl::committed()
{
    std::lock_guard lock(m_mutex);
    m_stage = Stage::Moved;
}

QString copySqliteBackup(const QString &file, const PgTarget &target,
                         const std::function<void(const QString &)> &progress, MoveControl &control,
                         QStringList *tables)
{
    tables->clear();
    SqliteFile src(file);
    if (!src.ok())
        return QStringLiteral("The backup file %1 cannot be opened: %2").arg(file, src.error());
    // The backup is read in one snapshot, as one transaction writes it; it was checked before the question.
    QStringList none;
    if (!src.rows(QStringLiteral("BEGIN"), &none))
        return QStringLiteral("The backup file %1 cannot be read: %2").arg(file, src.error());
    SqliteBackup backup;
    if (QString problem = readCatalogue(src, file, &backup); !problem.isEmpty())
        return problem;
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    control.watch(pg.handle());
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
            if (control.stopped())
                throw DbError(QStringLiteral("The restore was stopped."));
            // The sums the journal's triggers keep are made once below, from the whole journal.
            pg.exec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(t));
            const qint64 rows = copyTable(src, pg, t, control);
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
        if (!control.mayCommit())
            throw DbError(QStringLiteral("The restore was stopped."));
        pg.exec("COMMIT");
        control.committed();
        progress(QStringLiteral("%1 row(s) of %2 table(s) copied.").arg(total).arg(copied.size()));
        *tables = copied + kept;
    } catch (const DbError &e) {
        control.watch(nullptr);
        // A statement cancelled by the stop says so in the server's words; the stop is what happened.
        return control.stopped() ? QStringLiteral("The restore was stopped.") : e.text();
    }
    control.watch(nullptr);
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

QString vacuumTables(const PgTarget &target, const QStringList &tables, MoveControl &control)
{
    if (tables.isEmpty())
        return {};
    PgConn pg(target);
    if (!pg.ok())
        return pg.error();
    control.watch(pg.handle());
    try {
        if (control.stopped())
            throw DbError(QStringLiteral("The restore was stopped."));
        pg.exec(QStringLiteral("VACUUM (ANALYZE) %1").arg(tables.join(", ")));
    } catch (const DbError &e) {
        control.watch(nullptr);
        return e.text();
    }
    control.watch(nullptr);
    if (!pg.warnings.isEmpty())
        return pg.warnings.join(' ');
    return {};
}

} // namespace Kolvet
