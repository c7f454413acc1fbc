#pragma once

#include "funds/fundwidgets.h"
#include "packagetours/bookinglink.h"
#include "shell/documentwindow.h"

#include <QPointer>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;

/// "FUND RECEIVE DEBIT ( FRDB06 ) FROM PACKAGE TOUR CUSTOMER": money received from the customer of the
/// booking open in the booking window, posted as the FRCR06 and FRDB06 rows under one number; an amount above
/// what the booking still owes is refused. Tells the booking window through its link after each receipt.
class frm_FRDB06 : public DocumentWindow
{
    Q_OBJECT
public:
    frm_FRDB06(BookingLink *link, QWidget *parent = nullptr);
    ~frm_FRDB06() override;

    void Load_Init();
    void Show_Balance();
    void Save_Record();

protected:
    void newDocument() override { Load_Init(); }
    void saveDocument() override { Save_Record(); }

private:
    void amountChanged();
    void amountLeft();
    /// The balance shown, or nullopt when its text is no amount.
    std::optional<Money> balanceShown() const;

    QPointer<BookingLink> m_link;
    BookingContext m_booking;
    FundWidgets::InstrumentFields m_instrument;
    QLabel *lbl_DocCode, *lbl_InDocCode, *lbl_InDocNO, *lbl_InDocDate, *lbl_CustCode, *lbl_CustName,
        *lbl_Desc, *lbl_AmtInWords, *lbl_BalanceAmt;
    QDateEdit *txt_DocDate;
    QLineEdit *txt_Amount;
};
