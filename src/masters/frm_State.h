#pragma once

#include "shell/masterdialog.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class GridView;
class QToolBar;

/// The states with their GST state codes; one of them is the home state that decides CGST/SGST against IGST.
class frm_State : public MasterDialog
{
    Q_OBJECT
public:
    explicit frm_State(QWidget *parent = nullptr);

    void Load_EmptyGrid1();
    void Load_Grid1();
    void Load_Init(bool newState) override;
    bool Save_Record() override;
    void Show_Record();

private:
    void Grid1_DblClick(qint64 sysCode);

    QGroupBox *Frame2;
    QLabel *lbl_Code, *lbl_CreatedByOn, *lbl_UpdateByOn;
    QLineEdit *txt_StateName, *txt_StateCode;
    QComboBox *Cmb_Default;
    GridView *Grid1;
};
