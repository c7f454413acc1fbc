#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

/// "MODIFY DUTYSHEET": corrects the header of a DOFE, DNRI or CBPT duty sheet. Its status is kept, or moved
/// only where the window that owns the move would allow it.
class frm_Dutysheet_Modify : public QDialog
{
    Q_OBJECT
public:
    explicit frm_Dutysheet_Modify(QWidget *parent = nullptr);

    void Show_DSDetails();
    void Show_BillPartyDetail();
    void Show_VehicleDetails();
    void Show_DriverDetails();
    void Save_Record();
    void Load_Init(bool newRecord);

    QAction *button(int number) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Chk_DocStatus();
    void endDateRule();
    void openPicker(QWidget *box);
    QString summary() const;

    QToolBar *Toolbar1;
    QLabel *lbl_DocNO, *lbl_MDSNO, *lbl_EndDate, *lbl_PartyName, *lbl_VehRegdNO, *lbl_VehBrand, *lbl_VOName,
        *lbl_VOID, *lbl_DrvName, *lbl_DrvMob, *lbl_CreatedOnBy, *lbl_UpdateOnBy, *lbl_CNCLOnBy;
    QDateEdit *txt_DocDate;
    QDateTimeEdit *txt_Time;
    QLineEdit *txt_NoOfDays, *txt_Place, *txt_BillPartyID, *txt_CustomerName, *txt_CustomerDesig,
        *txt_CustomerMob, *txt_VehID, *txt_DrvID;
    QPushButton *Cmd_SrcBillParty, *Cmd_VehCode, *Cmd_DrvCode;
    QComboBox *Cmb_Status;
    QString m_loadedStatus; // the status the sheet had when it was loaded; empty: none loaded
};
