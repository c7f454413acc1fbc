// The SQLite cursor. A list's statement is prepared and stepped here on the driver's own connection rather
// than through QSqlQuery, so each cell is read from SQLite's buffers without a QVariant and a string copy;
// its values are bound as the Qt driver binds them and its cells handed as the driver hands them, so a list
// reads the rows, and shows the values, that a QSqlQuery would.
#include "core/sqlitecursor.h"

#include "core/money.h"
#include "core/rowcells.h"

#include <QDateTime>
#include <QSqlError>
#include <sqlite3.h>

using RowCells::indexIn;
using RowCells::widen;

namespace {

// SQLite: a statement of its own on the driver's connection, stepped here.
class SqliteCursor final : public RowCursor
{
public:
    SqliteCursor(sqlite3 *handle, const SqlStatement &statement) : m_db(handle)
    {
        const QByteArray sql = statement.sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
            throw failure();
        for (int i = 0; i < statement.values.size(); ++i)
            bind(i + 1, Db::withoutNul(statement.values.at(i)));
        for (int i = 0, n = sqlite3_column_count(m_stmt); i < n; ++i)
            m_names << QString::fromUtf8(sqlite3_column_name(m_stmt, i)).remove(u'"');
    }
    ~SqliteCursor() override { sqlite3_finalize(m_stmt); }

    bool next() override
    {
        if (m_done)
            return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        m_done = true;
        if (rc != SQLITE_DONE)
            m_error = failure().text();
        return false;
    }
    QString error() const override { return m_error; }
    QStringList fields() const override { return m_names; }
    int indexOf(const QString &field) const override { return indexIn(m_names, field); }
    bool isNull(int field) const override { return sqlite3_column_type(m_stmt, field) == SQLITE_NULL; }
    QStringView text(int field) override
    {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, field));
        return widen(bytes, sqlite3_column_bytes(m_stmt, field), m_scratch);
    }
    std::optional<qint64> whole(int field) const override
    {
        if (sqlite3_column_type(m_stmt, field) != SQLITE_INTEGER)
            return std::nullopt;
        return sqlite3_column_int64(m_stmt, field);
    }
    // As the Qt driver hands it at high precision: whole numbers as qint64, reals as their text.
    QVariant value(int field) override
    {
        switch (sqlite3_column_type(m_stmt, field)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(m_stmt, field));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, field)),
                              sqlite3_column_bytes(m_stmt, field));
        default:
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, field)),
                                     sqlite3_column_bytes(m_stmt, field));
        }
    }

private:
    DbError failure() const
    {
        const int code = sqlite3_extended_errcode(m_db) & 0xff;
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        return Db::failure(QSqlError(QString(), text, QSqlError::StatementError, QString::number(code)));
    }
    void bindText(int at, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // The values bound as the Qt driver binds them, so a list reads the rows a QSqlQuery would.
    void bind(int at, const QVariant &v)
    {
        if (!v.isValid() || v.isNull()) {
            sqlite3_bind_null(m_stmt, at);
            return;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            sqlite3_bind_int64(m_stmt, at, v.toLongLong());
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(m_stmt, at, v.toDouble());
            return;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(m_stmt, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            return;
        }
        case QMetaType::QDateTime:
            bindText(at, v.toDateTime().toString(Qt::ISODateWithMs));
            return;
        default:
            if (v.typeId() == qMetaTypeId<Money>())
                bindText(at, v.value<Money>().toString());
            else
                bindText(at, v.toString());
        }
    }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QStringList m_names;
    QString m_error;
    QString m_scratch;
    bool m_done = false;
};

} // namespace

std::unique_ptr<RowCursor> sqliteRows(sqlite3 *handle, const SqlStatement &statement)
{
    return std::make_unique<SqliteCursor>(handle, statement);
}
