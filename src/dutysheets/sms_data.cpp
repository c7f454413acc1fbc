#include "dutysheets/sms_data.h"

#include "core/settings.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

namespace Sms {

Settings readSettings(const QSettings &q)
{
    Settings s;
    s.address = q.value("sms/address").toString().trimmed();
    s.account = q.value("sms/account", DefaultAccount).toString().trimmed();
    s.password = AppSettings::secret(q, "sms/password", "VORANTIK_SMS_PASSWORD");
    s.entityId = q.value("sms/entity_id").toString().trimmed();
    s.senderId = q.value("sms/sender_id", DefaultSenderId).toString().trimmed();
    s.templateBooking = q.value("sms/template_booking").toString().trimmed();
    s.templateAssignment = q.value("sms/template_assignment").toString().trimmed();
    s.templateDocNo = q.value("sms/template_docno").toString().trimmed();
    s.contact1 = q.value("sms/contact1").toString().trimmed();
    s.contact2 = q.value("sms/contact2").toString().trimmed();
    bool ok = false;
    const int t = q.value("sms/timeout_seconds", 30).toInt(&ok);
    s.timeoutSeconds = ok && t > 0 ? t : 30;
    return s;
}

Settings readSettings()
{
    const auto s = AppSettings::open();
    if (!s)
        return readSettings(QSettings());
    return readSettings(*s);
}

QString signature(const Settings &s)
{
    return " - PEDRIS TOURS & TRAVELS (" + s.contact1 + "," + s.contact2 + ")";
}

QString bookingText(const SheetValues &v, const Settings &s)
{
    return "Dear Guest Vehicle Regd NO : " + v.regdNo.trimmed() + "(" + v.brand.trimmed() + ")" +
           " is Booked, Driver Name : " + v.drvName.trimmed() + "(" + v.drvMobile.trimmed() + ")" +
           signature(s);
}

QString assignmentText(const SheetValues &v, const Settings &s)
{
    return "Your are Assigned with Passenger Name : " + v.paxName.trimmed() + "(" + v.paxMobile.trimmed() +
           ")" + ", Travel DT : " + v.docDate.trimmed() + signature(s);
}

QString docNoText(const SheetValues &v, const Settings &s)
{
    return "Your DocNO is " + v.docNo.trimmed() + " for Passenger Name : " + v.paxName.trimmed() + "(" +
           v.paxMobile.trimmed() + ")" + signature(s);
}

QList<Message> bookingToSheet(const SheetValues &v, const Settings &s)
{
    const QString to = QStringList{v.paxMobile.trimmed(), v.billPhone.trimmed(), s.contact2}.join(',');
    return {{s.templateBooking, to, bookingText(v, s)}};
}

QList<Message> allTexts(const SheetValues &v, const Settings &s)
{
    QList<Message> out = bookingToSheet(v, s);
    out << Message{s.templateAssignment, v.drvMobile.trimmed(), assignmentText(v, s)};
    out << Message{s.templateDocNo, v.drvMobile.trimmed(), docNoText(v, s)};
    return out;
}

QList<Message> bookingTo(const QString &mobiles, const SheetValues &v, const Settings &s)
{
    return {{s.templateBooking, mobiles.trimmed(), bookingText(v, s)}};
}

QList<Message> passengerTo(const QString &mobiles, const SheetValues &v, const Settings &s)
{
    return {{s.templateAssignment, mobiles.trimmed(), assignmentText(v, s)},
            {s.templateDocNo, mobiles.trimmed(), docNoText(v, s)}};
}

static QStringList recipientList(const QString &mobiles)
{
    QStringList out;
    for (const QString &part : mobiles.split(','))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

std::optional<QString> checkRecipients(const QString &mobiles)
{
    const QStringList list = recipientList(mobiles);
    if (list.isEmpty())
        return BlankNumbers;
    static const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
    for (const QString &n : list)
        if (!tenDigits.match(n).hasMatch())
            return "CANNOT SEND SMS AS MOBILE NO " + n + " IS NOT OF 10 DIGITS ....";
    return std::nullopt;
}

QString normalisedRecipients(const QString &mobiles)
{
    return recipientList(mobiles).join(',');
}

static QUrl gatewayBase(const Settings &s)
{
    QString a = s.address.trimmed();
    if (!a.contains("://"))
        a.prepend("https://");
    return QUrl(a, QUrl::StrictMode);
}

static bool isLoopback(const QString &host)
{
    if (host.compare("localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress addr(host);
    return !addr.isNull() && addr.isLoopback();
}

std::optional<QString> addressProblem(const Settings &s)
{
    if (s.address.trimmed().isEmpty())
        return QStringLiteral("SMS GATEWAY ADDRESS IS NOT SET IN THE SETTINGS ....");
    const QUrl base = gatewayBase(s);
    const QString scheme = base.scheme().toLower();
    if (!base.isValid() || base.host().isEmpty() || (scheme != "https" && scheme != "http"))
        return QStringLiteral("SMS GATEWAY ADDRESS IN THE SETTINGS IS NOT VALID ....");
    // The password travels in the request: in clear only to this computer.
    if (scheme == "http" && !isLoopback(base.host()))
        return QStringLiteral("SMS GATEWAY ADDRESS MUST BEGIN WITH https:// ....");
    return std::nullopt;
}

QUrl requestUrl(const Settings &s, const Message &m)
{
    QUrl url = gatewayBase(s);
    QString path = url.path();
    while (path.endsWith('/'))
        path.chop(1);
    url.setPath(path + "/sendsms.jsp");
    // Each value is encoded in full ("&", "+", "=", "%" included), so no typed text can add or change a key;
    // the gateway decodes every value back to exactly the text.
    const QList<QPair<QString, QString>> items = {{"user", s.account},
                                                  {"password", s.password},
                                                  {"entityid", s.entityId},
                                                  {"tempid", m.templateId},
                                                  {"mobiles", normalisedRecipients(m.mobiles)},
                                                  {"sms", m.text},
                                                  {"senderid", s.senderId}};
    QUrlQuery query;
    for (const auto &[key, value] : items)
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    url.setQuery(query);
    return url;
}

// An error text as the user may read it: the request's address never shows its query, nor the password.
static QString redacted(QString text, const QUrl &url, const QString &password)
{
    const QString bare = url.adjusted(QUrl::RemoveQuery).toString();
    for (const QString &form : {url.toString(QUrl::FullyEncoded), url.toString(), url.toDisplayString()})
        text.replace(form, bare);
    if (!password.isEmpty()) {
        text.replace(QString::fromLatin1(QUrl::toPercentEncoding(password)), "****");
        text.replace(password, "****");
    }
    return text;
}

static std::optional<QString> sendOne(QNetworkAccessManager &nam, const Settings &s, const Message &m)
{
    if (const auto bad = checkRecipients(m.mobiles))
        return *bad;
    const QUrl url = requestUrl(s, m);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = nam.get(request);
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(s.timeoutSeconds * 1000);
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    std::optional<QString> error;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timedOut) {
        error = QStringLiteral("THE SMS GATEWAY DID NOT ANSWER WITHIN %1 SECONDS").arg(s.timeoutSeconds);
    } else if (status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299)
            error = QStringLiteral("THE SMS GATEWAY ANSWERED HTTP %1 %2")
                        .arg(code)
                        .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                        .trimmed();
    } else {
        error = "THE SMS GATEWAY COULD NOT BE REACHED : " + redacted(reply->errorString(), url, s.password);
    }
    reply->deleteLater();
    return error;
}

Outcome send(const Settings &s, const QList<Message> &messages)
{
    if (const auto problem = addressProblem(s))
        return {false, *problem};
    QNetworkAccessManager nam;
    if (isLoopback(gatewayBase(s).host()))
        nam.setProxy(QNetworkProxy::NoProxy);
    for (int i = 0; i < messages.size(); ++i) {
        if (const auto error = sendOne(nam, s, messages.at(i))) {
            QString text = "SMS NOT SENT : " + *error;
            if (i > 0)
                text += QStringLiteral(" (TEXT %1 OF %2; THE TEXTS BEFORE IT WERE SENT)")
                            .arg(i + 1)
                            .arg(messages.size());
            return {false, text};
        }
    }
    return {true, QString()};
}

} // namespace Sms
