#pragma once

#include <QTimer>
#include <QWidget>

/// The picture shown while the program starts; after ten seconds it opens the login window and closes.
class frm_Splash : public QWidget
{
    Q_OBJECT
public:
    explicit frm_Splash(QWidget *parent = nullptr);
    QTimer *Timer1() const { return m_timer; }
    /// What the timer does when it fires: opens the login window and closes the splash.
    void Timer1_Timer();

signals:
    void loginOpened(QWidget *login);

private:
    QTimer *m_timer;
};
