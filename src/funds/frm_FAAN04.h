#pragma once

#include "funds/customerfield.h"
#include "shell/documentwindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

/// "FUND ADJUSTMENT ADVICE NOTE - VO ( FAAN04 )": one journal row that debits or credits a vehicle owner's
/// account, with a free description; shows the owner's balance before and after.
class frm_FAAN04 : public DocumentWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 6;

    explicit frm_FAAN04(QWidget *parent = nullptr);

    void Show_VOName();
    void Show_Balance();
    void Load_Init(bool newRecord = true);
    void Save_Record();

protected:
    void newDocument() override { Load_Init(true); }
    void saveDocument() override { Save_Record(); }

private:
    CustomerField m_owner;
    QLabel *lbl_DocCode, *lbl_BalanceAmt, *lbl_InWords;
    QDateEdit *txt_DocDate;
    QComboBox *Cmb_AdjType;
    QPlainTextEdit *txt_Desc;
    QLineEdit *txt_Amount;
};
