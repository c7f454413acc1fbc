#include "shell/frm_SMSStatus.h"

#include "core/settings.h"
#include "shell/shellhelpers.h"
#include "shell/windowroutines.h"

#include <QLabel>
#include <QUrlQuery>
#include <QVBoxLayout>
#ifdef VORANTIK_WEBENGINE
#include <QWebEngineView>
#endif

frm_SMSStatus::frm_SMSStatus(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_SMSStatus");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("SMS Status");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
#ifdef VORANTIK_WEBENGINE
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName("WebBrowser1");
    layout->addWidget(WebBrowser1);
#else
    layout->addWidget(new QLabel("This program was built without a web view.", this));
#endif
    resize(twips(10000), twips(7000));
    installWindowKeys(this, QList<QAbstractButton *>{}, {.enterMovesFocus = false});
    Form_Load();
}

QUrl frm_SMSStatus::balanceUrl(const QString &base, const QString &token)
{
    QString b = base.trimmed();
    while (b.endsWith('/'))
        b.chop(1);
    QUrl url(b + "/smsbalance3.asp");
    QUrlQuery query;
    query.addQueryItem("tkid", QString::fromLatin1(QUrl::toPercentEncoding(token)));
    url.setQuery(query);
    return url;
}

bool frm_SMSStatus::isSecureAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1");
}

void frm_SMSStatus::Form_Load()
{
    QString error;
    auto settings = AppSettings::open(&error);
    const QString base = settings ? settings->value("sms/base_url").toString().trimmed() : QString();
    const QString token =
        settings ? AppSettings::secret(*settings, "sms/balance_token", "VORANTIK_SMS_TOKEN") : QString();
    const QUrl url = balanceUrl(base, token);
#ifdef VORANTIK_WEBENGINE
    // The token travels in the address, so the page is asked for over https only.
    if (!isSecureAddress(url)) {
        WebBrowser1->setHtml(
            "<p>The SMS balance page needs an https:// address in the settings ([sms] base_url).</p>");
        return;
    }
    WebBrowser1->load(url);
#else
    Q_UNUSED(url);
#endif
}
