// Opening a connection and setting it up as the program's statements count on: on SQLite a busy wait the
// window can show, an UPPER that folds every letter as PostgreSQL's does, foreign keys, the write-ahead log,
// a larger page cache and the watch on the file's locks; on PostgreSQL no compiling of expressions, the
// office's schema, and the office's session settings (core/keptsettings.cpp); through ODBC a connection
// string the driver passes on unchanged. A clone is set up alike, in the original's kept office, and a
// connection made again (core/reconnect.cpp) is set up by the same steps. Beside them stand the small helpers
// every mechanism uses: which engine a connection is, the user's text for a failed statement, a bound text
// without its NULs. The state the mechanisms share is defined here and beside the kept settings, behind one
// lock (core/db_p.h).
#include "core/db.h"

#include "core/connectionfailure.h"
#include "core/constraints.h"
#include "core/db_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <sqlite3.h>

namespace Db {

QHash<QString, QString> g_schemas;
QMutex g_stateMutex;
static std::function<void(bool)> g_busyHook;

void setBusyWaitHook(std::function<void(bool waiting)> hook)
{
    g_busyHook = std::move(hook);
}

// SQLite's own timeout waits without a word; this one lets the window show that it waits.
static int sqliteBusyHandler(void *, int count)
{
    constexpr int StepMs = 20;
    if (count == 0 && g_busyHook && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread()) {
        g_busyHook(true);
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            if (g_busyHook)
                g_busyHook(false);
        });
    }
    if (count * StepMs >= SqliteBusyTimeoutMs)
        return 0;
    QThread::msleep(StepMs);
    return 1;
}

static sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(handle.constData());
    return nullptr;
}

static void installBusyHandler(const QSqlDatabase &db)
{
    if (sqlite3 *h = sqliteHandle(db))
        sqlite3_busy_handler(h, sqliteBusyHandler, nullptr);
}

// SQLite's own UPPER changes a to z only, PostgreSQL's every letter: "élise" would find "ÉLISE" on one engine
// and not on the other. This one maps each character to its capital as PostgreSQL's does, one character for
// one, so a LIKE pattern's "_" still stands for one letter. A text of ASCII alone, nearly every one, is
// changed in place without decoding it.
static void unicodeUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    const int bytes = sqlite3_value_bytes(argv[0]);
    const bool ascii = std::all_of(text, text + bytes, [](char c) { return static_cast<uchar>(c) < 0x80; });
    if (ascii) {
        auto *out = static_cast<char *>(sqlite3_malloc(bytes + 1));
        if (!out) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        for (int i = 0; i < bytes; ++i)
            out[i] = (text[i] >= 'a' && text[i] <= 'z') ? char(text[i] - 'a' + 'A') : text[i];
        out[bytes] = '\0';
        sqlite3_result_text(ctx, out, bytes, sqlite3_free);
        return;
    }
    QList<uint> points = QString::fromUtf8(text, bytes).toUcs4();
    for (uint &p : points)
        p = QChar::toUpper(char32_t(p));
    const QByteArray out =
        QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size()).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void installSqliteFunctions(const QSqlDatabase &db)
{
    // Deterministic: an index on UPPER(column) stays usable, and UPPER(?) is worked out once a statement.
    if (sqlite3 *h = sqliteHandle(db))
        sqlite3_create_function_v2(h, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, unicodeUpper, nullptr, nullptr, nullptr);
}

// Braces only where the value needs them: the PostgreSQL driver takes a braced password apart, but keeps the
// braces of a braced user name.
static QString quoteOdbcValue(const QString &value)
{
    static const QString special = QStringLiteral(";{}=");
    const bool plain = value.trimmed() == value &&
                       std::none_of(value.begin(), value.end(), [](QChar c) { return special.contains(c); });
    return plain ? value : '{' + QString(value).replace('}', "}}") + '}';
}

QString odbcConnectString(const AppSettings::DatabaseSettings &s)
{
    // A data-source name holds none of ODBC's special characters; drivers look it up as written, braces and
    // all.
    QString out = s.name.contains('=') ? s.name : "DSN=" + s.name.trimmed();
    if (!s.user.isEmpty())
        out += ";UID=" + quoteOdbcValue(s.user);
    if (!s.password.isEmpty())
        out += ";PWD=" + quoteOdbcValue(s.password);
    return out;
}

// Qt's ODBC driver puts "DSN=" before a name that says neither DRIVER= nor SERVER=, and adds the user name
// and password unquoted: it is given the whole quoted string instead, in the form it passes on unchanged.
static QString odbcDatabaseName(const AppSettings::DatabaseSettings &s)
{
    const QString full = odbcConnectString(s);
    if (full.contains("DRIVER=", Qt::CaseInsensitive) || full.contains("SERVER=", Qt::CaseInsensitive) ||
        !full.startsWith("DSN="))
        return full;
    return full.mid(4);
}

// Creates the embedded database file owner-only: it holds every record of the office.
static bool prepareSqliteFile(const QString &path, QString *error)
{
    if (QFileInfo::exists(path))
        return true;
    return AppSettings::createPrivateFile(path, error);
}

// The office's statements read a few thousand rows at most; the server's compiling of their expressions,
// which its cost estimate for a long list or a ten-year total sets off, costs such a statement 50-150 ms and
// saves it less. A server without it refuses the setting, which changes nothing.
static void noExpressionCompiling(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET jit = off"));
}

// The lock look and every save count on the write-ahead log. A file in rollback-journal mode (as a restore
// leaves it) is set to it, which needs the file to itself: another process's read holds it back, and the busy
// handler tries again until that reader lets go or the busy wait is over. A file still held then is not
// used in the other mode without a word: the open fails, saying why. Any other failure (a read-only file)
// is left to the statements after, which say it in their own words.
static bool keepWriteAheadLog(const QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    // A file just set to the log takes its locks of that mode at its first read: read at once, the guard
    // finds them held.
    if (q.exec(QStringLiteral("PRAGMA journal_mode = WAL"))) {
        q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        return true;
    }
    const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
    if (code != SQLITE_BUSY && code != SQLITE_LOCKED)
        return true;
    if (error)
        *error = DbText::WalHeldBack.arg(QDir::toNativeSeparators(db.databaseName()))
                     .arg(SqliteBusyTimeoutMs / 1000);
    return false;
}

bool setUpOpened(const QSqlDatabase &db, const QString &schema, QString *error)
{
    if (isSqlite(db)) {
        installBusyHandler(db);
        installSqliteFunctions(db);
        QSqlQuery q(db);
        q.exec("PRAGMA foreign_keys = ON");
        if (!keepWriteAheadLog(db, error))
            return false;
        // 16 MiB of pages rather than SQLite's 2 MiB: every window shares this connection, and a window's
        // press reads the pages of its statuses, its figures and its list; with the smaller cache a press
        // read again from the file what the last one had just read.
        q.exec("PRAGMA cache_size = -16384");
        watchLocks(db);
    }
    {
        QMutexLocker lock(&g_stateMutex);
        g_schemas.insert(db.connectionName(), schema);
    }
    if (isPostgres(db))
        noExpressionCompiling(db);
    if (!schema.isEmpty() && isPostgres(db)) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET search_path TO \"%1\"").arg(QString(schema).remove('"')))) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    if (isPostgres(db) && !settleOffice(db, error))
        return false;
    return true;
}

bool open(const AppSettings::DatabaseSettings &s, const QString &connectionName, QString *error)
{
    if (!QSqlDatabase::isDriverAvailable(s.driver)) {
        if (error)
            *error = QStringLiteral("The database driver %1 is not installed.").arg(s.driver);
        return false;
    }
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    // A connection opened anew learns its office anew, whatever an earlier one of that name worked in.
    forgetOffice(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(s.driver, connectionName);
    db.setDatabaseName(s.name);
    if (s.driver == "QSQLITE") {
        if (!prepareSqliteFile(s.name, error))
            return false;
    } else if (s.driver == "QODBC") {
        db.setDatabaseName(odbcDatabaseName(s));
    } else {
        if (!s.host.isEmpty())
            db.setHostName(s.host);
        if (s.port)
            db.setPort(s.port);
        db.setUserName(s.user);
        db.setPassword(s.password);
    }
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return setUpOpened(db, s.schema, error);
}

FileTrouble fileTrouble(const QSqlError &error)
{
    // PostgreSQL's codes are five characters (SQLSTATE); SQLite's are numbers below 10000, extended codes
    // included.
    const QString native = error.nativeErrorCode();
    if (native.size() == 5)
        return native == QLatin1String("53100") ? FileTrouble::DiskFull : FileTrouble::None;
    bool number = false;
    const int code = native.toInt(&number) & 0xff;
    if (!number)
        return FileTrouble::None;
    switch (code) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FileTrouble::Damaged;
    case SQLITE_FULL:
        return FileTrouble::DiskFull;
    // A read-only file, folder or file system, or the -wal/-shm files that cannot be made beside the file.
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return FileTrouble::NotWritable;
    default:
        return FileTrouble::None;
    }
}

DbError failure(const QSqlError &error)
{
    // SQLITE_BUSY and SQLITE_LOCKED: another connection held the lock past the busy timeout.
    const QString code = error.nativeErrorCode();
    if (error.driverText().contains("database is locked") || error.databaseText() == "database is locked" ||
        ((code == "5" || code == "6") && error.databaseText().contains("locked")))
        return DbError(DbText::Busy);
    switch (fileTrouble(error)) {
    case FileTrouble::DiskFull:
        return DbError(DbText::DiskFull);
    case FileTrouble::Damaged:
        return DbError(DbText::Damaged.arg(error.databaseText()));
    case FileTrouble::NotWritable:
        return DbError(DbText::NotWritable.arg(error.databaseText()));
    case FileTrouble::None:
        break;
    }
    return DbError(error.text());
}

void fail(const QSqlError &error, const QString &sql, const QVariantList &values)
{
    if (const auto broken = Constraints::identify(error, sql, values))
        throw ConstraintError(broken->message, broken->constraint, broken->focus);
    throw failure(error);
}

void close(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen() && isSqlite(db)) {
            forgetStatements(db);
            QSqlQuery q(db);
            // A bounded sample: closing stays quick on a ten-year file.
            q.exec("PRAGMA analysis_limit = 1000");
            q.exec("PRAGMA optimize");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    forgetOffice(connectionName);
}

QSqlDatabase main()
{
    return QSqlDatabase::database(MainConnection, false);
}

void keepSchemaOf(const QString &connectionName, const QSqlDatabase &source, const QString &application)
{
    QMutexLocker lock(&g_stateMutex);
    g_schemas.insert(connectionName, g_schemas.value(source.connectionName()));
    // Its settings too, and the name its own set-up gives it.
    if (const auto found = g_offices.constFind(source.connectionName()); found != g_offices.constEnd())
        g_offices.insert(connectionName, Office{found->settings, application});
}

QSqlDatabase clone(const QSqlDatabase &db, const QString &connectionName, QString *error)
{
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase existing = QSqlDatabase::database(connectionName, false);
        if (existing.isOpen())
            return existing;
        QSqlDatabase::removeDatabase(connectionName);
    }
    forgetOffice(connectionName);
    // The office of the original as its first session learnt it; a connection that cannot learn it is not
    // opened, so that it never reads or writes another office's rows.
    QList<std::pair<QString, QString>> office;
    if (isPostgres(db)) {
        office = sessionSettings(db);
        if (office.isEmpty()) {
            if (error)
                *error = DbText::WindowNotConnected.arg(DbText::OfficeNotTaken);
            return QSqlDatabase::cloneDatabase(db, connectionName);
        }
    }
    QSqlDatabase c = QSqlDatabase::cloneDatabase(db, connectionName);
    if (!c.open()) {
        if (error)
            *error = isPostgres(db) || db.driverName() == QLatin1String("QODBC")
                         ? DbText::WindowNotConnected.arg(
                               ConnectionFailure::serverGone(db.driverName(), c.lastError().text()))
                         : c.lastError().text();
        return c;
    }
    QSqlQuery q(c);
    if (isSqlite(c)) {
        installBusyHandler(c);
        installSqliteFunctions(c);
        q.exec("PRAGMA foreign_keys = ON");
        watchLocks(c);
    }
    {
        QMutexLocker lock(&g_stateMutex);
        g_schemas.insert(connectionName, g_schemas.value(db.connectionName()));
        if (!office.isEmpty())
            g_offices.insert(connectionName, Office{office, ProgramSessionName});
    }
    if (isPostgres(c) && !settleOffice(c, error)) {
        if (error)
            *error = DbText::WindowNotConnected.arg(*error);
        c.close();
    }
    return c;
}

bool isPostgres(const QSqlDatabase &db)
{
    return db.driver() && db.driver()->dbmsType() == QSqlDriver::PostgreSQL;
}

bool isSqlite(const QSqlDatabase &db)
{
    return db.driver() && db.driver()->dbmsType() == QSqlDriver::SQLite;
}

// PostgreSQL's driver takes a NUL in a bound text for the end of the text and sends a broken statement, where
// SQLite keeps it and compares past it: the NUL is taken out on every engine, as TextBounds does with what a
// window writes. A text without one is bound as it is, not copied.
QVariant withoutNul(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString &text = *static_cast<const QString *>(value.constData());
    return text.contains(QChar(u'\0')) ? QVariant(QString(text).remove(QChar(u'\0'))) : value;
}

} // namespace Db
