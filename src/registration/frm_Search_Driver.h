#pragma once

#include "shell/gridmodel.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class GridView;

/// "SEARCH DRIVER DETAILS": finds drivers by code, name or mobile number and hands the chosen driver's id to
/// the window that opened it (its code in SrcDrv_Caller); code 0 only browses.
class frm_Search_Driver : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *PickerName = "frm_Search_Driver";

    explicit frm_Search_Driver(QWidget *parent = nullptr);

    static const QList<GridColumn> &columns();
    void Load_EmptyGrid1();
    void Load_Grid1();
    void handOver();

    QGroupBox *Frame1;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option3;
    QLineEdit *txt_SrcDrv;
    QPushButton *Cmd_Search;
    QGroupBox *Frame2;
    GridView *Grid1;
};
