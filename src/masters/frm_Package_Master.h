#pragma once

#include "shell/masterdialog.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class GridView;
class QToolBar;

/// The tour packages sold at a fixed rate: numbered from the counter "PACK", changed but never deleted.
class frm_Package_Master : public MasterDialog
{
    Q_OBJECT
public:
    explicit frm_Package_Master(QWidget *parent = nullptr);

    void Load_Init(bool newPackage) override;
    void Load_EmptyGrid1();
    void Load_Grid1();
    void Show_Record();
    bool Save_Record() override;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Grid1_DblClick(qint64 key);

    QGroupBox *Frame2;
    QLabel *lbl_PackCode, *lbl_CreatedOnBy, *lbl_UpdateOnBy;
    QLineEdit *txt_SubCode, *txt_Desc, *txt_Rate;
    GridView *Grid1;
    bool m_centred = false;
};
