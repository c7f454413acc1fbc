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
// read inside the program's own transaction, stays on the program's connection.
#include "core/odbcreaders.h"

#include "core/db_p.h"
#include "core/money.h"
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
    for (OdbcListCursor *cursor : std::as_const(m_reading))
        cursor->abandon();
    if (m_idle)
        end(*std::exchange(m_idle, std::nullopt));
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

void OdbcReaders::reading(OdbcListCursor *cursor)
{
    m_reading.append(cursor);
}

void OdbcReaders::doneReading(OdbcListCursor *cursor)
{
    m_reading.removeOne(cursor);
}

std::optional<QSqlDatabase> OdbcReaders::connect(int fetch)
{
    if (!m_usable)
        return std::nullopt;
    const QString name = nextReaderName();
    {
        QSqlDatabase reader = QSqlDatabase::cloneDatabase(m_source, name);
        // The data source's own keys, and after them the driver's cursor: each statement declared as one and
        // its rows fetched `fetch` at a time. The options are given on the connection string, so the data
        // source needs no change.
        reader.setDatabaseName(reader.databaseName() +
                               QStringLiteral(";UseDeclareFetch=1;Fetch=%1;pqopt={application_name='%2'}")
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
            QSqlQuery q(*reader);
            q.setForwardOnly(true);
            q.setNumericalPrecisionPolicy(QSql::HighPrecision);
            if (q.prepare(statement.sql)) {
                // An amount as its text, as the PostgreSQL reader binds it: the ODBC driver would send its
                // bytes.
                for (const QVariant &v : statement.values)
                    q.addBindValue(v.typeId() == qMetaTypeId<Money>() ? QVariant(v.value<Money>().toString())
                                                                      : Db::withoutNul(v));
                if (q.exec())
                    return std::make_unique<OdbcListCursor>(readers, *reader, std::move(q));
            }
            lost = Db::connectionLost(*reader);
        }
        readers->drop(*reader);
        if (!lost)
            return nullptr;
    }
    return nullptr;
}
