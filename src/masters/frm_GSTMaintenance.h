#pragma once

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class GridView;
class QToolBar;

/// The HSN/SAC codes, units and GST percentages of the invoice charge classes; rows are edited, never added.
class frm_GSTMaintenance : public QDialog
{
    Q_OBJECT
public:
    explicit frm_GSTMaintenance(QWidget *parent = nullptr);

    void Load_Init(bool newRecord);
    void Load_EmptyGrid1();
    void Load_Grid1();
    void Show_Record();
    bool Save_Record();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Toolbar1_ButtonClick(int button);
    void Grid1_DblClick(qint64 key);

    QToolBar *Toolbar1;
    QList<QAction *> m_buttons;
    QGroupBox *Frame1, *Frame2;
    QLabel *lbl_SlNO, *lbl_Entity, *lbl_UpdateByOn;
    QLineEdit *txt_HSNCode, *txt_UOM, *txt_CGST, *txt_SGST, *txt_ICGST;
    GridView *Grid1;
};
