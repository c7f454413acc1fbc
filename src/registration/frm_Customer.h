#pragma once

#include "registration/customers_data.h"

#include <QWidget>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;

/// "CUSTOMER REGISTRATION": registers and edits one customer at a time, with its billing settings and the
/// bank account its invoices print; the customer picker (code 1) loads a chosen customer back into it.
class frm_Customer : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 1;

    explicit frm_Customer(QWidget *parent = nullptr);
    ~frm_Customer() override;

    /// Loads the customer whose id stands in lbl_CustomerID.
    void Show_Record();
    void Load_Init(bool newCustomer);
    void Save_Record();

    QToolBar *Toolbar1;
    QList<QAction *> toolbarActions;
    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QGroupBox *Frame3;
    QLabel *lbl_CustomerID;
    QLineEdit *txt_CustomerName;
    QComboBox *Cmb_PartyType;
    QLabel *lbl_PartyTypeID;
    QLabel *lbl_CustType;
    QLineEdit *txt_GSTIN;
    QComboBox *Cmb_State;
    QLabel *lbl_StateCode;
    QLabel *lbl_SysCode;
    QLineEdit *txt_CustPhone1;
    QLineEdit *txt_CustPhone2;
    QLineEdit *txt_CustEmailAdd;
    QLineEdit *txt_PassportNO;
    QLineEdit *txt_UIDNO;
    QLineEdit *txt_PANNO;
    QLineEdit *txt_DrvLicense;
    QLineEdit *txt_ContPersonName;
    QLineEdit *txt_PersonPhone1;
    QLineEdit *txt_PersonPhone2;
    QPlainTextEdit *txt_Address;
    QLineEdit *txt_Note;
    QLabel *lbl_CreatedOn;
    QLabel *lbl_UpdateOn;
    QComboBox *Cmb_RevChrg;
    QComboBox *Cmb_RateChart;
    QLineEdit *txt_TmpCode;
    QComboBox *Cmb_RoundGST;
    QComboBox *Cmb_RoundTotl;
    QComboBox *Cmb_BankAccNO;
    QLabel *lbl_BankID;
    QLabel *lbl_AccName;
    QLabel *lbl_BankName;
    QLabel *lbl_BranchName;
    QLabel *lbl_IFSCode;

protected:
    void showEvent(QShowEvent *e) override;

private:
    StoredRow m_loaded; // the row as the shown record was read, for the save to tell another user's change
    void Load_PartyType();
    void Show_PartyID();
    void Load_ChartFormat();
    void Load_State();
    void Show_StateCode();
    void Load_RevChrg();
    void Load_RoundGST();
    void Load_RoundTotl();
    void Load_InvBankAccNO();
    void Show_InvBankDetails();
    void openPicker();
    void showCustomer(const Customers::CustomerRecord &customer);
    Customers::CustomerInput input() const;

    QList<Customers::State> m_states;
    QList<Customers::InvoiceBank> m_banks;
    bool m_centred = false;
};
