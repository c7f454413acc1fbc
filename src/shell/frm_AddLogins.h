#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class GridView;
class QToolBar;

/// "Manage Logins": lists, creates, changes and deletes the logins of the program (administrators only).
class frm_AddLogins : public QWidget
{
    Q_OBJECT
public:
    explicit frm_AddLogins(QWidget *parent = nullptr);

    void Load_EmplLogins();
    void Load_NewRec();
    void Load_DepartmentDetails();
    void Load_Designation();
    void Save_Rec();
    void Del_Login();

private:
    void Form_Load();
    void Toolbar1_ButtonClick(int button);
    void Grid1_SelChange();

    QGroupBox *Frame1, *Frame2;
    QLabel *lbl_LoginID;
    QLineEdit *txt_LoginName, *txt_Password, *txt_EmplName;
    QComboBox *Cmb_Department, *Cmb_Designation;
    GridView *Grid1;
    QToolBar *Toolbar1;
    bool m_allowed = false;
};
