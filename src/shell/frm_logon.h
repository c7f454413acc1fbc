#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

/// The login window: refuses a second copy, reads the location, checks name and password, opens the main window.
class frm_logon : public QWidget
{
    Q_OBJECT
public:
    explicit frm_logon(QWidget *parent = nullptr);

    void Validate_UsrName();
    void Validate_Passwd();
    bool userNameAccepted() const { return m_userAccepted; }

signals:
    void mainWindowOpened(QWidget *mainWindow);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void Form_Load();
    QGroupBox *Frame1;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *txt_UsrName, *txt_Password;
    QPushButton *Cmd_Login, *Cmd_Cancel;
    bool m_userAccepted = false;
    bool m_loaded = false;
};

/// Takes the per-user lock that keeps a second copy of the program from running; true when this process holds it.
bool acquireSingleCopyLock();
