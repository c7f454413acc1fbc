#pragma once

#include "shell/listgrid.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

/// "SHOW DRIVER LIST FOR VEHICLE OWNER": lists the drivers of the owner shown in the duty-sheet window that
/// opened it (its code in SrcDrvList_Caller) and hands the chosen driver's id back to that window.
class frm_ShowDriverListVO : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *PickerName = "frm_ShowDriverListVO";

    explicit frm_ShowDriverListVO(QWidget *parent = nullptr);

    static const QList<GridColumn> &columns();
    void Load_EmptyGrid1();
    void Load_Grid1();
    void handOver();

    QGroupBox *Frame1;
    QLabel *Label1;
    QLabel *lbl_VOID;
    QLabel *Label3;
    QLabel *lbl_OwnerName;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QLineEdit *txt_DrvName;
    QPushButton *Cmd_Show;
    QGroupBox *Frame2;
    QTableWidget *Grid1;

protected:
    void showEvent(QShowEvent *e) override;

private:
    /// The owner id and name of the calling window, read once when the picker opens.
    void takeOwner();
    bool m_centred = false;
};
