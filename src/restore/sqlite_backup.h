// Reading an SQLite backup's catalogue as the check and the move both read it: its tables and schema number,
// a table's columns, texts and key, and a row named as the office names it in a message.
#pragma once

#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace Kolvet {

class SqliteFile;

/// True when the file begins as an SQLite database does.
bool isSqliteFile(const QString &file);

/// What an SQLite backup holds: its schema number and its tables, as the backup spells them.
struct SqliteBackup
{
    int schema = 0;
    QStringList tables;
};

/// A table's or column's name as the program's schema files write them: letters, digits and '_'.
bool isPlainName(const QString &name);
/// The backup's tables and schema number, read on the given connection (in its snapshot, when it holds one);
/// a table of a name the program does not make, or another schema number, is refused.
QString readCatalogue(SqliteFile &db, const QString &file, SqliteBackup *out);
/// The table's columns in order; throws DbError when they cannot be read or one has a name the program does
/// not make.
QStringList backupColumns(SqliteFile &src, const QString &table);
/// How the office names a row of a table: by its primary key, else by the columns its rows are known by;
/// empty for a table with neither, whose rows are named by their number.
QStringList keyColumns(SqliteFile &src, const QString &table);
/// The columns of a table that hold texts (text affinity); empty, with the reason in error, when they cannot
/// be read.
QStringList textColumns(SqliteFile &db, const QString &table, QString *error);
/// The names, each in double quotes, separated by commas.
QString quotedList(const QStringList &names);
/// The columns that name a row, first in a statement's result: the key's, or the row's number.
QString keySelect(const QStringList &key);
/// "M_TBL_CUSTOMER, CUST_ID 501": the row whose naming columns (keySelect) stand first in the result.
QString rowText(const QString &table, sqlite3_stmt *st, const QStringList &key);

} // namespace Kolvet
