#pragma once

#include "funds/bank_data.h"
#include "shell/documentwindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

/// The bank credit and bank debit posting windows, one design: an amount posted to one of the operator's
/// banks against an account head, as one journal row, numbered, confirmed and shown again locked.
class BankPostingWindow : public DocumentWindow
{
    Q_OBJECT
public:
    BankPostingWindow(BankFunds::Side side, QWidget *parent);

    void Load_Init();
    void Save_Record();
    /// Shows the row just saved, read back from the journal, and locks the window by its status.
    void Show_Record();
    void Chk_DocStat();

protected:
    void newDocument() override
    {
        Load_Init();
        Chk_DocStat();
    }
    void saveDocument() override { Save_Record(); }

private:
    BankFunds::Side m_side;
    QString m_code;
    QLabel *lbl_DocCode, *lbl_AccDesc, *lbl_BankCode, *lbl_AmountInWords, *lbl_Status, *lbl_UpdBy;
    QDateEdit *txt_DocDate;
    QComboBox *Cmb_AccCode, *Cmb_Bank;
    QLineEdit *txt_Remarks, *txt_Amount;
};
