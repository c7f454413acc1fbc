#include "core/rowcursor.h"

#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>
#include <charconv>
#include <libpq-fe.h>
#include <limits>
#include <malloc.h>
#include <poll.h>
#include <sqlite3.h>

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

// The cells of a PostgreSQL result, whole or a page of it, read from libpq's buffers.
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
    bool isNull(int field) const override { return PQgetisnull(m_result, m_row, field) != 0; }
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
    const PGresult *m_result = nullptr;
    int m_row = -1;

private:
    const char *valueOf(int field) const { return PQgetvalue(m_result, m_row, field); }
    int lengthOf(int field) const { return PQgetlength(m_result, m_row, field); }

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

// Long lists on a session of their own. Through the Qt driver a whole result reaches the client before its
// first row can be read, and a result read row by row on the program's connection is cut off by the next
// lookup that connection runs. A long list therefore reads on a session kept for reading lists, in a
// read-only transaction, so the program's connection stays free meanwhile.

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

class PgListCursor;

// The reader sessions of one program connection: a child of its driver, so they end with it, the lists still
// being read through them among them (their transactions would hold the tables). A reader reads one list at a
// time; one is kept for the next list, and a list opened while another is still read gets one of its own,
// ended once that list is read.
class PgReaders final : public QObject
{
public:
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

    /// The kept reader, or a new one; nullptr when none can be made.
    PGconn *take()
    {
        if (PGconn *c = std::exchange(m_idle, nullptr)) {
            // The end of its last transaction may still be on its way.
            while (PGresult *r = PQgetResult(c))
                PQclear(r);
            if (PQstatus(c) == CONNECTION_OK && PQtransactionStatus(c) == PQTRANS_IDLE)
                return c;
            PQfinish(c);
        }
        return connect();
    }

    /// Keeps a reader whose transaction has ended (or is ending) for the next list, when none is kept yet.
    void giveBack(PGconn *c)
    {
        const PGTransactionStatusType status = PQtransactionStatus(c);
        if (!m_idle && PQstatus(c) == CONNECTION_OK && PQpipelineStatus(c) == PQ_PIPELINE_OFF &&
            (status == PQTRANS_IDLE || status == PQTRANS_ACTIVE))
            m_idle = c;
        else
            PQfinish(c);
    }

    void reading(PgListCursor *cursor) { m_reading.append(cursor); }
    void doneReading(PgListCursor *cursor) { m_reading.removeOne(cursor); }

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
    PGconn *m_idle = nullptr;
    QList<PgListCursor *> m_reading;
    bool m_settingsRead = false;
    bool m_usable = false;
};

// A long list on a reader: a cursor in a read-only transaction, declared with its first page fetched in the
// same round trip, then read in fetches that grow four times over up to LargestPage rows. Each fetch is asked
// for as the page before it arrives, so the server makes the next page while the grid takes this one.
//
// A cursor is planned for its first rows and never with the server's parallel workers: for some lists that
// gives the first page at once and the rest much slower than the statement alone would. A list read
// FirstPageThenAll takes its first page from the cursor and then runs the statement itself on the reader,
// in the same transaction, its rows arriving one by one while the grid shows the first page. Its
// first rows are those the first page showed, give or take rows whose sort keys tie at the page's end: rows
// of the first page are passed over once each when the statement brings them, so every row shows once.
class PgListCursor final : public PgRows
{
public:
    PgListCursor(PgReaders *readers, PGconn *conn) : m_readers(readers), m_conn(conn)
    {
        readers->reading(this);
    }
    ~PgListCursor() override
    {
        endReading();
        PQclear(m_page);
        if (m_readers)
            m_readers->doneReading(this);
    }

    /// The program's connection is going: the rest of the list is not read.
    void abandon()
    {
        PQfinish(std::exchange(m_conn, nullptr));
        PQclear(std::exchange(m_page, nullptr));
        m_result = nullptr;
        m_asked = 0;
        m_error = QStringLiteral("The database connection is not open.");
    }

    /// Begins the transaction, declares the cursor(s) and fetches the first page, in one pipeline; false when
    /// the server refused any of it (the statement is then run the ordinary way, which says why).
    bool start(const QByteArray &sql, const std::vector<const char *> &values, int firstPage,
               RowCursor::Plan plan)
    {
        if (plan == RowCursor::Plan::FirstPageThenAll) {
            m_restSql = sql;
            for (const char *v : values)
                m_restValues.push_back(v ? std::optional<QByteArray>(v) : std::nullopt);
        }
        m_pageSize = qMax(1, firstPage);
        const QByteArray declare = " NO SCROLL CURSOR FOR " + sql;
        // A cursor is costed as if every row were read, so a long list passes the server's threshold for
        // compiling its expressions, which costs its first page 50-100 ms and pays nothing back over the
        // rest.
        QList<QByteArray> statements{"BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY",
                                     "SET LOCAL jit = off"};
        if (plan == RowCursor::Plan::AllRows)
            statements << "SET LOCAL cursor_tuple_fraction = 1";
        statements << QByteArray("DECLARE ") + Cursor + declare;
        statements << fetchStatement();
        const auto bound = [&](int i) { return statements.at(i).startsWith("DECLARE"); };
        bool sent = PQenterPipelineMode(m_conn) == 1;
        for (int i = 0; sent && i < statements.size(); ++i)
            sent = PQsendQueryParams(m_conn, statements.at(i).constData(), bound(i) ? int(values.size()) : 0,
                                     nullptr, bound(i) ? values.data() : nullptr, nullptr, nullptr, 0) == 1;
        sent = sent && PQpipelineSync(m_conn) == 1;
        // Each statement's result followed by a null, then the pipeline's end.
        bool ok = sent;
        PGresult *page = nullptr;
        for (int i = 0; sent && i < statements.size(); ++i) {
            PGresult *r = PQgetResult(m_conn);
            const bool fetch = i + 1 == statements.size();
            ok = ok && PQresultStatus(r) == (fetch ? PGRES_TUPLES_OK : PGRES_COMMAND_OK);
            if (fetch && ok)
                page = r;
            else
                PQclear(r);
            while (PGresult *extra = PQgetResult(m_conn))
                PQclear(extra);
        }
        if (sent) {
            PGresult *sync = PQgetResult(m_conn);
            ok = ok && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
            PQclear(sync);
        }
        ok = PQexitPipelineMode(m_conn) == 1 && ok;
        if (!ok) {
            PQclear(page);
            return false;
        }
        took(page);
        return true;
    }

    bool next() override
    {
        while (true) {
            if (m_page && ++m_row < PQntuples(m_page)) {
                // The next page comes into the client while this one is read (a row of the statement's
                // result comes by itself).
                if (m_asked && !m_restComing && (m_row & 255) == 0)
                    PQconsumeInput(m_conn);
                if (m_pageIsRest && !m_shown.isEmpty() && passedOver())
                    continue;
                return true;
            }
            PQclear(std::exchange(m_page, nullptr));
            m_result = nullptr;
            if (!m_asked || !receive())
                return false;
        }
    }

    bool waiting(const QDeadlineTimer &until) override
    {
        if (!m_asked || (m_page && m_row + 1 < PQntuples(m_page)))
            return false;
        // A result that has come in whole (a row of the statement's result, say) is there to read; taking in
        // more first would move what is still to be read in libpq's buffer, a row at a time.
        if (!PQisBusy(m_conn))
            return false;
        // libpq takes in one socket read a call: everything the server has sent is taken before the reader
        // comes back later, or a page of megabytes would arrive a few kilobytes a slice.
        while (PQconsumeInput(m_conn) && PQisBusy(m_conn)) {
            const qint64 left = until.isForever() ? -1 : until.remainingTime();
            pollfd watched{PQsocket(m_conn), POLLIN, 0};
            if (poll(&watched, 1, int(qMin<qint64>(left, std::numeric_limits<int>::max()))) == 0 && left == 0)
                return true;
        }
        return false;
    }

    QString error() const override { return m_error; }

private:
    static constexpr int LargestPage = 8192;
    static constexpr const char *Cursor = "vorantik_rows";

    QByteArray fetchStatement() const
    {
        return "FETCH " + QByteArray::number(m_pageSize) + " FROM " + Cursor;
    }

    // A row's cells as one key: equal keys are rows no one can tell apart.
    QByteArray rowKey(int row) const
    {
        QByteArray key;
        for (int f = 0, n = PQnfields(m_page); f < n; ++f) {
            const int length = PQgetisnull(m_page, row, f) ? -1 : PQgetlength(m_page, row, f);
            key.append(reinterpret_cast<const char *>(&length), sizeof length);
            if (length > 0)
                key.append(PQgetvalue(m_page, row, f), length);
        }
        return key;
    }

    // True for a row of the second cursor that the first page showed already (each shown row once).
    bool passedOver()
    {
        const auto shown = m_shown.find(rowKey(m_row));
        if (shown == m_shown.end())
            return false;
        if (--*shown == 0)
            m_shown.erase(shown);
        return true;
    }

    // Takes a page: a short one is the last, and the reader is let go at once; after a full one the next,
    // larger, is asked for before this one is read. After the first page of a list read FirstPageThenAll,
    // the statement itself is asked for: its result, the last page, first brings again the rows of that page.
    void took(PGresult *page)
    {
        m_page = page;
        m_result = page;
        m_row = -1;
        m_pageIsRest = m_restComing;
        if (m_restComing)
            return; // a row of the statement's result; the rest follow
        if (PQntuples(page) < m_pageSize) {
            endReading();
            return;
        }
        bool sent = false;
        if (!m_restSql.isEmpty()) {
            for (int r = 0, n = PQntuples(page); r < n; ++r)
                ++m_shown[rowKey(r)];
            std::vector<const char *> values;
            for (const std::optional<QByteArray> &v : m_restValues)
                values.push_back(v ? v->constData() : nullptr);
            sent = PQsendQueryParams(m_conn, m_restSql.constData(), int(values.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0) == 1;
            // Row by row: the grid fills while the server still sends, rather than after the whole result
            // has come in (the server's own sort is done by the first row either way).
            if (sent)
                PQsetSingleRowMode(m_conn);
            m_restSql.clear();
            m_restComing = true;
        } else {
            m_pageSize = std::min(LargestPage, m_pageSize * 4);
            sent = PQsendQuery(m_conn, fetchStatement().constData()) == 1;
        }
        if (sent) {
            m_asked = m_pageSize;
        } else {
            m_error = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
            endReading();
        }
    }

    // Waits for the page asked for, or the statement's next row; false at the statement's end, or (error()
    // says why) when the server could not give it.
    bool receive()
    {
        PGresult *r = PQgetResult(m_conn);
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_SINGLE_TUPLE) {
            took(r);
            return true;
        }
        m_asked = 0;
        while (PGresult *extra = PQgetResult(m_conn))
            PQclear(extra);
        if (status != PGRES_TUPLES_OK) {
            m_error = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(m_conn)).trimmed();
            PQclear(r);
            endReading();
            return false;
        }
        if (std::exchange(m_restComing, false)) {
            // The statement's end: no row, or all of them should the server not send them one by one.
            endReading();
            if (PQntuples(r) == 0) {
                PQclear(r);
                return false;
            }
            m_page = r;
            m_result = r;
            m_row = -1;
            m_pageIsRest = true;
            return true;
        }
        took(r);
        return true;
    }

    // Ends the transaction, which closes the cursor however far it was read, and hands the reader back
    // without waiting for the server's answer (taken in when the reader is next taken). A fetch still being
    // made is cancelled first: a list dropped does not wait for rows no one will read.
    void endReading()
    {
        PGconn *c = std::exchange(m_conn, nullptr);
        if (!c)
            return;
        if (std::exchange(m_asked, 0)) {
            if (PQconsumeInput(c) && PQisBusy(c))
                if (PGcancel *cancel = PQgetCancel(c)) {
                    char why[256];
                    PQcancel(cancel, why, int(sizeof why));
                    PQfreeCancel(cancel);
                }
            while (PGresult *r = PQgetResult(c))
                PQclear(r);
        }
        if (PQtransactionStatus(c) != PQTRANS_IDLE && PQsendQuery(c, "ROLLBACK") != 1) {
            PQfinish(c);
            return;
        }
        if (m_readers)
            m_readers->giveBack(c);
        else
            PQfinish(c);
    }

    QPointer<PgReaders> m_readers;
    PGconn *m_conn;             // the reader, until the list is read or dropped
    PGresult *m_page = nullptr; // the page being read
    int m_pageSize = 0;         // of the page asked for last
    int m_asked = 0;            // rows of the page asked for and not yet taken
    QByteArray m_restSql;       // FirstPageThenAll: the statement asked for after the first page
    std::vector<std::optional<QByteArray>> m_restValues; // and its values
    bool m_restComing = false;                           // the statement's rows are coming, one result each
    bool m_pageIsRest = false;                           // the page being read is one of them
    QHash<QByteArray, int> m_shown; // rows of the first page the statement has yet to bring
    QString m_error;
};

PgReaders::~PgReaders()
{
    for (PgListCursor *cursor : std::as_const(m_reading))
        cursor->abandon();
    PQfinish(m_idle);
}

// The statement through a cursor on a reader, or nullptr when it is to run the ordinary way: a statement this
// road does not bind, no reader to be had, or one the server refused (the ordinary way then says why).
std::unique_ptr<RowCursor> pagedRows(const QSqlDatabase &db, const SqlStatement &statement, int firstPage,
                                     RowCursor::Plan plan)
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
    // The kept reader may have lost its server meanwhile (a restart): then a new one is tried.
    for (int attempt = 0; attempt < 2; ++attempt) {
        PGconn *conn = readers->take();
        if (!conn)
            return nullptr;
        auto cursor = std::make_unique<PgListCursor>(readers, conn);
        if (cursor->start(*sql, values, firstPage, plan))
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

// The statement's rows on the connection itself, read natively where the engine allows.
std::unique_ptr<RowCursor> ownRows(const QSqlDatabase &db, const SqlStatement &statement)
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
        return RowCursor::over(std::move(q));
    }
    return RowCursor::over(run(db, statement, true));
}

} // namespace

std::unique_ptr<RowCursor> RowCursor::open(const QSqlDatabase &db, const SqlStatement &statement)
{
    std::unique_ptr<RowCursor> rows;
    Db::doReconnecting(db, [&] { rows = ownRows(db, statement); });
    return rows;
}

std::unique_ptr<RowCursor> RowCursor::openInPages(const QSqlDatabase &db, const SqlStatement &statement,
                                                  int firstPage, Plan plan)
{
    std::unique_ptr<RowCursor> rows;
    Db::doReconnecting(db, [&] {
        // Rows the program's connection wrote in a transaction still open are not yet there for a reader.
        if (db.isOpen() && db.driverName() == QLatin1String("QPSQL") && !Db::inTransaction(db))
            rows = pagedRows(db, statement, firstPage, plan);
        if (!rows)
            rows = ownRows(db, statement);
    });
    return rows;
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

void RowCursor::releaseMemory(const QSqlDatabase &db)
{
    if (db.isOpen() && Db::isSqlite(db))
        if (auto *handle = nativeHandle<sqlite3>(db.driver()->handle(), "sqlite3*"))
            sqlite3_db_release_memory(handle);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
