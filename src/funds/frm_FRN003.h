#pragma once

#include "funds/customerfield.h"
#include "funds/fundwidgets.h"
#include "shell/documentwindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

/// "FUND RECEIVE DEBIT NOTE (FRDB03)": money received from a customer, posted as the FRCR03 row crediting the
/// customer and the FRDB03 row debiting the operator's bank under one number; shows the customer's balance
/// before and after, and prints the receipt voucher.
class frm_FRN003 : public DocumentWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 7;

    explicit frm_FRN003(QWidget *parent = nullptr);

    void Show_CustomerName();
    void Show_Balance();
    void Load_Init();
    void Save_Record();
    void Print_FRDB03();

protected:
    void newDocument() override { Load_Init(); }
    void saveDocument() override { Save_Record(); }
    void printDocument() override { Print_FRDB03(); }

private:
    void Chk_InstrCl();
    void amountChanged();
    void amountLeft();

    CustomerField m_customer;
    FundWidgets::InstrumentFields m_instrument;
    QLabel *lbl_DocCode, *lbl_BalanceAmt, *lbl_AmtInWords, *lbl_ClrDt, *lbl_Status;
    QDateEdit *txt_DocDate;
    QComboBox *Cmb_InstrCl;
    QLineEdit *txt_Amount, *txt_Remarks;
};
