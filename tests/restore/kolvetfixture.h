#pragma once

#include "core/settings.h"
#include "kolvet_settings.h"
#include "kolvet_ui.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

class frm_RestoreDB;

/// Records the restore program's messages and answers its questions (Yes when the queue runs out) while
/// alive; its file dialog is cancelled unless runRestore() answers it.
class KolvetSpy
{
public:
    KolvetSpy();
    ~KolvetSpy();
    QList<KolvetUi::Message> records;
    QList<bool> answers;
    int questions() const;
    QString lastText() const { return records.isEmpty() ? QString() : records.last().text; }
};

/// A VORANTIK database of its own for one restore test, with a marker row MST_COUNTER "KOLVET" that the
/// tests change after a backup. SQLite: a file in a temporary folder. PostgreSQL: a database of its own
/// made on the server VORANTIK_TEST_PG names, dropped at the end.
class RestoreDb
{
public:
    /// makeSchema false: the database is left without tables (as the server's createdb makes it). ownLogin:
    /// the database belongs to a login of its own that is not the superuser, and the restore logs in as it.
    explicit RestoreDb(bool postgres, bool makeSchema = true, bool ownLogin = false);
    ~RestoreDb();
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    /// The connection the main program would hold.
    QSqlDatabase db();
    void closeMain();
    /// Closes the main program's session and waits until the server no longer lists it.
    bool closeAllSessions();
    qint64 marker();
    void setMarker(qint64 value);

    /// From here on the office is the one of the schema (PostgreSQL only): made there with its marker row
    /// when makeOffice, else left for the restore to make. The office in public stays as it is.
    void useSchema(const QString &schema, bool makeOffice);
    /// The marker and the number of tables of the office in another schema of the database.
    qint64 markerIn(const QString &schema);
    int tablesIn(const QString &schema);

    AppSettings::DatabaseSettings mainSettings() const { return m_settings; }
    Kolvet::Settings restoreSettings() const;
    /// The server text the restore window is given.
    QString serverText() const;
    QString dir() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    /// A backup written by the main program's backup command.
    QString backup(const QString &name = QStringLiteral("office.bak"));

    static bool postgresAvailable();
    /// The server of the ODBC data source VORANTIK_TEST_ODBC names, when that is the pass.
    static bool odbcAvailable();
    /// Settings that reach this database through an ODBC data source of its own (written in dir()); the
    /// data source's files are ODBCINI/ODBCSYSINI as the pass sets them, with this one added.
    AppSettings::DatabaseSettings odbcSettings();
    /// The login the restore uses (the database's own login, else the server's superuser).
    QString login() const { return m_settings.user; }

private:
    QTemporaryDir m_dir;
    AppSettings::DatabaseSettings m_settings;
    QString m_error;
    QString m_adminDbName;
    QString m_role;
};

/// Chooses the file (when given) and presses "Restore Database"; waits until a started restore has ended.
/// Returns false when no restore was started (a check refused it or the question was answered No).
bool runRestore(frm_RestoreDB &w, const QString &server, const QString &file);

QByteArray fileHash(const QString &path);

/// A schema's or table's name as SQL names it, whatever it holds (capitals, blanks, quotes, a keyword).
QString sqlName(const QString &name);
