#pragma once

#include "funds/misc_data.h"
#include "shell/documentwindow.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;

/// The entry window of a miscellaneous payment or receipt: the account head, the operator's bank, the
/// payment mode with the instrument, the amount with its words, the remarks and the clearance; saved as one
/// journal row and printed as its voucher. Cash empties and locks the instrument fields.
class MiscEntryWindow : public DocumentWindow
{
    Q_OBJECT
public:
    MiscEntryWindow(MiscFunds::Kind kind, const QString &windowName, const QString &caption, QWidget *parent);

    void Load_Init();
    void Chk_DocStat();
    void Chk_PayMode();
    void Show_Record();
    void Save_Record();
    void Print_Voucher();

protected:
    void newDocument() override;
    void saveDocument() override { Save_Record(); }
    void printDocument() override { Print_Voucher(); }

private:
    bool payment() const { return m_kind == MiscFunds::Kind::Payment; }
    void loadLists();
    QLineEdit *maskedDateBox(const char *name);
    void amountChanged();
    /// The window's fields read into a document, in the order the checks speak; throws Refusal.
    MiscFunds::MiscInput gathered();
    QStringList fieldLines() const;
    QList<QWidget *> gatedInputs() const;

    MiscFunds::Kind m_kind;
    QLabel *lbl_DocCode, *lbl_AccDesc, *lbl_BankID, *lbl_PayModeID, *lbl_InstrBankID, *lbl_AmtInWords,
        *lbl_CreatedBY, *lbl_UpdateBY, *lbl_DocStatus;
    QDateEdit *txt_DocDate;
    QComboBox *Cmb_AccCode, *Cmb_DepBank, *Cmb_PayMode, *Cmb_Bank, *Cmb_Clrd;
    QLineEdit *txt_InstrNO, *txt_InstrDate, *txt_Amount, *txt_Remarks, *txt_ClrDate;
    QLineEdit *txt_OthrInfo = nullptr, *txt_CollectedBy = nullptr, *txt_MobileNo = nullptr;
    QFrame *Frame2 = nullptr;
    QLabel *lbl_Msg2 = nullptr;
};

/// "AMOUNT PAYMENT CREDIT MISCELLANEOUS": a miscellaneous payment (APCM01).
class frm_APCM01 : public MiscEntryWindow
{
    Q_OBJECT
public:
    explicit frm_APCM01(QWidget *parent = nullptr);
};

/// "FUND RECV DEBIT MISCELLANEOUS ( FRDM01 )": a miscellaneous receipt (FRDM01) with the payer's mobile.
class frm_FRDM01 : public MiscEntryWindow
{
    Q_OBJECT
public:
    explicit frm_FRDM01(QWidget *parent = nullptr);
};
