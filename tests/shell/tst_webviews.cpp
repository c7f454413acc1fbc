#include "common/testmain.h"
#include "core/settings.h"
#include "shell/frm_SMSStatus.h"
#include "shell/frm_WebChat.h"

#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#ifdef VORANTIK_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

/// A page server on 127.0.0.1: answers each request with the page set for its path and records the requests.
class PageServer : public QObject
{
public:
    QTcpServer server;
    QMap<QString, QByteArray> pages;
    QStringList requests;

    PageServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray head = s->readAll();
                    const QString target = QString::fromLatin1(head.split(' ').value(1));
                    requests << target;
                    const QByteArray body =
                        pages.value(target.section('?', 0, 0), "<html><body>none</body></html>");
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: "
                             "close\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
        });
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }
};

static QByteArray loginPage(bool withPassword)
{
    return QByteArray("<html><body><form><input id='login'>") +
           (withPassword ? "<input id='password' type='password'>" : "") +
           "<input id='submit' type='submit' value='Go'></form>"
           "<script>window.tabs = 0; document.addEventListener('keydown', function (e) {"
           " if (e.key == 'Tab') document.title = 'tabs ' + ++window.tabs; }, true);</script></body></html>";
}

class TestWebViews : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    void writeSettings(const QMap<QString, QString> &values)
    {
        const QString path = m_dir.filePath("vorantik.ini");
        QFile::remove(path);
        QSettings s(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            s.setValue(it.key(), it.value());
        s.sync();
        AppSettings::setFilePath(path);
    }

#ifdef VORANTIK_WEBENGINE
    static QVariant evaluate(QWebEngineView *view, const QString &script)
    {
        QVariant result;
        bool done = false;
        view->page()->runJavaScript(script, [&](const QVariant &v) {
            result = v;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 30000))
            return QStringLiteral("(no answer)");
        return result;
    }
#endif

private slots:
    void initTestCase()
    {
        // Chromium refuses to run as root inside its sandbox; the tests load local pages only.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
        qputenv("VORANTIK_WEBCHAT_PASSWORD", "p\"w'</script>");
    }
    void cleanupTestCase()
    {
        qunsetenv("VORANTIK_WEBCHAT_PASSWORD");
    }

    void balanceAddress()
    {
        QCOMPARE(
            frm_SMSStatus::balanceUrl("https://sms.example.com/", "0a1b2c3d-0000-1111-2222-333344445555")
                .toString(),
            QString("https://sms.example.com/smsbalance3.asp?tkid=0a1b2c3d-0000-1111-2222-333344445555"));
        QCOMPARE(frm_SMSStatus::balanceUrl("https://sms.example.com", "").toString(),
                 QString("https://sms.example.com/smsbalance3.asp?tkid="));
        QCOMPARE(frm_SMSStatus::balanceUrl("https://sms.example.com", "a&b=c").query(),
                 QString("tkid=a%26b%3Dc"));
        QVERIFY(frm_SMSStatus::isSecureAddress(QUrl("https://chat.example.com/Home/Login")));
        QVERIFY(frm_SMSStatus::isSecureAddress(QUrl("http://127.0.0.1:8080/Home/Login")));
        QVERIFY(!frm_SMSStatus::isSecureAddress(QUrl("http://chat.example.com/Home/Login")));
        QVERIFY(!frm_SMSStatus::isSecureAddress(QUrl("ftp://chat.example.com/Home/Login")));
        QVERIFY(!frm_SMSStatus::isSecureAddress(QUrl("")));
    }

#ifdef VORANTIK_WEBENGINE
    void balancePageIsRequested()
    {
        PageServer server;
        writeSettings({{"sms/base_url", server.url("")}, {"sms/balance_token", "tok-1"}});
        QPointer<frm_SMSStatus> w = new frm_SMSStatus;
        w->show();
        QTRY_COMPARE_WITH_TIMEOUT(server.requests.value(0), QString("/smsbalance3.asp?tkid=tok-1"), 20000);
        QTest::keyClick(w->findChild<QWebEngineView *>("WebBrowser1"), Qt::Key_Escape);
        QTRY_VERIFY(!w);
    }

    void chatLoginIsFilled_data()
    {
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("shown while the page loads") << true;
        // The page loaded and filled before it has painted once: it would drop a Tab sent at once.
        QTest::newRow("shown once the page has loaded") << false;
    }

    void chatLoginIsFilled()
    {
        QFETCH(bool, shownFirst);
        PageServer server;
        server.pages["/Home/Login"] = loginPage(true);
        server.pages["/Other"] = loginPage(true);
        writeSettings({{"webchat/login_url", server.url("/Home/Login")}, {"webchat/login", "operator7"}});
        frm_WebChat w;
        QSignalSpy filled(&w, &frm_WebChat::loginPageFilled);
        auto *view = w.findChild<QWebEngineView *>("Web1");
        if (!shownFirst) {
            QSignalSpy loadedHidden(view, &QWebEngineView::loadFinished);
            QVERIFY(loadedHidden.wait(20000));
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        view->setFocus();
        QVERIFY(filled.wait(20000));
        QCOMPARE(evaluate(view, "document.getElementById('login').value").toString(), QString("operator7"));
        QCOMPARE(evaluate(view, "document.getElementById('password').value").toString(),
                 QString("p\"w'</script>"));
        // The Tab reaches the page after the signal, and the page counts it in its title; on a loaded machine
        // that can take seconds, so the wait is for the title, not for a time.
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QString("tabs 1"), 60000);
        QCOMPARE(evaluate(view, "window.tabs").toInt(), 1);
        QCOMPARE(server.requests.filter("Home/Login").size(), 1); // filled, not submitted

        // Another page with the same fields is left as it is.
        filled.clear();
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        view->load(QUrl(server.url("/Other")));
        QVERIFY(loaded.wait(20000));
        QCOMPARE(evaluate(view, "document.getElementById('login').value").toString(), QString());
        QCOMPARE(filled.size(), 0);
    }

    void chatLoginWithoutPasswordField()
    {
        PageServer server;
        server.pages["/Home/Login"] = loginPage(false);
        writeSettings({{"webchat/login_url", server.url("/Home/Login")}, {"webchat/login", "operator7"}});
        frm_WebChat w;
        QSignalSpy filled(&w, &frm_WebChat::loginPageFilled);
        w.show();
        QVERIFY(filled.wait(20000));
        auto *view = w.findChild<QWebEngineView *>("Web1");
        QCOMPARE(evaluate(view, "document.getElementById('login').value").toString(), QString("operator7"));
    }

    // The login and password go only to a page reached over https (or this machine's own address).
    void chatPageMustBeSecure()
    {
        PageServer server;
        server.pages["/Home/Login"] = loginPage(true);
        writeSettings({{"webchat/login_url",
                        QStringLiteral("http://localhost:%1/Home/Login").arg(server.server.serverPort())},
                       {"webchat/login", "operator7"}});
        frm_WebChat w;
        QSignalSpy filled(&w, &frm_WebChat::loginPageFilled);
        // What the view shows in its place: the settings' address is never asked for.
        QSignalSpy loaded(w.findChild<QWebEngineView *>("Web1"), &QWebEngineView::loadFinished);
        w.show();
        QVERIFY(loaded.wait(20000));
        QVERIFY(server.requests.isEmpty());
        QCOMPARE(filled.size(), 0);
    }
#endif
};

VORANTIK_TEST(TestWebViews)
#include "tst_webviews.moc"
