#pragma once

#include "shell/gridmodel.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class GridView;

/// "SEARCH VEHICLE": finds vehicles by registration number, shows inactive ones in orange, and hands an
/// active vehicle's id to the duty-sheet window that opened it (its code in SrcVeh_Caller); code 0 only
/// browses.
class frm_SearchVehicle : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *PickerName = "frm_SearchVehicle";
    /// The column of the vehicle's ACTIVE flag.
    static constexpr int ActiveColumn = 8;

    explicit frm_SearchVehicle(QWidget *parent = nullptr);

    static const QList<GridColumn> &columns();
    void Load_EmptyGrid1();
    void Load_Grid1();
    void handOver();

    QGroupBox *Frame1;
    QRadioButton *Option1;
    QLineEdit *txt_SrcVehicle;
    QPushButton *Cmd_Search;
    QGroupBox *Frame2;
    GridView *Grid1;

private:
    QMetaObject::Connection m_toLastRow;
};
