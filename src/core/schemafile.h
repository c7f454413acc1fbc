#pragma once

#include <QSqlDriver>
#include <QString>
#include <QStringList>

/// The text of the numbered schema files of db/, read alike by the main program and the restore program
/// (which carries the files too and needs nothing else of the core).
namespace SchemaFile {

/// Splits a schema file into statements (";" at the end of a line), dropping "--" comment lines. A statement
/// after a line "--@postgres" or "--@sqlite" is kept only for that engine. Throws DbError for a tag that
/// names an engine the program does not know.
QStringList statements(const QString &sqlText, QSqlDriver::DbmsType engine = QSqlDriver::UnknownDbms);

} // namespace SchemaFile
