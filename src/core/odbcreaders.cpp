// Long lists through ODBC on PostgreSQL, read on connections of their own. The PostgreSQL ODBC driver reads a
// statement's whole result into the client before it hands over the first row, so a year's duty sheets took
// 272-284 ms to their first screen through it; told to (its UseDeclareFetch and Fetch options) it reads a
// SELECT through a server cursor instead, a fetch of rows at a time, inside a transaction it opens for the
// cursor and ends when the cursor is closed, and the first screen comes in 38-42 ms (bench/README.md). That
// is wanted for a list and for nothing else: on the program's connection it would put every lookup in a
// cursor of its own, and a save's COMMIT while a list is half read would close the list's cursor. So the
// option is given only to the connections made here, which read lists alone: a reader is the program
// connection's data source with the driver's cursor options added to its connection string (the data source
// needs no change), put in the program's schema and settings (Db::setUpOpened); every save, and every list
// read inside the program's own transaction, stays on the program's connection. A list read first page, then
// all takes only its first page so: its rest comes from the statement itself on a rest reader
// (core/odbcrestreader.h), in the snapshot of the first page's transaction.
#include "core/odbcreaders.h"

#include "core/db_p.h"
#include "core/money.h"
#include "core/odbcrestreader.h"
#include "core/rowcells.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimer>
#include <atomic>

namespace {

const QString ReadersName = QStringLiteral("vorantik_odbc_list_readers");

// Each reader's own connection name, never one a connection ended a moment ago still holds until its removal.
QString nextReaderName()
{
    static std::atomic<quint64> made{0};
    return QStringLiteral("vorantik_odbc_list_reader") + QString::number(++made);
}

} // namespace

OdbcReaders *OdbcReaders::of(const QSqlDatabase &db)
{
    QSqlDriver *driver = db.driver();
    if (auto *found = driver->findChild<OdbcReaders *>(ReadersName, Qt::FindDirectChildrenOnly)) {
        if (found->m_usable)
            return found;
        // The program's connection could not be asked its session (it was being lost, say): asked again now.
        // Such readers never made a connection, so no list is being read through them.
        delete found;
    }
    auto *made = new OdbcReaders(db, driver);
    made->setObjectName(ReadersName);
    return made;
}

OdbcReaders::OdbcReaders(const QSqlDatabase &db, QObject *parent)
    : QObject(parent), m_source(db.connectionName())
{
    {
        QMutexLocker lock(&Db::g_stateMutex);
        m_schema = Db::g_schemas.value(m_source);
    }
    // Named after the session it reads for, so the server's list of sessions tells them apart.
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next()) {
        m_application = QStringLiteral("VORANTIK list reader for ") + q.value(0).toString();
        m_usable = true;
    }
}

OdbcReaders::~OdbcReaders()
{
    // The program's connection is being removed: the lists still read end here, their readers with them.
    for (OdbcReading *cursor : std::as_const(m_reading))
        cursor->abandon();
    if (m_idle)
        end(*std::exchange(m_idle, std::nullopt));
    m_idleRest.reset();
    m_endingRest.clear();
}

std::optional<QSqlDatabase> OdbcReaders::take(int fetch, RowCursor::Plan plan)
{
    std::optional<QSqlDatabase> reader = std::exchange(m_idle, std::nullopt);
    if (reader && (m_fetch.value(reader->connectionName()) != fetch || !reader->isOpen())) {
        end(*reader);
        reader.reset();
    }
    if (!reader)
        reader = connect(fetch);
    if (reader && !plannedFor(*reader, plan)) {
        // A reader that cannot be set lost its server meanwhile (a restart): a new one is tried once.
        end(*reader);
        reader = connect(fetch);
        if (reader && !plannedFor(*reader, plan)) {
            end(*reader);
            reader.reset();
        }
    }
    return reader;
}

void OdbcReaders::giveBack(const QSqlDatabase &reader)
{
    if (!m_idle && reader.isOpen() && !Db::connectionLost(reader))
        m_idle = reader;
    else
        end(reader);
}

void OdbcReaders::drop(const QSqlDatabase &reader)
{
    end(reader);
}

void OdbcReaders::reading(OdbcReading *cursor)
{
    m_reading.append(cursor);
}

void OdbcReaders::doneReading(OdbcReading *cursor)
{
    m_reading.removeOne(cursor);
}

std::unique_ptr<OdbcRestReader> OdbcReaders::takeRest()
{
    std::erase_if(m_endingRest, [](const std::unique_ptr<OdbcRestReader> &r) { return !r->busy(); });
    if (!m_usable)
        return nullptr;
    if (m_idleRest && !m_idleRest->busy())
        return std::move(m_idleRest);
    return std::make_unique<OdbcRestReader>(m_source, m_schema, m_application);
}

void OdbcReaders::giveBackRest(std::unique_ptr<OdbcRestReader> reader)
{
    if (!reader)
        return;
    if (reader->busy())
        m_endingRest.push_back(std::move(reader));
    else if (!m_idleRest)
        m_idleRest = std::move(reader);
}

std::optional<QSqlDatabase> OdbcReaders::connect(int fetch)
{
    if (!m_usable)
        return std::nullopt;
    const QString name = nextReaderName();
    {
        QSqlDatabase reader = QSqlDatabase::cloneDatabase(m_source, name);
        // The data source's own keys, and after them the driver's cursor: each statement declared as one and
        // its rows fetched `fetch` at a time; and no savepoint around each statement inside a transaction,
        // where a snapshot could not be exported. The options are given on the connection string, so the
        // data source needs no change.
        reader.setDatabaseName(
            reader.databaseName() +
            QStringLiteral(";UseDeclareFetch=1;Fetch=%1;Protocol=7.4-1;pqopt={application_name='%2'}")
                .arg(fetch)
                .arg(m_application));
        if (reader.open() && Db::setUpOpened(reader, m_schema, nullptr)) {
            m_fetch.insert(name, fetch);
            return reader;
        }
        reader.close();
    }
    {
        QMutexLocker lock(&Db::g_stateMutex);
        Db::g_schemas.remove(name);
    }
    QSqlDatabase::removeDatabase(name);
    return std::nullopt;
}

// A cursor is planned for its first rows unless the server is told otherwise for the session.
bool OdbcReaders::plannedFor(QSqlDatabase &reader, RowCursor::Plan plan)
{
    const bool allRows = plan == RowCursor::Plan::AllRows;
    if (m_allRows.value(reader.connectionName()) == allRows)
        return true;
    QSqlQuery q(reader);
    if (!q.exec(allRows ? QStringLiteral("SET cursor_tuple_fraction = 1")
                        : QStringLiteral("RESET cursor_tuple_fraction")))
        return false;
    m_allRows.insert(reader.connectionName(), allRows);
    return true;
}

void OdbcReaders::end(QSqlDatabase reader)
{
    const QString name = reader.connectionName();
    m_fetch.remove(name);
    m_allRows.remove(name);
    {
        QMutexLocker lock(&Db::g_stateMutex);
        Db::g_schemas.remove(name);
    }
    reader.close();
    reader = QSqlDatabase();
    // Its name leaves the list of connections once every copy of it is dropped, and once the removal of the
    // program's connection that may be running now (and ending these readers) has let go of that list.
    QTimer::singleShot(0, QCoreApplication::instance(), [name] {
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
    });
}

OdbcListCursor::OdbcListCursor(OdbcReaders *readers, const QSqlDatabase &reader, QSqlQuery &&query)
    : m_readers(readers), m_reader(reader), m_rows(RowCursor::over(std::move(query), reader)),
      m_fields(m_rows->fields())
{
    readers->reading(this);
}

OdbcListCursor::~OdbcListCursor()
{
    finish();
    if (m_readers)
        m_readers->doneReading(this);
}

void OdbcListCursor::abandon()
{
    m_rows.reset();
    m_readers = nullptr;
    // The reader is ended by its readers; this copy must not keep its connection.
    m_reader = QSqlDatabase();
    m_error = QStringLiteral("The database connection is not open.");
}

// Closing the statement closes the cursor, and the driver ends the transaction it opened for it: the reader
// is free for the next list at once, however far this one was read.
void OdbcListCursor::finish()
{
    if (!m_rows)
        return;
    const QString failed = m_rows->error();
    m_rows.reset();
    QSqlDatabase reader = std::exchange(m_reader, QSqlDatabase());
    if (!m_readers)
        return;
    m_readers->doneReading(this);
    // A reader whose list failed is not trusted with the next one.
    if (failed.isEmpty())
        m_readers->giveBack(reader);
    else
        m_readers->drop(reader);
    m_readers = nullptr;
}

bool OdbcListCursor::next()
{
    if (!m_rows)
        return false;
    if (m_rows->next())
        return true;
    m_error = m_rows->error();
    finish();
    return false;
}

QString OdbcListCursor::error() const
{
    return m_rows ? m_rows->error() : m_error;
}

int OdbcListCursor::indexOf(const QString &field) const
{
    return RowCells::indexIn(m_fields, field);
}

QStringList OdbcListCursor::fields() const
{
    return m_fields;
}

bool OdbcListCursor::isNull(int field) const
{
    return !m_rows || m_rows->isNull(field);
}

QStringView OdbcListCursor::text(int field)
{
    return m_rows ? m_rows->text(field) : QStringView();
}

std::optional<qint64> OdbcListCursor::whole(int field) const
{
    return m_rows ? m_rows->whole(field) : std::nullopt;
}

QVariant OdbcListCursor::value(int field)
{
    return m_rows ? m_rows->value(field) : QVariant();
}

OdbcThenAllCursor::OdbcThenAllCursor(OdbcReaders *readers, const QSqlDatabase &reader, QSqlQuery &&page,
                                     const SqlStatement &statement, const QString &snapshot, int firstPage)
    : m_readers(readers), m_reader(reader), m_rows(RowCursor::over(std::move(page), reader)),
      m_fields(m_rows->fields())
{
    readers->reading(this);
    // The first page has come with the cursor's declaration: it is taken whole, so the rest can be asked for
    // before the grid shows it.
    const int fields = int(m_fields.size());
    while (m_page.size() < firstPage && m_rows->next()) {
        QVariantList row;
        row.reserve(fields);
        for (int f = 0; f < fields; ++f)
            row << m_rows->value(f);
        m_page << std::move(row);
    }
    if (m_page.size() < firstPage) {
        // The whole list, or a failure within its first page.
        m_error = m_rows->error();
        endCursor(!m_error.isEmpty());
        return;
    }
    for (const QVariantList &row : std::as_const(m_page))
        ++m_shown[key(row)];
    m_restReader = readers->takeRest();
    if (m_restReader)
        m_rest = m_restReader->read(statement, snapshot);
}

OdbcThenAllCursor::~OdbcThenAllCursor()
{
    endRest();
    endCursor(false);
    if (m_readers)
        m_readers->doneReading(this);
}

void OdbcThenAllCursor::abandon()
{
    m_restRows.reset();
    if (m_rest) {
        std::lock_guard lock(m_rest->mutex);
        m_rest->givenBack = true;
        m_rest->changed.notify_all();
    }
    m_rest.reset();
    m_restReader.reset();
    m_rows.reset();
    m_readers = nullptr;
    // Its transaction, which the cursor's close does not end, is ended with its connection.
    QSqlDatabase reader = std::exchange(m_reader, QSqlDatabase());
    if (reader.isOpen()) {
        reader.rollback();
        reader.close();
    }
    m_page.clear();
    m_from = From::None;
    m_error = QStringLiteral("The database connection is not open.");
}

QString OdbcThenAllCursor::key(const QVariantList &row)
{
    QString k;
    for (const QVariant &v : row) {
        if (v.isNull())
            k += QChar(1);
        else
            k += QString::number(v.typeId()) + QChar(2) + v.toString();
        k += QChar(0x1f);
    }
    return k;
}

void OdbcThenAllCursor::endCursor(bool failed)
{
    m_rows.reset();
    QSqlDatabase reader = std::exchange(m_reader, QSqlDatabase());
    if (!m_readers || !reader.isValid())
        return;
    // The transaction ends with the cursor, however far it was read.
    if (reader.isOpen())
        reader.rollback();
    if (failed || Db::connectionLost(reader))
        m_readers->drop(reader);
    else
        m_readers->giveBack(reader);
}

void OdbcThenAllCursor::endRest()
{
    if (!m_rest)
        return;
    m_restRows.reset();
    {
        std::lock_guard lock(m_rest->mutex);
        m_rest->givenBack = true;
        m_rest->changed.notify_all();
    }
    m_rest.reset();
    if (m_readers)
        m_readers->giveBackRest(std::move(m_restReader));
    m_restReader.reset();
}

void OdbcThenAllCursor::takeRestOnceRan()
{
    if (m_restRows || !m_rest)
        return;
    {
        std::lock_guard lock(m_rest->mutex);
        if (!m_rest->ran)
            return;
    }
    // The rest reader leaves its result alone until it is given back.
    m_restRows = RowCursor::reading(*m_rest->rows);
    endCursor(false);
}

bool OdbcThenAllCursor::restFailed()
{
    const bool lost = m_rest->lost;
    const QString error = m_rest->error;
    endRest();
    if (!lost || !m_rows) {
        // The statement's own failure, as the cursor would have told it.
        m_error = error;
        m_from = From::None;
        endCursor(true);
        return false;
    }
    // The rest from the cursor, which has read no further than the first page.
    m_shown.clear();
    m_from = From::Cursor;
    return next();
}

bool OdbcThenAllCursor::nextOfRest()
{
    if (!m_restRows) {
        bool failed;
        {
            std::unique_lock lock(m_rest->mutex);
            m_rest->changed.wait(lock, [this] { return m_rest->ran || m_rest->done; });
            failed = !m_rest->ran;
        }
        if (failed)
            return restFailed();
        takeRestOnceRan();
    }
    const int fields = int(m_fields.size());
    QVariantList row;
    while (m_restRows->next()) {
        if (m_shown.isEmpty())
            return true;
        row.clear();
        for (int f = 0; f < fields; ++f)
            row << m_restRows->value(f);
        const auto shown = m_shown.find(key(row));
        if (shown == m_shown.end())
            return true;
        if (--*shown == 0)
            m_shown.erase(shown);
    }
    m_error = m_restRows->error();
    endRest();
    m_from = From::None;
    return false;
}

bool OdbcThenAllCursor::next()
{
    switch (m_from) {
    case From::Page:
        if (++m_pageRow < m_page.size())
            return true;
        m_page.clear();
        if (!m_rest) {
            // No rest reader: the cursor reads on, as for any other list.
            m_from = m_rows ? From::Cursor : From::None;
            return next();
        }
        m_from = From::Rest;
        return nextOfRest();
    case From::Rest:
        return nextOfRest();
    case From::Cursor:
        if (m_rows && m_rows->next())
            return true;
        if (m_rows) {
            const QString failed = m_rows->error();
            m_error = failed.isEmpty() || !Db::connectionLost(m_reader) ? failed : DbText::ListLost;
            endCursor(!failed.isEmpty());
        }
        m_from = From::None;
        return false;
    case From::None:
        return false;
    }
    return false;
}

bool OdbcThenAllCursor::waiting(const QDeadlineTimer &until)
{
    // The rest reader's result is whole in the client once it has run.
    const bool pageLeft = m_from == From::Page && m_pageRow + 1 < m_page.size();
    if (pageLeft || m_restRows || !m_rest || (m_from != From::Page && m_from != From::Rest))
        return false;
    bool coming;
    {
        std::unique_lock lock(m_rest->mutex);
        const auto arrived = [this] { return m_rest->ran || m_rest->done; };
        if (until.isForever())
            m_rest->changed.wait(lock, arrived);
        else
            m_rest->changed.wait_until(lock, until.deadline<std::chrono::steady_clock>(), arrived);
        coming = !arrived();
    }
    takeRestOnceRan();
    return coming;
}

QString OdbcThenAllCursor::error() const
{
    if (m_from == From::Cursor && m_rows)
        return m_rows->error();
    return m_error;
}

int OdbcThenAllCursor::indexOf(const QString &field) const
{
    return RowCells::indexIn(m_fields, field);
}

QStringList OdbcThenAllCursor::fields() const
{
    return m_fields;
}

const QVariant &OdbcThenAllCursor::cell(int field) const
{
    static const QVariant none;
    const QVariantList *row = nullptr;
    if (m_from == From::Page && m_pageRow >= 0 && m_pageRow < m_page.size())
        row = &m_page.at(m_pageRow);
    return row && field >= 0 && field < row->size() ? row->at(field) : none;
}

bool OdbcThenAllCursor::isNull(int field) const
{
    if (m_from == From::Rest)
        return !m_restRows || m_restRows->isNull(field);
    if (m_from == From::Cursor)
        return !m_rows || m_rows->isNull(field);
    return cell(field).isNull();
}

QStringView OdbcThenAllCursor::text(int field)
{
    if (m_from == From::Rest)
        return m_restRows ? m_restRows->text(field) : QStringView();
    if (m_from == From::Cursor)
        return m_rows ? m_rows->text(field) : QStringView();
    m_scratch = cell(field).toString();
    return m_scratch;
}

std::optional<qint64> OdbcThenAllCursor::whole(int field) const
{
    if (m_from == From::Rest)
        return m_restRows ? m_restRows->whole(field) : std::nullopt;
    if (m_from == From::Cursor)
        return m_rows ? m_rows->whole(field) : std::nullopt;
    return RowCells::wholeOf(cell(field));
}

QVariant OdbcThenAllCursor::value(int field)
{
    if (m_from == From::Rest)
        return m_restRows ? m_restRows->value(field) : QVariant();
    if (m_from == From::Cursor)
        return m_rows ? m_rows->value(field) : QVariant();
    return cell(field);
}

// Begins a read-only transaction on the reader in which its cursor's rows are those of the moment it began,
// and hands out that moment for another session to take up: empty, the transaction not begun, when the server
// will not.
static QString exportedSnapshot(QSqlDatabase &reader)
{
    if (!reader.transaction())
        return {};
    {
        QSqlQuery q(reader);
        if (q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")) &&
            q.exec(QStringLiteral("SELECT pg_export_snapshot()")) && q.next())
            return q.value(0).toString();
    }
    reader.rollback();
    return {};
}

std::unique_ptr<RowCursor> odbcPagedRows(const QSqlDatabase &db, const SqlStatement &statement, int firstPage,
                                         RowCursor::Plan plan)
{
    // A query, made by the program: a reader commits each statement by itself, so nothing that writes runs on
    // one.
    const QString query = statement.sql.trimmed();
    if ((!query.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
         !query.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive)) ||
        Db::writesRows(query))
        return nullptr;
    OdbcReaders *readers = OdbcReaders::of(db);
    // The kept reader may have lost its server meanwhile (a restart): then a new one is tried.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::optional<QSqlDatabase> reader = readers->take(qMax(1, firstPage), plan);
        if (!reader)
            return nullptr;
        bool lost = false;
        {
            // A list read first page, then all, reads its cursor in a transaction whose snapshot the rest
            // reader takes up; one whose snapshot cannot be had reads on its cursor alone.
            const QString snapshot =
                plan == RowCursor::Plan::FirstPageThenAll ? exportedSnapshot(*reader) : QString();
            QSqlQuery q(*reader);
            q.setForwardOnly(true);
            q.setNumericalPrecisionPolicy(QSql::HighPrecision);
            if (q.prepare(statement.sql)) {
                // An amount as its text, as the PostgreSQL reader binds it: the ODBC driver would send its
                // bytes.
                for (const QVariant &v : statement.values)
                    q.addBindValue(v.typeId() == qMetaTypeId<Money>() ? QVariant(v.value<Money>().toString())
                                                                      : Db::withoutNul(v));
                if (q.exec() && !snapshot.isEmpty())
                    return std::make_unique<OdbcThenAllCursor>(readers, *reader, std::move(q), statement,
                                                               snapshot, qMax(1, firstPage));
                if (q.isActive())
                    return std::make_unique<OdbcListCursor>(readers, *reader, std::move(q));
            }
            lost = Db::connectionLost(*reader);
            if (!snapshot.isEmpty() && !lost)
                reader->rollback();
        }
        readers->drop(*reader);
        if (!lost)
            return nullptr;
    }
    return nullptr;
}
