#pragma once

#include "shell/listgrid.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

/// "SEARCH VEHICLE": finds vehicles by registration number, shows inactive ones in orange, and hands an
/// active vehicle's id to the duty-sheet window that opened it (its code in SrcVeh_Caller); code 0 only
/// browses.
class frm_SearchVehicle : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *PickerName = "frm_SearchVehicle";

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
    QTableWidget *Grid1;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_centred = false;
};
