#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;

/// "WEB ACCESS RIGHT": sets an owner's password and block flag for the outside web application.
class frm_VehicleOwner_WebAccess : public QDialog
{
    Q_OBJECT
public:
    frm_VehicleOwner_WebAccess(qint64 ownerId, const QString &ownerName, QWidget *parent = nullptr);

    void Show_Record();
    void Update_Record();

    QAction *button(int n) const;

    QToolBar *Toolbar1;
    QLabel *lbl_VOCode;
    QLabel *lbl_VOName;
    QLabel *lbl_CurrPasswd;
    QComboBox *Cmb_Blocked;
    QLineEdit *txt_NewPasswd;

private:
    void BlockYN();
    qint64 m_ownerId;
    QString m_ownerName;
};
