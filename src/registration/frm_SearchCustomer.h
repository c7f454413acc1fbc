#pragma once

#include "shell/gridmodel.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class GridView;

/// "SEARCH CUSTOMER": finds customers by code, name or first phone and hands the chosen customer's id to the
/// window that opened it (its code in SrcCust_Caller); code 0 only browses.
class frm_SearchCustomer : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *PickerName = "frm_SearchCustomer";

    explicit frm_SearchCustomer(QWidget *parent = nullptr);

    static const QList<GridColumn> &columns();
    void Load_EmptyGrid1();
    void Load_Grid1();
    /// The hand-over of the grid's current row (double-click or Enter on the grid).
    void handOver();

    QGroupBox *Frame1;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option3;
    QLineEdit *txt_SrcCustomer;
    QPushButton *Cmd_Show;
    QGroupBox *Frame2;
    GridView *Grid1;
};
