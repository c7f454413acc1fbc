#include "core/rowcursor.h"

#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <charconv>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// UTF-8 from an engine's buffer into a reused UTF-16 buffer; plain ASCII (nearly every cell) is widened
// in place without a decoder.
QStringView widen(const char *bytes, qsizetype size, QString &scratch)
{
    if (size <= 0)
        return {};
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
            scratch = QString::fromUtf8(bytes, size);
            return scratch;
        }
    if (scratch.size() < size)
        scratch.resize(qMax(size, qsizetype(64)));
    char16_t *out = reinterpret_cast<char16_t *>(scratch.data());
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char16_t(static_cast<unsigned char>(bytes[i]));
    return QStringView(out, size);
}

std::optional<qint64> parseWhole(const char *bytes, qsizetype size)
{
    qint64 n = 0;
    const auto [end, ec] = std::from_chars(bytes, bytes + size, n);
    if (ec != std::errc() || end != bytes + size)
        return std::nullopt;
    return n;
}

// Every cell through QSqlQuery: the road for drivers the program does not read natively (ODBC).
class QueryCursor final : public RowCursor
{
public:
    explicit QueryCursor(QSqlQuery &&q) : m_owned(std::move(q)), m_q(&m_owned), m_record(m_q->record()) {}
    explicit QueryCursor(QSqlQuery *q) : m_q(q), m_record(m_q->record()) {}

    bool next() override { return m_q->next(); }
    QString error() const override
    {
        return m_q->lastError().isValid() ? m_q->lastError().text() : QString();
    }
    int indexOf(const QString &field) const override { return m_record.indexOf(field); }
    bool isNull(int field) const override { return m_q->isNull(field); }
    // Every cell as the query gives it: this road is not the fast one, and keeps the driver's own types.
    bool needsValue(int) const override { return true; }
    QStringView text(int field) override
    {
        m_scratch = m_q->value(field).toString();
        return m_scratch;
    }
    std::optional<qint64> whole(int field) const override
    {
        const QVariant v = m_q->value(field);
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return v.toLongLong();
        default:
            return std::nullopt;
        }
    }
    QVariant value(int field) override { return m_q->value(field); }

private:
    QSqlQuery m_owned;
    QSqlQuery *m_q;
    QSqlRecord m_record;
    QString m_scratch;
};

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
            bind(i + 1, statement.values.at(i));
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
    int indexOf(const QString &field) const override
    {
        for (int i = 0; i < m_names.size(); ++i)
            if (m_names.at(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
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

// PostgreSQL: the statement runs through the Qt driver (its binding, the program's connection), which takes
// the whole result into the client; the cells are then read from libpq's result. value() asks the query for
// the row, so made cells see exactly what QSqlQuery gives.
class PgCursor final : public RowCursor
{
public:
    PgCursor(QSqlQuery &&q, const PGresult *result) : m_q(std::move(q)), m_result(result)
    {
        m_rows = PQntuples(m_result);
    }

    bool next() override { return ++m_row < m_rows; }
    QString error() const override { return {}; }
    int indexOf(const QString &field) const override
    {
        for (int i = 0, n = PQnfields(m_result); i < n; ++i)
            if (field.compare(QString::fromUtf8(PQfname(m_result, i)), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    bool isNull(int field) const override { return PQgetisnull(m_result, m_row, field) != 0; }
    QStringView text(int field) override
    {
        return widen(PQgetvalue(m_result, m_row, field), PQgetlength(m_result, m_row, field), m_scratch);
    }
    std::optional<qint64> whole(int field) const override
    {
        constexpr Oid Int8 = 20, Int2 = 21, Int4 = 23;
        const Oid type = PQftype(m_result, field);
        if ((type != Int8 && type != Int2 && type != Int4) || isNull(field))
            return std::nullopt;
        return parseWhole(PQgetvalue(m_result, m_row, field), PQgetlength(m_result, m_row, field));
    }
    bool needsValue(int field) const override
    {
        constexpr Oid Bool = 16, Date = 1082, Timestamp = 1114, TimestampTz = 1184, Time = 1083;
        const Oid type = PQftype(m_result, field);
        return type == Bool || type == Date || type == Timestamp || type == TimestampTz || type == Time;
    }
    QVariant value(int field) override
    {
        if (m_q.at() != m_row)
            m_q.seek(m_row);
        return m_q.value(field);
    }

private:
    QSqlQuery m_q;
    const PGresult *m_result = nullptr;
    int m_rows = 0;
    int m_row = -1;
    QString m_scratch;
};

QSqlQuery run(const QSqlDatabase &db, const SqlStatement &statement, bool forwardOnly)
{
    QSqlQuery q(db);
    q.setForwardOnly(forwardOnly);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(statement.sql))
        throw Db::failure(q.lastError());
    for (const QVariant &v : statement.values)
        q.addBindValue(v);
    if (!q.exec())
        throw Db::failure(q.lastError());
    return q;
}

template <typename T> T *nativeHandle(const QVariant &h, const char *typeName)
{
    if (!h.isValid() || qstrcmp(h.typeName(), typeName) != 0 || !h.constData())
        return nullptr;
    return *static_cast<T *const *>(h.constData());
}

} // namespace

std::unique_ptr<RowCursor> RowCursor::open(const QSqlDatabase &db, const SqlStatement &statement)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    if (Db::isSqlite(db))
        if (auto *handle = nativeHandle<sqlite3>(db.driver()->handle(), "sqlite3*"))
            return std::make_unique<SqliteCursor>(handle, statement);
    if (db.driverName() == QLatin1String("QPSQL")) {
        QSqlQuery q = run(db, statement, false);
        if (const auto *result = nativeHandle<PGresult>(q.result()->handle(), "PGresult*"))
            return std::make_unique<PgCursor>(std::move(q), result);
        return over(std::move(q));
    }
    return over(run(db, statement, true));
}

std::unique_ptr<RowCursor> RowCursor::over(QSqlQuery &&query)
{
    return std::make_unique<QueryCursor>(std::move(query));
}

std::unique_ptr<RowCursor> RowCursor::reading(QSqlQuery &query)
{
    return std::make_unique<QueryCursor>(&query);
}
