#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;

/// "SMS Status": the SMS account's balance page of the SMS service, shown in a web view.
class frm_SMSStatus : public QWidget
{
    Q_OBJECT
public:
    explicit frm_SMSStatus(QWidget *parent = nullptr);

    /// The balance page's address: base + "/smsbalance3.asp?tkid=" + token.
    static QUrl balanceUrl(const QString &base, const QString &token);
    /// True for an address that keeps what it carries off the open network: https, or this machine.
    static bool isSecureAddress(const QUrl &url);

private:
    void Form_Load();
#ifdef VORANTIK_WEBENGINE
    QWebEngineView *WebBrowser1 = nullptr;
#endif
};
