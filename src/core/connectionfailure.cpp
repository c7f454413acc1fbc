#include "core/connectionfailure.h"

#include "core/settingsfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <pwd.h>
#include <unistd.h>

namespace ConnectionFailure {

namespace {

bool says(const QString &text, std::initializer_list<const char *> phrases)
{
    for (const char *p : phrases)
        if (text.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// The name the server quoted in its refusal (user "x", role "x", database "x"), else empty.
QString quoted(const QString &text, const char *what)
{
    const QRegularExpression re(QStringLiteral("%1 \"([^\"]*)\"").arg(QLatin1String(what)));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString detail(const QString &driverText)
{
    const QString raw = driverText.simplified();
    return raw.isEmpty() ? QString() : QStringLiteral("\n\n(The database said: %1)").arg(raw);
}

// Where each value of the connection is set: under [database] of the settings, or for a data source partly in
// odbc.ini.
struct Place
{
    QString server;      // "the PostgreSQL server at HOST:PORT"
    QString serverKeys;  // which keys name the server
    QString database;    // the database name
    QString databaseKey; // which key names it
    QString loginKeys;   // which keys give the login and its password
    QString user;
    QString host;
    int port = 0;
};

Place placeOf(const Target &t, const QString &driverText)
{
    const QString settings = QStringLiteral("under [database] in %1").arg(t.settingsFile);
    Place p;
    p.host = t.host;
    p.port = t.port;
    p.user = t.user;
    p.database = t.name;
    p.serverKeys = QStringLiteral("host= and port= %1").arg(settings);
    p.databaseKey = QStringLiteral("name= %1").arg(settings);
    p.loginKeys = QStringLiteral("user= and password= %1").arg(settings);
    const QString dsn = t.driver == QLatin1String("QODBC") ? t.name.trimmed() : t.dataSource;
    if (!dsn.isEmpty()) {
        const QString odbcIni = QStringLiteral("of the ODBC data source %1 in odbc.ini").arg(dsn);
        if (t.driver == QLatin1String("QODBC")) {
            const SettingsFile::OdbcDataSource source = SettingsFile::readOdbcDataSource(dsn);
            p.host = source.host;
            p.port = source.port;
            p.database = source.database;
            if (p.user.isEmpty())
                p.user = source.user;
        }
        p.serverKeys = QStringLiteral("Servername= and Port= %1").arg(odbcIni);
        p.databaseKey = QStringLiteral("Database= %1").arg(odbcIni);
        p.loginKeys += QStringLiteral(" (else Username= and Password= %1)").arg(odbcIni);
    }
    // The server the driver tried, as it says it (a data source's server is read from odbc.ini by the
    // driver).
    static const QRegularExpression tried(QStringLiteral("server at \"([^\"]*)\", port (\\d+)"));
    if (const QRegularExpressionMatch m = tried.match(driverText); m.hasMatch()) {
        p.host = m.captured(1);
        p.port = m.captured(2).toInt();
    }
    p.server = p.host.isEmpty()
                   ? QStringLiteral("the PostgreSQL server of this computer (its local socket)")
                   : QStringLiteral("the PostgreSQL server at %1:%2").arg(p.host).arg(p.port ? p.port : 5432);
    return p;
}

QString passwordSource()
{
    if (qEnvironmentVariableIsSet("VORANTIK_DB_PASSWORD"))
        return QStringLiteral(" The password now comes from the environment variable VORANTIK_DB_PASSWORD, "
                              "which is used in place of the file's: correct it or unset it.");
    return QStringLiteral(
        " The password may also be given in the environment variable VORANTIK_DB_PASSWORD.");
}

QString shellWord(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+:@%-]+$"));
    return plain.match(word).hasMatch() ? word : '\'' + QString(word).replace('\'', "'\\''") + '\'';
}

// The login a connection without user= is made as: libpq's PGUSER, else this computer's user.
QString ownLogin(const QString &user)
{
    if (!user.isEmpty())
        return user;
    if (const QString pgUser = qEnvironmentVariable("PGUSER"); !pgUser.isEmpty())
        return pgUser;
    const passwd *pw = getpwuid(geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("LOGIN");
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

} // namespace

QString initDbCommand(const QString &settingsFile)
{
    return QStringLiteral("vorantik --config %1 --init-db --location NAME --prefix PREFIX --fin-year YEAR")
        .arg(shellWord(settingsFile));
}

Cause cause(const QString &driver, const QString &driverText)
{
    const QString &t = driverText;
    // unixODBC's words for SQLSTATE IM002; a Qt that passes the SQLSTATE on adds it to the text.
    if (says(t, {"data source name not found", "IM002"}))
        return Cause::NoDataSource;
    // The set-up's own words for a file another process held back from the write-ahead log stand as they are.
    if (driver == QLatin1String("QSQLITE"))
        return says(t, {"is not installed", "VORANTIK needs the file to itself"}) ? Cause::Other
                                                                                  : Cause::SqliteFile;
    if (says(t, {"password authentication failed", "no password supplied", "authentication failed",
                 "is not permitted to log in", "no pg_hba.conf entry"}) ||
        (says(t, {"role \""}) && says(t, {"does not exist"})))
        return Cause::Login;
    if (says(t, {"database \""}) && says(t, {"does not exist"}))
        return Cause::NoDatabase;
    if (says(t,
             {"connection refused", "could not connect", "could not translate host name", "timeout expired",
              "no route to host", "network is unreachable", "is the server running", "connection timed out"}))
        return Cause::NoServer;
    return Cause::Other;
}

bool dataSourceMissing(const Target &t, const QString &driverText)
{
    return t.driver == QLatin1String("QODBC") && cause(t.driver, driverText) == Cause::NoDataSource;
}

QString dataSourceNotDefined(const QString &settingsFile, const QString &dsn)
{
    QStringList files;
    for (const SettingsFile::OdbcIniFile &f : SettingsFile::odbcIniFiles())
        files << (f.exists ? f.path : QStringLiteral("%1 (not there)").arg(f.path));
    return QStringLiteral(
               "The ODBC data source %1, which name= under [database] in %2 names, is not defined in "
               "the odbc.ini files read: %3. Define [%1] in one of them (Driver=, Servername=, Port= "
               "and Database=), or correct name=.")
        .arg(dsn, settingsFile, files.join(", "));
}

QString sqliteFileProblem(const Target &t)
{
    const QFileInfo file(t.name);
    const QString named = QStringLiteral("%1 (name= under [database] in %2)").arg(t.name, t.settingsFile);
    if (!file.exists())
        return QStringLiteral("The database file %1 does not exist. Correct name=, or create the database "
                              "with: %2")
            .arg(named, initDbCommand(t.settingsFile));
    if (!file.isFile())
        return QStringLiteral("%1 is not a database file. Correct name= to name the office's database file.")
            .arg(named);
    if (!file.isReadable() || !file.isWritable())
        return QStringLiteral(
                   "The database file %1 cannot be read and written by this program's user. Give that "
                   "user the right to read and write it, or correct name=.")
            .arg(named);
    // SQLite keeps its journal beside the file: a folder the user cannot write leaves the office unable to
    // save anything.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isWritable())
        return QStringLiteral(
                   "The folder %1 of the database file %2 cannot be written by this program's user: "
                   "the database keeps its journal beside the file. Give that user the right to "
                   "write in the folder, or correct name=.")
            .arg(QDir::toNativeSeparators(folder.absoluteFilePath()), named);
    return {};
}

QString databaseMissing(const Target &t, const QString &database, const QString &driverText)
{
    const Place p = placeOf(t, driverText);
    const QString name = database.isEmpty() ? p.database : database;
    // Owned by the login the program works as, so the restore and the upgrades need no superuser.
    return QStringLiteral(
               "%1 has no database %2. Correct %3, or create the database on that server (createdb -O %4 %5) "
               "and set it up with: %6")
        .arg(capitalised(p.server), name, p.databaseKey, shellWord(ownLogin(p.user)), shellWord(name),
             initDbCommand(t.settingsFile));
}

QString lettersNotFolded(const Target &t, const QString &database, const QString &ctype,
                         const QString &encoding)
{
    const Place p = placeOf(t, QString());
    const QString name = database.isEmpty() ? p.database : database;
    const QString login = shellWord(ownLogin(p.user));
    const QString create = QStringLiteral("createdb -O %1 -E UTF8 --locale=C.UTF-8 -T template0").arg(login);
    // The copy runs wherever the administrator types it: it names the server and login the settings name.
    QString server;
    if (!p.host.isEmpty())
        server = QStringLiteral("-h %1 -p %2 ").arg(shellWord(p.host)).arg(p.port ? p.port : 5432);
    else if (p.port)
        server = QStringLiteral("-p %1 ").arg(p.port);
    server += QStringLiteral("-U ") + login;
    return QStringLiteral(
               "The database %1 on %2 turns only the letters a to z into capitals (character type %3, "
               "encoding %4), so a search for \"\u00e9lise\" would not find \"\u00c9LISE\". Make the "
               "office's database on that server so that it turns every letter: %5 %6 (after dropdb %6, "
               "while it is empty). An office already kept in it moves into one made so under another name: "
               "%5 NEWNAME, then pg_dump %8 --no-owner --no-privileges %6 | psql %8 NEWNAME, and %7 set to "
               "NEWNAME.")
        .arg(shellWord(name), p.server, ctype, encoding, create, shellWord(name), p.databaseKey, server);
}

QString schemaMissing(const Target &t, const QString &searchPath, const QString &source,
                      const QString &otherCase)
{
    const Place p = placeOf(t, QString());
    // The program sets the settings' schema for its session; anything else the server had before.
    QString where;
    if (source == QLatin1String("session"))
        where = QStringLiteral("schema= under [database] in %1").arg(t.settingsFile);
    else if (source == QLatin1String("client") && t.driver == QLatin1String("QODBC"))
        where = QStringLiteral("the options of the ODBC data source %1 (pqopt= in odbc.ini)")
                    .arg(t.name.trimmed());
    else if (source == QLatin1String("client"))
        where = QStringLiteral("the connection options of this computer's environment (PGOPTIONS)");
    else if (source == QLatin1String("user"))
        where = QStringLiteral("the login's own settings on the server (ALTER ROLE ... SET search_path)");
    else if (source.startsWith(QLatin1String("database")))
        where =
            QStringLiteral("the database's own settings on the server (ALTER DATABASE ... SET search_path)");
    else
        where = QStringLiteral("the server's own settings (search_path in postgresql.conf)");
    QString text = QStringLiteral("The schema named for the office does not exist: the database %1 on %2 has "
                                  "no schema of the search path %3, set by %4.")
                       .arg(shellWord(p.database), p.server, searchPath, where);
    if (!otherCase.isEmpty())
        text +=
            QStringLiteral(" The server reads a name written without double quotes in small letters, and the "
                           "database's schema is named %1: write it in double quotes, as \"%1\".")
                .arg(otherCase);
    return text + QStringLiteral(" Correct %1, or make the schema in that database and set it up with: %2")
                      .arg(where, initDbCommand(t.settingsFile));
}

bool serverRecovering(const QString &driverText)
{
    // A crashed server process makes the server end every session, the one being opened too, and recover.
    return says(driverText, {"the database system is starting up", "the database system is in recovery mode",
                             "not yet accepting connections", "server closed the connection unexpectedly",
                             "terminating connection because of crash"});
}

QString serverGone(const QString &driver, const QString &driverText)
{
    if (serverRecovering(driverText))
        return QStringLiteral("The database server is starting again after it stopped or one of its "
                              "processes failed, and takes no connection yet.");
    switch (cause(driver, driverText)) {
    case Cause::NoServer:
        return QStringLiteral("The database server does not answer: it is stopped, or this computer cannot "
                              "reach it.");
    case Cause::Login:
        return QStringLiteral("The database server refuses this program's login.");
    case Cause::NoDatabase:
        return QStringLiteral("The database server no longer has the office's database.");
    default:
        return QStringLiteral("The database server did not answer the question.");
    }
}

QString explain(const Target &t, const QString &driverText)
{
    switch (cause(t.driver, driverText)) {
    case Cause::NoDataSource:
        return dataSourceNotDefined(t.settingsFile,
                                    t.driver == QLatin1String("QODBC") ? t.name.trimmed() : t.dataSource) +
               detail(driverText);
    case Cause::SqliteFile: {
        if (!QFileInfo::exists(t.name))
            return QStringLiteral(
                       "The database file %1 (name= under [database] in %2) cannot be made. Give this "
                       "program's user the right to write in its folder, or correct name=.")
                       .arg(t.name, t.settingsFile) +
                   detail(driverText);
        if (const QString problem = sqliteFileProblem(t); !problem.isEmpty())
            return problem + detail(driverText);
        return QStringLiteral(
                   "The database file %1 (name= under [database] in %2) cannot be opened. Give this "
                   "program's user the right to read and write the file and its folder, or correct "
                   "name=.")
                   .arg(t.name, t.settingsFile) +
               detail(driverText);
    }
    case Cause::Login: {
        const Place p = placeOf(t, driverText);
        QString user = quoted(driverText, "user");
        if (user.isEmpty())
            user = quoted(driverText, "role");
        if (user.isEmpty())
            user = p.user;
        const QString login = user.isEmpty()
                                  ? QStringLiteral("the login of this computer's user (no user= given)")
                                  : QStringLiteral("the login %1").arg(user);
        return QStringLiteral(
                   "%1 refused %2: the user name or its password is wrong, or the login may not use "
                   "this database. Correct %3.")
                   .arg(capitalised(p.server), login, p.loginKeys) +
               passwordSource() + detail(driverText);
    }
    case Cause::NoServer: {
        const Place p = placeOf(t, driverText);
        return QStringLiteral(
                   "No database server answers: %1 cannot be reached from this computer. Start the "
                   "server, or correct %2.")
                   .arg(p.server, p.serverKeys) +
               detail(driverText);
    }
    case Cause::NoDatabase:
        return databaseMissing(t, quoted(driverText, "database"), driverText) + detail(driverText);
    case Cause::Other:
        break;
    }
    return driverText;
}

} // namespace ConnectionFailure
