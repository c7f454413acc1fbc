// One connection of the SQLite library itself, not of Qt SQL: the check and the move read a backup with
// flags of their own (read-only, without SQLite's mutex on a thread of their own), take each value as SQLite
// stores it (its type and bytes) straight into the server's COPY, and a long check can be interrupted from
// the window's thread.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <atomic>
#include <sqlite3.h>

namespace Kolvet {

/// One connection of the SQLite library, closed on leaving scope.
class SqliteFile
{
public:
    explicit SqliteFile(const QString &path, int flags = SQLITE_OPEN_READONLY)
    {
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (m_rc == SQLITE_OK)
            sqlite3_busy_timeout(m_db, 2000);
    }
    ~SqliteFile() { sqlite3_close_v2(m_db); }
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    bool ok() const { return m_rc == SQLITE_OK; }
    sqlite3 *handle() const { return m_db; }
    QString error() const
    {
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
    }
    int errorCode() const { return m_db ? sqlite3_errcode(m_db) : SQLITE_NOMEM; }

    /// A statement running when the flag is set (from any thread) ends with SQLITE_INTERRUPT.
    void interruptWhen(const std::atomic<bool> *flag)
    {
        sqlite3_progress_handler(
            m_db, 10000, [](void *f) { return static_cast<const std::atomic<bool> *>(f)->load() ? 1 : 0; },
            const_cast<std::atomic<bool> *>(flag));
    }

    /// Collects the first column of every row; false when the statement fails (see error()).
    bool rows(const char *sql, QStringList *out, const QString &bind = QString())
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            return false;
        const QByteArray b = bind.toUtf8();
        if (!bind.isNull())
            sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            *out << QString::fromUtf8(text ? text : "");
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    }
    bool rows(const QString &sql, QStringList *out) { return rows(sql.toUtf8().constData(), out); }

private:
    sqlite3 *m_db = nullptr;
    int m_rc = SQLITE_OK;
};

} // namespace Kolvet
