#include "registration/frm_VehicleOwner_WebAccess.h"

#include "core/db.h"
#include "registration/owners_data.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

using RegisterWindow::BusyCursor;

frm_VehicleOwner_WebAccess::frm_VehicleOwner_WebAccess(qint64 ownerId, const QString &ownerName,
                                                       QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ownerId(ownerId), m_ownerName(ownerName.trimmed())
{
    setObjectName("frm_VehicleOwner_WebAccess");
    setWindowTitle("WEB ACCESS RIGHT");
    setModal(true);

    Toolbar1 = RegisterWindow::makeToolbar(this, {"Close { ESC }", "Save Record { F2 }"});
    auto *form = new QGridLayout;
    lbl_VOCode = RegisterWindow::makeReadOnlyLabel("lbl_VOCode", this);
    lbl_VOName = RegisterWindow::makeReadOnlyLabel("lbl_VOName", this);
    lbl_CurrPasswd = RegisterWindow::makeReadOnlyLabel("lbl_CurrPasswd", this);
    Cmb_Blocked = new QComboBox(this);
    Cmb_Blocked->setObjectName("Cmb_Blocked");
    txt_NewPasswd = new QLineEdit(this);
    txt_NewPasswd->setObjectName("txt_NewPasswd");
    txt_NewPasswd->setEchoMode(QLineEdit::Password);
    auto *newCaption = new QLabel("NE&W PASSWD", this);
    newCaption->setBuddy(txt_NewPasswd);
    form->addWidget(new QLabel("V.O CODE", this), 0, 0);
    form->addWidget(lbl_VOCode, 0, 1);
    form->addWidget(new QLabel("V.O NAME", this), 1, 0);
    form->addWidget(lbl_VOName, 1, 1);
    form->addWidget(new QLabel("CURR PASSWD", this), 2, 0);
    form->addWidget(lbl_CurrPasswd, 2, 1);
    form->addWidget(new QLabel("BLOCK(Y/N)", this), 3, 0);
    form->addWidget(Cmb_Blocked, 3, 1, Qt::AlignLeft);
    form->addWidget(newCaption, 4, 0);
    form->addWidget(txt_NewPasswd, 4, 1);
    form->setColumnStretch(1, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setMenuBar(Toolbar1);
    outer->addLayout(form);
    outer->addStretch(1);
    setFixedSize(480, 230);
    setTabOrder(Cmb_Blocked, txt_NewPasswd);

    const QList<QAction *> buttons = Toolbar1->actions();
    installWindowKeys(this, buttons);
    connect(buttons.at(0), &QAction::triggered, this, &QDialog::close);
    connect(buttons.at(1), &QAction::triggered, this, &frm_VehicleOwner_WebAccess::Update_Record);

    BlockYN();
    lbl_VOCode->setText(RegisterWindow::idText(ownerId));
    lbl_VOName->setText(" " + ownerName.trimmed());
    RegisterWindow::centreOnFirstShow(this);
    Show_Record();
}

QAction *frm_VehicleOwner_WebAccess::button(int n) const
{
    return Toolbar1->actions().value(n - 1);
}

void frm_VehicleOwner_WebAccess::BlockYN()
{
    Cmb_Blocked->clear();
    Cmb_Blocked->addItems({"N", "Y"});
}

void frm_VehicleOwner_WebAccess::Show_Record()
{
    lbl_CurrPasswd->clear();
    txt_NewPasswd->clear();
    Cmb_Blocked->setCurrentIndex(0);
    std::optional<Owners::WebAccess> access;
    try {
        BusyCursor busy;
        access = Owners::loadWebAccess(m_ownerId, Db::main());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!access)
        return;
    // Only whether a password is stored: the stored form is never shown back.
    lbl_CurrPasswd->setText(access->hasPassword ? QStringLiteral("********") : QString());
    Cmb_Blocked->setCurrentIndex(Cmb_Blocked->findText(access->blocked));
}

void frm_VehicleOwner_WebAccess::Update_Record()
{
    const QString password = txt_NewPasswd->text();
    if (password.trimmed().isEmpty()) {
        Msg::info("SORRY PASSWORD CANNOT BE BLANK .....");
        txt_NewPasswd->setFocus();
        return;
    }
    const QString question =
        QStringList{" YOU ARE ABOUT UPDATE WEB ACCESS RIGHTS FOR ",
                    " V.O CODE : " + QString::number(m_ownerId), " V.O NAME : " + m_ownerName,
                    " ARE YOU SURE WANT TO PROCEED (Y/N) ? "}
            .join("\r\n");
    if (!Msg::ask(question))
        return;
    const auto write = [&] {
        BusyCursor busy;
        Owners::saveWebAccess(m_ownerId, password, Cmb_Blocked->currentText(), Db::main());
    };
    if (!RegisterWindow::saving(this, write, [this] {
            return RegisterWindow::SaveNaming{
                QStringLiteral("The web access of vehicle owner No %1").arg(m_ownerId),
                {},
                m_ownerId,
                QStringLiteral("frm_LstVO")};
        }))
        return;
    Msg::info("UPDATION SUCCESSFULLY DONE.....");
    Show_Record();
}
