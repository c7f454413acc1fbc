#pragma once

#include <QWidget>

class GridView;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

/// "LIST OF VEHICLE OWNER BALANCES": the balance of every vehicle owner with live journal rows, largest
/// first, all of them or only the debit or the credit balances, with the total of those listed. It only
/// reads.
class frm_LstVOBalances : public QWidget
{
    Q_OBJECT
public:
    explicit frm_LstVOBalances(QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QLabel *Label1;
    QComboBox *Cmb_DrCr;
    QPushButton *Cmd_Show;
    QPushButton *Cmd_ExpXls;
    QGroupBox *Frame2;
    GridView *Grid1;
    QLabel *lbl_TotalBalance;

    void Load_DRCR();
    void Load_EmptyGrid1();
    /// Lists the balances of the choice in Cmb_DrCr and their total.
    void Load_Grid1();
    void Exp_Xls();

private:
    void setTotal(const QString &figure);
};
