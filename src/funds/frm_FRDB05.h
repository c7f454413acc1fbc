#pragma once

#include "funds/dnrireceipt_data.h"
#include "funds/fundwidgets.h"
#include "shell/documentwindow.h"

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

/// "FUND RECEIVE DEBIT - DNRI CUSTOMERS": money the bill-to customer of a DNRI duty sheet pays, posted as one
/// FRDB05 row debiting the operator's bank; the sheet is then paid ("DSPC"). Prints the receipt voucher.
class frm_FRDB05 : public DocumentWindow
{
    Q_OBJECT
public:
    static constexpr qint16 SheetPickerCode = 4;

    explicit frm_FRDB05(QWidget *parent = nullptr);

    void Show_DNRI_DutySheet();
    void Load_Init();
    void Chk_InstrCl();
    void Save_Record();

protected:
    void newDocument() override { Load_Init(); }
    void saveDocument() override { Save_Record(); }
    void printDocument() override;

private:
    void clearSheet();

    std::optional<DnriReceipt::Sheet> m_sheet;
    FundWidgets::InstrumentFields m_instrument;
    QLineEdit *txt_InDocNO, *txt_Amount, *txt_Remarks;
    QPushButton *Cmd_SrcDocNO;
    QLabel *lbl_DocCode, *lbl_DSDate, *lbl_MDS, *lbl_DSStatus, *lbl_CustID, *lbl_BillParty, *lbl_VOName,
        *lbl_Vehicle, *lbl_DrvName, *lbl_Received, *lbl_AmtInWords, *lbl_ClrDt, *lbl_Status;
    QDateEdit *txt_DocDate;
    QComboBox *Cmb_InstrCl;
};
