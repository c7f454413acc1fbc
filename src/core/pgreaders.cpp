// The reader sessions: long lists on PostgreSQL read on sessions of their own. Through the Qt driver a whole
// result reaches the client before its first row can be read, and a result read row by row on the program's
// connection is cut off by the next lookup that connection runs. A long list therefore reads on a session
// kept for reading lists, in a read-only transaction, so the program's connection stays free meanwhile. A
// reader is made with the program connection's own settings, so its rows read as that connection's would.
#include "core/pgreaders.h"

#include "core/db.h"
#include "core/pglistcursor.h"
#include "core/settingsstep.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <vector>

PgReaders *PgReaders::of(const QSqlDatabase &db)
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

PGconn *PgReaders::take()
{
    m_idleEnd.used();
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

void PgReaders::giveBack(PGconn *c)
{
    const PGTransactionStatusType status = PQtransactionStatus(c);
    if (!m_idle && PQstatus(c) == CONNECTION_OK && PQpipelineStatus(c) == PQ_PIPELINE_OFF &&
        (status == PQTRANS_IDLE || status == PQTRANS_ACTIVE)) {
        m_idle = c;
        m_idleEnd.idle();
    } else
        PQfinish(c);
}

void PgReaders::reading(PgListCursor *cursor)
{
    m_reading.append(cursor);
}

void PgReaders::doneReading(PgListCursor *cursor)
{
    m_reading.removeOne(cursor);
}

PgReaders::PgReaders(const QSqlDatabase &db, QObject *parent) : QObject(parent)
{
    m_params = {{"dbname", db.databaseName().toUtf8()},
                {"user", db.userName().toUtf8()},
                {"password", db.password().toUtf8()},
                {"host", db.hostName().toUtf8()},
                {"port", db.port() > 0 ? QByteArray::number(db.port()) : QByteArray()},
                {"client_encoding", "UTF8"}};
    // The program session's own settings, so a reader's rows read as that connection's would.
    const QList<std::pair<QString, QString>> settings = Db::sessionSettings(db);
    QSqlQuery q(db);
    if (!settings.isEmpty() && q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next()) {
        // Named after the session it reads for, so the server's list of sessions tells them apart.
        m_step.emplace(settings, QStringLiteral("VORANTIK list reader for ") + q.value(0).toString());
        m_settingsRead = true;
    }
    // Options given to the driver are its own text; a reader without them might not reach the server.
    m_usable = db.connectOptions().isEmpty() && m_settingsRead;
}

PGconn *PgReaders::connect()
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
    // The step the program's own connections take, its answer compared as theirs is.
    const QByteArray sql = m_step->sql(true).toUtf8();
    std::vector<QByteArray> texts;
    std::vector<const char *> bound;
    for (const QString &value : m_step->values())
        texts.push_back(value.toUtf8());
    for (const QByteArray &text : texts)
        bound.push_back(text.constData());
    PGresult *r =
        PQexecParams(c, sql.constData(), int(bound.size()), nullptr, bound.data(), nullptr, nullptr, 0);
    QStringList answer;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        for (int i = 0; i < PQnfields(r); ++i)
            answer << QString::fromUtf8(PQgetvalue(r, 0, i));
    const bool ok = m_step->taken(answer);
    PQclear(r);
    if (!ok) {
        PQfinish(c);
        return nullptr;
    }
    return c;
}

PgReaders::~PgReaders()
{
    for (PgListCursor *cursor : std::as_const(m_reading))
        cursor->abandon();
    PQfinish(m_idle);
}
