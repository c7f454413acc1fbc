#include "localgateway.h"

#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

LocalGateway::LocalGateway()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                const QByteArray head = s->peek(65536);
                if (!head.contains("\r\n\r\n"))
                    return;
                s->readAll();
                const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
                targets << QString::fromLatin1(first.value(1));
                if (!answer)
                    return;
                const QByteArray body = status / 100 == 2 ? "OK" : "ERROR";
                s->write("HTTP/1.1 " + QByteArray::number(status) + (status / 100 == 2 ? " OK" : " Failed") +
                         "\r\nContent-Length: " + QByteArray::number(body.size()) +
                         "\r\nConnection: close\r\n\r\n" + body);
                s->disconnectFromHost();
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

QString LocalGateway::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QString LocalGateway::value(const QString &target, const QString &key)
{
    const QUrl url(target, QUrl::StrictMode);
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

QStringList LocalGateway::keys(const QString &target)
{
    QStringList out;
    const QString query = target.section('?', 1);
    for (const QString &pair : query.split('&'))
        out << pair.section('=', 0, 0);
    return out;
}
