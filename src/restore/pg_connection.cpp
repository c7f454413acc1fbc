// The connection the move and the restore's own reads work on: every value of the target a keyword of its
// own (none can add another), the program's name for the server's session list, dates as the main program
// writes them, and the office's one schema as the search path, so that an unqualified name is the office's
// of that schema and no other. A failed statement throws with the server's words.
#include "pg_connection.h"

#include "core/dberror.h"

#include <QList>
#include <libpq-fe.h>

namespace Kolvet {

PgConn::PgConn(const PgTarget &t)
{
    // libpq reads the values while it connects: every one must outlive PQconnectdbParams.
    const QByteArray host = t.host.toUtf8(), port = t.port ? QByteArray::number(t.port) : QByteArray(),
                     user = t.user.toUtf8(), password = t.password.toUtf8(), db = t.database.toUtf8(),
                     timeout("10"), application("VORANTIK_Kolvet");
    QList<const char *> keys, values;
    auto add = [&](const char *k, const QByteArray &v) {
        if (!v.isEmpty()) {
            keys << k;
            values << v.constData();
        }
    };
    add("host", host);
    add("port", port);
    add("user", user);
    add("password", password);
    add("dbname", db);
    add("connect_timeout", timeout);
    add("application_name", application);
    keys << nullptr;
    values << nullptr;
    m_conn = PQconnectdbParams(keys.constData(), values.constData(), 0);
    if (ok()) {
        PQsetNoticeProcessor(m_conn, &PgConn::notice, this);
        exec("SET client_min_messages = warning");
        exec("SET DateStyle = 'ISO, DMY'");
        // That schema alone, as the main program works in it: what is dropped, made and read by an
        // unqualified name is the office's of that schema and no other.
        if (!t.schema.isEmpty())
            exec("SET search_path TO " + quoted(t.schema));
    }
}

PgConn::~PgConn()
{
    PQfinish(m_conn);
}

bool PgConn::ok() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

bool PgConn::lost() const
{
    return !m_conn || PQstatus(m_conn) == CONNECTION_BAD;
}

QString PgConn::error() const
{
    return m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : QStringLiteral("out of memory");
}

void PgConn::exec(const QString &sql, QStringList *out, const QStringList &params)
{
    QList<QByteArray> bytes;
    QList<const char *> values;
    for (const QString &p : params)
        bytes << p.toUtf8();
    for (const QByteArray &b : std::as_const(bytes))
        values << b.constData();
    PGresult *r = PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr,
                               values.constData(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const QString text = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        m_failedState = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        PQclear(r);
        throw DbError(text.isEmpty() ? error() : text);
    }
    if (out)
        for (int i = 0; i < PQntuples(r); ++i)
            *out << QString::fromUtf8(PQgetvalue(r, i, 0));
    PQclear(r);
}

QString PgConn::quoted(const QString &name) const
{
    const QByteArray n = name.toUtf8();
    char *q = PQescapeIdentifier(m_conn, n.constData(), size_t(n.size()));
    const QString out = QString::fromUtf8(q);
    PQfreemem(q);
    return out;
}

void PgConn::notice(void *self, const char *message)
{
    static_cast<PgConn *>(self)->warnings << QString::fromUtf8(message).trimmed();
}

} // namespace Kolvet
