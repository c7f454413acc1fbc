#include "common/commitrelay.h"

#include "common/testdb.h"
#include "core/db.h"

#include <QSemaphore>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>

// One connection of the program and its own connection to the server. The COMMIT the relay was armed for
// is found in the program's bytes as the protocol carries a statement: its text ended by a zero byte.
class RelayPair : public QObject
{
public:
    RelayPair(CommitRelay *relay, QTcpServer *server, QTcpSocket *client, const QString &host, quint16 port)
        : QObject(server), m_relay(relay), m_server(server), m_client(client),
          m_upstream(new QTcpSocket(this))
    {
        client->setParent(this);
        connect(m_upstream, &QTcpSocket::connected, this, [this] {
            m_upstream->write(m_early);
            m_early.clear();
        });
        connect(m_client, &QTcpSocket::readyRead, this, [this] { fromClient(); });
        connect(m_upstream, &QTcpSocket::readyRead, this, [this] { fromServer(); });
        connect(m_client, &QTcpSocket::disconnected, this, [this] {
            if (!m_keepServer)
                m_upstream->disconnectFromHost();
        });
        connect(m_upstream, &QTcpSocket::disconnected, this, [this] { m_client->disconnectFromHost(); });
        m_upstream->connectToHost(host, port);
    }

private:
    void toServer(const QByteArray &data)
    {
        if (m_upstream->state() == QAbstractSocket::ConnectedState)
            m_upstream->write(data);
        else
            m_early += data;
    }

    void fromClient()
    {
        const QByteArray data = m_client->readAll();
        const CommitRelay::Armed armed = m_relay->armed();
        if (!armed.armed || armed.done) {
            toServer(data);
            return;
        }
        qsizetype from = 0;
        if (!m_markerSeen) {
            from = data.indexOf(armed.marker);
            m_markerSeen = from >= 0;
        }
        const qsizetype commit =
            m_markerSeen ? data.indexOf(QByteArray("COMMIT", 7), qMax<qsizetype>(from, 0)) : -1;
        if (commit < 0) {
            toServer(data);
            return;
        }
        switch (armed.cut) {
        case CommitRelay::Cut::AfterCommit:
            // The server's next bytes are its answer to the COMMIT: they are never passed on.
            m_swallowAnswer = true;
            toServer(data);
            return;
        case CommitRelay::Cut::AfterWrite:
            // The answers tell when the write's transaction ended (fromServer).
            toServer(data);
            return;
        case CommitRelay::Cut::BeforeCommit:
            hold(armed);
            cutHere(false);
            return;
        case CommitRelay::Cut::BeforeCommitKept:
            hold(armed);
            cutHere(true);
            return;
        }
    }

    // The server's answer that ends the marked write's transaction: a write's CommandComplete seen since the
    // marker, then a ReadyForQuery that says no transaction is open.
    bool endsWrite(const QByteArray &data)
    {
        m_writeAnswered = m_writeAnswered || data.contains("INSERT 0 ") || data.contains("UPDATE ") ||
                          data.contains("DELETE ");
        return m_writeAnswered && data.contains(QByteArray("Z\0\0\0\x05I", 6));
    }

    // What the test does while the program waits for the answer: the relay passes no byte meanwhile.
    void hold(const CommitRelay::Armed &armed)
    {
        if (armed.whileHeld)
            armed.whileHeld();
    }

    void fromServer()
    {
        const QByteArray data = m_upstream->readAll();
        if (!m_swallowAnswer && m_markerSeen) {
            const CommitRelay::Armed armed = m_relay->armed();
            m_swallowAnswer =
                armed.armed && !armed.done && armed.cut == CommitRelay::Cut::AfterWrite && endsWrite(data);
        }
        if (m_swallowAnswer) {
            hold(m_relay->armed());
            cutHere(false);
            return;
        }
        if (m_client->state() == QAbstractSocket::ConnectedState)
            m_client->write(data);
    }

    void cutHere(bool keepServer)
    {
        m_keepServer = keepServer;
        const bool refuse = m_relay->armed().refuseAfter;
        m_relay->markCut();
        m_client->abort();
        if (!keepServer)
            m_upstream->abort();
        if (refuse)
            m_server->close();
    }

    CommitRelay *m_relay;
    QTcpServer *m_server;
    QTcpSocket *m_client;
    QTcpSocket *m_upstream;
    QByteArray m_early;
    bool m_markerSeen = false;
    bool m_swallowAnswer = false;
    bool m_writeAnswered = false;
    bool m_keepServer = false;
};

CommitRelay::CommitRelay(TestDb &t)
{
    QSqlQuery q(QSqlDatabase::database("testdb_admin", false));
    if (!q.exec("SELECT host(inet_server_addr()), inet_server_port()") || !q.next()) {
        m_error = QStringLiteral("the test server's address cannot be read");
        return;
    }
    m_upstreamHost = q.value(0).toString();
    m_upstreamPort = quint16(q.value(1).toInt());
    QSemaphore listening;
    m_listening = &listening;
    start();
    listening.acquire();
    m_listening = nullptr;
    if (!m_port) {
        m_error = QStringLiteral("the relay cannot listen");
        return;
    }
    m_relayed = t.settings();
    if (m_relayed.driver == QLatin1String("QODBC")) {
        m_relayed.name =
            QStringLiteral("DSN=%1;Servername=127.0.0.1;Port=%2").arg(m_relayed.name).arg(m_port);
    } else {
        m_relayed.host = QStringLiteral("127.0.0.1");
        m_relayed.port = m_port;
    }
}

CommitRelay::~CommitRelay()
{
    quit();
    wait();
}

bool CommitRelay::routeMainConnection(QString *error)
{
    if (!m_error.isEmpty()) {
        *error = m_error;
        return false;
    }
    return Db::open(m_relayed, Db::MainConnection, error);
}

void CommitRelay::arm(Cut cut, const QByteArray &marker, bool refuseAfter, std::function<void()> whileHeld)
{
    QMutexLocker lock(&m_mutex);
    m_armed = Armed{true, cut, marker, refuseAfter, false, std::move(whileHeld)};
}

bool CommitRelay::cut() const
{
    QMutexLocker lock(&m_mutex);
    return m_armed.done;
}

CommitRelay::Armed CommitRelay::armed() const
{
    QMutexLocker lock(&m_mutex);
    return m_armed;
}

void CommitRelay::markCut()
{
    QMutexLocker lock(&m_mutex);
    m_armed.done = true;
}

void CommitRelay::run()
{
    QTcpServer server;
    if (server.listen(QHostAddress::LocalHost, 0))
        m_port = server.serverPort();
    connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket *client = server.nextPendingConnection())
            new RelayPair(this, &server, client, m_upstreamHost, m_upstreamPort);
    });
    m_listening->release();
    if (m_port)
        exec();
}
