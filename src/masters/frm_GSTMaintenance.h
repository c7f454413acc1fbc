#pragma once

#include "shell/masterdialog.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class GridView;
class QToolBar;

/// The HSN/SAC codes, units and GST percentages of the invoice charge classes; rows are edited, never added.
class frm_GSTMaintenance : public MasterDialog
{
    Q_OBJECT
public:
    explicit frm_GSTMaintenance(QWidget *parent = nullptr);

    void Load_Init(bool newRecord) override;
    void Load_EmptyGrid1();
    void Load_Grid1();
    void Show_Record();
    bool Save_Record() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void newRecord() override;
    void Grid1_DblClick(qint64 key);

    QGroupBox *Frame2;
    QLabel *lbl_SlNO, *lbl_Entity, *lbl_UpdateByOn;
    QLineEdit *txt_HSNCode, *txt_UOM, *txt_CGST, *txt_SGST, *txt_ICGST;
    GridView *Grid1;
};
