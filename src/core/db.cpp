#include "core/db.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace Db {

static QHash<QString, int> g_transactionDepth;

bool open(const AppSettings::DatabaseSettings &s, const QString &connectionName, QString *error)
{
    if (!QSqlDatabase::isDriverAvailable(s.driver)) {
        if (error)
            *error = QStringLiteral("The database driver %1 is not installed.").arg(s.driver);
        return false;
    }
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(s.driver, connectionName);
    db.setDatabaseName(s.name);
    if (s.driver == "QSQLITE") {
        QDir().mkpath(QFileInfo(s.name).absolutePath());
        // Another workstation process (the restore, a second window's connection) may hold the write lock.
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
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
    if (s.driver == "QSQLITE") {
        QSqlQuery q(db);
        q.exec("PRAGMA foreign_keys = ON");
        q.exec("PRAGMA journal_mode = WAL");
    }
    if (!s.schema.isEmpty() && isPostgres(db)) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET search_path TO \"%1\"").arg(QString(s.schema).remove('"')))) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

QSqlDatabase main()
{
    return QSqlDatabase::database(MainConnection, false);
}

QSqlDatabase clone(const QSqlDatabase &db, const QString &connectionName)
{
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase existing = QSqlDatabase::database(connectionName, false);
        if (existing.isOpen())
            return existing;
        QSqlDatabase::removeDatabase(connectionName);
    }
    QSqlDatabase c = QSqlDatabase::cloneDatabase(db, connectionName);
    if (c.open()) {
        QSqlQuery q(c);
        if (isSqlite(c))
            q.exec("PRAGMA foreign_keys = ON");
        if (isPostgres(c)) {
            // Keep the schema the original works in.
            QSqlQuery sp(db);
            if (sp.exec("SHOW search_path") && sp.next())
                q.exec("SET search_path TO " + sp.value(0).toString());
        }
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

static void bindAll(QSqlQuery &q, const QVariantList &values)
{
    for (const QVariant &v : values)
        q.addBindValue(v);
}

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (values.isEmpty()) {
        // PostgreSQL cannot prepare DDL; a statement without values runs as it is.
        if (!q.exec(sql))
            throw DbError(q.lastError().text());
        return q;
    }
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    bindAll(q, values);
    if (!q.exec())
        throw DbError(q.lastError().text());
    return q;
}

QSqlQuery execNamed(const QSqlDatabase &db, const QString &sql, const QVariantMap &values)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    for (auto it = values.begin(); it != values.end(); ++it)
        q.bindValue(it.key().startsWith(':') ? it.key() : ':' + it.key(), it.value());
    if (!q.exec())
        throw DbError(q.lastError().text());
    return q;
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(db, sql, values);
    if (q.next())
        return q.value(0);
    return {};
}

bool inTransaction(const QSqlDatabase &db)
{
    return g_transactionDepth.value(db.connectionName()) > 0;
}

void enterTransaction(const QSqlDatabase &db)
{
    ++g_transactionDepth[db.connectionName()];
}

void leaveTransaction(const QSqlDatabase &db)
{
    if (--g_transactionDepth[db.connectionName()] <= 0)
        g_transactionDepth.remove(db.connectionName());
}

} // namespace Db

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    if (Db::isSqlite(m_db)) {
        // Take the write lock at once, so two workstations never interleave their reads and writes.
        QSqlQuery q(m_db);
        if (!q.exec("BEGIN IMMEDIATE"))
            throw DbError(q.lastError().text());
    } else if (!m_db.transaction()) {
        throw DbError(m_db.lastError().text());
    }
    m_open = true;
    Db::enterTransaction(m_db);
}

Transaction::~Transaction()
{
    if (m_open) {
        if (Db::isSqlite(m_db)) {
            QSqlQuery q(m_db);
            q.exec("ROLLBACK");
        } else {
            m_db.rollback();
        }
        Db::leaveTransaction(m_db);
    }
}

void Transaction::commit()
{
    if (!m_open)
        return;
    bool ok;
    QString err;
    if (Db::isSqlite(m_db)) {
        QSqlQuery q(m_db);
        ok = q.exec("COMMIT");
        err = q.lastError().text();
    } else {
        ok = m_db.commit();
        err = m_db.lastError().text();
    }
    if (!ok)
        throw DbError(err);
    m_open = false;
    Db::leaveTransaction(m_db);
}

namespace Dialect {

QString ilike(const QString &column)
{
    return QStringLiteral("UPPER(%1) LIKE UPPER(?) ESCAPE '\\'").arg(column);
}

QString escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == '\\' || c == '%' || c == '_')
            out += '\\';
        out += c;
    }
    return out;
}

QString likeContains(const QString &text)
{
    return '%' + escapeLike(text) + '%';
}

QString likePrefix(const QString &text)
{
    return escapeLike(text) + '%';
}

QString now(const QSqlDatabase &db)
{
    return Db::isSqlite(db) ? QStringLiteral("datetime('now','localtime')") : QStringLiteral("LOCALTIMESTAMP(0)");
}

QString forUpdate(const QSqlDatabase &db)
{
    return Db::isPostgres(db) ? QStringLiteral(" FOR UPDATE") : QString();
}

QString dayMonthYear(const QSqlDatabase &db, const QString &expr)
{
    return Db::isPostgres(db) ? QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(expr)
                              : QStringLiteral("strftime('%d/%m/%Y', %1)").arg(expr);
}

QString monthDayYear(const QSqlDatabase &db, const QString &expr)
{
    if (Db::isPostgres(db))
        return QStringLiteral("to_char(%1, 'Mon') || ' ' || lpad(to_char(%1, 'FMDD'), 2, ' ') || ' ' || "
                              "to_char(%1, 'YYYY')")
            .arg(expr);
    return QStringLiteral(
               "substr('JanFebMarAprMayJunJulAugSepOctNovDec', 3 * CAST(strftime('%m', %1) AS INTEGER) - 2, "
               "3) || ' ' || substr(' ' || CAST(CAST(strftime('%d', %1) AS INTEGER) AS TEXT), -2) || ' ' || "
               "strftime('%Y', %1)")
        .arg(expr);
}

QString plainNumber(const QSqlDatabase &db, const QString &expr)
{
    if (Db::isPostgres(db))
        return QStringLiteral("RTRIM(RTRIM(CAST(%1 AS VARCHAR), '0'), '.')").arg(expr);
    return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
}

QStringList tables(const QSqlDatabase &db)
{
    QStringList out;
    if (Db::isPostgres(db)) {
        QSqlQuery q = Db::exec(db, "SELECT table_name FROM information_schema.tables "
                                   "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'");
        while (q.next())
            out << q.value(0).toString().toUpper();
        return out;
    }
    for (const QString &t : db.tables(QSql::Tables))
        out << t.toUpper();
    return out;
}

} // namespace Dialect
