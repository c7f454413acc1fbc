// Long lists through ODBC on PostgreSQL, read on connections of their own. The PostgreSQL ODBC driver reads a
// statement's whole result into the client before it hands over the first row, so a year's duty sheets took
// 272-284 ms to their first screen through it. A list therefore reads on a reader: a connection to the
// program connection's data source, made exactly as the program's own (its connection string untouched, so
// every key of the data source holds) and given that session's settings, its schema among them, whatever set
// them (Db::sessionSettings). There the list's statement is declared as a server cursor in a transaction of
// the reader's, and its rows fetched by the program: the first page alone, so the first screen comes as soon
// as the server has made it, then fetches sized by how long the last one held the window, so a long list
// takes few round trips and no fetch holds the window long (bench/README.md). That is wanted for a list and
// for nothing else: on the program's connection a save's COMMIT while a list is half read would close the
// list's cursor. Every save, and every list read inside the program's own transaction, stays on the program's
// connection. Nothing runs on the server between two fetches: a list dropped half read ends its transaction,
// and its cursor with it, in one round trip.
#include "core/odbcreaders.h"

#include "core/db_p.h"
#include "core/money.h"
#include "core/rowcells.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <atomic>

namespace {

const QString ReadersName = QStringLiteral("vorantik_odbc_list_readers");
const QString CursorName = QStringLiteral("vorantik_list");

// A fetch holds the window while the server makes its rows and the driver reads them: each one is sized for
// about FetchMs from how long the last took, growing at most four times and never past MaxFetch. Fixed at
// 200 rows the driver picker's 20,000 took 100 round trips, 1.14x the plain statement; growing to 8,192 rows
// 1.05x, but a fetch of the duty-sheet picker's rows then held the window 172 ms (bench/README.md).
constexpr int MaxFetch = 8192;
constexpr qint64 FetchMs = 40;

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
    : QObject(parent), m_source(db.connectionName()), m_settings(Db::sessionSettings(db))
{
    // Named after the session it reads for, so the server's list of sessions tells them apart.
    QSqlQuery q(db);
    if (!m_settings.isEmpty() && q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next()) {
        m_application = QStringLiteral("VORANTIK list reader for ") + q.value(0).toString();
        m_usable = true;
    }
}

OdbcReaders::~OdbcReaders()
{
    // The program's connection is being removed: the lists still read end here, their readers with them.
    for (OdbcListCursor *cursor : QList(m_reading))
        cursor->abandon();
    if (m_idle)
        end(*std::exchange(m_idle, std::nullopt));
}

std::optional<QSqlDatabase> OdbcReaders::take(RowCursor::Plan plan)
{
    m_idleEnd.used();
    std::optional<QSqlDatabase> reader = std::exchange(m_idle, std::nullopt);
    if (reader && !reader->isOpen()) {
        end(*reader);
        reader.reset();
    }
    if (!reader)
        reader = connect();
    if (reader && !plannedFor(*reader, plan)) {
        // A reader that cannot be set lost its server meanwhile (a restart): a new one is tried once.
        end(*reader);
        reader = connect();
        if (reader && !plannedFor(*reader, plan)) {
            end(*reader);
            reader.reset();
        }
    }
    return reader;
}

void OdbcReaders::giveBack(const QSqlDatabase &reader)
{
    if (!m_idle && reader.isOpen() && !Db::connectionLost(reader)) {
        m_idle = reader;
        m_idleEnd.idle();
    } else {
        end(reader);
    }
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

std::optional<QSqlDatabase> OdbcReaders::connect()
{
    if (!m_usable)
        return std::nullopt;
    const QString name = nextReaderName();
    {
        QSqlDatabase reader = QSqlDatabase::cloneDatabase(m_source, name);
        if (reader.open() && Db::takeSessionSettings(reader, m_settings, m_application))
            return reader;
        reader.close();
    }
    QSqlDatabase::removeDatabase(name);
    return std::nullopt;
}

// A cursor is planned for its first rows unless the server is told otherwise for the session.
bool OdbcReaders::plannedFor(QSqlDatabase &reader, RowCursor::Plan plan)
{
    const bool allRows = plan == RowCursor::Plan::AllRows;
    if (m_allRows.contains(reader.connectionName()) == allRows)
        return true;
    QSqlQuery q(reader);
    if (!q.exec(allRows ? QStringLiteral("SET cursor_tuple_fraction = 1")
                        : QStringLiteral("RESET cursor_tuple_fraction")))
        return false;
    if (allRows)
        m_allRows.append(reader.connectionName());
    else
        m_allRows.removeOne(reader.connectionName());
    return true;
}

void OdbcReaders::end(QSqlDatabase reader)
{
    const QString name = reader.connectionName();
    m_allRows.removeOne(name);
    reader.close();
    reader = QSqlDatabase();
    // Its name leaves the list of connections once every copy of it is dropped, and once the removal of the
    // program's connection that may be running now (and ending these readers) has let go of that list.
    QTimer::singleShot(0, QCoreApplication::instance(), [name] {
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
    });
}

OdbcListCursor::OdbcListCursor(OdbcReaders *readers, const QSqlDatabase &reader, int firstPage)
    : m_readers(readers), m_reader(reader), m_firstPage(qMax(1, firstPage)), m_asked(m_firstPage)
{
    readers->reading(this);
}

OdbcListCursor::~OdbcListCursor()
{
    finish(false);
}

bool OdbcListCursor::start()
{
    if (fetch()) {
        m_fields = m_rows->fields();
        return true;
    }
    finish(true);
    return false;
}

// The next fetch of the cursor; false with the reason in m_error when the server refused it.
bool OdbcListCursor::fetch()
{
    m_rows.reset();
    m_came = 0;
    m_yielded = false;
    QSqlQuery q(m_reader);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QElapsedTimer took;
    took.start();
    const bool fetched = q.exec(QStringLiteral("FETCH %1 FROM %2").arg(m_asked).arg(CursorName));
    m_fetchMs = took.elapsed();
    ++m_fetched;
    if (!fetched) {
        m_error = Db::connectionLost(m_reader) ? DbText::ListLost : q.lastError().text();
        return false;
    }
    m_rows = RowCursor::over(std::move(q), m_reader);
    return true;
}

void OdbcListCursor::abandon()
{
    finish(true);
    m_error = QStringLiteral("The database connection is not open.");
}

// Ending the reader's transaction closes the cursor: the reader is free for the next list at once, however
// far this one was read.
void OdbcListCursor::finish(bool failed)
{
    m_rows.reset();
    if (!m_readers)
        return;
    QSqlDatabase reader = std::exchange(m_reader, QSqlDatabase());
    OdbcReaders *readers = std::exchange(m_readers, nullptr);
    readers->doneReading(this);
    // A reader whose list failed is not trusted with the next one.
    if (reader.isOpen() && reader.rollback() && !failed)
        readers->giveBack(reader);
    else
        readers->drop(reader);
}

bool OdbcListCursor::next()
{
    while (m_rows) {
        if (m_rows->next()) {
            ++m_came;
            return true;
        }
        const QString failed = m_rows->error();
        if (!failed.isEmpty()) {
            m_error = failed;
            finish(true);
            return false;
        }
        if (m_came < m_asked) {
            finish(false);
            return false;
        }
        m_asked = nextFetch();
        if (!fetch()) {
            finish(true);
            return false;
        }
    }
    return false;
}

// The rows the next fetch asks for, by the last one's time, the first one's too, its statement's start in it:
// ten years of invoices waiting for an advice note took 22-61 ms for their first 200 rows, and a second fetch
// of four times as many then held the window 100-190 ms.
int OdbcListCursor::nextFetch() const
{
    const qint64 took = qMax<qint64>(m_fetchMs, 1);
    const qint64 sized =
        qBound<qint64>(qMax(m_firstPage, m_asked / 2), m_asked * FetchMs / took, qint64(m_asked) * 4);
    return int(qMin<qint64>(sized, qMax(m_firstPage, MaxFetch)));
}

// Only a fetch keeps the next row waiting. The time it will take is guessed from the last one's, by rows: a
// ten-year list of invoices waiting for advice notes took 19 ms for its first 200 rows and 80 ms for the next
// 800, which the first screen then waited for. Asked again after the window's events, the fetch goes ahead.
bool OdbcListCursor::waiting(const QDeadlineTimer &until)
{
    if (!m_rows || m_came < m_asked || m_yielded || until.isForever())
        return false;
    const qint64 expected = qMax<qint64>(m_fetchMs, 1) * nextFetch() / qMax(m_asked, 1);
    if (expected <= until.remainingTime())
        return false;
    m_yielded = true;
    return true;
}

QString OdbcListCursor::error() const
{
    return m_error;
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
    // A query, made by the program: nothing that writes runs on a reader.
    const QString query = statement.sql.trimmed();
    if ((!query.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
         !query.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive)) ||
        Db::writesRows(query))
        return nullptr;
    OdbcReaders *readers = OdbcReaders::of(db);
    // The kept reader may have lost its server meanwhile (a restart): then a new one is tried.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::optional<QSqlDatabase> reader = readers->take(plan);
        if (!reader)
            return nullptr;
        if (reader->transaction()) {
            QSqlQuery q(*reader);
            bool declared =
                q.prepare(QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(CursorName) + statement.sql);
            if (declared) {
                // An amount as its text, as the PostgreSQL reader binds it: the ODBC driver would send its
                // bytes.
                for (const QVariant &v : statement.values)
                    q.addBindValue(v.typeId() == qMetaTypeId<Money>() ? QVariant(v.value<Money>().toString())
                                                                      : Db::withoutNul(v));
                declared = q.exec();
            }
            q = QSqlQuery();
            if (declared) {
                auto rows = std::make_unique<OdbcListCursor>(readers, *reader, firstPage);
                // A statement that fails at its first row is told the ordinary way.
                if (rows->start())
                    return rows;
                return nullptr;
            }
        }
        const bool lost = Db::connectionLost(*reader);
        if (!lost)
            reader->rollback();
        readers->drop(*reader);
        if (!lost)
            return nullptr;
    }
    return nullptr;
}
