#include "shell/frm_WebChat.h"

#include "core/settings.h"
#include "shell/frm_SMSStatus.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#ifdef VORANTIK_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#ifdef VORANTIK_WEBENGINE
namespace {

// What the fill script writes to the console once the page has painted.
const QString PaintedMark = QStringLiteral("vorantik: the login page has painted");

// The page of the view, told when the fill script says the page has painted.
class ChatPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;
    std::function<void()> painted;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override
    {
        if (level == InfoMessageLevel && message == PaintedMark && painted)
            painted();
        else
            QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }
};

} // namespace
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
    auto *page = new ChatPage(Web1);
    page->painted = [this] { sendTab(); };
    Web1->setPage(page);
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
    // The values go into the page as JSON data, never as script text. The Tab waits until the page has
    // painted: until then the page drops every key it is sent. A page painted already has its entries, which
    // the observer is given at once.
    const QByteArray values =
        QJsonDocument(QJsonArray{m_login, m_password, PaintedMark}).toJson(QJsonDocument::Compact);
    const QString script = QStringLiteral("(function (v) {"
                                          " var login = document.getElementById('login');"
                                          " var password = document.getElementById('password');"
                                          " document.getElementById('submit');"
                                          " if (login) login.value = v[0];"
                                          " if (password) password.value = v[1];"
                                          " new PerformanceObserver(function (entries, observer) {"
                                          "  observer.disconnect(); console.info(v[2]);"
                                          " }).observe({type: 'paint', buffered: true});"
                                          "})(%1);")
                               .arg(QString::fromUtf8(values));
    Web1->page()->runJavaScript(script);
#endif
}

void frm_WebChat::sendTab()
{
#ifdef VORANTIK_WEBENGINE
    // The page's own widget takes the key, wherever the focus is: the focus may still rest on the view
    // itself, which would pass a Tab on to the next widget, not to the page.
    QWidget *target = Web1->focusProxy();
    if (!target) {
        target = QApplication::focusWidget();
        if (!target || !isAncestorOf(target))
            target = Web1;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, "\t");
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    emit loginPageFilled();
#endif
}
