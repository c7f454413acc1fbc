#pragma once

#include "packagetours/bookinglink.h"
#include "shell/documentwindow.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

/// "PAYMENTS AGAINST PACKAGE TOUR": money the operator pays out for the customer of the booking open in the
/// booking window (PAPT01), under an account head of "PAPT01"; shown back locked once saved. A payment
/// carries the customer, not the booking.
class frm_PAPT01 : public DocumentWindow
{
    Q_OBJECT
public:
    frm_PAPT01(BookingLink *link, QWidget *parent = nullptr);

    void Load_Init(bool newPayment);
    void Save_Record();
    void Show_Record();
    void Chk_DocStat();

protected:
    void newDocument() override { Load_Init(true); }
    void saveDocument() override { Save_Record(); }

private:
    void chooseDefaults();

    QPointer<BookingLink> m_link;
    QLabel *lbl_DocCode, *lbl_CustCode, *lbl_CustName, *lbl_AccDesc, *lbl_BankID, *lbl_PayModeID,
        *lbl_InstrBankID, *lbl_AmtInWords, *lbl_CreatedBY, *lbl_UpdateBY, *lbl_DocStatus;
    QDateEdit *txt_DocDate;
    QComboBox *Cmb_AccCode, *Cmb_DepBank, *Cmb_PayMode, *Cmb_Bank;
    QLineEdit *txt_InstrNO, *txt_InstrDate, *txt_Amount, *txt_Remarks, *txt_CollectedBy;
};
