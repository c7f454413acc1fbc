// A long list on PostgreSQL read a page at a time on a reader session, so its first screen shows before the
// server has made the rest and the program's connection stays free meanwhile: a cursor in a read-only
// transaction, its first page fetched in the round trip that declares it, the rest in fetches that grow and
// are asked for before the page before them is read. A list whose plan for its first rows would make the
// rest slow (FirstPageThenAll) takes only its first page so and then the statement's own rows.
#include "core/pglistcursor.h"

#include "core/pgparams.h"
#include "core/pgreaders.h"

#include <QDeadlineTimer>
#include <limits>
#include <poll.h>

PgListCursor::PgListCursor(PgReaders *readers, PGconn *conn) : m_readers(readers), m_conn(conn)
{
    readers->reading(this);
}

PgListCursor::~PgListCursor()
{
    endReading();
    PQclear(m_page);
    if (m_readers)
        m_readers->doneReading(this);
}

void PgListCursor::abandon()
{
    PQfinish(std::exchange(m_conn, nullptr));
    PQclear(std::exchange(m_page, nullptr));
    m_result = nullptr;
    m_asked = 0;
    m_error = QStringLiteral("The database connection is not open.");
}

bool PgListCursor::start(const QByteArray &sql, const std::vector<const char *> &values, int firstPage,
                         RowCursor::Plan plan)
{
    if (plan == RowCursor::Plan::FirstPageThenAll || plan == RowCursor::Plan::FirstPagesThenAll) {
        m_pagesBeforeRest = plan == RowCursor::Plan::FirstPagesThenAll ? 2 : 1;
        m_restSql = sql;
        for (const char *v : values)
            m_restValues.push_back(v ? std::optional<QByteArray>(v) : std::nullopt);
    }
    m_pageSize = qMax(1, firstPage);
    const QByteArray declare = " NO SCROLL CURSOR FOR " + sql;
    // A cursor is costed as if every row were read, so a long list passes the server's threshold for
    // compiling its expressions: with it, each ten-year advice-note list took 84-137 ms to its first page,
    // without it 6-23 ms (bench/README.md).
    QList<QByteArray> statements{"BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", "SET LOCAL jit = off"};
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

bool PgListCursor::next()
{
    while (true) {
        if (m_page && ++m_row < PQntuples(m_page)) {
            // The next page comes into the client while this one is read (a row of the statement's
            // result comes by itself).
            if (m_asked && !m_restComing && (m_row & 255) == 0)
                PQconsumeInput(m_conn);
            if (m_pageIsRest && !m_shown.isEmpty() && m_shown.passOver(m_page, m_row))
                continue;
            return true;
        }
        PQclear(std::exchange(m_page, nullptr));
        m_result = nullptr;
        if (!m_asked || !receive())
            return false;
    }
}

bool PgListCursor::waiting(const QDeadlineTimer &until)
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

QString PgListCursor::error() const
{
    return m_error;
}

QByteArray PgListCursor::fetchStatement() const
{
    return "FETCH " + QByteArray::number(m_pageSize) + " FROM " + Cursor;
}

void PgListCursor::took(PGresult *page)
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
    if (!m_restSql.isEmpty())
        m_shown.add(page);
    if (!m_restSql.isEmpty() && --m_pagesBeforeRest == 0) {
        std::vector<const char *> values;
        for (const std::optional<QByteArray> &v : m_restValues)
            values.push_back(v ? v->constData() : nullptr);
        sent = PQsendQueryParams(m_conn, m_restSql.constData(), int(values.size()), nullptr, values.data(),
                                 nullptr, nullptr, 0) == 1;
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
        m_error = failureText(QString::fromUtf8(PQerrorMessage(m_conn)));
        endReading();
    }
}

QString PgListCursor::failureText(const QString &serverText) const
{
    // The session gone (a restart, or the server ended it) is no fault of the list: the office is told so,
    // not shown the driver's lines. The next list takes another reader.
    return PQstatus(m_conn) == CONNECTION_BAD ? DbText::ListLost : serverText.trimmed();
}

bool PgListCursor::receive()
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
        m_error = failureText(QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(m_conn)));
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

namespace {

// Throws away the results still on the reader; false when that takes past `until` (a page may be megabytes),
// or the reader fails meanwhile.
bool discarded(PGconn *c, const QDeadlineTimer &until)
{
    while (true) {
        while (!PQisBusy(c)) {
            PGresult *r = PQgetResult(c);
            if (!r)
                return true;
            PQclear(r);
            if (until.hasExpired())
                return false;
        }
        pollfd watched{PQsocket(c), POLLIN, 0};
        if (poll(&watched, 1, int(until.remainingTime())) <= 0 || !PQconsumeInput(c))
            return false;
    }
}

} // namespace

void PgListCursor::endReading()
{
    PGconn *c = std::exchange(m_conn, nullptr);
    if (!c)
        return;
    if (std::exchange(m_asked, 0)) {
        // The statement's rows come one by one, so a row may be there to read while the server still makes
        // the rest. Read to its end instead, a ten-year list held the window 1.4-1.6 s. Whenever its end has
        // not come the reader is ended, and the server asked to stop the statement, which a closed session
        // stops only once it sends again (a sort may run on for seconds first). The request opens a
        // connection of its own: 4-6 ms on two quiet cores, up to 30 ms loaded. No statement of another list
        // can take that request: the reader ends here, and the next list makes another.
        if (std::exchange(m_restComing, false) || (PQconsumeInput(c) && PQisBusy(c))) {
            if (PGcancel *cancel = PQgetCancel(c)) {
                char why[256];
                PQcancel(cancel, why, int(sizeof why));
                PQfreeCancel(cancel);
            }
            PQfinish(c);
            return;
        }
        // What has come is thrown away; a reader still taking in megabytes is ended instead.
        if (!discarded(c, QDeadlineTimer(DiscardMs))) {
            PQfinish(c);
            return;
        }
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
