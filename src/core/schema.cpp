#include "core/schema.h"

#include "core/db.h"
#include "core/passwords.h"
#include "core/schemafile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <optional>

// The schema files live in a static library: its resource is registered before the first look.
static bool registerSchemaResource()
{
    Q_INIT_RESOURCE(db);
    return true;
}

namespace Schema {

static const char *VersionTable = "VORANTIK_SCHEMA";

QStringList files()
{
    static const bool registered = registerSchemaResource();
    Q_UNUSED(registered);
    QStringList names = QDir(":/db").entryList({"*.sql"}, QDir::Files, QDir::Name);
    return names;
}

static int fileVersion(const QString &name)
{
    return name.section('_', 0, 0).toInt();
}

int latestVersion()
{
    const QStringList f = files();
    return f.isEmpty() ? 0 : fileVersion(f.last());
}

int currentVersion(const QSqlDatabase &db)
{
    const QStringList tables = Dialect::tables(db);
    if (tables.isEmpty())
        return 0;
    if (!tables.contains(VersionTable))
        return -1;
    return Db::scalar(db, QStringLiteral("SELECT MAX(VERSION) FROM %1").arg(VersionTable)).toInt();
}

static QSet<int> appliedVersions(const QSqlDatabase &db)
{
    QSet<int> out;
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT VERSION FROM %1").arg(VersionTable));
    while (q.next())
        out.insert(q.value(0).toInt());
    return out;
}

QStringList statements(const QString &sqlText, QSqlDriver::DbmsType engine)
{
    return SchemaFile::statements(sqlText, engine);
}

static void applyFile(const QSqlDatabase &db, const QString &name)
{
    QFile f(":/db/" + name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("The schema file %1 cannot be read.").arg(name));
    const QString text = QString::fromUtf8(f.readAll());
    for (const QString &stmt : statements(text, db.driver()->dbmsType())) {
        try {
            Db::exec(db, stmt);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("%1: %2").arg(name, e.text()));
        }
    }
    Db::exec(db, QStringLiteral("INSERT INTO %1 (VERSION, FILE_NAME) VALUES (?, ?)").arg(VersionTable),
             {fileVersion(name), name});
}

static void createTables(const QSqlDatabase &db)
{
    Db::exec(db,
             QStringLiteral("CREATE TABLE %1 (VERSION INTEGER NOT NULL PRIMARY KEY, FILE_NAME VARCHAR(100))")
                 .arg(VersionTable));
    for (const QString &name : files())
        applyFile(db, name);
}

QString damageProblem(const QSqlDatabase &db, bool fullCheck)
{
    if (!Db::isSqlite(db))
        return {};
    QSqlQuery q(db);
    QStringList found;
    QSqlError error;
    if (q.exec(fullCheck ? "PRAGMA integrity_check(5)" : "PRAGMA quick_check(5)")) {
        while (q.next())
            found << q.value(0).toString();
        error = q.lastError();
    } else {
        error = q.lastError();
    }
    if (error.isValid() && error.type() != QSqlError::NoError) {
        // The check could not read the file at all: only SQLite's own word that the file is damaged makes it
        // damaged. A folder that cannot be written (the -shm file of a WAL database cannot be made) would
        // otherwise send the user to a backup and lose everything entered since.
        switch (Db::fileTrouble(error)) {
        case Db::FileTrouble::Damaged:
            break;
        case Db::FileTrouble::NotWritable:
            return QStringLiteral("The database file %1 cannot be opened. ").arg(db.databaseName()) +
                   DbText::NotWritable.arg(error.databaseText());
        default:
            return QStringLiteral("The database file %1 cannot be read:\n%2")
                .arg(db.databaseName(), error.databaseText());
        }
        found << error.databaseText();
    }
    if (found == QStringList{"ok"})
        return {};
    return QStringLiteral("The database file %1 is damaged:\n%2\nRestore it from a backup with the restore "
                          "program VORANTIK_Kolvet.")
        .arg(db.databaseName(), found.join('\n'));
}

void refreshStatistics(const QSqlDatabase &db)
{
    if (Db::isSqlite(db))
        Db::exec(db, QStringLiteral("ANALYZE"));
}

QString writeProblem(const QSqlDatabase &db)
{
    try {
        Transaction tx(db);
        // A write that changes no row still needs the right to write: privileges, a writable file, no
        // read-only server or session.
        Db::exec(db,
                 QStringLiteral("UPDATE %1 SET FILE_NAME = FILE_NAME WHERE VERSION < 0").arg(VersionTable));
    } catch (const DbError &e) {
        return e.text();
    }
    return {};
}

static void requireEmpty(const QSqlDatabase &db)
{
    if (const QString damaged = damageProblem(db, false); !damaged.isEmpty())
        throw DbError(damaged);
    if (!Dialect::tables(db).isEmpty())
        throw DbError(QStringLiteral("The database already holds tables; a schema is applied to an empty "
                                     "database only. Use --upgrade-db for an existing VORANTIK database."));
}

void create(const QSqlDatabase &db)
{
    requireEmpty(db);
    Transaction tx(db);
    createTables(db);
    tx.commit();
}

static QList<std::function<void(const QSqlDatabase &)>> &initSteps()
{
    static QList<std::function<void(const QSqlDatabase &)>> steps;
    return steps;
}

void addInitStep(std::function<void(const QSqlDatabase &)> step)
{
    initSteps().append(std::move(step));
}

int upgrade(const QSqlDatabase &db)
{
    const int current = currentVersion(db);
    if (current < 0)
        throw DbError(QStringLiteral("The database holds tables that are not a VORANTIK schema."));
    if (current == 0) {
        create(db);
        return files().size();
    }
    const QSet<int> done = appliedVersions(db);
    Transaction tx(db);
    int applied = 0;
    for (const QString &name : files()) {
        // Every file not yet recorded, so a file numbered below the newest one applied is not skipped.
        if (!done.contains(fileVersion(name))) {
            applyFile(db, name);
            ++applied;
        }
    }
    tx.commit();
    return applied;
}

// Reads SQLite's catalogue to its end: what every statement reads first.
static bool catalogueReadable(const QSqlDatabase &db)
{
    if (!Db::isSqlite(db))
        return true;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next())
        return false;
    return !q.lastError().isValid() || q.lastError().type() == QSqlError::NoError;
}

// The schema names of a search path as the server takes them: a name in double quotes as written, another in
// small letters; "$user" stands for the login's own schema, which the office is never told to use.
static QStringList searchPathNames(const QString &path)
{
    QStringList names;
    for (QString entry : path.split(',')) {
        entry = entry.trimmed();
        if (entry.size() >= 2 && entry.startsWith('"') && entry.endsWith('"'))
            entry = entry.mid(1, entry.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        else
            entry = entry.toLower();
        if (!entry.isEmpty() && entry != QLatin1String("$user"))
            names << entry;
    }
    return names;
}

std::optional<MissingSchema> missingSchema(const QSqlDatabase &db)
{
    if (!Db::isPostgres(db))
        return std::nullopt;
    QSqlQuery q =
        Db::exec(db, QStringLiteral("SELECT current_schema() IS NULL, current_setting('search_path'), "
                                    "(SELECT source FROM pg_settings WHERE name = 'search_path')"));
    if (!q.next() || !q.value(0).toBool())
        return std::nullopt;
    MissingSchema missing{q.value(1).toString(), q.value(2).toString(), QString()};
    for (const QString &name : searchPathNames(missing.searchPath)) {
        missing.otherCase =
            Db::scalar(
                db, QStringLiteral("SELECT MIN(nspname) FROM pg_namespace WHERE lower(nspname) = lower(?)"),
                {name})
                .toString();
        if (!missing.otherCase.isEmpty())
            break;
    }
    return missing;
}

QString checkUsable(const QSqlDatabase &db, bool fullCheck)
{
    // A damaged file lists no tables and would pass for an empty database. The integrity check reads the
    // whole file (seconds on a ten-year office): a normal start only reads the catalogue, and checks the file
    // when even that fails; a page damaged elsewhere is named by the statement that reads it (Db::failure).
    if (fullCheck || !catalogueReadable(db))
        if (const QString damaged = damageProblem(db, true); !damaged.isEmpty())
            return damaged;
    try {
        const int current = currentVersion(db);
        if (current == 0)
            return QStringLiteral("The database is empty. Create it with: vorantik --init-db --location NAME "
                                  "--prefix PREFIX --fin-year YEAR");
        if (current < 0)
            return QStringLiteral("The database holds tables that are not a VORANTIK schema.");
        if (current < latestVersion() || appliedVersions(db).size() < files().size())
            return QStringLiteral("The database is older than this program (schema %1, program %2). "
                                  "Bring it up to date with: vorantik --upgrade-db")
                .arg(current)
                .arg(latestVersion());
        if (current > latestVersion())
            return QStringLiteral("The database is newer than this program (schema %1, program %2). "
                                  "Install the newer program.")
                .arg(current)
                .arg(latestVersion());
    } catch (const DbError &e) {
        return e.text();
    }
    return {};
}

} // namespace Schema

bool isValidFinYear(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-(\\d{2}|\\d{4})$"));
    return re.match(text.trimmed()).hasMatch();
}

void initDatabase(const QSqlDatabase &db, const InitOptions &o)
{
    if (o.location.trimmed().isEmpty())
        throw DbError(QStringLiteral("The location name is empty."));
    if (o.prefix.trimmed().isEmpty())
        throw DbError(QStringLiteral("The invoice prefix is empty."));
    if (!isValidFinYear(o.finYear))
        throw DbError(QStringLiteral("The financial year must look like 2026-27."));
    if (o.adminUser.trimmed().isEmpty() || o.adminUser.trimmed().size() > 10)
        throw DbError(QStringLiteral("The first login's user name must be 1 to 10 characters."));
    if (o.adminPassword.trimmed().isEmpty())
        throw DbError(QStringLiteral("The first login's password is empty."));

    Schema::requireEmpty(db);
    const QString hash = Passwords::hash(o.adminPassword.trimmed());
    const qint64 loginId = 1;
    // All or nothing: a failed initialisation leaves the database empty, ready for another try.
    Transaction tx(db);
    Schema::createTables(db);
    Db::exec(db, "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES ('LoginId', ?)", {loginId});
    Db::exec(db,
             "INSERT INTO MST_LOCATIONDETAILS (LOC_ID, LOC_NAME, PREFIX_NAME, FIN_YEAR) VALUES (1, ?, ?, ?)",
             {o.location.trimmed(), o.prefix.trimmed().toUpper(), o.finYear.trimmed().toUpper()});
    Db::exec(db,
             "INSERT INTO MST_LOGINDETAILS (LOGIN_ID, USER_NAME, USER_PASSWORD, FULL_NAME, Module_For, "
             "USER_DESIGNATION) VALUES (?, ?, ?, ?, '', 'ADMIN')",
             {loginId, o.adminUser.trimmed().toUpper(), hash, o.adminFullName.trimmed().toUpper()});
    for (const auto &step : Schema::initSteps())
        step(db);
    tx.commit();
}
