#pragma once

#include <QByteArray>
#include <QHash>
#include <libpq-fe.h>

/// The rows of a list's first page that the statement run after it (a list read FirstPageThenAll) has yet to
/// bring again. The statement's first rows are those the first page showed, give or take rows whose sort keys
/// tie at the page's end, so each row is known by all of its cells: a row the page showed is passed over
/// once each time it was shown, and every row of the list shows once.
class PgShownRows
{
public:
    /// Counts every row of the page as shown.
    void add(const PGresult *page);
    /// True for a row the first page showed and the statement has not brought again yet; it then counts as
    /// brought.
    bool passOver(const PGresult *page, int row);
    bool isEmpty() const { return m_rows.isEmpty(); }

private:
    // A row's cells as one key: equal keys are rows no one can tell apart.
    static QByteArray key(const PGresult *page, int row);

    QHash<QByteArray, int> m_rows;
};
