#pragma once

#include "core/settingsfile.h"

#include <QSettings>
#include <QString>
#include <memory>

/// Where the settings file lives and the database keys every program of the installation reads.
namespace AppSettings {

/// Path of the INI file: the --config path given at start, else VORANTIK_CONFIG, else the user's config
/// folder.
QString filePath();
void setFilePath(const QString &path);

/// Opens the settings file, creating it readable by its owner only. Returns nullptr with an error text naming
/// the file when it exists but cannot be read or is not an INI text.
std::unique_ptr<QSettings> open(QString *error = nullptr);

using SettingsFile::iniTextProblem;

/// Makes the missing folders of path readable by their owner only; false with a text when one cannot be made.
bool makePrivateFolder(const QString &path, QString *error);
/// Makes an empty file readable by its owner only (and its missing folders) unless it exists.
bool createPrivateFile(const QString &path, QString *error);

struct DatabaseSettings
{
    QString driver; // QSQLITE, QPSQL or QODBC
    QString name;   // SQLite file, PostgreSQL database or ODBC data-source name
    QString host;
    int port = 0;
    QString user;
    QString password; // never logged or shown
    QString schema;   // PostgreSQL schema to work in (empty: the server's default)
};

DatabaseSettings database(const QSettings &s);
/// Empty when the [database] keys fit the driver, else which keys the driver would silently ignore.
QString databaseProblem(const QSettings &s);
/// open(), then the [database] keys read and checked; nullptr with the reason when either fails.
std::unique_ptr<QSettings> openDatabaseSettings(DatabaseSettings *out, QString *error);
void writeDatabase(QSettings &s, const DatabaseSettings &db);
QString defaultSqliteFile();

/// The PostgreSQL database that the ODBC data source of the settings names, as QPSQL settings (server, port,
/// database from odbc.ini; user and password from the settings, else from the data source), for the tools
/// that speak to PostgreSQL themselves (pg_dump). False with a text that says what to do when the data source
/// is not defined or does not name a PostgreSQL database.
bool postgresOfDataSource(const DatabaseSettings &odbc, DatabaseSettings *out, QString *problem);

/// The one-character key of the old password scrambling.
QString passwordKey(const QSettings &s);

/// A value that may also come from the environment: the variable wins when set.
QString secret(const QSettings &s, const QString &key, const char *envVar);

} // namespace AppSettings
