#pragma once

#include "registration/owners_data.h"

#include <QWidget>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class GridView;
class QToolBar;
class frm_Vehicle_Registration;
class frm_Vehicle_Driver_Registration;
class frm_VehicleOwner_WebAccess;

/// "VEHICLE OWNER MAINTENANCE": registers and edits vehicle owners, shows their vehicles and drivers, and
/// opens the owner's vehicle, driver and web-access windows.
class frm_VehicleOwner : public QWidget
{
    Q_OBJECT
public:
    explicit frm_VehicleOwner(QWidget *parent = nullptr);

    /// Shows the owner whose id lbl_VO_ID holds; an owner that cannot be read returns the window to a new
    /// owner.
    void Show_Record();
    void Load_Grid1();
    void Load_Grid2();
    void Save_Record();
    void Load_Init(bool newRecord);

    /// The windows of buttons 5, 6 and 7 for the shown owner, wired to refresh this window's grids; the
    /// buttons show them modal and delete them on close.
    frm_Vehicle_Registration *makeVehicleWindow();
    frm_Vehicle_Driver_Registration *makeDriverWindow();
    frm_VehicleOwner_WebAccess *makeWebAccessWindow();

    QToolBar *Toolbar1;
    QLabel *lbl_VO_ID;
    QLineEdit *txt_VO_Name;
    QLineEdit *txt_VO_Phone1;
    QLineEdit *txt_VO_Phone2;
    QLineEdit *txt_VO_Email;
    QComboBox *Cmb_PartyType;
    QLabel *lbl_PartyTypeID;
    QLineEdit *txt_ContPerson;
    QLineEdit *txt_ContPerson_Phone1;
    QLineEdit *txt_ContPerson_Phone2;
    QLineEdit *txt_PANCardNO;
    QLineEdit *txt_Address;
    QLabel *lbl_CreationDT;
    QLabel *lbl_LstUpdDT;
    QGroupBox *fraDrivers;
    GridView *Grid1;
    QGroupBox *fraVehicles;
    GridView *Grid2;

    /// Toolbar button n (1 to 7).
    QAction *button(int n) const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    StoredRow m_loaded; // the row as the shown record was read, for the save to tell another user's change
    void Form_Load();
    void showOwner(const Owners::OwnerRecord &owner);
    void Load_PartyType();
    void Show_PartyID();
    void Load_EmptyGrid1();
    void Load_EmptyGrid2();
    void newOwner();
    void searchOwner();
    void setOwnerButtons(bool enabled);
    qint64 ownerId() const;
};
