#pragma once

#include "funds/customerfield.h"
#include "funds/fundwidgets.h"
#include "shell/documentwindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

/// "FUND TRANSFER CREDIT - VEHICLE OWNER ( FTCR04 )": a payment to a vehicle owner from one of the operator's
/// banks with TDS deducted, posted as the FTCR04 row crediting the bank with the payable amount and the
/// FTDB04 row debiting the owner with the gross amount under one number; prints the payment voucher.
class frm_FTCR04 : public DocumentWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 4;

    explicit frm_FTCR04(QWidget *parent = nullptr);
    ~frm_FTCR04() override;

    void Show_VOName();
    void Show_Balance();
    void Load_Init();
    void Save_Record();
    void Calc_TDSAmt();

protected:
    void newDocument() override { Load_Init(); }
    void saveDocument() override { Save_Record(); }
    void printDocument() override;

private:
    void amountLeft();
    void percentLeft();

    CustomerField m_owner;
    FundWidgets::InstrumentFields m_instrument;
    QLabel *lbl_DocCode, *lbl_BalanceAmt, *lbl_TDSAmt, *lbl_PayableAmt, *lbl_AmtInWords, *lbl_Status;
    QDateEdit *txt_DocDate;
    QLineEdit *txt_Amount, *txt_TDSPer, *txt_CollBy, *txt_Remarks;
};
