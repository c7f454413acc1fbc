#include "dutysheets/frm_DutySheet_ResendSMS.h"

#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/sms_data.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

frm_DutySheet_ResendSMS::frm_DutySheet_ResendSMS(frm_DutySheet *sheet) : QDialog(sheet), m_sheet(sheet)
{
    setObjectName("frm_DutySheet_ResendSMS");
    setWindowTitle("RESEND SMS");
    auto *root = new QVBoxLayout(this);
    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *f = new QVBoxLayout(Frame1);
    Option1 = new QRadioButton("RE-SEND DUTYSHEET DETAILS TO CUSTOMER", Frame1);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("RE-SEND DUTYSHEET DETAILS TO OTHER MOBILE NOS", Frame1);
    Option2->setObjectName("Option2");
    txt_Mob1 = new QLineEdit(Frame1);
    txt_Mob1->setObjectName("txt_Mob1");
    Option3 = new QRadioButton("RE-SEND PASSENGER DETAILS TO OTHER MOBILE NOS", Frame1);
    Option3->setObjectName("Option3");
    txt_Mob2 = new QLineEdit(Frame1);
    txt_Mob2->setObjectName("txt_Mob2");
    Cmd_SndSMS = new QPushButton("&Send SMS", Frame1);
    Cmd_SndSMS->setObjectName("Cmd_SndSMS");
    Cmd_SndSMS->setAutoDefault(false);
    for (QWidget *w : QList<QWidget *>{Option1, Option2, txt_Mob1, Option3, txt_Mob2, Cmd_SndSMS})
        f->addWidget(w);
    root->addWidget(Frame1);
    setMinimumWidth(460);
    Option1->setChecked(true);

    // The chosen option follows the box the user works in.
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            txt_Mob1->setFocus();
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            txt_Mob2->setFocus();
    });
    txt_Mob1->installEventFilter(this);
    txt_Mob2->installEventFilter(this);
    connect(Cmd_SndSMS, &QPushButton::clicked, this, &frm_DutySheet_ResendSMS::sendChosen);
    Center_Form(this, sheet ? sheet->window() : nullptr);
}

bool frm_DutySheet_ResendSMS::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box == txt_Mob1 || box == txt_Mob2) {
            (box == txt_Mob1 ? Option2 : Option3)->setChecked(true);
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_DutySheet_ResendSMS::sendChosen()
{
    if (!m_sheet)
        return;
    // One send at a time: a second click waits for the gateway's answer to the first.
    Cmd_SndSMS->setEnabled(false);
    if (Option1->isChecked())
        Snd_SMS_1();
    else if (Option2->isChecked())
        Snd_SMS_2();
    else if (Option3->isChecked())
        Snd_SMS_3();
    Cmd_SndSMS->setEnabled(true);
}

bool frm_DutySheet_ResendSMS::numbersGiven(QLineEdit *box)
{
    if (!box->text().trimmed().isEmpty())
        return true;
    Msg::info(Sms::BlankNumbers);
    box->setFocus();
    return false;
}

static void confirmAndSend(const Sms::Settings &settings, const QList<Sms::Message> &texts)
{
    for (const Sms::Message &m : texts)
        if (const auto bad = Sms::checkRecipients(m.mobiles)) {
            Msg::info(*bad);
            return;
        }
    if (!Msg::ask(Sms::ResendQuestion))
        return;
    const Sms::Outcome outcome = Sms::send(settings, texts);
    Msg::info(outcome.ok ? Sms::SentMessage : outcome.error);
}

void frm_DutySheet_ResendSMS::Snd_SMS_1()
{
    const Sms::Settings s = Sms::readSettings();
    confirmAndSend(s, Sms::bookingToSheet(m_sheet->smsValues(), s));
}

void frm_DutySheet_ResendSMS::Snd_SMS_2()
{
    if (!numbersGiven(txt_Mob1))
        return;
    const Sms::Settings s = Sms::readSettings();
    confirmAndSend(s, Sms::bookingTo(txt_Mob1->text(), m_sheet->smsValues(), s));
}

void frm_DutySheet_ResendSMS::Snd_SMS_3()
{
    if (!numbersGiven(txt_Mob2))
        return;
    const Sms::Settings s = Sms::readSettings();
    confirmAndSend(s, Sms::passengerTo(txt_Mob2->text(), m_sheet->smsValues(), s));
}
