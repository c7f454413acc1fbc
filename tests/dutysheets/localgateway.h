#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

/// A stand-in SMS gateway on 127.0.0.1: records the target of every GET and answers with a fixed status
/// (or not at all, to make the client wait).
class LocalGateway : public QObject
{
    Q_OBJECT
public:
    LocalGateway();
    bool listening() const { return m_server.isListening(); }
    /// "http://127.0.0.1:PORT", the address the settings take.
    QString address() const;

    int status = 200;
    bool answer = true;
    QList<QString> targets; // "/sendsms.jsp?user=...", as received

    /// The decoded value of one key of a recorded request, and the keys in their order.
    static QString value(const QString &target, const QString &key);
    static QStringList keys(const QString &target);

private:
    QTcpServer m_server;
};
