// The SQLite cursor. A list's statement is prepared and stepped here on the driver's own connection rather
// than through QSqlQuery, so each cell is read from SQLite's buffers without a QVariant and a string copy;
// its values are bound as the Qt driver binds them and its cells handed as the driver hands them, so a list
// reads the rows, and shows the values, that a QSqlQuery would. A connection closed under a cursor (its
// file's locks lost, see core/sqlitelocks.h) has the cursor read its remaining rows first, and hand them on
// from memory.
#include "core/sqlitecursor.h"

#include "core/money.h"
#include "core/rowcells.h"
#include "core/sqlitelocks.h"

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
    SqliteCursor(sqlite3 *handle, const SqlStatement &statement)
        : m_db(handle), m_native(handle, [this] { keepRest(); })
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
        if (m_keeping) [[unlikely]] {
            m_at = qMin(m_at + 1, m_rest.size());
            return m_at < m_rest.size();
        }
        if (m_done)
            return false;
        m_onRow = step();
        return m_onRow;
    }
    QString error() const override { return m_error; }
    QStringList fields() const override { return m_names; }
    int indexOf(const QString &field) const override { return indexIn(m_names, field); }
    bool isNull(int field) const override
    {
        if (m_keeping) [[unlikely]]
            return kept(field).isNull();
        return sqlite3_column_type(m_stmt, field) == SQLITE_NULL;
    }
    QStringView text(int field) override
    {
        if (m_keeping) [[unlikely]] {
            m_scratch = kept(field).toString();
            return m_scratch;
        }
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, field));
        return widen(bytes, sqlite3_column_bytes(m_stmt, field), m_scratch);
    }
    std::optional<qint64> whole(int field) const override
    {
        if (m_keeping) [[unlikely]] {
            const QVariant &v = kept(field);
            return v.typeId() == QMetaType::LongLong ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
        }
        if (sqlite3_column_type(m_stmt, field) != SQLITE_INTEGER)
            return std::nullopt;
        return sqlite3_column_int64(m_stmt, field);
    }
    // As the Qt driver hands it at high precision: whole numbers as qint64, reals as their text.
    QVariant value(int field) override
    {
        if (m_keeping) [[unlikely]]
            return kept(field);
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
    // One step; false at the end or on a failure, which error() then says.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        m_done = true;
        if (rc != SQLITE_DONE)
            m_error = failure().text();
        return false;
    }
    // The connection is about to close: the row shown and the rest are read now, and the statement goes.
    void keepRest()
    {
        QList<QVariantList> rows;
        const int n = sqlite3_column_count(m_stmt);
        auto take = [&] {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << value(i);
            rows << row;
        };
        if (m_onRow)
            take();
        while (!m_done && step())
            take();
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_rest = std::move(rows);
        m_at = m_onRow ? 0 : -1;
        m_keeping = true;
    }
    const QVariant &kept(int field) const
    {
        static const QVariant none;
        if (m_at < 0 || m_at >= m_rest.size() || field < 0 || field >= m_rest.at(m_at).size())
            return none;
        return m_rest.at(m_at).at(field);
    }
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
    SqliteLocks::NativeStatement m_native;
    sqlite3_stmt *m_stmt = nullptr;
    QStringList m_names;
    QString m_error;
    QString m_scratch;
    bool m_done = false;
    bool m_onRow = false;
    // The rows read when the connection closed under the cursor, and the one shown.
    bool m_keeping = false;
    QList<QVariantList> m_rest;
    qsizetype m_at = -1;
};

} // namespace

std::unique_ptr<RowCursor> sqliteRows(sqlite3 *handle, const SqlStatement &statement)
{
    return std::make_unique<SqliteCursor>(handle, statement);
}
