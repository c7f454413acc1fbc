#pragma once

#include "registration/owners_data.h"

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class GridView;
class QToolBar;

/// "VEHICLE MAINTENANCE": registers and edits the vehicles of one vehicle owner.
class frm_Vehicle_Registration : public QDialog
{
    Q_OBJECT
public:
    frm_Vehicle_Registration(qint64 ownerId, const QString &ownerName, QWidget *parent = nullptr);

    void Load_Init(bool newRecord);
    void Save_Record();
    void Show_Record();
    void Load_Grid1();
    /// Loads the vehicle of the grid's current row (double-click or Enter on the grid).
    void pickFromGrid();

    QAction *button(int n) const;

    QToolBar *Toolbar1;
    QGroupBox *Frame1;
    QLabel *lbl_OwnerID;
    QLabel *lbl_OwnerName;
    QLabel *lbl_VehicleID;
    QComboBox *Cmb_VehBrand;
    QLabel *lbl_VehBrandID;
    QLineEdit *txt_VehRegdNO;
    QComboBox *Cmb_FuelType;
    QLabel *lbl_VehFuelTypeID;
    QComboBox *Cmb_VehColor;
    QLabel *lbl_VehColorID;
    QLineEdit *txt_InsuranceCertNO;
    QLineEdit *txt_FitnessCertNO;
    QLineEdit *txt_PollutionCertNO;
    QComboBox *Cmb_Active;
    QLabel *lbl_CreatedOn;
    QLabel *lbl_UpdatedOn;
    GridView *Grid1;

signals:
    /// A vehicle of the owner was saved: the owner window refreshes its vehicle grid.
    void vehicleSaved(qint64 ownerId);

private:
    StoredRow m_loaded; // the row as the shown record was read, for the save to tell another user's change
    void Form_Load();
    void Load_Active();
    void Load_VehBrand();
    void Load_FuelType();
    void Load_VehColor();
    void Load_EmptyGrid1();
    void showVehicle(const Owners::VehicleRecord &vehicle);
    qint64 m_ownerId;
    QString m_ownerName;
};
