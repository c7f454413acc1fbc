// The cells of a PostgreSQL result read from libpq's own buffers: a list's text straight from the result,
// whole numbers from their digits, and only the fields whose text differs from what the Qt driver shows (a
// date, a flag) made into a value, each stamp made once for a run of rows that repeat it. A whole result
// (the statement run through the driver) and a page of a long list read through a reader are read alike.
#include "core/pgrows.h"

#include "core/pgvalue.h"
#include "core/rowcells.h"

using RowCells::indexIn;
using RowCells::parseWhole;
using RowCells::widen;

QStringList PgRows::fields() const
{
    QStringList names;
    for (int i = 0, n = m_result ? PQnfields(m_result) : 0; i < n; ++i)
        names << QString::fromUtf8(PQfname(m_result, i));
    return names;
}

int PgRows::indexOf(const QString &field) const
{
    return indexIn(fields(), field);
}

bool PgRows::isNull(int field) const
{
    return PQgetisnull(m_result, m_row, field) != 0;
}

QStringView PgRows::text(int field)
{
    return widen(valueOf(field), lengthOf(field), m_scratch);
}

std::optional<qint64> PgRows::whole(int field) const
{
    const Oid type = PQftype(m_result, field);
    if ((type != PgInt8 && type != PgInt2 && type != PgInt4) || isNull(field))
        return std::nullopt;
    return parseWhole(valueOf(field), lengthOf(field));
}

bool PgRows::needsValue(int field) const
{
    const Oid type = PQftype(m_result, field);
    return type == PgBool || type == PgDate || type == PgTimestamp || type == PgTimestampTz || type == PgTime;
}

QVariant PgRows::value(int field)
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

const char *PgRows::valueOf(int field) const
{
    return PQgetvalue(m_result, m_row, field);
}

int PgRows::lengthOf(int field) const
{
    return PQgetlength(m_result, m_row, field);
}

namespace {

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

} // namespace

std::unique_ptr<RowCursor> pgResultRows(QSqlQuery &&query, const PGresult *result)
{
    return std::make_unique<PgCursor>(std::move(query), result);
}
