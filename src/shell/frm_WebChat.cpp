#include "shell/frm_WebChat.h"

#include "core/settings.h"
#include "shell/frm_SMSStatus.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#ifdef VORANTIK_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

frm_WebChat::frm_WebChat(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_WebChat");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("WEB OPERATOR");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
#ifdef VORANTIK_WEBENGINE
    Web1 = new QWebEngineView(this);
    Web1->setObjectName("Web1");
    layout->addWidget(Web1);
    connect(Web1, &QWebEngineView::loadFinished, this, [this] { Web1_DownloadComplete(); });
#else
    layout->addWidget(new QLabel("This program was built without a web view.", this));
#endif
    resize(twips(12000), twips(8000));
    installWindowKeys(this, QList<QAbstractButton *>{}, {.enterMovesFocus = false});
    Form_Load();
}

void frm_WebChat::Form_Load()
{
    QString error;
    auto settings = AppSettings::open(&error);
    if (!settings)
        return;
    m_loginPage = QUrl(settings->value("webchat/login_url").toString().trimmed());
    m_login = AppSettings::secret(*settings, "webchat/login", "VORANTIK_WEBCHAT_LOGIN");
    m_password = AppSettings::secret(*settings, "webchat/password", "VORANTIK_WEBCHAT_PASSWORD");
#ifdef VORANTIK_WEBENGINE
    // The login and password are typed into this page only, so it must be reached over https.
    if (!frm_SMSStatus::isSecureAddress(m_loginPage)) {
        Web1->setHtml("<p>The web-chat login page needs an https:// address in the settings ([webchat] "
                      "login_url).</p>");
        return;
    }
    Web1->load(m_loginPage);
#endif
}

void frm_WebChat::Web1_DownloadComplete()
{
#ifdef VORANTIK_WEBENGINE
    if (!frm_SMSStatus::isSecureAddress(m_loginPage) || Web1->url().toString() != m_loginPage.toString())
        return;
    // The values go into the page as JSON data, never as script text.
    const QByteArray values = QJsonDocument(QJsonArray{m_login, m_password}).toJson(QJsonDocument::Compact);
    const QString script = QStringLiteral("(function (v) {"
                                          " var login = document.getElementById('login');"
                                          " var password = document.getElementById('password');"
                                          " document.getElementById('submit');"
                                          " if (login) login.value = v[0];"
                                          " if (password) password.value = v[1];"
                                          "})(%1);")
                               .arg(QString::fromUtf8(values));
    QPointer<frm_WebChat> self(this);
    Web1->page()->runJavaScript(script, [self](const QVariant &) {
        if (!self)
            return;
        // The page's own widget takes the key, wherever the focus is: until the page has drawn, the focus may
        // still rest on the view itself, which would pass a Tab on to the next widget, not to the page.
        QWidget *target = self->Web1->focusProxy();
        if (!target) {
            target = QApplication::focusWidget();
            if (!target || !self->isAncestorOf(target))
                target = self->Web1;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, "\t");
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        emit self->loginPageFilled();
    });
#endif
}
