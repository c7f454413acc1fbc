#pragma once

#include <QWidget>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class GridView;
class QToolBar;

/// "ACCESS CONTROL LIST": which menu entries a login may use, set entry by entry (administrators only).
class frm_GrantAccess : public QWidget
{
    Q_OBJECT
public:
    explicit frm_GrantAccess(QWidget *parent = nullptr);

    void Load_EmptyGrid();
    void Show_Record_ACL_NEW();
    void Show_Record_ACL();
    void Show_EmpRec();
    void Save_Record();
    void Delete_Record();

    /// The login whose rights the grid shows, if any.
    std::optional<qint64> loadedLogin() const { return m_loadedLogin; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Form_Load();
    void Cmd_Show_Click();
    void Toolbar1_ButtonClick(int button);
    void paintRow(int row);
    /// Fills the grid with the rights of the login (every entry "Y" without one); false when the read failed.
    bool loadRights(std::optional<qint64> login);
    std::optional<qint64> boxLogin() const;

    QGroupBox *Frame1, *Frame2;
    QLineEdit *txt_EmpID;
    QPushButton *Cmd_Show;
    QLabel *lbl_EmplName, *lbl_Desig, *lbl_Dept;
    GridView *Grid1;
    QToolBar *Toolbar1;
    std::optional<qint64> m_loadedLogin;
};
