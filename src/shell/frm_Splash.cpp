#include "shell/frm_Splash.h"

#include "shell/frm_logon.h"
#include "shell/windowroutines.h"

#include <QLabel>
#include <QVBoxLayout>

frm_Splash::frm_Splash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("frm_Splash");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(480, 270);
    setStyleSheet("background-color: rgb(194, 212, 234);");
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel("VORANTIK", this);
    title->setObjectName("lbl_Title");
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSize(32);
    f.setBold(true);
    title->setFont(f);
    auto *sub = new QLabel("Vehicle hire and tours", this);
    sub->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(sub);
    layout->addStretch();

    m_timer = new QTimer(this);
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(10000);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &frm_Splash::Timer1_Timer);
    m_timer->start();
    Center_Form(this);
}

void frm_Splash::Timer1_Timer()
{
    auto *login = new frm_logon();
    login->show();
    emit loginOpened(login);
    close();
}
