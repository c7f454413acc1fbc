#pragma once

#include <QWidget>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class GridView;
class QToolBar;

/// Which account codes each document code may post to, with the accounts' names.
class frm_DocCode_Acc_Combination : public QWidget
{
    Q_OBJECT
public:
    explicit frm_DocCode_Acc_Combination(QWidget *parent = nullptr);

    void Load_DocumentCode();
    void Show_DocumentDesc();
    void Load_EmptyGrid1();
    void Load_Grid1();
    void Chk_DocCode();
    void Lock_Record(bool lock);
    void Load_Init();
    bool Save_Record();
    bool Delete_Record();

private:
    void Toolbar1_ButtonClick(int button);
    void Cmb_DocCode_Click();
    void Grid1_DblClick(int row);
    /// The text of a data row's cell, trimmed; empty for no row.
    QString cell(int row, int column) const;
    QString selectedCode() const;

    QToolBar *Toolbar1;
    QList<QAction *> m_buttons;
    QGroupBox *Frame1, *Frame2;
    QComboBox *Cmb_DocCode;
    QLabel *lbl_DocDesc;
    QLineEdit *txt_AccCode, *txt_AccDesc;
    GridView *Grid1;
};
