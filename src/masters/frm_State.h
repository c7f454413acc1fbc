#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class GridView;
class QToolBar;

/// The states with their GST state codes; one of them is the home state that decides CGST/SGST against IGST.
class frm_State : public QDialog
{
    Q_OBJECT
public:
    explicit frm_State(QWidget *parent = nullptr);

    void Load_EmptyGrid1();
    void Load_Grid1();
    void Load_Init(bool newState);
    bool Save_Record();
    void Show_Record();

private:
    void Toolbar1_ButtonClick(int button);
    void Grid1_DblClick(qint64 sysCode);

    QToolBar *Toolbar1;
    QList<QAction *> m_buttons;
    QGroupBox *Frame1, *Frame2;
    QLabel *lbl_Code, *lbl_CreatedByOn, *lbl_UpdateByOn;
    QLineEdit *txt_StateName, *txt_StateCode;
    QComboBox *Cmb_Default;
    GridView *Grid1;
};
