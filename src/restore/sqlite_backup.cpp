// What an SQLite backup holds, read straight through the SQLite library (no Qt driver, which would not let
// the check be interrupted): the catalogue, with the schema number the backup was made at, each table's
// columns and key, and a row's naming in the office's words, so that a check's or a copy's refusal says
// which customer or journal line is at fault.
#include "sqlite_backup.h"

#include "core/dberror.h"
#include "kolvet_settings.h"
#include "sqlitefile.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace Kolvet {

namespace {

const QString NotOurs = QStringLiteral("The file %1 is not a backup of the VORANTIK database.");

} // namespace

bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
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

namespace {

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

} // namespace

QString rowText(const QString &table, sqlite3_stmt *st, const QStringList &key)
{
    if (key.isEmpty())
        return QStringLiteral("%1, row %2").arg(table).arg(sqlite3_column_int64(st, 0));
    QStringList parts{table};
    for (int i = 0; i < key.size(); ++i)
        parts << key.at(i) + ' ' + shownValue(st, i);
    return parts.join(", ");
}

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

bool isSqliteFile(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace Kolvet
