#pragma once

#include "funds/customerfield.h"
#include "funds/fundwidgets.h"
#include "shell/documentwindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

/// "FUND RECEIVE DEBIT- VO ( FRDB04 )": money a vehicle owner pays back, posted as the FRCR04 row crediting
/// the owner and the FRDB04 row debiting the operator's bank under one number; the instrument may wait for
/// clearing ("IWFC"), which keeps the receipt out of both balances. Prints the receipt voucher.
class frm_FRDB04 : public DocumentWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 14;

    explicit frm_FRDB04(QWidget *parent = nullptr);

    void Show_VOName();
    void Show_Balance();
    void Load_Init();
    void Chk_InstrCl();
    void Save_Record();

protected:
    void newDocument() override { Load_Init(); }
    void saveDocument() override { Save_Record(); }
    void printDocument() override;

private:
    CustomerField m_owner;
    FundWidgets::InstrumentFields m_instrument;
    QLabel *lbl_DocCode, *lbl_BalanceAmt, *lbl_AmtInWords, *lbl_ClrDt, *lbl_Status;
    QDateEdit *txt_DocDate;
    QComboBox *Cmb_InstrCl;
    QLineEdit *txt_Amount;
};
