// The check of an SQLite backup before it is moved: SQLite's quick check of the tables the copy reads, the
// catalogue and schema number, then every text read once inside SQLite as the copy would send it, so that
// what the server would refuse is named by table, key and column before anything on the server is touched,
// and a check the user stops ends soon.
#include "backup_check.h"

#include "core/dberror.h"
#include "sqlitefile.h"
#include "utf8_check.h"

namespace Kolvet {

namespace {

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

} // namespace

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

} // namespace Kolvet
