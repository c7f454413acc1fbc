#pragma once

#include "shell/gridmodel.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class GridView;

/// "SEARCH DRIVER": finds drivers by name or mobile number and shows each with its owner and the vehicle it
/// ran last on a duty sheet. It hands nothing back.
class frm_SearchDriver : public QDialog
{
    Q_OBJECT
public:
    explicit frm_SearchDriver(QWidget *parent = nullptr);

    static const QList<GridColumn> &columns();
    void Load_EmptyGrid1();
    void Load_Grid1();

    QGroupBox *Frame1;
    QRadioButton *Option1;
    QLineEdit *txt_DrvName;
    QRadioButton *Option2;
    QLineEdit *txt_DrvMobNO;
    QPushButton *Cmd_Show;
    QGroupBox *Frame2;
    GridView *Grid1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
