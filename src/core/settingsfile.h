#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the program and the restore program both read from settings files: it needs Qt and unixODBC's
// odbcinst only, so the restore program compiles it without the rest of the program.
namespace SettingsFile {

/// Empty when the bytes read as an INI text, else why not (QSettings reads anything as an empty file, so
/// bytes that are not an INI text would pass for the defaults).
QString iniTextProblem(const QByteArray &bytes);

/// A group of the settings file and the keys the programs read in it: the one list both programs check a
/// settings file against.
struct Group
{
    QString name;
    QStringList keys;
};
const QList<Group> &knownGroups();

/// Empty when every [group] and key of the text is one the programs read, else the first that is not, with
/// the file, its line and the nearest known name ("[databse] in FILE line 1: did you mean [database]?"). A
/// name the programs do not know would be passed over in silence, and the defaults used in its place.
QString unknownNameProblem(const QString &path, const QByteArray &bytes);

/// Empty unless the text gives a password (password= in any group) and the file can be read by its group or
/// by others; then the refusal with the command that mends it.
QString exposedPasswordProblem(const QString &path, const QByteArray &bytes);

/// Empty when the file at path does not exist or can be used as a settings file: it can be read, is an INI
/// text, names only known groups and keys and (with passwordsChecked) shows no password to others. Else why
/// not, naming the file.
QString fileProblem(const QString &path, bool passwordsChecked);

/// The odbc.ini files unixODBC reads for a data source, the user's first (ODBCINI, else .odbc.ini in the
/// login's home as the password file gives it, not HOME), then the system's (in ODBCSYSINI, else in the
/// folder unixODBC was built with): the path and whether it exists.
struct OdbcIniFile
{
    QString path;
    bool exists = false;
};
QList<OdbcIniFile> odbcIniFiles();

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
