#pragma once

#include "dutysheets/searchdutysheet_data.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class GridView;

/// The duty-sheet picker: lists sheets by date range and one criterion, and hands the chosen number to the
/// window that opened it under its caller code (code 0 only browses).
class frm_SearchDutySheet : public QDialog
{
    Q_OBJECT
public:
    explicit frm_SearchDutySheet(QWidget *parent = nullptr);

    void Load_Grid1();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Load_EmptyGrid1();
    void Sheet_Return();
    void Load_Status();
    void Show_CustomerDetails();
    void handOver(int row);
    DutySheetSearch::Option chosenOption() const;

    QDateEdit *txt_FrmDate, *txt_ToDate;
    QPushButton *Cmd_Show, *Cmd_SrcCustomer;
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6, *Option7;
    QLineEdit *txt_DocNO, *txt_MDSNO, *txt_CustMob, *txt_CustID;
    QLabel *lbl_CustName;
    QComboBox *Cmb_Retrun, *Cmb_Status;
    GridView *Grid1;
};
