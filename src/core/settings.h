#pragma once

#include <QSettings>
#include <QString>
#include <memory>

/// Where the settings file lives and the database keys every program of the installation reads.
namespace AppSettings {

/// Path of the INI file: the --config path given at start, else VORANTIK_CONFIG, else the user's config folder.
QString filePath();
void setFilePath(const QString &path);

/// Opens the settings file, creating it readable by its owner only. Returns nullptr with an error text when the
/// file exists but cannot be read.
std::unique_ptr<QSettings> open(QString *error = nullptr);

struct DatabaseSettings
{
    QString driver;   // QSQLITE, QPSQL or QODBC
    QString name;     // SQLite file, PostgreSQL database or ODBC data-source name
    QString host;
    int port = 0;
    QString user;
    QString password; // never logged or shown
    QString schema;   // PostgreSQL schema to work in (empty: the server's default)
};

DatabaseSettings database(const QSettings &s);
void writeDatabase(QSettings &s, const DatabaseSettings &db);
QString defaultSqliteFile();

/// The one-character key of the old password scrambling.
QString passwordKey(const QSettings &s);

/// A value that may also come from the environment: the variable wins when set.
QString secret(const QSettings &s, const QString &key, const char *envVar);

} // namespace AppSettings
