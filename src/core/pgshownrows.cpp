// The row hashing of a list read first page, then all: the rows its first page showed, each known by the
// bytes of all of its cells, counted so that the statement's own rows pass each of them over once.
#include "core/pgshownrows.h"

void PgShownRows::add(const PGresult *page)
{
    for (int r = 0, n = PQntuples(page); r < n; ++r)
        ++m_rows[key(page, r)];
}

bool PgShownRows::passOver(const PGresult *page, int row)
{
    const auto shown = m_rows.find(key(page, row));
    if (shown == m_rows.end())
        return false;
    if (--*shown == 0)
        m_rows.erase(shown);
    return true;
}

QByteArray PgShownRows::key(const PGresult *page, int row)
{
    QByteArray key;
    for (int f = 0, n = PQnfields(page); f < n; ++f) {
        const int length = PQgetisnull(page, row, f) ? -1 : PQgetlength(page, row, f);
        key.append(reinterpret_cast<const char *>(&length), sizeof length);
        if (length > 0)
            key.append(PQgetvalue(page, row, f), length);
    }
    return key;
}
