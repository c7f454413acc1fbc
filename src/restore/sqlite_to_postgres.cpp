// The move of an office from an SQLite backup into PostgreSQL, in one transaction on one libpq connection:
// the program's tables made anew, bare, from its schema files, each table's rows read straight from the
// backup's tables and streamed through COPY with its triggers off, the kept sums made again from the journal,
// then the tables' keys and indexes built over their rows and the sequences continued. A row the server
// refuses is named by its key; a stop before the COMMIT keeps nothing.
#include "sqlite_to_postgres.h"

#include "copy_encoding.h"
#include "core/dberror.h"
#include "program_schema.h"
#include "sqlitefile.h"

#include <QRegularExpression>
#include <libpq-fe.h>

namespace Kolvet {

namespace {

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

// The rows sent to the server at a time.
constexpr qsizetype CopyChunk = 256 * 1024;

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
    buffer.reserve(CopyChunk + 64 * 1024);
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
        if (buffer.size() > CopyChunk) {
            if (PQputCopyData(pg.handle(), buffer.constData(), int(buffer.size())) != 1) {
                failure = pg.error();
                break;
            }
            buffer.truncate(0); // its room kept for the next chunk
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

// Why a key or an index of the table (empty: an index dropped) was not built, in the office's words, the
// server's own following. Only rows that break a key are a row refused (SQLSTATE class 23); a server that
// stopped answering or ran out of disk meanwhile is told as such.
QString notBuilt(const PgConn &pg, const QString &table, const QString &serverText)
{
    const QString of = table.isEmpty() ? QString() : QStringLiteral(" of %1").arg(table);
    if (pg.lost())
        return QStringLiteral(
                   "The database server stopped answering while the keys and indexes%1 were built: "
                   "it was stopped or restarted, or one of its processes failed.\n%2")
            .arg(of, serverText);
    if (pg.failedState() == QLatin1String("53100"))
        return QStringLiteral(
                   "The database server's disk is full: the keys and indexes%1 could not be built. "
                   "Free some space on the server's disk, then restore again.\n%2")
            .arg(of, serverText);
    if (!table.isEmpty() && pg.failedState().startsWith(QLatin1String("23")))
        return QStringLiteral("The server refused a row of %1:\n%2").arg(table, serverText);
    return QStringLiteral("The server could not build the keys and indexes%1:\n%2").arg(of, serverText);
}

// The keys and indexes of the loaded bare tables. Rows that break a key are told by their table, in the
// server's words, which give the key's value.
void completeTables(PgConn &pg, const QList<AfterLoad> &afterLoad, const MoveControl &control)
{
    for (const AfterLoad &step : afterLoad) {
        if (control.stopped())
            throw DbError(QStringLiteral("The restore was stopped."));
        try {
            pg.exec(step.statement);
        } catch (const DbError &e) {
            if (control.stopped())
                throw;
            throw DbError(notBuilt(pg, step.table, e.text()));
        }
    }
}

} // namespace

QString copySqliteBackup(const QString &file, const PgTarget &target,
                         const std::function<void(const QString &)> &progress, MoveControl &control,
                         QStringList *tables)
{
    tables->clear();
    // Read on this thread alone: no lock is taken around each value read.
    SqliteFile src(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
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
        // Bare: each key and index is built once over the loaded rows below, not kept up row by row.
        const QList<AfterLoad> afterLoad = makeBareProgramTables(pg, schema, backup.tables);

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
            userTriggers(pg, t, false);
            const qint64 rows = copyTable(src, pg, t, control);
            userTriggers(pg, t, true);
            total += rows;
            if (rows)
                progress(QStringLiteral("%1: %2 row(s)").arg(t).arg(rows));
        }

        progress(QStringLiteral("Making the kept sums and balances from the journal ..."));
        const QStringList kept = rebuildKeptSums(pg, schema);
        progress(QStringLiteral("Building the keys and indexes ..."));
        completeTables(pg, afterLoad, control);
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

} // namespace Kolvet
