#pragma once

#include <QByteArray>
#include <QString>

// What the program and the restore program both read from settings files: it needs Qt and unixODBC's
// odbcinst only, so the restore program compiles it without the rest of the program.
namespace SettingsFile {

/// Empty when the bytes read as an INI text, else why not (QSettings reads anything as an empty file, so
/// bytes that are not an INI text would pass for the defaults).
QString iniTextProblem(const QByteArray &bytes);

/// An ODBC data source as unixODBC finds it: the user's odbc.ini (ODBCINI), then the system's (ODBCSYSINI).
struct OdbcDataSource
{
    QString driver;        // empty: the data source is not defined
    bool postgres = false; // its driver is the PostgreSQL one
    QString database;
    QString host;
    int port = 0;
    QString user;
    QString password; // never logged or shown
};

OdbcDataSource readOdbcDataSource(const QString &dsn);

} // namespace SettingsFile
