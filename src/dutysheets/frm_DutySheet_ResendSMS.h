#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QRadioButton;
class frm_DutySheet;

/// Sends the SMS texts of the duty sheet shown behind it once more: the booking text to the sheet's numbers
/// or to typed numbers, or the passenger texts to typed numbers.
class frm_DutySheet_ResendSMS : public QDialog
{
    Q_OBJECT
public:
    explicit frm_DutySheet_ResendSMS(frm_DutySheet *sheet);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendChosen();
    void Snd_SMS_1();
    void Snd_SMS_2();
    void Snd_SMS_3();
    bool numbersGiven(QLineEdit *box);

    QPointer<frm_DutySheet> m_sheet;
    QRadioButton *Option1, *Option2, *Option3;
    QLineEdit *txt_Mob1, *txt_Mob2;
    QPushButton *Cmd_SndSMS;
};
