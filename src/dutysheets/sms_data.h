#pragma once

#include <QList>
#include <QSettings>
#include <QString>
#include <QUrl>
#include <optional>

/// The SMS gateway: its settings (group [sms]), the three texts of a duty sheet and the HTTP request that
/// carries one text to the gateway.
namespace Sms {

/// `Sms_Gateway`: where and as whom the texts are sent. The password is a secret: never logged or shown.
struct Settings
{
    QString address;  // scheme and host; "https://" is assumed when no scheme is given
    QString account;  // "user"
    QString password; // "password", from VORANTIK_SMS_PASSWORD or the settings
    QString entityId; // "entityid"
    QString senderId; // "senderid"
    QString templateBooking, templateAssignment, templateDocNo;
    QString contact1, contact2; // the firm's numbers in the signature; contact2 also gets the booking text
    int timeoutSeconds = 30;
};

inline const QString DefaultAccount = QStringLiteral("bexlowun");
inline const QString DefaultSenderId = QStringLiteral("QORVEN");

Settings readSettings(const QSettings &s);
/// The settings of the installation (AppSettings::open()).
Settings readSettings();

/// What the texts of a sheet quote, each trimmed from the duty-sheet window.
struct SheetValues
{
    QString regdNo, brand, drvName, drvMobile, billPhone, paxName, paxMobile, docDate, docNo;
};

QString signature(const Settings &s);
QString bookingText(const SheetValues &v, const Settings &s);
QString assignmentText(const SheetValues &v, const Settings &s);
QString docNoText(const SheetValues &v, const Settings &s);

/// One text to send: its template, its recipients ("," between numbers) and the text itself.
struct Message
{
    QString templateId;
    QString mobiles;
    QString text;
};

/// The messages of each sender, in order.
QList<Message> allTexts(const SheetValues &v, const Settings &s);                            // Snd_SMS
QList<Message> bookingToSheet(const SheetValues &v, const Settings &s);                      // Snd_SMS_1
QList<Message> bookingTo(const QString &mobiles, const SheetValues &v, const Settings &s);   // Snd_SMS_2
QList<Message> passengerTo(const QString &mobiles, const SheetValues &v, const Settings &s); // Snd_SMS_3

inline const QString BlankNumbers = QStringLiteral("MOBILE NOS CANNOT BE BLANK....");
inline const QString ResendQuestion = QStringLiteral("ARE YOU SURE WANT TO RE-SEND SMS (YN) ?");
inline const QString SentMessage = QStringLiteral("SMS SENT TO SMS SERVER SUCCESSFULLY ....");

/// Recipients as the gateway takes them: numbers of 10 digits joined by ","; empty entries are dropped.
/// Returns the message that refuses the list (blank, or a number that is not 10 digits).
std::optional<QString> checkRecipients(const QString &mobiles);
QString normalisedRecipients(const QString &mobiles);

/// Why the gateway address cannot be used: not set, or plain http to anything but this computer.
std::optional<QString> addressProblem(const Settings &s);
/// The GET request of one text: the seven keys in their order, every value percent-encoded.
QUrl requestUrl(const Settings &s, const Message &m);

/// Outcome of a send: ok only when every request was answered with HTTP 2xx.
struct Outcome
{
    bool ok = false;
    QString error; // for the user; never holds the password
};
/// Sends the messages one after another, each waiting at most the time-out, stopping at the first failure.
/// Events keep being processed while it waits.
Outcome send(const Settings &s, const QList<Message> &messages);

} // namespace Sms
