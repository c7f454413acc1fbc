#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;

/// "WEB OPERATOR": the web-chat service's login page, with the operator's login filled in.
class frm_WebChat : public QWidget
{
    Q_OBJECT
public:
    explicit frm_WebChat(QWidget *parent = nullptr);

    /// Fills the login page when the view shows it (run whenever a navigation ends).
    void Web1_DownloadComplete();

signals:
    /// The login page was filled and the Tab keystroke sent.
    void loginPageFilled();

private:
    void Form_Load();
    /// One Tab keystroke to the page, once the filled page has painted.
    void sendTab();
    QUrl m_loginPage;
    QString m_login;
    QString m_password;
#ifdef VORANTIK_WEBENGINE
    QWebEngineView *Web1 = nullptr;
#endif
};
