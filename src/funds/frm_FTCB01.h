#pragma once

#include "shell/documentwindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

/// "FUND TRANSFER CREDIT FROM BANK ( FTCB01 )": an amount moved from one of the operator's banks to another,
/// posted as the FTCB01 row on the paying bank and the FTDB01 row on the receiving bank under one number, and
/// printed as the inter-bank transfer voucher.
class frm_FTCB01 : public DocumentWindow
{
    Q_OBJECT
public:
    explicit frm_FTCB01(QWidget *parent = nullptr);

    void Load_Init();
    void Chk_DocStat();
    void Save_Record();
    void Print_FTCB01();

protected:
    void newDocument() override
    {
        Load_Init();
        Chk_DocStat();
    }
    void saveDocument() override { Save_Record(); }
    void printDocument() override { Print_FTCB01(); }

private:
    QLabel *lbl_DocCode, *lbl_FrmAccDesc, *lbl_FrmBankCode, *lbl_ToAccDesc, *lbl_ToBankCode, *lbl_AmtInWords,
        *lbl_UpdateBY, *lbl_DocStatus;
    QDateEdit *txt_DocDate;
    QComboBox *Cmb_FrmAccCode, *Cmb_FrmBank, *Cmb_ToAccCode, *Cmb_ToBank;
    QLineEdit *txt_Amount, *txt_Remarks;
};
