#include "core/rowcursor.h"

#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <libpq-fe.h>
#include <mutex>
#include <poll.h>
#include <sqlite3.h>
#include <thread>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// UTF-8 from an engine's buffer into a reused UTF-16 buffer; plain ASCII (nearly every cell) is widened
// in place without a decoder, sixteen bytes at a time.
QStringView widen(const char *bytes, qsizetype size, QString &scratch)
{
    if (size <= 0)
        return {};
    if (scratch.size() < size)
        scratch.resize(qMax(size, qsizetype(64)));
    char16_t *out = reinterpret_cast<char16_t *>(scratch.data());
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        if (_mm_movemask_epi8(v) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80) {
            scratch = QString::fromUtf8(bytes, size);
            return scratch;
        }
        out[i] = char16_t(c);
    }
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

// A whole-number value as a whole number; nullopt for any other kind.
std::optional<qint64> wholeOf(const QVariant &v)
{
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

// The index of a field among a result's names, any case; -1 when none is so named.
int indexIn(const QStringList &names, const QString &field)
{
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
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
    QStringList fields() const override
    {
        QStringList names;
        for (int i = 0; i < m_record.count(); ++i)
            names << m_record.fieldName(i);
        return names;
    }
    bool isNull(int field) const override { return m_q->isNull(field); }
    // Every cell as the query gives it: this road is not the fast one, and keeps the driver's own types.
    bool needsValue(int) const override { return true; }
    QStringView text(int field) override
    {
        m_scratch = m_q->value(field).toString();
        return m_scratch;
    }
    std::optional<qint64> whole(int field) const override { return wholeOf(m_q->value(field)); }
    QVariant value(int field) override { return m_q->value(field); }

private:
    QSqlQuery m_owned;
    QSqlQuery *m_q;
    QSqlRecord m_record;
    QString m_scratch;
};

// Rows read already, each cell as QSqlQuery gave it (read as QueryCursor reads a query).
class ValuesCursor final : public RowCursor
{
public:
    ValuesCursor(const QStringList &fields, const QList<QVariantList> &rows) : m_fields(fields), m_rows(rows)
    {
    }

    bool next() override { return ++m_row < m_rows.size(); }
    QString error() const override { return {}; }
    QStringList fields() const override { return m_fields; }
    int indexOf(const QString &field) const override { return indexIn(m_fields, field); }
    bool isNull(int field) const override { return cell(field).isNull(); }
    bool needsValue(int) const override { return true; }
    QStringView text(int field) override
    {
        m_scratch = cell(field).toString();
        return m_scratch;
    }
    std::optional<qint64> whole(int field) const override { return wholeOf(cell(field)); }
    QVariant value(int field) override { return cell(field); }

private:
    const QVariant &cell(int field) const
    {
        static const QVariant none;
        const QVariantList &row = m_rows.at(m_row);
        return field >= 0 && field < row.size() ? row.at(field) : none;
    }

    QStringList m_fields;
    QList<QVariantList> m_rows;
    qsizetype m_row = -1;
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

// ------------------------------------------------------------------------------------------------ PostgreSQL

constexpr Oid PgBool = 16, PgBytea = 17, PgInt8 = 20, PgInt2 = 21, PgInt4 = 23, PgOid = 26, PgFloat4 = 700,
              PgFloat8 = 701, PgDate = 1082, PgTime = 1083, PgTimestamp = 1114, PgTimestampTz = 1184,
              PgTimeTz = 1266, PgNumeric = 1700;

// The kind the Qt driver gives a field of this type.
QMetaType pgKind(Oid type)
{
    switch (type) {
    case PgBool:
        return QMetaType::fromType<bool>();
    case PgInt8:
        return QMetaType::fromType<qlonglong>();
    case PgInt2:
    case PgInt4:
    case PgOid:
        return QMetaType::fromType<int>();
    case PgNumeric:
    case PgFloat4:
    case PgFloat8:
        return QMetaType::fromType<double>();
    case PgDate:
        return QMetaType::fromType<QDate>();
    case PgTime:
    case PgTimeTz:
        return QMetaType::fromType<QTime>();
    case PgTimestamp:
    case PgTimestampTz:
        return QMetaType::fromType<QDateTime>();
    case PgBytea:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// The whole number written by `count` digits at `at`; -1 where one is not a digit.
int digitsAt(const char *text, int at, int count)
{
    int n = 0;
    for (int i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

// "YYYY-MM-DD" of the first `size` characters; an invalid date where they are not that.
QDate isoDate(const char *text, int size)
{
    if (size != 10 || text[4] != '-' || text[7] != '-')
        return {};
    const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
    return y > 0 && m > 0 && d > 0 ? QDate(y, m, d) : QDate();
}

// A cell as the Qt driver hands it at high precision: an exact number as its text, dates and times read from
// the server's ISO text, a null of the field's kind.
QVariant pgValue(Oid type, const char *text, int size, bool null)
{
    if (null)
        return QVariant(pgKind(type), nullptr);
    const QByteArray bytes = QByteArray::fromRawData(text, size);
    switch (type) {
    case PgBool:
        return text[0] == 't';
    case PgInt8:
        if (text[0] == '-')
            return bytes.toLongLong();
        return bytes.toULongLong();
    case PgInt2:
    case PgInt4:
    case PgOid:
        return bytes.toInt();
    case PgNumeric:
        return QString::fromLatin1(text, size);
    case PgFloat4:
    case PgFloat8: {
        bool ok = false;
        const double d = bytes.toDouble(&ok);
        if (ok)
            return d;
        if (qstricmp(text, "NaN") == 0)
            return qQNaN();
        if (qstricmp(text, "Infinity") == 0)
            return qInf();
        if (qstricmp(text, "-Infinity") == 0)
            return -qInf();
        return QVariant();
    }
    case PgDate:
        // "YYYY-MM-DD" as the server writes a date in ISO style, read in place; anything else (a date before
        // Christ, "infinity") the general way.
        if (const QDate d = isoDate(text, size); d.isValid())
            return d;
        return QDate::fromString(QString::fromLatin1(text, size), Qt::ISODate);
    case PgTime:
    case PgTimeTz:
        return QTime::fromString(QString::fromLatin1(text, size), Qt::ISODate);
    case PgTimestamp:
        // "YYYY-MM-DD HH:MM:SS" read in place, a local time as the general way gives it; fractions of a
        // second and anything else the general way.
        if (size == 19 && text[10] == ' ' && text[13] == ':' && text[16] == ':')
            if (const QDate d = isoDate(text, 10); d.isValid())
                if (const int h = digitsAt(text, 11, 2), m = digitsAt(text, 14, 2), s = digitsAt(text, 17, 2);
                    h >= 0 && m >= 0 && s >= 0)
                    if (const QTime t(h, m, s); t.isValid())
                        return QDateTime(d, t);
        [[fallthrough]];
    case PgTimestampTz:
        return QDateTime::fromString(QString::fromLatin1(text, size), Qt::ISODate).toLocalTime();
    case PgBytea: {
        size_t length = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
        QByteArray out(reinterpret_cast<const char *>(raw), qsizetype(length));
        PQfreemem(raw);
        return out;
    }
    default:
        return QString::fromUtf8(text, size);
    }
}

// Rows of a PostgreSQL result copied out of libpq's results a row at a time: each value followed by a NUL,
// and per cell where its value starts (-1 for NULL) and how long it is.
struct PgChunk
{
    std::vector<char> bytes;
    std::vector<qint32> starts, lengths;
    int fields = 0;
    int rows = 0;
};

// The cells of a PostgreSQL result, whole or a page of it, read from libpq's buffers; or of a chunk, whose
// fields are those of m_result.
class PgRows : public RowCursor
{
public:
    QStringList fields() const override
    {
        QStringList names;
        for (int i = 0, n = m_result ? PQnfields(m_result) : 0; i < n; ++i)
            names << QString::fromUtf8(PQfname(m_result, i));
        return names;
    }
    int indexOf(const QString &field) const override { return indexIn(fields(), field); }
    bool isNull(int field) const override
    {
        return m_chunk ? m_chunk->starts[cell(field)] < 0 : PQgetisnull(m_result, m_row, field) != 0;
    }
    QStringView text(int field) override { return widen(valueOf(field), lengthOf(field), m_scratch); }
    std::optional<qint64> whole(int field) const override
    {
        const Oid type = PQftype(m_result, field);
        if ((type != PgInt8 && type != PgInt2 && type != PgInt4) || isNull(field))
            return std::nullopt;
        return parseWhole(valueOf(field), lengthOf(field));
    }
    bool needsValue(int field) const override
    {
        const Oid type = PQftype(m_result, field);
        return type == PgBool || type == PgDate || type == PgTimestamp || type == PgTimestampTz ||
               type == PgTime;
    }
    QVariant value(int field) override
    {
        const Oid type = PQftype(m_result, field);
        if (type != PgTimestamp && type != PgTimestampTz && type != PgDate)
            return pgValue(type, valueOf(field), lengthOf(field), isNull(field));
        // A list's stamps and dates repeat from row to row (a day's records): each field's last value is
        // kept, as a local date-time is dear to make.
        if (m_lastValues.size() <= size_t(field))
            m_lastValues.resize(size_t(field) + 1);
        LastValue &last = m_lastValues[size_t(field)];
        const bool null = isNull(field);
        const QByteArrayView text(valueOf(field), null ? 0 : lengthOf(field));
        if (last.value.isValid() && last.null == null && text == QByteArrayView(last.text))
            return last.value;
        last.value = pgValue(type, text.data(), int(text.size()), null);
        last.text.resize(text.size()); // keeps its room
        std::copy(text.begin(), text.end(), last.text.begin());
        last.null = null;
        return last.value;
    }

protected:
    // The row's cells as one key: equal keys, equal rows.
    QByteArray rowKey() const
    {
        QByteArray key;
        for (int f = 0, n = PQnfields(m_result); f < n; ++f) {
            const int length = isNull(f) ? -1 : lengthOf(f);
            key.append(reinterpret_cast<const char *>(&length), sizeof length);
            if (length > 0)
                key.append(valueOf(f), length);
        }
        return key;
    }

    const PGresult *m_result = nullptr;
    const PgChunk *m_chunk = nullptr;
    int m_row = -1;

private:
    size_t cell(int field) const { return size_t(m_row) * size_t(m_chunk->fields) + size_t(field); }
    const char *valueOf(int field) const
    {
        if (!m_chunk)
            return PQgetvalue(m_result, m_row, field);
        const qint32 start = m_chunk->starts[cell(field)];
        return start < 0 ? "" : m_chunk->bytes.data() + start;
    }
    int lengthOf(int field) const
    {
        return m_chunk ? m_chunk->lengths[cell(field)] : PQgetlength(m_result, m_row, field);
    }

    struct LastValue
    {
        QByteArray text;
        bool null = false;
        QVariant value;
    };

    QString m_scratch;
    std::vector<LastValue> m_lastValues;
};

// The whole result: the statement runs through the Qt driver (its binding, the program's connection), which
// takes the whole result into the client; the cells are then read from libpq's result.
class PgCursor final : public PgRows
{
public:
    PgCursor(QSqlQuery &&q, const PGresult *result) : m_q(std::move(q))
    {
        m_result = result;
        m_rows = PQntuples(result);
    }

    bool next() override { return ++m_row < m_rows; }
    QString error() const override { return {}; }

private:
    QSqlQuery m_q; // owns the result
    int m_rows = 0;
};

// Long lists on connections of their own. Through the Qt driver a whole result reaches the client before its
// first row can be read, and a result read row by row on the program's connection is cut off by the next
// lookup that connection runs. A long list therefore reads on connections kept for reading lists, in
// read-only transactions, so the program's connection stays free meanwhile.

// The session settings that decide what a statement finds and how the server writes a value as text: a
// reader takes the program connection's own, so its rows read as that connection's would.
const char *const ReaderSettings[] = {"search_path", "DateStyle",          "IntervalStyle",
                                      "TimeZone",    "extra_float_digits", "bytea_output"};

// A bound value as the text of a parameter, which the server reads as it reads the Qt driver's literal for
// the value; nullopt for a kind this road does not bind (the statement then runs the ordinary way). *isNull
// for the values the driver binds as NULL, a null text or date among them.
std::optional<QByteArray> pgParameter(const QVariant &v, bool *isNull)
{
    *isNull = !v.isValid() || v.isNull();
    if (*isNull)
        return QByteArray();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return QByteArray(v.toBool() ? "true" : "false");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        return QByteArray::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        return QByteArray::number(v.toULongLong());
    case QMetaType::QString: {
        const auto *text = static_cast<const QString *>(v.constData());
        *isNull = text->isNull();
        if (text->contains(QChar(0)))
            return std::nullopt;
        return text->toUtf8();
    }
    case QMetaType::QDate:
        *isNull = !v.toDate().isValid();
        return v.toDate().toString(Qt::ISODate).toLatin1();
    default:
        if (v.typeId() == qMetaTypeId<Money>())
            return v.value<Money>().toString().toLatin1();
        return std::nullopt;
    }
}

// The "?" placeholders as PostgreSQL's "$1", "$2"... outside quoted text; nullopt for what this road leaves
// to the driver: named placeholders, dollar quotes, comments, a second statement.
std::optional<QByteArray> numberedPlaceholders(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar after = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
            continue;
        } else if (c == u':' && after == u':') {
            out += QStringLiteral("::");
            ++i;
            continue;
        } else if (c == u':' || c == u'$' || c == u';' || (c == u'-' && after == u'-') ||
                   (c == u'/' && after == u'*')) {
            return std::nullopt;
        }
        out += c;
    }
    if (!quote.isNull())
        return std::nullopt;
    return out.toUtf8();
}

class PgPagedCursor;

// What a list cursor shares with the thread taking in its whole statement on a second reader.
struct WholeRead
{
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<std::unique_ptr<PgChunk>> chunks;
    PGresult *shape = nullptr; // the fields of the rows
    std::optional<bool> snapshotTaken;
    bool sent = false;     // the statement went to the server
    bool done = false;     // every row is in, or the statement failed
    bool finished = false; // and the reader's transaction has ended
    QString error;
    std::atomic<bool> stop = false;   // the rows are no longer wanted
    std::atomic<bool> hungry = false; // the list waits for rows: a chunk part filled is handed over

    ~WholeRead() { PQclear(shape); }

    bool isFinished()
    {
        const std::lock_guard guard(lock);
        return finished;
    }
};

// On its own thread: begins the reader's transaction in the snapshot given, sends the statement and takes in
// its rows as the server sends them, copied out of libpq's result of each row into chunks handed over as each
// fills, or sooner when the list waits for rows: small at first, so the list goes on while the rest arrive.
// Rows no longer wanted are let pass.
void receiveWhole(const std::shared_ptr<WholeRead> &read, PGconn *c, const QByteArray &begin,
                  const QByteArray &sql, const std::vector<std::optional<QByteArray>> &values)
{
    PGresult *begun = PQexec(c, begin.constData());
    bool ok = PQresultStatus(begun) == PGRES_COMMAND_OK;
    PQclear(begun);
    {
        // Sent under the lock, so a list dropped meanwhile either never sends it or cancels it.
        const std::lock_guard guard(read->lock);
        if (ok && !read->stop) {
            std::vector<const char *> bound;
            for (const std::optional<QByteArray> &v : values)
                bound.push_back(v ? v->constData() : nullptr);
            ok = PQsendQueryParams(c, sql.constData(), int(bound.size()), nullptr, bound.data(), nullptr,
                                   nullptr, 0);
            if (ok)
                PQsetSingleRowMode(c);
            read->sent = ok;
        } else {
            ok = false;
        }
        read->snapshotTaken = ok;
    }
    read->arrived.notify_all();

    constexpr int LargestChunk = 4096;
    // Rows enough that handing them over costs little beside filling them in.
    constexpr int HungryChunk = 64;
    int chunkRows = 256;
    std::unique_ptr<PgChunk> chunk;
    size_t rowBytes = 0; // of the chunk before
    QString error;
    const auto handOver = [&] {
        if (!chunk)
            return;
        rowBytes = chunk->bytes.size() / size_t(std::max(1, chunk->rows));
        const std::lock_guard guard(read->lock);
        read->hungry.store(false, std::memory_order_relaxed);
        read->chunks.push_back(std::move(chunk));
        read->arrived.notify_all();
    };
    while (PGresult *r = ok ? PQgetResult(c) : nullptr) {
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_SINGLE_TUPLE && error.isEmpty() && !read->stop.load(std::memory_order_relaxed)) {
            const int fields = PQnfields(r);
            if (!read->shape) {
                const std::lock_guard guard(read->lock);
                read->shape = PQcopyResult(r, PG_COPYRES_ATTRS);
            }
            if (!chunk) {
                const size_t cells = size_t(chunkRows) * size_t(fields);
                chunk = std::make_unique<PgChunk>();
                chunk->fields = fields;
                chunk->bytes.reserve(rowBytes * size_t(chunkRows) + rowBytes * size_t(chunkRows) / 8);
                chunk->starts.reserve(cells);
                chunk->lengths.reserve(cells);
            }
            for (int f = 0; f < fields; ++f) {
                if (PQgetisnull(r, 0, f)) {
                    chunk->starts.push_back(-1);
                    chunk->lengths.push_back(0);
                    continue;
                }
                const int length = PQgetlength(r, 0, f);
                chunk->starts.push_back(qint32(chunk->bytes.size()));
                chunk->lengths.push_back(length);
                const char *value = PQgetvalue(r, 0, f);
                chunk->bytes.insert(chunk->bytes.end(), value, value + length + 1);
            }
            if (++chunk->rows == chunkRows || chunk->bytes.size() > (1u << 30)) {
                handOver();
                chunkRows = std::min(LargestChunk, chunkRows * 4);
            } else if (chunk->rows >= HungryChunk && read->hungry.load(std::memory_order_relaxed)) {
                handOver();
            }
        } else if (status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE && error.isEmpty()) {
            error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        }
        PQclear(r);
    }
    handOver();
    {
        const std::lock_guard guard(read->lock);
        read->error = error;
        read->done = true;
    }
    read->arrived.notify_all();
    // The rows are all in: the server's snapshot is let go of at once.
    if (PQtransactionStatus(c) != PQTRANS_IDLE)
        PQclear(PQexec(c, "ROLLBACK"));
    const std::lock_guard guard(read->lock);
    read->finished = true;
}

// The connections kept for reading lists beside one program connection: a child of its driver, so they end
// with it, the readers of lists still being read among them (their transactions would hold the tables). Each
// reads one list at a time; a list read to its end (or dropped) hands its reader back.
class PgReaders final : public QObject
{
public:
    /// Readers kept for the next list: the two one list reads on.
    static constexpr int KeptIdle = 2;

    static PgReaders *of(const QSqlDatabase &db)
    {
        static const QString name = QStringLiteral("vorantik_list_readers");
        QSqlDriver *driver = db.driver();
        if (auto *found = driver->findChild<PgReaders *>(name, Qt::FindDirectChildrenOnly)) {
            if (found->m_settingsRead)
                return found;
            // The settings could not be read (the connection was being lost, say): asked again now. Such
            // readers never made a connection, so no list is being read through them.
            delete found;
        }
        auto *made = new PgReaders(db, driver);
        made->setObjectName(name);
        return made;
    }

    ~PgReaders() override;

    /// An idle reader, or a new one; nullptr when none can be made.
    PGconn *take()
    {
        reap(false);
        while (!m_idle.isEmpty()) {
            PGconn *c = m_idle.takeLast();
            // The end of its last transaction may still be on its way.
            while (PGresult *r = PQgetResult(c))
                PQclear(r);
            if (PQstatus(c) == CONNECTION_OK && PQtransactionStatus(c) == PQTRANS_IDLE)
                return c;
            PQfinish(c);
        }
        return connect();
    }

    /// A whole reader left to end by itself (taking in the rest of its rows unread, or its statement
    /// cancelled); it is handed back once its thread is done.
    struct Finishing
    {
        std::thread thread;
        PGconn *conn = nullptr;
        PGcancel *cancel = nullptr;
        std::shared_ptr<WholeRead> read;
    };
    void finishLater(Finishing f) { m_finishing.push_back(std::move(f)); }

    void reading(PgPagedCursor *cursor) { m_reading.append(cursor); }
    void doneReading(PgPagedCursor *cursor) { m_reading.removeOne(cursor); }

    /// Keeps a reader whose transaction has ended (or is ending) for the next list; a few at most.
    void giveBack(PGconn *c)
    {
        const PGTransactionStatusType status = PQtransactionStatus(c);
        if (PQstatus(c) == CONNECTION_OK && PQpipelineStatus(c) == PQ_PIPELINE_OFF &&
            (status == PQTRANS_IDLE || status == PQTRANS_ACTIVE) && m_idle.size() < KeptIdle)
            m_idle.append(c);
        else
            PQfinish(c);
    }

private:
    PgReaders(const QSqlDatabase &db, QObject *parent) : QObject(parent)
    {
        m_params = {{"dbname", db.databaseName().toUtf8()},
                    {"user", db.userName().toUtf8()},
                    {"password", db.password().toUtf8()},
                    {"host", db.hostName().toUtf8()},
                    {"port", db.port() > 0 ? QByteArray::number(db.port()) : QByteArray()},
                    {"client_encoding", "UTF8"}};
        QStringList asked;
        for (const char *setting : ReaderSettings)
            asked << QStringLiteral("current_setting('%1')").arg(QLatin1String(setting));
        QSqlQuery q(db);
        if (q.exec("SELECT " + asked.join(", ") + ", pg_backend_pid()") && q.next()) {
            for (int i = 0; i < int(std::size(ReaderSettings)); ++i)
                m_settings.append({ReaderSettings[i], q.value(i).toString().toUtf8()});
            // Named after the session it reads for, so the server's list of sessions tells them apart.
            m_params.append({"application_name", "VORANTIK list reader for " +
                                                     q.value(int(std::size(ReaderSettings))).toByteArray()});
        }
        // Options given to the driver are its own text; a reader without them might not reach the server.
        m_settingsRead = m_settings.size() == qsizetype(std::size(ReaderSettings));
        m_usable = db.connectOptions().isEmpty() && m_settingsRead;
    }

    // Hands back the whole readers whose threads are done; with `all`, waits for the others too, their
    // statements cancelled, and ends their connections.
    void reap(bool all)
    {
        for (auto f = m_finishing.begin(); f != m_finishing.end();) {
            const bool finished = f->read->isFinished();
            if (!finished && !all) {
                ++f;
                continue;
            }
            if (!finished && f->cancel) {
                char why[256];
                PQcancel(f->cancel, why, int(sizeof why));
            }
            f->thread.join();
            PQfreeCancel(f->cancel);
            if (all)
                PQfinish(f->conn);
            else
                giveBack(f->conn);
            f = m_finishing.erase(f);
        }
    }

    PGconn *connect()
    {
        if (!m_usable)
            return nullptr;
        std::vector<const char *> keys, values;
        for (const auto &[key, value] : std::as_const(m_params))
            if (!value.isEmpty()) {
                keys.push_back(key.constData());
                values.push_back(value.constData());
            }
        keys.push_back(nullptr);
        values.push_back(nullptr);
        PGconn *c = PQconnectdbParams(keys.data(), values.data(), 0);
        if (PQstatus(c) != CONNECTION_OK) {
            PQfinish(c);
            return nullptr;
        }
        QByteArray sql = "SELECT ";
        std::vector<const char *> bound;
        for (int i = 0; i < int(m_settings.size()); ++i) {
            sql += (i ? ", set_config($" : "set_config($") + QByteArray::number(2 * i + 1) + ", $" +
                   QByteArray::number(2 * i + 2) + ", false)";
            bound.push_back(m_settings.at(i).first.constData());
            bound.push_back(m_settings.at(i).second.constData());
        }
        PGresult *r =
            PQexecParams(c, sql.constData(), int(bound.size()), nullptr, bound.data(), nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (!ok) {
            PQfinish(c);
            return nullptr;
        }
        return c;
    }

    QList<QPair<QByteArray, QByteArray>> m_params;
    QList<QPair<QByteArray, QByteArray>> m_settings;
    QList<PGconn *> m_idle;
    QList<PgPagedCursor *> m_reading;
    std::vector<Finishing> m_finishing;
    bool m_settingsRead = false;
    bool m_usable = false;
};

// A long list's rows come two ways at once, both reading one snapshot of the database. A cursor planned for
// its first rows gives the first page at once; beside it a second reader runs the statement whole, planned
// for all its rows (the server may share such a statement among several processes, which it never does for a
// cursor), and the list goes on from that result, passing over the rows the first page gave. Without a second
// reader the cursor gives every row, a page at a time.
class PgPagedCursor final : public PgRows
{
public:
    PgPagedCursor(PgReaders *readers, PGconn *conn) : m_readers(readers), m_conn(conn)
    {
        readers->reading(this);
    }
    ~PgPagedCursor() override
    {
        dropWhole(Stop::Cancel);
        endPaging();
        dropPage();
        if (m_readers)
            m_readers->doneReading(this);
    }

    /// The program's connection is going: the rest of the list is not read.
    void abandon()
    {
        dropPage();
        if (m_receiving.joinable()) {
            stopWhole(Stop::Cancel);
            m_receiving.join();
            PQfreeCancel(std::exchange(m_cancel, nullptr));
        }
        for (PGconn **c : {&m_conn, &m_whole}) {
            PQfinish(*c);
            *c = nullptr;
        }
        m_asked = false;
        m_pageFull = false;
        m_error = QStringLiteral("The database connection is not open.");
    }

    /// Declares the cursor and reads its first page; false when the server refused either (the statement is
    /// then run the ordinary way, which says why).
    ///
    /// One round trip: the paging transaction is begun (its snapshot exported where the rest is to come from
    /// the statement run whole beside it), the cursor declared and its first page fetched, in one pipeline.
    /// The snapshot's name is flushed back first, so the whole statement goes to the second reader while the
    /// server still plans the cursor.
    bool start(const QByteArray &sql, const std::vector<const char *> &values, int firstPage,
               RowCursor::Rest rest)
    {
        m_pageSize = qMax(1, firstPage);
        m_askedRows = m_pageSize;
        const bool beside = rest == RowCursor::Rest::Beside;
        const QByteArray declare = "DECLARE vorantik_rows NO SCROLL CURSOR FOR " + sql;
        const auto send = [this](const QByteArray &statement, const std::vector<const char *> &bound) {
            return PQsendQueryParams(m_conn, statement.constData(), int(bound.size()), nullptr, bound.data(),
                                     nullptr, nullptr, 0) == 1;
        };
        if (!PQenterPipelineMode(m_conn))
            return false;
        bool sent = send("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", {});
        if (beside)
            sent = sent && send("SELECT pg_export_snapshot()", {}) && PQsendFlushRequest(m_conn);
        sent = sent && send(declare, values) && send(fetchStatement(), {}) && PQpipelineSync(m_conn);
        // Each statement's result (begin, [snapshot,] declare, fetch), then the end of the pipeline.
        std::array<PGresult *, 4> results{};
        const size_t count = beside ? 4 : 3;
        bool orderly = sent;
        // The transaction's start and the snapshot's name first: the name starts the whole statement.
        const size_t early = count - 2;
        if (orderly && takeResults(results, 0, early, orderly) && beside &&
            PQresultStatus(results[1]) == PGRES_TUPLES_OK && PQntuples(results[1]) == 1)
            startWhole(QByteArray(PQgetvalue(results[1], 0, 0)), sql, values);
        // Once the whole statement runs beside it, the cursor's first page races it: a cursor planned for its
        // first rows can take longer than the statement planned for all of them (a few rows found among
        // many), and then the list takes the whole statement's rows alone.
        if (orderly && !takeResults(results, early, count, orderly)) {
            for (PGresult *r : results)
                PQclear(r);
            abandonPaging();
            m_pageFull = true;
            return wholeRuns();
        }
        if (orderly) {
            PGresult *sync = PQgetResult(m_conn);
            orderly = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
            PQclear(sync);
        }
        orderly = PQexitPipelineMode(m_conn) && orderly;
        const auto status = [&](size_t i) { return PQresultStatus(results[i]); };
        PGresult *page = nullptr;
        bool ok = false;
        if (orderly && beside && status(0) == PGRES_COMMAND_OK && status(1) != PGRES_TUPLES_OK) {
            // No snapshot to share (the server would not export it): the cursor gives every row.
            PQclear(PQexec(m_conn, "ROLLBACK"));
            PGresult *r = PQexec(m_conn, "BEGIN READ ONLY");
            ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            if (ok) {
                r = PQexecParams(m_conn, declare.constData(), int(values.size()), nullptr, values.data(),
                                 nullptr, nullptr, 0);
                ok = PQresultStatus(r) == PGRES_COMMAND_OK;
                PQclear(r);
            }
            ok = ok && receive();
        } else if (orderly && status(0) == PGRES_COMMAND_OK && status(count - 2) == PGRES_COMMAND_OK &&
                   status(count - 1) == PGRES_TUPLES_OK) {
            page = std::exchange(results[count - 1], nullptr);
            ok = true;
        }
        for (PGresult *r : results)
            PQclear(r);
        if (page)
            took(page);
        if (!ok) {
            dropWhole(Stop::Cancel);
            return false;
        }
        if (!m_pageFull)
            dropWhole(Stop::LetFinish); // the first page holds every row
        else if (wholeRuns())
            endPaging(); // the rest comes from the whole statement
        else if (!m_asked)
            askOn();
        return true;
    }

    bool next() override
    {
        while (true) {
            if (m_page || m_chunk) {
                const int rows = rowsInHand();
                while (++m_row < rows) {
                    if (m_passing > 0 && passOver())
                        continue;
                    // The next page comes into the client while this one is read.
                    if (m_asked && (m_row & 255) == 0)
                        PQconsumeInput(m_conn);
                    return true;
                }
            }
            if (m_whole) {
                if (!m_onWhole)
                    goOnWhole();
                dropPage();
                if (!takeChunk())
                    return false;
                continue;
            }
            const bool more = m_pageFull && m_conn;
            dropPage();
            if (!more || !receive())
                return false;
        }
    }

    bool waiting(const QDeadlineTimer &until) override
    {
        if (!m_whole || m_row + 1 < rowsInHand())
            return false;
        std::unique_lock lock(m_read->lock);
        const auto in = [this] { return !m_read->chunks.empty() || m_read->done; };
        if (!in())
            m_read->hungry.store(true, std::memory_order_relaxed);
        if (until.isForever()) {
            m_read->arrived.wait(lock, in);
            return false;
        }
        return !m_read->arrived.wait_for(
            lock, std::chrono::milliseconds(std::max<qint64>(0, until.remainingTime())), in);
    }

    QString error() const override { return m_error; }

private:
    // Sends the whole statement on a second reader in the paging transaction's snapshot. Its transaction is
    // begun on the receiving thread, so the cursor's first page is read meanwhile; the paging transaction
    // stays open until the snapshot is taken (or refused: the list is then paged). Without a reader the list
    // is paged.
    void startWhole(const QByteArray &snapshot, const QByteArray &sql,
                    const std::vector<const char *> &values)
    {
        if (!m_readers || !(m_whole = m_readers->take()))
            return;
        char *quoted = PQescapeLiteral(m_whole, snapshot.constData(), size_t(snapshot.size()));
        if (!quoted) {
            handBack(std::exchange(m_whole, nullptr));
            return;
        }
        QByteArray begin = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; SET TRANSACTION SNAPSHOT ";
        begin += quoted;
        PQfreemem(quoted);
        // The values are copied: the thread may send them after the caller's have gone.
        std::vector<std::optional<QByteArray>> copied;
        for (const char *v : values)
            copied.push_back(v ? std::optional(QByteArray(v)) : std::nullopt);
        m_read = std::make_shared<WholeRead>();
        m_cancel = PQgetCancel(m_whole);
        m_receiving = std::thread(receiveWhole, m_read, m_whole, begin, sql, std::move(copied));
    }

    // Takes the pipeline's results from `from` up to `to`, each with its end, as they arrive; while a whole
    // statement runs beside, false when it has given every row first (its rows are then the list's). True
    // once the results are all in, or when the pipeline broke (`orderly` then says). A whole statement that
    // failed, found no row or could not take the snapshot leaves the race to the cursor.
    bool takeResults(std::array<PGresult *, 4> &results, size_t from, size_t to, bool &orderly)
    {
        const auto wholeDone = [this] {
            if (!m_whole)
                return false;
            const std::lock_guard guard(m_read->lock);
            if (!m_read->done || !m_read->error.isEmpty() || !m_read->snapshotTaken.value_or(false) ||
                !m_read->shape)
                return false;
            m_result = m_read->shape;
            return true;
        };
        size_t i = from;
        bool ended = true; // the result before results[i] has been followed by its end
        while (true) {
            if (!PQconsumeInput(m_conn)) {
                orderly = false;
                return true;
            }
            while ((i < to || !ended) && !PQisBusy(m_conn)) {
                PGresult *r = PQgetResult(m_conn);
                if (ended) {
                    if (!r) {
                        orderly = false;
                        return true;
                    }
                    results[i++] = r;
                    ended = false;
                } else if (r) {
                    PQclear(r);
                } else {
                    ended = true;
                }
            }
            if (i == to && ended)
                return true;
            if (wholeDone())
                return false;
            // The whole reader says nothing on this socket: while it runs, it is looked at each millisecond.
            pollfd watched{PQsocket(m_conn), POLLIN, 0};
            poll(&watched, 1, m_whole ? 1 : -1);
        }
    }

    // Leaves the paging transaction with its pipeline still running: a thread of its own takes in the rest of
    // its results and ends it, and the reader is handed back once done (the program's connection going
    // cancels it).
    void abandonPaging()
    {
        PGconn *c = std::exchange(m_conn, nullptr);
        auto state = std::make_shared<WholeRead>();
        PGcancel *cancel = PQgetCancel(c);
        std::thread drain([state, c] {
            // One end (a null) after each statement's results; two in a row: nothing more is coming.
            int ends = 0;
            while (PQstatus(c) == CONNECTION_OK && ends < 2) {
                PGresult *r = PQgetResult(c);
                ends = r ? 0 : ends + 1;
                const bool synced = r && PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (synced)
                    break;
            }
            PQexitPipelineMode(c);
            if (PQtransactionStatus(c) != PQTRANS_IDLE)
                PQclear(PQexec(c, "ROLLBACK"));
            const std::lock_guard guard(state->lock);
            state->finished = true;
        });
        if (m_readers) {
            m_readers->finishLater({std::move(drain), c, cancel, state});
            return;
        }
        drain.join();
        PQfreeCancel(cancel);
        PQfinish(c);
    }

    // Whether the whole reader took the paging transaction's snapshot and runs the statement, waited for; a
    // reader that could not is let go of.
    bool wholeRuns()
    {
        if (!m_whole)
            return false;
        bool ok;
        {
            std::unique_lock lock(m_read->lock);
            m_read->arrived.wait(lock, [this] { return m_read->snapshotTaken.has_value(); });
            ok = *m_read->snapshotTaken;
        }
        if (!ok)
            dropWhole(Stop::LetFinish);
        return ok;
    }

    // Leaves the first page for the whole statement's rows, which pass over the rows that page gave, as many
    // of each as it gave (rows equal in the list's order may come in another order).
    void goOnWhole()
    {
        m_onWhole = true;
        const int rows = rowsInHand();
        for (m_row = 0; m_row < rows; ++m_row)
            ++m_given[rowKey()];
        m_passing = rows;
    }

    // The next rows of the whole statement, waited for; false at their end or on a failure.
    bool takeChunk()
    {
        std::unique_lock lock(m_read->lock);
        if (m_read->chunks.empty() && !m_read->done)
            m_read->hungry.store(true, std::memory_order_relaxed);
        m_read->arrived.wait(lock, [this] { return !m_read->chunks.empty() || m_read->done; });
        if (m_read->chunks.empty()) {
            m_error = m_read->error;
            lock.unlock();
            dropWhole(Stop::LetFinish);
            return false;
        }
        m_current = std::move(m_read->chunks.front());
        m_read->chunks.pop_front();
        m_chunk = m_current.get();
        m_result = m_read->shape;
        m_row = -1;
        return true;
    }

    // Whether the row at m_row was given already (and is now accounted for).
    bool passOver()
    {
        const auto found = m_given.find(rowKey());
        if (found == m_given.end())
            return false;
        if (--found.value() == 0)
            m_given.erase(found);
        if (--m_passing == 0)
            m_given.clear();
        return true;
    }

    QByteArray fetchStatement() const
    {
        return "FETCH " + QByteArray::number(m_pageSize) + " FROM vorantik_rows";
    }

    // Asks for the next page without waiting for it.
    bool ask()
    {
        if (!PQsendQuery(m_conn, fetchStatement().constData())) {
            m_error = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
            return false;
        }
        m_asked = true;
        m_askedRows = m_pageSize;
        return true;
    }

    // Asks for the next page, larger: a long list takes few round trips while its first rows come at once.
    void askOn()
    {
        constexpr int LargestPage = 8192;
        m_pageSize = std::min(LargestPage, m_pageSize * 4);
        ask();
    }

    // Waits for the page asked for, and (when paging alone) asks for the one after it before this one is
    // read.
    bool receive()
    {
        if (!m_asked && !ask())
            return false;
        m_asked = false;
        PGresult *r = PQgetResult(m_conn);
        while (PGresult *extra = PQgetResult(m_conn))
            PQclear(extra);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            m_error = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(m_conn)).trimmed();
            PQclear(r);
            return false;
        }
        took(r);
        if (m_pageFull && !m_whole)
            askOn();
        return true;
    }

    void took(PGresult *page)
    {
        m_page = page;
        m_result = page;
        m_row = -1;
        m_pageFull = PQntuples(page) == m_askedRows;
    }

    // Ends the paging transaction, which closes the cursor however far it was read, and hands its reader
    // back; the page in hand stays.
    void endPaging()
    {
        if (!m_conn)
            return;
        if (std::exchange(m_asked, false))
            while (PGresult *r = PQgetResult(m_conn))
                PQclear(r);
        rollBack(std::exchange(m_conn, nullptr));
    }

    enum class Stop
    {
        LetFinish,
        Cancel
    };

    // Tells the whole reader its rows are no longer wanted; with Stop::Cancel, a statement still running on
    // the server is cancelled.
    void stopWhole(Stop how)
    {
        bool running = false;
        {
            const std::lock_guard guard(m_read->lock);
            m_read->stop = true;
            running = m_read->sent && !m_read->done;
            m_read->chunks.clear();
        }
        if (running && how == Stop::Cancel && m_cancel) {
            char why[256];
            PQcancel(m_cancel, why, int(sizeof why));
        }
    }

    // Lets go of the whole reader: its thread ends the reader's transaction by itself and hands it back,
    // without the list waiting for it.
    void dropWhole(Stop how)
    {
        if (!m_whole)
            return;
        stopWhole(how);
        if (m_readers) {
            m_readers->finishLater({std::move(m_receiving), std::exchange(m_whole, nullptr),
                                    std::exchange(m_cancel, nullptr), m_read});
            return;
        }
        m_receiving.join();
        PQfreeCancel(std::exchange(m_cancel, nullptr));
        PQfinish(std::exchange(m_whole, nullptr));
    }

    // Ends a reader's transaction and hands it back without waiting for the server's answer, which is taken
    // in when the reader is next taken.
    void rollBack(PGconn *c)
    {
        if (PQtransactionStatus(c) != PQTRANS_IDLE && !PQsendQuery(c, "ROLLBACK")) {
            PQfinish(c);
            return;
        }
        handBack(c);
    }

    void handBack(PGconn *c)
    {
        if (m_readers)
            m_readers->giveBack(c);
        else
            PQfinish(c);
    }

    void dropPage()
    {
        PQclear(m_page);
        m_page = nullptr;
        m_current.reset();
        m_chunk = nullptr;
        m_result = nullptr;
        m_row = -1;
    }

    int rowsInHand() const { return m_chunk ? m_chunk->rows : m_page ? PQntuples(m_page) : 0; }

    QPointer<PgReaders> m_readers;
    PGconn *m_conn;                     // the paging reader, until the paging ends
    PGconn *m_whole = nullptr;          // the reader of the whole statement, until its rows are in
    PGresult *m_page = nullptr;         // the page being read
    std::unique_ptr<PgChunk> m_current; // or the chunk of the whole statement's rows
    QHash<QByteArray, int> m_given;
    int m_passing = 0; // rows given that the whole statement's rows have still to pass over
    int m_pageSize = 0;
    int m_askedRows = 0;
    bool m_asked = false;
    bool m_pageFull = false;
    bool m_onWhole = false;
    QString m_error;

    // The whole statement's reader.
    std::shared_ptr<WholeRead> m_read; // shared with its thread; kept while its rows are read
    std::thread m_receiving;
    PGcancel *m_cancel = nullptr;
};

PgReaders::~PgReaders()
{
    for (PgPagedCursor *cursor : std::as_const(m_reading))
        cursor->abandon();
    reap(true);
    for (PGconn *c : std::as_const(m_idle))
        PQfinish(c);
}

// The statement through a cursor on a reader, or nullptr when it is to run the ordinary way: a statement this
// road does not bind, no reader to be had, or one the server refused (the ordinary way then says why).
std::unique_ptr<RowCursor> pagedRows(const QSqlDatabase &db, const SqlStatement &statement, int firstPage,
                                     RowCursor::Rest rest)
{
    // A query, made by the program; a cursor refuses one that would write.
    const QString query = statement.sql.trimmed();
    if (!query.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
        !query.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive))
        return nullptr;
    const std::optional<QByteArray> sql = numberedPlaceholders(statement.sql);
    if (!sql)
        return nullptr;
    std::vector<QByteArray> texts;
    std::vector<bool> nulls;
    for (const QVariant &v : statement.values) {
        bool isNull = false;
        const std::optional<QByteArray> text = pgParameter(v, &isNull);
        if (!text)
            return nullptr;
        texts.push_back(*text);
        nulls.push_back(isNull);
    }
    std::vector<const char *> values;
    for (size_t i = 0; i < texts.size(); ++i)
        values.push_back(nulls.at(i) ? nullptr : texts.at(i).constData());
    PgReaders *readers = PgReaders::of(db);
    // Readers kept idle may have lost their server meanwhile (a restart): each is tried, then a new one.
    for (int attempt = 0; attempt <= PgReaders::KeptIdle; ++attempt) {
        PGconn *conn = readers->take();
        if (!conn)
            return nullptr;
        auto cursor = std::make_unique<PgPagedCursor>(readers, conn);
        if (cursor->start(*sql, values, firstPage, rest))
            return cursor;
        if (PQstatus(conn) == CONNECTION_OK)
            return nullptr;
    }
    return nullptr;
}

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

std::unique_ptr<RowCursor> RowCursor::openInPages(const QSqlDatabase &db, const SqlStatement &statement,
                                                  int firstPage, Rest rest)
{
    // Rows the program's connection wrote in a transaction still open are not yet there for a reader.
    if (db.isOpen() && db.driverName() == QLatin1String("QPSQL") && !Db::inTransaction(db))
        if (auto rows = pagedRows(db, statement, firstPage, rest))
            return rows;
    return open(db, statement);
}

std::unique_ptr<RowCursor> RowCursor::ofValues(const QStringList &fields, const QList<QVariantList> &rows)
{
    return std::make_unique<ValuesCursor>(fields, rows);
}

std::unique_ptr<RowCursor> RowCursor::over(QSqlQuery &&query)
{
    return std::make_unique<QueryCursor>(std::move(query));
}

std::unique_ptr<RowCursor> RowCursor::reading(QSqlQuery &query)
{
    return std::make_unique<QueryCursor>(&query);
}
